#include "braille/layout/score_translation.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "braille/music/score_bar_translation.h"
#include "braille/music/slur_preparation.h"
#include "braille/text/print_characters.h"
#include "score/kept_tool.h"

namespace vellora {

namespace {

// Puts back what a translation changes for its run, also when a step fails: the temporary events
// leave the score, the idle flag returns, the current position and duration are restored.
class TranslationRun {
 public:
  explicit TranslationRun(const BrailleLayoutContext& ctx)
      : ctx_(ctx),
        page_(ctx.reg.Current_Page),
        stave_(ctx.reg.Current_Stave),
        bar_(ctx.reg.Current_Bar),
        line_(ctx.reg.Current_Line),
        duration_(ctx.tool, {.duration = true}) {}
  TranslationRun(const TranslationRun&) = delete;
  TranslationRun& operator=(const TranslationRun&) = delete;

  // The temporary events have left the score: nothing is left for the end of the run to remove.
  void temp_events_removed() { temp_events_left_ = false; }

  ~TranslationRun() {
    try {
      if (temp_events_left_) Braille_Remove_Temp_Events(ctx_);
    } catch (...) {
      // The removal walks the score's own bounds; nothing else can be done here.
    }
    ctx_.braille_music.Translation_Idle = true;
    // Also where the layout failed before it wrote the document.
    Finish_Translated_Bars(ctx_);
    ctx_.reg.Current_Page = page_;
    ctx_.reg.Current_Stave = stave_;
    ctx_.reg.Current_Bar = bar_;
    ctx_.reg.Current_Line = line_;
  }

 private:
  BrailleLayoutContext ctx_;
  int16_t page_;
  int16_t stave_;
  int16_t bar_;
  int16_t line_;
  // The duration is given back last, after the position.
  KeptTool duration_;
  bool temp_events_left_ = true;
};

// The width of the stave-name margin: the longest name of the score's staves as the braille writes
// it, bar over bar only.
int16_t stave_name_width(const BrailleLayoutContext& ctx) {
  if (ctx.settings.Braille_Format == 0) return 0;
  size_t width = 0;
  const std::vector<std::string>& names = ctx.doc.Stave_Names;
  for (int stave = 0; stave < ctx.score.Staves_Per_System && stave < static_cast<int>(names.size()); ++stave)
    width = std::max(width, braille_print(names[static_cast<size_t>(stave)]).size());
  return static_cast<int16_t>(std::min<size_t>(width, INT16_MAX));
}

}  // namespace

bool translation_may_start(const BrailleLayoutContext& ctx) {
  return !ctx.settings.Style_Combo_Busy && !ctx.braille_layout.Layout_Running;
}

bool translate_score(const BrailleLayoutContext& ctx, const std::function<void()>& build_page_lyrics) {
  if (!translation_may_start(ctx)) return false;
  TranslationRun run(ctx);
  BrailleMusicState& state = ctx.braille_music;
  state.Translation_Idle = false;
  state.Retranslating = false;
  ctx.reg.Braille_Changed = true;
  if (ctx.settings.Show_Staff_Name) state.Stave_Name_Width = stave_name_width(ctx);

  Braille_Prepare_Slurs(ctx);
  ScoreTables& score = ctx.score;
  const int bars = score.Bars_Per_Page();
  state.PrintMarkTable.redim({bars * (score.Last_Page + 1)});
  state.Partial_First = 0;
  state.Partial_Last = 0;
  Translate_Score_Bars(ctx);

  build_page_lyrics();
  Braille_Remove_Temp_Events(ctx);
  run.temp_events_removed();
  return true;
}

}  // namespace vellora
