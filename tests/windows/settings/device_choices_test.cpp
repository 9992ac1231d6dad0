// The device choices and marks live in the settings model: the windows that show them write every
// change into it, Cancel gives the model back with the windows, and the preferences are written
// from it.

#include <gtest/gtest.h>

#include <string>

#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

bool has_line(const std::string& text, const std::string& line) {
  return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

class DeviceChoicesTest : public SettingsTest {
 protected:
  std::string written() { return preferences_text(app.settings_dialog.preferences()); }
  const DeviceChoices& devices() const { return app.settings.devices; }
};

TEST_F(DeviceChoicesTest, TheMidiPortButtonSetsMidiOutInTheModelAndTheMenuShowsIt) {
  ui::MenuItem& entry = *app.main_frame.find_menu("MidiOut");
  // The preferences turned MIDI Out on with the port still closed: the first press opens it.
  ASSERT_TRUE(devices().Midi_Out);
  ASSERT_EQ(app.midi_state.Midi_Enabled, 0);
  for (const bool on : {true, false, true, false}) {
    SCOPED_TRACE(on);
    app.main_frame.midi_port_button_click();
    EXPECT_EQ(devices().Midi_Out, on);
    EXPECT_EQ(entry.checked(), on);
    EXPECT_TRUE(has_line(written(), std::string("MIDI Out = ") + (on ? "True" : "False")));
  }
}

TEST_F(DeviceChoicesTest, ASizeCommandIsTheStartSizeWritten) {
  struct Case {
    int16_t pic_height, pic_width;
    const char* size;
  };
  for (const Case& c : {Case{170, 1700, "400%"}, Case{30, 300, "50%"}, Case{110, 1100, "250%"}}) {
    SCOPED_TRACE(c.size);
    app.main_frame.Size_Click(c.pic_height, c.pic_width);
    EXPECT_EQ(app.main_frame.size_label.caption(), c.size);
    EXPECT_EQ(devices().Start_Size, c.size);
    EXPECT_TRUE(has_line(written(), std::string("Start Size = ") + c.size));
  }
}

// The lists and the resolution write the model as the transcriber chooses; Cancel gives back the
// model and the lists together, OK keeps them.
TEST_F(DeviceChoicesTest, PrinterTabChoicesGoIntoTheModelAndCancelGivesThemBack) {
  const DeviceChoices before = devices();
  const Settings settings_before = app.settings;
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    f.printer_settings_command();
    f.printer_box.set_list_index(1);
    f.resolution_low_option.click();
    EXPECT_EQ(devices().Printer, "Generic");
    EXPECT_EQ(devices().Printer_Resolution, 3);
    EXPECT_EQ(app.settings.Pen_Thick, 5);
    EXPECT_TRUE(has_line(written(), "Printer = Generic"));
    EXPECT_TRUE(has_line(written(), "Printer Resolution = 3"));
    (ok ? f.printer_tab_ok : f.printer_tab_cancel).click();
    if (ok) {
      EXPECT_EQ(devices().Printer, f.printer_box.edit_text());
      EXPECT_EQ(devices().Printer_Resolution, 3);
    } else {
      EXPECT_EQ(devices(), before);
      EXPECT_EQ(app.settings, settings_before);
      EXPECT_TRUE(f.resolution_300_option.value());
    }
  }
}

// The MIDI and embosser lists too: what each shows is what is written.
TEST_F(DeviceChoicesTest, EveryDeviceListWritesWhatItShows) {
  f.windows_device_option.click();
  struct Case {
    ui::ComboBox SettingsDialog::*list;
    int index;
    const char* line_start;
  };
  for (const Case& c : {Case{&SettingsDialog::midi_out_box, 0, "MIDI Device = "},
                        Case{&SettingsDialog::embosser_printer_box, 1, "Embosser = "},
                        Case{&SettingsDialog::printer_box, 0, "Printer = "}}) {
    ui::ComboBox& list = f.*c.list;
    SCOPED_TRACE(list.name());
    list.select_without_handler(c.index);
    ASSERT_FALSE(list.edit_text().empty());
    EXPECT_TRUE(has_line(written(), c.line_start + list.edit_text()));
  }
}

}  // namespace
}  // namespace vellora::test
