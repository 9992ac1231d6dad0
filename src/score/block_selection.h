#pragma once
// The block that Cut, Delete and the part assignment act on: the events of one bar, bar
// Current_Bar of stave Current_Stave on Current_Page (the bar in which the Select drag began), that
// lie inside the selection rectangle over the stave picture showing that bar.

#include <optional>

namespace vellora {

class Application;
struct ScoreEvent;

class BlockSelection {
 public:
  // Sets Sel_Line = Int((Current_Bar - 1) / 2) * Staves_Per_System + Current_Stave, the stave
  // picture of the bar, and measures the bar (its layout registers and Beat_Width for
  // Time_Sig_Num / Time_Sig_Den). Nothing when no picture shows the bar. A bar that cannot be
  // measured is a failure (passed on).
  static std::optional<BlockSelection> of_current_bar(Application& app);

  // Whether the event lies inside the rectangle: the integer part of its x between the rounded
  // left and right edges, both included, and its StaffY strictly between top and bottom.
  bool contains(const ScoreEvent& event) const;

  // Gives the rectangle no size and hides it.
  void clear() const;

 private:
  explicit BlockSelection(Application& app) : app_(&app) {}
  Application* app_;
};

}  // namespace vellora
