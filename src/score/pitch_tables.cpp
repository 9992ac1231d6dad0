#include "score/pitch_tables.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/failure.h"

namespace vellora {

Table<std::string, 1> PitchTables::built_in_key_letters() {
  Table<std::string, 1> letters({15});
  // Flats enter in the order B E A D G C F, sharps in the reverse order F C G D A E B: n flats are
  // the first n letters of the order, n sharps its last n.
  static constexpr std::string_view kOrder = "BEADGCF";
  for (size_t count = 1; count <= 7; ++count) {
    letters(8 - count) = std::string(kOrder.substr(0, count));
    letters(8 + count) = std::string(kOrder.substr(7 - count));
  }
  return letters;
}

namespace {

// Splits the file's text into items the way the program's list files are read: an item ends at a
// comma or a line break (CR, LF or CR LF); a quoted item runs to its closing quote, and anything
// after the quote up to the separator is dropped.
std::vector<std::string> list_items(const std::string& text) {
  std::vector<std::string> items;
  size_t pos = 0;
  const size_t end = text.size();
  auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  auto at_separator = [&](size_t p) { return text[p] == ',' || text[p] == '\r' || text[p] == '\n'; };
  while (pos < end) {
    while (pos < end && is_blank(text[pos])) ++pos;
    std::string item;
    if (pos < end && text[pos] == '"') {
      const size_t close = text.find('"', pos + 1);
      const size_t stop = close == std::string::npos ? end : close;
      item = text.substr(pos + 1, stop - pos - 1);
      pos = stop == end ? end : stop + 1;
      while (pos < end && !at_separator(pos)) ++pos;
    } else {
      const size_t start = pos;
      while (pos < end && !at_separator(pos)) ++pos;
      size_t last = pos;
      while (last > start && is_blank(text[last - 1])) --last;
      item = text.substr(start, last - start);
    }
    items.push_back(std::move(item));
    if (pos < end) {
      // One separator: a comma, or one line break (CR LF counts once).
      if (text[pos] == '\r' && pos + 1 < end && text[pos + 1] == '\n') ++pos;
      ++pos;
    }
  }
  return items;
}

}  // namespace

void read_note_name_file(PitchTables& tables, const std::filesystem::path& path) {
  tables.Note_Names.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(kFailureFileNotFound, "the note-name table " + path.string() + " was not found");
  // Read whole in one go, not a character at a time: the table is read at every start.
  std::ostringstream whole;
  whole << in.rdbuf();
  std::vector<std::string> items = list_items(whole.str());
  const size_t count = std::min(items.size(), static_cast<size_t>(kNoteNameCount));
  for (size_t i = 0; i < count; ++i) tables.Note_Names(i) = std::move(items[i]);
  if (count < static_cast<size_t>(kNoteNameCount)) {
    fail(kFailurePastEndOfFile, "the note-name table " + path.string() + " holds " + std::to_string(count) +
                                    " of its " + std::to_string(kNoteNameCount) + " names");
  }
}

}  // namespace vellora
