#include "scorefile/load_score_file.h"

#include <new>
#include <vector>

#include "base/cp1252.h"
#include "base/failure_scope.h"
#include "base/file_bytes.h"
#include "base/number_text.h"
#include "editing/score_rebuild.h"
#include "notation/drawing_repairs.h"
#include "rhythm/auto_beam.h"
#include "score/bar_geometry.h"
#include "score/bar_ordering.h"
#include "score/clef_in_force.h"
#include "score/open_score_reset.h"
#include "score/title_text.h"
#include "scorefile/older_versions.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_context.h"
#include "scorefile/score_file_items.h"

namespace vellora {

ScoreFileContents read_score_file_at(const std::string& path) {
  constexpr FileExpectation kScoreFile{
      .max_bytes = kMaxScoreFileBytes, .header_bytes = 64, .header_fits = may_be_score_file};
  FileStream file(path, kScoreFile);
  const auto refused = [&] {
    return ScoreFileError(file.refusal() == FileRefusal::NotThisKind ? kNotScoreFileText
                                                                     : file_refusal_text(file.refusal()));
  };
  if (file.refusal() != FileRefusal::None) throw refused();
  // Read as far as its last item: whatever the file holds after it is never read.
  return read_score_file(
      [&](std::string& more) {
        file.read(more, kScoreFilePieceBytes);
        if (file.refusal() != FileRefusal::None) throw refused();
      },
      file.size());
}

namespace {

// The stave headers of every page, page by page.
std::vector<ScoreEvent> stave_headers(const ScoreTables& score) {
  std::vector<ScoreEvent> headers;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      headers.push_back(score.Score(page, stave, 0, 0));
  return headers;
}

void put_back_stave_headers(ScoreTables& score, const std::vector<ScoreEvent>& headers) {
  std::size_t i = 0;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System && i < headers.size(); ++stave)
      score.stave_header(page, stave) = headers[i++];
}

// A bar record whose time measures no bar (a damaged file's 28 beats of no note value, no crotchets
// at all) would fail the beaming, the drawing and every measure of its bar, each with an
// error box: the time of the record before runs on into it, as it runs on into the bars after a
// file's last record, and the first record takes 4/4. The score saved then holds in its bar
// records the time its bars were measured in. Only the records are mended: every bar is measured
// by its record, and the stave headers and the time events of the pages' first bars, which measure
// none, stay as the file gives them.
void give_every_bar_a_measurable_time(ScoreTables& score) {
  for (int32_t record = 1; record <= score.Bar_Table.upper(); ++record) {
    int32_t& time = score.Bar_Table(record).TimeSig;
    if (!time_word_measures_bars(time))
      time = record > 1 ? score.Bar_Table(record - 1).TimeSig : time_sig_word(4, 4);
  }
}

// A number as the boxes show it after a load: non-negative numbers with a blank in front.
std::string with_sign_blank(long long value) { return (value >= 0 ? " " : "") + std::to_string(value); }

// The file read piece by piece, as far as its last item, and checked; or nothing, after the message
// that says why not.
std::optional<ScoreFileContents> read_checked(const ScoreFileContext& ctx, const std::string& path) {
  std::string reason;
  try {
    return ctx.file_ports.read_file(path);
  } catch (const ScoreFileError& error) {
    reason = error.what();
  } catch (const Failure&) {
    reason = "The file cannot be opened.";
  } catch (const std::bad_alloc&) {
    reason = "The score it describes is too large to load.";
  }
  ctx.dialogs.message_box("Unable to load the score file " + utf8_to_cp1252(path) + ".\r" + reason +
                              "\rThe score that is open has not been changed.",
                          ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
  return std::nullopt;
}

// Puts the score and the settings that travel with it in place of the open ones.
void take_in(const ScoreFileContext& ctx, ScoreFileContents& file) {
  ScoreDocument& doc = ctx.doc;
  const ScoreFileSettings& s = file.settings;
  const int staves = file.score.Staves_Per_System;
  forget_open_score_state(ctx.reg, ctx.tool, ctx.settings, doc);
  // The settings dialog's time entry of its selected stave loses its beats; the dialog takes the
  // score's signatures again when it opens. Its handler counts the staves of the open score, which
  // the score read takes the place of only afterwards.
  ctx.file_ports.clear_beats_box();
  for (int stave = 0; stave < staves; ++stave) {
    doc.Stave_Table(stave, StaveColumn::Program) = s.voices.at(stave).Program;
    doc.Stave_Table(stave, StaveColumn::Channel) = s.voices.at(stave).Channel;
  }
  // The notation clipboard is not the score's: it stays.
  take_score_in_place(ctx.score, std::move(file.score));
  ctx.settings.Score_Tempo = s.Score_Tempo;
  ctx.settings.Interval_Direction = s.Interval_Direction;
  ctx.file_ports.show_staves_box(with_sign_blank(staves));
  doc.Stave_Names = s.stave_names;
  if (!s.title_rtf.empty()) doc.Title = title_from_rtf(s.title_rtf);
  if (file.has_first_bar_number) doc.First_Bar_Number = number_text(s.first_bar_number);
  ctx.ports.show_document();
}

// Every bar in order, and every part of it beamed by its own time signature with Auto Beam on, as
// the rebuild beams it: the part chosen on the palette is the part of the notes entered next, and a
// score loaded looks the same whatever part is chosen. The cursor at the start.
void order_and_beam_every_bar(const ScoreFileContext& ctx) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  const int bars = score.Bars_Per_Page();
  order_every_bar(ctx);
  if (ctx.settings.Auto_Beam) {
    // The bars are beamed in order and beaming changes no clef: the heads it gives back find their
    // clefs through one walk.
    ClefWalk walk(ClefWalk::BarInHand::KeepsClefs);
    RhythmContext beaming(ctx);
    beaming.clef_walk = &walk;
    for (reg.Current_Page = 0; reg.Current_Page <= score.Last_Page; ++reg.Current_Page)
      for (reg.Current_Stave = 0; reg.Current_Stave < score.Staves_Per_System; ++reg.Current_Stave)
        for (reg.Current_Bar = 1; reg.Current_Bar <= bars; ++reg.Current_Bar)
          for (int16_t part = 0; part <= 2; ++part) auto_beam_bar(beaming, part);
  }
  cursor_to_start(reg);
}

// Every bar in order (and beamed), the views and the first page, for the score just taken in.
// `headers` are the stave headers as the file gives them.
void rebuild_views(const ScoreFileContext& ctx, const ScoreFileContents& file,
                   const std::vector<ScoreEvent>& headers, FailureScope& scope) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  LayoutRegisters& layout = ctx.layout;
  scope.step([&] {
    const ScoreEvent& header = score.stave_header(0, 0);
    const int32_t word = header.Ticks;
    layout.Time_Sig_Num = static_cast<int16_t>(word == CommonTime ? 4 : word == AllaBreve ? 2 : word & 255);
    layout.Time_Sig_Den = static_cast<int16_t>(word == CommonTime ? 4 : word == AllaBreve ? 2 : word / 256);
    reg.Key_Sig = header.Beat;
  });
  ctx.doc.Tempo_Text = with_sign_blank(ctx.settings.Score_Tempo);
  ctx.ports.show_document();
  scope.step([&] { ctx.ports.Unload_Stave_Views(); });
  scope.step([&] { ctx.ports.Notation_DefineStaves(); });
  // A page that opens without its clef (a damaged file's) starts from the clef its stave header
  // holds, which every look-up of the clef in force writes: each pass that places heads starts from
  // the headers as the file gives them, never from the clef the pass before looked up last, so that
  // the score saved, whose headers are put back, places its heads the same when it is loaded again.
  const auto headers_as_filed = [&] { put_back_stave_headers(score, headers); };
  headers_as_filed();
  order_and_beam_every_bar(ctx);
  scope.step([&] { ctx.ports.Set_Pic_Height(); });
  if (file.version < kFirstTypeLinksBefore) convert_first_type_links(ctx);
  // The multi-measure rests give the later bars their numbers.
  headers_as_filed();
  if (file.rebuild) scope.step([&] { Rebuild_All_Staves(ctx); });
  scope.step([&] { ctx.ports.Midi_Open(); });
  // Every page as drawing it leaves it: an edit draws the page it changes, which gives a lone
  // beamed note its own head and takes out a tie whose ends meet, and a score loaded holds
  // what the same score edited would. A tie taken out carried the sign of its second note, which
  // the bar ordered without it gives afresh: the score is ordered again, as loading it again would
  // order it, until the repair takes nothing more out, so that what loads once loads the same
  // again. Each round takes events out: it ends.
  for (;;) {
    headers_as_filed();
    if (!repair_every_page(ctx)) break;
    headers_as_filed();
    order_and_beam_every_bar(ctx);
    headers_as_filed();
    if (file.rebuild) scope.step([&] { Rebuild_All_Staves(ctx); });
  }
  cursor_to_start(reg);
  ctx.ports.redraw_page();
}

}  // namespace

bool load_score_from(const ScoreFileContext& ctx, const std::string& path) {
  ctx.ports.show_busy_pointer(ui::MousePointer::Hourglass);
  std::optional<ScoreFileContents> file = read_checked(ctx, path);
  if (!file) {
    ctx.ports.show_busy_pointer(ui::MousePointer::Default);
    skip_failure([&] { ctx.ports.Midi_Open(); });
    return false;
  }
  give_every_bar_a_measurable_time(file->score);
  take_in(ctx, *file);
  // The stave headers are items of the file. The load's own look-ups of the clef in force (the
  // ordering, the beaming, the rebuild, the drawing of the first page) leave in them the clef they
  // found last: they are put back as the file gives them, so that the score loaded is the score
  // saved and saves again to the same file.
  const std::vector<ScoreEvent> headers = stave_headers(ctx.score);
  ctx.doc.File_Path = path;
  FailureScope scope("Load_Score_File");
  rebuild_views(ctx, *file, headers, scope);
  scope.step([&] { ctx.file_ports.show_new_score(); });
  put_back_stave_headers(ctx.score, headers);
  ctx.file_ports.set_notation_caption("Notation - " + utf8_to_cp1252(path));
  ctx.ports.show_busy_pointer(ui::MousePointer::Default);
  ui::report_failures(ctx.dialogs, scope);
  // The score is whole; the user learns that the file held more than the score.
  if (file->bytes_after > 0)
    ctx.dialogs.message_box("The score file " + utf8_to_cp1252(path) + " has been loaded.\r" +
                                bytes_after_end_text(file->bytes_after),
                            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  return true;
}

}  // namespace vellora
