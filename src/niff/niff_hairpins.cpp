#include "niff/niff_hairpins.h"

#include <algorithm>
#include <array>

#include "base/checked_int.h"
#include "editing/event_insertion.h"
#include "niff/niff_context.h"
#include "niff/niff_spans.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

constexpr uint8_t kDecrescendo = 1;
constexpr uint8_t kCrescendo = 2;

// Where the marker of a continuation piece stands: before the first beat of its line.
constexpr int16_t kContinuationTick = 32;
// Where the first piece of a split hairpin ends: just after the last beat of its line.
constexpr int16_t kLineEndTick = 16;

// The time signature of the bar record for bar `bar` of page `page`, loaded into Time_Sig_Num and
// Time_Sig_Den; a bar beyond the table takes the last record.
void load_bar_time(const NiffContext& ctx, int page, int bar) {
  const ScoreTables& s = ctx.score;
  const long long a = std::clamp<long long>(s.absolute_bar(page, bar), 0, s.Bar_Table.upper());
  load_time_signature(ctx.layout, s.Bar_Table(a).TimeSig);
}

// The x at which the drawing places an event at (page, bar, beat, tick) of any of the page's staves.
double event_x(const NiffContext& ctx, int16_t page, int16_t bar, int16_t beat, int16_t tick) {
  load_bar_time(ctx, page, bar);
  bar_offsets_on_page(ctx, page, bar);
  LayoutRegisters& layout = ctx.layout;
  Notation_Beat_Width(layout, layout.Time_Sig_Num, layout.Time_Sig_Den);
  return vellora::event_x(layout, beat, tick);
}

// Inserts one marker of kind `kind` at `place` holding x_end; its id, 0
// when nothing was inserted.
int32_t insert_marker(const NiffContext& ctx, int16_t kind, const EventPlace& place, int32_t x_end,
                      int16_t value, int32_t partner) {
  Registers& reg = ctx.reg;
  reg.pending.StaffY = 1200;
  reg.pending.GlyphY = x_end;
  reg.pending.Value = value;
  reg.pending.PartnerId = partner;
  reg.pending.Flags = 0;
  // Entered at the hairpin's far end, as a drag released there enters it.
  EntryPoint at{.x = static_cast<float>(x_end), .button = 1};
  const int32_t last_id = ctx.score.Last_Event_Id;
  insert_own_event(ctx, EntryTool{.kind = kind, .length = 0, .part = ctx.niff.tool.part}, place, at,
                   SoundedWith::PaletteLength);
  return ctx.score.Last_Event_Id != last_id ? ctx.score.Last_Event_Id : 0;
}

void insert_markers(const NiffContext& ctx, int16_t kind, const NiffHairpin& r) {
  const auto end_x = [&] { return to_i32(event_x(ctx, r.EndPage, r.EndBar, r.EndBeat, r.EndTick)); };
  // The first marker names the id the second will get.
  const int32_t first =
      insert_marker(ctx, kind, {r.StartPage, r.StartStave, r.StartBar, r.StartBeat, r.StartTick}, end_x(),
                    HairpinFirstPoint, add32(ctx.score.Last_Event_Id, 2));
  if (first == 0) return;
  const int32_t second = insert_marker(ctx, kind, {r.EndPage, r.EndStave, r.EndBar, r.EndBeat, r.EndTick},
                                       end_x(), HairpinSecondPoint, first);
  // A first marker left alone names no partner.
  if (ScoreEvent* marker = locate_event(ctx.score, first)) marker->PartnerId = second;
}

class HairpinPass {
 public:
  HairpinPass(const NiffContext& ctx, Table<NiffHairpin, 1>& table) : app_(ctx), table_(table) {}

  void run() {
    sweep(0);
    // The continuation pieces, each on the line of its end: they are never split again.
    if (continuations_ != 0) sweep(continuations_);
  }

 private:
  void sweep(int32_t first) {
    const int32_t last = table_.upper();
    for (int32_t i = first; i <= last; ++i) {
      NiffHairpin r = table_(i);
      if ((r.Kind != kDecrescendo && r.Kind != kCrescendo) || r.StartBar == 0 || r.EndBar == 0) continue;
      const int16_t kind = r.Kind == kDecrescendo ? EventKind::Decrescendo : EventKind::Crescendo;
      if (runs_past_its_line(r)) {
        split(r);
        table_(i) = r;
      }
      insert_markers(app_, kind, r);
    }
  }

  // Rows of two bars; the line of a point is its row's stave picture.
  bool runs_past_its_line(const NiffHairpin& r) const {
    const int staves = app_.score.Staves_Per_System;
    const int start_line = (r.StartBar - 1) / 2 * staves + r.StartStave;
    const int end_line = (r.EndBar - 1) / 2 * staves + r.EndStave;
    return r.StartPage < r.EndPage || end_line > start_line;
  }

  // Adds the piece from the start of the end's line, and ends r at the end of its start row.
  void split(NiffHairpin& r) {
    const int32_t n = add32(table_.upper(), 1);
    table_.redim_preserve({n});
    if (continuations_ == 0) continuations_ = n;
    NiffHairpin& rest = table_(n);
    rest = r;
    rest.StartPage = r.EndPage;
    rest.StartStave = r.EndStave;
    rest.StartBar = to_i16(static_cast<long long>((r.EndBar - 1) / 2 * 2 + 1));
    rest.StartBeat = 0;
    rest.StartTick = kContinuationTick;

    r.EndPage = r.StartPage;
    r.EndBar = to_i16(static_cast<long long>((r.StartBar - 1) / 2 * 2 + 2));
    load_bar_time(app_, r.EndPage, r.EndBar);
    r.EndBeat = add16(app_.layout.Time_Sig_Num, 1);
    r.EndTick = kLineEndTick;
  }

  const NiffContext& app_;
  Table<NiffHairpin, 1>& table_;
  int32_t continuations_ = 0;  // first entry of the continuation pieces
};

}  // namespace

std::string niff_dynamic_word(int code) {
  static constexpr std::array<const char*, 19> kWords = {
      "pppp", "ppp", "pp",  "p",  "mp", "mf",     "f",         "ff",   "fff",       "ffff",
      "sp",   "sf",  "sfz", "fz", "fp", "cresc.", "crescendo", "dim.", "diminuendo"};
  if (code < 1 || code > static_cast<int>(kWords.size())) return {};
  return kWords[static_cast<size_t>(code - 1)];
}

void niff_record_hairpin(const NiffContext& ctx, int32_t object_id, int kind) {
  if (object_id < 0) return;
  auto& table = ctx.niff.NIFF_Hairpin_Table;
  if (table.upper() < object_id) table.redim_preserve({object_id});
  NiffHairpin& r = table(object_id);
  const Registers& reg = ctx.reg;
  const auto tick = to_i16(static_cast<long long>(reg.pending.Ticks));
  if (r.StartBar == 0) {
    r.Kind = static_cast<uint8_t>(kind);
    r.StartPage = reg.Current_Page;
    r.StartStave = reg.Current_Stave;
    r.StartBar = reg.Current_Bar;
    r.StartBeat = reg.pending.Beat;
    r.StartTick = tick;
    return;
  }
  r.EndPage = reg.Current_Page;
  r.EndStave = reg.Current_Stave;
  r.EndBar = reg.Current_Bar;
  r.EndBeat = reg.pending.Beat;
  r.EndTick = tick;
  if (r.EndPage == r.StartPage && r.EndStave == r.StartStave && r.EndBar == r.StartBar &&
      r.EndBeat == r.StartBeat && r.EndTick == r.StartTick) {
    r.EndBeat = add16(ctx.layout.Time_Sig_Num, 1);
    r.EndTick = 0;
  }
}

void NIFFRead_Hairpins(const NiffContext& ctx) {
  {
    const NiffBatchLinking batch(ctx.reg);
    HairpinPass(ctx, ctx.niff.NIFF_Hairpin_Table).run();
  }
  ctx.niff.NIFF_Hairpin_Table.redim({0});
}

}  // namespace vellora
