#include "midi/tempo_map.h"

#include <algorithm>
#include <cmath>

#include "base/checked_int.h"
#include "base/failure.h"
#include "base/rounding.h"
#include "score/score_file_room.h"

namespace vellora {

namespace {

// A whole number of bars as a bar number; failure 6 beyond the last bar an import can number.
int bar_number(double whole) {
  if (!(whole <= kLastImportBar)) fail(kFailureOverflow, "bar beyond the last an import can number");
  return static_cast<int>(whole);
}

}  // namespace

std::optional<int16_t> tempo_of(uint32_t microseconds_per_crotchet) {
  if (microseconds_per_crotchet == 0) return std::nullopt;
  const uint32_t per_minute = 60000000u / microseconds_per_crotchet;
  if (per_minute > 32767) return std::nullopt;
  return static_cast<int16_t>(per_minute);
}

std::optional<int16_t> time_signature_denominator(uint8_t numerator, uint8_t power_of_two) {
  // A bar of no beats is no bar. The time words of the stave table and the time events are 16 bits,
  // which hold a denominator up to 127: a hundred-and-twenty-eighth note's time has none.
  if (numerator == 0 || power_of_two > 6) return std::nullopt;
  return static_cast<int16_t>(1 << power_of_two);
}

std::optional<int16_t> key_of(uint8_t signed_count) {
  const int key = signed_count <= 7 ? signed_count : signed_count - 256;
  if (key < -7) return std::nullopt;
  return static_cast<int16_t>(key);
}

TempoMap::TempoMap(int32_t ticks_per_beat) : Ticks_Per_Beat_(ticks_per_beat), bars_(2) {
  if (ticks_per_beat < 1) fail(kFailureDivisionByZero, "no ticks per crotchet");
  bars_[1] = ImportBar{.TimeSig = time_sig_word(4, 4), .Tempo = 120, .Key = 0, .StartTick = 0};
}

void TempoMap::start_track(int track) {
  Cur_Track_ = track;
  Track_Ticks_ = 0;
  Import_Bar_ = 1;
  Done_Bar_ = 1;
  if (track > 1) Tempo_From_Track1_ = false;
}

double TempoMap::bar_ticks_of(int bar) const {
  const int32_t word = at(bar).TimeSig;
  const int numerator = word & 255;
  const int denominator = (word - numerator) / 256;
  if (numerator < 1 || denominator < 1) return bar_ticks();
  return 4.0 / denominator * numerator * Ticks_Per_Beat_;
}

void TempoMap::load_time_signature(int bar) {
  const int32_t word = at(bar).TimeSig;
  const int numerator = word & 255;
  const int denominator = (word - numerator) / 256;
  // The import writes only words it can use; any other leaves the signature in force.
  if (numerator < 1 || denominator < 1 || denominator > 32767) return;
  Time_Sig_Num_ = static_cast<int16_t>(numerator);
  Time_Sig_Den_ = static_cast<int16_t>(denominator);
  Beats_Per_Bar_ = 4.0 / denominator * numerator;
}

void TempoMap::resize(int last) {
  if (last < 1) fail(kFailureSubscript, "bar table without bar 1");
  bars_.resize(static_cast<std::size_t>(last) + 1);
  counted_ = std::min(counted_, last);
}

ImportBar* TempoMap::record_of_import_bar() {
  if (Import_Bar_ < 1 || Import_Bar_ > last_bar()) return nullptr;
  if (uniform_) written_since_rebuild_.push_back(Import_Bar_);
  return &at(Import_Bar_);
}

void TempoMap::count_bar(int64_t track_ticks) {
  Track_Ticks_ = track_ticks;
  const double ticks = static_cast<double>(track_ticks);
  if (Cur_Track_ == 0) {
    locate_in_conductor(ticks);
  } else {
    int event_bar = 1;
    if (Bars_From_Tracks_) {
      event_bar = bar_number(std::floor(ticks / bar_ticks()) + 1);
      if (Cur_Track_ > 1 && event_bar > last_bar()) Bar_Table_Grow_ = true;
    }
    if (Bar_Table_Grow_ || Tempo_From_Track1_) {
      Bar_Table_Grow_ = false;
      rebuild_from_bar_1(event_bar);
    }
    locate_in_note_track(ticks);
  }

  if (Import_Bar_ > Done_Bar_) {
    if (Cur_Track_ == 0) grow_conductor_to_import_bar();
    Done_Bar_ = Import_Bar_;
  }
}

// The bar of the conductor's event: the end ticks of bars 1 up to the event's bar follow from
// their time signatures (so a signature written into a bar takes effect for it and every later
// bar at the next event); an event beyond the table's last bar is counted on in bars of the last.
// An event exactly at a bar's end tick belongs to the next bar.
void TempoMap::locate_in_conductor(double ticks) {
  const int last = last_bar();
  int found = 0;
  if (counted_ >= 1 && at(counted_).StartTick >= ticks) {
    const auto first = bars_.begin() + 1;
    const auto it = std::lower_bound(first, bars_.begin() + counted_ + 1, ticks,
                                     [](const ImportBar& bar, double t) { return bar.StartTick < t; });
    found = static_cast<int>(it - bars_.begin());
  } else {
    for (int b = counted_ + 1; b <= last; ++b) {
      at(b).StartTick = at(b - 1).StartTick + bar_ticks_of(b);
      counted_ = b;
      if (at(b).StartTick >= ticks) {
        found = b;
        break;
      }
    }
    if (found == 0) found = last;
  }
  load_time_signature(found);
  const double ticks_left = ticks - at(found).StartTick;
  Import_Bar_ = found;
  if (ticks_left >= 0) Import_Bar_ = bar_number(found + std::floor(ticks_left / bar_ticks()) + 1);
}

// The first bar whose end tick lies after the event. Beyond the table's last bar, the table grows
// by bars of its last record's time signature until one ends after the event.
void TempoMap::locate_in_note_track(double ticks) {
  reach(ticks);
  const int bar = bar_number(static_cast<double>(bar_ending_after(ticks)));
  Import_Bar_ = bar;
  load_time_signature(bar);
}

int TempoMap::bar_ending_after(double ticks) const {
  const auto search = [&] {
    const auto it = std::upper_bound(bars_.begin() + 1, bars_.end(), ticks,
                                     [](double t, const ImportBar& b) { return t < b.StartTick; });
    return static_cast<int>(it - bars_.begin());
  };
  // The conductor's table may hold bars not yet counted on, whose end ticks need not rise: it is
  // searched as a whole.
  const int last = last_bar();
  if (Cur_Track_ == 0 || last < 1) return search();
  // A note track's events come in time order, so its bar is mostly the one found last or one of
  // the next few: the table is searched only when the bar lies elsewhere. The end ticks of a note
  // track's table rise bar by bar, so the bar found is the one the search would give.
  int bar = std::clamp(looked_up_, 1, last);
  if (bar > 1 && !(at(bar - 1).StartTick <= ticks)) bar = 0;
  for (int step = 0; bar > 0 && !(ticks < at(bar).StartTick); ++step)
    bar = step < kLookUpSteps && bar < last ? bar + 1 : 0;
  if (bar == 0) bar = search();
  looked_up_ = bar;
  return bar;
}

void TempoMap::reach(double ticks) {
  const int last = last_bar();
  if (ticks < at(last).StartTick) return;
  const double length = bar_ticks_of(last);
  const int bar = bar_number(last + std::floor((ticks - at(last).StartTick) / length) + 1);
  resize(bar);
  for (int b = last + 1; b <= bar; ++b) {
    at(b) = at(b - 1);
    at(b).StartTick += length;
  }
  uniform_ = false;
}

// Records 1..last become copies of record 1, each one bar in force longer than the one before.
void TempoMap::rebuild_from_bar_1(int last) {
  const double length = bar_ticks();
  const int old_last = last_bar();
  int first_new = 1;
  if (uniform_ && uniform_bar_ticks_ == length && bars_[1] == uniform_record_) {
    // Only the records written since the last rebuild differ from record 1.
    for (int r : written_since_rebuild_) {
      if (r < 2 || r > old_last) continue;
      const double end_tick = at(r).StartTick;
      at(r) = uniform_record_;
      at(r).StartTick = end_tick;
    }
    first_new = old_last + 1;
  }
  resize(last);
  for (int b = first_new; b <= last; ++b) {
    if (b > 1) at(b) = at(b - 1);
    at(b).StartTick = at(b - 1).StartTick + length;
  }
  uniform_ = true;
  uniform_bar_ticks_ = length;
  uniform_record_ = bars_[1];
  written_since_rebuild_.clear();
  counted_ = 0;
}

// A conductor event beyond the table: the bars up to it follow the last completed one, each the
// bar length in force long.
void TempoMap::grow_conductor_to_import_bar() {
  const int old_last = last_bar();
  if (Import_Bar_ < old_last) return;
  const double length = bar_ticks();
  resize(Import_Bar_);
  for (int b = std::min(Done_Bar_, old_last) + 1; b <= Import_Bar_; ++b) {
    at(b) = at(b - 1);
    at(b).StartTick += length;
  }
  counted_ = std::min(counted_, Done_Bar_);
  uniform_ = false;
}

bool TempoMap::set_tempo(uint32_t microseconds_per_crotchet) {
  const auto tempo = tempo_of(microseconds_per_crotchet);
  if (!tempo) return false;
  Score_Tempo_ = *tempo;
  if (ImportBar* record = record_of_import_bar()) record->Tempo = *tempo;
  return true;
}

bool TempoMap::set_time_signature(uint8_t numerator, uint8_t power_of_two) {
  const auto denominator = time_signature_denominator(numerator, power_of_two);
  if (!denominator) return false;
  TS_Numerator_ = numerator;
  TS_Denominator_ = *denominator;
  Time_Sig_Num_ = numerator;
  Time_Sig_Den_ = *denominator;
  Beats_Per_Bar_ = numerator * 4.0 / *denominator;
  if (ImportBar* record = record_of_import_bar()) {
    record->TimeSig = time_sig_word(numerator, *denominator);
    counted_ = std::min(counted_, Import_Bar_ - 1);
  }
  return true;
}

bool TempoMap::set_key(uint8_t signed_count) {
  const auto key = key_of(signed_count);
  if (!key) return false;
  if (ImportBar* record = record_of_import_bar()) record->Key = *key;
  return true;
}

void TempoMap::apply(const MidiTrack& track, const TrackEvent& event) {
  if (event.Kind != TrackEventKind::Meta) return;
  const auto data = track.data(event);
  switch (event.Meta_Type) {
    case 0x2F:
      end_of_track();
      break;
    case 0x51:
      if (data.size() == 3) set_tempo((uint32_t{data[0]} << 16) | (uint32_t{data[1]} << 8) | data[2]);
      break;
    case 0x58:
      if (data.size() == 4) set_time_signature(data[0], data[1]);
      break;
    case 0x59:
      if (data.size() == 2) set_key(data[0]);
      break;
    default:
      break;
  }
}

int TempoMap::finish_conductor_track(int bars_per_page) {
  Tempo_From_Track1_ = false;
  Bars_From_Tracks_ = false;
  Bar_Table_Grow_ = false;
  if (Track_Ticks_ <= 0) {
    Tempo_From_Track1_ = true;
    Bars_From_Tracks_ = true;
    return 0;
  }
  if (bars_per_page < 1) fail(kFailureDivisionByZero, "no bars per page");
  // A time signature among the conductor's last events takes effect with no later event to count
  // its bar: the bars from the first one not yet counted on take the lengths of their signatures.
  for (int b = std::max(counted_, 0) + 1; b <= last_bar(); ++b) {
    at(b).StartTick = at(b - 1).StartTick + bar_ticks_of(b);
    counted_ = b;
  }
  // The bars the conductor fills, by the bar length in force; never fewer than it counted, so a
  // last signature longer than the bars before it cannot cut counted bars off the table.
  const int bars =
      std::max(bar_number(std::floor(static_cast<double>(Track_Ticks_) / bar_ticks())), Done_Bar_ - 1);
  const int page = bars / bars_per_page + 1;
  const int last = (page + 1) * bars_per_page;
  resize(last);
  for (int b = Done_Bar_ + 1; b <= last; ++b) {
    at(b) = at(b - 1);
    load_time_signature(b);
    at(b).StartTick += bar_ticks();
  }
  uniform_ = false;
  return page;
}

const ImportBar& TempoMap::page_start_bar(int page, int bars_per_page) {
  int bar = mul32(bars_per_page, page) + 1;
  if (last_bar() == 1) bar = 1;
  if (bar < 1) fail(kFailureSubscript, "page before the first");
  const int old_last = last_bar();
  if (bar > old_last) {
    resize(bar);
    std::fill(bars_.begin() + old_last + 1, bars_.end(), at(old_last));
    uniform_ = false;
  }
  return at(bar);
}

void TempoMap::store(Table<BarInfo, 1>& bar_table, int32_t last_record) const {
  const int last = last_bar();
  const int32_t upper = std::max(last_record, last);
  bar_table.redim({upper});
  for (int32_t i = 0; i <= upper; ++i) {
    const ImportBar& bar = at(std::min(i, last));
    bar_table(i) = BarInfo{.TimeSig = bar.TimeSig,
                           .Tempo = bar.Tempo,
                           .StartTick = static_cast<int64_t>(round_half_even(bar.StartTick)),
                           .Key = bar.Key};
  }
}

namespace {

// The bar table as the import counts it over every track of the file; `last_event_bar`, when
// given, receives the latest bar an event falls in.
TempoMap count_every_bar(const MidiFile& file, int bars_per_page, int* last_event_bar = nullptr) {
  TempoMap map(file.Ticks_Per_Beat);
  for (std::size_t t = 0; t < file.Tracks.size(); ++t) {
    const MidiTrack& track = file.Tracks[t];
    map.start_track(static_cast<int>(t));
    for (const TrackEvent& event : track.Events) {
      map.count_bar(event.Track_Ticks);
      if (last_event_bar != nullptr) *last_event_bar = std::max(*last_event_bar, map.Import_Bar());
      map.apply(track, event);
    }
    if (t == 0) map.finish_conductor_track(bars_per_page);
  }
  return map;
}

// The import opens the page after the one of the last bar.
int last_page_of(const TempoMap& map, int bars_per_page) { return (map.last_bar() - 1) / bars_per_page + 1; }

}  // namespace

int import_last_page(const MidiFile& file, int bars_per_page) {
  if (bars_per_page < 1) fail(kFailureDivisionByZero, "no bars per page");
  if (file.Import_Last_Page > 0 && file.Import_Bars_Per_Page == bars_per_page) return file.Import_Last_Page;
  return last_page_of(count_every_bar(file, bars_per_page), bars_per_page);
}

MidiRefusal check_bar_count(const MidiFile& file, int bars_per_page, int* last_page) {
  const int staves = file.Track_Count - 1;
  try {
    int last_event_bar = 1;
    const TempoMap map = count_every_bar(file, bars_per_page, &last_event_bar);
    // Every bar holds at least a new score's slots. A score the score file reader would refuse
    // is never begun.
    if (bars_per_page >= 1) {
      const int pages = last_page_of(map, bars_per_page);
      if (score_file_cells(pages, staves, bars_per_page, kNewScoreEventsPerBar) > kMaxScoreFileCells)
        return MidiRefusal::TooLarge;
    }
    // Music takes bytes: a piece whose events reach more bars than its tracks hold bytes owes its
    // length to a broken delta time, and would be a score of empty pages, each one allocated.
    std::size_t track_bytes = 0;
    for (const MidiTrack& track : file.Tracks) track_bytes += track.Track_Data.size();
    if (static_cast<std::size_t>(last_event_bar) > track_bytes) return MidiRefusal::Damaged;
    if (last_page != nullptr && bars_per_page >= 1) *last_page = last_page_of(map, bars_per_page);
  } catch (const Failure& failure) {
    if (failure.number() != kFailureOverflow) throw;
    return MidiRefusal::TooLong;
  }
  return MidiRefusal::None;
}

}  // namespace vellora
