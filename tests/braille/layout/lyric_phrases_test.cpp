// The lyric phrases of each stave: joined words cut at the phrase marks, literary braille, and the
// measures and slots where each phrase's music lies.

#include "braille/layout/lyric_phrases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/test_braille_layout_model.h"
#include "support/test_score.h"

namespace vellora::test {
namespace {

// Bar 1 of a page opens with clef, key and time in slots 1 to 3: the first note is slot 4.
constexpr int kFirstNoteSlot = 4;

class LyricPhrasing : public ::testing::Test {
 protected:
  // The last argument counts the measures of all staves together, so 4 * staves leaves four on
  // each: that is why the last phrase of every stave here ends at measure 4, slot 0.
  explicit LyricPhrasing(int staves = 1) { make_empty_score(model.score, staves, 4 * staves); }

  void lyrics(int stave, int measure, const std::string& words) {
    model.score.Lyric_Text(stave, measure) = words;
  }

  // A note or rest on beat `beat` (from 1) of bar `bar`, `tick` ticks in.
  ScoreEvent& event(int bar, int beat, int16_t kind = EventKind::Note, int32_t value = 60, int tick = 0,
                    int stave = 0) {
    // Events take the next slot of their bar in the order they are added, so the order of calls in
    // a test fixes the slots it expects. The returned reference lets a test read EventId or set
    // PartnerId afterwards.
    return add_event(model.score, 0, stave, bar,
                     ScoreEvent{.Kind = kind,
                                .Beat = static_cast<int16_t>(beat),
                                .Ticks = tick,
                                .Value = value,
                                .Duration = DurationCode::Crot});
  }
  void notes(int bar, int count) {
    for (int beat = 1; beat <= count; ++beat) event(bar, beat);
  }

  // Runs the phrasing afresh for all staves on each call, so changed lyrics or settings take
  // effect. The reference points into the layout's own table: copy it before cutting records off
  // it or comparing it with a later run.
  const std::string& line(int stave = 0) {
    Braille_Lyrics_Phrasing(model.braille_layout_context());
    return model.braille_layout.lyrics.Lyric_Stave_Line.at(static_cast<size_t>(stave));
  }

  TestBrailleLayoutModel model;
};

// A record is the phrase's braille followed by first measure, first slot, last measure and last
// slot. Reading leaves the line alone; taking removes the first record along with the blanks
// around the line, so repeated calls walk through the phrases until nothing is left.
TEST(LyricPhraseRecord, IsWrittenAndReadBack) {
  EXPECT_EQ(Lyric_Phrase_Pos({12, 1, 13, 4}), "{ 12, 1, 13, 4}");
  std::string line = "  HAPPY{ 1, 1, 2, 0}BIRTH DAY{ 3, 1, 3, 5}  ";
  const LyricPhraseRecord first{"HAPPY", {1, 1, 2, 0}};
  EXPECT_EQ(read_phrase_record(line), first);
  EXPECT_EQ(take_phrase_record(line), first);
  EXPECT_EQ(line, "BIRTH DAY{ 3, 1, 3, 5}");
  EXPECT_EQ(take_phrase_record(line), (LyricPhraseRecord{"BIRTH DAY", {3, 1, 3, 5}}));
  EXPECT_EQ(line, "");
  EXPECT_EQ(take_phrase_record(line), std::nullopt);
}

// Covers a missing brace at either end, three or five numbers instead of four, a number that is no
// number and one too large for 32 bits. The line must stay as it was, not half consumed.
TEST(LyricPhraseRecord, ADamagedRecordGivesNothingAndStays) {
  for (const std::string damaged : {"ABC", "ABC}", "A{ 1, 2, 3}", "A{ 1, x, 3, 4}", "A{ 1, 2, 3, 4, 5}",
                                    "A{ 1, 2, 3, 99999999999}", "A{ 1, 2, 3, 4"}) {
    std::string line = damaged;
    EXPECT_EQ(take_phrase_record(line), std::nullopt) << damaged;
    EXPECT_EQ(line, damaged);
  }
}

// Even an empty stave gets a record. Last slot 0 means the phrase runs to the end of its last
// measure, here measure 4.
TEST_F(LyricPhrasing, AStaveWithoutLyricsIsOneEmptyPhraseOverTheWholeScore) {
  EXPECT_EQ(line(), "{ 1, 1, 4, 0}");
  EXPECT_TRUE(model.dialogs.asked().empty());
}

TEST_F(LyricPhrasing, SyllablesJoinWithinAndAcrossMeasures) {
  lyrics(0, 1, "Hap-");
  lyrics(0, 2, "py birth- day   ");
  lyrics(0, 3, "to well-known you");
  EXPECT_EQ(line(), "Happy birthday to wellknown you{ 1, 1, 4, 0}");
  // The trailing blanks went from the score's own text.
  EXPECT_EQ(model.score.Lyric_Text(0, 2), "py birth- day");
}

// A hyphen goes together with the blanks after it, even across the measure boundary, but a blank
// before it stays: "la -" and "la" give "la la", while "a- -" and "b" give "ab". Runs of blanks
// shrink to one.
TEST_F(LyricPhrasing, AHyphenJoinsItsSyllablesOverItsBlankAndTheMeasureMarkers) {
  // The words of measures 1 and 2; the print words of the phrase.
  const std::tuple<const char*, const char*, const char*> cases[] = {{"a- -", " b", "ab"},
                                                                     {"la -  ", "  la", "la la"},
                                                                     {"x--", "-y", "xy"},
                                                                     {"one  two-", "three", "one twothree"},
                                                                     {"sing- ", "- ing", "singing"},
                                                                     {"-", "-", ""}};
  for (const auto& [first, second, words] : cases) {
    lyrics(0, 1, first);
    lyrics(0, 2, second);
    EXPECT_EQ(line(), std::string(words) + "{ 1, 1, 4, 0}") << first << "|" << second;
  }
}

// "two" is the second word of bar 1 and falls on its second note, slot 5, so the next phrase opens
// at slot 6. "eight" closes its measure, which is written as slot 0, and "nine" opens at measure
// 3, slot 1.
TEST_F(LyricPhrasing, PhrasesEndWithTheirMeasureOrAtTheEventOfTheirLastWord) {
  notes(1, 4);
  notes(2, 4);
  lyrics(0, 1, "one two\\ three four");
  lyrics(0, 2, "five six seven eight\\");
  lyrics(0, 3, "nine");
  EXPECT_EQ(line(), "one two{ 1, 1, 1, 5}three four five six seven eight{ 1, 6, 2, 0}nine{ 3, 1, 4, 0}");
}

// "oh" falls on slot 5, but the rest in slot 6 and the hairpin end in slot 7 still belong to its
// phrase; "eh" starts at the note in slot 8.
TEST_F(LyricPhrasing, APhraseEndTakesInTheRestsAndTheHairpinEndAfterIt) {
  event(1, 1);
  event(1, 2);
  event(1, 3, EventKind::Rest, RestValue);
  event(1, 3, EventKind::Crescendo, HairpinSecondPoint, 63);
  event(1, 4);
  lyrics(0, 1, "ah oh\\ eh");
  EXPECT_EQ(line(), "ah oh{ 1, 1, 1, 7}eh{ 1, 8, 4, 0}");
}

// Each search goes on from the slot where the last phrase ended. Started from the top of the bar,
// the second "la" would stop at slot 4 again instead of slot 5.
TEST_F(LyricPhrasing, TheSameLastWordTwiceIsLookedForAfterThePreviousEnd) {
  notes(1, 4);
  lyrics(0, 1, "la\\ la\\ la");
  EXPECT_EQ(line(), "la{ 1, 1, 1, 4}la{ 1, 5, 1, 5}la{ 1, 6, 4, 0}");
}

TEST_F(LyricPhrasing, AChordNoteTakesNoWord) {
  event(1, 1);
  event(1, 1, EventKind::ChordNote, 64);
  event(1, 1, EventKind::AddedNote, 67);  // sounds with the first note: no syllable of its own
  event(1, 2);
  lyrics(0, 1, "ah oh\\ eh");
  EXPECT_EQ(line(), "ah oh{ 1, 1, 1, 7}eh{ 1, 8, 4, 0}");
}

TEST_F(LyricPhrasing, AWordMetByATieStartGoesAfterTheTieEnd) {
  event(1, 1);
  event(1, 1, EventKind::TieSlurStart, 0, 32);
  event(1, 2);
  const int32_t end_id = event(1, 2, EventKind::TieSlurEnd, 0, 32).EventId;
  event(1, 3);
  event(1, 4);
  // Slot 5 holds the tie start. Its partner can be set only now, since the end's EventId exists
  // once the end has been added. "long" then passes the end in slot 7 and lands on the note in
  // slot 8.
  model.score.event(0, 0, 1, kFirstNoteSlot + 1).PartnerId = end_id;
  lyrics(0, 1, "so long\\ way");
  EXPECT_EQ(line(), "so long{ 1, 1, 1, 8}way{ 1, 9, 4, 0}");
}

// No event has the id 999, so there is no end to move to: "long" stays at slot 5, where the tie
// starts, and "way" begins at slot 6.
TEST_F(LyricPhrasing, ATieStartWithAnUnknownEndKeepsTheWord) {
  event(1, 1);
  event(1, 2, EventKind::TieSlurStart).PartnerId = 999;
  event(1, 3);
  lyrics(0, 1, "so long\\ way");
  EXPECT_EQ(line(), "so long{ 1, 1, 1, 5}way{ 1, 6, 4, 0}");
}

TEST_F(LyricPhrasing, ALastWordNotInTheMeasureEndsAfterTheLastWordGiven) {
  notes(1, 4);
  lyrics(0, 1, "a b");
  // The measure's own words no longer hold the phrase's last word: the phrase ends after "b".
  Braille_Lyrics_Phrasing(model.braille_layout_context());
  model.braille_layout.lyrics.Lyric_Backup(0, 1) = "x y";
  // "x" takes slot 4 and "y" slot 5, which makes 6 the slot after the last word.
  EXPECT_EQ(Lyric_Find_Phrase_End(model.braille_layout_context(), 0, 1, "b", 0, 0), 6);
  // A bar that runs out of events ends at its first empty slot.
  model.braille_layout.lyrics.Lyric_Backup(0, 1) = "x y z w v u";
  // Four notes fill slots 4 to 7 and "w" takes the last of them; "v" finds no event, so the search
  // stops at slot 8.
  EXPECT_EQ(Lyric_Find_Phrase_End(model.braille_layout_context(), 0, 1, "b", 0, 0), 8);
}

TEST_F(LyricPhrasing, PunctuationWithoutMarksAsksAndNoKeepsOnePhrase) {
  lyrics(0, 1, "Oh, say");
  lyrics(0, 2, "can you see?");
  model.dialogs.answer_message(ui::MsgAnswer::No);
  EXPECT_EQ(line(), "Oh1 say can you see8{ 1, 1, 4, 0}");
  ASSERT_EQ(model.dialogs.asked().size(), 1u);
  const ui::AskedDialog& asked = model.dialogs.asked()[0];
  EXPECT_EQ(
      asked.text,
      "No Lyric Phrasing Marks, '\\', Detected in Stave  1\r\rAdd phrasing marks automatically based on "
      "punctuation?");
  EXPECT_EQ(asked.buttons, ui::MsgButtons::YesNo);
  EXPECT_EQ(asked.icon, ui::MsgIcon::Information);
  EXPECT_EQ(asked.title, ui::kAppTitle);
  // Answering No leaves the score's own words without marks.
  EXPECT_EQ(model.score.Lyric_Text(0, 1), "Oh, say");
}

TEST_F(LyricPhrasing, YesMarksThePunctuationInTheScoreAndIsNotAskedAgain) {
  notes(1, 4);
  lyrics(0, 1, "Oh, say can");
  lyrics(0, 2, "you see?");
  model.dialogs.answer_message(ui::MsgAnswer::Yes);
  const std::string first = line();
  // The mark added after "see?" ends a phrase at measure 2, so measures 3 and 4, which have no
  // words, form an empty phrase of their own.
  EXPECT_EQ(first, "Oh1{ 1, 1, 1, 4}say can you see8{ 1, 5, 2, 0}{ 3, 1, 4, 0}");
  EXPECT_EQ(model.score.Lyric_Text(0, 1), "Oh,\\ say can");
  EXPECT_EQ(model.score.Lyric_Text(0, 2), "you see?\\");
  model.dialogs.forget();
  EXPECT_EQ(line(), first);
  EXPECT_TRUE(model.dialogs.asked().empty());
}

TEST_F(LyricPhrasing, TextWithoutPunctuationIsNotAskedAbout) {
  lyrics(0, 1, "la la");
  EXPECT_EQ(line(), "la la{ 1, 1, 4, 0}");
  EXPECT_TRUE(model.dialogs.asked().empty());
}

// Braces delimit the position in a record, so one left in the words would be read as its start.
// Only the record's own opening brace may remain.
TEST_F(LyricPhrasing, BracesInTheBrailleBecomeTheCellNine) {
  lyrics(0, 1, "a{b}c");
  const std::string& phrases = line();
  EXPECT_EQ(phrases.find('{'), phrases.rfind('{'));
  EXPECT_EQ(read_phrase_record(phrases), (LyricPhraseRecord{"a9b9c", {1, 1, 4, 0}}));
}

TEST_F(LyricPhrasing, ASharpSIsAWordLetterNotAMeasureMark) {
  notes(1, 4);
  // The literal is split because an "e" directly after \xDF would be read as another hex digit.
  lyrics(0, 1,
         "Stra\xDF"
         "e\\ la");
  std::string phrases = line();
  // Its braille spells it with two s.
  EXPECT_EQ(take_phrase_record(phrases), (LyricPhraseRecord{"Strasse", {1, 1, 1, 4}}));
  EXPECT_EQ(take_phrase_record(phrases), (LyricPhraseRecord{"la", {1, 5, 4, 0}}));
}

TEST_F(LyricPhrasing, PhraseMarksSideBySideMakeAOneCellPhrase) {
  notes(2, 4);
  lyrics(0, 2, "oh\\\\ ah");
  std::string phrases = line();
  // The measure's word is "oh" with both marks, so neither phrase's last word is found among the
  // measure's words: both end after the last word of the measure.
  EXPECT_EQ(take_phrase_record(phrases), (LyricPhraseRecord{"oh", {1, 1, 2, 3}}));
  const std::optional<LyricPhraseRecord> lone = take_phrase_record(phrases);
  ASSERT_TRUE(lone);
  // The search gives slot 3 a second time while the start has moved on to slot 4, so this phrase
  // starts after its own end, and the next one starts at slot 4 too.
  EXPECT_EQ(lone->Pos, (LyricPhrasePos{2, 4, 2, 3}));
  EXPECT_EQ(take_phrase_record(phrases), (LyricPhraseRecord{"ah", {2, 4, 4, 0}}));
}

// The table stops at measure 2 while the score has four: the last phrase still runs to measure 4.
TEST_F(LyricPhrasing, MeasuresMissingFromADamagedLyricTableHaveNoWords) {
  model.score.Lyric_Text.redim({0, 2});
  lyrics(0, 2, "la\\ lo");
  notes(2, 2);
  EXPECT_EQ(line(), "la{ 1, 1, 2, 1}lo{ 2, 2, 4, 0}");
}

TEST_F(LyricPhrasing, CapitalSignsAndGradeTwoRunWhenChosen) {
  lyrics(0, 1, "The Lord");
  model.settings.Show_Capital_Signs = true;
  EXPECT_EQ(line(), ",THE ,LORD{ 1, 1, 4, 0}");
  model.settings.Grade_II_Braille = true;
  EXPECT_EQ(line(), ",! ,\"L{ 1, 1, 4, 0}");
}

class TwoStavePhrasing : public LyricPhrasing {
 protected:
  TwoStavePhrasing() : LyricPhrasing(2) {}
};

// Answers are used in the order queued: No for the first stave, Yes for the second. Bar 3 holds no
// events, so "Oh." ends at its first empty slot, 1, and "No" starts at slot 2.
TEST_F(TwoStavePhrasing, EveryStaveIsAskedBeforeAnyPhraseIsMade) {
  lyrics(0, 1, "Ah, me");
  lyrics(1, 3, "Oh. No");
  model.doc.Stave_Table(1, StaveColumn::Channel) = kSilentChannel;  // a silent stave is asked too
  model.dialogs.answer_message(ui::MsgAnswer::No);
  model.dialogs.answer_message(ui::MsgAnswer::Yes);
  Braille_Lyrics_Phrasing(model.braille_layout_context());
  const std::vector<std::string> asked = model.dialogs.messages();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0].find("Stave  1\r"), std::string::npos);
  EXPECT_NE(asked[1].find("Stave  2\r"), std::string::npos);
  EXPECT_EQ(model.braille_layout.lyrics.Lyric_Stave_Line,
            (std::vector<std::string>{"Ah1 me{ 1, 1, 4, 0}", "Oh4{ 1, 1, 3, 1}No{ 3, 2, 4, 0}"}));
}

}  // namespace
}  // namespace vellora::test
