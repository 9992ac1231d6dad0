#pragma once
// What a save and a load must keep of a score: what the user wrote (the kinds, pitches, lengths,
// times, accidentals, ties and slurs, texts, ids, parts and articulations of its events), and a
// character for every note and rest to be drawn by. The drawing values (a head's character and
// height, the stave height, a reversed stem, a beam) are another matter: several edits keep a
// stored head on purpose where a load computes it afresh, so they may come back otherwise without
// anything of the music being lost. The fuzz targets find a fault in the first, and count the
// second.

#include <optional>
#include <string>

#include "score/event_table.h"
#include "score/score_event.h"
#include "score/score_tables.h"

namespace vellora::fuzz {

// How an event loaded back stands to the event saved: the same, other in its drawing values
// alone, or other in what the user keeps.
enum class EventChange { None, DrawingOnly, Kept };
EventChange event_change(const ScoreEvent& saved, const ScoreEvent& loaded);

// What a comparison of events found: the first difference in what the user keeps, named, and
// whether any event differs in its drawing values alone.
struct EventsCompared {
  std::optional<std::string> kept;
  bool drawing_only = false;
};

// Two scores, table by table: the events cell by cell (each bar and stave header whole), and
// every other table (texts, lyrics, bar records, ...) whole.
EventsCompared compare_scores(const ScoreTables& saved, const ScoreTables& loaded);

// What of a saved score its loaded copy is compared with: its shape and its events. The texts,
// lyrics and undo tables are left out, as copying them would cost more than the rest of the check.
struct SavedEvents {
  int16_t Staves_Per_System, Max_Bars_Per_Page, Last_Page;
  EventTable<4> Score;

  explicit SavedEvents(const ScoreTables& saved)
      : Staves_Per_System(saved.Staves_Per_System),
        Max_Bars_Per_Page(saved.Max_Bars_Per_Page),
        Last_Page(saved.Last_Page),
        Score(saved.Score) {}
};

// The events of the score saved and those of the score loaded back: the score's shape, each
// stave's opening signs, and every bar's events up to its count. Cells beyond a bar's count are no
// events (an edit that takes one out leaves its cell as it was), an event saved without a number
// is numbered afresh when it is read, and the selection is not saved.
EventsCompared compare_saved_events(const SavedEvents& saved, const ScoreTables& loaded);

// The first note or rest of the score (of any kind, up to each bar's count) that has no
// character to draw it, by its place; nothing when every one has. Where `as_read` is given (the
// events of a score as the program read them from a file, cell for cell the same events), a note
// or rest that stood there without a character too is the file's own, and not named. With
// `files_lengths`, a note or rest of no length (a code below 1, which has no character) is an
// imported file's own too: the import keeps the length the file gave it.
std::optional<std::string> note_without_character(const ScoreTables& score,
                                                  const EventTable<4>* as_read = nullptr,
                                                  bool files_lengths = false);

}  // namespace vellora::fuzz
