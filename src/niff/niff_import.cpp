#include "niff/niff_import.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "config/program_folder.h"
#include "editing/event_insertion.h"
#include "editing/score_rebuild.h"
#include "niff/niff_attributes.h"
#include "niff/niff_bar_counting.h"
#include "niff/niff_context.h"
#include "niff/niff_file.h"
#include "niff/niff_hairpins.h"
#include "niff/niff_process_chunk.h"
#include "niff/niff_score_shape.h"
#include "niff/niff_spans.h"
#include "niff/niff_voices.h"
#include "score/bar_ordering.h"
#include "score/kept_score.h"
#include "score/open_score_reset.h"
#include "score/title_text.h"
#include "scorefile/score_file_limits.h"

namespace vellora {

namespace {

void report_progress(const NiffContext& ctx, const NiffFile& file, const NiffChunk& chunk) {
  ProgressReport& window = ctx.progress;
  if (chunk.next_pos < file.NIFF_Form_Size)
    window.progress_bar.set_value(static_cast<float>(chunk.next_pos / (file.NIFF_Form_Size / 100.0)));
  window.trnmbr.set_caption(std::to_string(ctx.reg.Current_Stave + 1));
  window.barnmbr.set_caption(std::to_string(ctx.niff.NIFF_Bar));
  window.refresh();
}

// Reads the chunks into the score. A failure in any handler passes on.
void read_chunks(const NiffContext& ctx, const NiffFile& file) {
  NiffReadState& niff = ctx.niff;
  const std::vector<NiffItem>& items = file.items;
  std::ptrdiff_t setup_end = 0;
  bool set_up = false;
  for (const NiffItem& item : items) set_up = set_up || item.kind == NiffItemKind::SetupEnd;
  // A file without a set-up section still gets a score of its own.
  if (!set_up) NIFFRead_Setup_Staves(ctx);
  const std::vector<bool> divided = niff_divided_items(file);
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(items.size()); ++i) {
    const NiffItem& item = items[static_cast<size_t>(i)];
    if (item.kind == NiffItemKind::SetupEnd) {
      setup_end = i + 1;
      NIFFRead_Setup_Staves(ctx);
      continue;
    }
    niff.chunk = item.chunk;
    niff.bar_divided = divided[static_cast<size_t>(i)];
    NIFFRead_Process_Chunk(ctx);
    report_progress(ctx, file, item.chunk);
    if (niff.NIFF_Restart) {
      // The score was set up again with more staves: the data is read again from its start.
      niff.NIFF_Restart = false;
      i = setup_end - 1;
    }
  }
  if (file.end == NiffEnd::EndOfData) NIFFRead_End_Of_Data(ctx);
  // Every bar of the score has its record, as in any other score: the last one read runs on.
  const ScoreTables& score = ctx.score;
  niff_extend_bar_records(ctx, score.Bars_Per_Page() * (score.Last_Page + 1));
  // The bar records keep each bar's length in crotchets.
  for (int32_t bar = 1; bar <= ctx.score.Bar_Table.upper() && bar <= niff.NIFF_Bar_Lengths.upper(); ++bar)
    ctx.score.Bar_Table(bar).StartTick = static_cast<int64_t>(round_half_even(niff.NIFF_Bar_Lengths(bar)));
}

void start_reading(const NiffContext& ctx) {
  ctx.niff = NiffReadState{};
  // The reader's tool starts as the palette's kind and length, in no part.
  ctx.niff.tool = EntryTool{ctx.tool.Tool_State, ctx.tool.Duration_Code, 0};
  Registers& reg = ctx.reg;
  reg.Current_Page = 0;
  reg.Current_Stave = 0;
  reg.Key_Sig = 0;
  ctx.score.Text_Strings.clear();
}

// Everything after a successful reading: views, spans, pick-up, bar order, rebuild, first page.
void finish_import(const NiffContext& ctx, const NiffFile& file) {
  Registers& reg = ctx.reg;
  ScoreTables& score = ctx.score;
  FailureScope scope("MDIForm_Niff_Click");
  set_title_text(ctx.doc.Title, file.title);
  centre_title_start(ctx.doc.Title);
  // The tempo box shows the tempo the file set, not the one of the score it replaced.
  ctx.doc.Tempo_Text = std::to_string(ctx.settings.Score_Tempo);
  ctx.ports.show_document();
  reg.Score_Changed = true;
  reg.Current_Page = 0;
  scope.step([&] { ctx.ports.Unload_Stave_Views(); });
  scope.step([&] { ctx.ports.Notation_DefineStaves(); });
  // The span passes report nothing: a span they cannot make is left out.
  for (void (*pass)(const NiffContext&) : {&NIFFRead_Link_Spans, &NIFFRead_Hairpins}) {
    try {
      pass(ctx);
    } catch (const std::exception&) {
    }
  }
  ctx.tool.Current_Part = 0;
  scope.step([&] { NIFFRead_Pickup_Bar(ctx); });
  const int bars = score.Bars_Per_Page();
  for (reg.Current_Page = 0; reg.Current_Page <= score.Last_Page; ++reg.Current_Page)
    for (reg.Current_Stave = 0; reg.Current_Stave < score.Staves_Per_System; ++reg.Current_Stave)
      for (reg.Current_Bar = 1; reg.Current_Bar <= bars; ++reg.Current_Bar) {
        scope.step([&] { Notation_ReOrder(ctx, reg.Current_Stave, reg.Current_Bar); });
        scope.step([&] { Notation_Multi_Beat(ctx, ctx.niff.entry); });
      }
  reg.Rebuild_Pending = true;
  reg.Rebuild_First_Stave = 0;
  reg.Rebuild_Last_Stave = static_cast<int16_t>(score.Staves_Per_System - 1);
  scope.step([&] { Notation_Rebuild_Score(ctx); });
  reg.Current_Page = 0;
  reg.Current_Stave = 0;
  reg.Current_Bar = 1;
  // The passes leave the slot of the last event they worked on: on the first bar that is an
  // opening sign, whose Duration holds its room, and the pointer's note would take it as its
  // value. Nothing is selected in a score just read.
  reg.Current_Slot = 0;
  scope.step([&] { ctx.ports.Set_Pic_Height(); });
  ctx.ports.redraw_page();
  scope.step([&] { ctx.niff_ports.show_new_score(); });
  if (ctx.settings.Immediate_Translation) scope.step([&] { ctx.ports.Translate_Click(); });
  ctx.niff_ports.show_ready_pointers();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace

bool NIFFRead_Import(const NiffContext& ctx, const std::function<void()>& prepare) {
  const std::string path = ctx.doc.File_Path;
  ctx.progress.start(path, "Reading NIFF File ");
  const NiffReadResult read = read_niff_file(path, ctx.dialogs);
  bool imported = false;
  std::string untaken_times;
  if (read.status == NiffReadStatus::Read) {
    // What the import changes before it knows the file can be read to its end.
    KeptScore open(ctx.score, ctx.reg, ctx.layout, ctx.tool, ctx.settings, ctx.doc);
    forget_open_score(ctx.score, ctx.reg, ctx.tool, ctx.settings, ctx.doc);
    if (prepare) prepare();
    std::optional<std::string> refusal;
    try {
      start_reading(ctx);
      read_chunks(ctx, read.file);
      // A score that could not be loaded again once saved is not taken.
      refusal = score_file_refusal(ctx.score);
      imported = !refusal;
    } catch (const std::exception&) {
      // Any failure, or a table that cannot grow: the file cannot be read.
    }
    ctx.progress.hide();
    if (imported) {
      finish_import(ctx, read.file);
    } else {
      // The open score comes back whole, with the tool the user had before the import began.
      open.put_back();
      ctx.ports.show_document();
      if (refusal)
        ctx.dialogs.message_box(std::string(kNiffUnreadableText) + *refusal, ui::MsgButtons::Ok,
                                ui::MsgIcon::Critical, ui::kAppTitle);
      else
        report_unreadable_niff(ctx.dialogs);
    }
    if (imported) untaken_times = untaken_times_text(ctx.niff);
    // The working state of the file is done with: what it grew to for this file (its tags, spans
    // and bar lengths) goes with the import rather than waiting for the next file.
    ctx.niff = NiffReadState{};
  }
  ctx.progress.hide();
  skip_failure([&] { ctx.ports.Midi_Midi_On(); });
  if (imported) ctx.niff_ports.show_untitled_notation();
  // The score holds what the file gave but the times it could not take and what followed its
  // form: the user learns of each.
  if (!untaken_times.empty())
    ctx.dialogs.message_box(untaken_times, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  if (imported && read.bytes_after > 0)
    ctx.dialogs.message_box(bytes_after_end_text(read.bytes_after), ui::MsgButtons::Ok,
                            ui::MsgIcon::Exclamation, ui::kAppTitle);
  return imported;
}

}  // namespace vellora
