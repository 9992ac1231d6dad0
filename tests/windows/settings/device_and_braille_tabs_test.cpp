// The MIDI, Embosser, Printer and Braille tabs.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

using TabsTest = SettingsTest;

TEST_F(TabsTest, TheDeviceListsComeFromTheMachine) {
  // The lists are filled by the two calls below, so the machine's devices have to be in place
  // before them.
  t.fakes.midi.devices = {"Synth A", "Port B"};
  t.fakes.printers.printer_names = {"Laser", "Generic / Text Only", "PDF"};
  Get_Midi_Devices(app.settings_dialog.preferences());
  fill_printer_lists(app.settings_dialog.preferences());
  EXPECT_EQ(f.midi_out_box.items(), (std::vector<std::string>{"[Default]", "Synth A", "Port B"}));
  // Row 0 is the default device with the id -1, and a device's id is its row less one: "Port B"
  // stands in row 2 with the id 1.
  EXPECT_EQ(f.midi_out_box.item_data(0), -1);
  EXPECT_EQ(f.midi_out_box.item_data(2), 1);
  EXPECT_EQ(f.midi_in_box.items(), std::vector<std::string>{"[File Only]"});
  EXPECT_EQ(f.embosser_printer_box.items(), t.fakes.printers.printer_names);
  EXPECT_EQ(f.printer_box.items(), t.fakes.printers.printer_names);
}

TEST_F(TabsTest, TheMidiOkReopensTheChosenDevice) {
  app.settings.Midi_Device_Id = 0;
  app.main_frame.find_menu("MidiSetup")->click();
  f.midi_out_box.set_list_index(0);  // "[Default]"
  f.midi_tab_ok.click();
  EXPECT_EQ(app.settings.Midi_Device_Id, -1);
  const std::vector<std::string>& log = ports.log;
  // The next check steps back two entries from the end, so there must be two. The port has to be
  // switched off before it is opened again; calls logged earlier do not matter.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
            (std::vector<std::string>{"Midi_Midi_Off", "Midi_Open"}));
  EXPECT_FALSE(f.visible());
}

TEST_F(TabsTest, MidiTabOptionsAndPlaybackDuration) {
  // Shortest_Note equals the number of the chosen notes that fill a crotchet: 2 quavers, 4
  // semiquavers and so on, doubling with each option.
  for (auto [option, note] : {std::pair{&SettingsDialog::shortest_quaver_option, 2},
                              {&SettingsDialog::shortest_semiquaver_option, 4},
                              {&SettingsDialog::shortest_demisemiquaver_option, 8},
                              {&SettingsDialog::shortest_hemidemisemiquaver_option, 16}}) {
    (f.*option).click();
    EXPECT_EQ(app.settings.Shortest_Note, note);
  }
  // The percentage starts at 80 and moves by 10, and the gap is what it leaves of 100: 70 gives
  // 30.
  f.duration_percent_spin.down();
  EXPECT_EQ(f.duration_percent_box.text(), "70");
  EXPECT_EQ(app.settings.Playback_Gap, 30);
  // Ten steps down from 70 would pass zero, but the box stops at 10; ten steps up from there stop
  // at 100 and not at 110.
  for (int i = 0; i < 10; ++i) f.duration_percent_spin.down();
  EXPECT_EQ(f.duration_percent_box.text(), "10");
  EXPECT_EQ(app.settings.Playback_Gap, 90);
  for (int i = 0; i < 10; ++i) f.duration_percent_spin.up();
  EXPECT_EQ(f.duration_percent_box.text(), "100");
  EXPECT_EQ(app.settings.Playback_Gap, 0);
}

struct Port {
  ui::OptionButton SettingsDialog::*option;
  const char* port;
  // Whether the port goes through a Windows printer, the one case here in which the printer list
  // and its note are enabled.
  bool printer_list;
};

TEST_F(TabsTest, EmbosserPortsAndTheirPrinterList) {
  for (const Port& p : {Port{&SettingsDialog::windows_device_option, "WINDEV", true},
                        Port{&SettingsDialog::lpt1_option, "LPT1:", false},
                        Port{&SettingsDialog::lpt2_option, "LPT2:", false},
                        Port{&SettingsDialog::com1_option, "COM1:", false},
                        Port{&SettingsDialog::com2_option, "COM2:", false}}) {
    (f.*p.option).click();
    EXPECT_EQ(app.settings.Embosser_Port, p.port);
    EXPECT_EQ(f.embosser_printer_box.enabled(), p.printer_list) << p.port;
    EXPECT_EQ(f.generic_printer_note.enabled(), p.printer_list) << p.port;
  }
}

TEST_F(TabsTest, TheEmbosserOkRaisesTheLineWidthAndTakesThePrinter) {
  // The Line Width has a floor of 20: 12 and an empty box are raised to it, while 20 and 41 stay.
  // The Page Length has no such floor at 3, which is kept as typed.
  for (auto [typed, kept] : {std::pair{"12", "20"}, {"20", "20"}, {"", "20"}, {"41", "41"}}) {
    app.main_frame.find_menu("Embosser_Set")->click();
    f.line_width_box.set_text(typed);
    f.page_length_box.set_text("3");
    f.embosser_tab_ok.click();
    EXPECT_EQ(f.line_width_box.text(), kept) << typed;
    EXPECT_EQ(f.page_length_box.text(), "3");
  }
  EXPECT_EQ(app.settings.Embosser_Printer_Index, 0);
  app.main_frame.find_menu("Embosser_Set")->click();
  f.embosser_printer_box.set_list_index(1);
  f.embosser_tab_ok.click();
  EXPECT_EQ(app.settings.Embosser_Printer_Index, 1);
}

// A queue installed while the program runs is in the Embosser (F5) and Printer (F6) tabs' lists the
// next time the dialog opens, and each list still shows the printer chosen on it, wherever the new
// list puts it; the tab's OK keeps that printer, and Cancel keeps what the dialog opened with.
TEST_F(TabsTest, TheDialogListsThePrintersInstalledWhenItOpens) {
  // The rows chosen below rest on this list: row 1 is "Generic" for the embosser and row 0 is
  // "Office Printer" for the printer.
  ASSERT_EQ(f.printer_box.items(), (std::vector<std::string>{"Office Printer", "Generic"}));
  app.main_frame.find_menu("Embosser_Set")->click();
  f.windows_device_option.click();
  f.embosser_printer_box.set_list_index(1);
  f.embosser_tab_ok.click();
  app.main_frame.find_menu("Printer_Set")->click();
  f.printer_box.set_list_index(0);
  f.printer_tab_ok.click();

  // The new names push both printers down, "Generic" from row 1 to row 2 and "Office Printer" from
  // row 0 to row 3. An index kept as it was would now name "Embosser" or "Annex".
  const std::vector<std::string> now = {"Annex", "Embosser", "Generic", "Office Printer"};
  t.fakes.printers.printer_names = now;
  for (const char* menu : {"Embosser_Set", "Printer_Set"}) {
    SCOPED_TRACE(menu);
    app.main_frame.find_menu(menu)->click();
    EXPECT_EQ(f.embosser_printer_box.items(), now);
    EXPECT_EQ(f.printer_box.items(), now);
    EXPECT_EQ(f.embosser_printer_box.edit_text(), "Generic");
    EXPECT_EQ(f.printer_box.edit_text(), "Office Printer");
    // The Embosser tab's Cancel closes the dialog in both rounds, whichever tab it opened on. The
    // moved indexes must survive it: going back to 1 and 0 would select other printers in the new
    // list.
    f.embosser_tab_cancel.click();
    EXPECT_EQ(app.settings.installed_printers, now);
    EXPECT_EQ(app.settings.Embosser_Printer_Index, 2);
    EXPECT_EQ(app.settings.Printer_Index, 3);
  }
  app.main_frame.find_menu("Embosser_Set")->click();
  f.embosser_tab_ok.click();
  EXPECT_EQ(app.settings.Embosser_Printer_Index, 2);
}

// The embosser confirmed on the Embosser tab holds for the rest of the run: reading the
// preferences again, as File New and the imports do, leaves it in force. A choice cancelled is
// none.
TEST_F(TabsTest, TheEmbosserChosenHoldsWhenThePreferencesAreReadAgain) {
  struct Case {
    const char* name;
    // Null leaves the dialog unopened in that round, so the port expected is the one the
    // preferences gave.
    ui::OptionButton SettingsDialog::*option;
    int printer;  // the entry of the printer list chosen, -1 for none
    bool confirmed;
    const char* port_after;
    ui::OptionButton SettingsDialog::*option_after;
    int16_t printer_after;
  } cases[] = {
      {"as read, nothing chosen yet", nullptr, -1, false, "LPT1:", &SettingsDialog::lpt1_option, 0},
      {"COM2:", &SettingsDialog::com2_option, -1, true, "COM2:", &SettingsDialog::com2_option, 0},
      {"the second printer", &SettingsDialog::windows_device_option, 1, true, "WINDEV",
       &SettingsDialog::windows_device_option, 1},
      {"LPT2: cancelled", &SettingsDialog::lpt2_option, -1, false, "WINDEV",
       &SettingsDialog::windows_device_option, 1},
  };
  // The rounds run in order on the same application: the last one expects WINDEV and printer 1
  // because the round before confirmed them and its own LPT2: was cancelled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.option != nullptr) {
      app.main_frame.find_menu("Embosser_Set")->click();
      (f.*c.option).click();
      if (c.printer >= 0) f.embosser_printer_box.set_list_index(c.printer);
      (c.confirmed ? f.embosser_tab_ok : f.embosser_tab_cancel).click();
    }
    // The index is overwritten by hand, so the 1 expected in the last two rounds has to be brought
    // back by the reading of the preferences.
    app.settings.Embosser_Printer_Index = 0;
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
    EXPECT_EQ(app.settings.Embosser_Port, c.port_after);
    EXPECT_TRUE((f.*c.option_after).value());
    EXPECT_EQ(f.embosser_printer_box.enabled(), std::string(c.port_after) == "WINDEV");
    EXPECT_EQ(app.settings.Embosser_Printer_Index, c.printer_after);
  }
}

TEST_F(TabsTest, ThePrinterTabChoosesThePrinterAndThePens) {
  struct Pens {
    ui::OptionButton SettingsDialog::*option;
    int16_t thin, medium, thick;
  };
  for (const Pens& p : {Pens{&SettingsDialog::resolution_high_option, 3, 10, 15},
                        Pens{&SettingsDialog::resolution_low_option, 1, 3, 5},
                        Pens{&SettingsDialog::resolution_300_option, 3, 5, 8}}) {
    (f.*p.option).click();
    EXPECT_EQ(app.settings.Pen_Thin, p.thin);
    EXPECT_EQ(app.settings.Pen_Medium, p.medium);
    EXPECT_EQ(app.settings.Pen_Thick, p.thick);
  }
  // Put into the settings directly and not chosen in the list; the OK must not replace it with the
  // first row.
  app.settings.Printer_Index = 1;
  app.main_frame.find_menu("Printer_Set")->click();
  f.printer_tab_ok.click();  // nothing chosen: the printer in use stays
  EXPECT_EQ(app.settings.Printer_Index, 1);
  app.main_frame.find_menu("Printer_Set")->click();
  f.printer_box.set_list_index(0);
  f.printer_tab_ok.click();
  EXPECT_EQ(app.settings.Printer_Index, 0);
}

TEST_F(TabsTest, BrailleBoxesSetTheirSettingsAtOnce) {
  f.show_measure_number_check.set_value(1);
  f.measure_on_free_line_check.set_value(1);
  EXPECT_TRUE(app.settings.Measure_On_Free_Line);
  // Switching the measure numbers off clears the setting that depends on them but only disables
  // its box: the tick stays, so the earlier choice is still shown when the box is enabled again.
  f.show_measure_number_check.click();  // Show Measure No. off
  EXPECT_FALSE(app.settings.Show_Measure_Number);
  EXPECT_FALSE(app.settings.Measure_On_Free_Line);
  EXPECT_FALSE(f.measure_on_free_line_check.enabled());
  EXPECT_EQ(f.measure_on_free_line_check.value(), 1);
  f.show_measure_number_check.click();
  EXPECT_TRUE(f.measure_on_free_line_check.enabled());

  f.section_by_section_option.click();
  f.show_lyrics_check.set_value(1);
  EXPECT_TRUE(app.settings.Show_Lyrics);
  // Show Lyrics behaves differently: bar over bar disables its box, yet both the tick and the
  // setting stay on.
  f.bar_over_bar_option.click();
  EXPECT_EQ(app.settings.Braille_Format, 1);
  EXPECT_FALSE(f.show_lyrics_check.enabled());
  EXPECT_EQ(f.show_lyrics_check.value(), 1);
  EXPECT_TRUE(app.settings.Show_Lyrics);

  for (auto [box, flag] :
       {std::pair{&SettingsDialog::show_clef_signs_check, &Settings::Show_Clef_Signs},
        {&SettingsDialog::grade_2_check, &Settings::Grade_II_Braille},
        {&SettingsDialog::page_system_marking_check, &Settings::Print_Page_System_Marking},
        {&SettingsDialog::octave_sign_every_measure_check, &Settings::Octave_Sign_Every_Measure}}) {
    (f.*box).set_value(1);
    EXPECT_TRUE(app.settings.*flag);
    (f.*box).set_value(0);
    EXPECT_FALSE(app.settings.*flag);
  }
}

struct Layout {
  ui::TextBox SettingsDialog::*box;
  const char* typed;
  const char* after;
};

TEST_F(TabsTest, TheBrailleOkKeepsTheLayoutNumbersInRangeAndTranslates) {
  app.main_frame.find_menu("BrailleSet")->click();
  // Negative numbers and an empty Lyric Indent become 0, an empty Measures per Section becomes 8,
  // and the 7, being in range, stays as typed.
  const Layout layouts[] = {{&SettingsDialog::start_bar_number_box, "-3", "0"},
                            {&SettingsDialog::music_indent_box, "-1", "0"},
                            {&SettingsDialog::lyric_indent_box, "", "0"},
                            {&SettingsDialog::lyric_runover_box, "7", "7"},
                            {&SettingsDialog::bars_per_section_box, "", "8"}};
  for (const Layout& l : layouts) (f.*l.box).set_text(l.typed);
  f.braille_tab_ok.click();
  for (const Layout& l : layouts) EXPECT_EQ((f.*l.box).text(), l.after);
  EXPECT_EQ(translations, 1);
  EXPECT_FALSE(f.visible());
  app.main_frame.find_menu("BrailleSet")->click();
  // A zero typed by the user is a number in range: it is neither taken for an empty box nor raised
  // to 1.
  f.start_bar_number_box.set_text("0");
  f.braille_tab_ok.click();
  EXPECT_EQ(f.start_bar_number_box.text(), "0");
}

// The Braille tab's OK translates; over braille edited since it was made it asks first (Yes
// translates, No keeps the edited braille, the new settings in force either way). Its Cancel, and
// Escape, keep everything as it was: the settings of when the dialog opened and the braille.
TEST_F(TabsTest, TheBrailleTabAsksBeforeReplacingEditedBrailleAndItsCancelKeepsEverything) {
  struct Case {
    const char* name;
    bool edited;
    // Also decides how many messages are expected: one when an answer is set, none otherwise, so a
    // question that should not come fails the round.
    std::optional<ui::MsgAnswer> answer;  // to the question, when it comes
    std::function<void(SettingsDialog&)> close;
    bool translated;
    bool grade_two_after;  // the tab ticks Grade II Braille before it closes
  };
  const auto ok = [](SettingsDialog& d) { d.braille_tab_ok.click(); };
  const auto cancel = [](SettingsDialog& d) { d.braille_tab_cancel.click(); };
  // Escape names no button of a tab; it goes through the dialog's current cancel button, which is
  // checked below to be the Braille tab's.
  const auto escape = [](SettingsDialog& d) { d.press_escape(); };
  const Case cases[] = {
      {"OK over braille as made", false, std::nullopt, ok, true, true},
      {"OK over edited braille, Yes", true, ui::MsgAnswer::Yes, ok, true, true},
      {"OK over edited braille, No", true, ui::MsgAnswer::No, ok, false, true},
      {"Cancel", true, std::nullopt, cancel, false, false},
      {"Escape", true, std::nullopt, escape, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.dialogs.forget();
    translations = 0;
    // Makes fresh braille for the round in place of what the round before left; the counter is
    // then cleared again, so that only a translation made by closing the tab is counted.
    app.main_frame.Translate_Click();
    translations = 0;
    const std::string made = app.braille_window.braille_box.text();
    // The added letters make the text differ from what the translation made, and so the braille
    // counts as edited.
    if (c.edited) app.braille_window.braille_box.set_text(made + "ABC");
    const std::string before = app.braille_window.braille_box.text();
    // The setting and its box are both off before the dialog opens, because Cancel gives back the
    // state at opening; the click that follows then turns Grade II on.
    app.settings.Grade_II_Braille = false;
    f.grade_2_check.set_value(0);
    app.main_frame.find_menu("BrailleSet")->click();
    EXPECT_EQ(f.cancel_button(), &f.braille_tab_cancel);
    f.grade_2_check.click();
    // The answer has to be waiting already, since the question comes while the OK is still being
    // handled.
    if (c.answer) t.dialogs.answer_message(*c.answer);
    c.close(f);
    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(app.main_frame.enabled());
    EXPECT_EQ(t.dialogs.messages().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(translations, c.translated ? 1 : 0);
    if (!c.translated) {
      EXPECT_EQ(app.braille_window.braille_box.text(), before);
    }
    EXPECT_EQ(app.settings.Grade_II_Braille, c.grade_two_after);
  }
}

}  // namespace
}  // namespace vellora::test
