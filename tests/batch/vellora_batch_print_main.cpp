// vellora-batch-print: vellora-batch's commands, and print-pdf with them, which needs the Qt front
// end to make a PDF file. Qt starts only when a PDF file is asked for.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_session.h"
#include "config/build_folders.h"
#include "qt/offscreen_printing.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vellora-batch-print open SCORE [beam] print-pdf OUT.pdf\n";
    return 2;
  }
  const std::vector<std::string> commands(argv + 1, argv + argc);
  vellora::batch::BatchSession session;
  std::unique_ptr<vellora::qt::OffscreenPrinting> printing;
  session.set_pdf_printing([&printing](const std::string& path) {
    if (!printing) printing = std::make_unique<vellora::qt::OffscreenPrinting>(vellora::build_font_folder());
    return printing->start_pdf_job(path);
  });
  return session.run(commands, std::cout, std::cerr) ? 0 : 1;
}
