/*
 * Builds the print dialog in code and turns its widgets into a printer answer. The constructor
 * fills the widgets from the request, lays them out and only then connects their signals. From
 * then on each connected change runs update_state(), which decides whether OK can be pressed. The
 * caller reads the result with answer(), which looks at the widgets directly, so the dialog keeps
 * no second copy of the choices.
 */
#include "qt/print_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/any_name_file_dialog.h"
#include "qt/conversions.h"

namespace vellora::qt {

namespace {

constexpr int kMostCopies = 999;

// A label that names its control to the keyboard (its mnemonic) and to a screen reader.
QLabel* label_for(const QString& caption, QWidget* control) {
  auto* label = new QLabel(caption);
  label->setBuddy(control);
  // The screen reader's name comes from the caption, without the mnemonic and the colon.
  control->setAccessibleName(strip_mnemonic(caption).remove(u':'));
  return label;
}

QSpinBox* spin_box(const char* name, int least, int most, int value) {
  auto* box = new QSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(least, most);
  // std::clamp needs least <= most, which callers must ensure.
  box->setValue(std::clamp(value, least, most));
  return box;
}

}  // namespace

PrintDialog::PrintDialog(const ui::PrinterRequest& request, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Print"));
  setAccessibleName(QStringLiteral("Print"));

  printer_ = new QComboBox;
  printer_->setObjectName(QStringLiteral("printer"));
  for (std::size_t i = 0; i < request.printers.size(); ++i)
    printer_->addItem(to_qstring(request.printers[i]), static_cast<int>(i));
  // Each entry carries its answer as item data: a printer its index in the request, this one
  // kPdfFile. It is added last, so its position equals the number of printers.
  printer_->addItem(QStringLiteral("PDF file"), ui::PrinterAnswer::kPdfFile);
  const int printers = static_cast<int>(request.printers.size());
  // A current printer outside the list falls back to the first entry, which is the PDF file when
  // no printers are installed.
  if (request.current == ui::PrinterAnswer::kPdfFile)
    printer_->setCurrentIndex(printers);
  else
    printer_->setCurrentIndex(request.current >= 0 && request.current < printers ? request.current : 0);

  pdf_file_ = new QLineEdit;
  pdf_file_->setObjectName(QStringLiteral("pdf_file"));
  browse_ = new QPushButton(QStringLiteral("&Browse..."));
  browse_->setObjectName(QStringLiteral("browse"));
  browse_->setAccessibleName(QStringLiteral("Browse"));
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(pdf_file_, 1);
  file_row->addWidget(browse_);

  auto* destination = new QFormLayout;
  destination->addRow(label_for(QStringLiteral("&Printer:"), printer_), printer_);
  destination->addRow(label_for(QStringLiteral("&File name:"), pdf_file_), file_row);

  // The range opens on the pages offered, as the page range is chosen.
  all_pages_ = new QRadioButton(QStringLiteral("&All pages"));
  all_pages_->setObjectName(QStringLiteral("all_pages"));
  page_range_ = new QRadioButton(QStringLiteral("Pa&ges"));
  page_range_->setObjectName(QStringLiteral("page_range"));
  page_range_->setChecked(true);
  // Bounds that make no sense still give a valid range: a request for pages 0 to 0 becomes 1 to 1,
  // and a maximum below the minimum is raised to it.
  const int least = std::max(request.min_page, 1);
  const int most = std::max(request.max_page, least);
  from_page_ = spin_box("from_page", least, most, request.from_page);
  to_page_ = spin_box("to_page", least, most, request.to_page);
  auto* pages_row = new QHBoxLayout;
  pages_row->addWidget(page_range_);
  pages_row->addWidget(label_for(QStringLiteral("Fr&om:"), from_page_));
  pages_row->addWidget(from_page_);
  pages_row->addWidget(label_for(QStringLiteral("&To:"), to_page_));
  pages_row->addWidget(to_page_);
  pages_row->addStretch(1);
  auto* range = new QGroupBox(QStringLiteral("Print range"));
  // Both radio buttons end up as children of this group box, and sharing a parent is what makes
  // them exclude each other.
  auto* range_rows = new QVBoxLayout(range);
  range_rows->addWidget(all_pages_);
  range_rows->addLayout(pages_row);

  copies_ = spin_box("copies", 1, kMostCopies, 1);
  auto* copies_row = new QFormLayout;
  copies_row->addRow(label_for(QStringLiteral("&Copies:"), copies_), copies_);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* rows = new QVBoxLayout(this);
  rows->addLayout(destination);
  rows->addWidget(range);
  rows->addLayout(copies_row);
  rows->addWidget(buttons_);

  // Connected last, because update_state() uses widgets from every section above and the initial
  // values must not trigger it halfway through.
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
  connect(printer_, &QComboBox::currentIndexChanged, this, [this] { update_state(); });
  connect(pdf_file_, &QLineEdit::textChanged, this, [this] { update_state(); });
  // This one signal covers both radio buttons, since choosing the page range switches this one
  // off.
  connect(all_pages_, &QRadioButton::toggled, this, [this] { update_state(); });
  // Typing a page number chooses the range of pages.
  for (QSpinBox* page : {from_page_, to_page_})
    connect(page, &QSpinBox::valueChanged, this, [this] {
      page_range_->setChecked(true);
      update_state();
    });
  // No signal has reported the initial values, so the enabled states are set once by hand.
  update_state();
}

// Compares the item data, not the position in the list, so kPdfFile must never equal a printer's
// index.
bool PrintDialog::to_pdf() const { return printer_->currentData().toInt() == ui::PrinterAnswer::kPdfFile; }

void PrintDialog::update_state() {
  pdf_file_->setEnabled(to_pdf());
  browse_->setEnabled(to_pdf());
  // The order of the pages matters only when the range is chosen: from 5 to 3 blocks OK, but not
  // with all pages selected.
  const bool range_ok = all_pages_->isChecked() || from_page_->value() <= to_page_->value();
  // A name of nothing but spaces counts as missing, matching the trimming in answer().
  const bool file_ok = !to_pdf() || !pdf_file_->text().trimmed().isEmpty();
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(range_ok && file_ok);
}

void PrintDialog::browse() {
  AnyNameFileDialog dialog(this, QStringLiteral("Print into PDF File"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("PDF Files (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (!pdf_file_->text().isEmpty()) dialog.selectFile(pdf_file_->text());
  // Cancelling leaves the name as it was; a chosen file replaces it, and the text change runs
  // update_state().
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    pdf_file_->setText(dialog.selectedFiles().front());
}

ui::PrinterAnswer PrintDialog::answer() const {
  ui::PrinterAnswer answer;
  answer.printer = printer_->currentData().toInt();
  // The name is handed on as bytes in the file system's encoding, and only for a PDF file; for a
  // printer the field keeps its default even if a name was typed earlier.
  if (to_pdf()) answer.pdf_file = QFile::encodeName(pdf_file_->text().trimmed()).toStdString();
  answer.all_pages = all_pages_->isChecked();
  // The page numbers are filled in even when all pages are chosen, so all_pages has to be checked
  // first.
  answer.from_page = from_page_->value();
  answer.to_page = to_page_->value();
  answer.copies = copies_->value();
  return answer;
}

}  // namespace vellora::qt
