#pragma once
// Reading a NIFF file (the big-endian RIFX form) into memory, whole, before anything of the open
// score is touched. Lists are walked, not kept: the result is the flat sequence of chunks the import
// handles, in file order, with the point where the set-up section ended marked in it. Every chunk
// and list must fit in what remains of its enclosing list (the form, at the outside, in the file);
// anything else is a damaged file, refused whole.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"
#include "score/score_file_room.h"

namespace vellora {

namespace ui {
class DialogService;
}

inline constexpr const char* kNiffNotValidText = "Not a Valid NIF file";
inline constexpr const char* kNiffUnreadableText = "Unable to read this NIFF File. \r";

// The largest file the import reads: a note takes a chunk of at least 18 bytes (its header and its
// fixed part), and a score holds at most kMaxScoreFileCells events; the factor leaves room for the
// chunks that make no event (graphics, fonts, layout).
inline constexpr std::uintmax_t kMaxNiffFileBytes = static_cast<std::uintmax_t>(kMaxScoreFileCells) * 64;

// Lists nested deeper than this (the form not counted) make a file damaged; NIFF itself nests
// four deep.
inline constexpr int kNiffMaxListDepth = 16;

// One chunk to handle.
struct NiffChunk {
  std::string id;             // four bytes, compared case-sensitively
  std::string body;           // fixed part, then tags; its size is the chunk's size
  int32_t fixed_length = -1;  // length of the fixed part; -1 = no tags to read
  int64_t next_pos = 0;       // position of the next read after the chunk and its pad, 1 = first byte
  bool operator==(const NiffChunk&) const = default;
};

enum class NiffItemKind {
  Chunk,
  // The set-up section ('setp' list) has been read: the score is set up for the file here, and a
  // system with more staves than that starts reading again at the item after this one.
  SetupEnd,
};

struct NiffItem {
  NiffItemKind kind = NiffItemKind::Chunk;
  NiffChunk chunk;  // empty for SetupEnd
};

enum class NiffEnd {
  EndOfData,  // the form was read to its end
  Stopped,    // a chunk ID held a byte 0: that chunk was the last one read
};

struct NiffFile {
  int64_t NIFF_Form_Size = 0;  // the form's size plus its pad, from the header (for progress)
  std::vector<NiffItem> items;
  NiffEnd end = NiffEnd::EndOfData;
  // The title page text from the information chunks: one line each, CR LF after each, file order.
  std::string title;
};

enum class NiffReadStatus { Read, NotValid, Damaged };

enum class NiffDamage {
  None,
  Unreadable,       // the file could not be opened or read
  FormSize,         // the form's size is negative, too small for its type, or past the file's end
  TruncatedHeader,  // fewer than 8 bytes left in a list for a chunk header
  NegativeSize,
  PastContainer,  // a chunk or list runs past the end of its list (or of the form)
  MissingPad,     // an odd-sized chunk or list whose pad byte lies outside its list
  ListTooShort,   // a list whose size cannot hold its form type
  NestedTooDeep,
};

struct NiffReadResult {
  NiffReadStatus status = NiffReadStatus::Read;
  NiffDamage damage = NiffDamage::None;
  FileRefusal file_refusal = FileRefusal::None;  // why an Unreadable file was not read
  NiffFile file;                                 // complete only when status is Read
  std::uintmax_t bytes_after = 0;                // what the file holds after its form, unread
};

// Reads a NIFF file held in memory. Shows nothing.
NiffReadResult parse_niff(std::string_view bytes);

// Reads the NIFF file at path (UTF-8): its form, which its header says how long it is; what the
// file holds after the form is not read, only counted. A file that is not NIFF gets the message
// "Not a Valid NIF file", found from its first bytes before the rest is read; a damaged one "Unable
// to read this NIFF File. "; one that is not read at all (no regular file, a form larger than
// kMaxNiffFileBytes, not to be opened) the same, with the reason after it.
NiffReadResult read_niff_file(const std::string& path, ui::DialogService& dialogs);

// The message for a file that cannot be read, also when a chunk handler meets a failure.
void report_unreadable_niff(ui::DialogService& dialogs);

}  // namespace vellora
