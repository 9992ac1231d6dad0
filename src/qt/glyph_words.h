#pragma once
// The words a screen reader says for the signs a control shows in the music font: the note-value
// indicator and the quantise steps show the note, and the expression editor a symbol, not its name.

#include <QString>

namespace vellora::qt {

// The word for a note-value sign of the music font ("Quaver" for either stem); empty for a
// character that is no note value.
QString note_value_word(char glyph);

// What a caption in the music font says: the words of its note values, or nothing when it holds
// another sign.
QString music_caption_words(const QString& caption);

// What a symbol of the expression editor says ("up bow", "turn with a sharp above"): the words of
// the signs its code draws in the music font, or nothing for a code that is no symbol.
QString symbol_words(const QString& code);

}  // namespace vellora::qt
