#include "editing/notation_clipboard.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/failure_scope.h"
#include "editing/block_selection.h"
#include "editing/edit_context.h"
#include "editing/room_for_events.h"
#include "editing/score_rebuild.h"
#include "editing/undoable_edit.h"
#include "rhythm/auto_beam.h"
#include "score/bar_ordering.h"
#include "score/score_file_room.h"
#include "score/undo_snapshot.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

constexpr const char* kNoRoomToUndo =
    "The edit cannot be undone: the score would be too large to save and load again.";

bool copied_kind(int16_t kind) {
  switch (kind) {
    case EventKind::Note:
    case EventKind::Rest:
    case EventKind::BarLine:
    case EventKind::Overflow:
    case EventKind::ChordNote:
    case EventKind::AddedNote:
    case EventKind::Tuplet:
    case EventKind::Expression:
    case EventKind::Fingering:
    case EventKind::ClefChange:
      return true;
    default:
      return false;
  }
}

bool has_text(const ScoreEvent& e) {
  return e.Kind == EventKind::Expression || e.Kind == EventKind::Fingering;
}

bool same_place_and_value(const ScoreEvent& a, const ScoreEvent& b) {
  return a.Beat == b.Beat && a.Ticks == b.Ticks && a.Value == b.Value && a.Kind == b.Kind;
}

int copied_count(const ScoreTables& s) {
  if (s.Copy_Buffer.empty()) return 0;
  const int n = s.Copy_Buffer[0].Kind;
  return n < 0 ? 0 : std::min(n, static_cast<int>(s.Copy_Buffer.size()) - 1);
}

// A bar clef or clef change: where it stands, its time and its clef.
struct PlacedClef {
  int16_t page, bar, kind, beat;
  int32_t ticks, value;
  bool operator==(const PlacedClef&) const = default;
};

// The clefs of `stave` on `pages`, in order.
std::vector<PlacedClef> stave_clefs(const ScoreTables& s, const std::vector<int16_t>& pages, int16_t stave) {
  std::vector<PlacedClef> clefs;
  for (const int16_t page : pages)
    for (int16_t bar = 1; bar <= s.Bars_Per_Page(); ++bar)
      for (int slot = 1; slot <= s.count(page, stave, bar); ++slot) {
        const ScoreEvent& e = s.event(page, stave, bar, slot);
        const int16_t kind = e.kind_code();
        if (kind == EventKind::Clef || kind == EventKind::ClefChange)
          clefs.push_back({page, bar, kind, e.Beat, e.Ticks, e.Value});
      }
  return clefs;
}

// Whether a time or key of the bar records differs from the snapshot's. The records of a page made
// since are new, and no note put back stands in their bars.
bool bar_records_changed_since_snapshot(const ScoreTables& s) {
  const int32_t last = std::min(s.Bar_Table.upper(), s.Undo_Bar_Table.upper());
  for (int32_t bar = 0; bar <= last; ++bar)
    if (!(s.Bar_Table(bar) == s.Undo_Bar_Table(bar))) return true;
  return false;
}

// A page Undo puts back and its events as the snapshot holds them.
struct SnapshotPage {
  int16_t page;
  const EventTable<3>* events;
};

// The page the snapshot was taken of, and every other page the edit reached: the locator put back
// finds the events of all of them where they stood.
std::vector<SnapshotPage> snapshot_pages(const ScoreTables& s) {
  std::vector<SnapshotPage> pages{{s.Undo_Page_Number, &s.Undo_Page}};
  for (const UndoOtherPage& kept : s.undo_other_pages)
    if (kept.page <= s.Last_Page) pages.push_back({kept.page, &kept.events});
  return pages;
}

// Whether the score with the snapshot's pages put back can still be saved and loaded: pages made
// since the snapshot count with its fuller bars too.
bool snapshot_fits_score_file(const ScoreTables& s, const std::vector<SnapshotPage>& pages) {
  int fullest = 0;
  for (const SnapshotPage& snapshot : pages)
    for (int stave = 0; stave < s.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar)
        if (snapshot.events->contains(stave, bar, 0))
          fullest = std::max<int>(fullest, (*snapshot.events)(stave, bar, 0).Kind);
  return score_file_takes_events(s, fullest, 0);
}

// Every bar's count and events up to it, as the snapshot holds them, into its page.
void put_back_bars(ScoreTables& s, const SnapshotPage& snapshot, FailureScope& scope) {
  const EventTable<3>& before = *snapshot.events;
  for (int stave = 0; stave < s.Staves_Per_System; ++stave) {
    for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar) {
      scope.step([&] {
        const int count = before(stave, bar, 0).Kind;
        s.Score(snapshot.page, stave, bar, 0) = before(stave, bar, 0);
        // The snapshot may have been taken while the pointer marked an event. The mark was the
        // pointer's at that moment, not part of the edit undone: no event comes back marked.
        for (int slot = 1; slot <= count; ++slot) {
          ScoreEvent& event = s.Score(snapshot.page, stave, bar, slot) = before(stave, bar, slot);
          event.Kind = event.kind_code();
        }
      });
    }
  }
}

// The locator entries of the events on the pages put back, as the snapshot holds them.
void put_back_locator_entries(ScoreTables& s) {
  const int32_t upper = s.Undo_Event_Locator.upper();
  if (upper < 1) return;
  // Ids issued since the snapshot keep their entries: a page appended after it holds some.
  if (s.Event_Locator.upper() < upper) s.Event_Locator.redim_preserve({upper});
  // An entry that locates nothing was no id's when the snapshot was taken (a snapshot of a score
  // without numbered events keeps one such): the id given since keeps its own.
  // The entries of events on pages Undo leaves as they are stay theirs: an entry since, made
  // without a snapshot, may have moved them.
  for (int32_t i = 1; i <= upper; ++i) {
    const EventLocation& then = s.Undo_Event_Locator(i);
    if (then.Slot != 0 && undo_puts_back_page(s, then.Page)) s.Event_Locator(i) = then;
  }
}

// The texts as the snapshot has them, but for those named by the events of pages Undo leaves as
// they are: the event dialogs enter without a snapshot, and a fingering or expression entered on
// another page since keeps its text, as those events keep their places. Where such a text stands
// in an entry that an event put back named in the snapshot (emptied and given out again since),
// the event left as it is takes a free entry for its text. The snapshot then holds the texts as
// Undo left them, so that a second Undo puts back the same and finds nothing more to undo.
void put_back_texts(ScoreTables& s) {
  const std::size_t count = s.Text_Strings.span().size();
  std::vector<bool> named_put_back(count), named_kept(count);
  std::vector<ScoreEvent*> kept_events;
  for (int page = 0; page <= s.Last_Page; ++page) {
    const bool put_back = undo_puts_back_page(s, page);
    for (int stave = 0; stave < s.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar)
        for (int slot = 1; slot <= std::min<int>(s.count(page, stave, bar), s.Score.upper(3)); ++slot) {
          ScoreEvent& e = s.event(page, stave, bar, slot);
          if (!names_a_text(e.kind_code()) || !s.Text_Strings.contains(e.GlyphChar)) continue;
          const auto entry = static_cast<std::size_t>(e.GlyphChar);
          (put_back ? named_put_back : named_kept)[entry] = true;
          if (!put_back) kept_events.push_back(&e);
        }
  }
  const TextTable since = s.Text_Strings;
  s.Text_Strings.copy_differing(s.Undo_Text_Strings);
  for (std::size_t entry = 0; entry < count; ++entry) {
    if (!named_kept[entry] || since(entry) == s.Text_Strings(entry)) continue;
    std::size_t kept_at = entry;
    if (named_put_back[entry] && !s.Text_Strings(entry).empty()) {
      std::size_t free = 0;
      while (free < count && (!s.Text_Strings(free).empty() || named_put_back[free] || named_kept[free]))
        ++free;
      // A full table leaves the texts of the events put back: both events name one text.
      if (free == count) continue;
      kept_at = free;
      for (ScoreEvent* e : kept_events)
        if (e->GlyphChar == static_cast<int32_t>(entry)) e->GlyphChar = static_cast<int32_t>(free);
    }
    s.Text_Strings(kept_at) = since(entry);
  }
  s.Undo_Text_Strings.copy_differing(s.Text_Strings);
}

// What the snapshot put back changes beyond its pages. A clef put back or taken out changes the
// clef in force after it: its stave is rebuilt, so that the pages after it open with that clef and
// its notes stand under their clefs, as a load of the score gives them. The notes put back were
// spelled by the keys and beamed by the times of the bar records as they stood; a time or key
// written since (the Bar tab's) stays, and every stave is rebuilt by it, as a load of the score
// gives its notes.
void rebuild_what_undo_changed(const EditContext& ctx, const std::vector<int16_t>& page_numbers,
                               const std::vector<std::vector<PlacedClef>>& clefs_before,
                               FailureScope& scope) {
  const ScoreTables& s = ctx.score;
  bool clefs_changed = false;
  for (int16_t stave = 0; stave < s.Staves_Per_System; ++stave)
    if (stave_clefs(s, page_numbers, stave) != clefs_before[static_cast<std::size_t>(stave)]) {
      take_stave_into_rebuild(ctx.reg, stave);
      clefs_changed = true;
    }
  if (bar_records_changed_since_snapshot(s)) {
    scope.step([&] { order_every_bar(ctx); });
    scope.step([&] { Rebuild_All_Staves(ctx); });
  } else if (clefs_changed) {
    scope.step([&] { Notation_Rebuild_Score(ctx); });
  }
}

}  // namespace

int Notation_Copy(const EditContext& ctx) {
  ScoreTables& s = ctx.score;
  Registers& reg = ctx.reg;
  s.Copy_Buffer.assign(static_cast<std::size_t>(s.Max_Events_Per_Bar) + 1, ScoreEvent{});
  const std::optional<BlockSelection> block = BlockSelection::of_current_bar(ctx);
  if (!block) return 0;
  int n = 0;
  const int count = s.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = s.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
    if (!copied_kind(e.Kind) || !block->contains(e)) continue;
    ++n;
    if (n >= static_cast<int>(s.Copy_Buffer.size())) s.Copy_Buffer.resize(static_cast<std::size_t>(n) + 1);
    s.Copy_Buffer[static_cast<std::size_t>(n)] = e;
    reg.Current_Slot = static_cast<int16_t>(slot);
  }
  s.Copy_Buffer[0].Kind = static_cast<int16_t>(n);
  ctx.ports.hide_selection(reg.Sel_Line);
  return n;
}

void Notation_Paste(const EditContext& ctx) {
  ScoreTables& s = ctx.score;
  Registers& reg = ctx.reg;
  const int n = copied_count(s);
  if (n < 1) return;
  const int16_t page = reg.Current_Page, stave = reg.Current_Stave, bar = reg.Current_Bar;
  // The cursor may stand at no bar of the page: the Bar tab leaves it at a measure typed there,
  // even one of another page whose changes it refused. There is nothing to paste into.
  if (!s.holds_music_bar(page, stave, bar)) return;
  const auto already_there = [&](const ScoreEvent& e) {
    const int count = s.count(page, stave, bar);
    for (int slot = 1; slot <= count; ++slot)
      if (same_place_and_value(s.event(page, stave, bar, slot), e)) return true;
    return false;
  };

  // Every text the paste brings needs an entry of its own: with too few free, nothing is pasted.
  int texts_needed = 0, texts_free = 0, events_needed = 0;
  for (int i = 1; i <= n; ++i) {
    const ScoreEvent& e = s.Copy_Buffer[static_cast<std::size_t>(i)];
    if (already_there(e)) continue;
    ++events_needed;
    if (has_text(e)) ++texts_needed;
  }
  if (!room_for_events(ctx, page, stave, bar, events_needed)) return;
  for (int i = 0; i < kTextStringCount && texts_free < texts_needed; ++i)
    if (s.Text_Strings(i).empty()) ++texts_free;
  if (texts_free < texts_needed) {
    ctx.dialogs.message_box("The text table is full: the block cannot be pasted.", ui::MsgButtons::Ok,
                            ui::MsgIcon::Exclamation, ui::kAppTitle);
    return;
  }

  FailureScope scope("Paste_Click");
  UndoableEdit edit(ctx);
  bool pasted = false;
  for (int i = 1; i <= n; ++i) {
    scope.step([&] {
      ScoreEvent e = s.Copy_Buffer[static_cast<std::size_t>(i)];
      if (already_there(e)) return;
      const int slot = s.count(page, stave, bar) + 1;
      Grow_Event_Slots(s, slot);
      if (has_text(e) && s.Text_Strings.contains(e.GlyphChar))
        e.GlyphChar = store_text_string(s, s.Text_Strings(e.GlyphChar));
      e.EventId = Issue_Event_Id(s);
      s.Event_Locator(e.EventId) = EventLocation{page, stave, bar, static_cast<int16_t>(slot)};
      s.event(page, stave, bar, slot) = e;
      s.count(page, stave, bar) = static_cast<int16_t>(slot);
      pasted = true;
    });
  }
  if (pasted) {
    scope.step([&] { Notation_ReOrder(ctx, stave, bar); });
    // The pasted notes keep the beams of the bar they were copied from, and their own parts,
    // whatever part the palette is on: with Auto Beam on, every part of the bar is grouped again
    // with them, as a load groups the part it is on and as a rebuild groups every part.
    if (ctx.settings.Auto_Beam) scope.step([&] { auto_beam_bar_every_part(ctx); });
    // The rebuild reaches the bar pasted into, whose clefs may have come with the paste.
    take_stave_into_rebuild(reg, stave);
    scope.step([&] { Notation_Rebuild_Score(ctx); });
    scope.step([&] { ctx.ports.redraw_page(); });
  }
  edit.finish();
  ui::report_failures(ctx.dialogs, scope);
}

bool Notation_Undo(const EditContext& ctx) {
  ScoreTables& s = ctx.score;
  const int16_t page = s.Undo_Page_Number;
  // Nothing to undo: the score stays as it is, and has no more changes than it had.
  if (page < 0 || page > s.Last_Page || !undo_would_change_score(s)) return false;
  const std::vector<SnapshotPage> pages = snapshot_pages(s);
  if (!snapshot_fits_score_file(s, pages)) {
    ctx.dialogs.message_box(kNoRoomToUndo, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    return false;
  }
  FailureScope scope("Undo_Click");
  std::vector<int16_t> page_numbers;
  for (const SnapshotPage& snapshot : pages) page_numbers.push_back(snapshot.page);
  std::vector<std::vector<PlacedClef>> clefs_before;
  for (int16_t stave = 0; stave < s.Staves_Per_System; ++stave)
    clefs_before.push_back(stave_clefs(s, page_numbers, stave));
  for (const SnapshotPage& snapshot : pages) put_back_bars(s, snapshot, scope);
  scope.step([&] { put_back_locator_entries(s); });
  scope.step([&] { put_back_texts(s); });
  ctx.reg.Score_Changed = true;
  rebuild_what_undo_changed(ctx, page_numbers, clefs_before, scope);
  ctx.reg.Current_Page = page;
  scope.step([&] { ctx.ports.redraw_page(); });
  if (ctx.settings.Immediate_Translation) scope.step([&] { ctx.ports.Translate_Click(); });
  ui::report_failures(ctx.dialogs, scope);
  return true;
}

}  // namespace vellora
