#include "braille/text/braille_music_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"
#include "braille/layout/page_numbering.h"
#include "support/allocation_limit.h"
#include "support/file_size_limit.h"
#include "support/key_script.h"
#include "support/non_files.h"
#include "support/port_log.h"
#include "support/test_app.h"
#include "ui/rich_text.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string every_character_the_window_holds() {
  std::string text;
  for (int c = 32; c <= 255; ++c)
    if (c != 127) text += static_cast<char>(c);
  return text + "\x01\r\n";
}

TEST(BrailleMusicFile, ProposedNameReplacesTheFileNamesExtension) {
  const struct {
    const char* path;
    const char* proposed;
  } cases[] = {
      {"C:\\scores\\minuet.vel", "C:\\scores\\minuet.brm"},
      {"C:\\my.music\\minuet.vel", "C:\\my.music\\minuet.brm"},  // a dot in a folder is no extension
      {"C:\\x\\song.v", "C:\\x\\song.brm"},
      {"/home/me/my.music/song", "/home/me/my.music/song"},
      {"/home/me/a.b.vel", "/home/me/a.b.brm"},
      {"/home/me/.hidden", "/home/me/.hidden"},
      {"song", "song"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(proposed_braille_name(c.path), c.proposed) << c.path;
}

TEST(BrailleMusicFile, LineEndsOnLoading) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"AB\r\nCD\r\n", "AB\r\nCD\r\n"},
      {"AB\rCD\r", "AB\r\nCD\r\n"},  // a carriage return alone ends a line too
      {"AB\nCD\n", "AB\r\nCD\r\n"},  // and so does a line feed alone, as a Linux tool writes it
      {"\n\n\r\r", "\r\n\r\n\r\n\r\n"},
      {"AB\n\rCD", "AB\r\n\r\nCD"},    // a line feed before a carriage return: two line ends
      {"AB\r\r\nCD", "AB\r\n\r\nCD"},  // a carriage return before CR LF: two line ends
      {"A\r\nB\nC\rD", "A\r\nB\r\nC\r\nD"},
      {"AB\r\nCD", "AB\r\nCD"},  // a last line without a line end stays without
      {"A \x01\r\n  #B\r\n", "A \x01\r\n  #B\r\n"},
      {"A \x01\n  #B\n", "A \x01\r\n  #B\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(braille_text_from_file(c.bytes), c.text) << c.bytes;
}

// Over every short run of cells and line ends: the text loaded holds the lines an editor counts in
// the file (CR LF, a lone CR and a lone LF each end one), each ended by CR LF alone, the cells
// unchanged, and loads again as it is.
TEST(BrailleMusicFile, LoadedLinesAreTheLinesAnEditorCounts) {
  const std::string alphabet = "A\r\n";
  std::vector<std::string> files{""};
  for (size_t from = 0; files[from].size() < 6; ++from)
    for (const char c : alphabet) files.push_back(files[from] + c);
  for (const std::string& bytes : files) {
    const std::string text = braille_text_from_file(bytes);
    SCOPED_TRACE(::testing::PrintToString(bytes));
    // A NUL after the last byte stands on the last line the editor counts, after as many cells.
    EXPECT_EQ(first_foreign_braille_byte(text + '\0'), first_foreign_braille_byte(bytes + '\0'));
    for (size_t i = 0; i < text.size(); ++i) {
      const bool pair_starts = text.compare(i, 2, "\r\n") == 0;
      const bool pair_ends = i > 0 && text.compare(i - 1, 2, "\r\n") == 0;
      EXPECT_EQ(text[i] == '\r', pair_starts) << i;
      EXPECT_EQ(text[i] == '\n', pair_ends) << i;
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), 'A'), std::count(bytes.begin(), bytes.end(), 'A'));
    EXPECT_EQ(braille_text_from_file(text), text);
  }
}

// What the braille window holds loads; a NUL or another control code is no braille, and its place
// is said as an editor counts lines (CR LF, a lone CR and a lone LF each end one).
TEST(BrailleMusicFile, TheFirstByteThatIsNoBrailleIsFoundWithItsPlace) {
  const struct {
    std::string bytes;
    std::optional<ForeignBrailleByte> foreign;
  } cases[] = {
      {"", std::nullopt},
      {"A \x01\r\n\f#B\rc\n~\xe9\xff", std::nullopt},
      {std::string("AB\0", 3), ForeignBrailleByte{1, 3, 0}},
      {std::string("\0", 1), ForeignBrailleByte{1, 1, 0}},
      {"AB\r\nC\x1b", ForeignBrailleByte{2, 2, 27}},
      {"A\rB\nC\tD", ForeignBrailleByte{3, 2, 9}},
      {"\r\n\r\n\x02", ForeignBrailleByte{3, 1, 2}},
      {"AB\x7f", ForeignBrailleByte{1, 3, 127}},
      {"ABC\x1f\x00", ForeignBrailleByte{1, 4, 31}},
  };
  for (const auto& c : cases) EXPECT_EQ(first_foreign_braille_byte(c.bytes), c.foreign) << c.bytes;
}

class BrailleFileCommands : public ::testing::Test {
 protected:
  void save_as(const fs::path& path) {
    t.dialogs.answer_file(path.string());
    app.main_frame.find_menu("Save_Braille")->click();
  }
  void load(const fs::path& path) {
    t.dialogs.answer_file(path.string());
    app.main_frame.find_menu("Load_Braille")->click();
  }

  test::TestApp t;
  Application& app = t.app;
  test::PortLog ports{app.edit_ports};
};

// What the window holds comes back unchanged: page-end marks, CR LF line ends, and a last line
// with or without a line end.
TEST_F(BrailleFileCommands, SavedTextLoadsBackUnchanged) {
  const std::string texts[] = {
      "  #D4\r\nA \"DEFG" + std::string(33, ' ') + "\x01\r\n" + std::string(38, ' ') + "#B\r\nD \"HIJ\r\n",
      "A\r\nB\x01\r\n  #B",
      "",
      // Everything the window may hold: the cells in both cases, and the Windows-1252 letters that
      // typing with six-key entry off puts in.
      every_character_the_window_holds(),
  };
  for (const std::string& text : texts) {
    const fs::path file = t.folder / "song.brm";
    app.braille_window.braille_box.set_text(text);
    save_as(file);
    EXPECT_EQ(read_bytes(file), text);
    app.braille_window.braille_box.set_text("SOMETHING ELSE");
    t.dialogs.answer_message(ui::MsgAnswer::No);  // the edit is not wanted
    load(file);
    EXPECT_EQ(app.braille_window.braille_box.text(), text);
  }
}

TEST_F(BrailleFileCommands, SavingNamesTheFileAndClearsTheChangeFlag) {
  app.braille_window.braille_box.set_text("ABC\r\n");
  ASSERT_TRUE(app.reg.Braille_Changed);
  app.main_frame.File_Path = (t.folder / "minuet.vel").string();
  save_as(t.folder / "song");
  const fs::path saved = t.folder / "song.brm";
  EXPECT_EQ(read_bytes(saved), "ABC\r\n");
  EXPECT_EQ(app.main_frame.File_Path, saved.string());
  EXPECT_EQ(app.braille_window.caption(), "Braille - " + saved.string());
  EXPECT_FALSE(app.reg.Braille_Changed);
  ASSERT_EQ(t.dialogs.asked().size(), 1u);
  EXPECT_EQ(t.dialogs.asked()[0].kind, ui::DialogKind::SaveFile);
  EXPECT_EQ(t.dialogs.asked()[0].text, "Save Braille Music File");
  EXPECT_EQ(t.dialogs.asked()[0].title, "BrailleMusic Files (*.brm)|*.brm");
  EXPECT_EQ(app.main_frame.file_dialog.initial_dir, t.folder.string() + "/");

  // A name with an extension keeps it, also in a folder with a dot in its name.
  fs::create_directory(t.folder / "my.music");
  save_as(t.folder / "song.txt");
  save_as(t.folder / "my.music" / "song");
  EXPECT_TRUE(fs::exists(t.folder / "song.txt"));
  EXPECT_TRUE(fs::exists(t.folder / "my.music" / "song.brm"));
}

TEST_F(BrailleFileCommands, TheDialogIsOfferedTheProposedName) {
  app.main_frame.File_Path = "/scores/minuet.vel";
  t.dialogs.answer_file(std::nullopt);
  Save_Braille_File(app.braille_file_context());
  EXPECT_EQ(app.main_frame.file_dialog.file_name, "/scores/minuet.brm");
  EXPECT_EQ(app.main_frame.File_Path, "/scores/minuet.brm");
  // Without an extension the dialog keeps the name of its last use.
  app.main_frame.File_Path = "/scores/untitled";
  t.dialogs.answer_file(std::nullopt);
  Save_Braille_File(app.braille_file_context());
  EXPECT_EQ(app.main_frame.file_dialog.file_name, "/scores/minuet.brm");
}

TEST_F(BrailleFileCommands, ReplacingAFileIsAskedFirst) {
  const fs::path file = t.folder / "song.brm";
  write_bytes(file, "OLD");
  app.braille_window.braille_box.set_text("NEW");
  t.dialogs.answer_message(ui::MsgAnswer::No);
  save_as(file);
  EXPECT_EQ(read_bytes(file), "OLD");
  EXPECT_TRUE(app.reg.Braille_Changed);
  EXPECT_EQ(app.braille_window.caption(), "Braille - Untitled");
  ASSERT_EQ(t.dialogs.messages(), std::vector<std::string>{"File Exists!  Replace?"});
  EXPECT_EQ(t.dialogs.asked()[1].title, "Save BRM File");
  EXPECT_EQ(t.dialogs.asked()[1].buttons, ui::MsgButtons::YesNo);
  EXPECT_EQ(t.dialogs.asked()[1].icon, ui::MsgIcon::Exclamation);

  t.dialogs.answer_message(ui::MsgAnswer::Yes);
  save_as(file);
  EXPECT_EQ(read_bytes(file), "NEW");
  EXPECT_FALSE(app.reg.Braille_Changed);
}

TEST_F(BrailleFileCommands, AFileThatCannotBeWrittenIsReportedAndNothingIsLost) {
  const fs::path file = t.folder / "song.brm";
  write_bytes(file, "OLD");
  app.braille_window.braille_box.set_text("NEW");
  t.dialogs.answer_message(ui::MsgAnswer::Yes);
  {
    // The write fails half-way, as on a full disk.
    const test::FileSizeLimit limit(1);
    save_as(file);
  }
  const fs::path missing_folder = t.folder / "no such folder" / "song.brm";
  save_as(missing_folder);
  const fs::path read_only = t.folder / "read-only.brm";
  write_bytes(read_only, "KEPT");
  ASSERT_EQ(::chmod(read_only.c_str(), 0444), 0);
  t.dialogs.answer_message(ui::MsgAnswer::Yes);
  save_as(read_only);
  const std::vector<std::string> messages = t.dialogs.messages();
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[1], "The braille music file could not be written:\r\n" + file.string() +
                             "\r\nThe file would be larger than the system allows.");
  EXPECT_EQ(messages[2], "The braille music file could not be written:\r\n" + missing_folder.string() +
                             "\r\nThe folder does not exist.");
  EXPECT_EQ(messages[4], "The braille music file could not be written:\r\n" + read_only.string() +
                             "\r\nThe file is read-only.");
  EXPECT_EQ(read_bytes(read_only), "KEPT");
  EXPECT_EQ(read_bytes(file), "OLD");
  EXPECT_EQ(app.braille_window.braille_box.text(), "NEW");
  EXPECT_TRUE(app.reg.Braille_Changed);
  EXPECT_EQ(app.braille_window.caption(), "Braille - Untitled");
}

TEST_F(BrailleFileCommands, LoadingShowsTheFileAndLeavesTheScoreAlone) {
  test::make_empty_score(app, 2, 8);
  app.settings_dialog.beats_box.set_text("3");
  ports.log.clear();
  const ScoreTables score = app.score;
  const StaveTable staves = app.settings_dialog.Stave_Table;
  const fs::path file = t.folder / "tune.brm";
  write_bytes(file, "ABC\rDEF\r\n");
  // Read in again with the caret at the end of the braille shown before.
  load(file);
  app.braille_window.braille_box.set_sel_start(8);
  ports.log.clear();
  load(file);
  EXPECT_EQ(app.braille_window.braille_box.text(), "ABC\r\nDEF\r\n");
  EXPECT_EQ(app.braille_window.braille_box.sel_start(), 0) << "a file read in shows from its start";
  EXPECT_FALSE(app.reg.Braille_Changed);
  EXPECT_EQ(app.braille_window.caption(), "Braille - " + file.string());
  EXPECT_EQ(ports.log, (std::vector<std::string>{"Midi_Midi_Off", "Midi_Midi_On"}));
  EXPECT_EQ(app.score.Score, score.Score);
  EXPECT_EQ(app.settings_dialog.Stave_Table, staves);
  EXPECT_EQ(app.settings_dialog.beats_box.text(), "3");
  EXPECT_EQ(t.dialogs.asked()[0].text, "Load Braille Music File");
  EXPECT_EQ(t.dialogs.asked()[0].title, "Braille Music Files (*.brm)|*.brm");
}

TEST_F(BrailleFileCommands, CancellingOrFailingALoadChangesNothing) {
  app.braille_window.braille_box.set_text("KEEP");
  app.braille_window.keep_as_made();
  app.reg.Braille_Changed = true;
  app.main_frame.File_Path = "/scores/minuet.vel";
  t.dialogs.answer_file(std::nullopt);
  app.main_frame.find_menu("Load_Braille")->click();
  EXPECT_EQ(app.main_frame.File_Path, "/scores/minuet.brm");
  load(t.folder / "missing.brm");
  EXPECT_EQ(app.braille_window.braille_box.text(), "KEEP");
  EXPECT_TRUE(app.reg.Braille_Changed);
  EXPECT_EQ(app.braille_window.caption(), "Braille - Untitled");
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_NE(t.dialogs.messages()[0].find("could not be read"), std::string::npos);
  // The MIDI output is open again after each.
  EXPECT_EQ(ports.log,
            (std::vector<std::string>{"Midi_Midi_Off", "Midi_Midi_On", "Midi_Midi_Off", "Midi_Midi_On"}));
}

// What is no braille music file is refused before its content is read, saying what it is; the
// window keeps its text. None of them costs memory to refuse.
TEST_F(BrailleFileCommands, WhatIsNoBrailleFileIsRefusedUnreadAndSaysWhatItIs) {
  // Braille as made: the load asks nothing before it looks at the file.
  app.braille_window.braille_box.set_text("KEEP");
  app.braille_window.keep_as_made();
  std::vector<std::pair<test::NonFile, std::string>> cases{
      {{"more bytes than any braille",
        test::make_sparse_file(t.folder / "huge.brm", "A", kMaxBrailleFileBytes + 1)},
       "The file is larger than 2 MB, the largest braille music file the program loads."},
  };
  for (const test::NonFile& non_file : test::make_non_files(t.folder, ".brm"))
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
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"The braille music file could not be read: " +
                                                             reason + "\r\n" + non_file.path.string()});
    EXPECT_EQ(app.braille_window.braille_box.text(), "KEEP");
  }
}

// A file refused, for what it is or for what it holds, is said in words naming why and the file;
// the window keeps its text, and the open file's name is the one it had: a Save afterwards proposes
// the open score's braille file, never the file that was refused. A real transcription padded with
// NULs is refused from its first NUL, unshown.
TEST_F(BrailleFileCommands, ARefusedFileLeavesTheWindowAndTheOpenFilesName) {
  const std::string braille = "  #D4\r\nA \"DEFG\x01\r\n";
  std::string padded = braille;
  padded.resize(1 << 20, '\0');
  const struct Case {
    const char* name;
    std::string bytes;
    std::string why;
    bool no_memory_to_show = false;
  } cases[] = {
      {"padded with NULs", padded, "could not be read: character 1 of line 3 is not braille (code 0)."},
      {"an escape in line 2", "AB\r\nC\x1b[0m\r\n",
       "could not be read: character 2 of line 2 is not braille (code 27)."},
      {"no memory to show it", braille, "is too large to show: there is not enough memory.", true},
  };
  app.braille_window.braille_box.set_text("KEEP\r\n");
  app.braille_window.keep_as_made();
  app.reg.Braille_Changed = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = t.folder / "refused.brm";
    write_bytes(file, c.bytes);
    app.main_frame.File_Path = "/scores/minuet.vel";
    app.main_frame.file_dialog.file_name = "/scores/minuet.vel";
    std::optional<ui::ScopedBinding<void(const std::string&)>> no_memory;
    if (c.no_memory_to_show)
      no_memory.emplace(app.braille_file_ports.show_braille_text,
                        [](const std::string&) { throw std::bad_alloc(); });
    t.dialogs.forget();
    load(file);
    no_memory.reset();
    EXPECT_EQ(t.dialogs.messages(),
              std::vector<std::string>{"The braille music file " + c.why + "\r\n" + file.string()});
    EXPECT_EQ(app.braille_window.braille_box.text(), "KEEP\r\n");
    EXPECT_FALSE(app.reg.Braille_Changed);
    EXPECT_EQ(app.braille_window.caption(), "Braille - Untitled");
    EXPECT_EQ(app.main_frame.File_Path, "/scores/minuet.vel");
    EXPECT_EQ(app.main_frame.file_dialog.file_name, "/scores/minuet.vel");
    t.dialogs.answer_file(std::nullopt);
    app.main_frame.find_menu("Save_Braille")->click();
    EXPECT_EQ(app.main_frame.file_dialog.file_name, "/scores/minuet.brm");
  }
}

// Braille edited since it was made and saved nowhere is offered for saving before a braille music
// file replaces it: Cancel keeps it, No loads the file, Yes saves the braille alone (the score
// stays as it is, changed or not) and then loads. Braille as made is replaced at once.
TEST_F(BrailleFileCommands, LoadingOverEditedBrailleAsksFirst) {
  const fs::path file = t.folder / "tune.brm";
  write_bytes(file, "FROM THE FILE\r\n");
  const fs::path saved = t.folder / "typed.brm";
  struct Case {
    const char* name;
    bool edited;
    bool score_changed;
    std::optional<ui::MsgAnswer> answer;
    bool loaded;
  };
  const Case cases[] = {
      {"as made", false, false, std::nullopt, true},
      {"edited, Cancel", true, false, ui::MsgAnswer::Cancel, false},
      {"edited, No", true, false, ui::MsgAnswer::No, true},
      {"edited, Yes", true, false, ui::MsgAnswer::Yes, true},
      {"edited, score changed too, Yes", true, true, ui::MsgAnswer::Yes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(saved);
    app.braille_window.braille_box.set_text("MADE\r\n");
    app.braille_window.keep_as_made();
    if (c.edited) app.braille_window.braille_box.set_text("MADE AND TYPED\r\n");
    app.reg.Score_Changed = c.score_changed;
    const std::string before = app.braille_window.braille_box.text();
    t.dialogs.forget();
    if (c.answer) t.dialogs.answer_message(*c.answer);
    if (c.answer == ui::MsgAnswer::Yes) t.dialogs.answer_file(saved.string());
    if (c.loaded) t.dialogs.answer_file(file.string());
    app.main_frame.find_menu("Load_Braille")->click();
    EXPECT_EQ(t.dialogs.messages(),
              c.answer ? std::vector<std::string>{"Save Current Work?"} : std::vector<std::string>{});
    EXPECT_EQ(app.braille_window.braille_box.text(), c.loaded ? "FROM THE FILE\r\n" : before);
    std::vector<std::string> file_dialogs;
    for (const ui::AskedDialog& asked : t.dialogs.asked())
      if (asked.kind == ui::DialogKind::OpenFile || asked.kind == ui::DialogKind::SaveFile)
        file_dialogs.push_back(asked.text);
    std::vector<std::string> expected;
    if (c.answer == ui::MsgAnswer::Yes) expected.push_back("Save Braille Music File");
    if (c.loaded) expected.push_back("Load Braille Music File");
    EXPECT_EQ(file_dialogs, expected);
    if (c.answer == ui::MsgAnswer::Yes) {
      EXPECT_EQ(read_bytes(saved), "MADE AND TYPED\r\n");
    }
    EXPECT_EQ(app.reg.Score_Changed, c.score_changed) << "the score is not the braille's to save";
  }
}

// A braille music file written by a Linux tool, its lines ended by LF alone, is the window's lines:
// a cell typed on one of them re-flows that line alone, which it fits, so that no line is cut
// into pieces and no page-end mark is lost, and a save writes CR LF line ends only.
TEST_F(BrailleFileCommands, AFileOfLinuxLinesKeepsItsLinesWhenTypedInAndSaved) {
  // Two braille pages as the layout makes them at the window's page size (25 lines of 40 cells): the
  // first page's last line filled with blanks and closed by the page-end mark, and the second
  // page's number line.
  std::string lines;
  for (char first = 'A'; first < 'A' + 30; ++first) lines += std::string(1, first) + " \"DEFG HIJ\r\n";
  ui::RichText paged = ui::plain_rich_text(lines);
  int32_t caret = 0;
  paginate(paged, PaginationSettings{}, caret);
  ASSERT_NE(paged.text.find(Page_End_Mark), std::string::npos);
  std::string linux_lines = paged.text;
  for (size_t cr = linux_lines.find('\r'); cr != std::string::npos; cr = linux_lines.find('\r', cr))
    linux_lines.erase(cr, 1);
  const fs::path file = t.folder / "linux.brm";
  write_bytes(file, linux_lines);
  load(file);
  ui::RichTextBox& box = app.braille_window.braille_box;
  box.set_focus();
  box.set_sel_start(static_cast<int>(box.text().find("C \"DEFG") + 1));
  box.on_click();
  test::KeyScript(box).type("A");
  std::string typed = paged.text;
  typed.insert(typed.find("C \"DEFG") + 1, "A");
  EXPECT_EQ(box.text(), typed);
  save_as(t.folder / "saved.brm");
  EXPECT_EQ(read_bytes(t.folder / "saved.brm"), typed);
}

// The braille read is shown: a hidden braille window comes forward, in front of the notation.
TEST_F(BrailleFileCommands, LoadingBringsTheBrailleWindowForward) {
  app.notation_window.show();
  app.braille_window.hide();
  const fs::path file = t.folder / "tune.brm";
  write_bytes(file, "ABC\r\n");
  load(file);
  EXPECT_TRUE(app.braille_window.visible());
  EXPECT_FALSE(app.notation_window.visible());
  EXPECT_EQ(app.braille_window.window_state(), ui::WindowState::Maximized);
}

// Edits saved in a braille music file are saved: the text saved is the braille as made, so that a
// change taken back again leaves nothing unsaved, neither Translate nor File New asks, and only a
// new edit is unsaved again.
TEST_F(BrailleFileCommands, SavedEditsAreNoLongerUnsaved) {
  app.braille_window.braille_box.set_text("MADE\r\n");
  app.braille_window.keep_as_made();
  app.braille_window.braille_box.set_text("MADE AND TYPED\r\n");
  ASSERT_TRUE(app.braille_window.holds_unsaved_edits());
  save_as(t.folder / "corrected.brm");
  EXPECT_FALSE(app.braille_window.holds_unsaved_edits());
  app.braille_window.braille_box.set_text("MADE AND TYPED A\r\n");
  app.braille_window.braille_box.set_text("MADE AND TYPED\r\n");
  EXPECT_FALSE(app.braille_window.holds_unsaved_edits());
  t.dialogs.forget();
  EXPECT_TRUE(app.main_frame.may_replace_braille());
  EXPECT_TRUE(t.dialogs.messages().empty());
  app.braille_window.braille_box.set_text("MADE AND TYPED AGAIN\r\n");
  EXPECT_TRUE(app.braille_window.holds_unsaved_edits());
}

}  // namespace
}  // namespace vellora
