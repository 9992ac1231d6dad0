#pragma once
// Gathering the playback events: before a note sounds, every bar of the played staves on the pages
// to be played is copied into PlayEvents and put into playing order. Each played bar of the score
// is re-sorted with Notation_ReOrder on the way; nothing else of the score changes.

#include <cstdint>
#include <string>

#include "base/failure_scope.h"
#include "playback/play_events.h"
#include "score/bar_ordering.h"
#include "score/stave_table.h"

namespace vellora {

// What gathering works on: the score and the registers of the bars it orders and copies (with the
// pitch tables and error box the ordering needs), and the staves' channels.
struct GatherContext {
  ScorePitchContext model;
  const StaveTable& Stave_Table;
};

// Gathers pages start_page..Last_Page for staves first_stave..last_stave into `events`. A failing
// step is skipped and kept pending in `scope`. Current_Page is left at the last page gathered; the
// bar being drawn (Draw_Bar) is not the gathering's to change.
void gather_play_events(const GatherContext& ctx, int16_t start_page, int first_stave, int last_stave,
                        PlayEvents& events, FailureScope& scope);

// The velocity of an expression text taken as a dynamic, or -1 when the text is none: brackets
// round it are dropped, "cresc." counts as "ff", and any piece of "pppp ppp pp p mp mf f ff fff
// ffff" is taken (76 unless it is one of the ten words).
int dynamic_velocity(std::string text);

// The MIDI number a written note plays with its accidental.
int32_t played_value(int32_t written, int16_t accidental);

}  // namespace vellora
