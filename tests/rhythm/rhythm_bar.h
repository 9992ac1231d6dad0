#pragma once
// A score for chord and beam tests: one stave of bars in 4/4 under a treble clef, the shipped note
// names, and notes entered with the glyph and staff position that note entry gives them.

#include <filesystem>
#include <vector>

#include "config/build_folders.h"
#include "score/clef_in_force.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"
#include "score/pitch_tables.h"
#include "support/test_model.h"
#include "support/test_score.h"
#include "windows/common/pointer_entry.h"

namespace vellora::test {

struct NoteSpec {
  int16_t value;
  float duration = DurationCode::Crot;
  int16_t kind = EventKind::Note;
  int16_t beat = 1;
  int32_t tick = 0;
  int part = 0;
  int32_t flags = 0;
  int16_t accidental = 0;
};

class RhythmBar {
 public:
  RhythmBar() {
    make_empty_score(t.score, 1, 8);
    read_note_name_file(t.pitch, vellora::source_data_folder() / kNoteNameFile);
    t.reg.Current_Bar = 2;
  }

  // Appends a note to the current bar, its StaffY, GlyphChar and GlyphY as note entry works them
  // out (left button, the note's part and grace flag).
  ScoreEvent& add(const NoteSpec& n) {
    Registers& reg = t.reg;
    reg.drawn.Value = n.value;
    Notation_Midi_to_Note(t.context(), reg.Current_Page, reg.Current_Bar);
    t.tool.Duration_Code = n.duration;
    t.tool.Current_Part = static_cast<int16_t>(n.part);
    reg.Mouse_Button = 1;
    reg.pending.Flags = n.flags;
    Notation_Get_Note_Char(t.context(), PointerEntry(t.reg).at());
    return add_event(t.score, reg.Current_Page, reg.Current_Stave, reg.Current_Bar,
                     ScoreEvent{.Kind = n.kind,
                                .Beat = n.beat,
                                .Ticks = n.tick,
                                .Value = n.value,
                                .Duration = n.duration,
                                .Accidental = n.accidental,
                                .Flags = n.flags | n.part,
                                .GlyphY = reg.pending.GlyphY,
                                .GlyphChar = reg.pending.GlyphChar,
                                .StaffY = reg.pending.StaffY});
  }
  // Appends any other event.
  ScoreEvent& add_other(const ScoreEvent& e) {
    const Registers& reg = t.reg;
    return add_event(t.score, reg.Current_Page, reg.Current_Stave, reg.Current_Bar, e);
  }

  ScoreEvent& at(int slot) {
    const Registers& reg = t.reg;
    return t.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
  }
  int count() {
    const Registers& reg = t.reg;
    return t.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  }
  std::vector<ScoreEvent> events() {
    std::vector<ScoreEvent> all;
    for (int slot = 1; slot <= count(); ++slot) all.push_back(at(slot));
    return all;
  }

  TestModel t;
};

}  // namespace vellora::test
