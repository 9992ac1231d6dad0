#pragma once
// What a translated score gives the braille reader: the frame of every bar (its length and key, as
// the bar table records them) and the braille of each stave's bars as the batch tool's
// "write-bars" command writes them.

#include <map>
#include <string>
#include <vector>

#include "score/score_tables.h"
#include "support/braille_music_reader.h"

namespace vellora::test {

// Every bar of every page, in order; a bar beyond the bar table takes its last record.
std::vector<BarFrame> bar_frames(const ScoreTables& score);

// The output of "write-bars" split by stave: the lines after each "stave N" line, messages left out.
std::map<int, std::vector<std::string>> bars_by_stave(const std::string& written);

}  // namespace vellora::test
