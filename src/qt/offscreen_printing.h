#pragma once
// Printing to PDF files from a program without windows (the batch driver): a Qt application object
// off screen, when none exists yet, with the program's music font installed.

#include <memory>
#include <string>

#include "platform/platform.h"

namespace vellora::qt {

class OffscreenPrinting {
 public:
  // `font_dir` holds the program's fonts ("vellora.ttf").
  explicit OffscreenPrinting(const std::string& font_dir);
  ~OffscreenPrinting();
  OffscreenPrinting(const OffscreenPrinting&) = delete;
  OffscreenPrinting& operator=(const OffscreenPrinting&) = delete;

  // A print job whose pages go into the PDF file `path`; none when it cannot be written.
  std::unique_ptr<platform::PrintJob> start_pdf_job(const std::string& path);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vellora::qt
