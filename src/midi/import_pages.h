#pragma once
// The layout side of the events a MIDI import writes: the pages grown ahead of them, their bars
// ordered, and the x at which each event is entered.

#include <cstdint>

namespace vellora {

struct MidiImportContext;
class TempoMap;
struct ImportMetre;
struct ScoreTables;

// Copies the import's bar records first..last into the score's bar table, growing it with copies
// of its last record where needed, so that spelling, bar geometry and beaming read them.
void publish_import_bars(ScoreTables& score, const TempoMap& map, int first, int last);

// Runs before an event of stave `stave` is written on page `page` when that page is the last of
// the score or lies beyond it: appends pages up to the one after `page`, gives the stave's bar 1 on
// `page` the first stave's time-signature event, re-orders every bar of the stave on `page`, orders
// its chords and, with Auto Beam on, beams it; bar 1 of the stave on the page after takes the
// clef, key and time events of page 0. Current_Page is left on the page after `page`.
void Grow_Pages(const MidiImportContext& ctx, const TempoMap& map, int16_t page, int16_t stave);

// The entry x of an event at `position` (beats from 1) of bar `bar` of Current_Page in a bar of
// `metre`: the start of its beat plus its 64ths of the beat width. Nothing (0) when the bar's
// geometry cannot be measured.
int32_t Event_Entry_X(const MidiImportContext& ctx, int16_t stave, int16_t bar, double position,
                      const ImportMetre& metre);

}  // namespace vellora
