#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

#include "score/bar_ordering.h"
#include "score_file_fixture.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file_items.h"

namespace vellora {
namespace {

using test::FileText;

// A locale whose decimal sign is a comma, as many desktops have.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class GlobalLocale {
 public:
  explicit GlobalLocale(const std::locale& locale) : before_(std::locale::global(locale)) {}
  ~GlobalLocale() { std::locale::global(before_); }

 private:
  std::locale before_;
};

ScoreFileSettings two_stave_settings() {
  ScoreFileSettings s;
  s.Interval_Direction = {1, 2};
  s.voices = {{0, 0}, {0, 0}};
  s.stave_names = {"(Staff  1)", "(Staff  2)"};
  return s;
}

TEST(ScoreFileFormat, WritesOneLineOfItemsInTheirOrder) {
  test::TestApp t;
  test::make_empty_score(t.app, 2, 20);
  t.app.score.stave_header(0, 1).Kind = ClefCode::Bass;
  const std::string file = write_score_file(t.app.score, two_stave_settings());

  std::string expected = "\"Vel 1.2.6\",20,0,2,120,10,";
  for (int r = 0; r < 10; ++r) expected += "1028,0,120,0,";
  expected += "0,0,1028,3,0,1028,";  // stave headers: clef, key, time
  expected += "1,2,";                // interval directions
  // Bar 1 of stave 0: three events (clef, key, time), then bars 2..10 empty.
  expected += "3,4,0,0,0,35,0,0,0,0,0,0,0,0,6,0,0,0,12,0,0,0,0,0,0,0,0,5,0,0,1028,75,0,0,0,0,0,0,0,0,";
  expected += "0,0,0,0,0,0,0,0,0,";
  EXPECT_EQ(file.substr(0, expected.size()), expected);
  EXPECT_TRUE(file.ends_with(",\"(Staff  1)\",\"(Staff  2)\",255,1\r\n"));
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 1);
}

TEST(ScoreFileFormat, NumbersArePlainDecimalsWithAPointWhateverTheLocale) {
  const GlobalLocale comma(std::locale(std::locale::classic(), new CommaDecimal));
  struct Case {
    double value;
    bool single;
    const char* text;
  } cases[] = {
      {11.5, true, "11.5"},  {10.75, true, "10.75"}, {0.1, true, "0.1"},
      {35, true, "35"},      {-0.0, true, "0"},      {1, false, "1"},
      {2.25, false, "2.25"}, {-3, false, "-3"},      {1e20, false, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    ItemWriter out;
    if (c.single)
      out.number(static_cast<float>(c.value));
    else
      out.number(c.value);
    const std::string line = out.finish();
    EXPECT_EQ(line, std::string(c.text) + "\r\n") << c.text;
    ItemReader in(line);
    if (c.single)
      EXPECT_EQ(in.single("x"), static_cast<float>(c.value)) << c.text;
    else
      EXPECT_EQ(in.real("x"), c.value) << c.text;
  }
  ItemWriter whole;
  whole.number(int16_t{-3});
  whole.number(int32_t{-2147483647 - 1});
  whole.number(int64_t{1} << 40);
  EXPECT_EQ(whole.finish(), "-3,-2147483648,1099511627776\r\n");
}

// Whole numbers among the other items, first or not, at the limits of what the writer takes: each
// item written once with its comma, the line reading back item for item.
TEST(ScoreFileFormat, WholeNumbersTakeTheirPlaceAmongOtherItems) {
  constexpr long long kLowest = std::numeric_limits<long long>::min();
  constexpr long long kHighest = std::numeric_limits<long long>::max();
  // An item: a whole number, or a text when `is_text`, or `count` empty texts at once.
  struct Item {
    long long value = 0;
    bool is_text = false;
    std::size_t count = 0;
  };
  const std::vector<std::vector<Item>> cases = {
      {{0}},
      {{kLowest}, {kHighest}},
      {{-1}, {9}, {10}, {-10}, {99999}, {100000}},
      {{0, true}, {7}},
      {{0, true, 3}, {-7}, {0, true, 2}, {kHighest}},
      {{5}, {0, true, 4}, {1LL << 53}},
  };
  for (const auto& items : cases) {
    ItemWriter out;
    std::string expected;
    for (const Item& item : items) {
      const std::size_t texts = item.count > 0 ? item.count : item.is_text ? 1 : 0;
      if (item.count > 0)
        out.empty_texts(item.count);
      else if (item.is_text)
        out.text("");
      else
        out.number(item.value);
      for (std::size_t i = 0; i < std::max<std::size_t>(texts, 1); ++i) {
        if (!expected.empty()) expected += ',';
        expected += texts > 0 ? "\"\"" : std::to_string(item.value);
      }
    }
    const std::string line = out.finish();
    EXPECT_EQ(line, expected + "\r\n");
    ItemReader in(line);
    for (const Item& item : items) {
      if (item.is_text) {
        for (std::size_t i = 0; i < std::max<std::size_t>(item.count, 1); ++i)
          EXPECT_EQ(in.text("t"), "") << line;
      } else if (item.value >= -(1LL << 53) && item.value <= (1LL << 53)) {
        EXPECT_EQ(in.whole("x", kLowest, kHighest), item.value) << line;
      } else {
        in.text("beyond what a double holds exactly");
      }
    }
    EXPECT_TRUE(in.at_end()) << line;
  }
}

TEST(ScoreFileFormat, ALineHandedOnPieceByPieceIsTheLineWrittenWhole) {
  // Lines of a few items, of about one piece and of many pieces.
  for (const int items : {1, 7000, 60000}) {
    SCOPED_TRACE(items);
    ItemWriter whole;
    std::vector<std::string> pieces;
    ItemWriter in_pieces([&](std::string_view piece) { pieces.emplace_back(piece); });
    for (ItemWriter* out : {&whole, &in_pieces}) {
      for (int i = 0; i < items; ++i) {
        out->number(i * 37 - 1000);
        if (i % 5 == 0) out->text("t" + std::to_string(i));
        if (i % 7 == 0) out->number(static_cast<float>(i) / 4);
      }
    }
    const std::string line = whole.finish();
    EXPECT_EQ(in_pieces.finish(), "");
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, line);
    // The writer hands the line on as soon as it holds 64 KiB, and never holds much more.
    ASSERT_FALSE(pieces.empty());
    for (size_t i = 0; i + 1 < pieces.size(); ++i) EXPECT_GE(pieces[i].size(), 65536u);
    for (const std::string& piece : pieces) EXPECT_LT(piece.size(), 65536u + 32u);
    EXPECT_EQ(pieces.size() > 1, line.size() > 65536 + 32);
  }
}

TEST(ScoreFileFormat, TextsKeepEveryByteButDoubleQuotes) {
  std::string every_byte;
  for (int c = 0; c < 256; ++c) every_byte += static_cast<char>(c);
  ItemWriter out;
  out.text(every_byte);
  out.text("");
  out.text("   ");
  out.text("say \"hi\"");
  const std::string line = out.finish();
  ItemReader in(line);
  std::string expected = every_byte;
  expected.erase(expected.find('"'), 1);
  EXPECT_EQ(in.text("t"), expected);
  EXPECT_EQ(in.text("t"), "");
  EXPECT_EQ(in.text("t"), "   ");
  EXPECT_EQ(in.text("t"), "say hi");
  EXPECT_TRUE(in.at_end());

  // A text written without double quotes around it reads as a save would write it back: a text
  // of a fermata's sign that kept its quotes sorted as a dynamic does, and the bar's events came
  // back from the next load in another order.
  ItemReader bare("|\")\", a\"b\"c ,\"d\",\r\n");
  std::string into = "kept storage";
  bare.text_into(into, "t");
  EXPECT_EQ(into, "|)");
  EXPECT_EQ(bare.text("t"), "abc");
  EXPECT_EQ(bare.text("t"), "d");
  EXPECT_EQ(bare.text("t"), "");
  EXPECT_TRUE(bare.at_end());
}

// What ItemReader::whole makes of an item or says of it, "=" and the number when taken.
std::string whole_read(const std::string& item, long long low, long long high) {
  const std::string line = item + ",5\r\n";
  ItemReader in(line);
  try {
    return "=" + std::to_string(in.whole("x", low, high));
  } catch (const ScoreFileError& e) {
    return e.what();
  }
}

TEST(ScoreFileFormat, WholeNumbersReadInEveryFormTheRulesTake) {
  struct Case {
    const char* item;
    long long low, high;
    const char* read;
  } cases[] = {
      {"", -5, 5, "=0"},
      {"  ", -5, 5, "=0"},
      {"0", 0, 0, "=0"},
      {"-0", -1, 1, "=0"},
      {"-0", 1, 9, "Item 1 (x) is out of range: 0."},
      {"+7", 0, 9, "=7"},
      {"007", 0, 9, "=7"},
      {" -32768 ", -32768, 32767, "=-32768"},
      {"32768", -32768, 32767, "Item 1 (x) is out of range: 32768."},
      {"999999999999999", 0, 999999999999999, "=999999999999999"},
      {"-999999999999999", -999999999999999, 0, "=-999999999999999"},
      {"9007199254740993", 0, 1LL << 60, "=9007199254740992"},
      {"0000000000000012", 0, 20, "=12"},
      {"2.5", 0, 9, "=2"},
      {"3.5", 0, 9, "=4"},
      {"-2.5", -9, 9, "=-2"},
      {".5", -9, 9, "=0"},
      {"7.", 0, 9, "=7"},
      {"1e1", 0, 99, "=10"},
      {"1E+1", 0, 99, "=10"},
      {"+", 0, 9, "Item 1 (x) is not a number: \"+\"."},
      {"-", 0, 9, "Item 1 (x) is not a number: \"-\"."},
      {"+-1", -9, 9, "Item 1 (x) is not a number: \"+-1\"."},
      {"1 2", 0, 99, "Item 1 (x) is not a number: \"1 2\"."},
      {"0x1", 0, 9, "Item 1 (x) is not a number: \"0x1\"."},
      {"\"3\"", 0, 9, "Item 1 (x) is a text where a number belongs."},
      {"1e999", 0, 9, "Item 1 (x) is out of range."},
  };
  for (const Case& c : cases) EXPECT_EQ(whole_read(c.item, c.low, c.high), c.read) << "[" << c.item << "]";
}

// Whole numbers one after another, each taken up to its comma, the items counted for the messages
// whatever form each number has.
TEST(ScoreFileFormat, WholeNumbersInARowAreTakenOneAfterAnother) {
  constexpr long long kHighest = std::numeric_limits<long long>::max();
  ItemReader in("7,-12,123456789012345,1234567890123456,-0,8 ,+9, 3,42\r\n");
  EXPECT_EQ(in.whole("x", 0, 9), 7);
  EXPECT_EQ(in.whole("x", -99, 0), -12);
  EXPECT_EQ(in.whole("x", 0, kHighest), 123456789012345);
  EXPECT_EQ(in.whole("x", 0, kHighest), 1234567890123456);
  EXPECT_EQ(in.whole("x", -1, 1), 0);
  EXPECT_EQ(in.whole("x", 0, 9), 8);
  EXPECT_EQ(in.whole("x", 0, 9), 9);
  EXPECT_EQ(in.whole("x", 0, 9), 3);
  try {
    in.whole("x", 0, 9);
    ADD_FAILURE() << "42 was taken";
  } catch (const ScoreFileError& e) {
    EXPECT_STREQ(e.what(), "Item 9 (x) is out of range: 42.");
  }
  ItemReader short_range("5,-6,70,1\r\n");
  EXPECT_EQ(short_range.whole("x", -9, 9), 5);
  EXPECT_EQ(short_range.whole("x", -9, 9), -6);
  try {
    short_range.whole("x", -9, 9);
    ADD_FAILURE() << "70 was taken";
  } catch (const ScoreFileError& e) {
    EXPECT_STREQ(e.what(), "Item 3 (x) is out of range: 70.");
  }
}

// Texts read one by one, and the same texts with the runs of empty ones taken at once, leave the
// reader at the same place: the same texts, the same items counted, the same end.
TEST(ScoreFileFormat, ARunOfEmptyTextsTakenAtOnceIsReadAsItemByItem) {
  const auto empties = [](int count) {
    std::string items;
    for (int i = 0; i < count; ++i) items += "\"\",";
    return items;
  };
  // Runs longer than the reader takes in one piece, and runs that one piece does not match whole.
  const std::string long_runs[] = {
      empties(9) + "\"a\"," + empties(10) + "7\r\n",
      empties(20) + "7\r\n",
      empties(19) + "\"\"\r\n7",
      empties(7) + "\"\"x," + empties(12) + "7",
      empties(11) + "\"\" ," + empties(8) + "7",
      empties(16) + "\"\"",
      empties(17) + "\"",
      empties(8) + "\"\"\"\"," + empties(11) + "7",
  };
  std::vector<std::string> lines = {
      "\"\",\"\",\"\",\"a\",\"\",\"\",7\r\n",
      "\"\",\"\",\"\",\"\"\r\n",
      "\"\",\"\",\"\",\"\",",
      "\"\",\"\" ,\"\",\r\n\"\",\"\"\r\n\"\",x,",
      "\"\", \"\",\"\"\"\",\"\",\"\",",
      "\"\",\"\"",
      "\"\",\"",
      ",,\"\",\"\",",
      "",
  };
  lines.insert(lines.end(), std::begin(long_runs), std::end(long_runs));
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // Twenty texts and then a number, or what refuses them, with the reader's end.
    const auto read = [&](bool runs_at_once) {
      ItemReader in(line);
      std::string taken;
      try {
        for (int i = 0; i < 20; ++i) {
          const std::size_t run = runs_at_once ? in.empty_texts(static_cast<std::size_t>(20 - i)) : 0;
          taken += std::string(run, '.');
          i += static_cast<int>(run);
          if (i == 20) break;
          taken += "[" + in.text("t") + "]";
        }
        taken += std::to_string(in.whole("n", 0, 9));
      } catch (const ScoreFileError& e) {
        taken += e.what();
      }
      return taken + (in.at_end() ? " end" : " more") + (in.last_item_closed() ? " closed" : " open");
    };
    // An empty text is "[]" read by itself and "." taken in a run: either is one empty text.
    const auto texts_alike = [](std::string taken) {
      for (std::size_t at = taken.find("[]"); at != std::string::npos; at = taken.find("[]", at))
        taken.replace(at, 2, ".");
      return taken;
    };
    EXPECT_EQ(texts_alike(read(true)), texts_alike(read(false)));
  }
}

TEST(ScoreFileFormat, VersionComesFromTheTagsFifthSeventhAndNinthCharacters) {
  const std::pair<const char*, int> cases[] = {{"Vel", 100},       {"Vel 1.2.6", 126}, {"Vel 1.1.6", 116},
                                               {"Vel 1.0.2", 102}, {"Vel 1.x.3", 103}, {"Vel 1.2", 120},
                                               {"Vellora", 0},     {"XYZ 1.1.6", 116}};
  for (const auto& [tag, version] : cases) EXPECT_EQ(ScoreFileVersion(tag), version) << tag;
}

class RichScore : public ::testing::Test {
 protected:
  RichScore() {
    test::build_rich_score(app);
    test::set_rich_settings(app);
    settings = score_file_settings_of_rich();
  }
  ScoreFileSettings score_file_settings_of_rich() {
    ScoreFileSettings s;
    s.Score_Tempo = 96;
    s.Interval_Direction = {2, 1, 0};
    s.voices = {{40, 0}, {41, 1}, {42, kChannelOff}};
    s.stave_names = {"Violin", "Cello \xB7 solo", ""};
    s.title_rtf = app.title_page_window.title_box.text_rtf();
    s.first_bar_number = 5;
    return s;
  }

  test::TestApp t;
  Application& app = t.app;
  ScoreFileSettings settings;
};

TEST_F(RichScore, ReadsBackTableByTableAndWritesTheSameBytesAgain) {
  const std::string file = write_score_file(app.score, settings);
  const ScoreFileContents read = read_score_file(file);
  EXPECT_EQ(read.version, kScoreFileVersion);
  test::expect_same_tables(app.score, read.score);
  EXPECT_EQ(read.score.Max_Events_Per_Bar, 40);
  EXPECT_TRUE(read.settings == settings);
  EXPECT_TRUE(score_file_settings(app.score_file_context()) == settings);
  EXPECT_TRUE(read.has_first_bar_number);
  EXPECT_FALSE(read.rebuild);
  // Nothing of the undo, braille or renumbering tables comes from a file.
  EXPECT_EQ(read.score.Undo_Page_Number, -1);
  EXPECT_EQ(read.score.Bar_Number_Offset.upper(), 0);
  EXPECT_EQ(write_score_file(read.score, read.settings), file);
}

TEST_F(RichScore, IsReadAcrossLinesWithBlanksAroundItems) {
  std::string file = write_score_file(app.score, settings);
  // No text of this score holds a comma: every comma separates items.
  std::string spread;
  for (char c : file) spread += c == ',' ? std::string(" ,\r\n\t ") : std::string(1, c);
  const ScoreFileContents read = read_score_file(spread);
  test::expect_same_tables(app.score, read.score);
  EXPECT_TRUE(read.settings == settings);
}

// A file handed on in pieces of `piece` bytes, as the load hands on a file it reads.
ScoreFileContents read_in_pieces(std::string_view file, std::size_t piece) {
  std::size_t at = 0;
  return read_score_file(
      [&](std::string& more) {
        more.append(file.substr(at, piece));
        at = std::min(file.size(), at + piece);
      },
      file.size());
}

// The refusal of a file, or nothing for a file read.
std::string refusal_of(const std::function<ScoreFileContents()>& read) {
  try {
    read();
  } catch (const ScoreFileError& error) {
    return error.what();
  }
  return {};
}

// Read piece by piece, a file gives what it gives read whole, whatever the size of its pieces: an
// item, a text or a run of empty texts that a piece ends inside is read as one, and what has been
// read is let go of as the reading goes on. A cut file is refused in the same words, and what
// follows the last item is counted alike.
TEST_F(RichScore, ReadPieceByPieceItReadsAsWhole) {
  // Long texts make a file of many pieces, spread over lines with blanks around its items.
  for (int i = 0; i < 300; ++i)
    app.score.Text_Strings(600 + i) = std::string(1000, static_cast<char>('a' + i % 26));
  std::string file;
  for (char c : write_score_file(app.score, settings))
    file += c == ',' ? std::string(" ,\r\n\t ") : std::string(1, c);
  ASSERT_GT(file.size(), 4 * kScoreFilePieceBytes);
  const ScoreFileContents whole = read_score_file(file);
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{3}, std::size_t{4096}, kScoreFilePieceBytes + 7}) {
    SCOPED_TRACE(piece);
    const ScoreFileContents read = read_in_pieces(file, piece);
    test::expect_same_tables(whole.score, read.score);
    EXPECT_TRUE(read.settings == whole.settings);
    EXPECT_EQ(read.bytes_after, 0u);
    EXPECT_EQ(read_in_pieces(file + "MORE", piece).bytes_after, read_score_file(file + "MORE").bytes_after);
    for (std::size_t length = 1; length < file.size(); length += 9973) {
      const std::string_view cut = std::string_view(file).substr(0, length);
      EXPECT_EQ(refusal_of([&] { return read_in_pieces(cut, piece); }),
                refusal_of([&] { return read_score_file(cut); }))
          << length;
    }
  }
}

// Save writes no selection, but a file saved with a selected event (the mark 32 on its kind)
// still reads, with the mark.
TEST_F(RichScore, AFileHoldingASelectedEventIsRead) {
  std::string file = write_score_file(app.score, settings);
  const std::string note = ",1,1,2,0,64,8,";  // bar 3 of the second page: one note, E4
  ASSERT_EQ(file.find(note), file.rfind(note));
  ASSERT_NE(file.find(note), std::string::npos);
  file.replace(file.find(note), note.size(), ",1,33,2,0,64,8,");
  const ScoreFileContents read = read_score_file(file);
  EXPECT_EQ(read.score.event(1, 0, 3, 1).Kind, EventKind::Note | KindHighlight);
}

TEST_F(RichScore, EveryCutOfTheFileIsRefused) {
  const std::string file = write_score_file(app.score, settings);
  // Dropping only the final line feed leaves a whole file ended by its carriage return.
  for (std::size_t length = 0; length + 1 < file.size(); ++length)
    EXPECT_THROW(read_score_file(std::string_view(file).substr(0, length)), ScoreFileError) << length;
}

TEST_F(RichScore, AChangedByteIsRefusedOrReadAsAScoreThatSavesAndReadsAlike) {
  const std::string file = write_score_file(app.score, settings);
  int refused = 0;
  for (std::size_t i = 0; i < file.size(); i += 3) {
    for (char replacement : {'9', ',', '"', '-'}) {
      std::string changed = file;
      changed[i] = replacement;
      try {
        const ScoreFileContents read = read_score_file(changed);
        const std::string again = write_score_file(read.score, read.settings);
        const ScoreFileContents reread = read_score_file(again);
        EXPECT_EQ(write_score_file(reread.score, reread.settings), again) << i << replacement;
      } catch (const ScoreFileError& error) {
        EXPECT_GT(std::strlen(error.what()), 10u);
        ++refused;
      }
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(ScoreFileFormat, DoubleQuotesAreLeftOutOfTextsLyricsAndNames) {
  test::TestApp t;
  test::make_empty_score(t.app, 2, 4);
  t.app.score.Text_Strings(1) = "\"dolce\"";
  t.app.score.Lyric_Text(1, 2) = "a \"b\" c";
  ScoreFileSettings settings = two_stave_settings();
  settings.stave_names[0] = "\"Lead\"";
  const ScoreFileContents read = read_score_file(write_score_file(t.app.score, settings));
  EXPECT_EQ(read.score.Text_Strings(1), "dolce");
  EXPECT_EQ(read.score.Lyric_Text(1, 2), "a b c");
  EXPECT_EQ(read.settings.stave_names, (std::vector<std::string>{"Lead", "(Staff  2)"}));
  EXPECT_TRUE(read.score.Score == t.app.score.Score);
}

TEST(ScoreFileFormat, EventsStoredWithoutAnIdGetIdsAfterTheLargestOfTheFile) {
  test::TestApp t;
  test::make_empty_score(t.app, 1, 4);
  ScoreTables& s = t.app.score;
  test::add_event(t.app, 0, 0, 2, {.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10}).EventId =
      0;
  test::add_event(t.app, 0, 0, 2, {.Kind = EventKind::Note, .Beat = 2, .Value = 62, .Duration = 10}).EventId =
      7;
  test::add_event(t.app, 0, 0, 1, {.Kind = EventKind::Note, .Beat = 1, .Value = 64, .Duration = 10}).EventId =
      0;
  const ScoreFileContents read = read_score_file(write_score_file(s, two_stave_settings()));
  const ScoreTables& r = read.score;
  // The clef, key and time that open the page keep the id 0.
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(r.event(0, 0, 1, slot).EventId, 0);
  EXPECT_EQ(r.event(0, 0, 1, 4).EventId, 8);
  EXPECT_EQ(r.event(0, 0, 2, 1).EventId, 9);
  EXPECT_EQ(r.event(0, 0, 2, 2).EventId, 7);
  EXPECT_EQ(r.Last_Event_Id, 9);
  EXPECT_EQ(r.Event_Locator(8), (EventLocation{0, 0, 1, 4}));
  EXPECT_EQ(r.Event_Locator(9), (EventLocation{0, 0, 2, 1}));
  EXPECT_EQ(r.Event_Locator(7), (EventLocation{0, 0, 2, 2}));
}

// A file may hold an event before the clef, key and time that open the page (an older program
// ordered an event before the first beat of a page's first bar ahead of them). Those keep the id 0
// in whatever slot, so that such a file is read back as it was and saves to the same bytes; any
// other event stored without an id in the slots they usually hold is numbered.
TEST(ScoreFileFormat, ThePageOpeningSignsKeepNoIdWhereverTheBarHoldsThem) {
  test::TestApp t;
  test::make_empty_score(t.app, 1, 4);
  ScoreTables& s = t.app.score;
  // The event in the bar's last slot moved to its first, the others one slot on.
  const auto to_first_slot = [&s] {
    for (int slot = s.count(0, 0, 1); slot > 1; --slot)
      std::swap(s.event(0, 0, 1, slot), s.event(0, 0, 1, slot - 1));
    for (int slot = 1; slot <= s.count(0, 0, 1); ++slot)
      if (const int32_t id = s.event(0, 0, 1, slot).EventId; id != 0)
        s.Event_Locator(id).Slot = static_cast<int16_t>(slot);
  };
  test::add_event(t.app, 0, 0, 1, {.Kind = EventKind::Note, .Beat = 1, .Value = 62, .Duration = 10});
  const ScoreEvent before_first_beat{.Kind = EventKind::Note, .Value = 60, .Duration = 10};
  const int32_t early = test::add_event(t.app, 0, 0, 1, before_first_beat).EventId;
  to_first_slot();
  const auto kinds = [](const ScoreTables& score) {
    std::vector<int16_t> found;
    for (int slot = 1; slot <= score.count(0, 0, 1); ++slot) found.push_back(score.event(0, 0, 1, slot).Kind);
    return found;
  };
  ASSERT_EQ(kinds(s), (std::vector<int16_t>{EventKind::Note, EventKind::Clef, EventKind::KeySig,
                                            EventKind::TimeSig, EventKind::Note}));
  const std::string file = write_score_file(s, two_stave_settings());
  const ScoreFileContents read = read_score_file(file);
  test::expect_same_tables(s, read.score);
  EXPECT_TRUE(write_score_file(read.score, read.settings) == file) << "saved again to other bytes";

  // A rest stored without an id before the signs.
  test::add_event(t.app, 0, 0, 1, {.Kind = EventKind::Rest, .Value = RestValue, .Duration = 10}).EventId = 0;
  to_first_slot();
  std::swap(s.event(0, 0, 1, 1), s.event(0, 0, 1, 2));
  s.Event_Locator(early).Slot = 1;
  ASSERT_EQ(kinds(s), (std::vector<int16_t>{EventKind::Note, EventKind::Rest, EventKind::Clef,
                                            EventKind::KeySig, EventKind::TimeSig, EventKind::Note}));
  const ScoreTables r = read_score_file(write_score_file(s, two_stave_settings())).score;
  EXPECT_EQ(r.event(0, 0, 1, 1).EventId, early);
  EXPECT_EQ(r.event(0, 0, 1, 2).EventId, r.Last_Event_Id);
  EXPECT_EQ(r.Event_Locator(r.Last_Event_Id), (EventLocation{0, 0, 1, 2}));
  for (int slot = 3; slot <= 5; ++slot) EXPECT_EQ(r.event(0, 0, 1, slot).EventId, 0) << slot;
}

TEST(ScoreFileFormat, EmptyAndSignedItemsReadAsTheRulesSay) {
  // One stave, two bar cells: two bars, two bar records; the first start tick empty, numbers
  // with a plus sign or without a leading zero.
  FileText f;
  f.text("Vel 1.2.6").nums(2, 0, 1, 120, 2);
  f.nums(1028, -3, 120).raw("").nums(1028, 0, 120).num("+7.0");
  f.nums(0, -3, 1028, 1).num(0).num(0).texts(kTextStringCount);
  f.text("").text("").text("").nums(0, 0).text("Solo").num(255).num(".5");
  const ScoreFileContents read = read_score_file(f.str());
  EXPECT_EQ(read.score.Bar_Table(1).StartTick, 0);
  EXPECT_EQ(read.score.Bar_Table(1).Key, -3);
  EXPECT_EQ(read.score.Bar_Table(2).StartTick, 7);
  EXPECT_EQ(read.score.event(0, 0, 0, 0).Beat, -3);
  EXPECT_EQ(read.settings.first_bar_number, 0.5);
  EXPECT_EQ(read.settings.stave_names, std::vector<std::string>{"Solo"});
}

// A file holding fewer bar records than the score has bars: every later bar gets a record of its
// own with the last record's time, key and tempo (as the bars are read) and no start tick, so that
// looking a bar's record up by its number never runs off the table.
TEST(ScoreFileFormat, BarsAfterTheLastRecordTakeItsTimeKeyAndTempo) {
  for (const int records : {2, 0}) {
    SCOPED_TRACE(records);
    FileText f;
    f.text("Vel 1.2.6").nums(4, 0, 1, 120, records);  // one stave, four bars
    if (records == 2) f.nums(1028, -3, 120, 0).nums(time_sig_word(3, 4), 2, 90, 5);
    f.nums(0, -3, 1028, 1).nums(0, 0, 0, 0).texts(kTextStringCount);
    // The lyric lines of the stave's bars, from bar 0.
    f.text("").text("").text("").text("").text("").nums(0, 0).text("Solo").num(255).num(".5");
    const ScoreTables read = read_score_file(f.str()).score;
    ASSERT_EQ(read.Bar_Table.upper(), 4);
    const BarInfo last = records == 2
                             ? BarInfo{.TimeSig = time_sig_word(3, 4), .Tempo = 90, .StartTick = 0, .Key = 2}
                             : BarInfo{};
    for (int bar = records + 1; bar <= 4; ++bar) EXPECT_EQ(read.Bar_Table(bar), last) << bar;
    if (records == 2) {
      EXPECT_EQ(read.Bar_Table(2).StartTick, 5);
    }
  }
}

}  // namespace
}  // namespace vellora
