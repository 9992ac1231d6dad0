#include "notation/stave_picture_count.h"

#include <cstdint>

namespace vellora {

void count_stave_pictures(NotationRegisters& draw, const ScoreTables& score) {
  // At most 16 staves and 32767 bars a page: the count fits.
  draw.Stave_Pictures = static_cast<int16_t>(score.Systems_Per_Page() * score.Staves_Per_System);
}

}  // namespace vellora
