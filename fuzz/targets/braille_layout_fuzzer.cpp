// Translate of the fixed score under any preferences file and any user style together: settings
// the readers take either lay the braille out with every line within the line width, or Translate
// says why they cannot.
//
// The input is the preferences file, then the line "[User Style]", then the style file.

#include <algorithm>
#include <string>
#include <string_view>

#include "braille/layout/braille_marks.h"
#include "config/program_folder.h"
#include "fuzz_session.h"
#include "support/score_consistency.h"
#include "windows/preferences_file.h"

namespace {

constexpr std::string_view kStyleHead = "\n[User Style]\n";

// The first braille line that holds more cells than the line width, or nothing. The colour marks
// (an escape and its letter) and the page-end mark take no cell.
//
// A check of the layout's own: the line-width check of the tests' support takes its place once it
// is there.
std::optional<std::string> line_beyond_width(std::string_view text, int width) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find(vellora::kLineEnd);
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + vellora::kLineEnd.size());
    const long marks = std::count(line.begin(), line.end(), vellora::Page_End_Mark);
    const long cells = static_cast<long>(line.size()) - vellora::hidden_count(line) - marks;
    if (cells > width)
      return "line " + std::to_string(number) + " holds " + std::to_string(cells) + " cells of " +
             std::to_string(width) + ": \"" + std::string(line) + "\"";
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora;
  static fuzz::FuzzSession session(fuzz::Start::Program);
  session.reset();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t head = input.find(kStyleHead);
  const std::string_view preferences = input.substr(0, head);
  const std::string_view style =
      head == std::string_view::npos ? std::string_view{} : input.substr(head + kStyleHead.size());

  Application& app = session.app();
  session.write_program_file(kPreferencesFile, reinterpret_cast<const uint8_t*>(preferences.data()),
                             preferences.size());
  Defaults_Read_Config(app, kPreferencesFile);
  session.open_fixed_score();
  const ScoreTables before = app.score;
  session.write_program_file("User.sty", reinterpret_cast<const uint8_t*>(style.data()), style.size());
  // The User style is taken (or refused with its message) and the score translated under it.
  session.click({"Usr"}, std::nullopt);

  fuzz::check(test::score_inconsistency(app.score), "the score after Translate");
  if (!(app.score.Event_Locator == before.Event_Locator) || app.score.Last_Event_Id != before.Last_Event_Id)
    fuzz::finding("Translate moved the score's events");
  fuzz::check(line_beyond_width(app.Form2.Text1.text(), app.braille_layout.Settings.Line_Width),
              "a braille line beyond the line width");
  return 0;
}
