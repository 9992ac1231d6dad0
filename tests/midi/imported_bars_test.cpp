// Whatever a MIDI file holds, the imported score is music a reader can follow: every part of every
// bar adds up to the bar's length, and every stave ends with the final bar line.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_session.h"
#include "generated_piece.h"
#include "support/midi_note_import.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

// Crotchets of a written length: plain codes double from the sixty-fourth (2) to the semibreve
// (14), odd codes are dotted.
double crotchets_of(float code) {
  const int whole = static_cast<int>(code);
  const int plain = whole - whole % 2;
  const double length = std::pow(2.0, (plain - 10) / 2.0);
  return whole % 2 == 1 ? length * 1.5 : length;
}

// Crotchets of one beat of the score in a metre: three (six) units in x/8 and x/16 (x/32).
double crotchets_per_beat(int denominator) {
  const double unit = 4.0 / denominator;
  if (denominator == 8 || denominator == 16) return 3 * unit;
  if (denominator == 32) return 6 * unit;
  if (denominator == 2) return 1;
  return unit;
}

// The span of a tuplet mark in beats, by the note value the mark carries.
double tuplet_beats(float span_code) {
  if (span_code == DurationCode::Minim) return 2;
  if (span_code == DurationCode::Quav) return 0.5;
  return 1;
}

bool own_time(const ScoreEvent& e) {
  const int16_t kind = e.kind_code();
  return kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::AddedNote;
}

// Every fault of the score: a part of a bar that does not add up, a stave without its final bar
// line at the end of its last bar, a bar before it with nothing.
std::vector<std::string> faults_of(const ScoreTables& score) {
  std::vector<std::string> faults;
  const int per_page = score.Bars_Per_Page();
  const int bars = per_page * (score.Last_Page + 1);
  auto at = [&](int stave, int absolute, int slot) -> const ScoreEvent& {
    return score.event((absolute - 1) / per_page, stave, (absolute - 1) % per_page + 1, slot);
  };
  auto count = [&](int stave, int absolute) {
    return score.count((absolute - 1) / per_page, stave, (absolute - 1) % per_page + 1);
  };
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    int last = 0;
    for (int b = 1; b <= bars; ++b)
      for (int slot = 1; slot <= count(stave, b); ++slot)
        if (own_time(at(stave, b, slot))) last = b;
    const std::string where = "stave " + std::to_string(stave);
    if (last == 0) {
      faults.push_back(where + " has no music");
      continue;
    }
    int end_bars = 0;
    for (int slot = 1; slot <= count(stave, last); ++slot) {
      const ScoreEvent& e = at(stave, last, slot);
      if (e.kind_code() == EventKind::BarLine && e.Value == EndBar) ++end_bars;
    }
    if (end_bars != 1) faults.push_back(where + " bar " + std::to_string(last) + " has no final bar line");
    for (int b = 1; b <= last; ++b) {
      const int32_t word = score.Bar_Table(std::min<long long>(b, score.Bar_Table.upper())).TimeSig;
      const int numerator = word & 255;
      const int denominator = word >> 8;
      const double bar_length = numerator * 4.0 / denominator;
      std::map<int, double> parts;
      for (int slot = 1; slot <= count(stave, b); ++slot) {
        const ScoreEvent& e = at(stave, b, slot);
        if (e.kind_code() == EventKind::Tuplet)
          parts[e.part()] += tuplet_beats(e.Duration) * crotchets_per_beat(denominator);
        else if (own_time(e) && (e.Flags & EventFlags::TupletMember) == 0)
          parts[e.part()] += crotchets_of(e.Duration);
      }
      if (parts.empty()) faults.push_back(where + " bar " + std::to_string(b) + " is empty");
      for (const auto& [part, length] : parts) {
        if (std::abs(length - bar_length) > 1e-6) {
          std::ostringstream fault;
          fault << where << " bar " << b << " part " << part << " holds " << length << " of " << bar_length
                << " crotchets";
          faults.push_back(fault.str());
        }
      }
    }
  }
  return faults;
}

std::vector<uint8_t> bytes_of(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Piece {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The MIDI fixtures of the tests, and pieces of the benchmarks' kind.
std::vector<Piece> pieces() {
  std::vector<Piece> all;
  const std::filesystem::path folder = vellora::test::test_data_folder() / "midi";
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".mid")
      all.push_back({entry.path().filename().string(), bytes_of(entry.path())});
  all.push_back({"generated_1x5.mid", bench::generated_piece(1, 5)});
  all.push_back({"generated_3x45.mid", bench::generated_piece(3, 45)});
  return all;
}

TEST(ImportedBars, EveryPartOfEveryBarAddsUpAndEveryStaveEndsWithTheFinalBarLine) {
  const std::vector<Piece> all = pieces();
  ASSERT_GE(all.size(), 3u);
  for (const Piece& piece : all) {
    SCOPED_TRACE(piece.name);
    batch::BatchSession session;
    std::ostringstream out;
    ASSERT_TRUE(test::run_on_midi_bytes(session, piece.bytes, "bars_" + piece.name, {}, out)) << out.str();
    EXPECT_EQ(faults_of(session.app().app.score), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vellora
