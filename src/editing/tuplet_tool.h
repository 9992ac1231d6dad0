#pragma once
// The tuplet tool: the notes and rests framed with the selection rectangle in one bar become a
// tuplet group.

namespace vellora {

struct EditContext;

// Takes the notes, rests and chord notes of part Current_Part in bar Current_Bar of stave
// Current_Stave on Current_Page that lie inside the selection rectangle over the bar's stave
// picture (their x within its width, their StaffY within its height) and spreads them evenly
// over Tuplet_Span ticks: quavers for 2 or 3 positions, semiquavers for 4 to 7, demisemiquavers
// for 8, their own values for 9 or while Tuplet_Shift is held. They are marked as tuplet members
// and a tuplet mark with an event id of its own is appended; the bar is ordered, its beams rebuilt
// with Auto Beam on, the score translated with Immediate Translation on, and the rectangle emptied
// and hidden. Fewer than 2 or more than 9 positions change nothing and keep the rectangle. The undo
// snapshot is replaced and Score_Changed set only when a group was made. The palette's tool
// registers are not changed. Draws nothing: the caller redraws the page.
void Notation_Tuplet(const EditContext& ctx);

}  // namespace vellora
