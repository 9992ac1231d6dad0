#include "emboss/embosser_streams.h"

#include "braille/layout/braille_marks.h"

namespace vellora {

namespace {

constexpr char kFormFeed = '\x0C';
// How a page ends in the stream to a port: the form feed, then the line end after the mark.
constexpr std::string_view kPortPageEnd = "\x0C\r\n";

}  // namespace

std::string port_emboss_bytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + 3);
  // Every mark is a page break, whatever stands before it.
  for (char c : text) bytes.push_back(c == Page_End_Mark ? kFormFeed : c);
  // A last page already ended by its mark and the line end after it ends the stream: another form
  // feed would feed a sheet holding one empty line.
  if (bytes.ends_with(kPortPageEnd)) return bytes;
  if (bytes.empty() || bytes.back() != kFormFeed) bytes.push_back(kFormFeed);
  bytes += kLineEnd;
  return bytes;
}

std::string printer_emboss_bytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + 8);
  // A page's last line is ended once: a page that ends with its own line end gets no empty line
  // more.
  auto print_page = [&bytes](std::string_view page) {
    bytes += page;
    if (!page.ends_with(kLineEnd)) bytes += kLineEnd;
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
