// Every setting the settings dialog accepts gives a braille document an embosser takes as it is:
// no line longer than the line width, no error box, no page holding only its number; or else
// Translate refuses the settings with a message naming them and the braille window keeps its text.
// Swept over the cross product of the extremes on a few scores translated for real.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "batch/score_text.h"
#include "braille/layout/document_build.h"
#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "support/braille_document_checks.h"
#include "support/braille_layout_fixture.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

std::string repeated(const std::string& bar, int count) {
  std::string music;
  for (int i = 0; i < count; ++i) music += "| " + bar + " ";
  return music + "|";
}

struct SweepScore {
  const char* name;
  std::string text;
  std::vector<std::string> stave_names;
  // Laid out with the print page and system marks and the print page numbers.
  bool print_marks = false;
};

// A song over three pages: a bar of demisemiquavers longer than any line, whole-measure rests,
// lyrics with a word longer than a line and a gap of two blanks.
SweepScore song() {
  const std::string notes = "C5/32 D5/32 E5/32 F5/32 G5/32 A5/32 B5/32 C6/32 ";
  return {"song",
          "bars 4\npages 3\n"
          "lyrics 0 1 Su- per- cal- i- fra- gi- lis- tic- ex- pi- a- li- do- cious\n"
          "lyrics 0 2 sing  a song of joy\\ and\n"
          "lyrics 0 5 of mor- ning light\n"
          "music 0\n"
          "| C4/8 D4/8 E4/8 F4/8 G4/8 A4/8 B4/8 C5/8 | C5/4 D5/4 E5/4 F5/4 | " +
              notes + notes + notes + notes + "| r/1 | r/1 | r/1 | r/1 | r/1 | E5/2 D5/2 " +
              repeated("C5/4 E5/4 G5/4 C6/4", 3),
          {"Voice"}};
}

// Two named staves, treble over bass, with a rehearsal mark and a long bar in the bass.
SweepScore duet() {
  return {"duet",
          "staves 2\nbars 4\npages 2\nclef 1 bass\n"
          "music 0\n" +
              repeated("C5/4 D5/4 E5/4 F5/4", 2) + " reh:A " + repeated("G5/2 E5/2", 6).substr(1) +
              "\nmusic 1\n" + repeated("C3/1", 3) +
              " C3/16 D3/16 E3/16 F3/16 G3/16 A3/16 B3/16 C4/16 B3/16 A3/16 G3/16 F3/16 E3/16 D3/16 C3/16 "
              "B2/16 " +
              repeated("C3/2 G2/2", 4),
          {"Violin", "Violoncello"}};
}

// Print page and system marks, and a rehearsal mark wider than a line of 20 cells.
SweepScore marked() {
  return {
      "marked",
      "staves 2\nbars 4\npages 2\n"
      "music 0\n| pagemark:1 sysmark:1 C5/4 D5/4 E5/4 F5/4 | G5/1 | sysmark:2 reh:Allegrissimo-vivacissimo "
      "C5/2 E5/2 | G5/1 | pagemark:2 sysmark:1 C5/1 | D5/1 | sysmark:12 E5/1 | F5/1 |\n"
      "music 1\n" +
          repeated("C3/1", 8),
      {"Violin", "Cello"},
      true};
}

// A long melody: measure numbers of three digits.
SweepScore long_melody() {
  return {"long melody", "bars 40\npages 3\nmusic 0\n" + repeated("C5/4 D5/4 E5/4 F5/4", 120), {"Flute"}};
}

enum class Numbers { None, InMargin, OnFreeLine };

struct LyricIndents {
  bool shown;
  int indent;
  int runover;
};

struct SweepSettings {
  int format;  // 0 section by section, 1 bar over bar
  int line_width;
  int page_length;
  int music_indent;
  bool lyrics;
  int lyric_indent;
  int lyric_runover;
  bool names;
  Numbers numbers;
  // Braille page numbering, from the first page on.
  bool page_numbers() const { return page_length > 1; }

  std::string describe() const {
    std::ostringstream text;
    text << (format == 0 ? "section" : "bar over bar") << ", width " << line_width << ", page " << page_length
         << ", music indent " << music_indent << ", lyrics " << (lyrics ? "on" : "off") << " " << lyric_indent
         << "/" << lyric_runover << ", names " << names << ", numbers " << static_cast<int>(numbers);
    return text.str();
  }
};

class LayoutSettingsSweep : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  // Translates the score with the settings in a fresh application; returns the message boxes
  // shown.
  std::vector<std::string> translate(const SweepScore& piece, const SweepSettings& s) {
    run_ = std::make_unique<TestApp>();
    Application& app = run_->app;
    read_note_name_file(app.pitch, vellora::source_data_folder().string() + "/" + kNoteNameFile);
    app.Build_Braille_Page_Lyrics = [&app] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
    batch::build_score_from_text(app, piece.text);
    app.doc.Stave_Names = piece.stave_names;
    Settings& prefs = app.settings;
    prefs.Braille_Format = static_cast<int16_t>(s.format);
    prefs.Show_Lyrics = s.lyrics;
    prefs.Show_Staff_Name = s.names;
    prefs.Show_Clef_Signs = s.names;
    prefs.Show_Measure_Number = s.numbers != Numbers::None;
    prefs.Measure_On_Free_Line = s.numbers == Numbers::OnFreeLine;
    prefs.Line_Between_Parallels = true;
    prefs.Print_Page_System_Marking = piece.print_marks;
    app.settings_dialog.print_page_numbering_check.set_value(piece.print_marks ? 1 : 0);
    SettingsDialog& form = app.settings_dialog;
    form.line_width_box.set_text(std::to_string(s.line_width));
    form.page_length_box.set_text(std::to_string(s.page_length));
    form.music_indent_box.set_text(std::to_string(s.music_indent));
    form.lyric_indent_box.set_text(std::to_string(s.lyric_indent));
    form.lyric_runover_box.set_text(std::to_string(s.lyric_runover));
    form.braille_page_numbering_check.set_value(s.page_numbers() ? 1 : 0);
    form.first_page_to_number_box.set_text("1");
    app.braille_window.braille_box.set_text(kEarlierText);
    app.main_frame.Translate_Click();
    return run_->dialogs.messages();
  }

  std::string window_text() const { return run_->app.braille_window.braille_box.text(); }

  static constexpr const char* kEarlierText = "EARLIER TEXT";

 private:
  std::unique_ptr<TestApp> run_;
};

// The lines of the document around line `around` (from 1), for a failure's message.
std::string excerpt(const std::string& text, int around) {
  std::istringstream lines(readable(text));
  std::string shown;
  int number = 0;
  for (std::string line; std::getline(lines, line);)
    if (++number >= around - 8 && number <= around + 4) shown += std::to_string(number) + ": " + line + "\n";
  return shown;
}

// Names of the settings a refusal must name, one of them at least.
bool names_a_setting(const std::string& message) {
  for (const char* setting : {"Line Width", "Page Length", "Music Indent", "Lyric Indent", "Lyric Runover"})
    if (message.find(setting) != std::string::npos) return true;
  return false;
}

// Page lengths of one line are swept without page numbers (a page of one line has no room for
// anything after its number), the others with them.
TEST_P(LayoutSettingsSweep, EveryAcceptedSettingFitsTheLineOrIsRefusedByName) {
  constexpr int kLargest = 32767;
  const auto [piece_index, format] = GetParam();
  const SweepScore pieces[] = {song(), duet(), long_melody(), marked()};
  const SweepScore& piece = pieces[piece_index];
  for (int width : {20, 40, kLargest})
    for (int page : {1, 2, 18, kLargest})
      // Narrow rooms on the narrow lines: the widest music indent taken, and the first refused.
      for (int music_indent : width == kLargest
                                  ? std::vector<int>{0, kLargest}
                                  : std::vector<int>{0, width / 2, width - 4, width - 3, kLargest})
        // Lyrics off, or on with the lyric indents at their extremes: none, all runover, all indent
        // (on the narrow lines), and the largest the dialog takes.
        for (const LyricIndents& lyric :
             width == kLargest
                 ? std::vector<LyricIndents>{{false, 0, 0}, {true, 0, 0}, {true, kLargest, kLargest}}
                 : std::vector<LyricIndents>{{false, 0, 0},
                                             {true, 0, 0},
                                             {true, 0, width - 1},
                                             {true, width - 1, 0},
                                             {true, kLargest, kLargest}})
          for (bool names : {false, true})
            for (Numbers numbers : {Numbers::None, Numbers::InMargin, Numbers::OnFreeLine}) {
              const int lyric_indent = lyric.indent;
              const int runover = lyric.runover;
              const SweepSettings s{format,       width,   page,  music_indent, lyric.shown,
                                    lyric_indent, runover, names, numbers};
              const std::vector<std::string> messages = translate(piece, s);
              const std::string what = std::string(piece.name) + ": " + s.describe();
              const std::string text = window_text();
              if (!messages.empty()) {
                ASSERT_EQ(messages.size(), 1U) << what << "\n" << messages[0];
                EXPECT_TRUE(names_a_setting(messages[0])) << what << "\n" << messages[0];
                EXPECT_EQ(text, kEarlierText) << what;
                // Indents of nothing leave the whole line to the music and the lyrics; only the
                // stave names may still want more.
                EXPECT_FALSE(music_indent == 0 && lyric_indent == 0 && runover == 0 && !names) << what << "\n"
                                                                                               << messages[0];
                continue;
              }
              const std::optional<DocumentLineFault> long_line = first_overlong_line(text, width);
              ASSERT_FALSE(long_line)
                  << what << "\nline " << long_line->line << ": \"" << long_line->text << "\"\n"
                  << excerpt(text, long_line->line);
              const std::optional<DocumentLineFault> empty = first_empty_page(text, width, s.page_numbers());
              ASSERT_FALSE(empty) << what << "\npage from line " << empty->line << "\n"
                                  << excerpt(text, empty->line);
            }
}

std::string sweep_name(const ::testing::TestParamInfo<std::tuple<int, int>>& param) {
  const char* const names[] = {"Song", "Duet", "LongMelody", "Marked"};
  return std::string(names[std::get<0>(param.param)]) +
         (std::get<1>(param.param) == 0 ? "SectionBySection" : "BarOverBar");
}

INSTANTIATE_TEST_SUITE_P(ScoresAndFormats, LayoutSettingsSweep,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Values(0, 1)),
                         sweep_name);

}  // namespace
}  // namespace vellora::test
