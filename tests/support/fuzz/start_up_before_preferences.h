#pragma once
// The part of the start-up that reads no preferences (the splash, the fonts, the note-name and
// six-key tables, the editing state and the tools at their start), for the input that starts the
// program again with a preferences file of its own. Run on the program as the session's reset
// leaves it, that part reads the same tables and sets the same values every time. The first time,
// it is taken what it changes: it reports no failure, leaves the pitch tables, the command line and
// the settings dialog's armed staves box as they were, changes no menu and no control but in what
// it holds, and putting the parts and controls it changed back and forth between the program
// before and after it leaves the program as each was (a ProgramState). From then on those parts
// and controls are put to what it leaves in place of running it. Where the session compares
// replays, it runs every time, and leaving other than it did the first time is a finding.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "app/application.h"
#include "base/failure_scope.h"
#include "support/fuzz/program_parts.h"
#include "support/fuzz/program_state.h"

namespace vellora::fuzz {

class FuzzSession;

class StartUpBeforePreferences {
 public:
  // Where the session compares replays, the part runs, and is checked to change nothing once
  // proven to.
  void run(FuzzSession& session, FailureScope& scope);
  // How many times the part was left out.
  std::size_t left_out() const { return left_out_; }

 private:
  // Puts the parts and controls the part changed to `state`, the score's to `score`.
  void put_back(Application& app, const ProgramState& state, const ScoreTables& score) const;
  // Runs the part and takes what it changed, or leaves proven_ false.
  void prove(FuzzSession& session, FailureScope& scope);
  // Runs the part: whether it set the parts and controls it changed the first time as it set them
  // then, and changed nothing else.
  bool leaves_as_first_time(FuzzSession& session, FailureScope& scope) const;

  std::optional<bool> proven_;
  // What the part leaves, and the parts and controls in which that differs from what it found.
  std::unique_ptr<ProgramState> after_;
  ScoreTables score_after_;
  ProgramParts changed_;
  std::vector<ProgramState::ControlPlace> controls_changed_;
  std::size_t left_out_ = 0;
};

}  // namespace vellora::fuzz
