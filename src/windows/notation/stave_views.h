#pragma once
// The notation window's stave pictures: one per stave of each system line of a page, made when
// the score's shape is known and removed before it changes.

#include "editing/edit_context.h"
#include "notation/notation_context.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "ui/dialog_service.h"

namespace vellora {

class NotationWindow;

// What making and removing the stave pictures works on: the score's shape, the zoom step's
// picture height, the count of pictures, the window that holds them, the port that sizes them
// for the zoom step, and the dialogs that report a step that failed.
struct StaveViewsContext {
  const ScoreTables& score;
  const Settings& settings;
  NotationRegisters& draw;
  NotationWindow& notation_window;
  const EditPorts& ports;
  ui::DialogService& dialogs;
};

// Counts the pictures a page takes into the model (notation/stave_picture_count.h), then makes
// stave pictures 1 .. Stave_Pictures - 1 with their hidden companions (playback line, selection
// rectangle, the two hairpin legs), each new picture in the music face, then has the pictures
// sized for the zoom step. Picture 0 exists already. A failing step is skipped and reported at the
// end.
void Notation_DefineStaves(const StaveViewsContext& ctx);

// Removes stave pictures 1 and up with their companions, the count they were made with; picture
// 0 stays. A picture already gone is passed over.
void Unload_Stave_Views(const StaveViewsContext& ctx);

}  // namespace vellora
