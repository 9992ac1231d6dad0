// The event translation of hairpins, expression texts and rehearsal marks.

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/leading_number.h"
#include "braille/music/braille_music_context.h"
#include "braille/music/event_branches.h"
#include "braille/music/music_signs.h"
#include "braille/music/music_text.h"
#include "score/bar_geometry.h"

namespace vellora::music {

namespace {

constexpr std::string_view kDynamics = "pppp ppp pp p mp mf f ff fff ffff";
constexpr std::string_view kAccentWords = "sp sf sfz fz fp";

// A text counts as a dynamic when it occurs anywhere in the word list (an empty text does not).
bool occurs_in(std::string_view list, std::string_view text) {
  return !text.empty() && list.find(text) != std::string_view::npos;
}

std::string trimmed_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The last beat a hairpin end can stand on: the numerator, or the beats the bar is counted in when
// that is more (a half-note time counts its beats in crotchets).
int last_hairpin_beat(const LayoutRegisters& layout) {
  int last = layout.Time_Sig_Num;
  try {
    last = std::max(last, static_cast<int>(std::ceil(Notation_Beats_Per_Bar(layout))));
  } catch (const Failure&) {
    // A time the bar cannot be counted in: the numerator stands.
  }
  return last;
}

// The event a hairpin end marker is followed by: the next event of its bar, or the first real event
// of the next bar of the stave (after the clef, key and time of a page's first bar).
std::optional<ScoreEvent> event_after(const ScoreTables& score, const EventPlace& at) {
  if (at.slot < score.count(at.page, at.stave, at.bar))
    return score.event(at.page, at.stave, at.bar, at.slot + 1);
  const int bars_per_page = score.Bars_Per_Page();
  const long long n = score.absolute_bar(at.page, at.bar);
  if (n >= score.Bar_Table.upper()) return std::nullopt;
  const int page = static_cast<int>(n / bars_per_page);
  const int bar = static_cast<int>(n + 1 - static_cast<long long>(page) * bars_per_page);
  const int slot = bar == 1 ? 4 : 1;
  if (page > score.Last_Page || score.count(page, at.stave, bar) < slot) return std::nullopt;
  return score.event(page, at.stave, bar, slot);
}

void hairpin(const BrailleMusicContext& ctx, const ScoreEvent& marker, const EventPlace& at) {
  BrailleMusicState& state = ctx.braille_music;
  const bool crescendo = marker.Kind == EventKind::Crescendo;
  const std::string_view start = crescendo ? ">C" : ">D";
  const std::string_view end = crescendo ? ">3" : ">4";
  const int opposite = crescendo ? EventKind::Decrescendo : EventKind::Crescendo;
  const int last_beat = last_hairpin_beat(ctx.layout);

  if (marker.Value == HairpinFirstPoint && marker.Beat > 0)
    state.Braille_Event = framed(kExpressionOpen, start, kExpressionClose);
  if (marker.Value == HairpinSecondPoint && marker.Beat <= last_beat) {
    if (const std::optional<ScoreEvent> next = event_after(ctx.score, at)) {
      const int kind = next->kind_code();
      const bool dynamic =
          kind == EventKind::Expression && occurs_in(std::string(kDynamics) + std::string(kAccentWords),
                                                     event_text(ctx.score, next->GlyphChar));
      // A dynamic, a rehearsal or system mark or the opposite hairpin ends this one by itself.
      if (dynamic || kind == EventKind::RehearsalMark || kind == EventKind::SystemMark || kind == opposite)
        return;
    }
    state.Braille_Event = framed(kExpressionOpen, end, kExpressionClose);
  }
  if (marker.Beat > 0 && marker.Beat <= last_beat) {
    state.Force_Octave = 1;
    state.Dot3_Pending = true;
  }
}

// Multi-measure rest: "@" and the number of bars.
std::string multi_measure_rest(std::string_view count_text) {
  const double bars = leading_number(count_text);
  std::string decimal;
  if (bars == std::floor(bars) && std::fabs(bars) < 1e15) {
    decimal = std::to_string(static_cast<long long>(bars));
  } else {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", bars);
    decimal = buffer;
  }
  return literary_numbers_and_punctuation(decimal) + "M";
}

// The turn of the music symbol of `expression`: ",4" when a note of the part stands at its very
// time, "4" otherwise; "L" added for the plain-font variant.
std::string turn_sign(const BrailleMusicContext& ctx, const ScoreEvent& expression, const EventPlace& at) {
  const ScoreTables& score = ctx.score;
  const Registers& reg = ctx.reg;
  std::string turn = "4";
  const int count = score.count(at.page, at.stave, at.bar);
  for (int slot = at.slot + 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(at.page, at.stave, at.bar, slot);
    if (e.part() != reg.Work_Part) continue;
    if (e.Beat != expression.Beat) break;
    const int kind = e.kind_code();
    const bool sounding = kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::Overflow ||
                          kind == EventKind::ChordNote || kind == EventKind::AddedNote;
    if (e.Ticks == expression.Ticks && sounding) {
      turn = ",4";
      break;
    }
  }
  if ((expression.Flags & EventFlags::PlainFont) != 0) turn += 'L';
  return turn;
}

// A symbol chosen in the dynamics dialog ("|" and the symbol), the text of `expression`.
void music_symbol(const BrailleMusicContext& ctx, const ScoreEvent& expression, const EventPlace& at,
                  const std::string& text) {
  BrailleMusicState& state = ctx.braille_music;
  const std::string symbol = text.substr(1);
  const std::string turn =
      text.find(',') != std::string::npos ? turn_sign(ctx, expression, at) : std::string();
  static const std::array<std::pair<std::string_view, std::string_view>, 16> kTurns{{
      {",", ""},
      {"+,", "%"},
      {"-,", "<"},
      {"#,", "*"},
      {",+", ",%"},
      {",-", ",<"},
      {",#", ",*"},
      {"+,+", "%,%"},
      {"+,-", "%,<"},
      {"+,#", "%,*"},
      {"-,-", "<,<"},
      {"-,+", "<,%"},
      {"-,#", "<,*"},
      {"#,+", "*,%"},
      {"#,-", "*,<"},
      {"#,#", "*,*"},
  }};
  for (const auto& [name, accidentals] : kTurns) {
    if (symbol == name) {
      state.Braille_Event = std::string(accidentals) + turn;
      return;
    }
  }
  static const std::array<std::pair<std::string_view, std::string_view>, 6> kSigns{{
      {"p", "<C"},
      {"(", "<L"},
      {")", "<L"},
      {"&", ">K"},
      {"&&", "\">K"},
      {"=", "*C"},
  }};
  for (const auto& [name, sign] : kSigns) {
    if (symbol == name) {
      state.Braille_Event = sign;
      return;
    }
  }
  if (symbol == "<") state.Braille_Event = framed(kExpressionOpen, "<'", kExpressionClose);
  if (symbol == ">") state.Braille_Event = framed(kExpressionOpen, "<B", kExpressionClose);
  if (symbol == "u" || symbol == "v") {
    state.Braille_Event = framed(kExpressionOpen, symbol == "u" ? " + " : " +L ", kExpressionClose);
    state.Force_Octave = 1;
  }
}

// Ornaments, tremolos, single finger numbers and pause marks, by their exact text.
std::optional<std::string> ornament_sign(const std::string& text) {
  static const std::array<std::pair<std::string_view, std::string_view>, 29> kSigns{{
      {"tr", "6"},    {"#tr", "%6"},    {"btr", "<6"},  {"=tr", "*6"},    {"~", "\"6"},   {"~/", "\"6L"},
      {"~~", ";6"},   {"~/~", ";6L"},   {"#~", "%\"6"}, {"#~/", "%\"6L"}, {"#~~", "%;6"}, {"#~/~", "%;6L"},
      {"b~", "<\"6"}, {"b~/", "<\"6L"}, {"b~~", "<;6"}, {"b~/~", "<;6L"}, {"=~", "*\"6"}, {"=~/", "*\"6L"},
      {"=~~", "*;6"}, {"=~/~", "*;6L"}, {"/", "^B"},    {"//", "^L"},     {"///", "^1"},  {"////", "^K"},
      {"1", "A"},     {"2", "B"},       {"3", "L"},     {"4", "1"},       {"5", "K"},
  }};
  for (const auto& [name, sign] : kSigns)
    if (text == name) return std::string(sign);
  if (text == ",") return framed(kExpressionOpen, ">1", kExpressionClose);
  if (text == "\"") return framed(kExpressionOpen, ",/", kExpressionClose);
  return std::nullopt;
}

// Words and dynamics: the word sign ">" before them, in literary braille without contractions.
void word_expression(const BrailleMusicContext& ctx, const EventPlace& at, const std::string& text) {
  BrailleMusicState& state = ctx.braille_music;
  state.Dot3_Pending = true;
  std::string words = literary_numbers_and_punctuation(trimmed_right(text));
  if (words.find("#A;st") != std::string::npos || words.find("#A;ST") != std::string::npos) {
    replace_all(words, "#A;st", "#Ast");
    replace_all(words, "#A;ST", "#AST");
  }
  if (words.find("#B;nd") != std::string::npos || words.find("#B;ND") != std::string::npos) {
    replace_all(words, "#B;nd", "#Bnd");
    replace_all(words, "#B;ND", "#BND");
  }
  // An abbreviation point is dot 3.
  replace_all(words, "4", "'");
  if (!words.empty() && words.back() == kDot3) state.Dot3_Pending = false;

  if (words.size() >= 2 && words.front() == '7' && words.back() == '7') {
    const std::string inner = words.substr(1, words.size() - 2);
    if (occurs_in(kDynamics, inner) || occurs_in(kAccentWords, inner) ||
        words.find(' ') == std::string::npos) {
      state.Braille_Event = framed(kExpressionOpen, ",'>" + inner + ",'", kExpressionClose);
      state.Force_Octave = 1;
      return;
    }
  }
  const auto blanks = std::count(words.begin(), words.end(), ' ');
  if (blanks == 1) {
    words[words.find(' ')] = '>';
  } else if (blanks >= 2) {
    words += "> ";
    std::string& bar = ctx.score.Braille_Bars(at.page, at.stave, at.bar);
    if (!bar.empty()) bar += "\" ";
    state.Dot3_Pending = false;
  }
  state.Braille_Event = framed(kExpressionOpen, ">" + words, kExpressionClose);
  state.Force_Octave = 1;
}

}  // namespace

void translate_hairpin(const BrailleMusicContext& ctx, const ScoreEvent& marker, const EventPlace& at) {
  hairpin(ctx, marker, at);
}

void translate_expression(const BrailleMusicContext& ctx, const ScoreEvent& expression,
                          const EventPlace& at) {
  const std::string& text = event_text(ctx.score, expression.GlyphChar);
  if (text.empty()) return;
  if (text[0] == '@') {
    ctx.braille_music.Braille_Event = multi_measure_rest(std::string_view(text).substr(1));
  } else if (text[0] == '|') {
    music_symbol(ctx, expression, at, text);
  } else if (const std::optional<std::string> sign = ornament_sign(text)) {
    ctx.braille_music.Braille_Event = *sign;
  } else {
    word_expression(ctx, at, text);
  }
}

void translate_rehearsal(const BrailleMusicContext& ctx, const ScoreEvent& mark) {
  std::string text = literary_numbers_and_punctuation(trimmed_right(event_text(ctx.score, mark.GlyphChar)));
  const char first = text.empty() ? '\0' : text[0];
  if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) text.insert(0, 1, ';');
  ctx.braille_music.Braille_Event = framed(kRehearsalOpen, "7" + text + "7", kRehearsalClose);
}

}  // namespace vellora::music
