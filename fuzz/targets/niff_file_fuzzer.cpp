// File > Load > Niff of any bytes, with a score open.

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora;
  fuzz::FuzzSession session;
  session.open_fixed_score();
  const ScoreTables before = session.app().score;
  const std::size_t messages = session.messages();
  // Only an import names the notation window "Untitled".
  session.app().Form1.set_caption("Notation - fixed score");
  const std::filesystem::path file = session.write("input.nif", data, size);
  session.click({"File", "Load", "Niff"}, file);
  if (session.app().Form1.caption() == "Notation - Untitled")
    session.check_taken_score(fuzz::FuzzSession::Taken::Imported);
  else
    fuzz::check_refused(session, before, messages);
  return 0;
}
