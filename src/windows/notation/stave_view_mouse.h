#pragma once
// The mouse side of note entry in the stave views: press, release, click, double-click and the
// focus of stave picture `index` of the notation window.

#include "ui/picture_box.h"

namespace vellora {

struct StaveViewContext;

// Locates the press, anchors the selection rectangle and a hairpin's legs, applies the beam or
// tuplet tool to the selection with the right button, and selects the event under the mouse.
void stave_view_mouse_down(const StaveViewContext& ctx, int index, const ui::MouseEvent& e);
// Ends a hairpin drag, drops the highlight, and moves a selected note to where it was dragged
// within its bar.
void stave_view_mouse_up(const StaveViewContext& ctx, int index, const ui::MouseEvent& e);
// Ends the hairpin tool, opens the articulation or Event Info dialog on the event, and moves the
// braille caret to the measure.
void stave_view_click(const StaveViewContext& ctx, int index);
// Performs the current edit action at the mouse (Notation_NoteEdit).
void stave_view_double_click(const StaveViewContext& ctx, int index);
// Makes the view current and the notation the active editor; the other views go grey.
void stave_view_got_focus(const StaveViewContext& ctx, int index);
void stave_view_lost_focus(const StaveViewContext& ctx, int index);

}  // namespace vellora
