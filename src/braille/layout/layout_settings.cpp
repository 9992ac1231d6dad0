/*
 * Looks up stave names by reference; an index out of range yields a static empty string.
 */
#include "braille/layout/layout_settings.h"

namespace vellora {

const std::string& LayoutSettings::stave_name(int stave) const {
  static const std::string kNone;
  if (stave < 0 || stave >= static_cast<int>(Stave_Names.size())) return kNone;
  return Stave_Names[static_cast<size_t>(stave)];
}

}  // namespace vellora
