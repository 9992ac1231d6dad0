#include "editing/score_rebuild.h"

#include <algorithm>
#include <string>

#include "app/application.h"
#include "score/warning_batch.h"
#include "base/checked_int.h"
#include "base/leading_number.h"
#include "rhythm/auto_beam.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

// Whatever happens to the rebuild, the progress window goes and the registers it borrowed come
// back.
class RebuildRestore {
 public:
  explicit RebuildRestore(Application& app)
      : app_(app),
        page_(app.reg.Current_Page),
        part_(app.tool.Current_Part),
        duration_(app.tool.Duration_Code) {}
  ~RebuildRestore() {
    app_.reg.Current_Page = page_;
    app_.tool.Current_Part = part_;
    app_.reg.Cur_Flags = 0;
    app_.tool.Duration_Code = duration_;
    app_.MidiInfo.hide();
  }
  RebuildRestore(const RebuildRestore&) = delete;
  RebuildRestore& operator=(const RebuildRestore&) = delete;

 private:
  Application& app_;
  int16_t page_;
  int16_t part_;
  float duration_;
};

// A multi-measure rest: an expression on stave 0 whose text is "@" and the count of bars it
// stands for (0 when no number follows).
bool multi_measure_rest(const ScoreTables& s, const ScoreEvent& e, int& bars) {
  if (e.kind_code() != EventKind::Expression) return false;
  const std::string& text = s.Text_Strings(e.GlyphChar);
  if (!text.starts_with('@')) return false;
  bars = int_floor_i32(leading_number(std::string_view(text).substr(1)));
  return true;
}

// Bar_Number_Offset(a): what the multi-measure rests of stave 0 before absolute bar a add to its
// printed number (a rest of n bars adds n - 1).
void set_bar_number_offsets(ScoreTables& s) {
  const int bars = s.Bars_Per_Page();
  s.Bar_Number_Offset.redim({bars * (s.Last_Page + 1)});
  int16_t sum = 0;
  for (int page = 0; page <= s.Last_Page; ++page) {
    for (int bar = 1; bar <= bars; ++bar) {
      s.Bar_Number_Offset(s.absolute_bar(page, bar)) = sum;
      for (int slot = 1; slot <= s.count(page, 0, bar); ++slot) {
        int rest_bars = 0;
        if (multi_measure_rest(s, s.event(page, 0, bar, slot), rest_bars)) sum = add16(sum, rest_bars - 1LL);
      }
    }
  }
}

class Rebuild {
 public:
  explicit Rebuild(Application& app) : app_(app), s_(app.score), reg_(app.reg) {}

  void run() {
    const int first = reg_.Rebuild_First_Stave;
    const int last = reg_.Rebuild_Last_Stave;
    const int bars = s_.Bars_Per_Page();
    const long long total = static_cast<long long>(bars) * (s_.Last_Page + 1) * (last - first + 1);
    long long counter = 0;
    for (int16_t page = 0; page <= s_.Last_Page; ++page) {
      for (int16_t stave = static_cast<int16_t>(first); stave <= last; ++stave) {
        reg_.Current_Stave = stave;
        for (int16_t bar = 1; bar <= bars; ++bar) {
          const long long absolute = s_.absolute_bar(page, bar);
          load_time_signature(app_.layout,
                              s_.Bar_Table(std::min<long long>(absolute, s_.Bar_Table.upper())).TimeSig);
          ++counter;
          show_progress(counter * 100.0 / total, stave, absolute);
          rebuild_bar(page, stave, bar);
        }
        carry_clef(page, stave, static_cast<int16_t>(bars));
      }
    }
  }

 private:
  void show_progress(double percent, int stave, long long absolute_bar) {
    ProgressWindow& window = app_.MidiInfo;
    window.ProgressBar1.set_value(std::min(percent, 100.0));
    window.trnmbr.set_caption(std::to_string(stave + 1));
    window.barnmbr.set_caption(std::to_string(absolute_bar));
    window.refresh();
  }

  void rebuild_bar(int16_t page, int16_t stave, int16_t bar) {
    const int count = s_.count(page, stave, bar);
    if (count > s_.Max_Events_Per_Bar) Grow_Event_Slots(s_, count);
    for (int slot = 1; slot <= count; ++slot) {
      ScoreEvent& e = s_.event(page, stave, bar, slot);
      reg_.Draw_Value = e.Value;
      app_.tool.Duration_Code = e.Duration;
      app_.tool.Current_Part = static_cast<int16_t>(e.part());
      reg_.Cursor_Beat = e.Beat;
      reg_.Cursor_Tick = e.Ticks;
      reg_.Draw_Glyph = e.GlyphChar;
      reg_.Draw_Staff_Y = e.StaffY;
      reg_.Spell_Event_Accidental = e.Accidental;
      reg_.Cur_Flags = e.Flags;
      const int16_t kind = e.kind_code();
      const bool note = kind == EventKind::Note || kind == EventKind::Overflow ||
                        kind == EventKind::ChordNote || kind == EventKind::AddedNote;
      if (note && e.Value <= 127) place_note(e, page, stave, bar);
    }
    reg_.Current_Page = page;
    reg_.Current_Bar = bar;
    order_chords_in_bar(app_);
    if (app_.settings.Auto_Beam) {
      for (int16_t part = 0; part <= 2; ++part) {
        app_.tool.Current_Part = part;
        auto_beam_bar(app_);
      }
    }
  }

  // Spells the note by the bar's key and its own accidental, and works out its head on the stave
  // under the clef in force at it.
  void place_note(ScoreEvent& e, int16_t page, int16_t stave, int16_t bar) {
    Notation_Midi_to_Note(app_, page, bar);
    reg_.Mouse_Button = 1;
    int16_t clef_page = page;
    int16_t clef_bar = bar;
    Notation_Get_Clef(s_, reg_, clef_page, stave, clef_bar);
    reg_.Current_Page = page;
    // A note of no part entered with the right button keeps its reversed stem.
    if (e.part() == 0 && (e.Flags & EventFlags::StemFlip) != 0) reg_.Mouse_Button = 2;
    Notation_Get_Note_Char(app_);
    e.GlyphChar = reg_.Cur_Glyph;
    e.GlyphY = reg_.Cur_Glyph_Y;
    e.StaffY = reg_.Cur_Staff_Y;
    reg_.Spell_Event_Accidental = 0;
  }

  // The clef in force at the end of the page opens the stave on the next page.
  void carry_clef(int16_t page, int16_t stave, int16_t last_bar) {
    reg_.Cursor_Beat = INT16_MAX;
    reg_.Cursor_Tick = 0;
    int16_t clef_page = page;
    int16_t clef_bar = last_bar;
    Notation_Get_Clef(s_, reg_, clef_page, stave, clef_bar);
    if (page + 1 > s_.Last_Page || s_.count(page + 1, stave, 1) < 1) return;
    ScoreEvent& opening = s_.event(page + 1, stave, 1, 1);
    if (opening.kind_code() == EventKind::Clef)
      opening.Value = reg_.Stave_Clef.at(static_cast<size_t>(stave));
  }

  Application& app_;
  ScoreTables& s_;
  Registers& reg_;
};

}  // namespace

void Notation_Rebuild_Score(Application& app) {
  Registers& reg = app.reg;
  // Chord warnings of every bar are shown once each, after the progress window has gone.
  WarningBatch warnings(app);
  app.MDIForm1.set_enabled(true);
  app.Form3.hide();
  app.MDIForm1.Clear_Buttons();
  RebuildRestore restore(app);

  set_bar_number_offsets(app.score);
  app.Form1.refresh();
  ProgressWindow& window = app.MidiInfo;
  window.set_caption("");
  window.proc.set_caption("Building Score - Please wait");
  window.trnmbr.set_caption("");
  window.barnmbr.set_caption("");
  window.ProgressBar1.set_value(0);
  window.show();
  window.refresh();

  reg.Rebuild_Pending = false;
  const int16_t last_stave = static_cast<int16_t>(app.score.Staves_Per_System - 1);
  if (reg.Rebuild_Last_Stave > last_stave) reg.Rebuild_Last_Stave = last_stave;
  if (reg.Rebuild_First_Stave < 0) reg.Rebuild_First_Stave = 0;
  if (reg.Rebuild_First_Stave > reg.Rebuild_Last_Stave) return;
  Rebuild(app).run();
}

void Rebuild_All_Staves(Application& app) {
  app.reg.Rebuild_First_Stave = 0;
  app.reg.Rebuild_Last_Stave = static_cast<int16_t>(app.score.Staves_Per_System - 1);
  Notation_Rebuild_Score(app);
}

}  // namespace vellora
