#include "scorefile/load_score_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/startup.h"
#include "base/file_bytes.h"
#include "batch/score_text.h"
#include "braille/layout/document_build.h"
#include "config/build_folders.h"
#include "editing/score_rebuild.h"
#include "rhythm/rhythm_bar.h"
#include "score/bar_ordering.h"
#include "score/note_glyph.h"
#include "score_file_fixture.h"
#include "scorefile/save_score_file.h"
#include "support/allocation_limit.h"
#include "support/braille_layout_fixture.h"
#include "support/non_files.h"
#include "support/port_log.h"
#include "support/score_consistency.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

void read_note_names(Application& app) {
  read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
}

// Everything a load may change, to show that a refused file changed none of it.
struct OpenState {
  explicit OpenState(const Application& app)
      : score(app.score),
        tempo(app.settings.Score_Tempo),
        directions(app.settings.Interval_Direction),
        immediate(app.settings.Immediate_Translation),
        stave_table(app.settings_dialog.Stave_Table),
        names(app.settings_dialog.staff_name_box.items()),
        staves_box(app.settings_dialog.staves_box.text()),
        beats_box(app.settings_dialog.beats_box.text()),
        first_bar(app.settings_dialog.start_bar_number_box.text()),
        tempo_box(app.main_frame.tempo_box.text()),
        title(app.title_page_window.title_box.content()),
        caption(app.notation_window.caption()),
        file_path(app.main_frame.File_Path),
        changed(app.reg.Score_Changed),
        page(app.reg.Current_Page) {}

  void expect_unchanged(const Application& app) const {
    EXPECT_TRUE(app.score.Score == score.Score);
    EXPECT_TRUE(app.score.Bar_Table == score.Bar_Table);
    EXPECT_TRUE(app.score.Text_Strings == score.Text_Strings);
    EXPECT_TRUE(app.score.Lyric_Text == score.Lyric_Text);
    EXPECT_TRUE(app.score.Event_Locator == score.Event_Locator);
    EXPECT_TRUE(app.score.Undo_Page == score.Undo_Page);
    EXPECT_EQ(app.score.Last_Event_Id, score.Last_Event_Id);
    EXPECT_EQ(app.score.Staves_Per_System, score.Staves_Per_System);
    EXPECT_EQ(app.settings.Score_Tempo, tempo);
    EXPECT_EQ(app.settings.Interval_Direction, directions);
    EXPECT_EQ(app.settings.Immediate_Translation, immediate);
    EXPECT_TRUE(app.settings_dialog.Stave_Table == stave_table);
    EXPECT_EQ(app.settings_dialog.staff_name_box.items(), names);
    EXPECT_EQ(app.settings_dialog.staves_box.text(), staves_box);
    EXPECT_EQ(app.settings_dialog.beats_box.text(), beats_box);
    EXPECT_EQ(app.settings_dialog.start_bar_number_box.text(), first_bar);
    EXPECT_EQ(app.main_frame.tempo_box.text(), tempo_box);
    EXPECT_TRUE(app.title_page_window.title_box.content() == title);
    EXPECT_EQ(app.notation_window.caption(), caption);
    EXPECT_EQ(app.main_frame.File_Path, file_path);
    EXPECT_EQ(app.reg.Score_Changed, changed);
    EXPECT_EQ(app.reg.Current_Page, page);
    EXPECT_TRUE(app.notation_window.page_redraws().empty());
  }

  ScoreTables score;
  int32_t tempo;
  std::array<int16_t, 16> directions;
  bool immediate;
  StaveTable stave_table;
  std::vector<std::string> names;
  std::string staves_box, beats_box, first_bar, tempo_box;
  ui::RichText title;
  std::string caption, file_path;
  bool changed;
  int16_t page;
};

class LoadScore : public ::testing::Test {
 protected:
  LoadScore() {
    read_note_names(app);
    // The open score: one stave with a note, unsaved, with its own settings and title.
    test::make_empty_score(app, 1, 4);
    test::add_event(app, 0, 0, 2, {.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
    app.score.Copy_Buffer.push_back({.Kind = EventKind::Note, .Value = 72});
    app.settings.Score_Tempo = 77;
    app.settings.Immediate_Translation = true;
    app.main_frame.find_menu("Imm_Trans")->set_checked(true);
    app.settings_dialog.Stave_Table(0, StaveColumn::Program) = 9;
    app.settings_dialog.Stave_Table(1, StaveColumn::Program) = 19;
    app.settings_dialog.staff_name_box.clear();
    app.settings_dialog.staff_name_box.add_item("Open stave");
    app.settings_dialog.start_bar_number_box.set_text("3");
    app.title_page_window.title_box.set_text("Open title");
    app.notation_window.set_caption("Notation - open.vel");
    app.main_frame.File_Path = "open.vel";
    app.reg.Current_Page = 0;
    app.reg.Score_Changed = true;
  }

  std::filesystem::path path(const std::string& name) const { return t.folder / name; }

  // File Load from the menu, answering No to the save question.
  void load(const std::filesystem::path& file) {
    t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file(file.string());
    app.main_frame.Load_Score_File();
  }

  // The rich score with its settings, every bar in order, saved by the program's own save command.
  std::string save_rich_score(const std::filesystem::path& file) {
    test::TestApp source;
    read_note_names(source.app);
    test::build_rich_score(source.app);
    test::set_rich_settings(source.app);
    order_every_bar(source.app);
    rich = source.app.score;
    rich_settings = score_file_settings(source.app.score_file_context());
    source.dialogs.answer_file(file.string());
    Save_Score_File(source.app.score_file_context());
    return test::file_bytes(file);
  }

  static void order_every_bar(Application& a) {
    for (a.reg.Current_Page = 0; a.reg.Current_Page <= a.score.Last_Page; ++a.reg.Current_Page)
      for (int16_t stave = 0; stave < a.score.Staves_Per_System; ++stave)
        for (int16_t bar = 1; bar <= a.score.Bars_Per_Page(); ++bar)
          Notation_ReOrder(a.model_context(), stave, bar);
  }

  test::TestApp t;
  Application& app = t.app;
  test::PortLog ports{app.edit_ports};
  ScoreTables rich;
  ScoreFileSettings rich_settings;
};

TEST_F(LoadScore, ASavedScoreLoadsBackTableByTableWithItsSettings) {
  const std::string saved = save_rich_score(path("rich.vel"));
  load(path("rich.vel"));

  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});
  test::expect_same_tables(rich, app.score);
  EXPECT_TRUE(score_file_settings(app.score_file_context()) == rich_settings);
  // Settings that travel with the score, in the boxes that show them.
  EXPECT_EQ(app.settings_dialog.staves_box.text(), " 3");
  EXPECT_EQ(app.settings_dialog.start_bar_number_box.text(), "5");
  EXPECT_EQ(app.main_frame.tempo_box.text(), " 96");
  EXPECT_EQ(app.settings_dialog.staff_name_box.items(),
            (std::vector<std::string>{"Violin", "Cello \xB7 solo", ""}));
  EXPECT_EQ(app.title_page_window.title_box.text(), "SONATA\r\nfor violin\r\n");
  EXPECT_EQ(app.title_page_window.title_box.content().alignments[0], ui::Alignment::Centre);
  // Staves the loaded score does not have keep no voice of the open score's.
  EXPECT_EQ(app.settings_dialog.Stave_Table(1, StaveColumn::Program), 41);
  // The state around it.
  EXPECT_EQ(app.main_frame.File_Path, path("rich.vel").string());
  EXPECT_EQ(app.notation_window.caption(), "Notation - " + path("rich.vel").string());
  EXPECT_EQ(app.main_frame.file_dialog.initial_dir, t.folder.string() + "/");
  EXPECT_FALSE(app.reg.Score_Changed);
  EXPECT_FALSE(app.settings.Immediate_Translation);
  EXPECT_FALSE(app.main_frame.find_menu("Imm_Trans")->checked());
  EXPECT_EQ(app.score.Copy_Buffer.size(), 1u);
  EXPECT_EQ(app.score.Undo_Page_Number, -1);
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{0});
  EXPECT_EQ(app.reg.Current_Bar, 1);
  EXPECT_EQ(app.reg.pending.Beat, 1);
  EXPECT_EQ(app.notation_window.mouse_pointer(), ui::MousePointer::Default);
  const std::vector<std::string> expected_order = {"Midi_Close", "Unload_Stave_Views",
                                                   "Notation_DefineStaves", "Set_Pic_Height", "Midi_Open"};
  EXPECT_EQ(ports.log, expected_order);

  // Saved again, it gives the same bytes.
  t.dialogs.answer_file(path("again.vel").string());
  Save_Score_File(app.score_file_context());
  EXPECT_EQ(test::file_bytes(path("again.vel")), saved);
}

// The file ends with its last item's line: blank lines after it are nothing, anything more is none
// of the score. The score loads as the file without it would, the rest of the file is never read
// (half a gigabyte of padding costs a few megabytes), and a message says how much was left.
TEST_F(LoadScore, BytesAfterTheLastItemAreLeftUnreadAndSaid) {
  const std::string saved = save_rich_score(path("rich.vel"));
  const std::filesystem::path file = path("padded.vel");
  const struct {
    const char* what;
    std::string after;
    std::uintmax_t size;  // the file's, all zeros after the score and what follows it
    std::uintmax_t bytes_after;
  } cases[] = {
      {"blank lines", "\r\n  \r\n\n", 0, 0},
      {"a word", "MORE", 0, 4},
      {"a line of items", "1,2,3\r\n", 0, 7},
      {"a blank line, then a word", "\r\nMORE", 0, 6},
      {"more blank lines than a file ends with", std::string(5000, ' '), 0, 5000},
      {"half a gigabyte of zeros", "", kMaxScoreFileBytes, kMaxScoreFileBytes - saved.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::write_bytes(file, saved + c.after);
    if (c.size > 0) std::filesystem::resize_file(file, c.size);
    t.dialogs.forget();
    app.reg.Score_Changed = true;
    {
      const test::AllocationLimit memory(16 << 20);
      load(file);
    }
    std::vector<std::string> messages{"Save Current Work?"};
    if (c.bytes_after > 0)
      messages.push_back("The score file " + file.string() + " has been loaded.\r" +
                         bytes_after_end_text(c.bytes_after));
    EXPECT_EQ(t.dialogs.messages(), messages);
    test::expect_same_tables(rich, app.score);
    EXPECT_EQ(app.main_frame.File_Path, file.string());
  }
}

TEST_F(LoadScore, TheFirstStavesSignatureBecomesTheWorkingTimeAndKey) {
  save_rich_score(path("rich.vel"));
  load(path("rich.vel"));
  // Page 0, stave 0 opens in 4/4 with no sharps or flats in the rich score.
  EXPECT_EQ(app.layout.Time_Sig_Num, 4);
  EXPECT_EQ(app.layout.Time_Sig_Den, 4);
}

// A text that opens with "@" marks a multi-measure rest: the loaded score is rebuilt, and the bars
// after the rest are numbered past it in the braille.
TEST_F(LoadScore, AMultiMeasureRestNumbersTheLaterBarsInTheLoadedScoresBraille) {
  const auto score_text = [](const std::string& mark) {
    return "bars 4\ndialog Text8 12\nset Show_Measure_Number\nmusic 0\n| C4/1 | !" + mark +
           " r/1 | D4/1 | E4/1 |";
  };
  const auto braille_of = [](Application& a) {
    a.Build_Braille_Page_Lyrics = [&a] { Build_Braille_Page_Lyrics(a.braille_layout_context()); };
    a.main_frame.Translate_Click();
    return a.braille_window.braille_box.text();
  };
  test::TestApp source;
  read_note_names(source.app);
  batch::build_score_from_text(source.app, score_text("4@"));
  test::write_bytes(path("plain.vel"),
                    write_score_file(source.app.score, score_file_settings(source.app.score_file_context())));
  batch::build_score_from_text(source.app, score_text("@4"));
  test::write_bytes(path("rest.vel"),
                    write_score_file(source.app.score, score_file_settings(source.app.score_file_context())));
  // The bars numbered as if the rest were not there, as the file holds them: it keeps no numbering.
  source.app.score.Bar_Number_Offset.clear();
  const std::string unnumbered = braille_of(source.app);
  Rebuild_All_Staves(source.app.edit_context());
  const std::string numbered = braille_of(source.app);
  ASSERT_NE(numbered, unnumbered);

  // The same braille settings in the program that loads. The building placed its notes with a
  // rebuild of its own, which is not the load's.
  batch::build_score_from_text(app, score_text("@4"));
  app.progress.proc.set_caption("");
  // A text with "@" further in is no multi-measure rest: no rebuild.
  load(path("plain.vel"));
  EXPECT_EQ(app.progress.proc.caption(), "");
  load(path("rest.vel"));
  EXPECT_EQ(app.progress.proc.caption(), "Building Score - Please wait");
  const std::string braille = braille_of(app);
  EXPECT_EQ(braille, numbered);
  // Bar 2 rests four measures: the second line opens at bar 4 with measure 7 ("G"), not 4.
  EXPECT_EQ(test::readable(braille), "    #D4\nA \"Y #DMM \"Z\nG \"&\n");
}

// A score saved with a selected note loads without the selection and saves again to the same
// bytes: what the program saves it loads as it was saved.
TEST_F(LoadScore, AScoreSavedWithASelectedNoteLoadsAndSavesTheSame) {
  test::add_event(app, 0, 0, 2,
                  {.Kind = EventKind::Note | KindHighlight, .Beat = 2, .Value = 64, .Duration = 10});
  t.dialogs.answer_file(path("selected.vel").string());
  ASSERT_TRUE(Save_Score_File(app.score_file_context()));

  load(path("selected.vel"));
  ASSERT_EQ(app.main_frame.File_Path, path("selected.vel").string());
  std::vector<int> kinds;
  for (int slot = 1; slot <= app.score.count(0, 0, 2); ++slot)
    kinds.push_back(app.score.event(0, 0, 2, slot).Kind);
  EXPECT_EQ(kinds, (std::vector<int>{EventKind::Note, EventKind::Note}));
  t.dialogs.answer_file(path("again.vel").string());
  ASSERT_TRUE(Save_Score_File(app.score_file_context()));
  EXPECT_EQ(test::file_bytes(path("selected.vel")), test::file_bytes(path("again.vel")));
}

// The stave headers are items of the file: a score with a clef change loads back with them as they
// were saved, whatever clef the load's own drawing of the page looked up last (the clef at the start
// of the stave's last line drawn, here the tenor clef at bar 3), and saves again to the same bytes.
TEST(LoadScoreFile, TheStaveHeadersLoadAsTheyWereSaved) {
  test::TestApp t;
  Application& app = t.app;
  test::start_editing_empty_score(app, 2, 12);
  Notation_DefineStaves(app.stave_views_context());
  test::add_event(app, 0, 0, 2,
                  {.Kind = EventKind::ClefChange, .Beat = 2, .Value = ClefCode::Tenor, .GlyphChar = 'a'});
  const ScoreEvent header = app.score.stave_header(0, 0);
  const std::filesystem::path saved = t.folder / "clef.vel";
  t.dialogs.answer_file(saved.string());
  ASSERT_TRUE(Save_Score_File(app.score_file_context()));

  t.dialogs.answer_file(saved.string());
  app.main_frame.Load_Score_File();
  ASSERT_EQ(app.main_frame.File_Path, saved.string());
  EXPECT_EQ(app.score.stave_header(0, 0), header);
  const std::filesystem::path again = t.folder / "again.vel";
  t.dialogs.answer_file(again.string());
  ASSERT_TRUE(Save_Score_File(app.score_file_context()));
  EXPECT_EQ(test::file_bytes(saved), test::file_bytes(again));
}

// A damaged page that opens without its clef takes the clef at its start from its stave header,
// which every look-up of the clef in force writes. The load's beaming gave a quaver left out of
// every group its head under the alto clef of a clef change, and the rebuild a multi-measure rest
// asks for then placed the note before that change under the alto clef too; the score saved, whose
// header the load had put back, loaded with that note under the treble clef.
TEST_F(LoadScore, APageWithoutItsOpeningClefLoadsItsNotesUnderTheClefItsHeaderRecords) {
  test::TestApp source;
  test::make_empty_score(source.app, 1, 4);
  ScoreTables& s = source.app.score;
  s.event(0, 0, 1, 1) = s.event(0, 0, 1, 2);
  s.event(0, 0, 1, 2) = s.event(0, 0, 1, 3);
  s.count(0, 0, 1) = 2;
  test::add_event(
      source.app, 0, 0, 1,
      {.Kind = EventKind::Note, .Beat = 1, .Value = 72, .Duration = DurationCode::Crot, .GlyphChar = 'C'});
  test::add_event(source.app, 0, 0, 1, {.Kind = EventKind::ClefChange, .Beat = 2, .Value = ClefCode::Alto});
  test::add_event(
      source.app, 0, 0, 1,
      {.Kind = EventKind::Note, .Beat = 3, .Value = 67, .Duration = DurationCode::Quav, .GlyphChar = '\''});
  s.Text_Strings(1) = "@2";
  test::add_event(source.app, 0, 0, 2, {.Kind = EventKind::Expression, .Beat = 1, .GlyphChar = 1});
  test::write_bytes(path("no-clef.vel"),
                    write_score_file(s, score_file_settings(source.app.score_file_context())));

  read_note_names(app);
  app.settings.Auto_Beam = true;
  load(path("no-clef.vel"));
  ASSERT_EQ(app.main_frame.File_Path, path("no-clef.vel").string());
  const ScoreEvent& before_the_change = app.score.event(0, 0, 1, 3);
  ASSERT_EQ(std::make_tuple(before_the_change.Beat, before_the_change.Value), std::make_tuple(1, 72));
  EXPECT_EQ(before_the_change.StaffY, note_staff_y(ClefCode::Treble, "C5", app.reg.Pic_Scale_Height / 2.0));
  const ScoreTables loaded = app.score;
  t.dialogs.answer_file(path("again.vel").string());
  ASSERT_TRUE(Save_Score_File(app.score_file_context()));
  load(path("again.vel"));
  EXPECT_EQ(test::score_difference(loaded, app.score), std::nullopt);
}

TEST_F(LoadScore, WithAutoBeamEveryBarIsBeamedByItsOwnTimeSignature) {
  // The first page of the first stave is in 2/4; bar 2 is in 4/4 with quavers on its third beat.
  test::RhythmBar source;
  ScoreTables& s = source.t.score;
  s.stave_header(0, 0).Ticks = time_sig_word(2, 4);
  s.Bar_Table(1).TimeSig = time_sig_word(2, 4);
  source.add({.value = 60, .duration = DurationCode::Quav, .beat = 3, .tick = 0});
  source.add({.value = 62, .duration = DurationCode::Quav, .beat = 3, .tick = 32});
  const std::string file = write_score_file(s, score_file_settings(app.score_file_context()));
  test::write_bytes(path("beams.vel"), file);

  load(path("beams.vel"));
  EXPECT_EQ(app.score.event(0, 0, 2, 1).Flags & EventFlags::Beamed, 0);

  app.settings.Auto_Beam = true;
  load(path("beams.vel"));
  EXPECT_NE(app.score.event(0, 0, 2, 1).Flags & EventFlags::Beamed, 0);
  EXPECT_NE(app.score.event(0, 0, 2, 2).Flags & EventFlags::Beamed, 0);
}

// A bar record whose time measures no bar (a damaged file's 28 beats of no note value, no crotchets
// at all) failed the load's beaming and drawing of its bar, each with an error box. It takes
// the time of the record before, as the bars after a file's last record do, the first record 4/4;
// its key and tempo stay, and so do times that measure bars, whatever their note (four thirds,
// three sixty-fourths). Its quavers are beamed by the time taken.
TEST_F(LoadScore, ABarRecordWhoseTimeMeasuresNoBarTakesTheTimeBefore) {
  constexpr int32_t kThreeFour = time_sig_word(3, 4);
  struct Case {
    int32_t first, third;  // the times of records 1 and 3; record 2 holds 3/4, record 4 6/8
    int32_t loaded_first, loaded_third;
  };
  const Case cases[] = {
      {28, 28, time_sig_word(4, 4), kThreeFour},
      {time_sig_word(0, 4), time_sig_word(0, 3), time_sig_word(4, 4), kThreeFour},
      {time_sig_word(7, 8), time_sig_word(3, 64), time_sig_word(7, 8), time_sig_word(3, 64)},
      {time_sig_word(4, 3), 3 * 256, time_sig_word(4, 3), kThreeFour},
      {0, AllaBreve, 0, AllaBreve},
      {CommonTime, time_sig_word(5, 16), CommonTime, time_sig_word(5, 16)},
  };
  app.settings.Auto_Beam = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.third));
    test::TestApp source;
    ScoreTables& s = source.app.score;
    test::make_empty_score(s, 1, 4);
    test::set_bar_record(s, 1, -3, c.first);
    test::set_bar_record(s, 2, 2, kThreeFour);
    test::set_bar_record(s, 3, 4, c.third);
    test::set_bar_record(s, 4, 0, time_sig_word(6, 8));
    for (const int bar : {1, 3})
      for (const int32_t tick : {0, 32})
        test::add_event(s, 0, 0, bar,
                        {.Kind = EventKind::Note, .Beat = 1, .Ticks = tick, .Value = 60, .Duration = 8});
    test::write_bytes(path("times.vel"), write_score_file(s, score_file_settings(app.score_file_context())));
    t.dialogs.forget();
    app.reg.Score_Changed = true;  // the question each load asks, and no other message
    load(path("times.vel"));

    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});
    const std::array<int32_t, 4> times{app.score.Bar_Table(1).TimeSig, app.score.Bar_Table(2).TimeSig,
                                       app.score.Bar_Table(3).TimeSig, app.score.Bar_Table(4).TimeSig};
    EXPECT_EQ(times, (std::array{c.loaded_first, kThreeFour, c.loaded_third, time_sig_word(6, 8)}));
    EXPECT_EQ(app.score.Bar_Table(1).Key, -3);
    EXPECT_EQ(app.score.Bar_Table(3).Key, 4);
    for (const int bar : {1, 3})
      for (int slot = 1; slot <= app.score.count(0, 0, bar); ++slot) {
        const ScoreEvent& e = app.score.event(0, 0, bar, slot);
        if (e.kind_code() != EventKind::Note) continue;
        EXPECT_NE(e.Flags & EventFlags::Beamed, 0) << bar << ":" << slot;
      }
  }
}

// The part chosen on the palette is the part of the notes entered next: a load beams every part
// of every bar whatever part is chosen, so a score looks the same whatever tool is in hand.
TEST_F(LoadScore, TheBeamsOfALoadedScoreDoNotDependOnThePartChosen) {
  app.settings.Auto_Beam = true;
  const std::filesystem::path spans = test::test_data_folder() / "scorefile" / "spans.vel";
  ScoreTables loaded[3];
  ui::CommandButton* buttons[] = {&app.main_frame.no_part_button, &app.main_frame.upper_part_button,
                                  &app.main_frame.lower_part_button};
  for (int16_t part = 0; part <= 2; ++part) {
    buttons[part]->click();
    load(spans);
    loaded[part] = app.score;
    EXPECT_EQ(app.tool.Current_Part, part);
  }
  // Bar 1's triplet of the upper stave is beamed, in the upper part.
  int beamed = 0;
  for (int slot = 1; slot <= loaded[0].count(0, 0, 1); ++slot)
    if ((loaded[0].event(0, 0, 1, slot).Flags & EventFlags::Beamed) != 0) ++beamed;
  EXPECT_GE(beamed, 3);
  for (int16_t part = 1; part <= 2; ++part) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(loaded[part].Score == loaded[0].Score);
  }
}

TEST_F(LoadScore, CancellingTheQuestionOrTheDialogChangesNothing) {
  save_rich_score(path("rich.vel"));
  const OpenState before(app);
  t.dialogs.answer_message(ui::MsgAnswer::Cancel);
  app.main_frame.Load_Score_File();
  EXPECT_TRUE(ports.log.empty());
  EXPECT_EQ(t.dialogs.asked().size(), 1u);

  t.dialogs.answer_message(ui::MsgAnswer::No);
  t.dialogs.answer_file(std::nullopt);
  app.main_frame.Load_Score_File();
  EXPECT_EQ(ports.log, (std::vector<std::string>{"Midi_Close", "Midi_Open"}));
  before.expect_unchanged(app);
}

TEST_F(LoadScore, NoQuestionWhenNothingIsUnsaved) {
  save_rich_score(path("rich.vel"));
  app.reg.Score_Changed = false;
  t.dialogs.answer_file(path("rich.vel").string());
  app.main_frame.Load_Score_File();
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_EQ(app.score.Staves_Per_System, 3);
}

TEST_F(LoadScore, TheCommandLineIsTakenOnceWithoutQuestionOrDialog) {
  save_rich_score(path("rich.vel"));
  app.main_frame.Command_Line = "\"" + path("rich.vel").string() + "\"";
  app.main_frame.Load_Score_File();
  EXPECT_TRUE(t.dialogs.asked().empty());
  EXPECT_TRUE(app.main_frame.Command_Line.empty());
  EXPECT_EQ(app.main_frame.File_Path, path("rich.vel").string());
  test::expect_same_tables(rich, app.score);
  // As start-up left them.
  EXPECT_TRUE(app.reg.Score_Changed);
  EXPECT_TRUE(app.settings.Immediate_Translation);

  // The next File Load shows the dialog.
  t.dialogs.answer_message(ui::MsgAnswer::No);
  t.dialogs.answer_file(std::nullopt);
  app.main_frame.Load_Score_File();
  EXPECT_EQ(t.dialogs.asked().back().kind, ui::DialogKind::OpenFile);
  EXPECT_EQ(t.dialogs.asked().back().text, "Load Vellora File");
  EXPECT_EQ(t.dialogs.asked().back().title, "Vellora Files (*.vel)|*.vel");
}

TEST_F(LoadScore, StartUpOpensAScoreFileNamedOnTheCommandLine) {
  save_rich_score(path("Rich.VEL"));
  app.arguments = {path("Rich.VEL").string()};
  MDIForm_Load(app);
  // The file is opened once the window is on the screen.
  EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
  finish_start_up(app);
  EXPECT_EQ(app.score.Staves_Per_System, 3);
  EXPECT_EQ(app.notation_window.caption(), "Notation - " + path("Rich.VEL").string());
}

TEST_F(LoadScore, AnOlderFileWithoutTheLaterSectionsGivesThemAsANewScoreHasThem) {
  // Version 116: 512 texts, then the file ends.
  test::FileText f;
  f.text("Vel 1.1.6").nums(4, 0, 2, 100, 2).nums(1028, 0, 100, 0).nums(1028, 0, 100, 0);
  f.nums(0, 0, 1028, 3, 0, 1028).nums(2, 1).nums(0, 0, 0, 0).texts(512);
  test::write_bytes(path("old.vel"), f.str());
  load(path("old.vel"));
  ASSERT_EQ(app.score.Staves_Per_System, 2);
  EXPECT_EQ(app.settings_dialog.staff_name_box.items(),
            (std::vector<std::string>{"(Staff  1)", "(Staff  2)"}));
  EXPECT_EQ(app.settings_dialog.Stave_Table(0, StaveColumn::Program), 0);
  EXPECT_EQ(app.settings_dialog.Stave_Table(1, StaveColumn::Program), 0);
  EXPECT_EQ(app.settings_dialog.start_bar_number_box.text(),
            "3");  // the first bar number stays the settings' own
  EXPECT_EQ(app.title_page_window.title_box.text(), "");
  EXPECT_EQ(app.settings.Interval_Direction[0], 2);
  EXPECT_EQ(app.settings.Score_Tempo, 100);
  EXPECT_EQ(app.score.Lyric_Text(1, 1), "");
}

// The base file of the damaged-file table: two staves, a note in bar 2 of stave 0 (entry position
// 4321) and an expression (entry position 4322) using text 1.
class DamagedFile : public LoadScore {
 protected:
  DamagedFile() {
    test::TestApp source;
    test::make_empty_score(source.app, 2, 4);
    test::add_event(source.app, 0, 0, 2,
                    {.Kind = EventKind::Note, .Beat = 1, .Value = 61, .Duration = 10, .EntryX = 4321});
    test::add_event(source.app, 0, 1, 2,
                    {.Kind = EventKind::Expression, .Beat = 1, .EntryX = 4322, .GlyphChar = 1});
    source.app.score.Text_Strings(1) = "p";
    source.app.score.Lyric_Text(0, 1) = "la";
    source.app.title_page_window.title_box.set_text("T");
    title_codes = source.app.title_page_window.title_box.text_rtf().size() + 1;
    const std::string file =
        write_score_file(source.app.score, score_file_settings(source.app.score_file_context()));
    for (std::size_t start = 0;;) {
      const std::size_t comma = file.find(',', start);
      items.push_back(file.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  long index_of(const std::string& item) const {
    return std::find(items.begin(), items.end(), item) - items.begin();
  }
  // The file with item i replaced, or cut before item i.
  std::string with(long i, const std::string& item) const {
    std::vector<std::string> changed = items;
    changed.at(static_cast<std::size_t>(i)) = item;
    return join(changed);
  }
  // The file ended (line end and all) before item i.
  std::string end_before(long i) const {
    return join(std::vector<std::string>(items.begin(), items.begin() + i)) + "\r\n";
  }
  std::string cut_before(long i) const {
    return join(std::vector<std::string>(items.begin(), items.begin() + i)) + ",";
  }
  static std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
  }

  std::vector<std::string> items;
  std::size_t title_codes = 0;
};

TEST_F(DamagedFile, IsRefusedWithAMessageNamingItAndTheOpenScoreStaysAsItWas) {
  const long note = index_of("4321");        // the note's entry position; its kind is 9 items before
  const long expression = index_of("4322");  // its text index is 2 items after
  const long last = static_cast<long>(items.size()) - 1;
  const long title = last - static_cast<long>(title_codes);
  const long voices = title - 2 - 4;
  const long headers = 6 + 4 * 2;  // after the shape and the two bar records
  struct Case {
    const char* what;
    std::string file;
    const char* message;
  } cases[] = {
      {"empty file", "", "ends early: item 1 (tag) is missing"},
      {"cut inside the tag", join(items).substr(0, 5), "ends early, inside item 1 (tag)"},
      {"cut after the shape", cut_before(6), "too short for the 4 bars and 2 bar records"},
      {"cut inside the texts", cut_before(expression + 600), "ends early"},
      {"cut inside an event", cut_before(note - 4), "ends early"},
      {"cut inside the lyrics", cut_before(expression + 4 + 1001 + 2), "ends early: item"},
      {"ended before the MIDI settings", end_before(voices), "ends early, after its lyrics"},
      {"cut inside the title", cut_before(last - 3), "(title character) is missing"},
      {"ended before the first bar number", end_before(last), "ends early, after its title page"},
      {"cut inside the last number", join(items).substr(0, join(items).size() - 2), "inside its last item"},
      {"no staves", with(3, "0"), "Item 4 (number of staves) is out of range: 0"},
      {"17 staves", with(3, "17"), "(number of staves) is out of range: 17"},
      {"too few bar cells", with(1, "3"), "leave no line of two bars"},
      {"negative last page", with(2, "-1"), "(last page) is out of range"},
      {"negative bar count", with(5, "-1"), "(bar count) is out of range"},
      {"bar count beyond the file", with(5, "900000"), "too short for the 4 bars and 900000 bar records"},
      {"event count beyond the file", with(note - 10, "3000"), "too short for the 3000 events"},
      {"event count beyond 16 bits", with(note - 10, "40000"),
       "(event count, page 1, stave 1, bar 2) is out of range"},
      {"negative event count", with(note - 10, "-2"),
       "(event count, page 1, stave 1, bar 2) is out of range"},
      {"key 8 in a bar record", with(7, "8"), "(key, bar record 1) is out of range: 8"},
      {"time signature beyond 16 bits", with(6, "40000"), "(time signature, bar record 1) is out of range"},
      {"clef 4 in a stave header", with(headers, "4"), "(clef, page 1, stave 1) is out of range: 4"},
      {"interval direction 3", with(headers + 6, "3"), "(interval direction, stave 1) is out of range"},
      {"kind 31", with(note - 9, "31"), "(kind, page 1, stave 1, bar 2, slot 1) is not a kind of event: 31"},
      {"kind 0", with(note - 9, "0"), "is not a kind of event: 0"},
      {"kind beyond the highlight bit", with(note - 9, "65"), "is not a kind of event: 65"},
      {"negative beat", with(note - 8, "-1"), "(beat, page 1, stave 1, bar 2, slot 1) is out of range"},
      {"tick 65", with(note - 7, "65"), "(tick, page 1, stave 1, bar 2, slot 1) is out of range: 65"},
      {"value beyond 32 bits", with(note - 6, "2147483648"),
       "(value, page 1, stave 1, bar 2, slot 1) is out of range: 2147483648"},
      {"note value 200", with(note - 6, "200"),
       "(value, page 1, stave 1, bar 2, slot 1) is out of range: 200"},
      {"duration beyond a single", with(note - 5, "1e39"),
       "(duration, page 1, stave 1, bar 2, slot 1) is out of range"},
      {"negative event id", with(note - 1, "-1"),
       "(event id, page 1, stave 1, bar 2, slot 1) is out of range"},
      {"event id beyond the locator", with(note - 1, "99999999"),
       "(event id, page 1, stave 1, bar 2, slot 1) is out of range"},
      {"an event id given twice", with(note - 1, items.at(static_cast<std::size_t>(expression - 1))),
       "It gives the event number "},
      {"text index 1001", with(expression + 2, "1001"),
       "(text index, page 1, stave 2, bar 2, slot 1) is out of range"},
      {"MIDI program 128", with(voices, "128"), "(MIDI program, stave 1) is out of range: 128"},
      {"MIDI channel 17", with(voices + 1, "17"), "(MIDI channel, stave 1) is out of range: 17"},
      {"title code 300", with(title + 1, "300"), "(title character) is out of range: 300"},
      {"letters for a number", with(4, "12a"), "Item 5 (tempo) is not a number: \"12a\""},
      {"nan for a number", with(4, "nan"), "(tempo) is not a number"},
      {"quoted number", with(3, "\"2\""), "(number of staves) is a text where a number belongs"},
      {"text followed by more than a comma", with(0, "\"Vel 1.2.6\"x"), "(tag) is not followed by a comma"},
      {"a newer version", with(0, "\"Vel 1.3.0\""),
       "Its version, \"Vel 1.3.0\", is not one that this program reads"},
      {"an unknown older version", with(0, "\"Vel 0.9.9\""), "is not one that this program reads"},
      {"not a score file", std::string("MThd\0\0\0\x06\0\x01", 10), "It is not a Vellora score file"},
  };
  // A first click of the tie tool waiting in the open score still names its point afterwards.
  app.tool.Slur_Click_State = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = path("damaged.vel");
    test::write_bytes(file, c.file);
    const OpenState before(app);
    t.dialogs.forget();
    ports.log.clear();
    load(file);
    ASSERT_EQ(t.dialogs.messages().size(), 2u);
    const std::string message = t.dialogs.messages()[1];
    EXPECT_TRUE(message.starts_with("Unable to load the score file " + file.string() + ".\r")) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("\rThe score that is open has not been changed.")) << message;
    EXPECT_EQ(t.dialogs.asked().back().icon, ui::MsgIcon::Critical);
    before.expect_unchanged(app);
    // The MIDI output closed for the dialog is open again.
    EXPECT_EQ(ports.log, (std::vector<std::string>{"Midi_Close", "Midi_Open"}));
    EXPECT_EQ(app.notation_window.mouse_pointer(), ui::MousePointer::Default);
    EXPECT_EQ(app.tool.Slur_Click_State, 1);
  }
}

// What is no score file is refused before its content is read, saying what it is: nothing to
// open, a folder, a device that never ends, a pipe, a film given a score's name, a score file's tag
// on more bytes than any score the program holds. None of them costs memory to refuse.
TEST_F(DamagedFile, WhatIsNoScoreFileIsRefusedUnreadAndSaysWhatItIs) {
  const OpenState before(app);
  std::vector<std::pair<test::NonFile, std::string>> cases{
      {{"nothing", path("missing.vel")}, "The file cannot be opened."},
      {{"a film", test::make_sparse_file(path("film.vel"), "RIFF", 1ULL << 30)},
       "It is not a Vellora score file."},
      {{"a score file's tag on too many bytes",
        test::make_sparse_file(path("huge.vel"), "Vel 1.2.6\r\n", kMaxScoreFileBytes + 1)},
       "The file is larger than any the program can hold."},
  };
  for (const test::NonFile& non_file : test::make_non_files(t.folder, ".vel"))
    cases.emplace_back(non_file, non_file.what == "a folder"
                                     ? "It is a folder, not a file."
                                     : "It is not a file but a device, a pipe or a socket.");
  for (const auto& [non_file, reason] : cases) {
    SCOPED_TRACE(non_file.what);
    t.dialogs.forget();
    {
      const test::AllocationLimit memory(1 << 20);
      load(non_file.path);
    }
    ASSERT_EQ(t.dialogs.messages().size(), 2u);
    EXPECT_EQ(t.dialogs.messages()[1], "Unable to load the score file " + non_file.path.string() + ".\r" +
                                           reason + "\rThe score that is open has not been changed.");
  }
  before.expect_unchanged(app);
}

TEST_F(DamagedFile, OnTheCommandLineToo) {
  test::write_bytes(path("cut.vel"), cut_before(40));
  const OpenState before(app);
  app.main_frame.Command_Line = "\"" + path("cut.vel").string() + "\"";
  app.main_frame.Load_Score_File();
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_NE(t.dialogs.messages()[0].find(path("cut.vel").string()), std::string::npos);
  before.expect_unchanged(app);
  EXPECT_TRUE(app.main_frame.Command_Line.empty());
}

}  // namespace
}  // namespace vellora
