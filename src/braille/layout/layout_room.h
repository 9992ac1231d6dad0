#pragma once
// Whether the settings leave a braille line room for what must stand on it: the music after its
// indent and margin numbers, with a divided measure's continuation further in; the stave's signs
// before its music; a measure number on a free line; the lyrics after their indents; a page's
// number line on its page. A layout that has the room keeps every line within the line width; one
// that has not is refused before anything is laid out.

#include <optional>
#include <string>

namespace vellora {

struct BrailleLayoutContext;

// The message Translate shows for settings (read into the layout's Settings) that leave no room,
// naming them as the settings dialog does; none when every line has its room.
std::optional<std::string> layout_room_refusal(const BrailleLayoutContext& ctx);

}  // namespace vellora
