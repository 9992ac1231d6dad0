// Opening, filling and closing the settings dialog.

#include <algorithm>
#include <string>
#include <system_error>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/held_value.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "config/program_folder.h"
#include "score/clef_in_force.h"
#include "score/undo_snapshot.h"
#include "windows/braille/braille_window.h"
#include "windows/dialogs/title_page_window.h"
#include "windows/notation/notation_window.h"
#include "windows/settings/device_lists.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

void SettingsDialog::set_topmost() {
  // Left and top 100 pixels; placing it shows it (the start-up hides it again).
  set_geometry({100 * ui::kTwipsPerPixel, 100 * ui::kTwipsPerPixel, 6975, 4935});
  set_stays_on_top(true);
  set_visible(true);
}

void SettingsDialog::select_by_item_data(ui::ComboBox& list, int32_t data) {
  const int i = list.find_item_data(data);
  if (i < 0) {
    list.set_edit_text("");
    return;
  }
  list.set_list_index(i);
  list.set_edit_text(list.list(i));
}

void SettingsDialog::show_time_word(int16_t word) {
  const int low = word & 255;
  beats_box.set_text(std::to_string(low));
  beat_unit_box.set_text(number_text((word - low) / 256.0));
}

void SettingsDialog::fill_tabs() {
  ScoreTables& score = ctx_.score;
  Registers& reg = ctx_.reg;
  const HeldValue<bool> showing(showing_stave_, true);
  skip_failure([&] { Notation_Save_Undo(ctx_.score, ctx_.reg); });
  ctx_.frame.set_enabled(false);
  bars_per_page_box.set_text(std::to_string(score.Max_Bars_Per_Page));
  // The score's own stave count written over the text a load or an import left ("5" over a load's
  // " 5") changes no count: a list that names every stave of the score keeps its names.
  const std::string stave_count = std::to_string(score.Staves_Per_System);
  if (staves_box.text() != stave_count) {
    if (staff_name_box.list_count() == score.Staves_Per_System) Staves_Change_Armed = false;
    staves_box.set_text(stave_count);
  }
  tempo_box.set_text(std::to_string(ctx_.settings.Score_Tempo));
  multiple_rest_box.set_text("");
  this_measure_only_option.set_value(true);
  to_measure_box.set_text(std::to_string(score.Bar_Table.upper()));
  to_measure_box.set_enabled(false);
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    skip_failure([&] {
      for (int column : {StaveColumn::Clef, StaveColumn::Key, StaveColumn::TimeSig})
        Stave_Table(stave, column) = score.event(reg.Current_Page, stave, 1, column + 1).Value;
    });
  }
  stave_openings_shown_ = Stave_Table;
  skip_failure([&] { staff_name_box.set_edit_text(staff_name_box.list(0)); });
  Selected_Stave = 0;
  select_by_item_data(clef_box, Stave_Table(0, StaveColumn::Clef));
  select_by_item_data(key_box, Stave_Table(0, StaveColumn::Key));
  select_by_item_data(voice_box, Stave_Table(0, StaveColumn::Program));
  select_by_item_data(channel_box, Stave_Table(0, StaveColumn::Channel));
  // A new score's boxes show the time the preferences give it, which OK makes its time unless the
  // transcriber types another: empty boxes would make it a 4/4 score whatever they show.
  show_time_word(Stave_Table(0, StaveColumn::TimeSig));
  if (tabs.tab() != SettingsTab::Stave) fill_bar_tab_from_cursor();
  Display_Stave_Settings();
}

void SettingsDialog::fill_bar_tab_from_cursor() {
  ScoreTables& score = ctx_.score;
  Registers& reg = ctx_.reg;
  double start = 0;
  int16_t offset = 0;
  skip_failure([&] {
    const int bars = score.Bars_Per_Page();
    const int absolute = bars * reg.Current_Page + reg.Current_Bar;
    offset = score.Bar_Number_Offset(std::min(absolute, score.Bar_Number_Offset.upper()));
    start = leading_number(start_bar_number_box.text());
    // Two bars to each of the page's system lines.
    const double measure =
        offset + 2.0 * score.Systems_Per_Page() * reg.Current_Page + reg.Current_Bar - 1 + start;
    bar_stave_box.set_text(std::to_string(reg.Current_Stave + 1));
    bar_number_box.set_text(number_text(measure));
    const double beat = reg.pending.Beat + reg.pending.Ticks / 64.0;
    bar_beat_box.set_text(beat < 0 ? "1" : number_text(beat));
  });
  int bar = 0;
  skip_failure([&] {
    bar = to_i32(leading_number(bar_number_box.text()) + 1 - start - offset);
    if (bar > score.Bar_Table.upper() || bar < 0) {
      bar_number_box.set_text("1");
      bar = to_i32(2 - start - offset);
    }
  });
  skip_failure([&] { show_bar_time(score.Bar_Table(bar).TimeSig); });
  skip_failure([&] {
    int16_t page = reg.Current_Page;
    int16_t clef_bar = static_cast<int16_t>(bar);
    // Only shown: a dialog closed without a change leaves the score as it was.
    look_up_clef(score, reg, page, reg.Current_Stave, clef_bar);
    select_by_item_data(bar_clef_box, reg.Stave_Clef.at(static_cast<std::size_t>(reg.Current_Stave)));
  });
  skip_failure([&] { select_by_item_data(bar_key_box, score.Bar_Table(bar).Key); });
}

void SettingsDialog::follow_tab_shown() {
  // Enter and Esc press the OK and Cancel of the tab shown.
  static constexpr struct {
    ui::CommandButton SettingsDialog::*ok;
    ui::CommandButton SettingsDialog::*cancel;
  } kButtons[] = {{&SettingsDialog::stave_tab_ok, &SettingsDialog::stave_tab_cancel},
                  {&SettingsDialog::midi_tab_ok, &SettingsDialog::midi_tab_cancel},
                  {&SettingsDialog::embosser_tab_ok, &SettingsDialog::embosser_tab_cancel},
                  {&SettingsDialog::printer_tab_ok, &SettingsDialog::printer_tab_cancel},
                  {&SettingsDialog::braille_tab_ok, &SettingsDialog::braille_tab_cancel},
                  {&SettingsDialog::bar_tab_ok, &SettingsDialog::bar_tab_cancel}};
  const auto& buttons = kButtons[tabs.tab()];
  set_default_button(&(this->*buttons.ok));
  set_cancel_button(&(this->*buttons.cancel));
}

void SettingsDialog::tabs_click() {
  follow_tab_shown();
  Display_Stave_Settings();
}

SettingsDialog::Kept SettingsDialog::keep_state() const {
  const Registers& reg = ctx_.reg;
  Kept kept{ctx_.settings,
            ctx_.layout.Time_Sig_Num,
            ctx_.layout.Time_Sig_Den,
            reg.Key_Sig,
            Stave_Table,
            Selected_Stave,
            Staves_Change_Armed,
            ui::WindowSnapshot::take(*this),
            ctx_.frame.take_snapshot(),
            reg.Current_Bar,
            reg.pending.Beat,
            reg.pending.Ticks,
            nullptr,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            staff_name_box.items()};
  return kept;
}

void SettingsDialog::put_back(const Kept& kept) {
  ctx_.settings = kept.settings;
  ctx_.layout.Time_Sig_Num = kept.time_sig_num;
  ctx_.layout.Time_Sig_Den = kept.time_sig_den;
  ctx_.reg.Key_Sig = kept.key_sig;
  Stave_Table = kept.stave_table;
  Selected_Stave = kept.selected_stave;
  Staves_Change_Armed = kept.staves_change_armed;
  kept.controls.restore(*this);
  // The tab put back runs no Click handler: Enter and Esc would go on pressing the buttons of the
  // tab it replaced, and the next opening on this tab changes no tab to set them right.
  follow_tab_shown();
  ctx_.frame.restore_snapshot(kept.main_frame);
  ctx_.reg.Current_Bar = kept.current_bar;
  ctx_.reg.pending.Beat = kept.cursor_beat;
  ctx_.reg.pending.Ticks = kept.cursor_tick;
  if (kept.score) ctx_.score = *kept.score;
  if (kept.title_page) ctx_.title_page_window.title_box.set_content(*kept.title_page);
  if (kept.notation_caption) ctx_.notation_window.set_caption(*kept.notation_caption);
  if (kept.braille_caption) ctx_.braille_window.set_caption(*kept.braille_caption);
}

void SettingsDialog::open_on_tab(int tab, ui::CommandButton* ok_button) {
  show_braille_page_fields();
  // A queue added or removed while the program runs is in the lists, or gone, the next time
  // they are shown.
  fill_printer_lists(preferences());
  kept_at_open_ = keep_state();
  tabs.set_tab(tab);
  show();
  if (ok_button != nullptr) ok_button->set_focus();
}

void SettingsDialog::keep_state_before_new() {
  kept_before_new_ = keep_state();
  kept_before_new_->score = std::make_shared<ScoreTables>(ctx_.score);
  kept_before_new_->title_page = ctx_.title_page_window.title_box.content();
  kept_before_new_->notation_caption = ctx_.notation_window.caption();
  kept_before_new_->braille_caption = ctx_.braille_window.caption();
}

void SettingsDialog::give_back_state_before_new() {
  New_Score_Pending = false;
  if (kept_before_new_) put_back(*kept_before_new_);
  kept_before_new_.reset();
}

void SettingsDialog::close_dialog(bool keep_cursor_bar) {
  ctx_.frame.set_enabled(true);
  hide();
  // Filling the Bar tab leaves the measure's absolute bar in Current_Bar; only the Bar tab's OK
  // turns it into a bar of the page, every other way out puts the cursor's bar back.
  if (!keep_cursor_bar && kept_at_open_) {
    skip_failure([&] {
      const int bars = std::max(ctx_.score.Bars_Per_Page(), 1);
      ctx_.reg.Current_Bar = static_cast<int16_t>(std::clamp<int>(kept_at_open_->current_bar, 1, bars));
    });
  }
  kept_at_open_.reset();
}

void SettingsDialog::cancel_click(bool midi_tab) {
  // Cancel puts back every setting changed since the dialog opened.
  if (kept_at_open_) put_back(*kept_at_open_);
  if (New_Score_Pending) {
    // The score and the settings of before File New come back whole; the snapshot file that
    // File New wrote is no longer needed.
    give_back_state_before_new();
    std::error_code ec;
    std::filesystem::remove(ctx_.settings.Program_Folder / kSnapshotFile, ec);
  }
  if (midi_tab) {
    const int i = midi_out_box.find_item_data(ctx_.settings.Midi_Device_Id);
    if (i >= 0) midi_out_box.set_list_index(i);
  }
  close_dialog();
}

}  // namespace vellora
