#pragma once
// The mouse pointers a window or a picture shows, by their numbers: 0 default, 1 arrow, 2 cross,
// 11 hourglass, 99 custom.

namespace vellora::ui {

enum class MousePointer { Default = 0, Arrow = 1, Cross = 2, IBeam = 3, Hourglass = 11, Custom = 99 };

}  // namespace vellora::ui
