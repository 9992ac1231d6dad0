#include "score/cursor_stave.h"

#include "app/application.h"

namespace vellora {

void set_cursor_stave(Application& app) {
  const int staves = app.score.Staves_Per_System;
  if (staves <= 0) fail(kFailureDivisionByZero, "no staves");
  const int stave = app.reg.Current_Line % staves;
  app.reg.Current_Stave = static_cast<int16_t>(stave < 0 ? stave + staves : stave);
}

}  // namespace vellora
