#pragma once
// The mouse pointers of the notation tools over the stave views: a picture of the tool, a note
// with its stem up or down.

#include <string_view>

#include "ui/picture_box.h"

namespace vellora {

// The pointer of the pressed tool buttons: 1, 3 … 13 the seven notes stem up (the next number
// stem down), 15 chord, 16 tie, 17 beam, 18 … 24 the seven rests, 25 … 27 sharp, flat, natural,
// 28 end and double bar, 29 and 30 repeat bars, 31 and 32 first and second time, 33 tuplet, 34
// staccato, 35 dot; 0 for the default pointer.
int tool_pointer_index(std::string_view tool1_key, std::string_view tool2_key);

// The picture of pointer `index` (1 … 35), drawn with the music font; no picture for another.
ui::MouseIcon tool_pointer_picture(int index);

}  // namespace vellora
