#include "braille/text/braille_paste_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora {
namespace {

TEST(BraillePasteFilter, KeepsBrailleAsciiAndLineEndsOnly) {
  struct Case {
    std::string clipboard, kept;
  };
  const std::string page_end(1, '\x01');
  const std::string escape(1, '\x1B');
  for (const Case& c : {
           Case{"", ""},
           Case{" !\"#$%&'()*+,-./0123456789:;<=>?", " !\"#$%&'()*+,-./0123456789:;<=>?"},
           Case{"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"},
           // Lower-case braille ASCII names the same cells.
           Case{"`abcxyz{|}~", "@ABCXYZ[\\]^"},
           Case{"AB\r\nCD", "AB\r\nCD"},
           Case{"AB\nCD\rEF\r\n\r\n", "AB\r\nCD\r\nEF\r\n\r\n"},
           // The marks the layout writes into the text never come in from outside.
           Case{"AB" + page_end + "\r\nCD", "AB\r\nCD"},
           Case{escape + "rAB" + escape + "b", "RABB"},
           Case{"A\tB\fC\x7F" "D" + std::string(1, '\0') + "E", "ABCDE"},
           Case{"A\xA0" "B\xE9" "C\x81", "ABC"},
       }) {
    SCOPED_TRACE(c.clipboard);
    EXPECT_EQ(keep_braille_ascii(c.clipboard), c.kept);
  }
}

}  // namespace
}  // namespace vellora
