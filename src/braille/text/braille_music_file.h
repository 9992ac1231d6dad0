#pragma once
// Braille music files (".brm"): the braille window's text byte for byte, page-end marks and all,
// lines ended by CR LF. The File menu saves the window's text into one and loads one back.

#include <string>
#include <string_view>

namespace vellora {

struct BrailleFileContext;

// The name offered for a braille music file: the file name of the path with its extension
// replaced by ".brm". A file name without an extension, and the folders, stay as they are.
std::string proposed_braille_name(const std::string& path);

// The text a file's bytes load as: a line ended by a carriage return alone gets its line feed;
// everything else, a last line without a line end included, is kept. Saving writes the text as
// it is, so a saved text loads back unchanged.
std::string braille_text_from_file(std::string_view bytes);

// File > Save > Braille Music: asks for the name and writes the window's text, which is then the
// braille as made: edits typed before it are saved. A cancelled dialog or a declined replacement
// ends it; a file that cannot be written is reported and the window, its unsaved-changes flag and
// its caption stay as they were. True when the file was written.
bool Save_Braille_File(const BrailleFileContext& ctx);

// File > Load > Braille: offers edits the braille window holds saved nowhere for saving first
// (Cancel ends it), asks for a braille music file and shows it in the braille window, which comes
// forward. The score, its settings and the line-to-measure table are left alone. A file that
// cannot be read is reported and the window stays as it was. The MIDI output is closed while the
// command runs.
void Load_Braille_File(const BrailleFileContext& ctx);

}  // namespace vellora
