#pragma once
// A score to edit: one page of two staves and ten bars each, treble clef, C major, 4/4, the
// shipped note names, and the selection rectangles over the first four stave pictures. Bar 3 of a
// stave is an odd bar at a line start: its note area starts at x 135, a 4/4 beat is 131.25 wide.
// `Holder` holds the model the edits run in: the application with its windows
// (editing/editing_fixture.h) or the edit model alone (editing/editing_model_fixture.h). It gives
// the model (fixture_model, fixture_model_context), its edit ports (fixture_edit_ports) and the
// selection rectangles (fixture_selections).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "config/build_folders.h"
#include "score/bar_geometry.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"
#include "score/pitch_tables.h"
#include "support/test_score.h"
#include "ui/control_array.h"
#include "ui/shape.h"
#include "windows/common/pointer_entry.h"

namespace vellora::test {

using Placed = std::tuple<int, int, int, int>;  // kind, beat, tick, event id

inline ScoreEvent event(int16_t kind, int beat, int tick, float duration = 0, int16_t value = 60,
                        int32_t flags = 0) {
  return ScoreEvent{.Kind = kind,
                    .Beat = static_cast<int16_t>(beat),
                    .Ticks = tick,
                    .Value = value,
                    .Duration = duration,
                    .Flags = flags};
}
inline ScoreEvent note(int beat, int tick, float duration, int16_t value = 60) {
  return event(EventKind::Note, beat, tick, duration, value);
}
inline ScoreEvent rest(int beat, int tick, float duration) {
  return event(EventKind::Rest, beat, tick, duration, RestValue);
}

template <class Holder>
class EditingTestOn : public ::testing::Test, protected Holder {
 protected:
  static constexpr int kBar = 3;

  EditingTestOn() {
    make_empty_score(score, 2, 20);
    read_note_name_file(this->fixture_model().pitch, vellora::source_data_folder() / kNoteNameFile);
    for (int line = 1; line < 4; ++line) this->fixture_selections().load(line);
    // Operations of subsystems not in the program yet are only counted.
    this->fixture_edit_ports().Midi_Midi_Sound_Note = [this](float&) { sounds.push_back(reg.pending.Value); };
    this->fixture_edit_ports().Translate_Click = [this] { ++translations; };
  }

  void time(int num, int den) {
    this->fixture_model().layout.Time_Sig_Num = static_cast<int16_t>(num);
    this->fixture_model().layout.Time_Sig_Den = static_cast<int16_t>(den);
    for (int i = 0; i <= score.Bar_Table.upper(); ++i) score.Bar_Table(i).TimeSig = time_sig_word(num, den);
  }
  ScoreEvent& put(const ScoreEvent& e, int stave = 0, int bar = kBar, int page = 0) {
    return add_event(score, page, stave, bar, e);
  }
  void fill(const std::vector<ScoreEvent>& events, int stave = 0, int bar = kBar) {
    for (const ScoreEvent& e : events) put(e, stave, bar);
  }
  // The cursor on slot `slot` of bar `bar`, stave `stave` of the first stave line.
  void select(int slot, int stave = 0, int bar = kBar, int page = 0) {
    reg.Current_Page = static_cast<int16_t>(page);
    reg.Current_Line = static_cast<int16_t>(stave);
    reg.Current_Stave = static_cast<int16_t>(stave);
    reg.Current_Bar = static_cast<int16_t>(bar);
    reg.Current_Slot = static_cast<int16_t>(slot);
  }
  // What the press and the hit test leave for a left click at (x, y) on the picture of bar kBar of
  // `stave`, on slot `slot` in beat `beat`: the bar's layout, the pitch `name` (`value`) under the
  // click and its glyph.
  void press_in_bar(int stave, int slot, double x, double y, int beat, const char* name, int16_t value) {
    reg.Current_Page = 0;
    reg.Current_Line = static_cast<int16_t>(2 + stave);
    reg.Current_Stave = static_cast<int16_t>(stave);
    reg.Current_Bar = kBar;
    reg.Current_Slot = static_cast<int16_t>(slot);
    reg.Mouse_X = static_cast<float>(x);
    reg.Mouse_Y = static_cast<float>(y);
    reg.pending.Beat = static_cast<int16_t>(beat);
    reg.pending.Ticks = 0;
    reg.Note_Name = name;
    reg.pending.Value = value;
    reg.pending.Accidental = 0;
    reg.pending.Flags = 0;
    reg.pending.PartnerId = 0;
    reg.Mouse_Button = 1;
    load_bar_key(score, reg, kBar);
    LayoutRegisters& layout = this->fixture_model().layout;
    Notation_Get_BarOs(this->fixture_model_context(), reg.Current_Stave, reg.Current_Bar);
    Notation_Beat_Width(layout, layout.Time_Sig_Num, layout.Time_Sig_Den);
    Notation_Get_Note_Char(this->fixture_model_context(), PointerEntry(reg).at());
  }
  std::vector<Placed> bar(int stave = 0, int b = kBar, int page = 0) const {
    std::vector<Placed> placed;
    for (int i = 1; i <= score.count(page, stave, b); ++i) {
      const ScoreEvent& e = score.event(page, stave, b, i);
      placed.emplace_back(e.Kind, e.Beat, e.Ticks, e.EventId);
    }
    return placed;
  }
  // Each event of bar kBar of stave 0 by its kind, value, beat and tick: what a load gives back of
  // the notes of a bar, which the edits that leave a bar as a load orders it are compared by.
  std::vector<std::tuple<int, int, int, int>> notes_and_times() const {
    std::vector<std::tuple<int, int, int, int>> found;
    for (int slot = 1; slot <= score.count(0, 0, kBar); ++slot)
      found.emplace_back(at(slot).kind_code(), at(slot).Value, at(slot).Beat, at(slot).Ticks);
    return found;
  }
  const ScoreEvent& at(int slot, int stave = 0, int b = kBar, int page = 0) const {
    return score.event(page, stave, b, slot);
  }
  // Every event id of the bar is found at its own slot through the locator.
  void expect_locator_current(int stave = 0, int b = kBar, int page = 0) const {
    for (int i = 1; i <= score.count(page, stave, b); ++i) {
      const ScoreEvent& e = score.event(page, stave, b, i);
      EXPECT_EQ(score.Event_Locator(e.EventId),
                (EventLocation{static_cast<int16_t>(page), static_cast<int16_t>(stave),
                               static_cast<int16_t>(b), static_cast<int16_t>(i)}))
          << "slot " << i;
    }
  }
  // The selection rectangle over the picture of bar kBar of stave `stave`.
  ui::Shape& select_rectangle(double left, double top, double width, double height, int stave = 0) {
    select(0, stave);
    ui::Shape& shape = this->fixture_selections()((kBar - 1) / 2 * score.Staves_Per_System + stave);
    shape.set_bounds({left, top, width, height});
    shape.set_visible(true);
    return shape;
  }

  ScoreTables& score = this->fixture_model().score;
  Registers& reg = this->fixture_model().reg;
  std::vector<int> sounds;  // pending.Value of every note offered to the sounding
  int translations = 0;
};

}  // namespace vellora::test
