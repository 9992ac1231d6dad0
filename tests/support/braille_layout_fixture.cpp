/*
 * Stands in for the bar translation, so that the layout can be run on braille chosen by a test.
 * The constructor fills a score with blank bars and hooks two callbacks into the layout's links;
 * both record each call and look up replacement braille in maps that the setters fill. Settings
 * collect in one struct, and a build first copies them to the dialog, preferences and stave table,
 * then lays out the document. The result is read back from the braille window as plain text. The
 * records grow from build to build, as nothing here clears them.
 */
#include "support/braille_layout_fixture.h"

#include <sstream>

#include "score/braille_page_sizes.h"

namespace vellora::test {

LayoutFixture::LayoutFixture(int staves, int bars_per_page, int last_page) {
  make_empty_score(t_.app, staves, bars_per_page * staves, last_page);
  ScoreTables& score = t_.app.score;
  for (int page = 0; page <= last_page; ++page)
    for (int s = 0; s < staves; ++s)
      for (int bar = 1; bar <= bars_per_page; ++bar) score.Braille_Bars(page, s, bar) = " ";
  // These change only the fixture's own settings, so they reach the application at the next
  // apply_settings().
  settings_.Braille_Page_Numbering = false;
  settings_.Offset_Text = false;
  t_.app.braille_music.Translation_Idle = false;
  // Both callbacks capture this, so the fixture must stay at its address while the layout can call
  // them. The map is searched at call time, so braille may be set after construction.
  layout().links.Retranslate_Line_Start = [this](int16_t page, int16_t stave, int16_t bar) {
    retranslated_.emplace_back(page, stave, bar);
    const auto found = line_start_.find({page, stave, bar});
    if (found != line_start_.end()) t_.app.score.Braille_Bars(page, stave, bar) = found->second;
  };
  layout().links.Build_Braille_Bar = [this](int16_t page, int16_t stave, int16_t bar) {
    BrailleMusicState& music = t_.app.braille_music;
    // The request is recorded, and looked up below, before its fields are reset; otherwise every
    // entry would show slots 0, 0 and no forced octave.
    translations_.push_back(
        {page, stave, bar, music.Partial_First, music.Partial_Last, music.Force_Octave == 1});
    // The slots are part of the key: braille set for slots 1 to 3 is not found by a request for
    // the whole bar (0, 0).
    const auto found = part_braille_.find({page, stave, bar, music.Partial_First, music.Partial_Last});
    if (found != part_braille_.end()) t_.app.score.Braille_Bars(page, stave, bar) = found->second;
    // Clears the request, so that its slot range and forced octave do not carry over into the next
    // bar's translation.
    music.Partial_First = 0;
    music.Partial_Last = 0;
    music.Force_Octave = 0;
    music.Retranslating = false;
  };
}

void LayoutFixture::set_part_braille(int page, int stave, int bar, int first, int last,
                                     const std::string& braille) {
  part_braille_[{page, stave, bar, first, last}] = braille;
}

// Entry i goes to bar i + 1, and bars past the end of the list keep their braille: two strings set
// bars 1 and 2 and leave bar 3 as it was.
void LayoutFixture::set_bars(int stave, const std::vector<std::string>& bars, int page) {
  for (size_t i = 0; i < bars.size(); ++i)
    t_.app.score.Braille_Bars(page, stave, static_cast<int>(i) + 1) = bars[i];
}

void LayoutFixture::set_line_start_braille(int page, int stave, int bar, const std::string& braille) {
  line_start_[{page, stave, bar}] = braille;
}

// The layout's own settings are read last, once the dialog and preferences hold the new values. If
// the page sizes are refused, they stay as they were.
void LayoutFixture::apply_settings() {
  Application& app = t_.app;
  const LayoutSettings& s = settings_;
  SettingsDialog& form = app.settings_dialog;
  form.line_width_box.set_text(std::to_string(s.Line_Width));
  form.page_length_box.set_text(std::to_string(s.Page_Length));
  form.music_indent_box.set_text(std::to_string(s.Music_Indent));
  form.lyric_indent_box.set_text(std::to_string(s.Lyric_Indent));
  form.lyric_runover_box.set_text(std::to_string(s.Lyric_Runover_Indent));
  form.start_bar_number_box.set_text(std::to_string(s.Start_Bar_Number));
  form.bars_per_section_box.set_text(std::to_string(s.Measures_Per_Section));
  form.braille_page_numbering_check.set_value(s.Braille_Page_Numbering ? 1 : 0);
  form.start_page_number_box.set_text(std::to_string(s.Start_Page_Number));
  form.first_page_to_number_box.set_text(std::to_string(s.First_Page_To_Number));
  form.print_page_numbering_check.set_value(s.Print_Page_Numbering ? 1 : 0);
  form.print_start_page_box.set_text(std::to_string(s.Print_Start_Page));
  form.offset_text_check.set_value(s.Offset_Text ? 1 : 0);
  // Emptied first, so that a second call does not append the names again.
  form.staff_name_box.clear();
  for (const std::string& name : s.Stave_Names) form.staff_name_box.add_item(name);
  for (size_t stave = 0; stave < s.Stave_Channel.size(); ++stave)
    form.Stave_Table(static_cast<int>(stave), StaveColumn::Channel) = s.Stave_Channel[stave];
  Settings& prefs = app.settings;
  prefs.Braille_Format = s.Braille_Format;
  prefs.Show_Lyrics = s.Show_Lyrics;
  prefs.Single_Line_Style = s.Single_Line_Style;
  prefs.Show_Measure_Number = s.Show_Measure_Number;
  prefs.Measure_On_Free_Line = s.Measure_On_Free_Line;
  prefs.Show_Tempo = s.Show_Tempo;
  prefs.Show_Repeats = s.Show_Repeats;
  prefs.Show_Clef_Signs = s.Show_Clef_Signs;
  prefs.Show_Hand_Signs = s.Show_Hand_Signs;
  prefs.Show_Staff_Name = s.Show_Staff_Name;
  prefs.Show_Tracker_Dots = s.Show_Tracker_Dots;
  prefs.Line_Between_Parallels = s.Line_Between_Parallels;
  prefs.Print_Page_System_Marking = s.Print_Page_System_Marking;
  prefs.Style_Name = s.Style_Name;
  app.braille_music.Stave_Name_Width = static_cast<int16_t>(s.Stave_Name_Width);
  // Sizes the build is to refuse are not read here: the build says why.
  if (page_sizes_refusal(app.settings.braille_page).empty())
    layout().Settings = read_layout_settings(app.braille_layout_context());
}

// Applies the settings each time, overwriting values a test has put directly into those dialog
// boxes or preferences.
void LayoutFixture::build() {
  apply_settings();
  Build_Braille_Page_Lyrics(t_.app.braille_layout_context());
}

std::string readable(const std::string& text) {
  std::ostringstream shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // At the last character compare() sees only one character, so a lone '\r' there is copied
    // unchanged. "A\r\nB\x01" becomes "A\nB|".
    if (text.compare(i, 2, "\r\n") == 0) {
      shown << '\n';
      ++i;
    } else {
      shown << (text[i] == '\x01' ? '|' : text[i]);
    }
  }
  return shown.str();
}

std::string LayoutFixture::window_text() const { return readable(t_.app.braille_window.braille_box.text()); }

// A line end at the very end adds no empty line, but blank lines between others are kept:
// "A\n\nB\n" gives "A", "" and "B". Empty text gives no lines.
std::vector<std::string> LayoutFixture::window_lines() const {
  std::vector<std::string> lines;
  std::istringstream in(window_text());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace vellora::test
