#pragma once
// Reading a score file: checked whole before it replaces the open score (File Load and the file
// named on the command line).

#include <string>

namespace vellora {

struct ScoreFileContext;
struct ScoreFileContents;

// The score file at `path` (file-system encoding) read whole and checked. A file refused is a
// ScoreFileError saying why; one that cannot be opened is a Failure.
ScoreFileContents read_score_file_at(const std::string& path);

// Loads the score file at `path` (file-system encoding), for File Load once the file is chosen and
// for start-up's load of a score named on the command line. The file is read whole into a fresh
// score; only a file read and checked to its end replaces the open score and the settings that
// travel with it. A file that cannot be read, is damaged or is of an unknown version is refused
// with a message naming it, and the open score stays as it was (File_Path too: it still names the
// open score's file); then false. A bar record whose time no bar can be measured in (a numerator
// or a denominator of 0: time_word_measures_bars) takes the time of the record before it, the
// first record 4/4; the stave headers and time events stay as filed. After a
// load every bar is re-ordered (and beamed with Auto Beam on), older versions are converted, a
// score with multi-measure rests is rebuilt (which numbers its later bars) and the first page is
// drawn. The file is read to the end of its last item: a file that holds more after it is loaded,
// and a message says so.
bool load_score_from(const ScoreFileContext& ctx, const std::string& path);

}  // namespace vellora
