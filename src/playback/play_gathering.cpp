/*
 * Copies the score from the start page to the last into one event list per bar for playback.
 * gather_play_events takes each bar stave by stave: it orders the events, reads the stave's
 * channel, then copies what sounds and notes what ties add. When the staves are in, the bar's list
 * is put in playing order. Failures go to the caller's scope, step by step, so one bad event or
 * stave does not end the gathering.
 */
#include "playback/play_gathering.h"

#include <map>
#include <utility>

#include "playback/play_order.h"
#include "score/bar_ordering.h"

namespace vellora {

namespace {

constexpr const char* kDynamics = "pppp ppp pp p mp mf f ff fff ffff";

bool is_copied_kind(int16_t kind) {
  switch (kind) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 12:
      return true;
    default:
      return false;
  }
}

// The duration codes the ties of one bar and stave add to their first notes, by event id.
using TieExtension = std::map<int32_t, float>;

// The start event's Value is the id of the first note, and its partner's Value the id of the last.
// If note 12 and the last note both have Value 60 and the last has Duration 1, extension[12]
// becomes 1.
void look_up_tie(ScoreTables& score, const ScoreEvent& start, TieExtension& extension) {
  if (start.Value <= 0) return;
  const ScoreEvent* first = locate_event(score, start.Value);
  if (first == nullptr) return;
  const ScoreEvent* end = locate_event(score, start.PartnerId);
  if (end == nullptr) return;
  int32_t last_pitch = 0;
  float last_length = 0;
  if (end->Value > 0) {
    const ScoreEvent* last = locate_event(score, end->Value);
    if (last == nullptr) return;
    last_pitch = last->Value;
    last_length = last->Duration;
  }
  // Different pitches make a slur, which plays as written.
  if (first->Value == last_pitch) extension[start.Value] = last_length;
}

}  // namespace

int dynamic_velocity(std::string text) {
  if (!text.empty() && text.front() == '(') text.erase(0, 1);
  if (!text.empty() && text.back() == ')') text.pop_back();
  if (text == "cresc.") text = "ff";
  // This is a substring test, so a piece of the list that is no whole word, such as "m", passes
  // and gets 76 at the end, while "dolce" gives -1 and the caller leaves it out.
  if (std::string(kDynamics).find(text) == std::string::npos) return -1;
  static const std::pair<const char*, int> kVelocities[] = {
      {"pppp", 30}, {"ppp", 35}, {"pp", 40}, {"p", 50},    {"mp", 60},
      {"mf", 70},   {"f", 80},   {"ff", 90}, {"fff", 110}, {"ffff", 126}};
  for (const auto& [word, velocity] : kVelocities)
    if (text == word) return velocity;
  return 76;
}

// Shifts the written number by semitones: 60 becomes 62 with code 7 or 10 and 59 with code 2 or 5,
// and stays 60 with a code not listed.
int32_t played_value(int32_t written, int16_t accidental) {
  switch (accidental) {
    case 1:
    case 4:
      return written + 1;
    case 2:
    case 5:
      return written - 1;
    case 7:
    case 10:
      return written + 2;
    case 8:
    case 11:
      return written - 2;
    default:
      return written;
  }
}

void gather_play_events(const GatherContext& ctx, int16_t start_page, int first_stave, int last_stave,
                        PlayEvents& events, FailureScope& scope) {
  ScoreTables& score = ctx.model.score;
  Registers& reg = ctx.model.reg;
  const int bars = score.Bars_Per_Page();
  events.reset(start_page, score.Last_Page, bars);
  for (int page = start_page; page <= score.Last_Page; ++page) {
    // Notation_ReOrder is passed a stave and a bar but no page, so the register is set before it
    // is called.
    reg.Current_Page = static_cast<int16_t>(page);
    for (int bar = 1; bar <= bars; ++bar) {
      std::vector<ScoreEvent>& played = events.bar(page, bar);
      for (int stave = first_stave; stave <= last_stave; ++stave) {
        scope.step(
            [&] { Notation_ReOrder(ctx.model, static_cast<int16_t>(stave), static_cast<int16_t>(bar)); });
        // A fresh map for each stave and bar: a tie lengthens only a note in a later slot of the
        // same one, as the copy is made when its slot is reached.
        TieExtension extension;
        int channel = kChannelOff;
        if (!scope.step([&] { channel = ctx.Stave_Table(stave, StaveColumn::Channel); })) continue;
        // A stave that is off, or whose channel is below 0, adds nothing, though its bar has been
        // reordered by now.
        if (channel < 0 || channel >= kChannelOff) continue;
        int count = 0;
        if (!scope.step([&] { count = score.count(page, stave, bar); })) continue;
        for (int slot = 1; slot <= count; ++slot) {
          scope.step([&] {
            const ScoreEvent& event = score.event(page, stave, bar, slot);
            // A note selected in the editor plays as the note it is.
            if (is_copied_kind(event.kind_code())) {
              ScoreEvent copy = event;
              copy.Kind = event.kind_code();
              copy.StaffY = channel;
              copy.Value = played_value(event.Value, event.Accidental);
              const auto tie = extension.find(event.EventId);
              if (tie != extension.end() && tie->second > 0) copy.Duration += tie->second;
              played.push_back(copy);
            } else if (event.kind_code() == EventKind::Expression) {
              const int velocity = dynamic_velocity(score.Text_Strings(event.GlyphChar));
              // Leaves only this event's step; the loop goes on with the next slot.
              if (velocity < 0) return;
              ScoreEvent copy = event;
              copy.Kind = EventKind::Expression;
              copy.StaffY = channel;
              copy.Value = velocity;
              played.push_back(copy);
            } else if (event.kind_code() == EventKind::TieSlurStart) {
              look_up_tie(score, event, extension);
            }
          });
        }
      }
      // The staves were appended one after another, so the bar has to be ordered again as a whole.
      Midi_MPReorder(played);
    }
  }
}

}  // namespace vellora
