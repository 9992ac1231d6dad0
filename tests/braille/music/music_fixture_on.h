#pragma once
// Scores written as text (batch/score_text.h) with the note-name table loaded, translated whole,
// and the braille of their bars. `Holder` holds the model the translation runs in: the application
// with its windows, translated by the Translate command (braille/music/music_fixture.h), or the
// model alone, translated by the procedure the command runs (braille/music/music_model_fixture.h).
// It gives the model (fixture_model), builds a score's text into it (fixture_build_score), runs the
// translation (fixture_translate) and takes the step that lays the document out
// (fixture_set_layout).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "score/score_tables.h"

namespace vellora::test {

// The escape character of the colour marks, for expectations: mark('W') is ESC "W".
inline std::string mark(char letter) { return std::string(1, '\x1b') + letter; }
// Text framed by the expression marks.
inline std::string expression(const std::string& text) { return mark('W') + text + mark('w'); }

template <class Holder>
class MusicTestOn : public ::testing::Test, protected Holder {
 protected:
  MusicTestOn() {
    read_note_name_file(this->fixture_model().pitch,
                        vellora::source_data_folder().string() + "/" + kNoteNameFile);
    // The bars are looked at as the translation leaves them: the document layout, which changes
    // bars in place, is only recorded.
    this->fixture_set_layout([this] { layouts.emplace_back("Build_Braille_Page_Lyrics"); });
  }

  void score(const std::string& text) { this->fixture_build_score(text); }

  // Translates the whole score and returns the braille of every bar of the stave, in order.
  std::vector<std::string> translate(int stave = 0) {
    this->fixture_translate();
    return bars(stave);
  }

  std::vector<std::string> bars(int stave = 0) {
    std::vector<std::string> result;
    const ScoreTables& s = this->fixture_model().score;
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
  int continuation_events() {
    int n = 0;
    const ScoreTables& s = this->fixture_model().score;
    for (int page = 0; page <= s.Last_Page; ++page)
      for (int stave = 0; stave < s.Staves_Per_System; ++stave)
        for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar)
          for (int slot = 1; slot <= s.count(page, stave, bar); ++slot)
            n += s.event(page, stave, bar, slot).kind_code() == EventKind::SpanContinuation;
    return n;
  }

  // The document layouts the translation ran.
  std::vector<std::string> layouts;
};

}  // namespace vellora::test
