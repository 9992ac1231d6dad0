#pragma once
// The bar table of a MIDI import and the bar counting that runs before every event: which
// absolute bar an event's tick falls in, when a bar is complete, and how the table grows. The
// conductor track builds the table from its tempo, time and key signatures; the note tracks find
// their bars in it (and build it themselves when the conductor track has no length).

#include <cstdint>
#include <optional>
#include <vector>

#include "base/table.h"
#include "midi/midi_file.h"
#include "score/score_event.h"

namespace vellora {

// Bar numbers are 16-bit: no import reaches beyond this bar.
inline constexpr int kLastImportBar = 32767;

// One record of the bar table as the import builds it.
struct ImportBar {
  int32_t TimeSig = 0;  // Time_Sig_Word
  int16_t Tempo = 0;    // crotchets per minute
  int16_t Key = 0;
  // The tick (from the start of the track) at which the bar ENDS, that is where the next bar
  // begins; bar b covers the ticks from record b - 1's value (included) to its own (excluded).
  double StartTick = 0;
  bool operator==(const ImportBar&) const = default;
};

// The values a meta event gives, or nothing when they are unusable: a tempo of 0 microseconds
// or of more than 32767 crotchets per minute, a time signature with numerator 0 or a denominator
// beyond 64, a key beyond seven sharps or flats. Such an event changes nothing: the time before it
// runs on, 4/4 before the first.
std::optional<int16_t> tempo_of(uint32_t microseconds_per_crotchet);
std::optional<int16_t> time_signature_denominator(uint8_t numerator, uint8_t power_of_two);
std::optional<int16_t> key_of(uint8_t signed_count);

class TempoMap {
 public:
  // A table of records 0..1: bar 1 in 4/4 at 120 crotchets per minute in C.
  explicit TempoMap(int32_t ticks_per_beat);

  // Track t begins: bar 1, no bar completed.
  void start_track(int track);

  // The bar counting of one event, after its delta time has been added: finds Import_Bar and
  // loads that bar's time signature; may grow the table. Failure 6 beyond kLastImportBar.
  void count_bar(int64_t track_ticks);

  // The table grows, by bars of its last record, until one of its bars holds `ticks`. Failure 6
  // beyond kLastImportBar.
  void reach(double ticks);

  // What meta events write into the record of Import_Bar and the values in force.
  bool set_tempo(uint32_t microseconds_per_crotchet);
  bool set_time_signature(uint8_t numerator, uint8_t power_of_two);
  bool set_key(uint8_t signed_count);
  void end_of_track() { Import_Bar_ = 1; }
  // Any of the four above for a meta event of the track; other events change nothing.
  void apply(const MidiTrack& track, const TrackEvent& event);

  // After the conductor track: when it has a length, fills the table to the end of the page
  // after the one its last bar falls on and returns that page (the caller appends pages up to
  // it); when it ended at tick 0, the note tracks build the table and 0 is returned.
  int finish_conductor_track(int bars_per_page);

  // The record of the first bar of page p, for the key and time signature written at the start
  // of each page; the table grows to it with copies of its last record.
  const ImportBar& page_start_bar(int page, int bars_per_page);

  // Writes the table into the score's bar table, at least records 0..last_record; records
  // beyond this table are copies of its last.
  void store(Table<BarInfo, 1>& bar_table, int32_t last_record) const;

  // The bar table, records 0..last_bar().
  const std::vector<ImportBar>& bars() const { return bars_; }
  // The first bar whose end tick lies after `ticks`; last_bar() + 1 when no bar's does.
  int bar_ending_after(double ticks) const;
  int last_bar() const { return static_cast<int>(bars_.size()) - 1; }

  // Values in force, as the import reads them.
  int Import_Bar() const { return Import_Bar_; }
  double Beats_Per_Bar() const { return Beats_Per_Bar_; }
  int16_t Time_Sig_Num() const { return Time_Sig_Num_; }
  int16_t Time_Sig_Den() const { return Time_Sig_Den_; }
  int16_t TS_Numerator() const { return TS_Numerator_; }
  int16_t TS_Denominator() const { return TS_Denominator_; }
  int16_t Score_Tempo() const { return Score_Tempo_; }

 private:
  ImportBar& at(int bar) { return bars_[static_cast<std::size_t>(bar)]; }
  const ImportBar& at(int bar) const { return bars_[static_cast<std::size_t>(bar)]; }
  double bar_ticks() const { return Beats_Per_Bar_ * Ticks_Per_Beat_; }
  double bar_ticks_of(int bar) const;
  void load_time_signature(int bar);
  void resize(int last);
  void locate_in_conductor(double ticks);
  void locate_in_note_track(double ticks);
  void rebuild_from_bar_1(int last);
  void grow_conductor_to_import_bar();
  ImportBar* record_of_import_bar();

  int32_t Ticks_Per_Beat_;
  std::vector<ImportBar> bars_;
  int Cur_Track_ = 0;
  int64_t Track_Ticks_ = 0;
  int Import_Bar_ = 1;
  int Done_Bar_ = 1;
  double Beats_Per_Bar_ = 4;
  int16_t Time_Sig_Num_ = 4;
  int16_t Time_Sig_Den_ = 4;
  int16_t TS_Numerator_ = 4;
  int16_t TS_Denominator_ = 4;
  int16_t Score_Tempo_ = 120;
  bool Tempo_From_Track1_ = false;
  bool Bars_From_Tracks_ = false;
  bool Bar_Table_Grow_ = false;

  // Records 1..counted_ have end ticks that follow from their own time signatures; the
  // conductor's counting recomputes only beyond them.
  int counted_ = 0;
  // After a rebuild from bar 1 every record is a copy of record 1; while the bar length stays
  // and record 1 is untouched, the next rebuild only restores the records written since.
  bool uniform_ = false;
  double uniform_bar_ticks_ = 0;
  ImportBar uniform_record_;
  std::vector<int> written_since_rebuild_;
  // The bar found last, where the next search begins: a cache of the search alone.
  static constexpr int kLookUpSteps = 4;
  mutable int looked_up_ = 1;
};

// Runs the bar counting of every track of the file, as the import will, without touching the
// score: TooLong when a bar beyond kLastImportBar would be needed, TooLarge when its pages would
// make a score the score file reader refuses, Damaged when its events reach more bars than its
// tracks hold bytes, else None.
// With `last_page`, that receives import_last_page of the file when the answer is None.
MidiRefusal check_bar_count(const MidiFile& file, int bars_per_page, int* last_page = nullptr);

// The last page the import of the file can make (the page after the one of its last bar), by the
// same bar counting: the import makes that page or the one before it. Failure 6 where
// check_bar_count says TooLong. A file that holds the page already counted for these bars a page
// (Import_Last_Page) is not counted again.
int import_last_page(const MidiFile& file, int bars_per_page);

}  // namespace vellora
