#include "niff/niff_file.h"

#include <cstdint>
#include <new>
#include <vector>

#include "base/failure.h"
#include "base/file_bytes.h"
#include "niff/niff_chunk_lengths.h"
#include "niff/niff_information.h"
#include "niff/niff_numbers.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

struct Damaged {
  NiffDamage why;
};

struct OpenList {
  int64_t end = 0;   // offset just past its contents
  int64_t next = 0;  // end, plus the pad byte of an odd size
  // A set-up or parts list hands its first chunk on without asking the chunk-length table: in the
  // set-up list that chunk is the table itself.
  bool first_chunk_pending = false;
};

// One reading of one file; nothing is kept from an earlier one.
class NiffReader {
 public:
  explicit NiffReader(std::string_view bytes) : bytes_(bytes) {}

  NiffReadResult read() {
    NiffReadResult result;
    try {
      if (!NIFFRead_Check_Header()) {
        result.status = NiffReadStatus::NotValid;
        return result;
      }
      while (NIFFRead_Next_Chunk()) {
      }
      result.file = std::move(file_);
    } catch (const Damaged& damaged) {
      result.status = NiffReadStatus::Damaged;
      result.damage = damaged.why;
    } catch (const std::bad_alloc&) {
      result.status = NiffReadStatus::Damaged;
      result.damage = NiffDamage::Unreadable;
    }
    return result;
  }

 private:
  std::string_view at(int64_t offset, int64_t count) const {
    return bytes_.substr(static_cast<size_t>(offset), static_cast<size_t>(count));
  }

  bool NIFFRead_Check_Header() {
    if (bytes_.size() < 12 || at(0, 4) != "RIFX" || at(8, 4) != "NIFF") return false;
    const int64_t size = NIFFRead_Get_Long(at(4, 4));
    if (size < 4 || 8 + size > static_cast<int64_t>(bytes_.size())) throw Damaged{NiffDamage::FormSize};
    file_.NIFF_Form_Size = size + (size & 1);
    // Bytes after the form are not part of it and are not read.
    lists_.push_back({.end = 8 + size, .next = 8 + size + (size & 1)});
    pos_ = 12;
    return true;
  }

  // Reads one chunk or list header and what it holds; false once the reading has ended.
  bool NIFFRead_Next_Chunk() {
    while (!lists_.empty() && pos_ >= lists_.back().end) {
      pos_ = lists_.back().next;
      lists_.pop_back();
    }
    if (setup_pending_ && pos_ >= setup_end_) {
      setup_pending_ = false;
      file_.items.push_back({.kind = NiffItemKind::SetupEnd});
    }
    if (lists_.empty()) {
      file_.end = NiffEnd::EndOfData;
      return false;
    }

    OpenList& within = lists_.back();
    const int64_t room = within.end - pos_;
    if (room < 8) throw Damaged{NiffDamage::TruncatedHeader};
    const std::string_view id = at(pos_, 4);
    const int64_t size = NIFFRead_Get_Long(at(pos_ + 4, 4));
    const int64_t pad = size & 1;
    if (size < 0) throw Damaged{NiffDamage::NegativeSize};
    if (size > room - 8) throw Damaged{NiffDamage::PastContainer};
    if (size + pad > room - 8) throw Damaged{NiffDamage::MissingPad};
    const bool first_of_parts_list = within.first_chunk_pending;
    within.first_chunk_pending = false;

    if (id == "LIST") {
      if (size < 4) throw Damaged{NiffDamage::ListTooShort};
      if (static_cast<int>(lists_.size()) > kNiffMaxListDepth) throw Damaged{NiffDamage::NestedTooDeep};
      const int64_t end = pos_ + 8 + size;
      NIFFRead_List_Type(at(pos_ + 8, 4), {.end = end, .next = end + pad});
      return true;
    }

    NiffChunk chunk{.id = std::string(id), .body = std::string(at(pos_ + 8, size))};
    pos_ += 8 + size + pad;
    chunk.next_pos = pos_ + 1;
    const bool stop = chunk.id.find('\0') != std::string::npos;
    if (const auto length = chunk_lengths_.lookup(chunk.id)) {
      chunk.fixed_length = *length;
      handle(std::move(chunk));
    } else if (first_of_parts_list) {
      handle(std::move(chunk));
    } else if (niff_is_information_id(chunk.id)) {
      // The whole body of an information chunk is its text.
      chunk.fixed_length = static_cast<int32_t>(chunk.body.size());
      handle(std::move(chunk));
    }
    // Any other chunk is not handled: its body has been stepped over.
    if (stop) {
      file_.end = NiffEnd::Stopped;
      return false;
    }
    return true;
  }

  void NIFFRead_List_Type(std::string_view type, OpenList list) {
    if (type == "setp") {
      setup_pending_ = true;
      setup_end_ = list.next;
    }
    list.first_chunk_pending = type == "setp" || type == "prts";
    lists_.push_back(list);
    pos_ += 12;
  }

  void handle(NiffChunk chunk) {
    if (chunk.id == "clt ") chunk_lengths_.NIFFRead_Chunk_Length_Table(chunk.body);
    if (niff_information_goes_to_title(chunk.id)) file_.title += niff_title_line(chunk.body);
    file_.items.push_back({.kind = NiffItemKind::Chunk, .chunk = std::move(chunk)});
  }

  std::string_view bytes_;
  int64_t pos_ = 0;              // offset of the next read
  std::vector<OpenList> lists_;  // the form first, the innermost list last
  NiffChunkLengths chunk_lengths_;
  bool setup_pending_ = false;
  int64_t setup_end_ = 0;
  NiffFile file_;
};

}  // namespace

NiffReadResult parse_niff(std::string_view bytes) { return NiffReader(bytes).read(); }

void report_unreadable_niff(ui::DialogService& dialogs) {
  dialogs.message_box(kNiffUnreadableText, ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
}

NiffReadResult read_niff_file(const std::string& path, ui::DialogService& dialogs) {
  constexpr FileExpectation kNiffFile{
      .max_bytes = kMaxNiffFileBytes,
      .header_bytes = 12,
      .header_fits =
          [](std::string_view header) {
            return header.size() == 12 && header.substr(0, 4) == "RIFX" && header.substr(8, 4) == "NIFF";
          },
      // The form: its heading, the size it states and the pad of an odd size. Whatever follows it
      // is no part of it.
      .content_bytes = [](std::string_view header) -> std::uintmax_t {
        const int64_t size = NIFFRead_Get_Long(header.substr(4, 4));
        return size < 0 ? 0 : static_cast<std::uintmax_t>(8 + size + (size & 1));
      },
  };
  NiffReadResult result;
  try {
    const FileText file = read_file_text(path, kNiffFile);
    if (file.refusal == FileRefusal::NotThisKind)
      result = NiffReadResult{.status = NiffReadStatus::NotValid};
    else if (file.refusal != FileRefusal::None)
      result = NiffReadResult{
          .status = NiffReadStatus::Damaged, .damage = NiffDamage::Unreadable, .file_refusal = file.refusal};
    else
      result = parse_niff(file.text);
    result.bytes_after = file.bytes_after;
  } catch (const Failure&) {
    result = NiffReadResult{.status = NiffReadStatus::Damaged, .damage = NiffDamage::Unreadable};
  } catch (const std::bad_alloc&) {
    result = NiffReadResult{.status = NiffReadStatus::Damaged, .damage = NiffDamage::Unreadable};
  }
  if (result.status == NiffReadStatus::NotValid)
    dialogs.message_box(kNiffNotValidText, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::kAppTitle);
  else if (result.file_refusal != FileRefusal::None)
    dialogs.message_box(kNiffUnreadableText + file_refusal_text(result.file_refusal), ui::MsgButtons::Ok,
                        ui::MsgIcon::Critical, ui::kAppTitle);
  else if (result.status == NiffReadStatus::Damaged)
    report_unreadable_niff(dialogs);
  return result;
}

}  // namespace vellora
