#include "braille/layout/document_build.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "braille/layout/bar_bar.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/document_assembly.h"
#include "braille/layout/layout_room.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"
#include "braille/layout/title_lines.h"
#include "braille/music/time_key_tempo_signs.h"
#include "braille/text/print_characters.h"
#include "score/braille_page_sizes.h"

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

void start_build(const BrailleLayoutContext& ctx) {
  BrailleLayout& L = ctx.braille_layout;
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
void measure_number_margin(const BrailleLayoutContext& ctx) {
  BrailleLayout& L = ctx.braille_layout;
  const LayoutSettings& S = L.Settings;
  if (!S.Show_Measure_Number || S.Measure_On_Free_Line) return;
  const long long bars = static_cast<long long>(ctx.score.Bars_Per_Page()) * (ctx.score.Last_Page + 1);
  L.Number_In = to_i32(bars + S.Start_Bar_Number);
  L.Number_Width = decimal_digit_count(bars);
  Set_Measure_No(L);
  if (static_cast<int32_t>(L.Number_Letters.size()) >= L.Music_Indent)
    L.Music_Indent = static_cast<int32_t>(L.Number_Letters.size()) + 1;
}

// The music heading: tempo, key and time signature of the first bar, centred on the line.
void music_heading(const BrailleLayoutContext& ctx) {
  BrailleLayout& L = ctx.braille_layout;
  BrailleMusicState& signs = ctx.braille_music;
  const ScoreTables& score = ctx.score;
  const BarInfo first = score.Bar_Table.contains(1) ? score.Bar_Table(1) : BarInfo{};
  const int32_t word = first.TimeSig;
  ctx.layout.Time_Sig_Num = static_cast<int16_t>(word & 255);
  ctx.layout.Time_Sig_Den = static_cast<int16_t>((word - (word & 255)) / 256);
  Braille_Time_Sig(ctx);
  if (word == CommonTime) {
    signs.Time_Sig_Upper = ".C";
    signs.Time_Sig_Lower.clear();
  } else if (word == AllaBreve) {
    signs.Time_Sig_Upper = "_C";
    signs.Time_Sig_Lower.clear();
  }
  signs.Key_Sig_Braille.clear();
  Braille_Key_Sig(ctx, first.Key);
  signs.Tempo_Braille.clear();
  if (L.Settings.Show_Tempo) Braille_Tempo(ctx, ctx.settings.Score_Tempo);
  L.Out_Line = 1;
  const std::string text =
      signs.Tempo_Braille + " " + signs.Key_Sig_Braille + signs.Time_Sig_Upper + signs.Time_Sig_Lower;
  const double lead = round_half_even((L.Line_Width - static_cast<double>(text.size())) / 2 - 1);
  L.BrailleHeading = spaces(static_cast<long long>(lead)) + text;
}

void write_layout_line(const BrailleLayoutContext& ctx, const std::string& text) {
  BrailleLayout& L = ctx.braille_layout;
  L.Braille_Lines.at(static_cast<size_t>(L.Out_Line)) = text;
  Advance_Out_Line(ctx);
}

// Whether a measure of the section that begins at `start` holds anything to write: braille in a
// sounding stave, or, with the print marks shown, a print page or system mark.
bool section_holds_music(const BrailleLayoutContext& ctx, SectionPosition start) {
  const BrailleLayout& L = ctx.braille_layout;
  const LayoutSettings& S = L.Settings;
  const ScoreTables& score = ctx.score;
  const int bars = score.Bars_Per_Page();
  const Table<PrintMark, 1>& marks = ctx.braille_music.PrintMarkTable;
  int page = start.page;
  int bar = start.bar;
  for (int n = 0; n < L.Section_Length && page <= score.Last_Page; ++n) {
    for (int s = 0; s < score.Staves_Per_System; ++s) {
      if (!S.sounding(s) || !score.Braille_Bars.contains(page, s, bar)) continue;
      const std::string& braille = score.Braille_Bars(page, s, bar);
      if (!braille.empty() && braille != " ") return true;
    }
    const long long measure = static_cast<long long>(bars) * page + bar;
    if (S.Print_Page_System_Marking && marks.contains(measure) &&
        (marks(measure).System != 0 || marks(measure).Page >= 1))
      return true;
    if (++bar > bars) {
      bar = 1;
      ++page;
    }
  }
  return false;
}

// Passes over a section that holds nothing: every stave's next section begins where its measures
// end, or, past the last page, where the paragraphs leave the end of the score.
void pass_over_section(const BrailleLayoutContext& ctx, SectionPosition start) {
  BrailleLayout& L = ctx.braille_layout;
  const ScoreTables& score = ctx.score;
  const long long bars = score.Bars_Per_Page();
  const long long next = static_cast<long long>(start.page) * bars + start.bar - 1 + L.Section_Length;
  const SectionPosition after = next >= (score.Last_Page + 1LL) * bars
                                    ? SectionPosition{to_i16(score.Last_Page + 1LL), 1}
                                    : SectionPosition{to_i16(next / bars), to_i16(next % bars + 1)};
  L.Section_Start.assign(L.Section_Start.size(), after);
  ctx.reg.Current_Page = after.page;
  L.Loop_Bar = after.bar;
}

// One section after the other, each a paragraph of every sounding stave, until the last stave of
// the system has reached the end of the score. A section whose measures hold nothing in any
// sounding stave (the blank bars after the end of the music) is not written. A pass that moves the
// last stave on by nothing ends the loop: nothing is left that the paragraphs could lay out.
void section_loop(const BrailleLayoutContext& ctx) {
  BrailleLayout& L = ctx.braille_layout;
  const LayoutSettings& S = L.Settings;
  const ScoreTables& score = ctx.score;
  const int staves = score.Staves_Per_System;
  const int bars = score.Bars_Per_Page();
  ctx.reg.Current_Page = 0;
  L.Loop_Bar = 1;
  const SectionPosition* last = &L.Section_Start.back();
  while (last->page <= score.Last_Page && last->bar <= bars) {
    const SectionPosition before = *last;
    if (!section_holds_music(ctx, before)) {
      pass_over_section(ctx, before);
      continue;
    }
    for (int s = 0; s < staves; ++s) {
      if (S.Show_Lyrics && L.links.Read_Phrase_Position)
        L.links.Read_Phrase_Position(static_cast<int16_t>(s));
      if (!S.sounding(s))
        L.Section_Start[static_cast<size_t>(s)] = SectionPosition{ctx.reg.Current_Page, L.Loop_Bar};
      else if (L.links.Lay_Out_Paragraph)
        L.links.Lay_Out_Paragraph(static_cast<int16_t>(s));
      L.Section_Count = 0;
      ctx.braille_music.Partial_First = 0;
      ctx.braille_music.Partial_Last = 0;
    }
    if (last->page == before.page && last->bar == before.bar) break;
  }
}

void section_by_section(const BrailleLayoutContext& ctx) {
  BrailleLayout& L = ctx.braille_layout;
  const LayoutSettings& S = L.Settings;
  const int staves = ctx.score.Staves_Per_System;
  L.Section_Start.assign(static_cast<size_t>(std::max(1, staves)), SectionPosition{});
  if (S.Show_Repeats && L.links.Braille_Find_Repeats)
    for (int s = 0; s < staves; ++s)
      if (S.sounding(s)) L.links.Braille_Find_Repeats(static_cast<int16_t>(s));
  // A section holds at least one measure, so every section moves each sounding stave on.
  L.Section_Length =
      std::max(1, (S.Show_Lyrics || S.Single_Line_Style) ? L.Measure_Count
                                                         : std::min(S.Measures_Per_Section, L.Measure_Count));
  if (ctx.ports.Take_Title_Braille)
    for (const std::string& line : title_lines(ctx.ports.Take_Title_Braille())) write_layout_line(ctx, line);
  write_layout_line(ctx, L.BrailleHeading);
  // A piece whose bars are all blank has no music to lay out.
  if (L.Measure_Count > 0) section_loop(ctx);
  Assemble_Document(ctx);
  Put_Document(ctx);
}

}  // namespace

int32_t layout_field_number(const std::string& text) { return to_i32(round_half_even(leading_number(text))); }

LayoutSettings read_layout_settings(const BrailleLayoutContext& ctx) {
  const BraillePageFields& form = ctx.settings.braille_page;
  const ScoreDocument& doc = ctx.doc;
  const Settings& prefs = ctx.settings;
  // The sizes as every reader of the braille page takes them. The build refuses a field that gives
  // none before it reads them; read without that, such a field is failure 6.
  auto size = [&form](PageSize which) {
    const PageSizeReading reading = read_page_size(form, which);
    if (!reading.value) fail(kFailureOverflow, reading.refusal);
    return *reading.value;
  };
  LayoutSettings s;
  s.Line_Width = size(PageSize::Line_Width);
  s.Page_Length = size(PageSize::Page_Length);
  s.Music_Indent = size(PageSize::Music_Indent);
  s.Lyric_Indent = size(PageSize::Lyric_Indent);
  s.Lyric_Runover_Indent = size(PageSize::Lyric_Runover_Indent);
  s.Start_Bar_Number = layout_field_number(doc.First_Bar_Number);
  s.Measures_Per_Section = layout_field_number(form.Measures_Per_Section);
  s.Braille_Page_Numbering = form.Braille_Page_Numbering;
  s.Start_Page_Number = layout_field_number(form.Start_Page_Number);
  s.First_Page_To_Number = layout_field_number(form.First_Page_To_Number);
  s.Print_Page_Numbering = form.Print_Page_Numbering;
  s.Print_Start_Page = layout_field_number(form.Print_Start_Page);
  s.Offset_Text = form.Offset_Text;
  // The names as the braille can write them: a typed character never reaches the lines raw.
  s.Stave_Names.clear();
  for (const std::string& name : doc.Stave_Names) s.Stave_Names.push_back(braille_print(name));
  for (size_t stave = 0; stave < s.Stave_Channel.size(); ++stave)
    s.Stave_Channel[stave] = doc.Stave_Table(static_cast<int>(stave), StaveColumn::Channel);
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
  s.Stave_Name_Width = ctx.braille_music.Stave_Name_Width;
  return s;
}

int32_t measure_count(const BrailleLayoutContext& ctx) {
  const ScoreTables& score = ctx.score;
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

void Advance_Out_Line(const BrailleLayoutContext& ctx) {
  BrailleLayout& L = ctx.braille_layout;
  ++L.Out_Line;
  if (L.Out_Line <= L.Page_Length) return;
  L.Page_Length += L.Page_Length_Start;
  if (L.Page_Length > kMaxLayoutLines) throw LayoutTooLong();
  const auto size = static_cast<size_t>(L.Page_Length + L.Page_Length_Start) + 1;
  L.Braille_Lines.resize(size);
  L.Lyric_Lines.resize(size);
}

void Build_Braille_Page_Lyrics(const BrailleLayoutContext& ctx) {
  BrailleLayout& L = ctx.braille_layout;
  if (L.Layout_Running) return;
  const RunningLayout running(L);
  // A size field that gives no size is refused before anything is read or laid out: the braille
  // window keeps its text.
  if (const std::string refused = page_sizes_refusal(ctx.settings.braille_page); !refused.empty()) {
    ctx.dialogs.message_box(refused, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  FailureScope reading("Build_Braille_Page_Lyrics");
  if (!reading.step([&] { L.Settings = read_layout_settings(ctx); })) {
    ui::report_failures(ctx.dialogs, reading);
    return;
  }
  const LayoutSettings& S = L.Settings;
  if (const std::optional<std::string> refused = layout_room_refusal(ctx)) {
    ctx.dialogs.message_box(*refused, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }
  // The line tables of the last bar-over-bar layout go with what it kept, for the next one to take
  // from; any other build starts afresh. Tables once handed over stay handed over: a build that
  // stopped before its layout leaves them with the layout they belong to.
  BarBarMemory& kept = L.bar_bar_memory;
  if (!kept.valid || S.Braille_Format != 1 || !ctx.settings.Immediate_Translation) {
    kept = BarBarMemory{};
  } else if (kept.lines.empty()) {
    kept.lines = std::move(L.Braille_Lines);
    kept.measures = std::move(L.Braille_Line_Measure);
  }
  start_build(ctx);
  L.Measure_Count = measure_count(ctx);
  if (S.Show_Lyrics && L.links.Braille_Lyrics_Phrasing) L.links.Braille_Lyrics_Phrasing();
  measure_number_margin(ctx);
  music_heading(ctx);
  if (S.Braille_Format == 1) {
    Bar_Bar(ctx);
    return;
  }
  const int16_t saved_page = ctx.reg.Current_Page;
  FailureScope scope("Build_Braille_Page_Lyrics");
  try {
    scope.step([&] { section_by_section(ctx); });
  } catch (const LayoutTooLong&) {
    ctx.dialogs.message_box("The braille document would be longer than " + std::to_string(kMaxLayoutLines) +
                                " lines. It has not been laid out; the braille window keeps its text.",
                            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  }
  ui::report_failures(ctx.dialogs, scope);
  L.Page_Length = S.Page_Length;
  ctx.braille_music.Partial_First = 0;
  ctx.braille_music.Partial_Last = 0;
  ctx.reg.Current_Page = saved_page;
}

}  // namespace vellora
