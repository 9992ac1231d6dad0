// With Immediate Translation on, an edit translates again only the bars it reaches and takes the
// rest from the translation before. Over random scores and random edits, as the transcriber makes
// them with the tools, the Edit menu and the score's settings, the document after every edit is the
// one a translation of the whole score makes.

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/startup.h"
#include "braille/layout/braille_layout.h"
#include "braille/layout/document_build.h"
#include "braille/layout/document_output.h"
#include "braille/layout/page_numbering.h"
#include "braille/music/music_fixture.h"
#include "editing/edit_dispatch.h"
#include "editing/event_change.h"
#include "score/entry_point.h"
#include "support/random_music.h"
#include "windows/common/pointer_entry.h"
#include "windows/notation/stave_views.h"

namespace vellora::test {
namespace {

class TranslationAfterEdit : public MusicTest {
 protected:
  TranslationAfterEdit() {
    app.Build_Braille_Page_Lyrics = [this] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
  }

  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  // The opening of a random score: its size, format and line width, and now and then a key change.
  // section_format_allowed false keeps it in the bar-over-bar format, whose every line starts with
  // a bar translated again.
  struct Opening {
    std::string text;
    int staves;
    int bars;  // of each stave, over all its pages
  };
  Opening random_opening(bool section_format_allowed) {
    const int staves = 1 + pick(2);
    const int bars = 3 + pick(5);
    const int pages = 1 + pick(2);
    std::string text = "staves " + std::to_string(staves) + "\nbars " + std::to_string(bars) + "\npages " +
                       std::to_string(pages) + "\nformat " +
                       (pick(3) == 0 && section_format_allowed ? "section" : "bar") + "\ndialog Text8 " +
                       std::to_string(16 + pick(25)) + "\n";
    if (pick(2) == 0) text += "change " + std::to_string(2 + pick(bars * pages - 1)) + " key -3\n";
    return {text, staves, bars * pages};
  }

  // A random score (see random_opening).
  std::string random_score(bool section_format_allowed = true) {
    const Opening opening = random_opening(section_format_allowed);
    std::string text = opening.text;
    if (pick(2) == 0) text += "set Show_Repeats\n";
    if (pick(2) == 0) text += "set Show_Lyrics\nlyrics 0 1 la la\n";
    for (int stave = 0; stave < opening.staves; ++stave)
      text += "music " + std::to_string(stave) + "\n" + random_music(random_, opening.bars) + "\n";
    return text;
  }

  // A note of the score, at random; false when the score holds none.
  bool random_note(int& page, int& stave, int& bar, int& slot) {
    const ScoreTables& s = app.score;
    for (int tries = 0; tries < 50; ++tries) {
      page = pick(s.Last_Page + 1);
      stave = pick(s.Staves_Per_System);
      bar = 1 + pick(s.Bars_Per_Page());
      const int count = s.count(page, stave, bar);
      if (count < 1) continue;
      slot = 1 + pick(count);
      const int kind = s.event(page, stave, bar, slot).kind_code();
      if (kind == EventKind::Note || kind == EventKind::AddedNote || kind == EventKind::ChordNote)
        return true;
    }
    return false;
  }

  // An event after the opening clef, key and time, at random: a tie or slur start where there is one
  // and the dice say so. False when the score holds none.
  bool random_event(int& page, int& stave, int& bar, int& slot) {
    const ScoreTables& s = app.score;
    const bool span = pick(3) != 0;
    for (int tries = 0; tries < 50; ++tries) {
      page = pick(s.Last_Page + 1);
      stave = pick(s.Staves_Per_System);
      bar = 1 + pick(s.Bars_Per_Page());
      const int first = bar == 1 ? 4 : 1;
      const int count = s.count(page, stave, bar);
      if (count < first) continue;
      slot = first + pick(count - first + 1);
      if (!span || s.event(page, stave, bar, slot).kind_code() == EventKind::TieSlurStart) return true;
    }
    return false;
  }

  // One edit of any kind; returns what it was, for the failure message.
  std::string edit() { return edit(pick(9)); }

  // One edit of the kind given (0 to 8).
  std::string edit(int kind) {
    ScoreTables& s = app.score;
    const int total_bars = s.Bars_Per_Page() * (s.Last_Page + 1);
    switch (kind) {
      case 0: {  // a tool chosen on a strip
        ui::Toolbar& strip = pick(2) == 0 ? app.main_frame.edit_action_bar : app.main_frame.palette_bar;
        const int button = 1 + pick(std::max(1, strip.button_count()));
        if (strip.button_count() > 0) strip.click_button(button);
        return "tool " + std::to_string(button);
      }
      case 1:
      case 2: {  // the tool's edit, double-clicked on a stave view
        const int line = pick(std::max<int>(1, app.notation_draw.Stave_Pictures));
        ui::PictureBox& view = app.notation_window.stave_views(line);
        const double x = view.scale_width() * pick(1000) / 1000.0;
        const double y = view.scale_height() * pick(1000) / 1000.0;
        const int button = pick(3) == 0 ? ui::kRightButton : ui::kLeftButton;
        view.on_mouse_move(ui::MouseEvent{0, 0, x, y});
        view.on_mouse_down(ui::MouseEvent{button, 0, x, y});
        view.on_mouse_up(ui::MouseEvent{button, 0, x, y});
        view.on_click();
        view.on_dbl_click();
        view.on_mouse_up(ui::MouseEvent{button, 0, x, y});
        return "double-click on line " + std::to_string(line) + " at " + std::to_string(x) + ", " +
               std::to_string(y);
      }
      case 3: {  // the Edit menu
        constexpr const char* kCommands[] = {"Undo", "Cut", "Copy", "Paste", "Del_Sel"};
        const char* command = kCommands[pick(static_cast<int>(std::size(kCommands)))];
        if (ui::MenuItem* item = app.main_frame.find_menu(command)) item->click();
        return command;
      }
      case 4: {  // a note's pitch, an octave or a step away: the octave marks after it change
        int page = 0, stave = 0, bar = 0, slot = 0;
        if (!random_note(page, stave, bar, slot)) return "no note";
        ScoreEvent& note = s.event(page, stave, bar, slot);
        const int step = std::array{-12, -2, 2, 12}[static_cast<size_t>(pick(4))];
        note.Value = std::clamp(note.Value + step, 24, 96);
        return "pitch of " + std::to_string(page) + "/" + std::to_string(stave) + "/" + std::to_string(bar) +
               "/" + std::to_string(slot);
      }
      case 5: {  // a note's length
        int page = 0, stave = 0, bar = 0, slot = 0;
        if (!random_note(page, stave, bar, slot)) return "no note";
        ScoreEvent& note = s.event(page, stave, bar, slot);
        note.Duration = std::array{2.0f, 4.0f, 8.0f, 12.0f}[static_cast<size_t>(pick(4))];
        return "length of " + std::to_string(page) + "/" + std::to_string(stave) + "/" + std::to_string(bar) +
               "/" + std::to_string(slot);
      }
      case 6: {  // a key or time from a bar on, as the bar settings write them
        const int from = 1 + pick(total_bars);
        const bool key = pick(2) == 0;
        const int value =
            key ? pick(15) - 7 : std::array{0x0403, 0x0404, 0x0806}[static_cast<size_t>(pick(3))];
        for (int n = from; n <= s.Bar_Table.upper(); ++n) {
          if (key)
            s.Bar_Table(n).Key = static_cast<int16_t>(value);
          else
            s.Bar_Table(n).TimeSig = value;
        }
        return std::string(key ? "key " : "time ") + std::to_string(value) + " from bar " +
               std::to_string(from);
      }
      case 7: {  // an event deleted with the delete tool, a slur or tie more often than not
        int page = 0, stave = 0, bar = 0, slot = 0;
        if (!random_event(page, stave, bar, slot)) return "no event";
        return delete_event(page, stave, bar, slot);
      }
      default: {  // the opening clef of a stave
        const int stave = pick(s.Staves_Per_System);
        s.event(0, stave, 1, 1).Value = static_cast<int32_t>(pick(4));
        return "clef of stave " + std::to_string(stave);
      }
    }
  }

  // Deletes the event at (page, stave, bar, slot) with the delete tool; returns what it did.
  std::string delete_event(int page, int stave, int bar, int slot) {
    app.reg.Current_Page = static_cast<int16_t>(page);
    app.reg.Current_Line = static_cast<int16_t>(stave);
    app.reg.Current_Stave = static_cast<int16_t>(stave);
    app.reg.Current_Bar = static_cast<int16_t>(bar);
    app.reg.Current_Slot = static_cast<int16_t>(slot);
    const int16_t mode = app.tool.Edit_Mode;
    app.tool.Edit_Mode = EditMode::ModeDelete;
    Notation_NoteEdit(app.edit_context(), PointerEntry(app.reg).at());
    app.tool.Edit_Mode = mode;
    return "delete " + std::to_string(page) + "/" + std::to_string(stave) + "/" + std::to_string(bar) + "/" +
           std::to_string(slot);
  }

  // The last note, chord note or rest of a bar deleted, at random: the bar then ends inside a
  // chord, a tuplet or a fingering, or after an ending's sign, and leaves that to the bar after it.
  std::string delete_last_sounding_event() {
    const ScoreTables& s = app.score;
    for (int tries = 0; tries < 50; ++tries) {
      const int page = pick(s.Last_Page + 1);
      const int stave = pick(s.Staves_Per_System);
      const int bar = 1 + pick(s.Bars_Per_Page());
      for (int slot = s.count(page, stave, bar); slot >= (bar == 1 ? 4 : 1); --slot) {
        const int kind = s.event(page, stave, bar, slot).kind_code();
        if (kind == EventKind::Note || kind == EventKind::AddedNote || kind == EventKind::ChordNote ||
            kind == EventKind::Rest)
          return delete_event(page, stave, bar, slot);
      }
    }
    return "no event";
  }

  // The document the Translate command makes now, taking what it can from the translation before.
  std::string document() {
    app.main_frame.Translate_Click();
    return app.braille_window.braille_box.text();
  }

  // The document a translation of the whole score makes; the records of the translation before,
  // and what the layout before kept of its lines, are put back afterwards, so that the edits go on
  // from them.
  std::string whole_document() {
    const TranslatedBars kept = app.braille_music.Translated_Bars;
    BrailleLayout& layout = app.braille_layout;
    const BarBarMemory kept_layout = layout.bar_bar_memory;
    const std::vector<std::string> kept_lines = layout.Braille_Lines;
    const std::vector<int32_t> kept_measures = layout.Braille_Line_Measure;
    app.braille_music.Translated_Bars = TranslatedBars{};
    layout.bar_bar_memory = BarBarMemory{};
    // The slur preparation reads every bar for its spans, and the removal of temporary events
    // searches every bar, as in a translation of a score never translated.
    app.braille_music.Span_Events = SpanEventIndex{};
    app.braille_music.Written_Before_Translation.all = true;
    const std::string made = document();
    app.braille_music.Translated_Bars = kept;
    layout.bar_bar_memory = kept_layout;
    layout.Braille_Lines = kept_lines;
    layout.Braille_Line_Measure = kept_measures;
    return made;
  }

  // The score of `text` edited `count` times with Immediate Translation on, each edit made by
  // `next_edit` (which names it): after every edit the document is the one a whole translation of
  // the score makes.
  template <class NextEdit>
  void edits_give_whole_translation(const std::string& text, int count, NextEdit next_edit) {
    SCOPED_TRACE(text);
    score(text);
    Set_Start_Tools(app);
    Notation_DefineStaves(app.stave_views_context());
    app.settings.Immediate_Translation = true;
    ASSERT_FALSE(document().empty());
    std::string edits;
    for (int n = 0; n < count; ++n) {
      edits += next_edit() + "\n";
      SCOPED_TRACE(edits);
      const std::string made = document();
      ASSERT_EQ(made, whole_document());
    }
    app.settings.Immediate_Translation = false;
  }

  std::mt19937 random_;
};

TEST_F(TranslationAfterEdit, EveryEditGivesTheDocumentOfAWholeTranslation) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    random_.seed(seed);
    ASSERT_NO_FATAL_FAILURE(edits_give_whole_translation(random_score(), 16, [&] { return edit(); }));
  }
}

// Event Info's Apply that gives a note the natural of a letter its key alters writes that natural
// after the edit has translated the score: the braille it leaves is the one a translation of the
// whole score makes, the natural sign before the note, none before the later note it holds for.
TEST_F(TranslationAfterEdit, AnApplyThatGivesANaturalAgainstTheKeyLeavesTheWholeTranslation) {
  score("staves 1\nbars 2\nkey 1\nmusic 0\n| F4/4 F4/4 G4/2 | C5/1 |\n");
  Set_Start_Tools(app);
  Notation_DefineStaves(app.stave_views_context());
  for (int slot = 4; slot <= 5; ++slot) app.score.event(0, 0, 1, slot).Accidental = AccidentalCode::KeySharp;
  app.settings.Immediate_Translation = true;
  const std::string before = document();
  app.reg.Current_Page = 0;
  app.reg.Current_Line = 0;
  app.reg.Current_Stave = 0;
  app.reg.Current_Bar = 1;
  app.reg.Current_Slot = 4;
  EntryTool tool = EntryTool::of(app.tool);
  EntryPoint pointer{.x = 300, .y = 700, .button = 1};
  ASSERT_EQ(
      change_event(app.edit_context(), 4,
                   {.beat = 1, .ticks = 0, .length = DurationCode::Crot, .key_number = 65}, tool, pointer)
          .outcome,
      EventChangeOutcome::Changed);
  ASSERT_EQ(app.score.event(0, 0, 1, 4).Accidental, AccidentalCode::Natural);
  const std::string after = app.braille_window.braille_box.text();
  EXPECT_NE(after, before);
  EXPECT_EQ(after, whole_document());
  app.settings.Immediate_Translation = false;
}

// Scores in which bars leave every kind of translation state to the bar after them: octave marks
// and the note an interval is measured from, chords with intervals beyond an octave, triplets,
// semiquaver groups, fingerings still owed, first and second endings, clef changes, a second part
// in accord, slurs across bar lines, key and time changes. A bar is taken from its record only
// where the whole state it starts from is the one its record started from, and the state it leaves
// is the one its translation left: the document after each edit is that of a whole translation.
TEST_F(TranslationAfterEdit, EveryStateABarLeavesGivesTheDocumentOfAWholeTranslation) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    random_.seed(3000 + seed);
    const Opening opening = random_opening(true);
    const int staves = opening.staves;
    const int bars = opening.bars;
    std::string text = opening.text;
    if (pick(2) == 0) text += "set Show_Clef_Signs\n";
    if (pick(2) == 0) text += "set Show_Repeats\n";
    for (int stave = 0; stave < staves; ++stave)
      text += "intervals " + std::to_string(stave) + " " + std::to_string(pick(3)) + "\n";
    for (int stave = 0; stave < staves; ++stave) {
      text += "music " + std::to_string(stave) + "\n" + random_varied_music(random_, bars) + "\n";
      if (pick(2) == 0) {
        // A second part in some bars only: the bar after one in accord begins with an octave mark.
        std::string part;
        for (int bar = 0; bar < bars; ++bar) {
          const std::string one = random_music(random_, 1);  // "| ... |"
          part += pick(2) == 0 ? "| " : one.substr(0, one.size() - 1);
        }
        text += "music " + std::to_string(stave) + " part 1\n" + part + "|\n";
      }
    }
    ASSERT_NO_FATAL_FAILURE(edits_give_whole_translation(
        text, 16, [&] { return pick(3) == 0 ? delete_last_sounding_event() : edit(); }));
  }
}

// Edits that change what a bar holds widen or narrow its braille, so that the line breaks after it
// move back and forth: a bar starts a line, stops starting one, and starts one again many edits
// later, from the same state or another. What its line-start translation made is taken again only
// where the bar, and the bars beside it, still read the same.
TEST_F(TranslationAfterEdit, LineBreaksThatMoveGiveTheDocumentOfAWholeTranslation) {
  constexpr int kBarEdits[] = {4, 5, 7};  // a pitch, a length, an event deleted
  for (unsigned seed = 1; seed <= 20; ++seed) {
    random_.seed(1000 + seed);
    ASSERT_NO_FATAL_FAILURE(edits_give_whole_translation(random_score(false), 32, [&] {
      return edit(kBarEdits[pick(static_cast<int>(std::size(kBarEdits)))]);
    }));
  }
}

// Longer bar-over-bar scores on small pages, with measure numbers, page numbers and print page
// marks: an edit that moves a line break moves every page break after it, and the layout after
// the edit takes the lines of the one before only where the lines, the pages and their numbers
// line up again.
TEST_F(TranslationAfterEdit, EditsThatMovePageBreaksGiveTheDocumentOfAWholeTranslation) {
  constexpr int kBarEdits[] = {1, 2, 4, 5, 7};  // the tool's edit, a pitch, a length, an event deleted
  for (unsigned seed = 1; seed <= 12; ++seed) {
    random_.seed(2000 + seed);
    const int staves = 1 + pick(2);
    const int bars = 6 + pick(6);
    const int pages = 2 + pick(2);
    std::string text = "staves " + std::to_string(staves) + "\nbars " + std::to_string(bars) + "\npages " +
                       std::to_string(pages) + "\nformat bar\ndialog Text8 " + std::to_string(16 + pick(15)) +
                       "\ndialog Text7 " + std::to_string(3 + pick(6)) + "\ndialog Check16 " +
                       std::to_string(pick(4) == 0 ? 0 : 1) + "\n";
    constexpr const char* kSettings[] = {
        "Show_Measure_Number",       "Measure_On_Free_Line", "Show_Clef_Signs", "Line_Between_Parallels",
        "Print_Page_System_Marking", "Show_Tracker_Dots",    "Show_Staff_Name"};
    for (const char* setting : kSettings)
      if (pick(2) == 0) text += std::string("set ") + setting + "\n";
    for (int stave = 0; stave < staves; ++stave) {
      std::string music = random_music(random_, bars * pages);
      // Print page marks and rehearsal marks at the start of random bars of the first stave.
      for (int mark = 0; stave == 0 && mark < 3; ++mark) {
        size_t at = music.find('|');
        for (int bar = pick(bars * pages); bar > 0 && at != std::string::npos; --bar)
          at = music.find('|', at + 1);
        if (at == std::string::npos) continue;
        music.insert(at + 1, pick(3) == 0 ? " reh:A " : " pagemark:" + std::to_string(1 + pick(5)) + " ");
      }
      text += "music " + std::to_string(stave) + "\n" + music + "\n";
    }
    ASSERT_NO_FATAL_FAILURE(edits_give_whole_translation(
        text, 24, [&] { return edit(kBarEdits[pick(static_cast<int>(std::size(kBarEdits)))]); }));
  }
}

// The records a later edit takes bars from cost about a copy of the score's events: only a score
// that is translated again after each edit keeps them.
TEST_F(TranslationAfterEdit, OnlyImmediateTranslationKeepsTheBarsRecords) {
  random_.seed(7);
  score(random_score());
  Set_Start_Tools(app);
  Notation_DefineStaves(app.stave_views_context());
  for (const bool immediate : {false, true}) {
    SCOPED_TRACE(immediate);
    app.settings.Immediate_Translation = immediate;
    ASSERT_FALSE(document().empty());
    EXPECT_EQ(app.braille_music.Translated_Bars.bars.upper(0) >= 0, immediate);
    EXPECT_EQ(app.braille_music.Translated_Bars.score_inputs.has_value(), immediate);
  }
  app.settings.Immediate_Translation = false;
}

// A translation that keeps no records leaves none behind, only the count of translations, however
// many bars its table held; the next translation of the same score makes the same document.
TEST_F(TranslationAfterEdit, ATranslationThatKeepsNoRecordsLeavesNone) {
  random_.seed(11);
  score(random_score());
  Set_Start_Tools(app);
  Notation_DefineStaves(app.stave_views_context());
  app.settings.Immediate_Translation = false;
  const std::string first = document();
  ASSERT_FALSE(first.empty());
  for (int translation = 0; translation < 2; ++translation) {
    SCOPED_TRACE(translation);
    TranslatedBars none;
    none.generation = app.braille_music.Translated_Bars.generation;
    EXPECT_GT(none.generation, 0u);
    EXPECT_TRUE(app.braille_music.Translated_Bars == none);
    EXPECT_EQ(app.braille_music.Translated_Bars.bars.bounds(), none.bars.bounds());
    EXPECT_EQ(document(), first);
  }
}

// Ties and slurs deleted, blocks cut, copied and pasted, edits undone, on one stave or two: the
// slur preparation and the removal of the temporary events it adds look only at the bars written
// since the translation before, and a span that reaches into or out of those bars is placed as a
// whole preparation places it.
TEST_F(TranslationAfterEdit, SpanAndBlockEditsGiveTheDocumentOfAWholeTranslation) {
  constexpr int kSpanAndBlockEdits[] = {1, 2, 3, 3, 7, 7};  // tool edits, the Edit menu, deletions
  for (unsigned seed = 1; seed <= 30; ++seed) {
    random_.seed(2000 + seed);
    ASSERT_NO_FATAL_FAILURE(edits_give_whole_translation(random_score(), 24, [&] {
      return edit(kSpanAndBlockEdits[pick(static_cast<int>(std::size(kSpanAndBlockEdits)))]);
    }));
  }
}

// Long scores in which many bars hold only a rest (they write no step and leave the one they
// began with to the bars after them) and some hold a rehearsal mark (whose records are never taken
// again): an edit translates the bars it reaches and takes the runs of bars between them from
// their records as they stand, and the state a run leaves is the one a translation of every bar
// of the run would leave.
TEST_F(TranslationAfterEdit, RunsOfRestsAndMarksGiveTheDocumentOfAWholeTranslation) {
  constexpr int kBarEdits[] = {1, 2, 4, 4, 5, 7};  // the tool's edit, a pitch, a length, an event deleted
  for (unsigned seed = 1; seed <= 16; ++seed) {
    random_.seed(3000 + seed);
    const int staves = 1 + pick(2);
    const int bars = 8 + pick(6);
    const int pages = 2 + pick(2);
    std::string text = "staves " + std::to_string(staves) + "\nbars " + std::to_string(bars) + "\npages " +
                       std::to_string(pages) + "\nformat bar\ndialog Text8 " + std::to_string(16 + pick(25)) +
                       "\n";
    if (pick(2) == 0) text += "set Show_Repeats\n";
    if (pick(2) == 0) text += "set Show_Measure_Number\n";
    for (int stave = 0; stave < staves; ++stave) {
      std::string music;
      for (int bar = 0; bar < bars * pages; ++bar) {
        std::string one = random_music(random_, 1);
        one.pop_back();  // the closing bar line: the next bar opens with its own
        if (pick(3) == 0) one = "| r/1 ";
        if (stave == 0 && pick(8) == 0) one.insert(1, " reh:A ");
        music += one;
      }
      text += "music " + std::to_string(stave) + "\n" + music + "|\n";
    }
    ASSERT_NO_FATAL_FAILURE(edits_give_whole_translation(
        text, 24, [&] { return edit(kBarEdits[pick(static_cast<int>(std::size(kBarEdits)))]); }));
  }
}

// The document a whole write of the layout's lines makes: joined, the fillers and colour pairs
// resolved over the whole text, then paginated with the caret the translation began with.
struct WholeWrite {
  ui::RichText content;
  int32_t caret = 0;
};

WholeWrite whole_write(Application& app, int32_t caret) {
  BrailleLayout& layout = app.braille_layout;
  join_layout_lines(layout);
  WholeWrite whole{unpaginated_document(layout, true), caret};
  // The settings the translation read (its style's, over the dialog's).
  const LayoutSettings& settings = layout.Settings;
  PaginationSettings paging;
  paging.Page_Length = settings.Page_Length;
  paging.Line_Width = layout.Line_Width;
  paging.Braille_Page_Numbering = settings.Braille_Page_Numbering;
  paging.Print_Page_Numbering = settings.Print_Page_Numbering;
  paging.Start_Page_Number = settings.Start_Page_Number;
  paging.First_Page_To_Number = settings.First_Page_To_Number;
  paging.Translation_Idle = false;
  paginate(whole.content, paging, whole.caret);
  return whole;
}

// Where two contents first differ: the text, a character's format or a paragraph's alignment.
std::string first_difference(const ui::RichText& made, const ui::RichText& expected) {
  if (made.text != expected.text) return "text:\n" + made.text + "\nexpected:\n" + expected.text;
  for (size_t i = 0; i < made.formats.size() && i < expected.formats.size(); ++i)
    if (!(made.formats[i] == expected.formats[i]))
      return "format at " + std::to_string(i) + " of:\n" + made.text;
  if (made.formats.size() != expected.formats.size()) return "format count";
  if (made.alignments != expected.alignments) return "alignments";
  return {};
}

// Small pages, so that a score has many, colour pairs of every kind (expressions, rehearsal marks,
// lyrics, the continuations of divided measures on narrow lines) open across lines and pages, and
// edits that move line and page breaks: after every edit the braille window holds, formats and
// all, what writing the layout's lines whole makes, with the caret kept as that pagination keeps
// it, and the text of a whole translation. The window is not shown anything else between the
// edits, so that it takes each document by the stretch that changed. (A translation that refuses
// the settings, its systems having no room on such narrow lines, writes nothing to compare.)
TEST_F(TranslationAfterEdit, PagesWrittenAgainAfterAnEditGiveTheDocumentWrittenWhole) {
  constexpr int kBarEdits[] = {1, 2, 4, 5, 6, 7, 8};
  int compared = 0;
  for (unsigned seed = 1; seed <= 16; ++seed) {
    random_.seed(3000 + seed);
    const int staves = 1 + pick(2);
    const int bars = 5 + pick(6);
    const int pages = 2 + pick(2);
    std::string text = "staves " + std::to_string(staves) + "\nbars " + std::to_string(bars) + "\npages " +
                       std::to_string(pages) + "\nformat bar\ndialog Text8 " + std::to_string(20 + pick(14)) +
                       "\ndialog Text7 " + std::to_string(2 + pick(5)) + "\ndialog Check16 " +
                       std::to_string(pick(3) == 0 ? 0 : 1) + "\n";
    constexpr const char* kSettings[] = {"Show_Measure_Number", "Measure_On_Free_Line",
                                         "Line_Between_Parallels", "Print_Page_System_Marking",
                                         "Show_Staff_Name"};
    for (const char* setting : kSettings)
      if (pick(2) == 0) text += std::string("set ") + setting + "\n";
    if (pick(2) == 0) text += "set Show_Lyrics\nlyrics 0 1 la la li lo\n";
    for (int stave = 0; stave < staves; ++stave) {
      std::string music = random_music(random_, bars * pages);
      // Expressions and rehearsal marks at the start of random bars.
      for (int mark = 0; mark < 4; ++mark) {
        size_t at = music.find('|');
        for (int bar = pick(bars * pages); bar > 0 && at != std::string::npos; --bar)
          at = music.find('|', at + 1);
        if (at == std::string::npos) continue;
        constexpr const char* kMarks[] = {" !mf ", " !cresc._poco_a_poco ", " reh:B ", " !p "};
        music.insert(at + 1, kMarks[pick(4)]);
      }
      text += "music " + std::to_string(stave) + "\n" + music + "\n";
    }
    SCOPED_TRACE(text);
    score(text);
    Set_Start_Tools(app);
    Notation_DefineStaves(app.stave_views_context());
    app.settings.Immediate_Translation = true;
    BrailleDocument& braille = app.braille_document;
    uint64_t revision = braille.revision();
    document();
    if (braille.revision() == revision) continue;
    std::string edits;
    for (int n = 0; n < 24; ++n) {
      edits += edit(kBarEdits[pick(static_cast<int>(std::size(kBarEdits)))]) + "\n";
      SCOPED_TRACE(edits);
      const auto size = static_cast<int>(braille.text().text.size());
      braille.Brl_Caret = pick(size + 1);
      const int32_t caret = braille.Brl_Caret;
      revision = braille.revision();
      document();
      if (braille.revision() == revision) continue;
      ++compared;
      const WholeWrite whole = whole_write(app, caret);
      ASSERT_EQ(first_difference(braille.text(), whole.content), "");
      ASSERT_EQ(first_difference(app.braille_window.braille_box.content(), whole.content), "");
      EXPECT_EQ(braille.Brl_Caret, whole.caret);
      // Now and then the text of a whole translation, which the window then shows whole.
      if (n % 6 == 5) {
        ASSERT_EQ(whole.content.text, whole_document());
      }
    }
    app.settings.Immediate_Translation = false;
  }
  // Most scores are laid out: the comparisons above are many.
  EXPECT_GT(compared, 16 * 24 / 2);
}

}  // namespace
}  // namespace vellora::test
