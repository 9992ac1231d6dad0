#include "score/pitch_tables.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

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

// The file's whole text. Opened the way a file stream opens it, so a pipe is read to its end and
// a folder, whose reading fails at once, reads as empty; only a file that cannot be opened fails.
bool read_whole_text(const std::filesystem::path& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  // The measured size and one byte more, so that one read finds the end.
  text.resize((regular ? static_cast<size_t>(status.st_size) : 0) + 1);
  size_t have = 0;
  for (;;) {
    if (have == text.size()) text.resize(text.size() * 2);
    const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<size_t>(got);
  }
  ::close(fd);
  text.resize(have);
  return true;
}

// Splits the file's text into items the way the program's list files are read: an item ends at a
// comma or a line break (CR, LF or CR LF); a quoted item runs to its closing quote, and anything
// after the quote up to the separator is dropped. Each item goes to `take` until it answers that
// it has enough; returns how many items it was given.
template <class Take>
size_t list_items(std::string_view text, Take take) {
  size_t count = 0;
  size_t pos = 0;
  const size_t end = text.size();
  auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  auto next_separator = [&](size_t from) {
    while (from < end && text[from] != ',' && text[from] != '\r' && text[from] != '\n') ++from;
    return from;
  };
  while (pos < end) {
    while (pos < end && is_blank(text[pos])) ++pos;
    std::string_view item;
    if (pos < end && text[pos] == '"') {
      const size_t close = text.find('"', pos + 1);
      const size_t stop = close == std::string_view::npos ? end : close;
      item = text.substr(pos + 1, stop - pos - 1);
      pos = stop == end ? end : next_separator(stop + 1);
    } else {
      const size_t start = pos;
      pos = next_separator(pos);
      size_t last = pos;
      while (last > start && is_blank(text[last - 1])) --last;
      item = text.substr(start, last - start);
    }
    ++count;
    if (!take(item)) break;
    if (pos < end) {
      // One separator: a comma, or one line break (CR LF counts once).
      if (text[pos] == '\r' && pos + 1 < end && text[pos + 1] == '\n') ++pos;
      ++pos;
    }
  }
  return count;
}

}  // namespace

void read_note_name_file(PitchTables& tables, const std::filesystem::path& path) {
  tables.Note_Names.clear();
  // Read whole in one go, not a character at a time: the table is read at every start.
  std::string text;
  if (!read_whole_text(path, text)) {
    fail(kFailureFileNotFound, "the note-name table " + path.string() + " was not found");
  }
  size_t next = 0;
  const size_t count = list_items(text, [&](std::string_view item) {
    tables.Note_Names(next++).assign(item);
    return next < static_cast<size_t>(kNoteNameCount);
  });
  if (count < static_cast<size_t>(kNoteNameCount)) {
    fail(kFailurePastEndOfFile, "the note-name table " + path.string() + " holds " + std::to_string(count) +
                                    " of its " + std::to_string(kNoteNameCount) + " names");
  }
}

}  // namespace vellora
