// The fuzz targets' inputs run in-process on the files the targets are seeded with: each file
// given first and given again after the others leaves the same messages, windows, stave views,
// score, preferences and program folder, so that nothing of one input reaches the next.

#include "support/fuzz/fuzz_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/build_folders.h"
#include "config/program_folder.h"
#include "support/fuzz/program_state.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "windows/settings/preferences_file.h"

namespace vellora::fuzz {
namespace {

struct Seeded {
  const FuzzInput* input;
  std::vector<std::string> inputs;
};

std::string fixture(const std::string& name) { return test::file_bytes(test::test_data_folder() / name); }
std::string installed(const std::string& name) { return test::file_bytes(source_data_folder() / name); }

std::vector<std::string> preferences_files() {
  return {installed("Vellora.INI"),
          fixture("prefs-1-stave.ini"),
          fixture("prefs-16-staves.ini"),
          fixture("faults/ini-page-length-1-endless-pagination.INI"),
          fixture("faults/ini-section-line-width-3.INI"),
          "x"};
}

// A braille music file edited after its load by the keys its last line gives: clicks, typing,
// Return, Backspace, Delete, the arrows, and other line widths, page lengths and numbering, among
// them a page length of one with numbering, which the pages refuse.
std::string braille_file_with_keys() {
  return fixture("braille_layout/keyboard_piece.brm") + "-!\"4\"7.$!-!!9!+*.*G\"9#.()&'%/,.,+(.+,.";
}

std::vector<Seeded> seeded_inputs() {
  std::vector<std::string> layouts;
  for (const std::string& preferences : preferences_files())
    for (const char* style : {"Keyboard.sty", "Single Line.sty"})
      layouts.push_back(preferences + "\n[User Style]\n" + installed(style));
  return {
      {&kMidiFileInput,
       {// Refused, first after the start and again after files of other numbers of staves: the
        // stave views the reset makes again for the open score show its page, as the start's did.
        fixture("faults/midi-16-staves-32000-bars-slow.mid"), fixture("midi/minuet.mid"),
        fixture("midi/triplets.mid"), fixture("faults/midi-128-note-chord-and-a-note-in-bar-1280.mid"),
        fixture("faults/midi-fuzzer-800-bars-in-216-bytes.mid"), "MThd"}},
      {&kNiffFileInput,
       {fixture("niff/melody.nif"), fixture("niff/piano.nif"), fixture("niff/two_voices.nif"),
        fixture("faults/niff-negative-time-slice.nif"),
        fixture("faults/niff-second-page-copies-an-event-id.nif"), "RIFF"}},
      {&kScoreFileInput,
       {fixture("scorefile/spans.vel"), fixture("faults/vel-event-id-given-twice.vel"), "x"}},
      {&kBrailleFileInput,
       {fixture("braille_layout/keyboard_piece.brm"), fixture("braille_layout/section_piece.brm"), "x",
        // Refused for its NUL: the window, and whether it counts as typed, stay as they were.
        std::string(" \0!\r", 4), braille_file_with_keys()}},
      {&kStyleFileInput,
       {installed("Keyboard.sty"), installed("Lyrics.sty"), installed("Single Line.sty"), "x"}},
      {&kPreferencesFileInput, preferences_files()},
      {&kTranslateInput, preferences_files()},
      {&kBrailleLayoutInput, layouts},
      {&kEditSequenceInput,
       {// Notes entered, copied and pasted.
        std::string(
            "\x01\x05\x02\x00\x01\x10\x01\x00\x40\x00\x60\x00\x01\x00\x01\x20\x00\x40\x00\x04\x02\x04\x03",
            23),
        // A rest, a page made, Undo.
        std::string("\x03\x03\x02\x00\x01\x0b\x01\x00\x50\x00\x50\x00\x05\x00\x02\x04\x00\x05\x00", 19),
        // Edits that end with a selection shown on the first stave view, whose companions belong
        // to the window and are never made again.
        std::string("\x40\x00\x60\x00\x01\x00\x2e\x01\x20\x00\x04\x40\x00\x07\x20\x00\x01\x00\x10\x01"
                    "\x00\x40\x00\x60\x01\x00\x40\x00\x40\x00\x01\x00\x40\x00\x60\x01\x05\x01\x00\x29"
                    "\x40\x00\x01\x00\x40\x00\x60\x00\x01\x00\x01\x20\x00\x04\x40\x00\x07\x20\x00\x01"
                    "\x00\x10\x01\x00\x40\x00\x60\x01\x00\x40\x00\x40\x00\x05\x00\xc0\xff\x60\x00\x01"
                    "\x03",
                    81),
        // Quavers entered on either side of a bar line placed inside a bar of the second page,
        // which the drawing of that page does not beam: a load must not beam them either.
        std::string("\x01\x00\x01\x30\x2d\x00\x05\x54\x00\x00\x00\xb7\xb7\xb7\xb7\x00\x00\x00\x00\xb7"
                    "\xb7\xb7\xb7\xb7\xb7\xb7\xb7\xb7\xb7\xb7\xb7\xb7\x7e\xb7\xb7\xb7\xb7\xff\x26\x26"
                    "\x26\x04\xb7\xb7\xb7",
                    45),
        // A semiquaver entered on either side of an event of the beam tool's kind on the second
        // page: the drawing of that page splits them at it and gives each its own head, which
        // the load must leave as the drawing left them.
        std::string("\x35\x39\x31\x00\x05\xfb\x00\x10\x5d\x99\x03\x40\x00\x05\x01\x00\x72\x06\x00\x00"
                    "\x00\xcb\x4b\x60\x40\x00\x05\x02\x21\x03\xda\xda\x04\x21",
                    34),
        // A slur from a note of the first page to the third, then Undo: the first page's events
        // and their locator entries come back with the third page's.
        fixture("faults/slur-to-another-page-undone.edits"),
        // The volta tool, then a note dragged across its bar: the tool names no pitch, and the
        // note took the volta's value, which no score file holds.
        fixture("faults/note-dragged-with-the-volta-tool.edits"),
        // The decrescendo tool, then Insert, and a note dragged to another beat, an added note and
        // a chord's note: the tool names no length and no pitch, and the note took the length 0
        // and the pitch named last, and lost its braille.
        fixture("faults/note-dragged-with-the-decrescendo-tool-in-insert-mode.edits"),
        fixture("faults/chord-note-dragged-with-the-decrescendo-tool.edits"),
        // The staccato tool, a note clicked and G: the grace note took the tool's length 0.
        fixture("faults/note-made-a-grace-note-with-the-staccato-tool-in-hand.edits"),
        // A note entered, the Select tool and a selection dragged: the check's load of the score
        // releases the palette's button, the timer of the note entered still runs and the
        // rectangle stays where it was dragged. The next sequence pastes beside a note on the
        // second stave, which its copy and the palette's next click found otherwise.
        fixture("faults/load-releases-the-palette.edits"),
        fixture("faults/paste-beside-a-note-on-the-second-stave.edits"),
        // The decrescendo tool, then the end of the hairpin it made dragged to the very start of
        // bar 1: the marker stood before the page's opening key, and the score could not be saved.
        fixture("faults/hairpin-end-dragged-before-the-opening-signs.edits"),
        // Beamed notes of the lower part pasted beside one of that part while the palette was on
        // no part: they were grouped only by the load.
        fixture("faults/paste-beside-a-note-of-another-part.edits"),
        // A note deleted pulls a quaver back into beat 1, past notes that did not fit the bar, and
        // a rest inserted pushes another part's quavers on: both were grouped only by the load.
        fixture("faults/deletion-pulls-a-quaver-back-past-overflow-notes.edits"),
        fixture("faults/rest-inserted-pushes-another-parts-quavers-on.edits"),
        // A full bar laid out again in Insert mode, after a drag and after the dot tool: a chord's
        // note no longer fitted and its chord notes stayed chord notes, which the load took into the
        // chord of a note laid out at their time, or made the overflow note a note of the bar.
        fixture("faults/chord-pushed-out-of-its-bar-beside-a-note-laid-out-at-its-time.edits"),
        fixture("faults/chord-pushed-out-of-its-bar-by-a-dotted-note.edits"),
        // Two notes, then every event dialog answered once (Dynamics, Fingering, Page Marking,
        // Articulation, Tuplet Ratio, Lyrics, Event Info), the Bar tab and a rehearsal mark typed:
        // what the dialogs hold is put back with the rest of the program.
        std::string("\x01\x00\x00\x00\x00\x00\x01\x00\x20\x00\x80\x00\x00\x01\x00\x40\x00\x70\x00\x00"
                    "\x83\x00\x00\x01\x84\x05\x01\x85\x01\x02\x01\x03\x01\x02\x00\x20\x00\x80\x00\x86"
                    "\x21\x01\x87\x02\x88\x00\x01\x89\x02\x05\x02\x01\x8a\x01\x01\x00\x03\xff\x02\x00"
                    "\x01\x82\x04\x00",
                    64),
        // A clef change entered by the Bar tab: the drawing of the page loaded back left the clef
        // at the start of its next line in the stave's header, which the file held otherwise.
        fixture("faults/clef-change-by-the-bar-tab-loads-another-stave-header.edits"),
        // The Dynamics dialog answered where the pointer last went past a bar's left edge: the
        // expression stood before the bar, and the score could not be saved.
        fixture("faults/dynamics-entered-left-of-the-bar.edits"),
        // A clef change and a multiple measure rest by the Bar tab, a page after it: the next page
        // opened with the clef before the change until a load, which the rest makes rebuild it.
        fixture("faults/clef-change-by-the-bar-tab-not-carried-to-the-next-page.edits"), "x"}},
  };
}

void run(FuzzSession& session, const FuzzInput& input, const std::string& bytes) {
  input.run(session, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// An input that empties every bar of the open score, changes a text and the staves, and leaves the
// score unsaved.
void edit_open_score(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size);
  ScoreTables& score = session.app().score;
  for (int stave = 0; stave < score.Staves_Per_System; ++stave)
    for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar) score.count(0, stave, bar) = 0;
  score.Text_Strings(0) = "edited";
  score.Staves_Per_System = 1;
  session.app().reg.Score_Changed = true;
}

class FuzzInputs : public ::testing::TestWithParam<Seeded> {};

TEST_P(FuzzInputs, LeaveTheSameWhateverRanBefore) {
  const Seeded& seeded = GetParam();
  FuzzSession session(seeded.input->start);
  session.compare_replays();
  // Every input in turn, then again, each after another input than the first time.
  const std::vector<std::string>& inputs = seeded.inputs;
  for (const std::string& input : inputs) run(session, *seeded.input, input);
  for (std::size_t i = 1; i <= inputs.size(); ++i) run(session, *seeded.input, inputs[i % inputs.size()]);
  EXPECT_EQ(session.replays_compared(), inputs.size());
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzInputs, ::testing::ValuesIn(seeded_inputs()),
                         [](const ::testing::TestParamInfo<Seeded>& param) {
                           return std::string(param.param.input->name);
                         });

// The inputs that translate open the fixed score afresh; what an input of another kind did to
// the score open before (edited it, loaded another file, took a style) is not to be seen in the
// translation that follows it.
TEST(FuzzInputs, TranslateTheFixedScoreWhateverInputChangedTheScoreBefore) {
  const FuzzInput edits_open_score{"edits the open score", Start::FixedScore, edit_open_score};
  const std::vector<std::string> edit_sequences = seeded_inputs().back().inputs;
  struct Between {
    const FuzzInput* input;
    std::string bytes;
  };
  const std::vector<Between> betweens = {
      {&edits_open_score, "e"},
      {&kEditSequenceInput, edit_sequences.at(0)},
      {&kEditSequenceInput, edit_sequences.at(1)},
      {&kScoreFileInput, fixture("faults/vel-event-id-given-twice.vel")},
      {&kStyleFileInput, installed("Single Line.sty")},
      {&kBrailleLayoutInput, installed("Vellora.INI") + "\n[User Style]\n" + installed("Keyboard.sty")},
  };
  for (const FuzzInput* translating : {&kTranslateInput, &kBrailleLayoutInput})
    for (const std::string& preferences : {installed("Vellora.INI"), fixture("prefs-1-stave.ini")})
      for (const Between& between : betweens) {
        SCOPED_TRACE(std::string(translating->name) + " after " + between.input->name);
        FuzzSession session(Start::FixedScore);
        session.compare_replays();
        run(session, *translating, preferences);
        run(session, *between.input, between.bytes);
        run(session, *translating, preferences);
        EXPECT_EQ(session.replays_compared(), 1u);
      }
}

// The inputs that translate put the program back in place of opening the fixed score again where
// the preferences they gave leave the program as the start's own did, or as an empty file's
// defaults did: each leaves the same as when it opens the score afresh, whatever its preferences,
// and the installed preferences, the start's own, and files the reader falls back from to the
// defaults are put back, not opened, each time they are given.
TEST(FuzzInputs, TranslateAlikeWhetherTheFixedScoreIsOpenedAgainOrPutBack) {
  const std::vector<std::string> put_back_each_time{installed("Vellora.INI"), "x", "", "\n"};
  for (const FuzzInput* translating : {&kTranslateInput, &kBrailleLayoutInput}) {
    SCOPED_TRACE(translating->name);
    FuzzSession putting_back(Start::FixedScore, Reopening::WhereProven);
    FuzzSession opening(Start::FixedScore, Reopening::Always);
    putting_back.compare_replays();
    opening.compare_replays();
    std::vector<std::string> inputs = preferences_files();
    inputs.insert(inputs.end(), {"", "\n"});
    if (translating == &kBrailleLayoutInput)
      for (std::string& preferences : inputs) preferences += "\n[User Style]\n" + installed("Keyboard.sty");
    // Each twice: the second time after another input than the first.
    for (const std::string& input : inputs) {
      SCOPED_TRACE(input.substr(0, 40));
      const std::size_t put_back_before = putting_back.reopenings_put_back();
      run(putting_back, *translating, input);
      run(putting_back, *translating, input);
      run(opening, *translating, input);
      EXPECT_EQ(putting_back.left_by(input), opening.left_by(input));
      EXPECT_FALSE(putting_back.left_by(input).empty());
      if (translating == &kTranslateInput && std::find(put_back_each_time.begin(), put_back_each_time.end(),
                                                       input) != put_back_each_time.end()) {
        EXPECT_EQ(putting_back.reopenings_put_back(), put_back_before + 2);
      }
    }
    EXPECT_EQ(opening.reopenings_put_back(), 0u);
    EXPECT_GE(putting_back.reopenings_put_back(), 2u);
  }
}

// Where the fixed score is put back in place of opened, every part of the program stands as the
// opening leaves it, whatever preferences were read before: also what no outcome of a Translate
// shows (a register the translation sets again, say).
TEST(FuzzInputs, TheFixedScorePutBackStandsAsOpenedAfresh) {
  FuzzSession session(Start::FixedScore, Reopening::WhereProven);
  std::vector<std::string> inputs = preferences_files();
  inputs.insert(inputs.end(), {"", "\n"});
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.substr(0, 40));
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
    const auto read_preferences = [&] {
      session.write_program_file(kPreferencesFile, bytes, input.size());
      Defaults_Read_Config(session.app().settings_dialog.preferences(), kPreferencesFile);
    };
    std::unique_ptr<ProgramState> opened;
    {
      const FuzzSession::Input running = session.begin_input(bytes, input.size());
      read_preferences();
      session.open_fixed_score();
      opened = ProgramState::take(session.app(), session.clipboard());
    }
    const std::size_t put_back_before = session.reopenings_put_back();
    const FuzzSession::Input running = session.begin_input(bytes, input.size());
    read_preferences();
    session.reopen_fixed_score();
    EXPECT_EQ(opened->difference(session.app(), session.clipboard()), std::nullopt);
    if (input.empty() || input == "\n" || input == installed("Vellora.INI")) {
      EXPECT_EQ(session.reopenings_put_back(), put_back_before + 1);
    }
  }
}

// What an input leaves that the program keeps between a user's actions, and no window's values
// hold, is put back for the next: the palette's button (a load releases it), the timer of the
// note entered last (it never fires between inputs), the selection rectangle's place (Copy and Cut
// take what it covers, shown or not) and where the stave views' last press found the pointer.
TEST(FuzzInputs, TheResetPutsBackTheToolsTheSoundingNoteTheRectangleAndThePointer) {
  FuzzSession session(kEditSequenceInput.start);
  Application& app = session.app();
  struct Kept {
    int palette, edit_strip;
    bool note_sounding;
    ui::ShapeBounds rectangle;
    int16_t press_beat;
    float hold_x;
    bool operator==(const Kept&) const = default;
  };
  const auto kept = [&] {
    return Kept{app.main_frame.palette_bar.down_button(), app.main_frame.edit_action_bar.down_button(),
                app.stop_window.NoteOffTimer.enabled(),   app.notation_window.selection_boxes(0).bounds(),
                app.stave_view_state.Press_Beat,          app.stave_view_state.Hold_X};
  };
  const std::string edits = fixture("faults/load-releases-the-palette.edits");
  const auto* bytes = reinterpret_cast<const uint8_t*>(edits.data());
  Kept at_start{};
  {
    const FuzzSession::Input running = session.begin_input(bytes, edits.size());
    at_start = kept();
  }
  kEditSequenceInput.run(session, bytes, edits.size());
  const FuzzSession::Input running = session.begin_input(bytes, edits.size());
  EXPECT_EQ(kept(), at_start);
  EXPECT_EQ(at_start.palette, 3) << "the crotchet is down as the program starts";
}

// The caret the keys leave in the braille window goes back where it was, and with it the Edit menu's
// Cut, Copy and Delete, which the window offers by the selection: putting the text back moved the
// caret after the menus had been put back, and withdrew them.
TEST(FuzzInputs, TheResetPutsBackTheBrailleCaretAndWhatTheEditMenuOffers) {
  FuzzSession session(kBrailleFileInput.start);
  const std::string edited = braille_file_with_keys();
  const auto* bytes = reinterpret_cast<const uint8_t*>(edited.data());
  std::unique_ptr<ProgramState> at_start;
  {
    const FuzzSession::Input running = session.begin_input(bytes, edited.size());
    at_start = ProgramState::take(session.app(), session.clipboard());
  }
  kBrailleFileInput.run(session, bytes, edited.size());
  const FuzzSession::Input running = session.begin_input(bytes, edited.size());
  EXPECT_EQ(at_start->difference(session.app(), session.clipboard()), std::nullopt);
}

// What the comparison finds: an input that shows one more message each time it runs.
TEST(FuzzInputsDeathTest, AnInputThatLeavesOtherThanBeforeIsAFinding) {
  const FuzzInput counting{
      "counting", Start::Program, [](FuzzSession& session, const uint8_t* data, std::size_t size) {
        static int runs = 0;
        const FuzzSession::Input running = session.begin_input(data, size);
        ++runs;
        session.dialogs().message_box(std::to_string(runs), ui::MsgButtons::Ok, ui::MsgIcon::Information, "");
      }};
  EXPECT_DEATH(
      {
        FuzzSession session(Start::Program);
        session.compare_replays();
        run(session, counting, "a");
        run(session, counting, "b");
        run(session, counting, "a");
      },
      "leaves other the messages shown than it left before");
}

}  // namespace
}  // namespace vellora::fuzz
