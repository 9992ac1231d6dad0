// Whole NIFF files with slurs, ties, dynamics, hairpins, tuplets, signs on notes, lyrics, texts and
// repeat signs, imported as the Load Niff command imports them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "app/application.h"
#include "niff/niff_builder.h"
#include "niff/niff_import.h"
#include "niff/niff_marks_fixture.h"
#include "niff/niff_marks_score.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

using namespace test::niff;

// One stave of music: a note value in whole notes, a staff step (0 the bottom line).
std::string note_chunk(int step, int num, int den, const std::string& tags = {}) {
  return chunk("note", octets({4, step}) + be16(num) + be16(den) + tags);
}
std::string measure(int whole_notes) { return time_slice(1, whole_notes, 1); }
std::string slice(int num, int den) { return time_slice(2, num, den); }
std::string object(int id) { return tag(0x12, be16(id)); }
// The placement y: positive below the stave.
std::string placed(int y) { return tag(0x01, be16(0) + be16(y)); }
std::string triplet() { return tag(0x2D, be16(3) + be16(8) + be16(2) + be16(8) + octets({0})); }

// The strings the lyric and text chunks point into, at these offsets.
const std::string kStrings("\0Hap-\0py\0birth\0Allegro\0param 3\0Violin\0", 39);
constexpr int kHap = 1, kPy = 6, kBirth = 9, kAllegro = 15, kParam = 23, kViolin = 31;

// The whole import runs in the application: it reads the file it is given through the main frame
// and fills the settings dialog.
class NiffMarksImport : public ::testing::Test {
 protected:
  NiffMarksImport() { read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile); }

  std::vector<ScoreEvent> all_of_kind(int16_t kind) const {
    return test::all_events_of_kind(app.score, kind);
  }
  // A file of one stave whose music is the chunks given, in 4/4 from its first measure.
  bool import(const std::vector<std::string>& music) {
    const std::string lengths =
        clt({{"part", 10}, {"stbl", -1}, {"pghd", 0}, {"syhd", 0}, {"sthd", 0}, {"tmsl", 5}, {"note", 6},
             {"rest", 6},  {"time", 2},  {"keys", 1}, {"barl", 1}, {"slur", 0}, {"tie ", 0}, {"hrpn", 1},
             {"dynm", 1},  {"tupl", 0},  {"acdl", 1}, {"artc", 1}, {"ornm", 2}, {"tmlo", 1}, {"lyrc", 3},
             {"text", 2},  {"rept", 3},  {"fing", 1}, {"stem", 0}});
    const std::string setup =
        list("setp", {lengths, list("prts", {chunk("part", octets({0, 1, 0, 1, 0, 7, 1, 0, 0, 0}))}),
                      chunk("stbl", kStrings)});
    std::vector<std::string> staff = {chunk("sthd"), measure(0), chunk("time", octets({4, 4}))};
    staff.insert(staff.end(), music.begin(), music.end());
    const std::string data =
        list("data", {list("page", {chunk("pghd"), list("syst", {chunk("syhd"), list("staf", staff)})})});
    const auto path = t.temp.path / "marks.nif";
    test::write_bytes(path, form({setup, data}));
    app.main_frame.File_Path = path.string();
    return NIFFRead_Import(app.niff_context());
  }

  // The events of a kind in bar `bar` of page 0, stave 0.
  std::vector<ScoreEvent> in_bar(int16_t kind, int bar) const {
    return test::events_of_kind(app.score, kind, 0, 0, bar);
  }

  const ScoreEvent* note_at(int bar, int beat, int tick) const {
    for (int slot = 1; slot <= app.score.count(0, 0, bar); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, bar, slot);
      if ((e.Kind == EventKind::AddedNote || e.Kind == EventKind::Note) && e.Beat == beat && e.Ticks == tick)
        return &e;
    }
    return nullptr;
  }

  std::string text_of(const ScoreEvent& e) const { return app.score.Text_Strings(e.GlyphChar); }

  bool dialogs_quiet() const { return t.dialogs.messages().empty(); }

  test::TestApp t;
  Application& app = t.app;
};

TEST_F(NiffMarksImport, TiesAcrossBarsAndSlursByTime) {
  ASSERT_TRUE(import({slice(0, 1), note_chunk(2, 1, 4), chunk("tie ", object(3)),  //
                      slice(1, 4), chunk("slur", object(1)), note_chunk(3, 1, 4), slice(2, 4),
                      note_chunk(4, 1, 2), chunk("slur", object(1)),  //
                      measure(1), slice(0, 1), note_chunk(2, 1, 4), chunk("tie ", object(3))}));
  const ScoreEvent* tied_from = note_at(1, 1, 0);
  const ScoreEvent* tied_to = note_at(2, 1, 0);
  ASSERT_NE(tied_from, nullptr);
  ASSERT_NE(tied_to, nullptr);

  const auto starts = in_bar(EventKind::TieSlurStart, 1);
  const auto ends1 = in_bar(EventKind::TieSlurEnd, 1);
  const auto ends2 = in_bar(EventKind::TieSlurEnd, 2);
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(ends1.size(), 1u);
  ASSERT_EQ(ends2.size(), 1u);
  // The slur from beat 2 to beat 3 of bar 1, on no note of its own.
  const ScoreEvent& slur_start = starts[0].Beat == 2 ? starts[0] : starts[1];
  const ScoreEvent& tie_start = starts[0].Beat == 2 ? starts[1] : starts[0];
  EXPECT_EQ(slur_start.PartnerId, ends1[0].EventId);
  EXPECT_EQ(ends1[0].Beat, 3);
  EXPECT_EQ(slur_start.Value, 0);
  // The tie from the note of bar 1 to the note of bar 2.
  EXPECT_EQ(tie_start.Beat, 1);
  EXPECT_EQ(tie_start.PartnerId, ends2[0].EventId);
  EXPECT_EQ(ends2[0].PartnerId, tie_start.EventId);
  EXPECT_EQ(tie_start.Value, tied_from->EventId);
  EXPECT_EQ(ends2[0].Value, tied_to->EventId);
  EXPECT_TRUE(dialogs_quiet());
}

TEST_F(NiffMarksImport, ATieWhoseEndNeverComesIsDropped) {
  ASSERT_TRUE(import({slice(0, 1), note_chunk(2, 1, 4), chunk("tie ", object(0)), chunk("slur", object(-1)),
                      chunk("tie ", object(-5))}));
  EXPECT_TRUE(all_of_kind(EventKind::TieSlurStart).empty());
  EXPECT_TRUE(all_of_kind(EventKind::TieSlurEnd).empty());
  EXPECT_TRUE(dialogs_quiet());
}

TEST_F(NiffMarksImport, DynamicsAboveAndBelow) {
  ASSERT_TRUE(import({slice(0, 1), note_chunk(2, 1, 1), chunk("dynm", octets({6}) + placed(40)),  //
                      slice(1, 4), chunk("dynm", octets({3}) + placed(-40)),                      //
                      slice(2, 4), chunk("dynm", octets({25}))}));
  const auto texts = in_bar(EventKind::Expression, 1);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(text_of(texts[0]), "mf");
  EXPECT_EQ(texts[0].StaffY, 1200);
  EXPECT_EQ(texts[0].Beat, 1);
  EXPECT_EQ(text_of(texts[1]), "pp");
  EXPECT_EQ(texts[1].StaffY, 200);
  EXPECT_EQ(texts[1].Beat, 2);
  // No placement of its own: the last one read (above); a code of no word: an empty text.
  EXPECT_EQ(text_of(texts[2]), "");
  EXPECT_EQ(texts[2].StaffY, 200);
  EXPECT_EQ(texts[2].Beat, 3);
}

TEST_F(NiffMarksImport, HairpinsWhateverTheirIdsAndSplitAtTheRowEnd) {
  ASSERT_TRUE(
      import({slice(1, 4), chunk("hrpn", octets({2}) + object(1)),                             //
              chunk("hrpn", octets({1}) + object(2)), chunk("hrpn", octets({1}) + object(2)),  //
              measure(1), measure(2), measure(3), slice(2, 4), chunk("hrpn", octets({2}) + object(1))}));
  const auto cres = all_of_kind(EventKind::Crescendo);
  const auto decres = all_of_kind(EventKind::Decrescendo);
  // The crescendo from bar 1 beat 2 to bar 4 beat 3, in two pieces; the decrescendo within its slice
  // to the end of bar 1.
  ASSERT_EQ(cres.size(), 4u);
  ASSERT_EQ(decres.size(), 2u);
  EXPECT_EQ(in_bar(EventKind::Crescendo, 1).at(0).Beat, 2);
  EXPECT_EQ(in_bar(EventKind::Crescendo, 2).at(0).Beat, 5);
  EXPECT_EQ(in_bar(EventKind::Crescendo, 2).at(0).Ticks, 16);
  EXPECT_EQ(in_bar(EventKind::Crescendo, 3).at(0).Beat, 0);
  EXPECT_EQ(in_bar(EventKind::Crescendo, 3).at(0).Ticks, 32);
  EXPECT_EQ(in_bar(EventKind::Crescendo, 4).at(0).Beat, 3);
  const auto decres1 = in_bar(EventKind::Decrescendo, 1);
  ASSERT_EQ(decres1.size(), 2u);
  const ScoreEvent& closing = decres1[0].Value == HairpinSecondPoint ? decres1[0] : decres1[1];
  EXPECT_EQ(closing.Beat, 5);
  EXPECT_EQ(closing.Ticks, 0);
}

// The hairpins go in after the reading, each pair where the file puts it; the user finds the
// cursor where any import leaves it, at the start of the score, not at the last marker placed.
TEST_F(NiffMarksImport, AfterTheHairpinsTheCursorStandsAtTheScoresStart) {
  ASSERT_TRUE(import({slice(1, 4), chunk("hrpn", octets({2}) + object(1)), measure(1), measure(2),
                      slice(3, 4), chunk("hrpn", octets({2}) + object(1))}));
  ASSERT_EQ(all_of_kind(EventKind::Crescendo).size(), 4u);
  const Registers& reg = app.reg;
  EXPECT_EQ(std::make_tuple(reg.Current_Page, reg.Current_Line, reg.Current_Stave, reg.Current_Bar),
            std::make_tuple(0, 0, 0, 1));
}

TEST_F(NiffMarksImport, TripletsGetTheirMarkAndTheirOwnNoteValues) {
  struct Case {
    int den;  // of each note: 12 quavers, 24 semiquavers, 6 crotchets
    float member;
    float span;
  };
  for (const Case& c : {Case{12, 8, 10}, Case{24, 6, 8}, Case{6, 10, 12}}) {
    ASSERT_TRUE(import({slice(0, 1), chunk("tupl", object(2) + triplet()), note_chunk(4, 1, c.den),  //
                        slice(1, c.den), note_chunk(5, 1, c.den), slice(2, c.den), note_chunk(6, 1, c.den),
                        slice(3, c.den), note_chunk(4, c.den - 3, c.den)}));
    const auto marks = in_bar(EventKind::Tuplet, 1);
    ASSERT_EQ(marks.size(), 1u) << c.den;
    EXPECT_EQ(marks[0].Duration, c.span) << c.den;
    EXPECT_EQ(marks[0].Beat, 1);
    EXPECT_EQ(marks[0].Ticks, 0);
    EXPECT_EQ(marks[0].EntryX, 3);
    EXPECT_EQ(marks[0].GlyphChar & ~32, 'G');
    int members = 0;
    for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, 1, slot);
      if ((e.Flags & EventFlags::TupletMember) == 0) continue;
      ++members;
      EXPECT_EQ(e.Duration, c.member) << c.den;
    }
    EXPECT_EQ(members, 3) << c.den;
  }
}

TEST_F(NiffMarksImport, SignsOnTheNoteJustRead) {
  ASSERT_TRUE(import({chunk("keys", octets({1})),                                    // G major
                      chunk("acdl", octets({3})),                                    // before any note
                      slice(0, 1), note_chunk(1, 1, 4), chunk("acdl", octets({3})),  // F natural
                      chunk("artc", octets({3})), chunk("artc", octets({4})),        // tenuto, then mezzo
                      chunk("fing", octets({2})),                                    // passed over
                      slice(1, 4), note_chunk(8, 3, 4), chunk("artc", octets({2})),  // accent
                      chunk("artc", octets({8})),                                    // a symbol above
                      chunk("ornm", be16(8) + placed(-30)), chunk("tmlo", octets({3}))}));
  const ScoreEvent* f = note_at(1, 1, 0);
  const ScoreEvent* e = note_at(1, 2, 0);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(f->Value, 65);
  EXPECT_EQ(f->Accidental, AccidentalCode::Natural);
  EXPECT_EQ(f->Flags & (EventFlags::MezzoStaccato | EventFlags::Tenuto | EventFlags::Staccato),
            EventFlags::MezzoStaccato);
  EXPECT_EQ(e->Flags & EventFlags::Accent, EventFlags::Accent);
  std::map<std::string, ScoreEvent> texts;
  for (const ScoreEvent& text : in_bar(EventKind::Expression, 1)) texts[text_of(text)] = text;
  ASSERT_EQ(texts.size(), 3u);
  for (const auto& [text, event] : texts) EXPECT_EQ(event.Beat, 2) << text;
  ASSERT_TRUE(texts.contains("|("));  // the E5 lies above the middle line
  EXPECT_EQ(texts["|("].StaffY, e->StaffY - 200);
  ASSERT_TRUE(texts.contains("tr"));
  EXPECT_EQ(texts["tr"].StaffY, 200);
  EXPECT_TRUE(texts.contains("///"));
}

TEST_F(NiffMarksImport, LyricsAndTexts) {
  ASSERT_TRUE(import({slice(0, 1), note_chunk(2, 1, 4), chunk("lyrc", be16(kHap) + octets({0})),  //
                      slice(1, 4), note_chunk(2, 1, 4), chunk("lyrc", be16(kPy) + octets({0})),   //
                      chunk("lyrc", be16(kStrings.size() - 1) + octets({0})),  // no text there
                      measure(1), slice(0, 1), note_chunk(2, 1, 4), chunk("lyrc", be16(kBirth) + octets({0})),
                      chunk("text", be16(kAllegro) + placed(10)),  //
                      slice(1, 4), chunk("text", be16(kAllegro)),  //
                      chunk("text", be16(kParam)), chunk("text", be16(kViolin) + tag_no_data(0x29))}));
  EXPECT_EQ(app.score.Lyric_Text(0, 1), "Hap- py ");
  EXPECT_EQ(app.score.Lyric_Text(0, 2), "birth ");
  const auto texts = in_bar(EventKind::Expression, 2);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(text_of(texts[0]), "Allegro");
  EXPECT_EQ(texts[0].Beat, 1);
  EXPECT_EQ(texts[0].Ticks, 0);
  EXPECT_EQ(texts[0].StaffY, 1200);
  EXPECT_EQ(texts[1].Beat, 2);
  EXPECT_EQ(texts[1].StaffY, 1200);  // the placement read last
  EXPECT_EQ(app.settings_dialog.staff_name_box.list(0), "Violin");
}

TEST_F(NiffMarksImport, RepeatSigns) {
  const std::string double_bar = chunk("barl", octets({1}));
  ASSERT_TRUE(import({slice(0, 1),
                      note_chunk(2, 1, 1),  //
                      slice(1, 1),
                      double_bar,
                      double_bar,
                      chunk("rept", octets({0, 0, 1})),  // starts bar 2
                      measure(1),
                      slice(0, 1),
                      note_chunk(2, 1, 1),  //
                      slice(1, 16),
                      chunk("rept", octets({0, 0, 2})),  // near its start
                      slice(1, 1),
                      double_bar,
                      double_bar,
                      chunk("rept", octets({0, 0, 2})),  // ends bar 2
                      chunk("rept", octets({1, 0, 2})),  // no sign
                      measure(2),
                      slice(0, 1),
                      note_chunk(2, 1, 1),  //
                      slice(2, 4),
                      chunk("rept", octets({0, 0, 2}))}));  // inside bar 3
  // The double bar closing bar 1 gave way to the repeat start of bar 2.
  EXPECT_TRUE(in_bar(EventKind::BarLine, 1).empty());

  const auto bar2 = in_bar(EventKind::BarLine, 2);
  ASSERT_EQ(bar2.size(), 3u);
  EXPECT_EQ(bar2[0].Value, RptSBar);
  EXPECT_EQ(bar2[0].Beat, 0);
  EXPECT_EQ(bar2[0].Ticks, 52);
  // A sign just after the first beat stands before it, never at a beat below 0.
  EXPECT_EQ(bar2[1].Value, RptEBar);
  EXPECT_EQ(bar2[1].Beat, 0);
  EXPECT_EQ(bar2[1].Ticks, 52);
  EXPECT_EQ(bar2[2].Value, RptEBar);  // the double bar turned into the repeat end
  EXPECT_EQ(bar2[2].Beat, 5);

  // Four ticks before the third beat.
  const auto bar3 = in_bar(EventKind::BarLine, 3);
  ASSERT_EQ(bar3.size(), 1u);
  EXPECT_EQ(bar3[0].Value, RptEBar);
  EXPECT_EQ(bar3[0].Beat, 2);
  EXPECT_EQ(bar3[0].Ticks, 60);
}

// In a bar of sixty-fourths, a beat to each, a repeat sign inside the bar stands four ticks
// before its place, as in any bar: the bar holds six beats, not two.
TEST_F(NiffMarksImport, ARepeatSignInsideABarOfSixtyFourthsStandsInIt) {
  ASSERT_TRUE(import({chunk("time", octets({6, 64})), slice(0, 1), note_chunk(2, 1, 16), slice(4, 64),
                      chunk("rept", octets({0, 0, 2})), note_chunk(3, 1, 32)}));
  EXPECT_TRUE(dialogs_quiet());
  const auto signs = in_bar(EventKind::BarLine, 1);
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0].Value, RptEBar);
  EXPECT_EQ(signs[0].Beat, 4);
  EXPECT_EQ(signs[0].Ticks, 60);
}

TEST_F(NiffMarksImport, EveryImportStartsAfresh) {
  // A file that fails after a slur and a hairpin have started: nothing of it is kept.
  EXPECT_FALSE(import({slice(0, 1), note_chunk(2, 1, 4), chunk("slur", object(4)),
                       chunk("hrpn", octets({2}) + object(0)), time_slice(2, 1, 0)}));
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  ASSERT_TRUE(import({slice(0, 1), note_chunk(2, 1, 4), slice(1, 4), chunk("slur", object(4)),
                      note_chunk(3, 1, 4), slice(2, 4), note_chunk(4, 1, 2), chunk("slur", object(4)),
                      chunk("hrpn", octets({2}) + object(0))}));
  const auto starts = all_of_kind(EventKind::TieSlurStart);
  const auto ends = all_of_kind(EventKind::TieSlurEnd);
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(starts[0].Beat, 2);
  EXPECT_EQ(ends[0].Beat, 3);
  EXPECT_TRUE(all_of_kind(EventKind::Crescendo).empty());
}

// The NIFF file with marks that vellora-batch translates in the tests is the builder's score; with
// VELLORA_WRITE_NIFF_FIXTURES set this writes it afresh instead.
TEST(NiffMarksFixtureFile, IsTheBuildersScore) {
  const std::filesystem::path file = vellora::test::test_data_folder() / "niff" / "marks.nif";
  if (std::getenv("VELLORA_WRITE_NIFF_FIXTURES") != nullptr) test::write_bytes(file, marks_niff());
  EXPECT_EQ(test::file_bytes(file), marks_niff());
}

TEST_F(NiffMarksImport, TheFixtureFileCarriesEveryMark) {
  const auto path = t.temp.path / "fixture.nif";
  test::write_bytes(path, marks_niff());
  app.main_frame.File_Path = path.string();
  ASSERT_TRUE(NIFFRead_Import(app.niff_context()));
  EXPECT_TRUE(dialogs_quiet());
  EXPECT_EQ(all_of_kind(EventKind::TieSlurStart).size(), 2u);
  EXPECT_EQ(all_of_kind(EventKind::TieSlurEnd).size(), 2u);
  EXPECT_EQ(all_of_kind(EventKind::Crescendo).size(), 2u);
  EXPECT_EQ(all_of_kind(EventKind::Tuplet).size(), 1u);
  EXPECT_EQ(all_of_kind(EventKind::Expression).size(), 2u);
  EXPECT_EQ(app.score.Lyric_Text(0, 1), "Hap- py birth day ");
  const auto bar_lines = in_bar(EventKind::BarLine, 3);
  ASSERT_EQ(bar_lines.size(), 1u);
  EXPECT_EQ(bar_lines[0].Value, RptEBar);
}

}  // namespace
}  // namespace vellora
