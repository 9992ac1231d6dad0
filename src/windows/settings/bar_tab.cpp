// The Bar tab: a time signature and key from a measure on, a clef change and a multiple measure
// rest at a beat of that measure.

#include <optional>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "editing/bar_changes.h"
#include "score/score_tables.h"
#include "windows/common/pointer_entry.h"
#include "windows/settings/settings_dialog.h"
#include "windows/settings/spin_steps.h"
#include "windows/settings/time_signature_boxes.h"

namespace vellora {

namespace {

// The step of the Beat arrows by the note resolution of the cursor.
double beat_step(int16_t quantise) {
  switch (quantise) {
    case 4:
      return 0.125;
    case 6:
      return 0.25;
    case 8:
      return 0.5;
    case 10:
      return 1;
    case 12:
      return 2;
    default:
      return 0.0625;
  }
}

}  // namespace

void SettingsDialog::wire_bar_tab() {
  Text14.on_change = [this] {
    const double typed = leading_number(Text14.text());
    if (typed < 1)
      Text14.set_text("1");
    else if (typed > ctx_.score.Staves_Per_System)
      Text14.set_text(std::to_string(ctx_.score.Staves_Per_System));
  };
  Text15.on_change = [this] {
    skip_failure([&] {
      ctx_.reg.Current_Bar = to_i16(leading_number(Text15.text()) + 1 - leading_number(Text9.text()));
    });
  };
  Text16.on_change = [this] {
    skip_failure([&] {
      const double beat = leading_number(Text16.text());
      ctx_.reg.Cursor_Beat = to_i16(int_floor(beat));
      ctx_.reg.Cursor_Tick = to_i32((beat - int_floor(beat)) * 64);
    });
  };
  SpinButton6.on_spin_down = [this] { spin_down(Text14, -1, 1); };
  SpinButton6.on_spin_up = [this] { spin_up(Text14, 1, ctx_.score.Staves_Per_System); };
  SpinButton7.on_spin_down = [this] {
    spin_down(Text15, -1, 1);
    load_bar_record();
  };
  SpinButton7.on_spin_up = [this] {
    skip_failure([&] { spin_up(Text15, 1, ctx_.score.Bars_Per_Page() * (ctx_.reg.Current_Page + 1)); });
    load_bar_record();
  };
  SpinButton8.on_spin_down = [this] { spin_down(Text16, -beat_step(ctx_.tool.Quantise), 1); };
  SpinButton8.on_spin_up = [this] {
    const double result = leading_number(Text16.text()) + beat_step(ctx_.tool.Quantise);
    Text16.set_text(number_text(result));
    if (int_floor(result) > ctx_.layout.Time_Sig_Num)
      Text16.set_text(std::to_string(ctx_.layout.Time_Sig_Num));
  };
  wire_time_signature_boxes({Text17, SpinButton9, Text18, SpinButton10, Command14, Command15});
  Combo8.on_got_focus = [this] {
    skip_failure([&] {
      Registers& reg = ctx_.reg;
      reg.Rebuild_Pending = true;
      reg.Rebuild_First_Stave = reg.Rebuild_Last_Stave = to_i16(leading_number(Text14.text()) - 1);
    });
  };
  Option7.on_click = [this] { Text19.set_enabled(true); };
  Command12.on_click = [this] { Form3_Bar_OK(); };
  Command13.on_click = [this] { Form3_Cancel(false); };
}

void SettingsDialog::show_bar_time(int32_t time_sig) {
  LayoutRegisters& layout = ctx_.layout;
  if (time_sig == CommonTime || time_sig == AllaBreve) {
    layout.Time_Sig_Num = layout.Time_Sig_Den = time_sig == CommonTime ? 4 : 2;
    Text17.set_text(time_sig == CommonTime ? "C" : "/C");
    Text18.set_text("");
    return;
  }
  layout.Time_Sig_Num = static_cast<int16_t>(time_sig & 255);
  layout.Time_Sig_Den = static_cast<int16_t>((time_sig - layout.Time_Sig_Num) / 256);
  Text17.set_text(std::to_string(layout.Time_Sig_Num));
  Text18.set_text(std::to_string(layout.Time_Sig_Den));
}

void SettingsDialog::load_bar_record() {
  const ScoreTables& score = ctx_.score;
  const double bar = round_half_even(leading_number(Text15.text()) + 1 - leading_number(Text9.text()));
  if (!(bar >= 0 && bar <= score.Bar_Table.upper())) {
    // A measure outside the records shows no time signature.
    ctx_.layout.Time_Sig_Num = ctx_.layout.Time_Sig_Den = 0;
    Text17.set_text("0");
    Text18.set_text("0");
    Combo9.set_list_index(0);
    return;
  }
  const BarInfo& record = score.Bar_Table(static_cast<int32_t>(bar));
  show_bar_time(record.TimeSig);
  select_by_item_data(Combo9, record.Key);
}

bool SettingsDialog::refuse_bar(const std::string& message) {
  ctx_.dialogs.message_box(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  return false;
}

BarChanges SettingsDialog::read_bar_changes() const {
  BarChanges changes;
  if (Text17.text() == "C") {
    changes.named_time = CommonTime;
  } else if (Text17.text() == "/C") {
    changes.named_time = AllaBreve;
  } else {
    changes.beats = leading_number(Text17.text());
    changes.beat_unit = leading_number(Text18.text());
  }
  changes.key = static_cast<int16_t>(Combo9.item_data(Combo9.list_index()));
  changes.clef = static_cast<int16_t>(Combo8.item_data(Combo8.list_index()));
  changes.measure_typed = Text15.text();
  changes.measure = leading_number(Text15.text()) + 1 - leading_number(Text9.text());
  changes.beat = leading_number(Text16.text());
  // This measure only, to the end, or to the measure in Text19.
  if (Option6.value()) changes.reach = BarReach::ToTheEnd;
  if (Option7.value()) changes.reach = BarReach::ToMeasure;
  changes.last_measure = leading_number(Text19.text());
  changes.rest_measures = Text23.text();
  return changes;
}

void SettingsDialog::Form3_Bar_OK() {
  FailureScope scope("Form3_Bar_OK");
  // A measure that cannot be changed changes nothing and says why.
  if (Combo8.list_index() < 0 || Combo9.list_index() < 0)
    return (void)refuse_bar("Choose a clef and a key for the measure first.");
  std::optional<std::string> refused;
  {
    PointerEntry pointer(ctx_.reg);
    EntryTool entered = EntryTool::of(ctx_.tool);
    refused = insert_bar_changes(ctx_, read_bar_changes(), entered, pointer.at(), scope);
    // A clef change is in no part: the palette shows the part it left.
    ctx_.tool.Current_Part = entered.part;
  }
  if (refused) return (void)refuse_bar(*refused);
  close_dialog(true);
  ctx_.frame.Clear_Buttons();
  if (ctx_.settings.Immediate_Translation) ctx_.frame.Translate_Click();
  ui::report_failures(ctx_.dialogs, scope);
}

}  // namespace vellora
