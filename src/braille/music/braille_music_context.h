#pragma once
// What the braille music translation works on: the score model (the bars it reads and the
// temporary span continuations it adds and takes out again, the registers it translates through,
// the bar geometry that measures durations, the duration it lends while a bar is grouped, the
// note-name tables that spell a pitch, the settings that choose its signs, the error box) and its
// own state, which lives from one bar to the next. The warnings and help are not its to use. The
// application object owns all of it and hands the translation this context.

#include "braille/music/braille_music_state.h"
#include "score/layout_registers.h"
#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/tool_state.h"
#include "ui/dialog_service.h"

namespace vellora {

struct BrailleMusicContext {
  ScoreTables& score;
  Registers& reg;
  LayoutRegisters& layout;
  ToolState& tool;
  const PitchTables& pitch;
  const Settings& settings;
  ui::DialogService& dialogs;
  BrailleMusicState& braille_music;
};

// The same context, its questions going through `dialogs`.
inline BrailleMusicContext with_dialogs(const BrailleMusicContext& ctx, ui::DialogService& dialogs) {
  return {ctx.score, ctx.reg, ctx.layout, ctx.tool, ctx.pitch, ctx.settings, dialogs, ctx.braille_music};
}

}  // namespace vellora
