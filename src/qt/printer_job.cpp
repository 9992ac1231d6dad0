#include "qt/printer_job.h"

#include <sys/statvfs.h>

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/failure.h"
#include "base/file_io.h"
#include "qt/conversions.h"
#include "qt/locale_paper.h"
#include "qt/painter_canvas.h"

namespace vellora::qt {
namespace {

constexpr double kTwipsPerPoint = 20;
// The pens of printing are measured in dots of a 300 dpi printer (the Printer Resolution setting
// chooses among them): a finer printer draws each dot as wide as it is on such a sheet, so a line
// weighs the same on any printer and in a PDF file.
constexpr double kPenDotsPerInch = 300;

// Whether the file ends as a whole PDF file does: with its end-of-file marker.
bool ends_as_pdf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  constexpr std::streamoff kTail = 16;
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
  if (size <= 0) return false;
  file.seekg(std::max<std::streamoff>(size - kTail, 0));
  std::string tail(static_cast<size_t>(std::min(size, kTail)), '\0');
  file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  return file && tail.find("%%EOF") != std::string::npos;
}

// Why a file came out short: a full disk, when its disk has no room left.
std::string cut_short_cause(const std::filesystem::path& path) {
  struct statvfs disk {};
  if (::statvfs(path.parent_path().c_str(), &disk) == 0 && disk.f_bavail == 0)
    return save_failure_cause(ENOSPC);
  return "The file could not be written whole";
}

// Qt takes a file's name as text, in which a folder named in another encoding than UTF-8 loses its
// bytes: the printer is given the new file's name as the system spells it, or where that would not
// come back whole, the name the system gives the open file.
QString output_name(const FileReplacement& file) {
  const QByteArray bytes = QByteArray::fromStdString(file.path().native());
  const QString name = QFile::decodeName(bytes);
  if (QFile::encodeName(name) == bytes) return name;
  return QStringLiteral("/proc/self/fd/%1").arg(file.descriptor());
}

class QtPrintJob : public platform::PrintJob {
 public:
  // A PDF file's job prints into the new file of `file`, which takes the named file's place once
  // the document is ended.
  explicit QtPrintJob(std::unique_ptr<QPrinter> printer, std::unique_ptr<FileReplacement> file = nullptr)
      : file_(std::move(file)), printer_(std::move(printer)) {
    if (!painter_.begin(printer_.get())) return;
    const QRectF area = printer_->pageLayout().paintRect(QPageLayout::Point);
    set_scale(area.width() * kTwipsPerPoint, area.height() * kTwipsPerPoint);
  }
  bool started() const { return painter_.isActive(); }

  ui::Canvas& page() override { return *canvas_; }
  double page_width() override {
    return printer_->pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
  }
  double page_height() override {
    return printer_->pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
  }
  double paper_height() override {
    return printer_->pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint;
  }
  // The canvas is replaced in place, so that whoever draws on page() keeps drawing on it.
  void set_scale(double width, double height) override {
    const QRectF pixels = printer_->pageLayout().paintRectPixels(printer_->resolution());
    const double dpi = printer_->resolution();
    canvas_.emplace(painter_, pixels.size(), width, height, ui::kWhite, dpi, dpi / kPenDotsPerInch);
  }
  void new_page() override { printer_->newPage(); }
  bool end_document() override {
    if (!painter_.end() || printer_->printerState() == QPrinter::Error) return false;
    if (file_) {
      // Qt's PDF writer says nothing of a write that failed: a file cut short (the disk full) is
      // known by its missing end.
      if (!ends_as_pdf(file_->path())) fail(kFailurePathAccess, cut_short_cause(file_->path()));
      file_->put_in_place();
    }
    return true;
  }

 private:
  // Made before the printer and gone after it: the printer has closed the new file by then.
  std::unique_ptr<FileReplacement> file_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::optional<PainterCanvas> canvas_;
};

std::unique_ptr<platform::PrintJob> started(std::unique_ptr<QPrinter> printer,
                                            std::unique_ptr<FileReplacement> file = nullptr) {
  auto job = std::make_unique<QtPrintJob>(std::move(printer), std::move(file));
  if (!job->started()) return nullptr;
  return job;
}

}  // namespace

std::unique_ptr<platform::PrintJob> start_printer_job(const std::string& printer, const std::string& title) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(to_qstring(printer));
  if (info.isNull()) return nullptr;
  auto qprinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  // Qt keeps the paper it starts with whenever the queue has that size too: the queue's own paper
  // is set, so that a Letter queue prints on Letter. A queue that names none (a raw one) takes the
  // locale's, as a PDF file does.
  const QPageSize paper = info.defaultPageSize();
  qprinter->setPageSize(paper.isValid() ? paper : locale_paper());
  qprinter->setDocName(to_qstring(title));
  return started(std::move(qprinter));
}

std::unique_ptr<platform::PrintJob> start_pdf_job(const std::string& path, const std::string& title,
                                                  int dots_per_inch) {
  // The file is printed beside its place under a name of its own, as every save is made, so that
  // a file that cannot be made says why and a print that fails leaves the file there as it was.
  auto file = std::make_unique<FileReplacement>(path);
  auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  qprinter->setOutputFormat(QPrinter::PdfFormat);
  qprinter->setOutputFileName(output_name(*file));
  qprinter->setResolution(dots_per_inch);
  // A PDF file has no queue to give its paper: it takes the locale's, as the printers set up for
  // that locale do, and names it in the file as the page's size.
  qprinter->setPageSize(locale_paper());
  qprinter->setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
  qprinter->setDocName(to_qstring(title));
  return started(std::move(qprinter), std::move(file));
}

}  // namespace vellora::qt
