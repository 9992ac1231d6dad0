#pragma once
// A score whose bars are given as braille directly, laid out with chosen settings.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "braille/layout/braille_layout.h"
#include "braille/layout/document_build.h"
#include "support/test_app.h"

namespace vellora::test {

class LayoutFixture {
 public:
  // staves sounding staves of bars_per_page bars each, on pages 0..last_page, in 4/4 and C major;
  // every bar blank. The layout runs as during a translation.
  LayoutFixture(int staves, int bars_per_page, int last_page = 0);

  Application& app() { return t_.app; }
  BrailleLayout& layout() { return t_.app.braille_layout; }
  // The settings the next build reads; apply_settings() puts them into the settings dialog, the
  // preferences and the stave table, where the build reads them.
  LayoutSettings& settings() { return settings_; }
  void apply_settings();
  ui::ScriptedDialogs& dialogs() { return t_.dialogs; }

  // Sets the braille of bars 1.. of one stave on a page.
  void set_bars(int stave, const std::vector<std::string>& bars, int page = 0);
  // The braille a re-translation gives a bar that opens a braille line; a bar without one keeps
  // its braille.
  void set_line_start_braille(int page, int stave, int bar, const std::string& braille);
  // Records re-translations in retranslated().
  const std::vector<std::tuple<int, int, int>>& retranslated() const { return retranslated_; }

  // The braille the bar translation gives slots first..last of a bar (0, 0: the whole bar); a
  // translation with no braille set leaves the bar as it is. Every translation is recorded.
  struct Translation {
    int page, stave, bar, first, last;
    bool octave;
    bool operator==(const Translation&) const = default;
  };
  void set_part_braille(int page, int stave, int bar, int first, int last, const std::string& braille);
  const std::vector<Translation>& translations() const { return translations_; }

  // Runs the build as the Translate command does.
  void build();
  // The braille window's text with line ends shown as '\n' and the page-end mark as '|'.
  std::string window_text() const;
  std::vector<std::string> window_lines() const;

 private:
  TestApp t_;
  LayoutSettings settings_;
  std::map<std::tuple<int, int, int>, std::string> line_start_;
  std::vector<std::tuple<int, int, int>> retranslated_;
  std::map<std::tuple<int, int, int, int, int>, std::string> part_braille_;
  std::vector<Translation> translations_;
};

// Text with '\r\n' as '\n' and chr(1) as '|'.
std::string readable(const std::string& text);

}  // namespace vellora::test
