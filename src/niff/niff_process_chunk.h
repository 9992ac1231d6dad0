#pragma once
// Handling one NIFF chunk: the bar-line bookkeeping every chunk passes through, then the handler of
// its type: the set-up chunks, the page, system and staff headers, the time slices that count the
// bars, and the musical chunks.

namespace vellora {

struct NiffContext;

// Handles the chunk in hand (ctx.niff.chunk). A staff header beyond the staves set up sets the
// score up again with one more stave and asks for the data to be read again from its start
// (NiffReadState::NIFF_Restart); a 17th stave in a system is failure 9.
void NIFFRead_Process_Chunk(const NiffContext& ctx);

// The one step by which a handler reads its chunk's tags: only a chunk type with tags (fixed length
// not -1) whose chunk is longer than its fixed part has any. A stave name tag names the current
// stave after NIFF_Text; a tuplet description right after a rest makes that rest a member.
void niff_tag_rule(const NiffContext& ctx);

}  // namespace vellora
