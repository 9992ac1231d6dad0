#pragma once
// Slurs and ties of a NIFF file. The two chunks of one span carry one object ID: the first records
// where the span starts, the next where it ends. After the whole file has been read the recorded
// spans become pairs of linked span events (a start, kind 25, and an end, kind 26) as the tie and
// slur tool links them, slurs placed by time, ties on the note added last before each of their
// chunks.

#include <cstdint>

namespace vellora {

struct NiffContext;
struct Registers;

// Batch_Link_Mode for as long as a finishing pass of the import re-creates linked events, also
// when the pass ends early.
class NiffBatchLinking {
 public:
  explicit NiffBatchLinking(Registers& reg);
  ~NiffBatchLinking();
  NiffBatchLinking(const NiffBatchLinking&) = delete;
  NiffBatchLinking& operator=(const NiffBatchLinking&) = delete;

 private:
  Registers& reg_;
};

// Records a point of slur `object_id` at (Current_Page, Current_Bar, Current_Stave, pending.Beat,
// pending.Ticks, the reader's entry x): its start the first time, its end every later time; an end takes the
// height of the last note of the slur's part. A negative ID is no slur: nothing is recorded.
void niff_record_slur(const NiffContext& ctx, int32_t object_id);

// Records a point of tie `object_id` as a slur's, with the reader's entry height and the slot of the last
// event of the bar (the note the tie belongs to); the start also takes Current_Part. A negative ID is no tie.
void niff_record_tie(const NiffContext& ctx, int32_t object_id);

// Links every recorded slur, then every recorded tie, each in ascending ID order, under
// Batch_Link_Mode; a click left waiting in the notation window is forgotten first. A span whose
// start or end never came, or lies in no bar of the score, is dropped. Empties both tables and
// leaves Current_Part 0.
void NIFFRead_Link_Spans(const NiffContext& ctx);

}  // namespace vellora
