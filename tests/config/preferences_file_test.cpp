// The preferences file read into and written from the settings model alone: no settings dialog,
// no main frame, no window at all.

#include "config/preferences_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/program_folder.h"
#include "score/score_document.h"
#include "support/temp_folder.h"
#include "support/test_model.h"

namespace vellora::test {
namespace {

// Read from the installed data folder, so the expected texts follow the file that is shipped. A
// change of wording there makes replaced() fail on the lines it looks for.
std::string shipped_preferences() { return file_bytes(installed_data_folder() / kPreferencesFile); }

// Changes the first occurrence only, so `from` must be long enough to meet the intended line
// first. If it is not there, the test is marked as failed but goes on with the text unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// googletest builds this fixture anew for each test, so no test sees the files or settings of
// another. Values a test puts into `m` before read() show what the reading changes and what it
// leaves.
class PreferencesModelTest : public ::testing::Test {
 protected:
  // Points the reading and writing at the temporary folder, so the shipped file is only ever a
  // source of text.
  PreferencesModelTest() { m.settings.Program_Folder = folder.path; }

  // The last member, `showing`, stays empty: nobody is told of the values. The test of the telling
  // fills it in on its own copy. What a reading sets through the context is seen in `m`
  // afterwards.
  PreferencesFileContext context() {
    return PreferencesFileContext{m.settings, m.score, m.layout, m.reg, m.tool, doc, m.dialogs, {}};
  }
  void read(const std::string& text) {
    write_bytes(folder.path / kPreferencesFile, text);
    Defaults_Read_Config(context(), kPreferencesFile);
  }
  // Writes the model over whatever preferences file is in the folder and returns the new bytes. A
  // test that wants to see what a reading left on disk must call file_bytes itself, since calling
  // this would replace it.
  std::string written() {
    Defaults_Write_Config(context(), kPreferencesFile);
    return file_bytes(folder.path / kPreferencesFile);
  }

  TempFolder folder;
  TestModel m;
  ScoreDocument doc;
};

// `edit` turns the shipped text into the text of the case. `name` becomes the end of the test's
// name, so it may hold only letters and digits.
struct RoundTrip {
  const char* name;
  std::function<std::string(std::string)> edit;
};

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PreferencesRoundTrip : public PreferencesModelTest, public ::testing::WithParamInterface<RoundTrip> {};

// Every value the file holds lives in the model: what is read is written back byte for byte.
TEST_P(PreferencesRoundTrip, ReadAndWrittenBackByteForByte) {
  const std::string text = GetParam().edit(shipped_preferences());
  read(text);
  // The byte comparison alone would not show a recovery in the "Installed" case, because the
  // defaults write out the same values as the shipped file.
  EXPECT_TRUE(m.dialogs.messages().empty()) << "read whole, with no recovery";
  EXPECT_EQ(written(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesRoundTrip,
    ::testing::Values(RoundTrip{"Installed", [](std::string s) { return s; }},
                      RoundTrip{"ThreeStavesInSixEightWithThreeFlats",
                                [](std::string s) {
                                  s = replaced(s, "Staves per System = 2", "Staves per System = 3");
                                  s = replaced(s, "Numerator = 4", "Numerator = 6");
                                  s = replaced(s, "Denominator = 4", "Denominator = 8");
                                  s = replaced(s, "Key = 0", "Key = -3");
                                  s = replaced(s, "Tempo = 120", "Tempo = 72");
                                  // The third stave needs a clef line of its own after that of the
                                  // second, so one replacement changes Bass to Alto and adds the
                                  // new line.
                                  return replaced(s, "Clef (Staff 2) = Bass\r\n",
                                                  "Clef (Staff 2) = Alto\r\nClef (Staff 3) = Tenor\r\n");
                                }},
                      RoundTrip{"OptionsTurnedAround",
                                [](std::string s) {
                                  // Each flag here gets the opposite of its shipped value, so
                                  // together with "Installed" both True and False go through
                                  // reading and writing.
                                  s = replaced(s, "Auto Beam = True", "Auto Beam = False");
                                  s = replaced(s, "Show Parts = True", "Show Parts = False");
                                  s = replaced(s, "MIDI Out = True", "MIDI Out = False");
                                  s = replaced(s, "Combine Staves = False", "Combine Staves = True");
                                  return replaced(s, "Clock Enabled = True", "Clock Enabled = False");
                                }},
                      RoundTrip{"LargestSizeAndSectionBySection",
                                [](std::string s) {
                                  s = replaced(s, "Start Size = 100%", "Start Size = 400%");
                                  return replaced(s, "Braille Format = Bar Over Bar",
                                                  "Braille Format = Section by Section");
                                }},
                      RoundTrip{
                          "BrailleSignsAndNumbers",
                          [](std::string s) {
                            s = replaced(s, "Grade II Braille = False", "Grade II Braille = True");
                            // 0 has to survive as a number of its own and not be taken for a value
                            // left out.
                            s = replaced(s, "Starting Measure Number = 1", "Starting Measure Number = 0");
                            s = replaced(s, "Lyric Runover Indent = 4", "Lyric Runover Indent = 6");
                            s = replaced(s, "Show Tempo = False", "Show Tempo = True");
                            s = replaced(s, "Show Measure Number = False", "Show Measure Number = True");
                            // Only the tail of a longer key is given, so the first line that ends
                            // this way is the one turned on.
                            return replaced(s, "(Bar-Over-Bar) = False", "(Bar-Over-Bar) = True");
                          }},
                      RoundTrip{"SerialEmbosserAndHighResolution",
                                [](std::string s) {
                                  // A port name comes back as it was read. A printer's name would
                                  // not: with no device shown it is written as Default, as the
                                  // next test checks, so it has no place in a round trip.
                                  s = replaced(s, "Embosser = LPT1:", "Embosser = COM2:");
                                  s = replaced(s, "Line Width = 40", "Line Width = 32");
                                  s = replaced(s, "Page Length = 25", "Page Length = 28");
                                  return replaced(s, "Printer Resolution = 2", "Printer Resolution = 1");
                                }},
                      RoundTrip{"LowResolution",
                                [](std::string s) {
                                  // With 2 in "Installed" and 1 in the case above, this takes the
                                  // third resolution through the round trip.
                                  return replaced(s, "Printer Resolution = 2", "Printer Resolution = 3");
                                }}),
    [](const ::testing::TestParamInfo<RoundTrip>& c) { return std::string(c.param.name); });

// The file's device names are what start-up looks for; what is written is the device each list
// shows, which the model holds, and the resolution and MIDI Out as the model has them.
TEST_F(PreferencesModelTest, DevicesAreReadAsNamedAndWrittenAsTheModelShowsThem) {
  std::string text = replaced(shipped_preferences(), "MIDI Device = Default", "MIDI Device = Port 2");
  text = replaced(text, "Embosser = LPT1:", "Embosser = Braille Box");
  text = replaced(text, "Printer = Default", "Printer = Office");
  text = replaced(text, "Printer Resolution = 2", "Printer Resolution = 3");
  read(text);
  const Settings& s = m.settings;
  EXPECT_EQ(s.Ini_Midi_Device, "Port 2");
  EXPECT_EQ(s.Ini_Embosser, "Braille Box");
  // "Braille Box" is not a port, so the port becomes WINDEV and the name itself is kept in
  // Ini_Embosser.
  EXPECT_EQ(s.Embosser_Port, "WINDEV");
  EXPECT_EQ(s.Ini_Printer, "Office");
  EXPECT_EQ(s.devices.Printer_Resolution, 3);
  // The resolution read from the file also sets Pen_Medium.
  EXPECT_EQ(s.Pen_Medium, 3);
  // Comparing the whole struct shows that the names from the file went only to the Ini_ fields:
  // the members for the shown devices are still at their defaults.
  EXPECT_EQ(s.devices, (DeviceChoices{.Printer_Resolution = 3, .Midi_Out = true, .Start_Size = "100%"}));

  // Only two lines differ from the shipped file. The MIDI device and the printer are written as
  // Default again although "Port 2" and "Office" were read, because nothing is shown for them yet.
  std::string expected = replaced(shipped_preferences(), "Embosser = LPT1:", "Embosser = Default");
  expected = replaced(expected, "Printer Resolution = 2", "Printer Resolution = 3");
  EXPECT_EQ(written(), expected) << "no device shown: each written as the default";

  // Now the model shows a device in each list. The Ini_ fields still hold the old names, so
  // "Synth" in the file, and not "Port 2", proves which of the two is written.
  m.settings.devices.Midi_Device_Shown = "Synth";
  m.settings.devices.Embosser_Printer = "Generic";
  m.settings.devices.Printer = "Office";
  m.settings.devices.Midi_Out = false;
  expected = replaced(expected, "MIDI Device = Default", "MIDI Device = Synth");
  expected = replaced(expected, "MIDI Out = True", "MIDI Out = False");
  expected = replaced(expected, "Embosser = Default", "Embosser = Generic");
  expected = replaced(expected, "Printer = Default", "Printer = Office");
  EXPECT_EQ(written(), expected);
}

// A size or resolution not in the table, or a format of another name, keeps what the model had.
TEST_F(PreferencesModelTest, ValuesOutsideTheirTablesKeepTheModel) {
  // Start_Size and Pic_Height are both set beforehand because a size found in the table changes
  // both: 200% brings a height of 90 in a later test.
  m.settings.devices.Start_Size = "150%";
  m.settings.Pic_Height = 70;
  m.settings.Braille_Format = 0;
  read(replaced(replaced(replaced(shipped_preferences(), "Start Size = 100%", "Start Size = 75%"),
                         "Printer Resolution = 2", "Printer Resolution = 7"),
                "Braille Format = Bar Over Bar", "Braille Format = Braille"));
  // An unknown name or size is passed over without a message, unlike a fault such as 0 staves,
  // which brings in the defaults.
  EXPECT_TRUE(m.dialogs.messages().empty());
  EXPECT_EQ(m.settings.devices.Start_Size, "150%");
  EXPECT_EQ(m.settings.Pic_Height, 70);
  // The file says 7 and the test sets nothing, so this 2 is the value the model started with.
  EXPECT_EQ(m.settings.devices.Printer_Resolution, 2);
  EXPECT_EQ(m.settings.Braille_Format, 0);
}

// Measure numbers turned off take their free line with them, as the Braille tab's box does.
TEST_F(PreferencesModelTest, MeasureNumbersOffClearTheirFreeLine) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Set again in each pass, because the first pass, with the numbers off, clears it. In the
    // second it must still be true after the reading, so `on` is the expected value for both
    // fields.
    m.settings.Measure_On_Free_Line = true;
    read(replaced(shipped_preferences(), "Show Measure Number = False",
                  std::string("Show Measure Number = ") + (on ? "True" : "False")));
    EXPECT_EQ(m.settings.Show_Measure_Number, on);
    EXPECT_EQ(m.settings.Measure_On_Free_Line, on);
  }
}

// A damaged file that cannot be kept aside (a folder stands under the copy's name) is not written
// over: it stays in its place, and the defaults are in force.
TEST_F(PreferencesModelTest, ADamagedFileThatCannotBeKeptAsideStaysInItsPlace) {
  // The folder takes the name the copy would get, so the damaged file cannot be put there.
  std::filesystem::create_directory(folder.path / "Vellora.INI.bad");
  // One value out of range is enough to have the whole file treated as damaged.
  const std::string damaged =
      replaced(shipped_preferences(), "Staves per System = 2", "Staves per System = 0");
  read(damaged);

  EXPECT_EQ(m.dialogs.messages(),
            std::vector<std::string>{
                "Configuration File Not Found or Error in File\r\nClick OK to Create Default Configuration"});
  // Read straight from disk, since written() would put the model's text over the file being
  // checked.
  EXPECT_EQ(file_bytes(folder.path / kPreferencesFile), damaged);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path / "Vellora.INI.bad"));
  EXPECT_EQ(m.score.Staves_Per_System, 2);
}

// A damaged file gets the defaults, which set only some values: the others keep what the file set
// before its fault, and the file written in its place carries them.
TEST_F(PreferencesModelTest, ADamagedFileKeepsWhatItSetThatTheDefaultsDoNot) {
  // Show Tempo and Start Size are the values the defaults leave alone. Staves, clef signs and line
  // width are changed too, to show that the defaults do set those.
  std::string text = replaced(shipped_preferences(), "Show Tempo = False", "Show Tempo = True");
  text = replaced(text, "Start Size = 100%", "Start Size = 200%");
  text = replaced(text, "Staves per System = 2", "Staves per System = 3");
  text = replaced(text, "Clef (Staff 2) = Bass\r\n", "Clef (Staff 2) = Bass\r\nClef (Staff 3) = Alto\r\n");
  text = replaced(text, "Show Clef Signs = False", "Show Clef Signs = True");
  text = replaced(text, "Line Width = 40", "Line Width = 30");
  // The text stops just before the page length, so the reading has taken the line width, 30, when
  // it runs out of lines.
  const std::string damaged = text.substr(0, text.find("Page Length"));
  read(damaged);

  EXPECT_EQ(m.dialogs.messages(),
            std::vector<std::string>{
                "Configuration File Not Found or Error in File\r\nClick OK to Create Default Configuration"});
  EXPECT_EQ(file_bytes(folder.path / "Vellora.INI.bad"), damaged);
  // From here the values the defaults set: 2 staves, no clef signs and a width of 40, whatever the
  // damaged file asked for.
  EXPECT_EQ(m.score.Staves_Per_System, 2);
  EXPECT_FALSE(m.settings.Show_Clef_Signs);
  EXPECT_EQ(m.settings.braille_page.Line_Width, "40");
  EXPECT_TRUE(m.settings.Show_Tempo);
  // The height that goes with 200%, so the size read before the fault still holds in full.
  EXPECT_EQ(m.settings.Pic_Height, 90);
  EXPECT_EQ(m.settings.Interval_Direction[2], 1);
  // The new file is the shipped text with just the two kept values changed; the width of 30 is
  // gone from it.
  std::string expected = replaced(shipped_preferences(), "Show Tempo = False", "Show Tempo = True");
  expected = replaced(expected, "Start Size = 100%", "Start Size = 200%");
  EXPECT_EQ(file_bytes(folder.path / kPreferencesFile), expected);
}

// The snapshot's defaults are read as they are; no file is written.
TEST_F(PreferencesModelTest, AMissingSnapshotTakesTheDefaultsAndWritesNothing) {
  // Both differ from the shipped file and are not set by the defaults, so they must still be there
  // at the end.
  m.settings.Show_Tempo = true;
  m.settings.devices.Start_Size = "50%";
  Defaults_Read_Config(context(), kSnapshotFile);
  EXPECT_EQ(m.dialogs.messages().size(), 1u);
  // A damaged preferences file is replaced by a new one; for the snapshot neither its own file nor
  // the preferences file may appear.
  EXPECT_FALSE(std::filesystem::exists(folder.path / kSnapshotFile));
  EXPECT_FALSE(std::filesystem::exists(folder.path / kPreferencesFile));
  EXPECT_EQ(m.score.Staves_Per_System, 2);
  // The defaults fill the score as well: this bar holds three events, and the one at index 1 is
  // the bass clef that the shipped file gives staff 2.
  EXPECT_EQ(m.score.count(0, 1, 1), 3);
  EXPECT_EQ(m.score.event(0, 1, 1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(m.settings.Pic_Height, 30);
  std::string expected = replaced(shipped_preferences(), "Show Tempo = False", "Show Tempo = True");
  // preferences_text gives the text without writing a file, so the model can be compared while the
  // folder stays empty.
  EXPECT_EQ(preferences_text(context()), replaced(expected, "Start Size = 100%", "Start Size = 50%"));
}

// What a reading sets is told to whoever shows it, in the file's order, each value already in the
// model when it is told.
TEST_F(PreferencesModelTest, EachValueSetIsToldOnceItIsInTheModel) {
  // Written by hand because read() makes its own context, in which nobody is told.
  write_bytes(folder.path / kPreferencesFile, shipped_preferences());
  std::vector<PreferenceShown> told;
  std::vector<std::string> flags;
  PreferencesFileContext ctx = context();
  // The checks run inside the callback, while the reading is still going on. Made after it, they
  // could not tell whether a value was in the model before or after it was told.
  ctx.showing.shown = [&](PreferenceShown what) {
    told.push_back(what);
    if (what == PreferenceShown::Tempo) {
      EXPECT_EQ(m.settings.Score_Tempo, 120);
    } else if (what == PreferenceShown::SizeChosen) {
      EXPECT_EQ(m.settings.devices.Start_Size, "100%");
    } else if (what == PreferenceShown::LineWidth) {
      EXPECT_EQ(m.settings.braille_page.Line_Width, "40");
    } else if (what == PreferenceShown::StaveCount) {
      // The number of staves is there, but the bar is still empty. Whoever listens must not look
      // for the bar's contents at this point.
      EXPECT_EQ(m.score.Staves_Per_System, 2);
      EXPECT_EQ(m.score.count(0, 1, 1), 0) << "told before bar 1 gets its key and time";
    }
  };
  // The braille flags have a callback of their own and are gathered apart, so the test does not
  // fix where they fall among the other values.
  ctx.showing.braille_flag_shown = [&](const BrailleFlagKey& flag) { flags.emplace_back(flag.key); };
  Defaults_Read_Config(ctx, kPreferencesFile);
  using P = PreferenceShown;
  // The whole list is compared, so a value told twice, left out or moved fails. StaveCount comes
  // last.
  EXPECT_EQ(told, (std::vector<PreferenceShown>{P::ReadingStarts,
                                                P::Tempo,
                                                P::AutoBeam,
                                                P::TrackMouse,
                                                P::ShowParts,
                                                P::SizeMarksCleared,
                                                P::SizeChosen,
                                                P::MidiOut,
                                                P::CombineStaves,
                                                P::FollowPlayback,
                                                P::Clock,
                                                P::BrailleFormat,
                                                P::StartingMeasureNumber,
                                                P::MusicIndent,
                                                P::LyricIndent,
                                                P::LyricRunoverIndent,
                                                P::MeasuresPerSection,
                                                P::EmbosserPort,
                                                P::LineWidth,
                                                P::PageLength,
                                                P::EmbosserSectionRead,
                                                P::PrinterResolution,
                                                P::StaveCount}));
  // The count and the two ends are checked; a change of order between them would not be noticed
  // here.
  EXPECT_EQ(flags.size(), 12u);
  EXPECT_EQ(flags.front(), "Line Between Parallels");
  EXPECT_EQ(flags.back(), "Octave Sign at Start of Measure (Bar-Over-Bar)");
}

}  // namespace
}  // namespace vellora::test
