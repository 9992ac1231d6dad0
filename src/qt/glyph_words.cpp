/*
 * Turns characters of the music font into words by looking them up in fixed tables. Captions are
 * read sign by sign through note_value_word, while an expression symbol is matched as a whole code
 * first and only then taken apart as a turn. An empty string is the answer for whatever is not
 * known, and one unknown sign empties the whole result, so no caption or symbol is read out in
 * part.
 */
#include "qt/glyph_words.h"

#include <QStringList>
#include <utility>

#include "score/music_font_glyphs.h"

namespace vellora::qt {

QString note_value_word(char glyph) {
  namespace G = MusicFontGlyph;
  // The names the note-value palette gives the same signs.
  static constexpr struct {
    // A sign without two stem forms stands in both fields, so one comparison serves all rows.
    char up;
    char down;
    const char* word;
  } kWords[] = {{G::Semibreve, G::Semibreve, "SemiBreve"},
                {G::MinimUp, G::MinimDown, "Minim"},
                {G::CrotchetUp, G::CrotchetDown, "Crotchet"},
                {G::QuaverUp, G::QuaverDown, "Quaver"},
                {G::SemiquaverUp, G::SemiquaverDown, "Semi Quaver"},
                {G::DemisemiquaverUp, G::DemisemiquaverDown, "DemiSemi Quaver"},
                {G::HemidemisemiquaverUp, G::HemidemisemiquaverDown, "HemiDemiSemi Quaver"},
                {G::ResolutionOne, G::ResolutionOne, "Finest Resolution"}};
  for (const auto& w : kWords)
    if (glyph == w.up || glyph == w.down) return QString::fromLatin1(w.word);
  return {};
}

QString music_caption_words(const QString& caption) {
  QStringList words;
  for (QChar c : caption.trimmed()) {
    // The range is checked before the cast, which would keep only the low byte: U+0171 would
    // become 0x71, the letter q, and could pass for a note.
    const QString word = c.unicode() < 128 ? note_value_word(static_cast<char>(c.unicode())) : QString();
    if (word.isEmpty()) return {};
    words << word;
  }
  return words.join(QLatin1Char(' '));
}

namespace {

// The small accidental a turn's code writes before or after its comma.
QString accidental_word(QChar sign) {
  namespace G = MusicFontGlyph;
  if (sign == QLatin1Char(G::Sharp)) return QStringLiteral("a sharp");
  if (sign == QLatin1Char(G::Flat)) return QStringLiteral("a flat");
  if (sign == QLatin1Char(G::Natural)) return QStringLiteral("a natural");
  return {};
}

// A turn with its small accidentals: before the comma above the turn, after it below.
QString turn_words(const QString& code) {
  const qsizetype comma = code.indexOf(u',');
  // At most one sign may stand on either side of the comma. A lone comma is a plain turn; two
  // signs before it put the comma at 2, and two after it leave a rest of 3, so both are refused.
  if (comma < 0 || comma > 1 || code.size() - comma > 2) return {};
  QStringList parts;
  for (const auto& [sign, side] :
       {std::pair{comma == 1 ? code.at(0) : QChar(), "above"},
        std::pair{comma + 1 < code.size() ? code.at(comma + 1) : QChar(), "below"}}) {
    // A null character marks a side with no accidental, which is passed over; a sign that is there
    // but is no accidental refuses the whole code.
    if (sign.isNull()) continue;
    const QString word = accidental_word(sign);
    if (word.isEmpty()) return {};
    parts << word + QLatin1Char(' ') + QLatin1String(side);
  }
  // With a sharp before the comma and a flat after it, this gives "turn with a sharp above and a
  // flat below".
  return parts.isEmpty() ? QStringLiteral("turn")
                         : QStringLiteral("turn with ") + parts.join(QStringLiteral(" and "));
}

}  // namespace

QString symbol_words(const QString& code) {
  // What the music font draws at each symbol's code.
  static constexpr struct {
    const char* code;
    const char* words;
  } kSymbols[] = {{"p", "pedal down"}, {"=", "pedal release"},
                  {"(", "fermata"},    {")", "inverted fermata"},
                  {"&", "arpeggio"},   {"&&", "arpeggio across the staves"},
                  {"<", "trill"},      {">", "mordent"},
                  {"u", "down bow"},   {"v", "up bow"}};
  // The whole code is compared, so "&&" is never taken for "&" and the order of the rows does not
  // matter.
  for (const auto& s : kSymbols)
    if (code == QLatin1String(s.code)) return QString::fromLatin1(s.words);
  return turn_words(code);
}

}  // namespace vellora::qt
