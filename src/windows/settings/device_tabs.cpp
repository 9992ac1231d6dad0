// The MIDI, Embosser and Printer tabs: the devices and how they are used.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/leading_number.h"
#include "base/rounding.h"
#include "platform/embosser_ports.h"
#include "score/installed_printers.h"
#include "score/printer_resolution.h"
#include "windows/settings/device_lists.h"
#include "windows/settings/settings_dialog.h"
#include "windows/settings/spin_steps.h"

namespace vellora {

namespace {

// A port of its own takes no printer; the Windows device is an installed printer chosen in
// embosser_printer_box, with the warning about its driver.
void choose_embosser_port(Settings& settings, SettingsDialog& dialog, const std::string& port) {
  settings.Embosser_Port = port;
  const bool printer = port == "WINDEV";
  dialog.embosser_printer_box.set_enabled(printer);
  dialog.generic_printer_note.set_enabled(printer);
}

}  // namespace

void Get_Midi_Devices(const PreferencesContext& ctx) {
  SettingsDialog& f = ctx.settings_dialog;
  f.midi_out_box.clear();
  f.midi_out_box.add_item("[Default]", -1);
  const int devices = ctx.midi.device_count();
  // The device number travels as item data because "[Default]" comes first in the list: device 0
  // is the second entry added. OK and Cancel both go by item data, not by position.
  for (int device = 0; device < devices; ++device)
    f.midi_out_box.add_item(ctx.midi.device_name(device), device);
  f.midi_in_box.clear();
  f.midi_in_box.add_item("[File Only]");
}

void fill_printer_lists(const PreferencesContext& ctx) {
  SettingsDialog& f = ctx.settings_dialog;
  // The reading comes first: the loop below copies installed_printers, and the selection after it
  // uses the printer indexes as they stand once the reading is done.
  read_installed_printers(ctx.settings, ctx.printers);
  f.embosser_printer_box.clear();
  f.printer_box.clear();
  for (const std::string& name : ctx.settings.installed_printers) {
    // Both lists take the names in the order of installed_printers, so a position in either list
    // is also the printer index that OK stores.
    f.embosser_printer_box.add_item(name);
    f.printer_box.add_item(name);
  }
  // The lists show the printers chosen, wherever the new reading put them.
  for (const auto& [box, index] : {std::pair{&f.embosser_printer_box, ctx.settings.Embosser_Printer_Index},
                                   std::pair{&f.printer_box, ctx.settings.Printer_Index}})
    box->select_without_handler(index >= 0 && index < box->list_count() ? index : -1);
}

// The note options and the spin button change their settings at once, and Cancel takes them back
// from the kept state; the output device waits for OK.
void SettingsDialog::wire_midi_tab() {
  shortest_quaver_option.on_click = [this] { ctx_.settings.Shortest_Note = 2; };
  shortest_semiquaver_option.on_click = [this] { ctx_.settings.Shortest_Note = 4; };
  shortest_demisemiquaver_option.on_click = [this] { ctx_.settings.Shortest_Note = 8; };
  shortest_hemidemisemiquaver_option.on_click = [this] { ctx_.settings.Shortest_Note = 16; };
  // The gap is what the duration leaves of 100 percent: 85 gives 15, and 100 gives 0. Halves round
  // to the even number, so 92.5 becomes 92 and the gap 8.
  auto playback_gap = [this] {
    ctx_.settings.Playback_Gap =
        static_cast<int16_t>(100 - round_half_even(leading_number(duration_percent_box.text())));
  };
  // The box is stepped first, because playback_gap reads the new percentage from its text.
  duration_percent_spin.on_spin_down = [this, playback_gap] {
    spin_down(duration_percent_box, -10, 10);
    playback_gap();
  };
  duration_percent_spin.on_spin_up = [this, playback_gap] {
    spin_up(duration_percent_box, 10, 100);
    playback_gap();
  };
  midi_tab_ok.on_click = [this] { midi_tab_ok_click(); };
  // The argument true makes Cancel also select the device in use in the output list again.
  midi_tab_cancel.on_click = [this] { cancel_click(true); };
}

// Keeps the text shown in each device list in the settings. The handlers hold references to the
// box and to the string inside ctx_.settings, so both must live as long as the subscription;
// Cancel assigns the settings in place, which leaves the references valid.
void SettingsDialog::follow_device_lists() {
  DeviceChoices& devices = ctx_.settings.devices;
  const std::pair<ui::ComboBox*, std::string DeviceChoices::*> lists[] = {
      {&midi_out_box, &DeviceChoices::Midi_Device_Shown},
      {&embosser_printer_box, &DeviceChoices::Embosser_Printer},
      {&printer_box, &DeviceChoices::Printer}};
  for (const auto& [list, choice] : lists) {
    std::string& shown = devices.*choice;
    ui::ComboBox& box = *list;
    // The text already in the box is copied here, since the subscription reports later changes
    // only.
    shown = box.edit_text();
    box.subscribe([&box, &shown](const ui::Control&) { shown = box.edit_text(); });
  }
}

// A port option takes effect when clicked; the printer's index is read from the list only on OK.
void SettingsDialog::wire_embosser_tab() {
  lpt1_option.on_click = [this] { lpt1_option_click(); };
  lpt2_option.on_click = [this] { lpt2_option_click(); };
  com1_option.on_click = [this] { com1_option_click(); };
  com2_option.on_click = [this] { com2_option_click(); };
  windows_device_option.on_click = [this] { windows_device_option_click(); };
  embosser_tab_ok.on_click = [this] { embosser_tab_ok_click(); };
  embosser_tab_cancel.on_click = [this] { cancel_click(false); };
}

void SettingsDialog::wire_printer_tab() {
  resolution_high_option.on_click = [this] { resolution_high_option_click(); };
  resolution_300_option.on_click = [this] { resolution_300_option_click(); };
  resolution_low_option.on_click = [this] { resolution_low_option_click(); };
  printer_tab_ok.on_click = [this] { printer_tab_ok_click(); };
  printer_tab_cancel.on_click = [this] { cancel_click(false); };
}

void SettingsDialog::lpt1_option_click() { choose_embosser_port(ctx_.settings, *this, "LPT1:"); }
void SettingsDialog::lpt2_option_click() { choose_embosser_port(ctx_.settings, *this, "LPT2:"); }
void SettingsDialog::com1_option_click() { choose_embosser_port(ctx_.settings, *this, "COM1:"); }
void SettingsDialog::com2_option_click() { choose_embosser_port(ctx_.settings, *this, "COM2:"); }
void SettingsDialog::windows_device_option_click() { choose_embosser_port(ctx_.settings, *this, "WINDEV"); }

void SettingsDialog::resolution_high_option_click() {
  choose_printer_resolution(ctx_.settings, printer_resolution::High);
}
void SettingsDialog::resolution_300_option_click() {
  choose_printer_resolution(ctx_.settings, printer_resolution::Dpi300);
}
void SettingsDialog::resolution_low_option_click() {
  choose_printer_resolution(ctx_.settings, printer_resolution::Low);
}

void SettingsDialog::midi_tab_ok_click() {
  complete_new_score();
  // Midi_Midi_Off runs while Midi_Device_Id still names the device in use; Midi_Open follows once
  // the new id is stored.
  ctx_.ports.Midi_Midi_Off();
  // With no entry chosen the device in use stays.
  if (midi_out_box.list_index() >= 0)
    ctx_.settings.Midi_Device_Id = midi_out_box.item_data(midi_out_box.list_index());
  ctx_.ports.Midi_Open();
  close_dialog();
}

void SettingsDialog::embosser_tab_ok_click() {
  complete_new_score();
  // Correcting the box also corrects the setting, through on_change: "18" becomes "20" in both.
  if (leading_number(line_width_box.text()) < 20) line_width_box.set_text("20");
  // An empty box or a list with nothing selected (-1) gives printer 0, so the stored index is
  // never negative.
  ctx_.settings.Embosser_Printer_Index =
      embosser_printer_box.edit_text().empty()
          ? 0
          : static_cast<int16_t>(std::max(embosser_printer_box.list_index(), 0));
  // Remembered after the index is worked out, so that keep_embosser_choice can apply the same port
  // and printer again.
  embosser_chosen_ = EmbosserChoice{ctx_.settings.Embosser_Port, ctx_.settings.Embosser_Printer_Index};
  // Closing drops the state kept at opening, so a later Cancel can no longer undo this choice.
  close_dialog();
}

// Puts the remembered port and printer back into the settings and the Embosser tab; with nothing
// remembered it changes nothing.
void SettingsDialog::keep_embosser_choice() {
  if (!embosser_chosen_) return;
  const EmbosserChoice& chosen = *embosser_chosen_;
  const std::pair<std::string_view, ui::OptionButton*> options[] = {
      {"LPT1:", &lpt1_option},
      {"LPT2:", &lpt2_option},
      {"COM1:", &com1_option},
      {"COM2:", &com2_option},
      {platform::kEmbosserPrinterSetting, &windows_device_option}};
  for (const auto& [port, option] : options)
    if (port == chosen.port) option->set_value(true);
  // Called directly as well, so that the port is stored and the printer list enabled or disabled
  // even when no option matches the port.
  choose_embosser_port(ctx_.settings, *this, chosen.port);
  ctx_.settings.Embosser_Printer_Index = chosen.printer_index;
  // The list may have become shorter since the choice: with two printers an index of 2 selects
  // nothing, though the setting keeps it.
  if (chosen.port == platform::kEmbosserPrinterSetting &&
      chosen.printer_index < embosser_printer_box.list_count())
    embosser_printer_box.select_without_handler(chosen.printer_index);
}

// The resolution was already set by its option's click; only the printer is taken over here, as
// its position in the list.
void SettingsDialog::printer_tab_ok_click() {
  complete_new_score();
  // With no printer chosen the printer in use stays.
  if (printer_box.list_index() >= 0)
    ctx_.settings.Printer_Index = static_cast<int16_t>(printer_box.list_index());
  close_dialog();
}

}  // namespace vellora
