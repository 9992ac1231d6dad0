// The Stave tab's controls: staves, tempo, bars per page, and each stave's name, clef, key, time
// signature, MIDI voice and channel and chord interval direction.

#include <algorithm>
#include <exception>
#include <string>

#include "base/held_value.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "editing/stave_chord_order.h"
#include "windows/settings/settings_dialog.h"
#include "windows/settings/spin_steps.h"
#include "windows/settings/time_signature_boxes.h"

namespace vellora {

namespace {

// Keys released in the staff list that do not rename the staff: Shift, Control, Alt, Page Up to
// the arrows, Backspace, Caps Lock, Insert and Delete.
bool renames_staff(int key_code) {
  // The codes kept out are 16 to 18, 33 to 40, 8, 20, 45 and 46; any other released key, Enter and
  // Tab included, goes on to rename the staff.
  if (key_code >= 16 && key_code <= 18) return false;
  if (key_code >= 33 && key_code <= 40) return false;
  return key_code != 8 && key_code != 20 && key_code != 45 && key_code != 46;
}

// A number typed into a half of the time word, kept inside that half.
int time_word_part(double typed, int max) {
  // The inner clamp works on the double, because casting a number beyond the range of int is
  // undefined. With max 255, a typed 1000000000000 becomes 1000 and then 255, and -7 becomes -1
  // and then 0.
  return std::clamp(static_cast<int>(std::clamp(round_half_even(typed), -1.0, 1000.0)), 0, max);
}

}  // namespace

int SettingsDialog::staves_in_box() const {
  // The result can be 0, for instance for a typed 0; copy_stave_column then writes nothing.
  return static_cast<int>(std::clamp(round_half_even(leading_number(staves_box.text())), 0.0, 16.0));
}

// Writes staves 0 up to staves - 1, the source's own row included when it lies in that range, and
// stops at kMaxStaves whatever count is passed.
void SettingsDialog::copy_stave_column(int column, int from_stave, int staves) {
  const int16_t value = Stave_Table(from_stave, column);
  for (int stave = 0; stave < std::min(staves, kMaxStaves); ++stave) Stave_Table(stave, column) = value;
}

void SettingsDialog::wire_stave_tab() {
  staves_box.on_change = [this] { set_staves(); };
  beats_box.on_change = [this] { set_beats(); };
  beat_unit_box.on_change = [this] { set_beat_unit(); };
  beat_unit_box.on_click = [this] {
    if (unify_time_check.value() == 1)
      copy_stave_column(StaveColumn::TimeSig, Selected_Stave, ctx_.score.Staves_Per_System);
  };
  staff_name_box.on_click = [this] { select_staff(); };
  staff_name_box.on_key_up = [this](int key_code, int) { rename_staff(key_code); };
  clef_box.on_click = [this] {
    if (clef_box.list_index() < 0) return;
    // The table keeps the entry's item data, not its place in the list; select_staff finds the
    // entry again by the same data.
    Stave_Table(Selected_Stave, StaveColumn::Clef) =
        static_cast<int16_t>(clef_box.item_data(clef_box.list_index()));
    Display_Stave_Settings();
  };
  // Focus alone marks the whole system for rebuilding, before a clef is chosen. Stave numbers
  // start at 0, so a system of 4 staves gives 0 to 3.
  clef_box.on_got_focus = [this] {
    Registers& reg = ctx_.reg;
    reg.Rebuild_Pending = true;
    reg.Rebuild_First_Stave = 0;
    reg.Rebuild_Last_Stave = static_cast<int16_t>(ctx_.score.Staves_Per_System - 1);
  };
  key_box.on_click = [this] {
    if (key_box.list_index() < 0) return;
    Stave_Table(Selected_Stave, StaveColumn::Key) =
        static_cast<int16_t>(key_box.item_data(key_box.list_index()));
    // While select_staff fills this box the flag holds the copy back; otherwise looking at a stave
    // would spread its key over the others.
    if (unify_key_check.value() == 1 && !showing_stave_)
      copy_stave_column(StaveColumn::Key, Selected_Stave, staves_in_box());
    Display_Stave_Settings();
  };
  voice_box.on_click = [this] {
    if (voice_box.list_index() >= 0)
      Stave_Table(Selected_Stave, StaveColumn::Program) = static_cast<int16_t>(voice_box.list_index());
  };
  channel_box.on_click = [this] {
    if (channel_box.list_index() >= 0)
      Stave_Table(Selected_Stave, StaveColumn::Channel) = static_cast<int16_t>(channel_box.list_index());
  };
  unify_key_check.on_click = [this] {
    if (unify_key_check.value() == 1) copy_stave_column(StaveColumn::Key, Selected_Stave, staves_in_box());
    Display_Stave_Settings();
  };
  unify_time_check.on_click = [this] {
    if (unify_time_check.value() == 1)
      copy_stave_column(StaveColumn::TimeSig, Selected_Stave, staves_in_box());
    Display_Stave_Settings();
  };
  interval_up_option.on_click = [this] {
    // 2 stands for up and 1 for down, as show_interval_direction reads them. The flag keeps an
    // option set from code from being stored as a choice.
    if (!showing_stave_) ctx_.settings.Interval_Direction.at(static_cast<std::size_t>(Selected_Stave)) = 2;
  };
  interval_down_option.on_click = [this] {
    if (!showing_stave_) ctx_.settings.Interval_Direction.at(static_cast<std::size_t>(Selected_Stave)) = 1;
  };
  // A click stores the direction; the chords themselves are put in order from the mouse release.
  interval_up_option.on_mouse_up = [this](int, int, double, double) { apply_interval_direction(); };
  interval_down_option.on_mouse_up = [this](int, int, double, double) { apply_interval_direction(); };
  staves_spin.on_spin_down = [this] { spin_down(staves_box, -1, 1); };
  staves_spin.on_spin_up = [this] { spin_up(staves_box, 1, ctx_.score.Max_Bars_Per_Page); };
  tempo_spin.on_spin_down = [this] { spin_down(tempo_box, -1, 40); };
  tempo_spin.on_spin_up = [this] { spin_up(tempo_box, 1, 300); };
  bars_per_page_spin.on_spin_down = [this] { spin_down(bars_per_page_box, -2, 2); };
  bars_per_page_spin.on_spin_up = [this] { spin_up(bars_per_page_box, 2, kNoLimit); };
  // The order must follow the fields of TimeSignatureBoxes: the two text boxes, the two spins and
  // the two buttons could each be swapped without a compile error.
  wire_time_signature_boxes(
      {beats_box, beats_spin, beat_unit_box, beat_unit_spin, common_time_button, alla_breve_button});
  stave_tab_ok.on_click = [this] { stave_tab_ok_click(); };
  stave_tab_cancel.on_click = [this] { cancel_click(false); };
}

void SettingsDialog::select_staff() {
  if (staff_name_box.list_index() < 0) return;
  // Must stand before the boxes are filled, since their handlers test the flag to tell a shown
  // value from a chosen one.
  const HeldValue<bool> showing(showing_stave_, true);
  // Set before the boxes are filled: their handlers write to the row of Selected_Stave, so with
  // the old number the new stave's clef or key would land in the previous stave's row.
  Selected_Stave = static_cast<int16_t>(staff_name_box.list_index());
  select_by_item_data(clef_box, Stave_Table(Selected_Stave, StaveColumn::Clef));
  select_by_item_data(key_box, Stave_Table(Selected_Stave, StaveColumn::Key));
  select_by_item_data(voice_box, Stave_Table(Selected_Stave, StaveColumn::Program));
  select_by_item_data(channel_box, Stave_Table(Selected_Stave, StaveColumn::Channel));
  show_time_word(Stave_Table(Selected_Stave, StaveColumn::TimeSig));
  Display_Stave_Settings();
}

void SettingsDialog::rename_staff(int key_code) {
  if (!renames_staff(key_code)) return;
  // A staff beyond the list (the count was lowered while it stayed selected) has no name to change.
  if (Selected_Stave >= staff_name_box.list_count()) return;
  std::string name = staff_name_box.edit_text();
  if (name.empty()) {
    // Names count from 1 and staves from 0, so clearing the name of stave 0 gives "(Staff 1)".
    name = "(Staff " + std::to_string(Selected_Stave + 1) + ")";
    staff_name_box.set_edit_text(name);
  }
  // Removing and inserting at the same place replaces the entry and leaves the others where they
  // were, so a list index still equals the stave number, as select_staff needs.
  staff_name_box.remove_item(Selected_Stave);
  staff_name_box.insert_item(Selected_Stave, name);
}

void SettingsDialog::set_staves() {
  // The first change after the flag is cleared only arms it; the staff list and the table stay
  // untouched.
  if (!Staves_Change_Armed) {
    Staves_Change_Armed = true;
    return;
  }
  const double typed = leading_number(staves_box.text());
  if (typed < 1)
    staves_box.set_text("1");
  else if (typed > 16)
    staves_box.set_text("16");
  // Read again after the correction above, so the count is now 1 to 16: a typed 20 gives 16, a
  // typed 0 gives 1.
  const int staves = staves_in_box();
  // The list is rebuilt from default names, so names typed into it are replaced. This happens also
  // while a stave is being shown; only the copying below is then left out, and it takes stave 0 as
  // its source, not the selected stave.
  staff_name_box.clear();
  for (int i = 0; i < staves; ++i) staff_name_box.add_item(default_stave_name(i));
  if (showing_stave_) return;
  if (unify_time_check.value() == 1) copy_stave_column(StaveColumn::TimeSig, 0, staves);
  if (unify_key_check.value() == 1) copy_stave_column(StaveColumn::Key, 0, staves);
}

void SettingsDialog::set_beats() {
  const std::string& text = beats_box.text();
  // The signs hold no number to read, so "C" is stored as 1 beat and "/C" as 2.
  const double typed = text == "C" ? 1 : text == "/C" ? 2 : leading_number(text);
  // The beats own the low byte of the time word; the beat unit's half is never touched.
  const int16_t word = Stave_Table(Selected_Stave, StaveColumn::TimeSig);
  // Taking the low byte away leaves the beat unit. For 3/4 the word is 4 * 256 + 3 = 1027; typing
  // 6 gives 1024 + 6 = 1030.
  Stave_Table(Selected_Stave, StaveColumn::TimeSig) =
      static_cast<int16_t>((word - (word & 255)) + time_word_part(typed, 255));
  if (unify_time_check.value() == 1 && !showing_stave_)
    copy_stave_column(StaveColumn::TimeSig, Selected_Stave, ctx_.score.Staves_Per_System);
  Display_Stave_Settings();
}

void SettingsDialog::set_beat_unit() {
  // The limit is 127 because the word is a signed 16-bit number: 127 * 256 + 255 = 32767, its
  // largest value.
  const int unit = time_word_part(leading_number(beat_unit_box.text()), 127);
  const int16_t word = Stave_Table(Selected_Stave, StaveColumn::TimeSig);
  // Keeps the beats and replaces the upper half: 1027 (3/4) with unit 8 becomes 3 + 2048 = 2051.
  Stave_Table(Selected_Stave, StaveColumn::TimeSig) = static_cast<int16_t>((word & 255) + unit * 256);
  if (unify_time_check.value() == 1 && !showing_stave_)
    copy_stave_column(StaveColumn::TimeSig, Selected_Stave, ctx_.score.Staves_Per_System);
  Display_Stave_Settings();
}

// A direction other than 1 or 2 leaves both options as they are.
void SettingsDialog::show_interval_direction(int16_t direction) {
  const HeldValue<bool> showing(showing_stave_, true);
  if (direction == 1) interval_down_option.set_value(true);
  if (direction == 2) interval_up_option.set_value(true);
}

// The flag does not stop set_beats from storing the sign's number for the selected stave; it only
// holds back the copy to the other staves.
void SettingsDialog::show_beats_sign(const std::string& sign) {
  const HeldValue<bool> showing(showing_stave_, true);
  beats_box.set_text(sign);
}

// The score must be copied before order_stave_chords changes it, and only once while the copy is
// kept: a second copy would hold chords that are already reordered.
void SettingsDialog::apply_interval_direction() {
  // A stave added in the staves box but not yet applied has no bars to visit.
  if (Selected_Stave >= ctx_.score.Staves_Per_System) return;
  // Cancel gives back the chords as they were.
  if (kept_at_open_ && !kept_at_open_->score)
    kept_at_open_->score = std::make_shared<ScoreTables>(ctx_.score);
  set_mouse_pointer(ui::MousePointer::Hourglass);
  order_stave_chords(ctx_, Selected_Stave);
  set_mouse_pointer(ui::MousePointer::Arrow);
}

}  // namespace vellora
