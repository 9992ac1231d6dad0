// The Styles menu's User command with any bytes as the user style file, with a score open: the
// style's settings are taken or refused with a message, and the score is translated under them.

#include "support/fuzz/fuzz_inputs.h"
#include "support/score_consistency.h"

namespace vellora::fuzz {

namespace {

void run_style_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size);
  const ScoreTables& before = session.start_score();
  session.write_program_file("User.sty", data, size);
  session.click({"Usr"}, std::nullopt);
  const ScoreTables& after = session.app().score;
  check(test::score_inconsistency(after), "the score after a style");
  // The translation marks spans in the events it reads; every event stays where it was.
  if (!(after.Event_Locator == before.Event_Locator) || after.Last_Event_Id != before.Last_Event_Id)
    finding("a style moved the score's events");
}

}  // namespace

const FuzzInput kStyleFileInput{"style_file", Start::FixedScore, run_style_file};

}  // namespace vellora::fuzz
