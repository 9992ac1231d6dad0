// The bytes an embosser receives, byte for byte.

#include "emboss/embosser_streams.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora {
namespace {

// One row of either table below: the braille window's text and the exact bytes expected for it,
// with `what` printed to tell which row failed.
struct StreamCase {
  const char* what;
  std::string text;
  std::string bytes;
};

// The mark is replaced where it stands and its line end stays. The end is then completed to a
// single form feed and line end: "CD\r\n" gains "\f\r\n", "CD\x01" only the "\r\n", and
// "EF\x01\r\n" nothing, so no blank sheet follows. Even empty text yields one feed.
TEST(EmbosserStreams, ToAPortEveryMarkIsAFormFeedAndTheTextEndsWithOne) {
  const StreamCase cases[] = {
      {"two pages, each ended by the mark and its line end: no sheet more", "AB\r\nCD\x01\r\nEF\x01\r\n",
       "AB\r\nCD\f\r\nEF\f\r\n"},
      {"a last page without its mark", "AB\x01\r\nCD\r\n", "AB\f\r\nCD\r\n\f\r\n"},
      {"no mark", "AB\r\nCD", "AB\r\nCD\f\r\n"},
      {"empty text", "", "\f\r\n"},
      {"a text ending in the mark", "AB\r\nCD\x01", "AB\r\nCD\f\r\n"},
      {"a text ending in a form feed", "AB\f", "AB\f\r\n"},
      {"a mark right after a grave accent", "A`\x01\r\nB", "A`\f\r\nB\f\r\n"},
      {"a mark alone", "\x01", "\f\r\n"},
  };
  for (const StreamCase& c : cases) EXPECT_EQ(port_emboss_bytes(c.text), c.bytes) << c.what;
}

// Here a mark becomes "\r\n\f" and takes a full "\r\n" after it along, so "A`\x01\r\nB" puts B
// directly behind the feed.
TEST(EmbosserStreams, ToAPrinterEachPageEndsWithAFormFeed) {
  // The literal "AB\x01" "CD" is split because C and D would otherwise be read as further hex
  // digits of the escape.
  const StreamCase cases[] = {
      {"two pages, each ended by the mark and its line end", "AB\r\nCD\x01\r\nEF\x01\r\n",
       "AB\r\nCD\r\n\fEF\r\n\f"},
      {"no mark: one page", "AB\r\nCD", "AB\r\nCD\r\n\f"},
      {"empty text: no page", "", ""},
      {"a text ending in the mark", "AB\r\nCD\x01", "AB\r\nCD\r\n\f"},
      {"text after the last mark is a last page, its line end not doubled", "AB\x01\r\nCD\r\n",
       "AB\r\n\fCD\r\n\f"},
      {"a mark without a line end swallows nothing",
       "AB\x01"
       "CD",
       "AB\r\n\fCD\r\n\f"},
      {"a mark followed by a lone carriage return keeps it", "AB\x01\rCD", "AB\r\n\f\rCD\r\n\f"},
      {"a mark right after a grave accent", "A`\x01\r\nB", "A`\r\n\fB\r\n\f"},
      {"two marks in a row: an empty page between", "A\x01\r\n\x01\r\n", "A\r\n\f\r\n\f"},
  };
  for (const StreamCase& c : cases) EXPECT_EQ(printer_emboss_bytes(c.text), c.bytes) << c.what;
}

}  // namespace
}  // namespace vellora
