#pragma once
// What the program needs of the machine beyond windows: fonts, sounds, the clock, MIDI output,
// printers, embosser ports, help and the clipboard. Each has a Linux implementation and a
// recording fake (fake_platform.h), so the whole program runs headless in tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace vellora::platform {

class Fonts {
 public:
  virtual ~Fonts() = default;
  // Makes a font file available to the program for as long as it runs; false when it cannot.
  virtual bool add_font(const std::string& path) = 0;
  virtual void remove_font(const std::string& path) = 0;
};

class Sounds {
 public:
  virtual ~Sounds() = default;
  // Plays a sound file; a missing file is silent. wait: return only when it has played.
  virtual void play(const std::string& path, bool wait) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // A monotonic count and its frequency per second (64-bit, never wraps).
  virtual int64_t counter() = 0;
  virtual int64_t frequency() = 0;
  // Waits until the count reaches `count` (returns at once when it has).
  virtual void sleep_until(int64_t count) = 0;
};

class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual int device_count() = 0;
  virtual std::string device_name(int device) = 0;
  // device -1 is the default device; returns 0 on success, an error code otherwise. Opening
  // while open closes the open device first.
  virtual int open(int device) = 0;
  // A short message packed status | data1 << 8 | data2 << 16; an error code while closed.
  virtual int short_message(uint32_t message) = 0;
  // Every note off on every channel; an error code while closed.
  virtual int reset() = 0;
  // An error code while closed.
  virtual int close() = 0;
};

// One print job: sheets drawn through the canvas. Until set_scale is called the page is measured in
// twips across its printable area; afterwards in the scale given, which spans that area. Pen
// widths are in dots of a 300 dpi printer, as wide on paper whatever the printer's own resolution,
// and font sizes in points, whatever the scale.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual ui::Canvas& page() = 0;
  // The printable area, in twips.
  virtual double page_width() = 0;
  virtual double page_height() = 0;
  // The height of the paper itself, in twips.
  virtual double paper_height() = 0;
  // The user scale of the page from now on: `width` x `height` units over the printable area.
  virtual void set_scale(double width, double height) = 0;
  virtual void new_page() = 0;
  // Ends the document; false when the printer refused it.
  virtual bool end_document() = 0;
};

// What became of bytes sent to an embosser: sent whole, refused before anything was written (the
// device or queue could not be opened), or cut short while being written or sent.
enum class SendResult { Sent, NotOpened, NotSent };

// The result of a send, and when the bytes did not all go, why, in words for the user that name the
// device or queue: "LPT1: (/dev/lp0) does not exist", "the CUPS queue Embosser is not accepting
// jobs". The cause is UTF-8 text, as the system gives its names and messages.
struct SendReport {
  SendResult result = SendResult::Sent;
  std::string cause;
};

class Printers {
 public:
  virtual ~Printers() = default;
  virtual std::vector<std::string> names() = 0;
  virtual std::string default_printer() = 0;
  // Whether the printer is a raw queue: one with no driver, which hands the device every job as it
  // is sent (an embosser's). Staff notation sent there comes out as the page description's bytes.
  virtual bool is_raw(const std::string& printer) = 0;
  virtual std::unique_ptr<PrintJob> start_job(const std::string& printer, const std::string& title) = 0;
  // A job whose sheets become the pages of the PDF file `path` (file-system encoding), which is
  // replaced only when the job ends well. Failure 75 saying why when the file cannot be made or put
  // in its place (a missing folder, a name too long, a read-only disk); none when the printing
  // cannot begin.
  virtual std::unique_ptr<PrintJob> start_pdf_job(const std::string& path, const std::string& title) = 0;
  // Raw bytes to a printer queue as one job, passed to the device as they are (the embosser as an
  // installed printer).
  virtual SendReport send_raw(const std::string& printer, const std::string& bytes) = 0;
};

class EmbosserPort {
 public:
  virtual ~EmbosserPort() = default;
  // Writes bytes to the device of "LPT1:", "LPT2:", "COM1:" or "COM2:"; any other name is not opened.
  virtual SendReport write(const std::string& port, const std::string& bytes) = 0;
};

class Help {
 public:
  virtual ~Help() = default;
  virtual void show_contents() = 0;
  virtual void show_topic(int topic) = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string text() = 0;
  virtual void set_text(const std::string& text) = 0;
};

// The set of platform services the application object is given.
struct Platform {
  Fonts& fonts;
  Sounds& sounds;
  Clock& clock;
  MidiOutput& midi;
  Printers& printers;
  EmbosserPort& embosser;
  Help& help;
  Clipboard& clipboard;
};

}  // namespace vellora::platform
