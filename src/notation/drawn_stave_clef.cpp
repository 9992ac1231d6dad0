/*
 * Serves the writable and the read-only lookup from one body with one range check.
 */
#include "notation/drawn_stave_clef.h"

#include <cstddef>

#include "base/failure.h"
#include "score/registers.h"

namespace vellora {
namespace {

template <typename R>
auto& stave_clef_entry(R& reg) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (reg.Draw_Stave < 0 || static_cast<std::size_t>(reg.Draw_Stave) >= reg.Stave_Clef.size())
    fail(kFailureSubscript, "stave out of range");
  return reg.Stave_Clef[static_cast<std::size_t>(reg.Draw_Stave)];
}

}  // namespace

int16_t& drawn_stave_clef(Registers& reg) { return stave_clef_entry(reg); }

int16_t drawn_stave_clef(const Registers& reg) { return stave_clef_entry(reg); }

}  // namespace vellora
