#pragma once
// The keys of the stave views: scrolling and pages, the part and grace-note shortcuts, the Shift
// state of the tuplet tool, note values by digit, and the letters that open the event dialogs,
// switch free placement and insert a rehearsal mark.

namespace vellora {

struct StaveViewContext;

void stave_view_key_down(const StaveViewContext& ctx, int index, int key_code, int shift);
void stave_view_key_press(const StaveViewContext& ctx, int index, int& key_ascii);
void stave_view_key_up(const StaveViewContext& ctx, int index, int key_code, int shift);

}  // namespace vellora
