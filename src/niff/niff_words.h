#pragma once
// Words of a NIFF file: lyric syllables, texts and the string table they come from.

#include <optional>
#include <string>
#include <string_view>

namespace vellora {

struct NiffContext;

// The text at `offset` (from 0) of the string table, as niff_string_at reads it; nothing when the
// offset lies outside the table or no byte 0 ends the text.
std::optional<std::string> niff_ended_string(std::string_view string_table, long long offset);

// Appends a syllable to the lyrics of stave Current_Stave in bar NIFF_Bar (bars counted on from
// page to page), with one blank after it unless it ends with one.
void niff_add_lyric(const NiffContext& ctx, std::string syllable);

}  // namespace vellora
