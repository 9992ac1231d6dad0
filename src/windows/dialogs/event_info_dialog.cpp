#include "windows/dialogs/event_info_dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "editing/event_change.h"
#include "editing/event_deletion.h"
#include "score/entry_tool.h"
#include "score/pitch_spelling.h"
#include "score/score_event.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"
#include "windows/common/pointer_entry.h"
#include "windows/dialogs/event_info_fill.h"

namespace vellora {

namespace {

constexpr const char* kSignatureKept =
    "A clef, key or time signature cannot be deleted here: the bar needs it. Change it in the settings "
    "instead.";
constexpr const char* kBadLength =
    "Length must be a note length: 1, an even number from 2 to 14, or one from 2 to 12 with 1, 1.5 or "
    "1.75 added for its dots. The event was not changed.";
constexpr const char* kBadBeatOrTicks =
    "Beat must be a number from 0 to 32767 and Ticks a number from 0 to 63. The event was not changed.";

bool highlighted_kind(int16_t kind) {
  if (kind < 1 || kind > 29) return false;
  switch (kind) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
    case 13:
    case 18:
    case 19:
    case 22:
    case 27:
      return false;
    default:
      return true;
  }
}

const char* part_text(int part) { return part == 1 ? "Upr" : part == 2 ? "Lwr" : "None"; }

// The part a part box names; none for any other text.
std::optional<int16_t> part_of_text(const std::string& text) {
  if (text == "None") return 0;
  if (text == "Upr") return 1;
  if (text == "Lwr") return 2;
  return std::nullopt;
}

// A whole box read as a number (blanks around it allowed), rounded half to even; nothing when the
// text is no number.
std::optional<double> whole_number(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return round_half_even(value);
}

}  // namespace

EventInfoDialog::EventInfoDialog(EventDialogContext ctx) : ui::Window("Form4"), ctx_(std::move(ctx)) {
  set_caption("Event Info");
  set_border_style(ui::BorderStyle::FixedSingle);
  set_geometry({3000, 3000, 3450, 3750});
  struct Row {
    ui::Label& label;
    const char* caption;
    ui::TextBox& box;
    ui::SpinButton* spin;
    int32_t left, top;
    bool editable;
  };
  const Row rows[] = {
      {event_number_label, "Event #", event_number_box, nullptr, 0, 120, false},
      {event_type_label, "Event Type", event_type_box, nullptr, 1680, 120, false},
      {beat_label, "Beat", beat_box, &beat_spin, 0, 720, true},
      {ticks_label, "Ticks", ticks_box, &ticks_spin, 1680, 720, true},
      {note_label, "Note", note_box, &note_spin, 0, 1320, false},
      {midi_number_label, "MIDI #", midi_number_box, nullptr, 1680, 1320, true},
      {length_label, "Length", length_box, &length_spin, 0, 1920, true},
      {part_label, "Part", part_box, &part_spin, 1680, 1920, true},
  };
  for (const Row& r : rows) {
    r.label.set_geometry({r.left + 60, r.top, 1500, 240});
    r.label.set_caption(r.caption);
    r.box.set_geometry({r.left + 60, r.top + 240, 1080, 300});
    r.box.set_enabled(r.editable);
    if (r.spin != nullptr) {
      r.spin->set_geometry({r.left + 1170, r.top + 240, 255, 300});
      // Each spin is named for the box it steps, so a screen reader tells the five apart.
      r.spin->set_tooltip(std::string("Change ") + r.caption);
    }
  }
  previous_event_button.set_geometry({120, 2580, 735, 375});
  previous_event_button.set_caption("<");
  previous_event_button.set_tooltip("Previous Event");
  apply_button.set_geometry({1080, 2580, 1215, 375});
  apply_button.set_caption("Apply");
  next_event_button.set_geometry({2520, 2580, 735, 375});
  next_event_button.set_caption(">");
  next_event_button.set_tooltip("Next Event");
  delete_button.set_geometry({120, 3120, 1455, 375});
  delete_button.set_caption("Delete");
  close_button.set_geometry({1800, 3120, 1455, 375});
  close_button.set_caption("Close");
  set_cancel_button(&close_button);
  // Enter in a box applies what the boxes say, as Apply does.
  set_default_button(&apply_button);

  // The buttons that read the bar at the cursor find none while the Bar tab holds the cursor at a
  // measure beyond the page: each press reports that in the error box, having changed nothing.
  previous_event_button.on_click = [this] { reported("Command2_Click", [this] { step(-1); }); };
  next_event_button.on_click = [this] { reported("Command3_Click", [this] { step(+1); }); };
  apply_button.on_click = [this] { reported("Command1_Click", [this] { apply(); }); };
  delete_button.on_click = [this] { reported("Command4_Click", [this] { delete_event(); }); };
  close_button.on_click = [this] { hide(); };
  part_spin.on_spin_down = [this] { spin_part(-1); };
  part_spin.on_spin_up = [this] { spin_part(+1); };
  note_spin.on_spin_down = [this] { spin_midi(-1); };
  note_spin.on_spin_up = [this] { spin_midi(+1); };
  beat_spin.on_spin_down = [this] { spin_beat(-1); };
  beat_spin.on_spin_up = [this] { spin_beat(+1); };
  ticks_spin.on_spin_down = [this] { spin_ticks(-1); };
  ticks_spin.on_spin_up = [this] { spin_ticks(+1); };
  length_spin.on_spin_down = [this] { spin_length(-1); };
  length_spin.on_spin_up = [this] { spin_length(+1); };
  // It stands above every window at 200, 200, 230 x 250 pixels, so that the transcriber can go on
  // clicking events in the notation.
  on_load = [this] {
    set_stays_on_top(true);
    set_geometry({200 * ui::kTwipsPerPixel, 200 * ui::kTwipsPerPixel, 230 * ui::kTwipsPerPixel,
                  250 * ui::kTwipsPerPixel});
  };
}

void EventInfoDialog::reported(const char* procedure, const std::function<void()>& press) {
  FailureScope scope(procedure);
  scope.step(press);
  ui::report_failures(ctx_.dialogs, scope);
}

int16_t EventInfoDialog::bar_count() const {
  const Registers& reg = ctx_.reg;
  return ctx_.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
}

int16_t EventInfoDialog::info_slot_in_bar() {
  Registers& reg = ctx_.reg;
  if (reg.Info_Slot > bar_count()) reg.Info_Slot = bar_count();
  if (reg.Info_Slot < 0) reg.Info_Slot = 0;
  return reg.Info_Slot;
}

void EventInfoDialog::show_event(int16_t slot) { show_fill(fill_event_info(ctx_, slot)); }

void EventInfoDialog::show_fill(const EventInfoFill& fill) {
  Registers& reg = ctx_.reg;
  InfoEvent shown{reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Current_Line, 0, 0,
                  ctx_.layout,      reg.Key_Sig};
  if (reg.Info_Slot >= 1 && reg.Info_Slot <= bar_count()) {
    const ScoreEvent& event =
        ctx_.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Info_Slot);
    shown.event_id = event.EventId;
    shown.kind = event.kind_code();
  }
  reg.Info_Event = shown;
  event_type_box.set_text(fill.event_type);
  event_number_box.set_text(fill.event_number);
  for (const auto& [box, text] : {std::pair{&beat_box, &fill.beat}, std::pair{&ticks_box, &fill.ticks},
                                  std::pair{&midi_number_box, &fill.midi_number},
                                  std::pair{&length_box, &fill.length}, std::pair{&note_box, &fill.note}})
    box->set_text(*text);
  part_box.set_text(fill.part);
}

void EventInfoDialog::highlight(int16_t slot) {
  Registers& reg = ctx_.reg;
  if (slot < 1) return;
  ScoreEvent& event = ctx_.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
  if (!highlighted_kind(event.Kind)) return;
  event.Kind = static_cast<int16_t>(event.Kind | KindHighlight);
  reg.Draw_Stave = reg.Current_Stave;
  reg.Draw_Bar = reg.Current_Bar;
  ctx_.ports.redraw_bar();
}

void EventInfoDialog::empty_boxes() {
  for (ui::TextBox* box : {&event_type_box, &event_number_box, &beat_box, &ticks_box, &midi_number_box,
                           &length_box, &note_box, &part_box})
    box->set_text("");
}

bool EventInfoDialog::to_shown_bar() {
  Registers& reg = ctx_.reg;
  // Nothing shown (a load or an import forgets what was): the boxes show nothing either.
  if (!reg.Info_Event) {
    empty_boxes();
    return false;
  }
  const InfoEvent shown = *reg.Info_Event;
  const ScoreTables& score = ctx_.score;
  // The page turned, or another score came in, since the event was shown: it is not in view. An
  // event with an id of its own is followed by it to its slot, which an edit of its bar may have
  // changed; gone, or to another bar, it is no longer the event shown.
  bool in_view = shown.page == reg.Current_Page && shown.stave < score.Staves_Per_System && shown.bar >= 1 &&
                 shown.bar <= score.Bars_Per_Page();
  if (in_view && shown.event_id != 0) {
    const ScoreEvent* event = locate_event(score, shown.event_id);
    const EventLocation at = event != nullptr ? score.Event_Locator(shown.event_id) : EventLocation{};
    in_view = event != nullptr && event->kind_code() == shown.kind && at.Page == shown.page &&
              at.Stave == shown.stave && at.Bar == shown.bar;
    if (in_view) reg.Info_Slot = at.Slot;
  }
  if (!in_view) {
    reg.Info_Event.reset();
    empty_boxes();
    return false;
  }
  if (reg.Current_Stave != shown.stave || reg.Current_Bar != shown.bar) {
    // The bar the pointer took the cursor to shows no highlight of its own: only the event shown
    // is marked.
    const int count = bar_count();
    for (int slot = 1; slot <= count; ++slot) {
      ScoreEvent& e = ctx_.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
      e.Kind &= KindMask;
    }
    reg.Draw_Stave = reg.Current_Stave;
    reg.Draw_Bar = reg.Current_Bar;
    ctx_.ports.redraw_bar();
  }
  reg.Current_Stave = shown.stave;
  reg.Current_Bar = shown.bar;
  reg.Current_Line = shown.line;
  ctx_.layout = shown.layout;
  reg.Key_Sig = shown.key_sig;
  return true;
}

void EventInfoDialog::step(int direction) {
  // With no event shown the steps start from the bar at the cursor.
  if (ctx_.reg.Info_Event && !to_shown_bar()) return;
  Registers& reg = ctx_.reg;
  const int16_t count = bar_count();
  if (count < 1) return;
  reg.Current_Slot = info_slot_in_bar();
  if (reg.Current_Slot > 0) {
    ScoreEvent& shown =
        ctx_.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Current_Slot);
    shown.Kind = shown.kind_code();
  }
  int slot = reg.Current_Slot + direction;
  if (slot < 1) slot = count;
  if (slot > count) slot = 1;
  reg.Current_Slot = static_cast<int16_t>(slot);
  highlight(reg.Current_Slot);
  show_event(reg.Current_Slot);
}

void EventInfoDialog::delete_event() {
  if (!to_shown_bar()) return;
  Registers& reg = ctx_.reg;
  const int16_t slot = info_slot_in_bar();
  if (slot < 1) return;
  const ScoreEvent& event = ctx_.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
  const int16_t kind = event.kind_code();
  if (kind == EventKind::Clef || kind == EventKind::TimeSig || kind == EventKind::KeySig) {
    ctx_.dialogs.message_box(kSignatureKept, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  reg.Current_Slot = slot;
  Notation_DelNote(ctx_);
  reg.Score_Changed = true;
  reg.Current_Slot = slot;
  while (reg.Current_Slot > bar_count()) --reg.Current_Slot;
  highlight(reg.Current_Slot);
  // The dialog shows the event that now stands there, never the one deleted: its values would
  // send the next Apply or Delete to the wrong note. An emptied bar leaves nothing to show.
  empty_boxes();
  reg.Info_Slot = reg.Current_Slot;
  if (reg.Current_Slot < 1) return;
  show_fill(fill_event_info(ctx_, reg.Current_Slot));
}

void EventInfoDialog::apply() {
  if (!to_shown_bar()) return;
  const EventChange change{.beat = whole_number(beat_box.text()),
                           .ticks = whole_number(ticks_box.text()),
                           .length = static_cast<float>(leading_number(length_box.text())),
                           .key_number = static_cast<int32_t>(round_half_even(std::clamp(
                               leading_number(midi_number_box.text()), -2147483648.0, 2147483647.0))),
                           .part = part_of_text(part_box.text())};
  const int16_t slot = info_slot_in_bar();
  EntryTool entered = EntryTool::of(ctx_.tool);
  EventChangeResult changed;
  {
    PointerEntry pointer(ctx_.reg);
    changed = change_event(ctx_, slot, change, entered, pointer.at());
  }
  if (changed.outcome == EventChangeOutcome::BadTime) {
    ctx_.dialogs.message_box(kBadBeatOrTicks, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  if (changed.outcome == EventChangeOutcome::BadLength) {
    ctx_.dialogs.message_box(kBadLength, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  if (changed.outcome == EventChangeOutcome::Changed) {
    // The palette keeps the length the event was given; the part box lent its part for the edit
    // only.
    ctx_.tool.Duration_Code = entered.length;
    if (changed.note_name) note_box.set_text(*changed.note_name);
  } else if (changed.outcome == EventChangeOutcome::Unchanged) {
    // Nothing asked of the event: the boxes show it as it is.
    show_event(slot);
  }
  // The event keeps the highlight in its bar, wherever the edit placed it.
  highlight(ctx_.reg.Info_Slot);
}

void EventInfoDialog::spin_part(int direction) {
  const std::optional<int16_t> shown = part_of_text(part_box.text());
  const int part = shown ? std::clamp(*shown + direction, 0, 2) : direction < 0 ? 0 : 1;
  part_box.set_text(part_text(part));
}

void EventInfoDialog::spin_midi(int direction) {
  Registers& reg = ctx_.reg;
  const double number = std::clamp(leading_number(midi_number_box.text()), 0.0, 1000.0);
  const int midi = std::clamp(static_cast<int>(round_half_even(number)) + direction, 26, 95);
  midi_number_box.set_text(number_text(midi));
  reg.drawn.Value = midi;
  reg.Spell_Accidental = 0;
  Notation_Midi_to_Note(ctx_, reg.Current_Page, reg.Current_Bar);
  note_box.set_text(reg.Note_Name);
}

void EventInfoDialog::spin_beat(int direction) {
  const double number = std::clamp(leading_number(beat_box.text()), -1e6, 1e6);
  double beat = round_half_even(number) + direction;
  beat = std::min(beat, static_cast<double>(ctx_.layout.Time_Sig_Num));
  beat = std::max(beat, 1.0);
  beat_box.set_text(number_text(beat));
}

void EventInfoDialog::spin_ticks(int direction) {
  const int quantise = ctx_.tool.Quantise;
  double ticks =
      round_half_even(std::clamp(leading_number(ticks_box.text()), -1e6, 1e6)) + direction * quantise;
  if (ticks < 0) ticks = 0;
  if (ticks > 63) ticks = 64 - quantise;
  ticks_box.set_text(number_text(ticks));
}

void EventInfoDialog::spin_length(int direction) {
  const double length = std::clamp(leading_number(length_box.text()) + direction, 2.0, 14.0);
  length_box.set_text(number_text(length));
}

}  // namespace vellora
