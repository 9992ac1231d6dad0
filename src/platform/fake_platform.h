#pragma once
// Recording fakes of the platform services, for tests and for the headless batch driver.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "ui/recording_canvas.h"

namespace vellora::platform {

class FakeFonts : public Fonts {
 public:
  bool add_font(const std::string& path) override;
  void remove_font(const std::string& path) override;
  std::vector<std::string> added;
  std::vector<std::string> removed;
  bool refuse = false;
};

class FakeSounds : public Sounds {
 public:
  void play(const std::string& path, bool wait) override;
  struct Played {
    std::string path;
    bool wait;
  };
  std::vector<Played> played;
};

// A clock that moves only when told.
class FakeClock : public Clock {
 public:
  int64_t counter() override { return now; }
  int64_t frequency() override { return 1'000'000; }
  void sleep_until(int64_t count) override {
    if (count > now) now = count;
  }
  int64_t now = 0;
};

class FakeMidiOutput : public MidiOutput {
 public:
  int device_count() override { return static_cast<int>(devices.size()); }
  std::string device_name(int device) override;
  int open(int device) override;
  int short_message(uint32_t message) override;
  int reset() override;
  int close() override;

  // What a call on a closed output answers.
  static constexpr int kClosedResult = 5;

  std::vector<std::string> devices{"Software Synthesizer"};
  int open_result = 0;
  int opened_device = -2;  // -2: closed
  // Messages sent on the open output, each with the clock's count when it went (0 without one).
  std::vector<uint32_t> messages;
  std::vector<int64_t> sent_at;
  Clock* clock = nullptr;
  int refused = 0;  // messages sent while closed
  int resets = 0;
  int closes = 0;
};

class FakePrintJob : public PrintJob {
 public:
  ui::Canvas& page() override { return pages.back(); }
  double page_width() override { return printable_width; }
  double page_height() override { return printable_height; }
  double paper_height() override { return paper_height_twips; }
  void set_scale(double width, double height) override { scales.emplace_back(width, height); }
  void new_page() override { pages.emplace_back(); }
  bool end_document() override {
    ended = true;
    return end_answer;
  }
  std::vector<ui::RecordingCanvas> pages{1};
  bool ended = false;
  // What ending the document answers: false for a printer that refuses the job.
  bool end_answer = true;
  // An A4 sheet with a margin of a quarter inch all round, unless a test sets another.
  double paper_height_twips = 16838;
  double printable_width = 11186;
  double printable_height = 16118;
  // Every user scale set, in order.
  std::vector<std::pair<double, double>> scales;
};

class FakePrinters : public Printers {
 public:
  std::vector<std::string> names() override { return printer_names; }
  std::string default_printer() override;
  bool is_raw(const std::string& printer) override;
  std::unique_ptr<PrintJob> start_job(const std::string& printer, const std::string& title) override;
  std::unique_ptr<PrintJob> start_pdf_job(const std::string& path, const std::string& title) override;
  SendReport send_raw(const std::string& printer, const std::string& bytes) override;

  std::vector<std::string> printer_names{"Office Printer", "Generic"};
  // The system's default printer; the first listed while none is named.
  std::optional<std::string> default_name;
  // Listed printers that are raw queues.
  std::vector<std::string> raw_queues;
  // Listed printers that cannot be opened, and PDF files that cannot be written.
  std::vector<std::string> offline;
  bool pdf_refused = false;
  // Every job started from now on is refused when it ends.
  bool jobs_refused_at_end = false;
  // Jobs started, kept after they end so tests can read them; a PDF job has no printer and the
  // file's path.
  struct Job {
    std::string printer;
    std::string title;
    FakePrintJob* pages;
    std::string pdf_file;
  };
  std::vector<Job> jobs;
  // Raw jobs sent whole; raw_answer is what a queue that exists answers.
  struct Raw {
    std::string printer;
    std::string bytes;
  };
  std::vector<Raw> raw_jobs;
  SendReport raw_answer;

 private:
  std::unique_ptr<PrintJob> start(Job job);

  std::vector<std::unique_ptr<FakePrintJob>> owned_;
};

// Records what reached a port whole; answer is what every port answers.
class FakeEmbosserPort : public EmbosserPort {
 public:
  SendReport write(const std::string& port, const std::string& bytes) override;
  struct Written {
    std::string port;
    std::string bytes;
  };
  std::vector<Written> written;
  SendReport answer;
};

class FakeHelp : public Help {
 public:
  void show_contents() override { ++contents_shown; }
  void show_topic(int topic) override { topics.push_back(topic); }
  int contents_shown = 0;
  std::vector<int> topics;
};

class FakeClipboard : public Clipboard {
 public:
  std::string text() override { return content; }
  void set_text(const std::string& text) override { content = text; }
  std::string content;
};

// All the fakes together, handing out the Platform the application object takes.
struct FakePlatform {
  FakeFonts fonts;
  FakeSounds sounds;
  FakeClock clock;
  FakeMidiOutput midi;
  FakePrinters printers;
  FakeEmbosserPort embosser;
  FakeHelp help;
  FakeClipboard clipboard;

  FakePlatform() { midi.clock = &clock; }
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  Platform platform() { return Platform{fonts, sounds, clock, midi, printers, embosser, help, clipboard}; }
};

}  // namespace vellora::platform
