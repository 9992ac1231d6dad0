/*
 * Sorts chunk IDs into known information chunks and, among those, the ones whose text goes to the
 * title page, and turns such a text into a line. An ID must match a table entry exactly, case
 * included.
 */
#include "niff/niff_information.h"

#include <algorithm>
#include <array>

namespace vellora {

namespace {

constexpr std::array<std::string_view, 8> kTitleIds = {"IARL", "IART", "ICMS", "ICMT",
                                                       "ICOP", "ICRD", "IENG", "INAM"};
constexpr std::array<std::string_view, 15> kOtherIds = {"ICRP", "IDIM", "IDPI", "IGNR", "IKEY",
                                                        "ILGT", "IMED", "IPLT", "IPRD", "ISBJ",
                                                        "ISFT", "ISHP", "ISRC", "ISRF", "ITCH"};

bool listed(const auto& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool niff_information_goes_to_title(std::string_view id) { return listed(kTitleIds, id); }

bool niff_is_information_id(std::string_view id) { return listed(kTitleIds, id) || listed(kOtherIds, id); }

std::string niff_title_line(std::string_view body) {
  // Without a zero byte, find gives npos and substr takes the whole body. An empty text still
  // yields a bare line break.
  std::string line(body.substr(0, body.find('\0')));
  line += "\r\n";
  return line;
}

}  // namespace vellora
