#include "notation/beam_drawing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/articulation_drawing.h"
#include "notation/beam_groups.h"
#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/part_colour.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

// A beam level is taken by the members shorter than its limit, at its distance from the
// reference y (towards the stems' free ends).
struct BeamLevel {
  float limit;
  double offset;
};
constexpr BeamLevel kLevel4{4, 125};   // hemidemisemiquavers
constexpr BeamLevel kLevel3{6, 200};   // demisemiquavers
constexpr BeamLevel kLevel2{8, 275};   // semiquavers
constexpr BeamLevel kLevel1{10, 350};  // the main beam, quavers

// The reference y of a stem-up group stays within the picture: a highest head above 350 is taken
// at 350; one below 1125 brings the beams up to 1000. A stem-down group's lowest head is taken at
// 1050 at most.
constexpr double kHighestReference = 350;
constexpr double kLowReferenceLimit = 1125;
constexpr double kLowReference = 1000;
constexpr double kLowestDownReference = 1050;

struct Member {
  double x = 0;  // rounded
  double y = 0;  // the head, rounded
  const ScoreEvent* event = nullptr;
};

class GroupDrawing {
 public:
  GroupDrawing(const NotationContext& ctx, ui::Graphics& g, const KeptGraphics& kept)
      : ctx_(ctx), reg_(ctx.reg), g_(g), kept_(kept) {}

  void draw(const BeamGroup& group) {
    const int16_t page = reg_.Current_Page;
    std::vector<Member> members;
    const ScoreEvent* highest = nullptr;
    const ScoreEvent* lowest = nullptr;
    for (int16_t slot : group.slots) {
      const ScoreEvent& e = ctx_.score.event(page, reg_.Draw_Stave, reg_.Draw_Bar, slot);
      if (highest == nullptr || e.Value > highest->Value) highest = &e;
      if (lowest == nullptr || e.Value < lowest->Value) lowest = &e;
      Notation_Get_BarOs(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
      Notation_Beat_Width(ctx_.layout, ctx_.layout.Time_Sig_Num, ctx_.layout.Time_Sig_Den);
      ctx_.draw.Event_X = event_x(ctx_.layout, e.Beat, e.Ticks);
      members.push_back({round_half_even(ctx_.draw.Event_X), round_half_even(head_y(e, e)), &e});
    }
    // The beams lie level, at the highest head's height with the stems up and at the lowest
    // head's with them down; the clef is the one in force at the group's last member.
    const ScoreEvent& last = *members.back().event;
    down_ = group.stems_down > group.stems_up;
    if (down_) {
      y_ = std::min(head_y(*lowest, last), kLowestDownReference);
    } else {
      y_ = head_y(*highest, last);
      if (y_ < kHighestReference) y_ = kHighestReference;
      if (y_ > kLowReferenceLimit) y_ = kLowReference;
    }

    g_.DrawWidth = 2;
    const size_t n = members.size();
    for (size_t i = 0; i < n; ++i) {
      const ScoreEvent& e = *members[i].event;
      const ui::Colour colour = part_colour(ctx_.settings.Show_Parts, e.Flags).value_or(kept_.colour());
      reg_.Draw_Staff_Y = e.StaffY;
      draw_articulation_marks(ctx_, e.Flags, members[i].x, e.StaffY, down_, colour);
      g_.ForeColor = colour;
      g_.DrawWidth = 2;
      const float d = i + 1 < n ? members[i + 1].event->Duration : 0;
      beams(members, i, e.Duration, d);
    }
    // The stems run from each head to the main beam.
    g_.DrawWidth = 1;
    for (const Member& m : members) {
      const double x = down_ ? m.x - 3 : m.x + 6;
      g_.Line(x, level_y(kLevel1), x, m.y);
    }
  }

 private:
  // The staff position of `note`'s head, with the clef in force where `clef_at` stands.
  double head_y(const ScoreEvent& note, const ScoreEvent& clef_at) {
    reg_.Draw_Value = to_i16(static_cast<long long>(note.Value));
    reg_.Note_Name.clear();  // a value no name is given for has no height, never another's
    {
      // Spelled as the note itself is written.
      struct Spelling {
        Registers& reg;
        ~Spelling() { reg.Spell_Event_Accidental = 0; }
      } spelling{reg_};
      reg_.Spell_Event_Accidental = note.Accidental;
      Notation_Midi_to_Note(ctx_, reg_.Current_Page, reg_.Draw_Bar);
    }
    return note_staff_y(clef_in_force_at(clef_at), reg_.Note_Name, reg_.Pic_Scale_Height / 2.0);
  }

  // The clef in force at an event of the bar. What the query records of the clef (the stave's
  // clef and its header) is given back: drawing changes nothing.
  int16_t clef_in_force_at(const ScoreEvent& e) {
    if (reg_.Draw_Stave < 0 || static_cast<size_t>(reg_.Draw_Stave) >= reg_.Stave_Clef.size())
      fail(kFailureSubscript, "stave out of range");
    int16_t& stave_clef_entry = reg_.Stave_Clef[static_cast<size_t>(reg_.Draw_Stave)];
    ScoreEvent& header = ctx_.score.stave_header(reg_.Current_Page, reg_.Draw_Stave);
    const int16_t header_clef = header.Kind;
    const int16_t in_force = reg_.Clef_In_Force;
    const int16_t stave_clef = stave_clef_entry;
    const int16_t beat = reg_.Cursor_Beat;
    const int32_t tick = reg_.Cursor_Tick;
    reg_.Cursor_Beat = e.Beat;
    reg_.Cursor_Tick = e.Ticks;
    int16_t page = reg_.Current_Page;
    int16_t bar = reg_.Draw_Bar;
    Notation_Get_Clef(ctx_.score, reg_, page, reg_.Draw_Stave, bar);
    const int16_t clef = header.Kind;
    header.Kind = header_clef;
    reg_.Clef_In_Force = in_force;
    stave_clef_entry = stave_clef;
    reg_.Cursor_Beat = beat;
    reg_.Cursor_Tick = tick;
    return clef;
  }

  double level_y(const BeamLevel& level) const { return down_ ? y_ + level.offset : y_ - level.offset; }

  // The pieces of member i: c is its duration code, d the next member's (0 after the last).
  // Joined levels run to the next member, or end in a stub pointing back at the last member;
  // where the next member takes fewer levels, a stub points forward and the next level down is
  // carried on.
  void beams(const std::vector<Member>& members, size_t i, float c, float d) {
    const bool last = i + 1 == members.size();
    const double x = members[i].x;
    const double next_x = last ? x : members[i + 1].x;
    auto segment = [&](const BeamLevel& level) {
      const double y = level_y(level);
      if (down_) {
        g_.Line(x - 2, y, next_x - 5, y);
      } else {
        g_.Line(x + 5, y, next_x + 5, y);
      }
    };
    auto back_stub = [&](const BeamLevel& level) {
      const double y = level_y(level);
      if (down_) {
        g_.Line(x - 10, y, x - 5, y);
      } else {
        g_.Line(x - 5, y, x + 5, y);
      }
    };
    auto forward_stub = [&](const BeamLevel& level) {
      const double y = level_y(level);
      if (down_) {
        g_.Line(x - 2, y, x + 5, y);
      } else {
        g_.Line(x + 5, y, x + 10, y);
      }
    };
    static constexpr std::array<const BeamLevel*, 4> kLevels = {&kLevel4, &kLevel3, &kLevel2, &kLevel1};
    for (const BeamLevel* level : kLevels) {
      if (!(c < level->limit)) continue;
      // With the stems up a semiquaver level is not carried to a note exactly half a code longer.
      const bool close = level == &kLevel2 && !down_ ? d < c + 0.5f : d <= c + 0.5f;
      if (close || (d < level->limit && d <= c + 1.5f)) {
        if (!last) {
          segment(*level);
        } else if (level != &kLevel1) {
          back_stub(*level);
        }
      }
      if (level == &kLevel1 || last || !(d > c + 0.5f)) continue;
      if (level == &kLevel4) {
        if (d < kLevel3.limit) {
          segment(kLevel3);
        } else {
          forward_stub(kLevel4);
        }
      } else if (level == &kLevel3) {
        if (d < kLevel2.limit) {
          segment(kLevel2);
        } else {
          forward_stub(kLevel3);
        }
      } else {
        segment(kLevel1);
        forward_stub(kLevel2);
      }
    }
  }

  const NotationContext& ctx_;
  Registers& reg_;
  ui::Graphics& g_;
  const KeptGraphics& kept_;
  bool down_ = false;
  double y_ = 0;  // the reference y: the highest head with the stems up, the lowest down
};

// A highlighted clef change under the cursor in the cursor's own bar keeps the bar's beams off.
bool cursor_on_highlighted_clef_change(const NotationContext& ctx, int count) {
  const Registers& reg = ctx.reg;
  if (reg.Current_Stave != reg.Draw_Stave || reg.Current_Bar != reg.Draw_Bar) return false;
  if (reg.Current_Slot < 1 || reg.Current_Slot > count) return false;
  return ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, reg.Current_Slot).Kind ==
         (EventKind::ClefChange | KindHighlight);
}

}  // namespace

void Notation_Draw_Beam(const NotationContext& ctx) {
  const Registers& reg = ctx.reg;
  if (!ctx.Picture1.loaded(reg.Draw_Line)) return;
  ui::Graphics& g = ctx.Picture1(reg.Draw_Line).graphics();
  KeptGraphics kept(g);
  FailureScope scope("Notation_Draw_Beam");
  std::vector<BeamGroup> groups;
  scope.step([&] {
    const int count = ctx.score.count(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar);
    groups = gather_beam_groups(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar,
                                beats_to_scan(ctx.layout));
    if (cursor_on_highlighted_clef_change(ctx, count)) groups.clear();
  });
  GroupDrawing drawing(ctx, g, kept);
  for (const BeamGroup& group : groups) {
    scope.step([&] {
      if (at_one_position(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, group)) return;
      drawing.draw(group);
    });
    g.ForeColor = kept.colour();
  }
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
