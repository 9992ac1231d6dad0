/*
 * Checks how the preferences file is written from the settings and dialog controls in force, read
 * back into them, and recovered when it is missing or damaged. Most tests put text into a
 * temporary folder, call Defaults_Read_Config, and compare the score, settings, menus, dialog
 * boxes and recorded messages with expected values. The read and damage tables start from the
 * shipped file and change a line or a part of it, so a case depends on that file's exact wording.
 * Golden files fix the written bytes for one and for sixteen staves. Within a test the application
 * state carries over from one read or write to the next, so the order of steps counts.
 */
#include "windows/settings/preferences_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <string>

#include "base/failure.h"
#include "config/config_lines.h"
#include "config/program_folder.h"
#include "support/allocation_limit.h"
#include "support/file_size_limit.h"
#include "support/non_files.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "windows/settings/device_lists.h"

namespace vellora::test {
namespace {

// Returns the exact bytes, so line ends and blanks count in the comparisons.
std::string golden(const std::string& name) { return file_bytes(vellora::test::test_data_folder() / name); }
// The base text for the edited cases, and also the bytes that a recovery must write.
std::string shipped_preferences() { return file_bytes(installed_data_folder() / kPreferencesFile); }

// Changes the first match only, so the search text must be long enough to hit the intended line.
// When it is missing the test is marked failed but goes on with the text unchanged, which keeps
// later checks running.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A locale that writes a comma as the decimal sign, as many desktops do.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// The members are public because the check functions in the case tables reach them from outside
// the class through a PreferencesTest reference.
class PreferencesTest : public ::testing::Test {
 public:
  // Goes through a real file in the test folder, so finding and opening the file are exercised
  // together with the parsing.
  void read(const std::string& text) {
    write_bytes(t.folder / kPreferencesFile, text);
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
  }
  // Looks at bar 1 of the current page. After a read, slots 1, 2 and 3 hold the clef, key
  // signature and time signature events, and slot 0 holds their count in Kind.
  const ScoreEvent& bar1(int stave, int slot) {
    return app.score.event(app.reg.Current_Page, stave, 1, slot);
  }
  // The menu name must exist, because the result of the lookup is used at once.
  bool checked(const char* menu) { return app.main_frame.find_menu(menu)->checked(); }

  // Must stay the first member: app is bound to a part of t and f to a part of app, and members
  // are initialised in the order they are declared.
  TestApp t;
  Application& app = t.app;
  SettingsDialog& f = app.settings_dialog;
};

TEST_F(PreferencesTest, OneStaveWrittenFromTheSettingsInForceMatchesTheLineList) {
  make_empty_score(app, 1, 20);
  // Page 0, stave 0, bar 1, slot 1 is the clef that the writer has to name in the file.
  app.score.event(0, 0, 1, 1).Value = ClefCode::Bass;
  Settings& s = app.settings;
  // The time signature is set in the layout here, whereas a read is checked through the
  // Time_Sig_Upper and Time_Sig_Lower strings of the settings.
  app.layout.Time_Sig_Num = 3;
  app.layout.Time_Sig_Den = 8;
  app.reg.Key_Sig = -3;
  s.Score_Tempo = 96;
  s.Auto_Beam = true;
  s.Show_Parts = true;
  app.main_frame.size_label.set_caption("150%");
  s.Combine_Staves_On = true;
  s.Clock_Enabled = true;
  s.Braille_Format = 0;
  s.Line_Between_Parallels = true;
  f.start_bar_number_box.set_text("3");
  f.music_indent_box.set_text("1");
  f.lyric_runover_box.set_text("5");
  f.bars_per_section_box.set_text("6");
  s.Show_Clef_Signs = s.Show_Staff_Name = s.Show_Measure_Number = s.Show_Lyrics = s.Show_Repeats = true;
  // The printer lists have to be filled before the list indexes below can select an entry.
  fill_printer_lists(app.settings_dialog.preferences());
  f.windows_device_option.click();
  f.embosser_printer_box.set_list_index(1);  // "Generic"
  f.printer_box.set_list_index(0);           // "Office Printer"
  f.line_width_box.set_text("38");
  f.page_length_box.set_text("27");
  f.resolution_low_option.click();

  // Whatever the desktop's locale, the file is the same.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // The global locale is process-wide and is taken up by streams created after the change, so the
  // write has to happen between the two calls. It is put back before any comparison, so that a
  // failed check cannot leave the comma in force for other tests. The locale object owns the new
  // facet and deletes it.
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  std::locale::global(before);

  EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), golden("prefs-1-stave.ini"));
  // Writing again without a change gives the same bytes.
  const std::string first = file_bytes(t.folder / kPreferencesFile);
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), first);
}

TEST_F(PreferencesTest, SixteenStavesReadIntoTheSettingsAndWriteBackByteForByte) {
  read(golden("prefs-16-staves.ini"));
  const Settings& s = app.settings;
  EXPECT_EQ(app.score.Staves_Per_System, 16);
  // 32 bars per page shared by 16 staves leave 32 / 16 = 2 bars for each stave.
  EXPECT_EQ(app.score.Max_Bars_Per_Page, 32);
  EXPECT_EQ(app.score.Score.upper(2), 2);  // two bars per page and stave
  // The upper number is held as a letter counted from A, so 6 becomes F, while the lower number
  // stays a digit.
  EXPECT_EQ(s.Time_Sig_Upper, "F");
  EXPECT_EQ(s.Time_Sig_Lower, "8");
  EXPECT_EQ(app.reg.Key_Sig, 5);
  EXPECT_EQ(s.Score_Tempo, 180);
  EXPECT_EQ(f.tempo_box.text(), "180");
  EXPECT_EQ(f.staves_box.text(), "16");
  EXPECT_EQ(f.staff_name_box.list_count(), 16);
  // The clefs in the golden file repeat every four staves, so stave % 4 gives the expected clef
  // code; stave 6, for example, has code 2.
  for (int stave = 0; stave < 16; ++stave) {
    SCOPED_TRACE(stave);
    // The count of three matches the clef, key and time events checked in the next slots.
    EXPECT_EQ(bar1(stave, 0).Kind, 3);
    EXPECT_EQ(
        bar1(stave, 1),
        (ScoreEvent{.Kind = EventKind::Clef, .Value = static_cast<int16_t>(stave % 4), .Duration = 35}));
    EXPECT_EQ(bar1(stave, 2), (ScoreEvent{.Kind = EventKind::KeySig, .Value = 5, .Duration = 12}));
    // A time signature is packed as lower * 256 + upper: 6/8 gives 8 * 256 + 6 = 2054. The stave
    // header below carries the same number in Ticks.
    EXPECT_EQ(bar1(stave, 3), (ScoreEvent{.Kind = EventKind::TimeSig, .Value = 8 * 256 + 6, .Duration = 75}));
    EXPECT_EQ(app.score.stave_header(0, stave),
              (ScoreEvent{.Kind = static_cast<int16_t>(stave % 4), .Ticks = 2054}));
    // Clef codes 0 and 1 give direction 1, codes 2 and 3 give direction 2.
    EXPECT_EQ(s.Interval_Direction[static_cast<std::size_t>(stave)], stave % 4 < 2 ? 1 : 2);
  }
  EXPECT_FALSE(s.Auto_Beam);
  EXPECT_TRUE(s.Track_Mouse);
  EXPECT_TRUE(checked("StaveTrack"));
  EXPECT_FALSE(checked("Autobeam"));
  // The size menus exclude one another: 400% in the file checks s400 and leaves s100 clear, and
  // the caption and picture size follow it.
  EXPECT_TRUE(checked("s400"));
  EXPECT_FALSE(checked("s100"));
  EXPECT_EQ(app.main_frame.size_label.caption(), "400%");
  EXPECT_EQ(s.Pic_Height, 170);
  EXPECT_EQ(s.Pic_Width, 1700);
  EXPECT_EQ(s.Ini_Midi_Device, "Software Synthesizer");
  EXPECT_TRUE(checked("MidiOut"));
  EXPECT_TRUE(s.Follow_Playback);
  EXPECT_EQ(s.Braille_Format, 1);
  EXPECT_TRUE(f.bar_over_bar_option.value());
  EXPECT_TRUE(s.Grade_II_Braille && f.grade_2_check.value() == 1);
  EXPECT_TRUE(s.Show_Hand_Signs && s.Show_Tempo && s.Show_Measure_Number && s.Show_Tracker_Dots);
  EXPECT_TRUE(s.Octave_Sign_Every_Measure);
  EXPECT_EQ(s.Embosser_Port, "COM1:");
  EXPECT_TRUE(f.com1_option.value());
  // With the embosser on a port of its own, the list of Windows printers does not apply and is
  // disabled.
  EXPECT_FALSE(f.embosser_printer_box.enabled());
  EXPECT_TRUE(f.resolution_high_option.value());
  EXPECT_EQ(s.Pen_Medium, 10);
  // An empty list proves that the values came from the golden file and not from a recovery, which
  // would show a message.
  EXPECT_TRUE(t.dialogs.messages().empty());

  // Start-up finds the device named by the preferences in the list.
  Get_Midi_Devices(app.settings_dialog.preferences());
  // The entry is looked up by its item data and not by position, and the list has to be filled
  // first. The write that follows must then give back the device name that was read.
  f.midi_out_box.set_list_index(f.midi_out_box.find_item_data(0));
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), golden("prefs-16-staves.ini"));
}

// One row of the read table: edit turns the shipped text into the file to read, and check looks at
// the fixture afterwards. The name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
struct ReadCase {
  const char* name;
  std::function<std::string(std::string)> edit;
  std::function<void(PreferencesTest&)> check;
};

class PreferencesReadCases : public PreferencesTest, public ::testing::WithParamInterface<ReadCase> {};

// These edits are odd but still readable, so no message may appear. That separates them from the
// damaged cases, where the defaults replace the whole file.
TEST_P(PreferencesReadCases, ReadAsThePositionsSay) {
  read(GetParam().edit(shipped_preferences()));
  EXPECT_TRUE(t.dialogs.messages().empty()) << "no recovery";
  GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PreferencesReadCases,
    ::testing::Values(
        ReadCase{"FlagInSmallLettersIsFalse",
                 [](std::string s) { return replaced(s, "Auto Beam = True", "Auto Beam = true"); },
                 [](PreferencesTest& p) {
                   // Only the exact word True switches a flag on. Any other spelling is no error,
                   // and the next flags are still read.
                   EXPECT_FALSE(p.app.settings.Auto_Beam);
                   EXPECT_FALSE(p.checked("Autobeam"));
                   EXPECT_TRUE(p.app.settings.Show_Parts);
                 }},
        ReadCase{"NoBlankAfterEqualsLosesTheFirstCharacter",
                 [](std::string s) { return replaced(s, "Tempo = 120", "Tempo =120"); },
                 [](PreferencesTest& p) { EXPECT_EQ(p.app.settings.Score_Tempo, 20); }},
        ReadCase{"ThreeEight",
                 [](std::string s) {
                   return replaced(replaced(s, "Numerator = 4", "Numerator = 3"), "Denominator = 4",
                                   "Denominator = 8");
                 },
                 [](PreferencesTest& p) {
                   EXPECT_EQ(p.app.settings.Time_Sig_Upper, "C");
                   EXPECT_EQ(p.app.settings.Time_Sig_Lower, "8");
                   // 3/8 is packed as 8 * 256 + 3 = 2051.
                   EXPECT_EQ(p.bar1(1, 3).Value, 2051);
                 }},
        ReadCase{"SectionsInAnotherOrder",
                 [](std::string s) {
                   const auto midi = s.find("[MIDI Section]");
                   const auto braille = s.find("[Braille Section]");
                   // Moves everything from the MIDI header up to the Braille header to the end of
                   // the text. This relies on the shipped file having the MIDI section first. The
                   // values still arrive because a section is found by its header and not by its
                   // place in the file.
                   return s.substr(0, midi) + s.substr(braille) + s.substr(midi, braille - midi);
                 },
                 [](PreferencesTest& p) {
                   EXPECT_TRUE(p.checked("MidiOut"));
                   EXPECT_TRUE(p.app.settings.Clock_Enabled);
                   EXPECT_EQ(p.app.settings.Embosser_Port, "LPT1:");
                   EXPECT_EQ(p.f.line_width_box.text(), "40");
                   EXPECT_TRUE(p.f.resolution_300_option.value());
                 }},
        ReadCase{
            "UnknownClefTakesTheStaveBefore",
            [](std::string s) { return replaced(s, "Clef (Staff 2) = Bass", "Clef (Staff 2) = Baritone"); },
            [](PreferencesTest& p) {
              // The clef code of stave 1 is carried on to stave 2, but the interval direction is
              // not: it stays 0, neither of the two values a known clef gives.
              EXPECT_EQ(p.bar1(1, 1).Value, ClefCode::Treble);
              EXPECT_EQ(p.app.settings.Interval_Direction[1], 0);
            }},
        ReadCase{"OneClefLineMissingShiftsTheStaveSectionOnly",
                 [](std::string s) { return replaced(s, "Clef (Staff 2) = Bass\r\n", ""); },
                 [](PreferencesTest& p) {
                   EXPECT_EQ(p.bar1(1, 1).Value, ClefCode::Treble);
                   // Lines within a section are taken by position, so after the lost line the
                   // later ones are each read one place too early and no size is recognised. The
                   // MIDI and Braille sections start afresh at their own headers and are not
                   // shifted.
                   for (const char* size : {"s400", "s100", "s50"}) EXPECT_FALSE(p.checked(size)) << size;
                   EXPECT_TRUE(p.checked("MidiOut"));
                   EXPECT_EQ(p.app.settings.Braille_Format, 1);
                 }},
        ReadCase{"SizeNotInTheTableChangesNothing",
                 [](std::string s) { return replaced(s, "Start Size = 100%", "Start Size = 75%"); },
                 [](PreferencesTest& p) {
                   EXPECT_FALSE(p.checked("s100"));
                   EXPECT_EQ(p.app.main_frame.size_label.caption(), "");
                   // 50 is the height from before the read, since an unknown size sets neither
                   // menu, caption nor picture size.
                   EXPECT_EQ(p.app.settings.Pic_Height, 50);
                 }},
        ReadCase{"EmbosserDefaultIsTheWindowsDevice",
                 [](std::string s) { return replaced(s, "Embosser = LPT1:", "Embosser = Default"); },
                 [](PreferencesTest& p) {
                   // The word Default selects the Windows device. The port then holds WINDEV,
                   // while the name from the file is kept apart in Ini_Embosser.
                   EXPECT_EQ(p.app.settings.Embosser_Port, "WINDEV");
                   EXPECT_EQ(p.app.settings.Ini_Embosser, "Default");
                   EXPECT_TRUE(p.f.windows_device_option.value());
                   EXPECT_TRUE(p.f.embosser_printer_box.enabled() && p.f.generic_printer_note.enabled());
                 }},
        ReadCase{"EmbosserLpt2DisablesThePrinterList",
                 [](std::string s) { return replaced(s, "Embosser = LPT1:", "Embosser = LPT2:"); },
                 [](PreferencesTest& p) {
                   EXPECT_EQ(p.app.settings.Embosser_Port, "LPT2:");
                   EXPECT_TRUE(p.f.lpt2_option.value());
                   EXPECT_FALSE(p.f.embosser_printer_box.enabled());
                 }},
        ReadCase{
            "ResolutionOutOfTheTableKeepsThePens",
            [](std::string s) { return replaced(s, "Printer Resolution = 2", "Printer Resolution = 7"); },
            [](PreferencesTest& p) {
              // 7 selects no resolution, so the option and pen widths in force before the read
              // stay.
              EXPECT_TRUE(p.f.resolution_300_option.value());
              EXPECT_EQ(p.app.settings.Pen_Thick, 8);
            }},
        ReadCase{"KeyOfTwoFlats", [](std::string s) { return replaced(s, "Key = 0", "Key = -2"); },
                 [](PreferencesTest& p) {
                   EXPECT_EQ(p.app.reg.Key_Sig, -2);
                   // The key goes into every stave's bar 1, with flats as negative numbers. The
                   // header's Beat must stay 0 and not pick up the key.
                   EXPECT_EQ(p.bar1(0, 2).Value, -2);
                   EXPECT_EQ(p.bar1(1, 2).Value, -2);
                   EXPECT_EQ(p.app.score.stave_header(0, 1).Beat, 0);
                 }},
        ReadCase{"KeyWithAFractionIsRounded",
                 [](std::string s) { return replaced(s, "Key = 0", "Key = 2.5"); },
                 [](PreferencesTest& p) {
                   // The half goes to 2 and not to 3, as rounding to the even neighbour gives.
                   EXPECT_EQ(p.app.reg.Key_Sig, 2);
                   EXPECT_EQ(p.bar1(0, 2).Value, 2);
                 }}),
    [](const ::testing::TestParamInfo<ReadCase>& c) { return std::string(c.param.name); });

// One row of the damage table: a file that must be refused as a whole.
struct DamagedCase {
  const char* name;
  std::function<std::string(std::string)> edit;  // nullptr: no file at all
};

class DamagedPreferences : public PreferencesTest, public ::testing::WithParamInterface<DamagedCase> {};

// Each kind of damage must end in the same state: one message, the shipped defaults in memory and
// on disk, and the refused file kept under another name.
TEST_P(DamagedPreferences, TakeTheBuiltInDefaultsOnceAndKeepTheDamagedFile) {
  // The writer takes the Start Size line from this caption, and the shipped file says 100%. With
  // an empty caption the line would have no value.
  app.main_frame.size_label.set_caption("100%");
  app.SplashVel.show();
  std::string damaged;
  // An empty std::function tests as false, which stands for the case without a file.
  if (GetParam().edit) {
    damaged = GetParam().edit(shipped_preferences());
    write_bytes(t.folder / kPreferencesFile, damaged);
  }
  Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);

  // An ASSERT, because the next check indexes the first dialog and needs it to exist. Comparing
  // the whole list also proves that the message came just once.
  ASSERT_EQ(t.dialogs.messages(),
            std::vector<std::string>{
                "Configuration File Not Found or Error in File\r\nClick OK to Create Default Configuration"});
  EXPECT_EQ(t.dialogs.asked()[0].icon, ui::MsgIcon::Critical);
  EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), shipped_preferences());
  EXPECT_EQ(app.score.Staves_Per_System, 2);
  // 20 bars per page divided by 2 staves gives 10, and the bar table is sized to match.
  EXPECT_EQ(app.score.Bars_Per_Page(), 10);
  EXPECT_EQ(app.score.Bar_Table.upper(), 10);
  EXPECT_EQ(bar1(0, 1).Value, ClefCode::Treble);
  EXPECT_EQ(bar1(1, 1).Value, ClefCode::Bass);
  // 4/4 is packed as 4 * 256 + 4 = 1028.
  EXPECT_EQ(bar1(1, 3).Value, 1028);
  EXPECT_EQ(app.settings.Score_Tempo, 120);
  EXPECT_FALSE(app.SplashVel.visible());  // the message is not hidden under the splash
  // The kept copy must equal the refused file byte for byte, so the user's own settings are not
  // lost. Without a file there is nothing to keep and no copy may appear.
  if (GetParam().edit)
    EXPECT_EQ(file_bytes(t.folder / "Vellora.INI.bad"), damaged);
  else
    EXPECT_FALSE(std::filesystem::exists(t.folder / "Vellora.INI.bad"));
}

// The limits lie just beyond what is accepted: 16 staves are read elsewhere, 17 are refused. Bars
// must divide evenly among the staves, so 21 bars for 2 staves fail, and so do 2 bars for 3
// staves, which leave less than one each. 99999 does not even fit a 16-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferences,
    ::testing::Values(
        DamagedCase{"Missing", nullptr},
        DamagedCase{"EndsInsideASection", [](std::string s) { return s.substr(0, s.find("Show Lyrics")); }},
        DamagedCase{
            "ZeroStaves",
            [](std::string s) { return replaced(s, "Staves per System = 2", "Staves per System = 0"); }},
        DamagedCase{
            "SeventeenStaves",
            [](std::string s) { return replaced(s, "Staves per System = 2", "Staves per System = 17"); }},
        DamagedCase{
            "StaveCountTooLarge",
            [](std::string s) { return replaced(s, "Staves per System = 2", "Staves per System = 99999"); }},
        DamagedCase{"OddBarsPerPage",
                    [](std::string s) {
                      return replaced(s, "Maximum Bars per Page = 20", "Maximum Bars per Page = 21");
                    }},
        DamagedCase{"FewerBarsThanStaves",
                    [](std::string s) {
                      return replaced(replaced(s, "Maximum Bars per Page = 20", "Maximum Bars per Page = 2"),
                                      "Staves per System = 2", "Staves per System = 3");
                    }},
        DamagedCase{"KeyBeyondSevenSharps", [](std::string s) { return replaced(s, "Key = 0", "Key = 9"); }},
        DamagedCase{"NoBeats", [](std::string s) { return replaced(s, "Numerator = 4", "Numerator = 0"); }},
        DamagedCase{"BeatOfAThird",
                    [](std::string s) { return replaced(s, "Denominator = 4", "Denominator = 3"); }},
        DamagedCase{"NoTempo", [](std::string s) { return replaced(s, "Tempo = 120", "Tempo = 0"); }},
        DamagedCase{"Garbage", [](std::string) { return std::string("\x01\x02[Stave Section]\r\nzz"); }}),
    [](const ::testing::TestParamInfo<DamagedCase>& c) { return std::string(c.param.name); });

// A number out of the range the settings dialog keeps is not taken: the setting gets its default
// and the user is told; the rest of the file is read as it stands.
TEST_F(PreferencesTest, ANumberOutOfItsDialogRangeTakesTheDefaultWithAWarning) {
  // One line of the shipped file, the value to put in it, the box that shows the result, the text
  // expected there, and the warning, or nullptr when none is due.
  struct Case {
    const char* line;
    const char* value;
    ui::TextBox SettingsDialog::*box;
    const char* taken;
    const char* message;
  };
  // The ranges include their ends: a line width of 20 is taken, 3 is not. The boxes are checked
  // one by one, so a lyric indent of 41 passes although the line width is 40.
  const Case cases[] = {
      {"Line Width = 40", "3", &SettingsDialog::line_width_box, "40",
       "The Line Width in Vellora.INI (3) is out of range (20 to 32767). The default 40 is used."},
      {"Page Length = 25", "0", &SettingsDialog::page_length_box, "25",
       "The Page Length in Vellora.INI (0) is out of range (1 to 32767). The default 25 is used."},
      {"Lyric Indent = 0", "-1", &SettingsDialog::lyric_indent_box, "0",
       "The Lyric Indent in Vellora.INI (-1) is out of range (0 to 32767). The default 0 is used."},
      {"Lyric Runover Indent = 4", "40000", &SettingsDialog::lyric_runover_box, "4",
       "The Lyric Runover Indent in Vellora.INI (40000) is out of range (0 to 32767). The default 4 is "
       "used."},
      {"Starting Measure Number = 1", "-2", &SettingsDialog::start_bar_number_box, "1",
       "The Starting Measure Number in Vellora.INI (-2) is out of range (0 to 32767). The default 1 is "
       "used."},
      // In range: taken as written, with no message.
      {"Line Width = 40", "20", &SettingsDialog::line_width_box, "20", nullptr},
      {"Lyric Indent = 0", "41", &SettingsDialog::lyric_indent_box, "41", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line;
    // Keeps the part before the equals sign, so "Line Width = 40" with value "3" is written as
    // "Line Width = 3".
    const std::string key = line.substr(0, line.find(" = "));
    // Messages pile up over the loop, so the count before the read marks where this case's own
    // messages begin.
    const size_t shown = t.dialogs.messages().size();
    read(replaced(shipped_preferences(), line, key + " = " + c.value));
    const std::vector<std::string> all = t.dialogs.messages();
    const std::vector<std::string> messages(all.begin() + static_cast<long>(shown), all.end());
    EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ((f.*c.box).text(), c.taken);
    // The stave count shows that the rest of the file was still read.
    EXPECT_EQ(app.score.Staves_Per_System, 2);
  }
}

// A preferences file that leads to a device, or is larger than any preferences, is refused unread
// and taken as damaged: the built-in defaults once, with the message, and a preferences file
// written in its place.
TEST_F(PreferencesTest, APreferencesFileThatIsNoFileIsRefusedUnreadAndReplacedByTheDefaults) {
  app.main_frame.size_label.set_caption("100%");
  const TempFolder elsewhere;
  std::vector<NonFile> non_files = make_non_files(elsewhere.path, ".INI");
  std::erase_if(non_files,
                [](const NonFile& n) { return n.what == "a folder"; });  // no file is written in place
  // One byte over the limit is enough to be refused. The file is made sparse, so its size does not
  // have to be filled with data.
  non_files.push_back(
      {"more bytes than any preferences",
       make_sparse_file(elsewhere.path / "huge.INI", "[Stave Section]", kMaxConfigFileBytes + 1)});
  for (const NonFile& non_file : non_files) {
    SCOPED_TRACE(non_file.what);
    // The round before left a regular file at this path, and a link cannot be created over it.
    // Removing a link leaves its target alone, and a path that does not exist is no error.
    std::filesystem::remove(t.folder / kPreferencesFile);
    std::filesystem::create_symlink(non_file.path, t.folder / kPreferencesFile);
    // Clears the earlier messages, so each round can expect exactly one.
    t.dialogs.forget();
    {
      // 64 << 20 is 64 MiB. Reading an endless or huge source into memory would run into this cap
      // and fail the test. The inner block lifts the limit before the results are compared.
      const AllocationLimit memory(64 << 20);
      Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
    }
    EXPECT_EQ(
        t.dialogs.messages(),
        std::vector<std::string>{
            "Configuration File Not Found or Error in File\r\nClick OK to Create Default Configuration"});
    EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), shipped_preferences());
    EXPECT_EQ(app.score.Staves_Per_System, 2);
  }
}

// When the defaults cannot be written, the failure has to reach the caller without a second
// message or another attempt, and the damaged file must keep its bytes.
TEST_F(PreferencesTest, ARecoveryThatCannotWriteFailsOnceAndLeavesTheFileAsItWas) {
  // A lone line without its section header counts as damaged, which starts the recovery.
  write_bytes(t.folder / kPreferencesFile, "Staves per System = 2");
  try {
    // The write fails half-way, as on a full disk.
    const test::FileSizeLimit limit(64);
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
    // Reached only when nothing was thrown. FAIL also returns from the test, so the checks after
    // the try block are then skipped.
    FAIL() << "the failure passes to the caller";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), kFailurePathAccess);
  }
  EXPECT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), "Staves per System = 2");
}

TEST_F(PreferencesTest, AMissingSnapshotGivesTheDefaultsWithoutTouchingThePreferences) {
  // One stave here against two in the defaults shows which source was used: a read of this file
  // would give 1, and a recovery written over it would change its bytes.
  const std::string own = replaced(shipped_preferences(), "Staves per System = 2", "Staves per System = 1");
  write_bytes(t.folder / kPreferencesFile, own);
  Defaults_Read_Config(app.settings_dialog.preferences(), kSnapshotFile);
  EXPECT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_EQ(app.score.Staves_Per_System, 2);
  EXPECT_EQ(app.score.count(0, 1, 1), 3);
  EXPECT_EQ(bar1(1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(app.score.Bar_Table.upper(), 10);
  EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), own);
  // Unlike missing preferences, a missing snapshot is not created; the defaults go into memory
  // only.
  EXPECT_FALSE(std::filesystem::exists(t.folder / kSnapshotFile));
}

TEST_F(PreferencesTest, AFailedSaveLeavesTheOldFile) {
  make_empty_score(app, 2, 20);
  write_bytes(t.folder / kPreferencesFile, "old");
  {
    // The limit stops the write part-way, so the old bytes must survive until the new text is
    // complete. The block lifts the limit before the file is read back.
    const test::FileSizeLimit limit(64);
    EXPECT_THROW(Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile), Failure);
  }
  EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), "old");
}

TEST_F(PreferencesTest, EmptyDeviceChoicesAreWrittenAsDefault) {
  make_empty_score(app, 2, 20);
  f.windows_device_option.click();
  // Takes the text straight from the writer without a file. The printer and MIDI lists have not
  // been filled yet, so no device is chosen.
  std::string text = preferences_text(app.settings_dialog.preferences());
  // The line ends on both sides make the search match a whole line, so neither a longer key ending
  // in the same words nor a longer value can pass.
  EXPECT_NE(text.find("\r\nMIDI Device = Default\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nEmbosser = Default\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nPrinter = Default\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nStart Size = \r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nMIDI Out = False\r\n"), std::string::npos);
  // A port of its own is written as it is, whatever the printer list shows.
  fill_printer_lists(app.settings_dialog.preferences());
  // A printer is chosen on purpose before switching to COM1:, to show that the port wins over the
  // list.
  f.embosser_printer_box.set_list_index(0);
  f.com1_option.click();
  app.main_frame.find_menu("MidiOut")->set_checked(true);
  text = preferences_text(app.settings_dialog.preferences());
  EXPECT_NE(text.find("\r\nEmbosser = COM1:\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nMIDI Out = True\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vellora::test
