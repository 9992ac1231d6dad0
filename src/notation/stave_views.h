#pragma once
// The notation window's stave pictures: one per stave of each system line of a page, made when
// the score's shape is known and removed before it changes.

namespace vellora {

struct NotationContext;

// Makes stave pictures 1 .. Stave_Pictures - 1 (Systems_Per_Page x Staves_Per_System) with their
// hidden companions (playback line, selection rectangle, the two hairpin legs), each new picture
// in the music face, then has the pictures sized for the zoom step. Picture 0 exists already.
// A failing step is skipped and reported at the end.
void Notation_DefineStaves(const NotationContext& ctx);

// Removes stave pictures 1 and up with their companions, the count they were made with; picture
// 0 stays. A picture already gone is passed over.
void Unload_Stave_Views(const NotationContext& ctx);

}  // namespace vellora
