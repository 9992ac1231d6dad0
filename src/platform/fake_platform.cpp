/*
 * Plays the platform's fonts, sounds, MIDI output, printers and embosser port in memory: what the
 * calls are given is appended to lists, and answers come from fields set beforehand. The MIDI
 * output remembers its open device, with -2 for closed. FakePrinters owns the jobs it starts, so
 * their pages can be read after the caller has dropped its handle.
 */
#include "platform/fake_platform.h"

#include <algorithm>

namespace vellora::platform {

bool FakeFonts::add_font(const std::string& path) {
  if (refuse) return false;
  added.push_back(path);
  return true;
}

void FakeFonts::remove_font(const std::string& path) { removed.push_back(path); }

void FakeSounds::play(const std::string& path, bool wait) { played.push_back({path, wait}); }

std::string FakeMidiOutput::device_name(int device) {
  if (device < 0 || device >= device_count()) return {};
  return devices[static_cast<size_t>(device)];
}

int FakeMidiOutput::open(int device) {
  // A refused open leaves the earlier device, if there was one, as it stood; the number is not
  // compared with the device list.
  if (open_result == 0) opened_device = device;
  return open_result;
}

int FakeMidiOutput::short_message(uint32_t message) {
  if (opened_device == -2) {
    ++refused;
    return kClosedResult;
  }
  // The two lists grow together, so one index gives a message and its counter reading, which is 0
  // without a clock.
  messages.push_back(message);
  sent_at.push_back(clock != nullptr ? clock->counter() : 0);
  return 0;
}

int FakeMidiOutput::reset() {
  ++resets;
  return opened_device == -2 ? kClosedResult : 0;
}

int FakeMidiOutput::close() {
  ++closes;
  if (opened_device == -2) return kClosedResult;
  opened_device = -2;
  return 0;
}

std::string FakePrinters::default_printer() {
  // A name set here is returned even when it is empty or not among printer_names.
  if (default_name) return *default_name;
  return printer_names.empty() ? std::string() : printer_names.front();
}

bool FakePrinters::is_raw(const std::string& printer) {
  return std::find(raw_queues.begin(), raw_queues.end(), printer) != raw_queues.end();
}

namespace {
// Hands the caller a job whose pages stay with FakePrinters after the caller lets it go.
class BorrowedPrintJob : public PrintJob {
 public:
  // The target must outlive this handle, which holds only a reference.
  explicit BorrowedPrintJob(FakePrintJob& target) : target_(target) {}
  ui::Canvas& page() override { return target_.page(); }
  double page_width() override { return target_.page_width(); }
  double page_height() override { return target_.page_height(); }
  double paper_height() override { return target_.paper_height(); }
  void set_scale(double width, double height) override { target_.set_scale(width, height); }
  void new_page() override { target_.new_page(); }
  bool end_document() override { return target_.end_document(); }

 private:
  FakePrintJob& target_;
};
}  // namespace

std::unique_ptr<PrintJob> FakePrinters::start(Job job) {
  // The job is stored first, since both the record in jobs and the handle returned refer to this
  // one object. The answer for its end is copied now: changing jobs_refused_at_end later does not
  // reach a job already started.
  owned_.push_back(std::make_unique<FakePrintJob>());
  owned_.back()->end_answer = !jobs_refused_at_end;
  job.pages = owned_.back().get();
  jobs.push_back(std::move(job));
  return std::make_unique<BorrowedPrintJob>(*owned_.back());
}

std::unique_ptr<PrintJob> FakePrinters::start_job(const std::string& printer, const std::string& title) {
  // Either refusal returns before start, so it leaves no record in jobs.
  if (std::find(printer_names.begin(), printer_names.end(), printer) == printer_names.end()) return nullptr;
  if (std::find(offline.begin(), offline.end(), printer) != offline.end()) return nullptr;
  return start({printer, title, nullptr, {}});
}

std::unique_ptr<PrintJob> FakePrinters::start_pdf_job(const std::string& path, const std::string& title) {
  if (pdf_refused) return nullptr;
  return start({{}, title, nullptr, path});
}

SendReport FakePrinters::send_raw(const std::string& printer, const std::string& bytes) {
  if (std::find(printer_names.begin(), printer_names.end(), printer) == printer_names.end())
    return {SendResult::NotOpened, "the queue " + printer + " does not exist"};
  if (raw_answer.result == SendResult::Sent) raw_jobs.push_back({printer, bytes});
  return raw_answer;
}

SendReport FakeEmbosserPort::write(const std::string& port, const std::string& bytes) {
  // A refused text leaves no record; the port name is not checked.
  if (answer.result == SendResult::Sent) written.push_back({port, bytes});
  return answer;
}

}  // namespace vellora::platform
