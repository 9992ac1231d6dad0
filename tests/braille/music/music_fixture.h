#pragma once
// An application with the note-name table loaded, scores written as text (batch/score_text.h),
// and the braille of their bars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/score_text.h"
#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "support/test_app.h"

namespace vellora::test {

// The escape character of the colour marks, for expectations: mark('W') is ESC "W".
inline std::string mark(char letter) { return std::string(1, '\x1b') + letter; }
// Text framed by the expression marks.
inline std::string expression(const std::string& text) { return mark('W') + text + mark('w'); }

class MusicTest : public ::testing::Test {
 protected:
  MusicTest() {
    read_note_name_file(app.pitch, vellora::source_data_folder().string() + "/" + kNoteNameFile);
    // The bars are looked at as the translation leaves them: the document layout, which changes
    // bars in place, is only recorded.
    app.Build_Braille_Page_Lyrics = [this] { layouts.emplace_back("Build_Braille_Page_Lyrics"); };
  }

  void score(const std::string& text) { batch::build_score_from_text(app, text); }

  // Runs the Translate command and returns the braille of every bar of the stave, in order.
  std::vector<std::string> translate(int stave = 0) {
    app.main_frame.Translate_Click();
    return bars(stave);
  }

  std::vector<std::string> bars(int stave = 0) const {
    std::vector<std::string> result;
    const ScoreTables& s = app.score;
    for (int page = 0; page <= s.Last_Page; ++page)
      for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar) result.push_back(s.Braille_Bars(page, stave, bar));
    return result;
  }

  // The braille of the first bar of a one-stave score of the given music.
  std::string first_bar(const std::string& music, const std::string& settings = "") {
    score(settings + "\nmusic 0\n" + music);
    return translate().at(0);
  }

  // The temporary span continuations the translation added to the score, in every bar.
  int continuation_events() const {
    int n = 0;
    const ScoreTables& s = app.score;
    for (int page = 0; page <= s.Last_Page; ++page)
      for (int stave = 0; stave < s.Staves_Per_System; ++stave)
        for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar)
          for (int slot = 1; slot <= s.count(page, stave, bar); ++slot)
            n += s.event(page, stave, bar, slot).kind_code() == EventKind::SpanContinuation;
    return n;
  }

  TestApp t;
  Application& app = t.app;
  // The document layouts the Translate command ran.
  std::vector<std::string> layouts;
};

}  // namespace vellora::test
