#pragma once
// vellora-batch: the commands a user would give, run on an application object with the fake
// platform and scripted dialogs, so that whole roads of the program run on fixture files.
//   midi-shortest N    the MIDI tab's Shortest Note: N notes per crotchet (2, 4, 8 or 16), the
//                      finest a later File > Load > Midi writes
//   open FILE          a score: ".txt" is a score written as text (batch/score_text.h), ".vel" a
//                      score file, loaded with File > Load > Vellora; ".mid" a Standard MIDI
//                      File, imported with File > Load > Midi; ".nif" a NIFF file, imported
//   save FILE          File > Save > Vellora: the score as a ".vel" score file
//   translate          the Translate command
//   write-bars FILE    the braille of every bar as the translation made it, stave by stave ("-" is
//                      standard output)
//   save-braille FILE  File > Save > Braille Music: the braille document as a ".brm" file
//   beam               Auto Beam on and the whole score rebuilt, so that its short notes are
//                      beamed as the notation editor beams them while Auto Beam is on
//   print-pdf FILE     the first page of the score printed on one sheet of a PDF file (only in
//                      vellora-batch-print, which has the Qt front end to make PDF files)
// Every message box the program shows is reported as it comes.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "base/table.h"

namespace vellora {
struct ScoreTables;
}

namespace vellora::platform {
class PrintJob;
}

namespace vellora::test {
struct TestApp;
}

namespace vellora::batch {

class BatchSession {
 public:
  BatchSession();
  ~BatchSession();

  // Runs the commands in order; false after the first that fails, with the reason in `errors`.
  bool run(const std::vector<std::string>& commands, std::ostream& out, std::ostream& errors);

  test::TestApp& app() { return *app_; }

  // Opens a print job writing the PDF file of the path given; none when it cannot.
  using PdfJobStarter = std::function<std::unique_ptr<platform::PrintJob>(const std::string& path)>;
  void set_pdf_printing(PdfJobStarter start) { start_pdf_job_ = std::move(start); }

  // Whether every translation's bars are kept for write-bars (the default). Keeping them copies
  // every bar at each translation, which a measurement of the program's own work leaves out.
  void keep_bars_for_writing(bool keep) { keep_bars_ = keep; }

 private:
  bool choose_shortest_note(const std::string& notes, std::ostream& errors);
  bool open(const std::string& path, std::ostream& errors);
  bool import_midi(const std::string& path, std::ostream& errors);
  bool open_score_file(const std::string& path, std::ostream& errors);
  bool save(const std::string& path, std::ostream& errors);
  bool write_bars(const std::string& path, std::ostream& out, std::ostream& errors);
  bool save_braille(const std::string& path, std::ostream& errors);
  bool print_pdf(const std::string& path, std::ostream& errors);

  std::unique_ptr<test::TestApp> app_;
  PdfJobStarter start_pdf_job_;
  // The bars as the last translation left them, before the document layout changed them, as
  // write-bars writes them; empty before the first translation.
  std::string translated_bars_;
  bool keep_bars_ = true;
};

// The braille of every bar: a line "stave N" before each stave's bars, then one line per bar.
void append_bar_braille(const ScoreTables& score, const Table<std::string, 3>& bars, std::string& out);

}  // namespace vellora::batch
