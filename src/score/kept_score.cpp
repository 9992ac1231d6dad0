#include "score/kept_score.h"

#include <string>
#include <utility>

namespace vellora {

KeptScore::KeptScore(ScoreTables& score, Registers& reg, LayoutRegisters& layout, ToolState& tool,
                     Settings& settings, ScoreDocument& doc)
    : score_(score),
      reg_(reg),
      layout_(layout),
      tool_(tool),
      settings_(settings),
      doc_(doc),
      kept_score_(score),
      kept_reg_(reg),
      kept_layout_(layout),
      kept_tool_(tool),
      kept_tempo_(settings.Score_Tempo),
      kept_interval_direction_(settings.Interval_Direction),
      kept_doc_(doc) {}

void KeptScore::put_back() {
  // Moved, not copied: the score the import left goes first, and putting back asks for no memory,
  // which may be what the import ran out of.
  score_ = std::move(kept_score_);
  reg_ = std::move(kept_reg_);
  layout_ = std::move(kept_layout_);
  tool_ = std::move(kept_tool_);
  settings_.Score_Tempo = kept_tempo_;
  settings_.Interval_Direction = kept_interval_direction_;
  // The command line belongs to the program's start, not to the score.
  std::string command_line = std::move(doc_.Command_Line);
  doc_ = std::move(kept_doc_);
  doc_.Command_Line = std::move(command_line);
}

}  // namespace vellora
