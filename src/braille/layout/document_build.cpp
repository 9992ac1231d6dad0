#include "braille/layout/document_build.h"

#include <algorithm>
#include <string>

#include "app/application.h"
#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "braille/layout/bar_bar.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/document_assembly.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"
#include "braille/layout/title_lines.h"
#include "braille/music/time_key_tempo_signs.h"

namespace vellora {

namespace {

// Marks the layout as running for as long as it exists.
class RunningLayout {
 public:
  explicit RunningLayout(BrailleLayout& layout) : layout_(layout) { layout_.Layout_Running = true; }
  ~RunningLayout() { layout_.Layout_Running = false; }
  RunningLayout(const RunningLayout&) = delete;
  RunningLayout& operator=(const RunningLayout&) = delete;

 private:
  BrailleLayout& layout_;
};

bool blank_bar(const ScoreTables& score, int page, int stave, int bar) {
  return score.Braille_Bars.contains(page, stave, bar) && score.Braille_Bars(page, stave, bar) == " ";
}

void start_build(Application& app) {
  BrailleLayout& L = app.braille_layout;
  const LayoutSettings& S = L.Settings;
  L.Braille_Doc_Text.clear();
  L.Line_Width = S.Line_Width;
  L.Page_Length = S.Page_Length;
  L.Page_Length_Start = S.Page_Length;
  L.Music_Indent = S.Music_Indent;
  L.Lyric_Indent = S.Lyric_Indent;
  L.Lyric_Runover_Indent = S.Lyric_Runover_Indent;
  L.Octave_Set = std::string(Braille_Octave_Marks) + " ";
  L.Braille_Lines.assign(static_cast<size_t>(L.Page_Length) + 1, {});
  L.Lyric_Lines.assign(static_cast<size_t>(L.Page_Length) + 1, {});
  L.Braille_Line_Measure.assign(2, 0);
}

// The measure-number margin: wide enough for the highest measure number the piece can reach.
void measure_number_margin(Application& app) {
  BrailleLayout& L = app.braille_layout;
  const LayoutSettings& S = L.Settings;
  if (!S.Show_Measure_Number || S.Measure_On_Free_Line) return;
  const long long bars = static_cast<long long>(app.score.Bars_Per_Page()) * (app.score.Last_Page + 1);
  L.Number_In = to_i32(bars + S.Start_Bar_Number);
  L.Number_Width = decimal_digit_count(bars);
  Set_Measure_No(L);
  if (static_cast<int32_t>(L.Number_Letters.size()) >= L.Music_Indent)
    L.Music_Indent = static_cast<int32_t>(L.Number_Letters.size()) + 1;
}

// The music heading: tempo, key and time signature of the first bar, centred on the line.
void music_heading(Application& app) {
  BrailleLayout& L = app.braille_layout;
  BrailleMusicState& signs = app.braille_music;
  const ScoreTables& score = app.score;
  const BarInfo first = score.Bar_Table.contains(1) ? score.Bar_Table(1) : BarInfo{};
  const int32_t word = first.TimeSig;
  app.layout.Time_Sig_Num = static_cast<int16_t>(word & 255);
  app.layout.Time_Sig_Den = static_cast<int16_t>((word - (word & 255)) / 256);
  Braille_Time_Sig(app);
  if (word == CommonTime) {
    signs.Time_Sig_Upper = ".C";
    signs.Time_Sig_Lower.clear();
  } else if (word == AllaBreve) {
    signs.Time_Sig_Upper = "_C";
    signs.Time_Sig_Lower.clear();
  }
  signs.Key_Sig_Braille.clear();
  Braille_Key_Sig(app, first.Key);
  signs.Tempo_Braille.clear();
  if (L.Settings.Show_Tempo) Braille_Tempo(app, app.settings.Score_Tempo);
  L.Out_Line = 1;
  const std::string text =
      signs.Tempo_Braille + " " + signs.Key_Sig_Braille + signs.Time_Sig_Upper + signs.Time_Sig_Lower;
  const double lead = round_half_even((L.Line_Width - static_cast<double>(text.size())) / 2 - 1);
  L.BrailleHeading = spaces(static_cast<long long>(lead)) + text;
}

void write_layout_line(Application& app, const std::string& text) {
  BrailleLayout& L = app.braille_layout;
  L.Braille_Lines.at(static_cast<size_t>(L.Out_Line)) = text;
  Advance_Out_Line(app);
}

// One section after the other, each a paragraph of every sounding stave, until the last stave of
// the system has reached the end of the score. A pass that moves the last stave on by nothing
// ends the loop: nothing is left that the paragraphs could lay out.
void section_loop(Application& app) {
  BrailleLayout& L = app.braille_layout;
  const LayoutSettings& S = L.Settings;
  const ScoreTables& score = app.score;
  const int staves = score.Staves_Per_System;
  const int bars = score.Bars_Per_Page();
  app.reg.Current_Page = 0;
  L.Loop_Bar = 1;
  const SectionPosition* last = &L.Section_Start.back();
  while (last->page <= score.Last_Page && last->bar <= bars) {
    const SectionPosition before = *last;
    for (int s = 0; s < staves; ++s) {
      if (S.Show_Lyrics && L.links.Read_Phrase_Position)
        L.links.Read_Phrase_Position(static_cast<int16_t>(s));
      if (!S.sounding(s))
        L.Section_Start[static_cast<size_t>(s)] = SectionPosition{app.reg.Current_Page, L.Loop_Bar};
      else if (L.links.Lay_Out_Paragraph)
        L.links.Lay_Out_Paragraph(static_cast<int16_t>(s));
      L.Section_Count = 0;
      app.braille_music.Partial_First = 0;
      app.braille_music.Partial_Last = 0;
    }
    if (last->page == before.page && last->bar == before.bar) break;
  }
}

void section_by_section(Application& app) {
  BrailleLayout& L = app.braille_layout;
  const LayoutSettings& S = L.Settings;
  const int staves = app.score.Staves_Per_System;
  L.Section_Start.assign(static_cast<size_t>(std::max(1, staves)), SectionPosition{});
  if (S.Show_Repeats && L.links.Braille_Find_Repeats)
    for (int s = 0; s < staves; ++s)
      if (S.sounding(s)) L.links.Braille_Find_Repeats(static_cast<int16_t>(s));
  // A section holds at least one measure, so every section moves each sounding stave on.
  L.Section_Length =
      std::max(1, (S.Show_Lyrics || S.Single_Line_Style) ? L.Measure_Count
                                                         : std::min(S.Measures_Per_Section, L.Measure_Count));
  if (L.links.Take_Title_Braille)
    for (const std::string& line : title_lines(L.links.Take_Title_Braille())) write_layout_line(app, line);
  write_layout_line(app, L.BrailleHeading);
  // A piece whose bars are all blank has no music to lay out.
  if (L.Measure_Count > 0) section_loop(app);
  Assemble_Document(app);
  Put_Document(app);
}

}  // namespace

LayoutSettings read_layout_settings(const Application& app) {
  const SettingsDialog& form = app.Form3;
  const Settings& prefs = app.settings;
  auto number = [](const ui::TextBox& box) { return to_i32(round_half_even(leading_number(box.text()))); };
  // The line and page sizes and the indents are 16-bit numbers: a larger one is failure 6.
  auto size = [](const ui::TextBox& box) { return to_i16(round_half_even(leading_number(box.text()))); };
  LayoutSettings s;
  s.Line_Width = size(form.Text8);
  s.Page_Length = size(form.Text7);
  s.Music_Indent = size(form.Text10);
  s.Lyric_Indent = size(form.Text11);
  s.Lyric_Runover_Indent = size(form.Text12);
  s.Start_Bar_Number = number(form.Text9);
  s.Measures_Per_Section = number(form.Text13);
  s.Braille_Page_Numbering = form.Check16.value() == 1;
  s.Start_Page_Number = number(form.Text20);
  s.First_Page_To_Number = number(form.Text21);
  s.Print_Page_Numbering = form.Check18.value() == 1;
  s.Print_Start_Page = number(form.Text22);
  s.Offset_Text = form.Check19.value() == 1;
  for (int i = 0; i < form.Combo3.list_count(); ++i) s.Stave_Names.push_back(form.Combo3.list(i));
  for (size_t stave = 0; stave < s.Stave_Channel.size(); ++stave)
    s.Stave_Channel[stave] = form.Stave_Table(static_cast<int>(stave), StaveColumn::Channel);
  s.Braille_Format = prefs.Braille_Format;
  s.Show_Lyrics = prefs.Show_Lyrics;
  s.Single_Line_Style = prefs.Single_Line_Style;
  s.Show_Measure_Number = prefs.Show_Measure_Number;
  s.Measure_On_Free_Line = prefs.Measure_On_Free_Line;
  s.Show_Tempo = prefs.Show_Tempo;
  s.Show_Repeats = prefs.Show_Repeats;
  s.Show_Clef_Signs = prefs.Show_Clef_Signs;
  s.Show_Hand_Signs = prefs.Show_Hand_Signs;
  s.Show_Staff_Name = prefs.Show_Staff_Name;
  s.Show_Tracker_Dots = prefs.Show_Tracker_Dots;
  s.Line_Between_Parallels = prefs.Line_Between_Parallels;
  s.Print_Page_System_Marking = prefs.Print_Page_System_Marking;
  s.Style_Name = prefs.Style_Name;
  s.Stave_Name_Width = app.braille_music.Stave_Name_Width;
  return s;
}

int32_t measure_count(const Application& app) {
  const ScoreTables& score = app.score;
  const int bars = score.Bars_Per_Page();
  int fewest = -1;
  for (int s = 0; s < score.Staves_Per_System; ++s) {
    int blank = 0;
    bool counting = true;
    for (int page = score.Last_Page; page >= 0 && counting; --page)
      for (int bar = bars; bar >= 1 && counting; --bar) {
        if (blank_bar(score, page, s, bar))
          ++blank;
        else
          counting = false;
      }
    fewest = fewest < 0 ? blank : std::min(fewest, blank);
  }
  return to_i32(static_cast<long long>(bars) * (score.Last_Page + 1) - std::max(0, fewest));
}

void Advance_Out_Line(Application& app) {
  BrailleLayout& L = app.braille_layout;
  ++L.Out_Line;
  if (L.Out_Line <= L.Page_Length) return;
  L.Page_Length += L.Page_Length_Start;
  if (L.Page_Length > kMaxLayoutLines) throw LayoutTooLong();
  const auto size = static_cast<size_t>(L.Page_Length + L.Page_Length_Start) + 1;
  L.Braille_Lines.resize(size);
  L.Lyric_Lines.resize(size);
}

void Build_Braille_Page_Lyrics(Application& app) {
  BrailleLayout& L = app.braille_layout;
  if (L.Layout_Running) return;
  const RunningLayout running(L);
  FailureScope reading("Build_Braille_Page_Lyrics");
  if (!reading.step([&] { L.Settings = read_layout_settings(app); })) {
    ui::report_failures(app.dialogs, reading);
    return;
  }
  const LayoutSettings& S = L.Settings;
  if (S.Line_Width < 1 || S.Page_Length < 1) {
    app.dialogs.message_box("The braille line width and page length must be at least 1.", ui::MsgButtons::Ok,
                            ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  start_build(app);
  L.Measure_Count = measure_count(app);
  if (S.Show_Lyrics && L.links.Braille_Lyrics_Phrasing) L.links.Braille_Lyrics_Phrasing();
  measure_number_margin(app);
  music_heading(app);
  if (S.Braille_Format == 1) {
    Bar_Bar(app);
    return;
  }
  const int16_t saved_page = app.reg.Current_Page;
  FailureScope scope("Build_Braille_Page_Lyrics");
  try {
    scope.step([&] { section_by_section(app); });
  } catch (const LayoutTooLong&) {
    app.dialogs.message_box("The braille document would be longer than " + std::to_string(kMaxLayoutLines) +
                                " lines. It has not been laid out; the braille window keeps its text.",
                            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  }
  ui::report_failures(app.dialogs, scope);
  L.Page_Length = S.Page_Length;
  app.braille_music.Partial_First = 0;
  app.braille_music.Partial_Last = 0;
  app.reg.Current_Page = saved_page;
}

}  // namespace vellora
