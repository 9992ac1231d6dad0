#pragma once
// Braille music files (".brm"): the braille window's text byte for byte, page-end marks and all,
// lines ended by CR LF. The File menu saves the window's text into one and loads one back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellora {

struct BrailleFileContext;

// The largest braille music file loaded, refused unread beyond: what the braille window takes in
// and lays out in a second or two (a megabyte of braille takes it under half a second). A
// transcription of a long work takes well under a megabyte.
inline constexpr std::uintmax_t kMaxBrailleFileBytes = 2 << 20;

// A byte that no braille music file holds, and where: its line and its character in that line,
// both counted from 1 as an editor counts them (CR LF, a lone CR and a lone LF each end a line).
struct ForeignBrailleByte {
  std::size_t line = 0;
  std::size_t character = 0;
  unsigned char byte = 0;
  bool operator==(const ForeignBrailleByte&) const = default;
};

// The first byte of a file that is none of what the braille window holds and saves: braille ASCII
// (32..126, the lower-case cells with them), the line ends, the page-end mark and a form feed, and
// the Windows-1252 letters (128..255) that typing with six-key entry off puts in. Nothing when
// there is none. A NUL or another control code is no braille: such a file is refused.
std::optional<ForeignBrailleByte> first_foreign_braille_byte(std::string_view bytes);

// The name offered for a braille music file: the file name of the path with its extension
// replaced by ".brm". A file name without an extension, and the folders, stay as they are.
std::string proposed_braille_name(const std::string& path);

// The text a file's bytes load as, its lines ended by CR LF, the line end the braille window
// measures its lines by and saves: a line ended by a carriage return alone, or by a line feed alone
// as a Linux tool writes it, gets the other half ("\n\r" is two line ends). Everything else, a last
// line without a line end included, is kept byte for byte: a file of CR LF lines loads as it is, and
// since saving writes the text as it is, a saved text loads back unchanged.
std::string braille_text_from_file(std::string_view bytes);

// File > Save > Braille Music: asks for the name and writes the window's text, which is then the
// braille as made: edits typed before it are saved. A cancelled dialog or a declined replacement
// ends it; a file that cannot be written is reported and the window, its unsaved-changes flag and
// its caption stay as they were. True when the file was written.
bool Save_Braille_File(const BrailleFileContext& ctx);

// File > Load > Braille: offers edits the braille window holds saved nowhere for saving first
// (Cancel ends it), asks for a braille music file and shows it in the braille window, which comes
// forward. The score, its settings and the line-to-measure table are left alone. A file that
// cannot be read (a folder, a device, one larger than kMaxBrailleFileBytes, one holding a byte
// that is no braille) or that the window has no memory to show is reported, saying why; the window
// stays as it was, and the open file's name is the one it had before the command. The MIDI output
// is closed while the command runs.
void Load_Braille_File(const BrailleFileContext& ctx);

}  // namespace vellora
