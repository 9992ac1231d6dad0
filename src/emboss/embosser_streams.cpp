#include "emboss/embosser_streams.h"

#include "braille/layout/braille_marks.h"

namespace vellora {

namespace {

constexpr char kFormFeed = '\x0C';

}  // namespace

std::string port_emboss_bytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + 3);
  // Every mark is a page break, whatever stands before it.
  for (char c : text) bytes.push_back(c == Page_End_Mark ? kFormFeed : c);
  if (bytes.empty() || bytes.back() != kFormFeed) bytes.push_back(kFormFeed);
  bytes += kLineEnd;
  return bytes;
}

std::string printer_emboss_bytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + 8);
  auto print_page = [&bytes](std::string_view page) {
    bytes += page;
    bytes += kLineEnd;
    bytes.push_back(kFormFeed);
  };
  for (size_t mark = text.find(Page_End_Mark); mark != std::string_view::npos;
       mark = text.find(Page_End_Mark)) {
    print_page(text.substr(0, mark));
    text.remove_prefix(mark + 1);
    // The line break after a mark is the end of the page's last line, already ended; a mark
    // followed by anything else swallows nothing.
    if (text.starts_with(kLineEnd)) text.remove_prefix(kLineEnd.size());
  }
  if (!text.empty()) print_page(text);
  return bytes;
}

}  // namespace vellora
