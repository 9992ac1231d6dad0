#pragma once
// The changes the Bar tab makes at a measure of the page shown: its time signature and key (in the
// bar records, from that measure on), a clef change and a multiple measure rest at a beat of it.

#include <cstdint>
#include <optional>
#include <string>

#include "score/entry_point.h"
#include "score/entry_tool.h"
#include "score/score_event.h"

namespace vellora {

struct EditContext;
class FailureScope;

// How far the time signature and the key reach.
enum class BarReach {
  ThisMeasure,
  ToTheEnd,
  // To the bar record `last_measure`, or to the end when the score is shorter.
  ToMeasure,
};

struct BarChanges {
  // The time signature: CommonTime or AllaBreve, or else 0 and a count of beats of a note value.
  int32_t named_time = 0;
  double beats = 0;
  double beat_unit = 0;
  int16_t key = 0;
  int16_t clef = 0;
  // The measure as typed, and as the score counts it (the typed number less the first measure
  // number, plus one).
  std::string measure_typed;
  double measure = 1;
  // Where in the measure a clef change or the rest goes: the whole number is the beat, the
  // fraction the part of the beat.
  double beat = 1;
  BarReach reach = BarReach::ThisMeasure;
  double last_measure = 0;
  // The number of measures a multiple measure rest stands for, as typed; empty for no rest.
  std::string rest_measures;
};

// What the changes at `measure` start from, for the Bar tab to show before they are made: the bar
// record their time and key go into (none beyond the records), and the clef in force at `beat` of
// the measure on the cursor's stave, which a clef change replaces (none for a measure not on the
// page shown, where no change goes). The cursor is left where it was.
struct MeasureInForce {
  std::optional<BarInfo> record;
  std::optional<int16_t> clef;
};
MeasureInForce measure_in_force(const EditContext& ctx, double measure, double beat);

// Makes the changes at the measure of the page shown (Current_Page, Current_Stave), everything
// checked before anything changes: a time signature that is none (1 to 255 beats of 1, 2, 4, 8, 16
// or 32), a measure on another page, a clef change for a full last bar of the page before, a rest
// of no measures, a full text table or a score that would no longer load refuse the changes and
// give the reason to tell, with nothing changed. Otherwise the bar records get the time and key, a
// clef that is not the one in force there goes in as a clef change (at the start of the score's
// first bar it replaces the page's clef; at the start of a later page it closes the page before),
// the rest goes in as a text "@count" with the later measure numbers raised (first stave only), and
// the rebuild runs: a key that changes orders every bar of the score, so that its notes are named
// and placed as the new key spells them, and a key or time that changes rebuilds every stave, so
// that the beams and heads of every bar follow its beats and key; a clef change rebuilds its own
// stave, so that the pages after it open with the clef in force. Afterwards Current_Bar is the
// measure's bar of the page (or the last bar of the page before, for a clef change that closes it).
// The clef change and the rest are entered at `at`, which is left where their entry leaves it, with
// the length and part of `tool` (the palette's), whose kind and length stay as they are and whose
// part is left as the entries leave it (a clef change is in no part); the palette's tool registers
// are not changed. Failures of the steps are kept in `scope`.
std::optional<std::string> insert_bar_changes(const EditContext& ctx, const BarChanges& changes,
                                              EntryTool& tool, EntryPoint& at, FailureScope& scope);

}  // namespace vellora
