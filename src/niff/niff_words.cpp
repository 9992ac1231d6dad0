/*
 * Checks a string-table offset before the text there is read, and gathers syllables into one lyric
 * text for each stave and bar.
 */
#include "niff/niff_words.h"

#include "niff/niff_context.h"
#include "niff/niff_structure.h"

namespace vellora {

std::optional<std::string> niff_ended_string(std::string_view string_table, long long offset) {
  if (offset < 0 || offset >= static_cast<long long>(string_table.size())) return std::nullopt;
  size_t start = static_cast<size_t>(offset);
  // A byte 0 at the offset itself is not taken for the end: "\0la\0" at 0 is searched from 1 and
  // ends at 3.
  if (string_table[start] == '\0') ++start;
  if (string_table.find('\0', start) == std::string_view::npos) return std::nullopt;
  return niff_string_at(string_table, offset);
}

void niff_add_lyric(const NiffContext& ctx, std::string syllable) {
  if (!syllable.ends_with(' ')) syllable += ' ';
  ctx.score.Lyric_Text(ctx.reg.Current_Stave, ctx.niff.NIFF_Bar) += syllable;
}

}  // namespace vellora
