#pragma once
// The open score and what travels with it, kept while an import builds a new score in its place:
// an import that fails, whether on its file or for want of memory, puts it all back, and the user
// finds the score as it was.

#include <array>
#include <cstdint>

#include "score/layout_registers.h"
#include "score/registers.h"
#include "score/score_document.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/tool_state.h"

namespace vellora {

class KeptScore {
 public:
  // Keeps a copy of the tables, the registers, the layout values, the tools, the tempo and
  // interval directions of the settings, and the score document.
  KeptScore(ScoreTables& score, Registers& reg, LayoutRegisters& layout, ToolState& tool, Settings& settings,
            ScoreDocument& doc);

  // Puts everything kept back in place, once; the windows are still to be shown the document.
  void put_back();

 private:
  ScoreTables& score_;
  Registers& reg_;
  LayoutRegisters& layout_;
  ToolState& tool_;
  Settings& settings_;
  ScoreDocument& doc_;

  ScoreTables kept_score_;
  Registers kept_reg_;
  LayoutRegisters kept_layout_;
  ToolState kept_tool_;
  int32_t kept_tempo_;
  std::array<int16_t, 16> kept_interval_direction_;
  ScoreDocument kept_doc_;
};

}  // namespace vellora
