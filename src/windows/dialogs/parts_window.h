#pragma once
// The "Assign Parts" window: chooses the part that new notes get (Current_Part) and shows it in the
// main frame's note-value indicator (quantise_indicator).

#include <cstdint>

#include "notation/part_colour.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/tool_state.h"
#include "ui/buttons.h"
#include "ui/dialog_service.h"
#include "ui/window.h"
#include "windows/common/frame_ports.h"

namespace vellora {

// What the parts window works on: the part in the tool state, and what choosing the indicator's
// note character reads (the grid step, the registers of the event in hand, the stave header's clef,
// with failures in the error box); and the main frame's ports, through which it colours the
// note-value indicator.
struct PartsWindowContext {
  ToolState& tool;
  Registers& reg;
  const ScoreTables& score;
  ui::DialogService& dialogs;
  FramePorts& frame;
};

class PartsWindow : public ui::Window {
 public:
  explicit PartsWindow(PartsWindowContext ctx);

  ui::OptionButton P1{this, "P1", "Part"};
  ui::OptionButton P2{this, "P2", "Part"};
  ui::OptionButton P0{this, "P0", "Part"};
  // The legend: a crotchet in each part's colour.
  ui::Label upper_part_legend{this, "Label1"};
  ui::Label lower_part_legend{this, "Label2"};
  ui::Label no_part_legend{this, "Label3"};
  ui::CommandButton close_button{this, "Command1"};

  // Redraws main_frame.quantise_indicator: the note of the Quantise step, in the colour of Current_Part.
  void Update_Q_Color();

  // Selects the option of part 0, 1 or 2 as code does: the window loads (and so shows) first
  // when it is not loaded yet, then the option's click handler runs.
  void select_part(int16_t part);

 private:
  PartsWindowContext ctx_;
};

}  // namespace vellora
