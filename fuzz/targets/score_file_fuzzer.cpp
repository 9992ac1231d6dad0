// File > Load > Vellora of any bytes (every version, the title page inside), with a score open.

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora;
  fuzz::FuzzSession session;
  session.open_fixed_score();
  const ScoreTables before = session.app().score;
  const std::size_t messages = session.messages();
  const std::filesystem::path file = session.write("input.vel", data, size);
  session.app().MDIForm1.File_Path.clear();
  session.click({"VelloraLoad"}, file);
  if (session.loaded(file))
    session.check_taken_score(fuzz::FuzzSession::Taken::Loaded);
  else
    fuzz::check_refused(session, before, messages);
  return 0;
}
