#include "qt/glyph_words.h"

#include <QStringList>

#include "score/music_font_glyphs.h"

namespace vellora::qt {

QString note_value_word(char glyph) {
  namespace G = MusicFontGlyph;
  // The names the note-value palette gives the same signs.
  static constexpr struct {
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
    const QString word = c.unicode() < 128 ? note_value_word(static_cast<char>(c.unicode())) : QString();
    if (word.isEmpty()) return {};
    words << word;
  }
  return words.join(QLatin1Char(' '));
}

}  // namespace vellora::qt
