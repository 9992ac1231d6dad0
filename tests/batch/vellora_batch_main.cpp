// vellora-batch: runs the program's commands on files, for end-to-end tests (see batch_session.h).
// It links no Qt, so it starts as quickly as the library allows; vellora-batch-print runs the same
// commands and prints PDF files too.

#include <iostream>
#include <string>
#include <vector>

#include "batch/batch_session.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vellora-batch [midi-shortest 2|4|8|16] open SCORE.txt|SCORE.vel|F.mid [save "
                 "OUT.vel] translate write-bars OUT|-\n";
    return 2;
  }
  const std::vector<std::string> commands(argv + 1, argv + argc);
  vellora::batch::BatchSession session;
  return session.run(commands, std::cout, std::cerr) ? 0 : 1;
}
