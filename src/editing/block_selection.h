#pragma once
// The block that Cut, Delete and the part assignment act on: the events of one bar, bar
// Current_Bar of stave Current_Stave on Current_Page (the bar in which the Select drag began), that
// lie inside the selection rectangle over the stave picture showing that bar.

#include <cstdint>
#include <optional>

#include "score/layout_registers.h"

namespace vellora {

struct EditContext;
struct ScoreEvent;

// What is done to the events of a block.
enum class BlockAction { Delete, AssignPart };

// Whether an event of this whole Kind belongs to a block: notes, rests, overflow notes, chord
// notes, added notes, tuplet marks, hairpin markers, texts, fingering, tie and slur ends; mid-bar
// clefs are deleted with a block and bar lines take its part. A highlighted event never belongs.
bool in_block(int16_t whole_kind, BlockAction action);

class BlockSelection {
 public:
  // Sets Sel_Line = Int((Current_Bar - 1) / 2) * Staves_Per_System + Current_Stave, the stave
  // picture of the bar, and measures the bar (its layout registers and Beat_Width for
  // Time_Sig_Num / Time_Sig_Den). Nothing when no picture shows the bar. A bar that cannot be
  // measured is a failure (passed on).
  static std::optional<BlockSelection> of_current_bar(const EditContext& ctx);

  // Whether the event lies inside the rectangle: the integer part of its x between the rounded
  // left and right edges, both included, and its StaffY strictly between top and bottom.
  bool contains(const ScoreEvent& event) const;
  // The first half of that test alone: the event's x within the edges, whatever its height.
  bool across(const ScoreEvent& event) const;
  // The event's x as the drawing places it in the measured bar.
  double event_x(const ScoreEvent& event) const;

  // Gives the rectangle no size and hides it.
  void clear() const;

 private:
  explicit BlockSelection(const EditContext& ctx);
  const EditContext* ctx_;
  // The layout registers as they measured the bar: every deletion of a block redraws the page,
  // which measures the page's other bars in the same registers.
  LayoutRegisters measured_;
};

}  // namespace vellora
