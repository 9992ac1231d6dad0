// File > Load > Midi of any bytes, with a score open.

#include <algorithm>
#include <span>

#include "base/failure.h"
#include "midi/import_bar_fill.h"
#include "midi/midi_file.h"
#include "midi/midi_import.h"
#include "midi/tempo_map.h"
#include "score/score_tables.h"
#include "support/fuzz/fuzz_inputs.h"

namespace vellora::fuzz {

namespace {

// How large a score the target imports. A file the import takes may make a score of thousands of
// bars, of bars with a thousand notes, or of bars of hundreds of beats (a time signature of 255/1),
// each of which, under the sanitizers, takes seconds to import, check, save and load back, where a
// score of a few pages of ordinary bars already runs every step of the import: the fuzzer spends
// its time on files it can run hundreds of times a second. The most bars, counted over every stave;
// the most slots of those bars together, each bar with as many as the fullest needs; the most
// events the import writes at the least (notes cut into many tied pieces make thousands of a few
// dozen notes); and the longest bar, in beats, that any time signature of the file asks for.
constexpr long long kMostImportedBars = 160;
constexpr long long kMostImportedSlots = kMostImportedBars * kNewScoreEventsPerBar;
// Measured on the target's own corpus, a file imported costs about 4 ms under the sanitizers and
// a further 0.05 ms for each event the import writes: six full bars' events keep the files the
// fuzzer imports within twice the cost of the smallest.
constexpr long long kMostImportedEvents = 6 * kNewScoreEventsPerBar;
constexpr double kMostBeatsInABar = 16;

// The longest bar, in beats, of any time signature of the file that the import would use.
double longest_bar_beats(const MidiFile& file) {
  TempoMap bars(file.Ticks_Per_Beat);
  double longest = bars.Beats_Per_Bar();
  for (const MidiTrack& track : file.Tracks)
    for (const TrackEvent& event : track.Events) {
      if (event.Kind != TrackEventKind::Meta || event.Meta_Type != 0x58) continue;
      const std::span<const uint8_t> data = track.data(event);
      if (data.size() == 4 && bars.set_time_signature(data[0], data[1]))
        longest = std::max(longest, bars.Beats_Per_Bar());
    }
  return longest;
}

// Whether the import would take the file and make a larger score of it than the target imports.
// A larger file is read and checked as the import checks it first, and given to the program only
// when those checks refuse it.
bool beyond_the_imported_size(const uint8_t* data, std::size_t size) {
  MidiFileRead read = read_midi_file(std::span<const uint8_t>(data, size));
  if (read.refusal != MidiRefusal::None) return false;
  const int staves = read.file.Track_Count - 1;
  const int bars_per_page = import_bars_per_page(staves);
  int last_page = 0;
  try {
    if (check_bar_count(read.file, bars_per_page, &last_page) != MidiRefusal::None) return false;
    const long long bars = (last_page + 1LL) * bars_per_page * staves;
    if (bars <= kMostImportedBars && longest_bar_beats(read.file) <= kMostBeatsInABar) {
      const ImportedBarFill fill = imported_bar_fill(read.file, bars_per_page);
      const int fullest = std::max<int>(kNewScoreEventsPerBar, fill.fullest);
      if (bars * fullest <= kMostImportedSlots && fill.events <= kMostImportedEvents) return false;
    }
    read.file.Import_Last_Page = last_page;
    read.file.Import_Bars_Per_Page = bars_per_page;
    return check_bar_fill(read.file, bars_per_page) == MidiRefusal::None;
  } catch (const Failure&) {
    return false;
  }
}

void run_midi_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  if (beyond_the_imported_size(data, size)) return;
  read_into_score(session, data, size, "input.mid", {"File", "Load", "Midi"}, FuzzSession::Taken::Imported,
                  [](FuzzSession& s, const std::filesystem::path& file) { return s.loaded(file); });
}

}  // namespace

const FuzzInput kMidiFileInput{"midi_file", Start::FixedScore, run_midi_file};

}  // namespace vellora::fuzz
