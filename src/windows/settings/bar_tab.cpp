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
#include "notation/drawing_repairs.h"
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
  bar_stave_box.on_change = [this] {
    const double typed = leading_number(bar_stave_box.text());
    if (typed < 1)
      bar_stave_box.set_text("1");
    else if (typed > ctx_.score.Staves_Per_System)
      bar_stave_box.set_text(std::to_string(ctx_.score.Staves_Per_System));
  };
  bar_number_box.on_change = [this] {
    skip_failure([&] {
      ctx_.reg.Current_Bar =
          to_i16(leading_number(bar_number_box.text()) + 1 - leading_number(start_bar_number_box.text()));
    });
    // A measure typed shows what it holds, as the arrows show it: the boxes never offer the time,
    // key and clef of the measure before to the OK, which would write them into this one.
    load_bar_record();
  };
  bar_beat_box.on_change = [this] {
    skip_failure([&] {
      const double beat = leading_number(bar_beat_box.text());
      ctx_.reg.pending.Beat = to_i16(int_floor(beat));
      ctx_.reg.pending.Ticks = to_i32((beat - int_floor(beat)) * 64);
    });
  };
  bar_stave_spin.on_spin_down = [this] { spin_down(bar_stave_box, -1, 1); };
  bar_stave_spin.on_spin_up = [this] { spin_up(bar_stave_box, 1, ctx_.score.Staves_Per_System); };
  bar_number_spin.on_spin_down = [this] {
    spin_down(bar_number_box, -1, 1);
    load_bar_record();
  };
  bar_number_spin.on_spin_up = [this] {
    skip_failure(
        [&] { spin_up(bar_number_box, 1, ctx_.score.Bars_Per_Page() * (ctx_.reg.Current_Page + 1)); });
    load_bar_record();
  };
  bar_beat_spin.on_spin_down = [this] { spin_down(bar_beat_box, -beat_step(ctx_.tool.Quantise), 1); };
  bar_beat_spin.on_spin_up = [this] {
    const double result = leading_number(bar_beat_box.text()) + beat_step(ctx_.tool.Quantise);
    bar_beat_box.set_text(number_text(result));
    if (int_floor(result) > ctx_.layout.Time_Sig_Num)
      bar_beat_box.set_text(std::to_string(ctx_.layout.Time_Sig_Num));
  };
  wire_time_signature_boxes({bar_beats_box, bar_beats_spin, bar_beat_unit_box, bar_beat_unit_spin,
                             bar_common_time_button, bar_alla_breve_button});
  bar_clef_box.on_got_focus = [this] {
    skip_failure([&] {
      Registers& reg = ctx_.reg;
      reg.Rebuild_Pending = true;
      reg.Rebuild_First_Stave = reg.Rebuild_Last_Stave = to_i16(leading_number(bar_stave_box.text()) - 1);
    });
  };
  to_measure_option.on_click = [this] { to_measure_box.set_enabled(true); };
  bar_tab_ok.on_click = [this] { bar_tab_ok_click(); };
  bar_tab_cancel.on_click = [this] { cancel_click(false); };
}

void SettingsDialog::show_bar_time(int32_t time_sig) {
  LayoutRegisters& layout = ctx_.layout;
  if (time_sig == CommonTime || time_sig == AllaBreve) {
    layout.Time_Sig_Num = layout.Time_Sig_Den = time_sig == CommonTime ? 4 : 2;
    bar_beats_box.set_text(time_sig == CommonTime ? "C" : "/C");
    bar_beat_unit_box.set_text("");
    return;
  }
  layout.Time_Sig_Num = static_cast<int16_t>(time_sig & 255);
  layout.Time_Sig_Den = static_cast<int16_t>((time_sig - layout.Time_Sig_Num) / 256);
  bar_beats_box.set_text(std::to_string(layout.Time_Sig_Num));
  bar_beat_unit_box.set_text(std::to_string(layout.Time_Sig_Den));
}

void SettingsDialog::load_bar_record() {
  // The record and the clef the OK changes: with multiple measure rests, a measure inside one is
  // the bar that holds the rest.
  const MeasureInForce in_force = measure_in_force(
      ctx_, leading_number(bar_number_box.text()) + 1 - leading_number(start_bar_number_box.text()),
      leading_number(bar_beat_box.text()));
  if (in_force.clef) select_by_item_data(bar_clef_box, *in_force.clef);
  if (!in_force.record) {
    // A measure outside the records shows no time signature.
    ctx_.layout.Time_Sig_Num = ctx_.layout.Time_Sig_Den = 0;
    bar_beats_box.set_text("0");
    bar_beat_unit_box.set_text("0");
    bar_key_box.set_list_index(0);
    return;
  }
  show_bar_time(in_force.record->TimeSig);
  select_by_item_data(bar_key_box, in_force.record->Key);
}

bool SettingsDialog::refuse_bar(const std::string& message) {
  ctx_.dialogs.message_box(message, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  return false;
}

BarChanges SettingsDialog::read_bar_changes() const {
  BarChanges changes;
  if (bar_beats_box.text() == "C") {
    changes.named_time = CommonTime;
  } else if (bar_beats_box.text() == "/C") {
    changes.named_time = AllaBreve;
  } else {
    changes.beats = leading_number(bar_beats_box.text());
    changes.beat_unit = leading_number(bar_beat_unit_box.text());
  }
  changes.key = static_cast<int16_t>(bar_key_box.item_data(bar_key_box.list_index()));
  changes.clef = static_cast<int16_t>(bar_clef_box.item_data(bar_clef_box.list_index()));
  changes.measure_typed = bar_number_box.text();
  changes.measure = leading_number(bar_number_box.text()) + 1 - leading_number(start_bar_number_box.text());
  changes.beat = leading_number(bar_beat_box.text());
  // This measure only, to the end, or to the measure in to_measure_box.
  if (to_end_option.value()) changes.reach = BarReach::ToTheEnd;
  if (to_measure_option.value()) changes.reach = BarReach::ToMeasure;
  changes.last_measure = leading_number(to_measure_box.text());
  changes.rest_measures = multiple_rest_box.text();
  return changes;
}

void SettingsDialog::bar_tab_ok_click() {
  FailureScope scope("Form3_Bar_OK");
  // A measure that cannot be changed changes nothing and says why; a new score of File New is
  // still waiting, and Cancel still gives back the score before it.
  if (bar_clef_box.list_index() < 0 || bar_key_box.list_index() < 0)
    return (void)refuse_bar("Choose a clef and a key for the measure first.");
  complete_new_score();
  std::optional<std::string> refused;
  {
    PointerEntry pointer(ctx_.reg);
    EntryTool entered = EntryTool::of(ctx_.tool);
    refused = insert_bar_changes(ctx_, read_bar_changes(), entered, pointer.at(), scope);
    // A clef change is in no part: the palette shows the part it left.
    ctx_.tool.Current_Part = entered.part;
  }
  if (refused) return (void)refuse_bar(*refused);
  // The changes rebuild bars of pages not shown, which no drawing has repaired yet: each page is
  // repaired as drawing it would repair it, as a load of the score saved repairs every page.
  scope.step([&] { repair_every_page(ctx_); });
  close_dialog(true);
  ctx_.frame.Clear_Buttons();
  if (ctx_.settings.Immediate_Translation) ctx_.frame.Translate_Click();
  ui::report_failures(ctx_.dialogs, scope);
}

}  // namespace vellora
