#include "support/braille_layout_fixture.h"

#include <sstream>

namespace vellora::test {

LayoutFixture::LayoutFixture(int staves, int bars_per_page, int last_page) {
  make_empty_score(t_.app, staves, bars_per_page * staves, last_page);
  ScoreTables& score = t_.app.score;
  for (int page = 0; page <= last_page; ++page)
    for (int s = 0; s < staves; ++s)
      for (int bar = 1; bar <= bars_per_page; ++bar) score.Braille_Bars(page, s, bar) = " ";
  LayoutSettings& s = settings();
  s.Braille_Page_Numbering = false;
  s.Offset_Text = false;
  layout().Translation_Idle = false;
  layout().links.Retranslate_Bar = [this](int16_t page, int16_t stave, int16_t bar, int16_t, int16_t, bool) {
    retranslated_.emplace_back(page, stave, bar);
    const auto found = line_start_.find({page, stave, bar});
    if (found != line_start_.end()) t_.app.score.Braille_Bars(page, stave, bar) = found->second;
  };
}

void LayoutFixture::set_bars(int stave, const std::vector<std::string>& bars, int page) {
  for (size_t i = 0; i < bars.size(); ++i) t_.app.score.Braille_Bars(page, stave, static_cast<int>(i) + 1) = bars[i];
}

void LayoutFixture::set_line_start_braille(int page, int stave, int bar, const std::string& braille) {
  line_start_[{page, stave, bar}] = braille;
}

void LayoutFixture::build() { Build_Braille_Page_Lyrics(t_.app); }

std::string readable(const std::string& text) {
  std::ostringstream shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      shown << '\n';
      ++i;
    } else {
      shown << (text[i] == '\x01' ? '|' : text[i]);
    }
  }
  return shown.str();
}

std::string LayoutFixture::window_text() const { return readable(t_.app.Form2.Text1.text()); }

std::vector<std::string> LayoutFixture::window_lines() const {
  std::vector<std::string> lines;
  std::istringstream in(window_text());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace vellora::test
