// What a whole-score translation must leave as it found it, whether the Translate command runs it
// or the procedure is called on the model alone: the cursor's place and the palette's length.
#pragma once

#include <gtest/gtest.h>

namespace vellora::test {

// A slur from page 0 into page 1: the translation adds a temporary continuation on page 1.
inline constexpr const char* kSlurIntoPage =
    "bars 2\npages 2\nmusic 0\n| r/2 (C4/8 D4/8 (E4/8 F4/8 | G4/8 A4/8 B4/8 C5/8 r/2 | D5/8) E5/8) r/4 r/2 |";

// Puts the cursor and the palette where no translation step would leave them by chance.
template <class Holder>
void set_translation_position(Holder& holder) {
  holder.reg.Current_Page = 1;
  holder.reg.Current_Stave = 0;
  holder.reg.Current_Bar = 2;
  holder.reg.Current_Line = 1;
  holder.tool.Duration_Code = 12;
}

template <class Holder>
void expect_translation_position(const Holder& holder) {
  EXPECT_EQ(holder.reg.Current_Page, 1);
  EXPECT_EQ(holder.reg.Current_Stave, 0);
  EXPECT_EQ(holder.reg.Current_Bar, 2);
  EXPECT_EQ(holder.reg.Current_Line, 1);
  EXPECT_EQ(holder.tool.Duration_Code, 12);
}

}  // namespace vellora::test
