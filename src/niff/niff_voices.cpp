#include "niff/niff_voices.h"

#include <cstddef>
#include <exception>
#include <set>

#include "niff/niff_dispatch.h"
#include "niff/niff_file.h"
#include "niff/niff_structure.h"
#include "niff/niff_tags.h"

namespace vellora {

namespace {

// The notes and rests of one bar of a staff, with the voices they carry.
class BarVoices {
 public:
  explicit BarVoices(std::vector<bool>& divided) : divided_(divided) {}

  void add(std::size_t item, int voice) {
    items_.push_back(item);
    voices_.insert(voice);
  }

  // The bar has ended: its notes and rests are divided when two voices met in it.
  void close() {
    if (voices_.size() > 1)
      for (std::size_t item : items_) divided_[item] = true;
    items_.clear();
    voices_.clear();
  }

 private:
  std::vector<bool>& divided_;
  std::vector<std::size_t> items_;
  std::set<int> voices_;
};

bool starts_bar(NiffHandler handler, const NiffChunk& chunk) {
  switch (handler) {
    case NiffHandler::PageHeader:
    case NiffHandler::SystemHeader:
    case NiffHandler::StaffHeader:
      return true;
    case NiffHandler::TimeSlice:
      return niff_time_slice(chunk).type == kNiffMeasureStart;
    default:
      return false;
  }
}

bool reads_tags(NiffHandler handler) {
  return handler != NiffHandler::None && handler != NiffHandler::ChunkLengthTable &&
         handler != NiffHandler::Information;
}

}  // namespace

std::vector<bool> niff_divided_items(const NiffFile& file) {
  std::vector<bool> divided(file.items.size(), false);
  BarVoices bar(divided);
  // The tags in force, read apart from the import's own so that reading ahead changes nothing.
  NiffTagState tags;
  try {
    for (std::size_t i = 0; i < file.items.size(); ++i) {
      const NiffItem& item = file.items[i];
      if (item.kind != NiffItemKind::Chunk) continue;
      const NiffHandler handler = niff_chunk_handler(item.chunk.id);
      if (starts_bar(handler, item.chunk)) bar.close();
      if (reads_tags(handler)) read_chunk_tags(item.chunk, tags, {});
      if (handler == NiffHandler::Note || handler == NiffHandler::Rest) {
        // A voice above 2 is no voice, and stays none until a tag names another.
        if (tags.NIFF_Voice > 2) tags.NIFF_Voice = 0;
        bar.add(i, tags.NIFF_Voice);
      }
    }
  } catch (const std::exception&) {
    // The reading ends at this chunk as well.
  }
  bar.close();
  return divided;
}

}  // namespace vellora
