#pragma once
// What the notation window and the printed page both read from a text event, a fingering or a
// sign: the event's text, the size of its face, which glyphs are accidentals, and the fingering
// bits in the order they are written.

#include <array>
#include <concepts>
#include <string>

#include "score/registers.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "ui/graphics.h"

namespace vellora {

// What a holder must have to make a TextEventContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept TextEventHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<const ScoreTables&>;
  { c.reg } -> std::convertible_to<const Registers&>;
  { c.settings } -> std::convertible_to<const Settings&>;
};

// What a text-like event is drawn from, beside the event: the text table, the registers of the bar
// drawn, and the settings that give the picture height its faces are sized by and the style that
// writes fingers. It writes nothing but the drawing. Made from any context holding these.
struct TextEventContext {
  const ScoreTables& score;
  const Registers& reg;
  const Settings& settings;

  TextEventContext(const ScoreTables& s, const Registers& r, const Settings& st)
      : score(s), reg(r), settings(st) {}
  template <TextEventHolder Holder>
  TextEventContext(const Holder& c) : TextEventContext(c.score, c.reg, c.settings) {}
};

// The text of `event` (its GlyphChar indexes the text table). The dialogs only ever make indexes
// 0..1000; an event with another index (from a damaged file) has no text.
const std::string* event_text(const TextEventContext& ctx, const ScoreEvent& event);

// The point size Int(Pic_Height / divisor).
double text_size(const TextEventContext& ctx, int divisor);

// An expression whose text starts with '|' is a sign of the music font; any other text is set in
// the plain face, bold italic, at Pic_Height / 11 points, or at `least_size` points where that is
// larger. Returns whether the text is a sign.
bool set_expression_face(const TextEventContext& ctx, ui::Graphics& g, const std::string& text,
                         double least_size);

// A sharp, flat or natural of the music font.
bool is_accidental(char c);

struct FingerBit {
  int bit;
  const char* digit;
};

// Thumb first, down to the first finger; the open string or fifth finger is written by the style.
inline constexpr std::array<FingerBit, 6> kFingerBits = {
    {{32, "T"}, {16, nullptr}, {8, "4"}, {4, "3"}, {2, "2"}, {1, "1"}}};

}  // namespace vellora
