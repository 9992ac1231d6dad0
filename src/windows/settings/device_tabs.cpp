// The MIDI, Embosser and Printer tabs: the devices and how they are used.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/leading_number.h"
#include "base/rounding.h"
#include "platform/embosser_ports.h"
#include "score/printer_resolution.h"
#include "windows/settings/device_lists.h"
#include "windows/settings/settings_dialog.h"
#include "windows/settings/spin_steps.h"

namespace vellora {

namespace {

// A port of its own takes no printer; the Windows device is an installed printer chosen in
// Combo1, with the warning about its driver.
void choose_embosser_port(Settings& settings, SettingsDialog& dialog, const std::string& port) {
  settings.Embosser_Port = port;
  const bool printer = port == "WINDEV";
  dialog.Combo1.set_enabled(printer);
  dialog.Label29.set_enabled(printer);
}

}  // namespace

void Get_Midi_Devices(const PreferencesContext& ctx) {
  SettingsDialog& f = ctx.Form3;
  f.Combo6.clear();
  f.Combo6.add_item("[Default]", -1);
  const int devices = ctx.midi.device_count();
  for (int device = 0; device < devices; ++device) f.Combo6.add_item(ctx.midi.device_name(device), device);
  f.Combo7.clear();
  f.Combo7.add_item("[File Only]");
}

void fill_printer_lists(const PreferencesContext& ctx) {
  SettingsDialog& f = ctx.Form3;
  f.Combo1.clear();
  f.Combo2.clear();
  for (const std::string& name : ctx.printers.names()) {
    f.Combo1.add_item(name);
    f.Combo2.add_item(name);
  }
}

void SettingsDialog::wire_midi_tab() {
  Option11.on_click = [this] { ctx_.settings.Shortest_Note = 2; };
  Option12.on_click = [this] { ctx_.settings.Shortest_Note = 4; };
  Option13.on_click = [this] { ctx_.settings.Shortest_Note = 8; };
  Option14.on_click = [this] { ctx_.settings.Shortest_Note = 16; };
  auto playback_gap = [this] {
    ctx_.settings.Playback_Gap = static_cast<int16_t>(100 - round_half_even(leading_number(Text3.text())));
  };
  SpinButton5.on_spin_down = [this, playback_gap] {
    spin_down(Text3, -10, 10);
    playback_gap();
  };
  SpinButton5.on_spin_up = [this, playback_gap] {
    spin_up(Text3, 10, 100);
    playback_gap();
  };
  Command7.on_click = [this] { Form3_MIDI_OK(); };
  Command8.on_click = [this] { Form3_Cancel(true); };
}

void SettingsDialog::follow_device_lists() {
  DeviceChoices& devices = ctx_.settings.devices;
  const std::pair<ui::ComboBox*, std::string DeviceChoices::*> lists[] = {
      {&Combo6, &DeviceChoices::Midi_Device_Shown},
      {&Combo1, &DeviceChoices::Embosser_Printer},
      {&Combo2, &DeviceChoices::Printer}};
  for (const auto& [list, choice] : lists) {
    std::string& shown = devices.*choice;
    ui::ComboBox& box = *list;
    shown = box.edit_text();
    box.subscribe([&box, &shown](const ui::Control&) { shown = box.edit_text(); });
  }
}

void SettingsDialog::wire_embosser_tab() {
  Option1.on_click = [this] { Form3_Port_LPT1(); };
  Option2.on_click = [this] { Form3_Port_LPT2(); };
  Option15.on_click = [this] { Form3_Port_COM1(); };
  Option16.on_click = [this] { Form3_Port_COM2(); };
  Option17.on_click = [this] { Form3_Port_Windows_Device(); };
  Command3.on_click = [this] { Form3_Embosser_OK(); };
  Command4.on_click = [this] { Form3_Cancel(false); };
}

void SettingsDialog::wire_printer_tab() {
  Option8.on_click = [this] { Form3_Resolution_High(); };
  Option9.on_click = [this] { Form3_Resolution_300(); };
  Option10.on_click = [this] { Form3_Resolution_Low(); };
  Command5.on_click = [this] { Form3_Printer_OK(); };
  Command6.on_click = [this] { Form3_Cancel(false); };
}

void SettingsDialog::Form3_Port_LPT1() { choose_embosser_port(ctx_.settings, *this, "LPT1:"); }
void SettingsDialog::Form3_Port_LPT2() { choose_embosser_port(ctx_.settings, *this, "LPT2:"); }
void SettingsDialog::Form3_Port_COM1() { choose_embosser_port(ctx_.settings, *this, "COM1:"); }
void SettingsDialog::Form3_Port_COM2() { choose_embosser_port(ctx_.settings, *this, "COM2:"); }
void SettingsDialog::Form3_Port_Windows_Device() { choose_embosser_port(ctx_.settings, *this, "WINDEV"); }

void SettingsDialog::Form3_Resolution_High() {
  choose_printer_resolution(ctx_.settings, printer_resolution::High);
}
void SettingsDialog::Form3_Resolution_300() {
  choose_printer_resolution(ctx_.settings, printer_resolution::Dpi300);
}
void SettingsDialog::Form3_Resolution_Low() {
  choose_printer_resolution(ctx_.settings, printer_resolution::Low);
}

void SettingsDialog::Form3_MIDI_OK() {
  ctx_.ports.Midi_Midi_Off();
  // With no entry chosen the device in use stays.
  if (Combo6.list_index() >= 0) ctx_.settings.Midi_Device_Id = Combo6.item_data(Combo6.list_index());
  ctx_.ports.Midi_Open();
  close_dialog();
}

void SettingsDialog::Form3_Embosser_OK() {
  if (leading_number(Text8.text()) < 20) Text8.set_text("20");
  ctx_.settings.Embosser_Printer_Index =
      Combo1.edit_text().empty() ? 0 : static_cast<int16_t>(std::max(Combo1.list_index(), 0));
  embosser_chosen_ = EmbosserChoice{ctx_.settings.Embosser_Port, ctx_.settings.Embosser_Printer_Index};
  close_dialog();
}

void SettingsDialog::keep_embosser_choice() {
  if (!embosser_chosen_) return;
  const EmbosserChoice& chosen = *embosser_chosen_;
  const std::pair<std::string_view, ui::OptionButton*> options[] = {
      {"LPT1:", &Option1},
      {"LPT2:", &Option2},
      {"COM1:", &Option15},
      {"COM2:", &Option16},
      {platform::kEmbosserPrinterSetting, &Option17}};
  for (const auto& [port, option] : options)
    if (port == chosen.port) option->set_value(true);
  choose_embosser_port(ctx_.settings, *this, chosen.port);
  ctx_.settings.Embosser_Printer_Index = chosen.printer_index;
  if (chosen.port == platform::kEmbosserPrinterSetting && chosen.printer_index < Combo1.list_count())
    Combo1.select_without_handler(chosen.printer_index);
}

void SettingsDialog::Form3_Printer_OK() {
  // With no printer chosen the printer in use stays.
  if (Combo2.list_index() >= 0) ctx_.settings.Printer_Index = static_cast<int16_t>(Combo2.list_index());
  close_dialog();
}

}  // namespace vellora
