// vellora-batch: runs the program's commands on files, for end-to-end tests (see batch_session.h).

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_session.h"
#ifdef VELLORA_BATCH_PDF
#include "config/build_folders.h"
#include "qt/offscreen_printing.h"
#endif

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vellora-batch open SCORE.txt|SCORE.vel [save OUT.vel] translate write-bars OUT|-\n";
    return 2;
  }
  const std::vector<std::string> commands(argv + 1, argv + argc);
  vellora::batch::BatchSession session;
#ifdef VELLORA_BATCH_PDF
  // Qt starts only when a PDF file is asked for: every other command runs without it.
  std::unique_ptr<vellora::qt::OffscreenPrinting> printing;
  session.set_pdf_printing([&printing](const std::string& path) {
    if (!printing) printing = std::make_unique<vellora::qt::OffscreenPrinting>(vellora::build_font_folder());
    return printing->start_pdf_job(path);
  });
#endif
  return session.run(commands, std::cout, std::cerr) ? 0 : 1;
}
