#include "niff/niff_note_signs.h"

#include <gtest/gtest.h>

#include "niff/niff_marks_fixture.h"

namespace vellora {
namespace {

using test::NiffMarksTest;
using namespace AccidentalCode;
using namespace EventFlags;

class NiffNoteSigns : public NiffMarksTest {
 protected:
  NiffNoteSigns() {
    score(1, 10);
    at(0, 0, 2, 1, 0);
    model.niff.NIFF_Bar = 2;
  }

  void key(int16_t k) { model.score.Bar_Table(2).Key = k; }
};

TEST_F(NiffNoteSigns, AccidentalCodes) {
  const std::vector<std::pair<int, int16_t>> cases = {
      {1, DoubleFlat},  {2, Flat},         {3, Natural},      {4, Sharp},
      {5, DoubleSharp}, {0, NoAccidental}, {6, NoAccidental}, {255, NoAccidental}};
  for (const auto& [niff, code] : cases) EXPECT_EQ(niff_accidental_code(niff), code) << niff;
}

TEST_F(NiffNoteSigns, AccidentalsOnLettersTheKeyAlters) {
  struct Case {
    int16_t key;
    int value;           // as the key spelled the note
    int16_t accidental;  // written
    int16_t in_force;    // on the note's step before
    int expected_value;
  };
  const std::vector<Case> cases = {
      {1, 66, Natural, 0, 65},                             // F# in G major, natural: F
      {-1, 70, Natural, 0, 71},                            // Bb in F major, natural: B
      {1, 66, Sharp, 0, 65},                               // the sharp is written: the value is the letter's
      {-2, 63, Flat, 0, 64},                               // Eb in B flat major
      {1, 66, Sharp, Natural, 66},                         // a natural in force keeps the value
      {1, 66, DoubleSharp, 0, 66},                         // double signs leave it
      {-1, 70, DoubleFlat, 0, 70}, {0, 60, Sharp, 0, 60},  // C major alters no letter
      {1, 67, Natural, 0, 67},                             // G is not altered in G major
  };
  for (const Case& c : cases) {
    key(c.key);
    model.niff.NIFF_Staff_Step = 8;
    model.niff.Accidental_Memory(72) = c.in_force;
    ScoreEvent& n = note(0, 0, 2, 1, 0, c.value);
    niff_write_accidental(model.niff_context(), n, c.accidental);
    EXPECT_EQ(n.Value, c.expected_value) << c.key << " " << c.value << " " << c.accidental;
    EXPECT_EQ(n.Accidental, c.accidental);
    EXPECT_EQ(model.niff.Accidental_Memory(72), c.accidental);
    EXPECT_EQ(reg.Spell_Accidental, 0);
  }
}

TEST_F(NiffNoteSigns, TheNoteJustReadMustBeANoteOfTheBar) {
  EXPECT_EQ(niff_note_just_read(model.niff_context()), nullptr);  // slot 0: nothing read yet
  note(0, 0, 2, 1, 0, 64);
  test::add_event(model.score, 0, 0, 2,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 2, .Value = RestValue});
  ScoreEvent& chord = note(0, 0, 2, 3, 0, 67);
  chord.Kind = EventKind::ChordNote;
  test::add_event(model.score, 0, 0, 2, ScoreEvent{.Kind = EventKind::Expression, .Beat = 3});
  const std::vector<std::pair<int16_t, bool>> cases = {
      {1, true}, {2, false}, {3, true}, {4, false}, {5, false}};
  for (const auto& [slot, found] : cases) {
    model.niff.NIFF_Last_Slot = slot;
    ScoreEvent* n = niff_note_just_read(model.niff_context());
    EXPECT_EQ(n != nullptr, found) << slot;
    if (found) {
      EXPECT_EQ(n, &model.score.event(0, 0, 2, slot));
    }
  }
  // The slot of a note of another bar: this bar has no such slot.
  reg.Current_Bar = 3;
  model.niff.NIFF_Last_Slot = 1;
  EXPECT_EQ(niff_note_just_read(model.niff_context()), nullptr);
}

TEST_F(NiffNoteSigns, Articulations) {
  struct Case {
    int32_t flags;
    int value;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {0, 2, Accent},      {Staccato | 1, 2, Staccato | Accent | 1},
      {0, 3, Tenuto},      {Staccato, 3, MezzoStaccato},
      {0, 4, Staccato},    {Tenuto | 2, 4, MezzoStaccato | 2},
      {Tenuto, 8, Tenuto}, {Accent, 1, Accent},
      {0, 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(niff_articulated_flags(c.flags, c.value), c.expected) << c.value;
}

TEST_F(NiffNoteSigns, OrnamentAndTremoloTexts) {
  for (int v = -1; v <= 12; ++v) EXPECT_EQ(niff_ornament_text(v), v >= 7 && v <= 10 ? "tr" : "") << v;
  const std::vector<std::pair<int, std::string>> strokes = {{0, ""},    {1, "/"},    {2, "//"},
                                                            {3, "///"}, {4, "////"}, {5, ""}};
  for (const auto& [n, text] : strokes) EXPECT_EQ(niff_tremolo_text(n), text) << n;
}

}  // namespace
}  // namespace vellora
