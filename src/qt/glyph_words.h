#pragma once
// The words a screen reader says for the note values a control shows as a sign of the music font:
// the note-value indicator and the quantise steps show the note, not its name.

#include <QString>

namespace vellora::qt {

// The word for a note-value sign of the music font ("Quaver" for either stem); empty for a
// character that is no note value.
QString note_value_word(char glyph);

// What a caption in the music font says: the words of its note values, or nothing when it holds
// another sign.
QString music_caption_words(const QString& caption);

}  // namespace vellora::qt
