/*
 * Checks the conversion between MIDI numbers and note names in both directions, and the reading of
 * the table it rests on. A number goes in through reg.drawn.Value and comes out as reg.Note_Name;
 * a name goes in through reg.Note_Name and comes out in reg.pending.Value. The key comes from the
 * bar table, and the Spell_ registers steer which spelling is taken. Note_Name keeps its old text
 * when a number is not spelled, so tests preload it to detect that. The NoteNameFile tests feed
 * the reader files of their own and check what success or failure leaves in the entries.
 */
#include "score/pitch_spelling.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/error_box.h"
#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "support/temp_folder.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

// The table in the source data folder, so that the spellings are tested against the entries as
// shipped.
const std::filesystem::path kShippedNoteNames = vellora::source_data_folder() / kNoteNameFile;

// Pitch class of a plain letter: C 0, D 2, E 4, F 5, G 7, A 9, B 11.
int letter_class(char letter) {
  // The index in the string is the pitch class; the blanks hold the places of the sharps and
  // flats, as at 1 between C and D.
  static constexpr std::string_view kLetters = "C D EF G A B";
  return static_cast<int>(kLetters.find(letter));
}

class PitchSpelling : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_empty_score(t.score, 1, 8, 1);  // bars 1..8 on each of pages 0 and 1
    // Read again for each test, so a test may overwrite or clear entries without affecting the
    // next.
    read_note_name_file(t.pitch, kShippedNoteNames);
  }
  // Absolute bars run on over the pages, eight to a page: page 1, bar 3 is 8 + 3 = 11.
  void set_key(int absolute_bar, int key) { t.score.Bar_Table(absolute_bar).Key = static_cast<int16_t>(key); }
  // The default page 0, bar 1 is the record that set_key(1, ...) changes. A number that is not
  // spelled returns whatever Note_Name held before.
  std::string spell(int value, int16_t page = 0, int16_t bar = 1) {
    t.reg.drawn.Value = static_cast<int16_t>(value);
    Notation_Midi_to_Note(t.context(), page, bar);
    return t.reg.Note_Name;
  }
  int16_t midi_of(const std::string& name) {
    t.reg.Note_Name = name;
    Notation_Note_to_Midi(t.pitch, t.reg);
    return t.reg.pending.Value;
  }
  test::TestModel t;
};

TEST_F(PitchSpelling, ShippedTableHoldsBothSpellingsOfEveryPitch) {
  const auto& names = t.pitch.Note_Names;
  EXPECT_EQ(names(60), "C4|B#3");
  EXPECT_EQ(names(59), "B3|Cb4");
  EXPECT_EQ(names(128).substr(0, 5), "Rest|");
  // Asserted first because the loop below cuts the entries at the "|" and looks at the character
  // before it.
  for (int n = 0; n <= 128; ++n) ASSERT_NE(names(n).find('|'), std::string::npos) << n;
  // Every spelling names its own entry's pitch: a letter, an optional sign and the octave (one
  // digit, or -1 below C0), and the octave digit stands just before the "|".
  for (int n = 0; n <= 127; ++n) {
    const std::string& entry = names(n);
    const size_t bar = entry.find('|');
    for (const std::string& spelling : {entry.substr(0, bar), entry.substr(bar + 1)}) {
      // An entry may end at its "|" with no second spelling, which leaves no letter or sign to
      // look at.
      if (spelling.empty()) continue;
      const bool signed_name = spelling[1] == '#' || spelling[1] == 'b';
      const int alteration = !signed_name ? 0 : (spelling[1] == '#' ? 1 : -1);
      const std::string octave = spelling.substr(signed_name ? 2 : 1);
      ASSERT_TRUE(octave == "-1" ||
                  (octave.size() == 1 && std::isdigit(static_cast<unsigned char>(octave[0]))))
          << spelling;
      // C4 is (4 + 1) × 12 + 0 = 60. The octave belongs to the letter, not to the sound: Cb4 is 60
      // - 1 = 59 and B#3 is 48 + 11 + 1 = 60.
      EXPECT_EQ((std::stoi(octave) + 1) * 12 + letter_class(spelling[0]) + alteration, n) << spelling;
    }
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(entry[bar - 1]))) << entry;
  }
}

// The hit test names the pitch under the mouse by a letter, altered as the key alters it, and the
// octave digit; the note is stored with the written letter's number, and spelling that number in
// the same key with the event's key accidental gives the name of the written note back.
TEST_F(PitchSpelling, EveryNameTheHitTestFormsResolvesToItsPitchAndBack) {
  Registers& reg = t.reg;
  for (int key = -7; key <= 7; ++key) {
    set_key(1, key);
    for (const char letter : std::string_view("CDEFGAB")) {
      for (int octave = 0; octave <= 9; ++octave) {
        reg.Key_Sig = static_cast<int16_t>(key);
        reg.Note_Letter = std::string(1, letter);
        if (key != 0) Notation_Key_Adjust(t.context());
        const bool altered = reg.Note_Letter.size() == 2;
        const int alteration = !altered ? 0 : (key > 0 ? 1 : -1);
        const std::string name = reg.Note_Letter + static_cast<char>('0' + octave);
        // The stored number is the plain letter's, not the sounding one: with one sharp, the F of
        // octave 4 is named F#4 and sounds 66, but is written as 65.
        const int written = (octave + 1) * 12 + letter_class(letter);
        const int sounding = written + alteration;

        // Octave 9 runs past the top: A9 would be 129, and G#9 would be 128, the entry that holds
        // the rest.
        if (sounding > 127) {
          EXPECT_EQ(midi_of(name), kNoPitch) << name;
          continue;
        }
        ASSERT_EQ(midi_of(name), sounding) << name << " in key " << key;
        reg.Spell_Accidental = 0;
        // The key accidental tells the speller that the number is the plain letter's. With seven
        // flats Eb4 is stored as 64, and without an accidental 64 would be spelled Fb4 instead of
        // E4.
        reg.Spell_Event_Accidental =
            !altered ? 0 : (key > 0 ? AccidentalCode::KeySharp : AccidentalCode::KeyFlat);
        if (written < 7) continue;  // the lowest numbers are never spelled
        EXPECT_EQ(spell(written), std::string(1, letter) + static_cast<char>('0' + octave))
            << name << " key " << key;
      }
    }
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// Sharps come in the order F C G D A E B and flats in the reverse: three sharps alter F, C and G
// but not D, and F is flattened only by the seventh flat. A letter that already carries a sign,
// such as F#, is not given another.
TEST_F(PitchSpelling, KeyAdjustAltersTheLettersOfTheKey) {
  struct Case {
    int key;
    const char* letter;
    const char* adjusted;
  };
  for (const Case c : {Case{3, "F", "F#"}, Case{3, "C", "C#"}, Case{3, "G", "G#"}, Case{3, "D", "D"},
                       Case{-1, "B", "Bb"}, Case{-1, "E", "E"}, Case{-7, "F", "Fb"}, Case{-6, "F", "F"},
                       Case{7, "B", "B#"}, Case{6, "B", "B"}, Case{2, "F#", "F#"}, Case{0, "F", "F"}}) {
    t.reg.Key_Sig = static_cast<int16_t>(c.key);
    t.reg.Note_Letter = c.letter;
    Notation_Key_Adjust(t.context());
    EXPECT_EQ(t.reg.Note_Letter, c.adjusted) << c.key << " " << c.letter;
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// B is altered by both seven sharps and seven flats, so a key of 8 wrongly cut down to 7 would
// show up as B#.
TEST_F(PitchSpelling, KeyAdjustRefusesAKeyOutsideTheSignatures) {
  t.reg.Key_Sig = 8;
  t.reg.Note_Letter = "B";
  Notation_Key_Adjust(t.context());
  EXPECT_EQ(t.reg.Note_Letter, "B");
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{error_box_text("Notation_Key_Adjust", 5)});
}

// The match is exact, including case, and covers both halves of an entry. An empty name gives 0,
// not kNoPitch. G#9 would be 128, but that entry holds the rest.
TEST_F(PitchSpelling, NoteToMidiFindsEitherSpelling) {
  struct Case {
    const char* name;
    int16_t value;
  };
  for (const Case c : {Case{"C4", 60}, Case{"C#4", 61}, Case{"Db4", 61}, Case{"B#3", 60}, Case{"Cb4", 59},
                       Case{"E#4", 65}, Case{"Fb4", 64}, Case{"G9", 127}, Case{"C0", 12}, Case{"Rest", 128},
                       Case{"", 0}, Case{"H4", kNoPitch}, Case{"G#9", kNoPitch}, Case{"c4", kNoPitch}})
    EXPECT_EQ(midi_of(c.name), c.value) << c.name;
}

// A name found once is found again where the entries say now: after an entry is written, and
// after the table is emptied as a failed read of the note-name file empties it.
TEST_F(PitchSpelling, NoteToMidiFollowsChangedEntries) {
  // Looked up once beforehand, so that any remembered result is in place before the entries
  // change.
  ASSERT_EQ(midi_of("C4"), 60);
  ASSERT_EQ(midi_of("D4"), 62);
  // C4 now stands in entries 50 and 60, and the lower one is found.
  t.pitch.Note_Names(50) = "C4";
  EXPECT_EQ(midi_of("C4"), 50);
  t.pitch.Note_Names(62) = "X";
  EXPECT_EQ(midi_of("D4"), kNoPitch);
  t.pitch.Note_Names.clear();
  EXPECT_EQ(midi_of("C4"), kNoPitch);
  // With the table emptied even the empty name gives kNoPitch, where the loaded table gives 0.
  EXPECT_EQ(midi_of(""), kNoPitch);
}

// The flat spelling is used where the key flattens its letter: 61 is C#4 with three flats (B, E,
// A) and Db4 once the fourth, D, is in. Likewise 64 is Fb4 with seven flats, unless the event's
// own accidental, 3 here, makes it E4. The number 7 is the lowest one spelled.
TEST_F(PitchSpelling, MidiToNoteSpellsByTheKeyOfTheBar) {
  struct Case {
    int key;
    int value;
    int16_t event_accidental;
    const char* name;
  };
  for (const Case c :
       {Case{-1, 70, 0, "Bb4"}, Case{1, 70, 0, "A#4"}, Case{-1, 61, 0, "C#4"}, Case{-4, 61, 0, "Db4"},
        Case{-3, 61, 0, "C#4"}, Case{-7, 64, 0, "Fb4"}, Case{-7, 64, 3, "E4"}, Case{-6, 64, 0, "E4"},
        Case{-6, 71, 0, "Cb5"}, Case{-5, 71, 0, "B4"}, Case{-7, 66, 0, "Gb4"}, Case{0, 66, 0, "F#4"},
        Case{5, 65, 0, "F4"}, Case{-2, 128, 0, "Rest"}, Case{3, 7, 0, "G-1"}}) {
    set_key(1, c.key);
    t.reg.Spell_Event_Accidental = c.event_accidental;
    EXPECT_EQ(spell(c.value), c.name) << c.key << " " << c.value;
    EXPECT_EQ(t.reg.Key_Sig, c.key);
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// The line or space of a note is its name's letter and octave, whatever sign the name carries;
// the registers the spelling works in are left as they were.
TEST_F(PitchSpelling, WrittenStepIsTheLetterAndOctaveOfTheName) {
  struct Case {
    int key;
    int value;
    int16_t accidental;
    std::optional<int> step;  // octave × 7 + letter from C
  };
  // C4 is 4 × 7 + 0 = 28. In key -1 the number 70 is Bb4, 28 + 6 = 34, but in key 1 it is A#4, 28
  // + 5 = 33. Octave -1 gives negative steps, G-1 being -7 + 4 = -3, and a rest has no step. The
  // number 6 still has one, although Notation_Midi_to_Note leaves it unnamed.
  for (const Case c :
       {Case{0, 60, 0, 28}, Case{0, 66, 0, 31}, Case{2, 66, 0, 31}, Case{-1, 70, 0, 34}, Case{1, 70, 0, 33},
        Case{-7, 64, 0, 31}, Case{-7, 64, 3, 30}, Case{-6, 71, 0, 35}, Case{3, 11, 0, -1}, Case{0, 7, 0, -3},
        Case{0, 127, 0, 67}, Case{0, 128, 0, std::nullopt}, Case{0, 6, 0, -4}}) {
    set_key(1, c.key);
    Registers& reg = t.reg;
    // Marker values that would reveal a query writing to the shared registers without putting them
    // back.
    reg.Note_Name = "kept";
    reg.drawn.Value = 99;
    reg.Key_Sig = 4;
    EXPECT_EQ(written_step(t.context(), 0, 1, c.value, c.accidental), c.step) << c.key << " " << c.value;
    EXPECT_EQ(reg.Note_Name, "kept");
    EXPECT_EQ(reg.drawn.Value, 99);
    EXPECT_EQ(reg.Key_Sig, 4);
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
  // The way back gives the plain letter's number: step 31 is 65, F4, even when the name it came
  // from was F#4.
  for (const auto& [step, key] :
       std::vector<std::pair<int, int>>{{28, 60}, {31, 65}, {34, 71}, {35, 72}, {-3, 7}, {-7, 0}, {67, 127}})
    EXPECT_EQ(natural_key_of_step(step), key) << step;
}

// Requests 2, 5, 8 and 11 read the entry one below the number, 2 and 5 for its flat spelling, 8
// and 11 for its first: 62 reads entry 61 and gives Db4 or C#4. Requests 3 and 6 give the natural,
// so 66 with one sharp becomes F4, while 61 in key 0 stays C#4.
TEST_F(PitchSpelling, SpellingRequestsTakeTheEntryBelowOrTheNatural) {
  struct Case {
    int key;
    int16_t request;
    int value;
    const char* name;
  };
  for (const Case c :
       {Case{0, 2, 62, "Db4"}, Case{0, 5, 60, "Cb4"}, Case{0, 2, 65, "Fb4"},
        Case{0, 2, 63, "D4"},  // no flat spelling below: the entry's first two characters
        Case{0, 8, 62, "C#4"}, Case{0, 11, 63, "D4"}, Case{1, 3, 66, "F4"}, Case{-1, 6, 70, "B4"},
        Case{-1, 3, 71, "B4"}, Case{0, 3, 61, "C#4"}, Case{2, 0, 61, "C#4"}}) {
    set_key(1, c.key);
    t.reg.Spell_Accidental = c.request;
    EXPECT_EQ(spell(c.value), c.name) << c.key << " " << c.request << " " << c.value;
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// Outside 7..128 the bar's key is not loaded either, so Key_Sig stays 5 instead of becoming -3.
TEST_F(PitchSpelling, NumbersOutsideTheNamedRangeLeaveTheNameAndKey) {
  set_key(1, -3);
  Registers& reg = t.reg;
  for (const int value : {0, 6, 129, 300}) {
    reg.Note_Name = "kept";
    reg.Key_Sig = 5;
    EXPECT_EQ(spell(value), "kept") << value;
    EXPECT_EQ(reg.Key_Sig, 5);
  }
  // A negative number is also left unnamed, but the register that held it is set to 0.
  EXPECT_EQ(spell(-4), "kept");
  EXPECT_EQ(reg.drawn.Value, 0);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(PitchSpelling, ABarBeyondTheTableTakesTheLastRecord) {
  set_key(16, -2);
  EXPECT_EQ(spell(70, 1, 8), "Bb4");  // absolute bar 16, the last record
  // 5 × 8 + 3 = 43 lies past the 16 records, so record 16 with its two flats answers.
  EXPECT_EQ(spell(70, 5, 3), "Bb4");  // absolute bar 43
  EXPECT_EQ(t.reg.Key_Sig, -2);
  // A bar within the table still uses its own record, here 8 + 3 = 11.
  set_key(11, 4);
  EXPECT_EQ(spell(70, 1, 3), "A#4");
}

TEST_F(PitchSpelling, DamagedEntriesAndKeysFailWithTheErrorBox) {
  PitchTables& pitch = t.pitch;
  pitch.Note_Names(70) = "A#4";  // no second spelling
  pitch.Note_Names(71) = "";
  // One flat calls for the second spelling of 70, which the entry lacks: the first is given and
  // the failure reported.
  set_key(1, -1);
  EXPECT_EQ(spell(70), "A#4");
  set_key(1, 0);
  // The empty entry is copied into the name; the A#4 of the call before does not linger.
  EXPECT_EQ(spell(71), "");
  set_key(1, 9);
  EXPECT_EQ(spell(61), "C#4");
  EXPECT_EQ(t.reg.Key_Sig, 9) << "the bar's key is loaded, not left from before";
  const std::string box = error_box_text("Notation_Midi_to_Note", 5);
  EXPECT_EQ(t.dialogs.messages(), (std::vector<std::string>{box, box, box}));
}

class NoteNameFile : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& content) {
    // Named after the running test, so a second write within one test replaces the first file.
    const auto path =
        temp_.path / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".tbl");
    // Binary mode keeps CR and LF as given. The unnamed stream closes at the end of the statement,
    // so the content is written out before the reader opens the file.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  PitchTables tables;
  // A folder of this test's own, so that suites run side by side never share a pipe or a file.
  test::TempFolder temp_;
};

TEST_F(NoteNameFile, ItemsSeparatedByCommasAndLineBreaksQuotedOrNot) {
  // Blanks around an item are dropped, and so is text between a closing quote and the line end:
  // the third item is just "D-1|".
  std::string content = "\"C-1|\", C#-1|Db-1 ,\t\"D-1|\"  trailing\r\n";
  // Fills entries 3 to 128 with LF and CR LF mixed. The item added after them is one too many and
  // is ignored.
  for (int n = 3; n <= 128; ++n) content += "x" + std::to_string(n) + (n % 2 ? "\n" : "\r\n");
  content += "extra\r\n";
  read_note_name_file(tables, write(content));
  EXPECT_EQ(tables.Note_Names(0), "C-1|");
  EXPECT_EQ(tables.Note_Names(1), "C#-1|Db-1");
  EXPECT_EQ(tables.Note_Names(2), "D-1|");
  EXPECT_EQ(tables.Note_Names(3), "x3");
  EXPECT_EQ(tables.Note_Names(128), "x128");
}

TEST_F(NoteNameFile, AShortFileFailsAndLeavesTheRestEmpty) {
  // A short read must not leave old names behind: entry 100 ends up empty, while the two names
  // read before the failure stay.
  tables.Note_Names(100) = "left from before";
  try {
    read_note_name_file(tables, write("\"C-1|\"\r\n\"C#-1|Db-1\"\r\n"));
    FAIL() << "a short file must fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), kFailurePastEndOfFile);
  }
  EXPECT_EQ(tables.Note_Names(1), "C#-1|Db-1");
  EXPECT_EQ(tables.Note_Names(2), "");
  EXPECT_EQ(tables.Note_Names(100), "");
}

TEST_F(NoteNameFile, AMissingFileFails) {
  try {
    read_note_name_file(tables, std::filesystem::path(::testing::TempDir()) / "no-such-dir" / kNoteNameFile);
    FAIL() << "a missing file must fail";
  } catch (const Failure& failure) {
    // A missing file has a failure number of its own, so a caller can tell it from a short one.
    EXPECT_EQ(failure.number(), kFailureFileNotFound);
  }
}

// Names n0..n128, each followed by `separator`, the last by `last_end`.
std::string numbered_names(const std::string& separator, const std::string& last_end) {
  std::string text;
  for (int n = 0; n <= 128; ++n) text += "n" + std::to_string(n) + (n == 128 ? last_end : separator);
  return text;
}

// The same 129 names as a list, one for each of the entries 0 to 128.
std::vector<std::string> numbered_names() {
  std::vector<std::string> names;
  for (int n = 0; n <= 128; ++n) names.push_back("n" + std::to_string(n));
  return names;
}

// Awkward files read as every reading of the table has read them: each case gives the file, the
// names it must leave in entries 0..128 (the rest empty) and whether it fails as short.
TEST_F(NoteNameFile, AwkwardFilesReadItemByItem) {
  const std::vector<std::string> plain = numbered_names();
  auto with = [&](int at, const std::string& name) {
    std::vector<std::string> names = plain;
    names[static_cast<size_t>(at)] = name;
    return names;
  };
  // The blank line takes entry 1 and pushes the later names up by one: n1 lands in entry 2 and
  // n128 falls off the end.
  std::vector<std::string> after_empty_line = plain;
  after_empty_line.insert(after_empty_line.begin() + 1, "");
  after_empty_line.pop_back();
  const std::string long_name(70000, 'L');
  // The length is given because a string built from the bare literal would stop at the NUL.
  const std::string with_nul("a\0b", 3);
  // The names n0 to n127 with the comma after the last. Its length also serves the row that is one
  // name short, as a newline is as long as a comma: one character less cuts the text just after
  // n127.
  const std::string before_last = numbered_names(",", ",").substr(0, numbered_names(",", ",").find("n128"));
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> names;
    bool short_file;
  };
  // A line break ends an item even if it is empty, so CR LF, LF and a lone CR make three empty
  // items, while the last name needs no break after it. Quotes keep the blanks, commas and line
  // breaks inside them, hence the blank after the long name and the CR LF in the unclosed item.
  // The substr(3) and substr(4) calls cut off n0 and its line end, which those rows replace with
  // text of their own.
  const std::vector<Case> cases = {
      {"empty", "", {}, true},
      {"only line breaks", "\r\n\n\r", {"", "", ""}, true},
      {"one name short", numbered_names("\n", "").substr(0, before_last.size() - 1), with(128, ""), true},
      {"no final line end", numbered_names("\n", ""), plain, false},
      {"CR LF lines", numbered_names("\r\n", "\r\n"), plain, false},
      {"bare CR lines", numbered_names("\r", "\r"), plain, false},
      {"commas then a lone final CR", numbered_names(",", "\r"), plain, false},
      {"an empty line is an empty item", "n0\n\n" + numbered_names("\n", "\n").substr(3), after_empty_line,
       false},
      {"a long line", long_name + "\r\n" + numbered_names("\r\n", "").substr(4), with(0, long_name), false},
      {"a long quoted item with blanks around it",
       "  \"" + long_name + " \"\t junk\r\n" + numbered_names("\r\n", "").substr(4), with(0, long_name + " "),
       false},
      {"an unclosed quote runs to the end", before_last + "\"n128,\r\nstill", with(128, "n128,\r\nstill"),
       false},
      {"a NUL inside a name", numbered_names("\n", "").replace(0, 2, with_nul), with(0, with_nul), false},
      {"items past the last ignored", numbered_names(",", ",") + "extra,more\n", plain, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one table, so this old name must vanish even in those whose file ends before
    // entry 5.
    tables.Note_Names(5) = "left from before";
    bool failed_short = false;
    try {
      read_note_name_file(tables, write(c.content));
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), kFailurePastEndOfFile);
      failed_short = true;
    }
    EXPECT_EQ(failed_short, c.short_file);
    for (size_t n = 0; n <= 128; ++n) {
      ASSERT_EQ(tables.Note_Names(n), n < c.names.size() ? c.names[n] : "") << n;
    }
  }
}

// A folder given in the table's place opens but reads as empty: the table is short, not missing.
TEST_F(NoteNameFile, AFolderReadsAsAnEmptyTable) {
  const auto folder = temp_.path / "note-name-folder.tbl";
  std::filesystem::create_directories(folder);
  tables.Note_Names(0) = "left from before";
  try {
    read_note_name_file(tables, folder);
    FAIL() << "a folder must fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), kFailurePastEndOfFile);
  }
  EXPECT_EQ(tables.Note_Names(0), "");
}

// A pipe given in the table's place is read to its end, whatever its writer sends in pieces.
TEST_F(NoteNameFile, APipeIsReadToItsEnd) {
  const auto pipe = temp_.path / "note-name-pipe.tbl";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string content = numbered_names("\r\n", "");
  // Opening a pipe for reading waits for a writer, so the writing needs its own thread.
  std::thread writer([&] {
    std::ofstream out(pipe, std::ios::binary);
    // Pieces of 100 bytes cut through items: byte 500 falls between n101 and its CR LF, byte 600
    // inside n118. A reader that took a short piece for the end of the table would lose names
    // here.
    for (size_t at = 0; at < content.size(); at += 100) out << content.substr(at, 100) << std::flush;
  });
  read_note_name_file(tables, pipe);
  writer.join();
  std::filesystem::remove(pipe);
  for (size_t n = 0; n <= 128; ++n) EXPECT_EQ(tables.Note_Names(n), "n" + std::to_string(n));
}

// The index is the key plus 8: 6 is key -2 with B and E, 8 is key 0 with no letters, 10 is key 2
// with C and F. The letters need no file, as this table is freshly built. Keys -8 and 8 lie just
// outside the signatures and throw.
TEST(KeyLetters, EachKeyAltersItsLetters) {
  const PitchTables tables;
  EXPECT_EQ(tables.Key_Letters(1), "BEADGCF");
  EXPECT_EQ(tables.Key_Letters(6), "BE");
  EXPECT_EQ(tables.Key_Letters(8), "");
  EXPECT_EQ(tables.Key_Letters(10), "CF");
  EXPECT_EQ(tables.Key_Letters(14), "EADGCF");
  EXPECT_EQ(tables.Key_Letters(15), "BEADGCF");
  EXPECT_THROW(key_alters_letter(tables, -8, 'B'), Failure);
  EXPECT_THROW(key_alters_letter(tables, 8, 'B'), Failure);
}

}  // namespace
}  // namespace vellora
