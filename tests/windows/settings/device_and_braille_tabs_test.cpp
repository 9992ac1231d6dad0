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
  t.fakes.midi.devices = {"Synth A", "Port B"};
  t.fakes.printers.printer_names = {"Laser", "Generic / Text Only", "PDF"};
  Get_Midi_Devices(app.Form3.preferences());
  fill_printer_lists(app.Form3.preferences());
  EXPECT_EQ(f.Combo6.items(), (std::vector<std::string>{"[Default]", "Synth A", "Port B"}));
  EXPECT_EQ(f.Combo6.item_data(0), -1);
  EXPECT_EQ(f.Combo6.item_data(2), 1);
  EXPECT_EQ(f.Combo7.items(), std::vector<std::string>{"[File Only]"});
  EXPECT_EQ(f.Combo1.items(), t.fakes.printers.printer_names);
  EXPECT_EQ(f.Combo2.items(), t.fakes.printers.printer_names);
}

TEST_F(TabsTest, TheMidiOkReopensTheChosenDevice) {
  app.settings.Midi_Device_Id = 0;
  app.MDIForm1.find_menu("MidiSetup")->click();
  f.Combo6.set_list_index(0);  // "[Default]"
  f.Command7.click();
  EXPECT_EQ(app.settings.Midi_Device_Id, -1);
  const std::vector<std::string>& log = ports.log;
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
            (std::vector<std::string>{"Midi_Midi_Off", "Midi_Open"}));
  EXPECT_FALSE(f.visible());
}

TEST_F(TabsTest, MidiTabOptionsAndPlaybackDuration) {
  for (auto [option, note] : {std::pair{&SettingsDialog::Option11, 2},
                              {&SettingsDialog::Option12, 4},
                              {&SettingsDialog::Option13, 8},
                              {&SettingsDialog::Option14, 16}}) {
    (f.*option).click();
    EXPECT_EQ(app.settings.Shortest_Note, note);
  }
  f.SpinButton5.down();
  EXPECT_EQ(f.Text3.text(), "70");
  EXPECT_EQ(app.settings.Playback_Gap, 30);
  for (int i = 0; i < 10; ++i) f.SpinButton5.down();
  EXPECT_EQ(f.Text3.text(), "10");
  EXPECT_EQ(app.settings.Playback_Gap, 90);
  for (int i = 0; i < 10; ++i) f.SpinButton5.up();
  EXPECT_EQ(f.Text3.text(), "100");
  EXPECT_EQ(app.settings.Playback_Gap, 0);
}

struct Port {
  ui::OptionButton SettingsDialog::*option;
  const char* port;
  bool printer_list;
};

TEST_F(TabsTest, EmbosserPortsAndTheirPrinterList) {
  for (const Port& p :
       {Port{&SettingsDialog::Option17, "WINDEV", true}, Port{&SettingsDialog::Option1, "LPT1:", false},
        Port{&SettingsDialog::Option2, "LPT2:", false}, Port{&SettingsDialog::Option15, "COM1:", false},
        Port{&SettingsDialog::Option16, "COM2:", false}}) {
    (f.*p.option).click();
    EXPECT_EQ(app.settings.Embosser_Port, p.port);
    EXPECT_EQ(f.Combo1.enabled(), p.printer_list) << p.port;
    EXPECT_EQ(f.Label29.enabled(), p.printer_list) << p.port;
  }
}

TEST_F(TabsTest, TheEmbosserOkRaisesTheLineWidthAndTakesThePrinter) {
  for (auto [typed, kept] : {std::pair{"12", "20"}, {"20", "20"}, {"", "20"}, {"41", "41"}}) {
    app.MDIForm1.find_menu("Embosser_Set")->click();
    f.Text8.set_text(typed);
    f.Text7.set_text("3");
    f.Command3.click();
    EXPECT_EQ(f.Text8.text(), kept) << typed;
    EXPECT_EQ(f.Text7.text(), "3");
  }
  EXPECT_EQ(app.settings.Embosser_Printer_Index, 0);
  app.MDIForm1.find_menu("Embosser_Set")->click();
  f.Combo1.set_list_index(1);
  f.Command3.click();
  EXPECT_EQ(app.settings.Embosser_Printer_Index, 1);
}

// The embosser confirmed on the Embosser tab holds for the rest of the run: reading the
// preferences again, as File New and the imports do, leaves it in force. A choice cancelled is
// none.
TEST_F(TabsTest, TheEmbosserChosenHoldsWhenThePreferencesAreReadAgain) {
  struct Case {
    const char* name;
    ui::OptionButton SettingsDialog::*option;
    int printer;  // the entry of the printer list chosen, -1 for none
    bool confirmed;
    const char* port_after;
    ui::OptionButton SettingsDialog::*option_after;
    int16_t printer_after;
  } cases[] = {
      {"as read, nothing chosen yet", nullptr, -1, false, "LPT1:", &SettingsDialog::Option1, 0},
      {"COM2:", &SettingsDialog::Option16, -1, true, "COM2:", &SettingsDialog::Option16, 0},
      {"the second printer", &SettingsDialog::Option17, 1, true, "WINDEV", &SettingsDialog::Option17, 1},
      {"LPT2: cancelled", &SettingsDialog::Option2, -1, false, "WINDEV", &SettingsDialog::Option17, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.option != nullptr) {
      app.MDIForm1.find_menu("Embosser_Set")->click();
      (f.*c.option).click();
      if (c.printer >= 0) f.Combo1.set_list_index(c.printer);
      (c.confirmed ? f.Command3 : f.Command4).click();
    }
    app.settings.Embosser_Printer_Index = 0;
    Defaults_Read_Config(app.Form3.preferences(), kPreferencesFile);
    EXPECT_EQ(app.settings.Embosser_Port, c.port_after);
    EXPECT_TRUE((f.*c.option_after).value());
    EXPECT_EQ(f.Combo1.enabled(), std::string(c.port_after) == "WINDEV");
    EXPECT_EQ(app.settings.Embosser_Printer_Index, c.printer_after);
  }
}

TEST_F(TabsTest, ThePrinterTabChoosesThePrinterAndThePens) {
  struct Pens {
    ui::OptionButton SettingsDialog::*option;
    int16_t thin, medium, thick;
  };
  for (const Pens& p : {Pens{&SettingsDialog::Option8, 3, 10, 15}, Pens{&SettingsDialog::Option10, 1, 3, 5},
                        Pens{&SettingsDialog::Option9, 3, 5, 8}}) {
    (f.*p.option).click();
    EXPECT_EQ(app.settings.Pen_Thin, p.thin);
    EXPECT_EQ(app.settings.Pen_Medium, p.medium);
    EXPECT_EQ(app.settings.Pen_Thick, p.thick);
  }
  app.settings.Printer_Index = 1;
  app.MDIForm1.find_menu("Printer_Set")->click();
  f.Command5.click();  // nothing chosen: the printer in use stays
  EXPECT_EQ(app.settings.Printer_Index, 1);
  app.MDIForm1.find_menu("Printer_Set")->click();
  f.Combo2.set_list_index(0);
  f.Command5.click();
  EXPECT_EQ(app.settings.Printer_Index, 0);
}

TEST_F(TabsTest, BrailleBoxesSetTheirSettingsAtOnce) {
  f.Check7.set_value(1);
  f.Check15.set_value(1);
  EXPECT_TRUE(app.settings.Measure_On_Free_Line);
  f.Check7.click();  // Show Measure No. off
  EXPECT_FALSE(app.settings.Show_Measure_Number);
  EXPECT_FALSE(app.settings.Measure_On_Free_Line);
  EXPECT_FALSE(f.Check15.enabled());
  EXPECT_EQ(f.Check15.value(), 1);
  f.Check7.click();
  EXPECT_TRUE(f.Check15.enabled());

  f.Option3.click();
  f.Check9.set_value(1);
  EXPECT_TRUE(app.settings.Show_Lyrics);
  f.Option4.click();
  EXPECT_EQ(app.settings.Braille_Format, 1);
  EXPECT_FALSE(f.Check9.enabled());
  EXPECT_EQ(f.Check9.value(), 1);
  EXPECT_TRUE(app.settings.Show_Lyrics);

  for (auto [box, flag] : {std::pair{&SettingsDialog::Check3, &Settings::Show_Clef_Signs},
                           {&SettingsDialog::Check10, &Settings::Grade_II_Braille},
                           {&SettingsDialog::Check17, &Settings::Print_Page_System_Marking},
                           {&SettingsDialog::Check14, &Settings::Octave_Sign_Every_Measure}}) {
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
  app.MDIForm1.find_menu("BrailleSet")->click();
  const Layout layouts[] = {{&SettingsDialog::Text9, "-3", "0"},
                            {&SettingsDialog::Text10, "-1", "0"},
                            {&SettingsDialog::Text11, "", "0"},
                            {&SettingsDialog::Text12, "7", "7"},
                            {&SettingsDialog::Text13, "", "8"}};
  for (const Layout& l : layouts) (f.*l.box).set_text(l.typed);
  f.Command9.click();
  for (const Layout& l : layouts) EXPECT_EQ((f.*l.box).text(), l.after);
  EXPECT_EQ(translations, 1);
  EXPECT_FALSE(f.visible());
  app.MDIForm1.find_menu("BrailleSet")->click();
  f.Text9.set_text("0");
  f.Command9.click();
  EXPECT_EQ(f.Text9.text(), "0");
}

// The Braille tab's OK translates; over braille edited since it was made it asks first (Yes
// translates, No keeps the edited braille, the new settings in force either way). Its Cancel, and
// Escape, keep everything as it was: the settings of when the dialog opened and the braille.
TEST_F(TabsTest, TheBrailleTabAsksBeforeReplacingEditedBrailleAndItsCancelKeepsEverything) {
  struct Case {
    const char* name;
    bool edited;
    std::optional<ui::MsgAnswer> answer;  // to the question, when it comes
    std::function<void(SettingsDialog&)> close;
    bool translated;
    bool grade_two_after;  // the tab ticks Grade II Braille before it closes
  };
  const auto ok = [](SettingsDialog& d) { d.Command9.click(); };
  const auto cancel = [](SettingsDialog& d) { d.Command18.click(); };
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
    app.MDIForm1.Translate_Click();
    translations = 0;
    const std::string made = app.Form2.Text1.text();
    if (c.edited) app.Form2.Text1.set_text(made + "ABC");
    const std::string before = app.Form2.Text1.text();
    app.settings.Grade_II_Braille = false;
    f.Check10.set_value(0);
    app.MDIForm1.find_menu("BrailleSet")->click();
    EXPECT_EQ(f.cancel_button(), &f.Command18);
    f.Check10.click();
    if (c.answer) t.dialogs.answer_message(*c.answer);
    c.close(f);
    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(app.MDIForm1.enabled());
    EXPECT_EQ(t.dialogs.messages().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(translations, c.translated ? 1 : 0);
    if (!c.translated) {
      EXPECT_EQ(app.Form2.Text1.text(), before);
    }
    EXPECT_EQ(app.settings.Grade_II_Braille, c.grade_two_after);
  }
}

TEST_F(TabsTest, LeavingTheOctaveBoxGoesToTheOk) {
  app.MDIForm1.find_menu("BrailleSet")->click();
  f.Check14.set_focus();
  f.Check13.set_focus();
  EXPECT_EQ(f.focused(), &f.Command9);
  f.Command16.click();
  EXPECT_EQ(requested("Show_RptOption"), 1);
}

}  // namespace
}  // namespace vellora::test
