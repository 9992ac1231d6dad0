// The Styles menu's User command with any bytes as the user style file, with a score open: the
// style's settings are taken or refused with a message, and the score is translated under them.

#include "fuzz_session.h"
#include "support/score_consistency.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora;
  static fuzz::FuzzSession session(fuzz::Start::FixedScore);
  const fuzz::FuzzSession::Input running = session.begin_input(data, size);
  const ScoreTables& before = session.start_score();
  session.write_program_file("User.sty", data, size);
  session.click({"Usr"}, std::nullopt);
  const ScoreTables& after = session.app().score;
  fuzz::check(test::score_inconsistency(after), "the score after a style");
  // The translation marks spans in the events it reads; every event stays where it was.
  if (!(after.Event_Locator == before.Event_Locator) || after.Last_Event_Id != before.Last_Event_Id)
    fuzz::finding("a style moved the score's events");
  return 0;
}
