#include "support/fuzz/start_up_before_preferences.h"

#include <algorithm>
#include <string>

#include "app/startup.h"
#include "support/fuzz/fuzz_session.h"

namespace vellora::fuzz {

namespace {

// Of the score, the part sets its pages, its events a bar and its event numbering: those are put
// back, where copying the score whole would cost more than the part itself. The proof finds the
// score whole as the part leaves it after they are put back, or the part is not left out.
void put_back_score(ScoreTables& score, const ScoreTables& taken) {
  score.Last_Page = taken.Last_Page;
  score.Max_Events_Per_Bar = taken.Max_Events_Per_Bar;
  score.Event_Locator = taken.Event_Locator;
  score.Last_Event_Id = taken.Last_Event_Id;
}

// The parts but the score, which is put back by put_back_score.
ProgramParts without_score(const ProgramParts& parts) {
  ProgramParts values;
  for (std::size_t part = 0; part < static_cast<std::size_t>(ProgramPart::Count); ++part)
    if (const auto p = static_cast<ProgramPart>(part); p != ProgramPart::Score && parts.has(p)) values.add(p);
  return values;
}

}  // namespace

void StartUpBeforePreferences::put_back(Application& app, const ProgramState& state,
                                        const ScoreTables& score) const {
  state.put_back_values(app, without_score(changed_));
  if (changed_.has(ProgramPart::Score)) put_back_score(app.score, score);
  state.put_back_controls(app, controls_changed_);
}

void StartUpBeforePreferences::prove(FuzzSession& session, FailureScope& scope) {
  Application& app = session.app();
  const std::string& clipboard = session.clipboard();
  const std::unique_ptr<ProgramState> before = ProgramState::take(app, clipboard);
  const PitchTables pitch = app.pitch;
  const std::string command_line = app.main_frame.Command_Line;
  const bool staves_change_armed = app.settings_dialog.Staves_Change_Armed;
  const std::size_t messages = session.messages();
  const ScoreTables score_before = app.score;
  start_up_before_preferences(app, scope);
  after_ = ProgramState::take(app, clipboard);
  score_after_ = app.score;
  changed_ = before->parts_unlike(*after_);
  controls_changed_ = after_->controls_unlike(*before);
  proven_ = !scope.pending() && session.messages() == messages && app.pitch.Note_Names == pitch.Note_Names &&
            app.pitch.Key_Letters == pitch.Key_Letters && app.main_frame.Command_Line == command_line &&
            app.settings_dialog.Staves_Change_Armed == staves_change_armed &&
            !changed_.has(ProgramPart::Controls);
  if (!*proven_) return;
  // Back to what the part found, and forth to what it left, by the parts and controls alone.
  put_back(app, *before, score_before);
  proven_ = !before->difference(app, clipboard);
  put_back(app, *after_, score_after_);
  proven_ = *proven_ && !after_->difference(app, clipboard);
}

bool StartUpBeforePreferences::leaves_as_first_time(FuzzSession& session, FailureScope& scope) const {
  Application& app = session.app();
  const std::unique_ptr<ProgramState> before = ProgramState::take(app, session.clipboard());
  const PitchTables pitch = app.pitch;
  start_up_before_preferences(app, scope);
  const std::unique_ptr<ProgramState> now = ProgramState::take(app, session.clipboard());
  // What it changed, it set as the first time; it changed nothing else.
  const ProgramParts unlike_first = now->parts_unlike(*after_);
  const ProgramParts changed = before->parts_unlike(*now);
  for (std::size_t part = 0; part < static_cast<std::size_t>(ProgramPart::Count); ++part) {
    const auto p = static_cast<ProgramPart>(part);
    if (changed_.has(p) ? unlike_first.has(p) : changed.has(p)) return false;
  }
  const auto in = [](const std::vector<ProgramState::ControlPlace>& places,
                     const ProgramState::ControlPlace& c) {
    return std::any_of(places.begin(), places.end(), [&](const ProgramState::ControlPlace& p) {
      return p.window == c.window && p.control == c.control;
    });
  };
  for (const ProgramState::ControlPlace& c : now->controls_unlike(*after_))
    if (in(controls_changed_, c)) return false;
  for (const ProgramState::ControlPlace& c : now->controls_unlike(*before))
    if (!in(controls_changed_, c)) return false;
  return !scope.pending() && app.pitch.Note_Names == pitch.Note_Names &&
         app.pitch.Key_Letters == pitch.Key_Letters;
}

void StartUpBeforePreferences::run(FuzzSession& session, FailureScope& scope) {
  Application& app = session.app();
  if (!proven_) return prove(session, scope);
  if (!*proven_) return start_up_before_preferences(app, scope);
  if (session.comparing_replays()) {
    if (!leaves_as_first_time(session, scope))
      finding("the start-up's part that reads no preferences left other than it did the first time");
    return;
  }
  put_back(app, *after_, score_after_);
  ++left_out_;
}

}  // namespace vellora::fuzz
