// The Bar tab: a time signature and key from a measure on, a clef change and a multiple measure
// rest at a beat of that measure.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "editing/event_insertion.h"
#include "editing/room_for_events.h"
#include "editing/score_rebuild.h"
#include "score/clef_in_force.h"
#include "score/note_glyph_registers.h"
#include "score/score_file_room.h"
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

struct ClefGlyph {
  int16_t clef;
  char glyph;
  int32_t staff_y;
  int32_t glyph_y;
};

constexpr ClefGlyph kClefGlyphs[] = {
    {ClefCode::Treble, 't', 750, 280},
    {ClefCode::Bass, 'b', 590, 80},
    {ClefCode::Alto, 'a', 700, 140},
    {ClefCode::Tenor, 'a', 600, 40},
};

// The offset of absolute bar i; the table may be shorter than the score, and its last entry
// then serves for every later bar.
int bar_offset(const ScoreTables& score, long long bar) {
  return score.Bar_Number_Offset(
      static_cast<int32_t>(std::clamp<long long>(bar, 0, score.Bar_Number_Offset.upper())));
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

void SettingsDialog::Form3_Bar_OK() {
  ScoreTables& score = ctx_.score;
  Registers& reg = ctx_.reg;
  Settings& settings = ctx_.settings;
  ToolState& tool = ctx_.tool;
  FailureScope scope("Form3_Bar_OK");

  // Everything is checked before anything changes: a measure that cannot be applied changes
  // nothing and says why.
  if (Combo8.list_index() < 0 || Combo9.list_index() < 0)
    return (void)refuse_bar("Choose a clef and a key for the measure first.");
  int32_t word = 0;
  if (Text17.text() == "C") {
    word = CommonTime;
  } else if (Text17.text() == "/C") {
    word = AllaBreve;
  } else {
    const double beats = leading_number(Text17.text());
    const double unit = leading_number(Text18.text());
    const bool unit_ok = unit == 1 || unit == 2 || unit == 4 || unit == 8 || unit == 16 || unit == 32;
    if (beats != std::floor(beats) || beats < 1 || beats > 255 || !unit_ok)
      return (void)refuse_bar("The time signature needs 1 to 255 beats of 1, 2, 4, 8, 16 or 32.");
    word = time_sig_word(static_cast<int>(beats), static_cast<int>(unit));
  }
  const int16_t key = static_cast<int16_t>(Combo9.item_data(Combo9.list_index()));
  const int16_t clef = static_cast<int16_t>(Combo8.item_data(Combo8.list_index()));
  const int bars = score.Bars_Per_Page();
  const double typed = leading_number(Text15.text()) + 1 - leading_number(Text9.text());

  // The bar of the bar records: the first whose measure number reaches the typed one.
  long long record_bar = static_cast<long long>(round_half_even(typed));
  for (long long i = 1; i <= typed && i <= score.Bar_Table.upper(); ++i) {
    if (i + bar_offset(score, i) >= typed) {
      record_bar = i;
      break;
    }
  }
  // The bar of the events: counted from the last bar that no earlier rest moved.
  long long event_bar = static_cast<long long>(round_half_even(typed));
  {
    long long base = std::clamp<long long>(static_cast<long long>(typed), 0, score.Bar_Number_Offset.upper());
    while (base > 0 && score.Bar_Number_Offset(static_cast<int32_t>(base)) != 0) --base;
    for (long long i = base + 1; i <= static_cast<long long>(bars) * (score.Last_Page + 1); ++i) {
      const long long measure = i + bar_offset(score, i);
      if (measure == typed) {
        event_bar = i;
        break;
      }
      if (measure > typed) {
        event_bar = i - 1;
        break;
      }
    }
  }
  const long long page_bar = event_bar - static_cast<long long>(bars) * reg.Current_Page;
  if (page_bar < 1 || page_bar > bars)
    return (void)refuse_bar("Measure " + Text15.text() + " is not on the page shown. Go to its page first.");
  const double beat = leading_number(Text16.text());

  // Whether the clef changes there, and where the change would go.
  const int16_t saved_beat = reg.Cursor_Beat;
  const int32_t saved_tick = reg.Cursor_Tick;
  reg.Cursor_Beat = to_i16(int_floor(beat));
  reg.Cursor_Tick = to_i32((beat - int_floor(beat)) * 64);
  {
    int16_t page = reg.Current_Page;
    int16_t bar = static_cast<int16_t>(page_bar);
    Notation_Get_Clef(score, reg, page, reg.Current_Stave, bar);
  }
  reg.Cursor_Beat = saved_beat;
  reg.Cursor_Tick = saved_tick;
  const bool clef_changes = reg.Stave_Clef.at(static_cast<std::size_t>(reg.Current_Stave)) != clef;
  const bool appended_to_previous_page = clef_changes && beat <= 1 && page_bar == 1 && reg.Current_Page > 0;
  if (appended_to_previous_page &&
      score.count(reg.Current_Page - 1, reg.Current_Stave, bars) + 1 > score.Max_Events_Per_Bar)
    return (void)refuse_bar(
        "The last bar of the page before is full: the clef change cannot be entered there.");
  const bool with_rest = !Text23.text().empty();
  const double rest_measures = leading_number(Text23.text());
  if (with_rest && (rest_measures < 1 || rest_measures > 32767))
    return (void)refuse_bar("A multiple measure rest needs a number of measures from 1 up.");
  const int text_entry = with_rest ? free_text_string(score).value_or(-1) : -1;
  if (with_rest && text_entry < 0)
    return (void)refuse_bar("The text table is full: the multiple measure rest cannot be entered.");
  // The clef change and the rest are events of their own, and the score must stay one that loads.
  const int new_events = (clef_changes ? 1 : 0) + (with_rest ? 1 : 0);
  if (new_events > 0 &&
      !score_file_takes_events(
          score, score.count(reg.Current_Page, reg.Current_Stave, static_cast<int>(page_bar)) + new_events,
          new_events))
    return (void)refuse_bar(kNoRoomForEvents);

  // The bar records: this measure only, to the end, or to the measure in Text19.
  if (record_bar >= 0 && record_bar <= score.Bar_Table.upper()) {
    long long last = record_bar;
    if (Option6.value()) last = score.Bar_Table.upper();
    if (Option7.value())
      last = std::min<long long>(static_cast<long long>(round_half_even(leading_number(Text19.text()))),
                                 score.Bar_Table.upper());
    for (long long i = record_bar; i <= last; ++i) {
      score.Bar_Table(static_cast<int32_t>(i)).TimeSig = word;
      score.Bar_Table(static_cast<int32_t>(i)).Key = key;
    }
  }

  const int16_t tool_state = tool.Tool_State;
  const float duration = tool.Duration_Code;
  reg.Current_Bar = static_cast<int16_t>(page_bar);
  reg.Cursor_Beat = to_i16(int_floor(beat));
  reg.Cursor_Tick = to_i32((beat - int_floor(beat)) * 64);

  if (clef_changes) {
    int16_t kind = EventKind::ClefChange;
    if (beat <= 1) {
      reg.Cursor_Beat = 0;
      reg.Cursor_Tick = 40;
      if (reg.Current_Bar % 2 == 1) kind = EventKind::Clef;
    }
    reg.Cur_Value = clef;
    for (const ClefGlyph& g : kClefGlyphs) {
      if (g.clef != clef) continue;
      reg.Cur_Glyph = static_cast<unsigned char>(g.glyph);
      reg.Cur_Staff_Y = g.staff_y;
      reg.Cur_Glyph_Y = g.glyph_y;
    }
    if (beat > 1 || reg.Current_Bar != 1) {
      tool.Tool_State = kind;
      PointerEntry pointer(reg);
      scope.step([&] { Notation_Over_Write_Note(ctx_, pointer.at()); });
    } else if (reg.Current_Page == 0) {
      // The page-start clef itself changes; the event keeps its id and its room.
      ScoreEvent& event = score.event(0, reg.Current_Stave, 1, 1);
      event.Kind = EventKind::Clef;
      event.Value = clef;
      store_note_glyph(reg, event);
      event.Beat = 0;
      event.Ticks = 40;
    } else {
      // At the very start of a later page the change closes the last bar of the page before.
      scope.step([&] {
        const int16_t page = static_cast<int16_t>(reg.Current_Page - 1);
        const int16_t slot = static_cast<int16_t>(score.count(page, reg.Current_Stave, bars) + 1);
        ScoreEvent event{.Kind = EventKind::ClefChange,
                         .Beat = ctx_.layout.Time_Sig_Num,
                         .Ticks = 63,
                         .Value = clef,
                         .GlyphY = reg.Cur_Glyph_Y,
                         .GlyphChar = reg.Cur_Glyph,
                         .StaffY = reg.Cur_Staff_Y};
        event.EventId = Issue_Event_Id(score);
        score.Event_Locator(event.EventId) =
            EventLocation{page, reg.Current_Stave, static_cast<int16_t>(bars), slot};
        score.event(page, reg.Current_Stave, bars, slot) = event;
        score.count(page, reg.Current_Stave, bars) = slot;
        reg.Current_Bar = static_cast<int16_t>(bars);
      });
    }
    tool.Tool_State = tool_state;
    tool.Duration_Code = duration;
  }

  if (with_rest) {
    // The rest goes into the measure typed, whichever bar a clef change went to.
    reg.Current_Bar = static_cast<int16_t>(page_bar);
    score.Text_Strings(text_entry) = "@" + Text23.text();
    scope.step([&] {
      if (reg.Current_Stave != 0) return;
      const int32_t absolute = score.absolute_bar(reg.Current_Page, reg.Current_Bar);
      Table<int16_t, 1>& offsets = score.Bar_Number_Offset;
      if (absolute > offsets.upper()) {
        const int32_t old_upper = offsets.upper();
        offsets.redim_preserve({bars * (score.Last_Page + 1)});
        for (int32_t i = old_upper + 1; i <= offsets.upper(); ++i) offsets(i) = offsets(i - 1);
      }
      const int16_t raise = to_i16(round_half_even(rest_measures) - 1);
      for (int32_t i = absolute + 1; i <= offsets.upper(); ++i) offsets(i) = add16(offsets(i), raise);
    });
    tool.Tool_State = EventKind::Expression;
    reg.Cur_Glyph = text_entry;
    tool.Duration_Code = 0;
    reg.Cur_Value = 0;
    reg.Note_Name.clear();
    {
      PointerEntry pointer(reg);
      scope.step([&] { Notation_Over_Write_Note(ctx_, pointer.at()); });
    }
    tool.Tool_State = tool_state;
    tool.Duration_Code = duration;
  }

  if (reg.Rebuild_Pending) scope.step([&] { Notation_Rebuild_Score(ctx_); });
  close_dialog(true);
  ctx_.frame.Clear_Buttons();
  if (settings.Immediate_Translation) ctx_.frame.Translate_Click();
  ui::report_failures(ctx_.dialogs, scope);
}

}  // namespace vellora
