#pragma once
// The score file (".vel"): one whole score with the settings that travel with it. The writer and
// the reader here agree item by item; neither touches the application. The reader builds a fresh
// score and refuses a file as soon as an item is missing or holds a value the score cannot take,
// so the caller replaces the open score only by a score read whole.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "score/score_file_room.h"  // kMaxScoreFileEventId, kMaxScoreFileCells
#include "score/score_tables.h"
#include "scorefile/score_file_items.h"  // ScoreFileError

namespace vellora {

// The tag written now, and its version number.
inline constexpr const char* kScoreFileTag = "Vel 1.2.6";
inline constexpr int kScoreFileVersion = 126;
// The oldest version: the tag "Vel" alone.
inline constexpr int kFirstScoreFileVersion = 100;

// The version a tag names: 100 for "Vel" alone, otherwise its characters 5, 7 and 9 as hundreds,
// tens and units (a character that is not a digit, or is missing, counts 0).
int ScoreFileVersion(std::string_view tag);

// Stave voices of the MIDI output.
struct StaveVoice {
  int16_t Program = 0;  // General MIDI program 0..127
  int16_t Channel = 0;  // 0..15, 16 off
  bool operator==(const StaveVoice&) const = default;
};

// What the file carries besides the score tables; one entry per stave in each vector.
struct ScoreFileSettings {
  int32_t Score_Tempo = 120;
  std::array<int16_t, kMaxStaves> Interval_Direction{};
  std::vector<StaveVoice> voices;
  std::vector<std::string> stave_names;
  // The title page's rich text in its RTF form.
  std::string title_rtf;
  double first_bar_number = 1;
  bool operator==(const ScoreFileSettings&) const = default;
};

// The file's text: every item on one line ended by CR LF, tag "Vel 1.2.6". Texts, lyrics and stave
// names are written without their double quotes. The score's Score, Bar_Table, Text_Strings and
// Lyric_Text are read; the settings give one voice and one name per stave (a missing one is
// written as program 0, channel 0 and an empty name).
std::string write_score_file(const ScoreTables& score, const ScoreFileSettings& settings);
// The same text handed to `sink` piece by piece, for a save that never holds the whole of it.
void write_score_file(const ScoreTables& score, const ScoreFileSettings& settings,
                      const std::function<void(std::string_view)>& sink);

// A file read whole.
struct ScoreFileContents {
  int version = kScoreFileVersion;
  // Shape, Score, Bar_Table, Text_Strings and Lyric_Text as the file holds them (positions of
  // older versions converted), Event_Locator and Last_Event_Id rebuilt from the ids, every other
  // table empty as for a new score.
  ScoreTables score;
  // Sections that older files lack are given here as a new score has them: interval directions
  // 0 (not chosen), program 0 and channel 0, the stave list's own names, an empty title.
  ScoreFileSettings settings;
  // False when the file has no first bar number: the settings keep theirs.
  bool has_first_bar_number = true;
  // A text begins with "@" (a multi-measure rest): the score needs a rebuild.
  bool rebuild = false;
  // What the file holds after its last item, beyond a few blank lines: bytes the reading stopped
  // before.
  std::uintmax_t bytes_after = 0;
};

// Reads a whole file; ScoreFileError says why a file is refused.
ScoreFileContents read_score_file(std::string_view bytes);
// Reads a file of `size` bytes as `more` hands it on, piece by piece, to the end of its last item.
ScoreFileContents read_score_file(ItemReader::Source more, std::uintmax_t size);

// The largest score file the program reads, refused unread beyond: the largest score table it
// loads, each event written as its thirteen numbers, with room to spare for the texts and lyrics.
inline constexpr std::uintmax_t kMaxScoreFileBytes = static_cast<std::uintmax_t>(kMaxScoreFileCells) * 128;

// Whether a file whose first bytes these are may be a score file: its first item, the tag, begins
// "Vel" (or could, where the bytes end first). read_score_file refuses the others with
// kNotScoreFileText.
bool may_be_score_file(std::string_view first_bytes);
inline constexpr const char* kNotScoreFileText = "It is not a Vellora score file.";

}  // namespace vellora
