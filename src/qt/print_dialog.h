#pragma once
// The print dialog: the installed printers and a PDF file, the range of pages (all, or from one page
// to another) and the number of copies. It takes only what can be printed: pages within the
// request's bounds, a range that does not run backwards and, for a PDF file, the file's name.

#include <QDialog>
#include <optional>

#include "ui/dialog_service.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vellora::qt {

class PrintDialog : public QDialog {
 public:
  PrintDialog(const ui::PrinterRequest& request, QWidget* parent);

  // The choices as they stand.
  ui::PrinterAnswer answer() const;

 private:
  bool to_pdf() const;
  // The file name and Browse serve the PDF file only; OK waits for a range and a file name.
  void update_state();
  void browse();

  QComboBox* printer_;
  QLineEdit* pdf_file_;
  QPushButton* browse_;
  QRadioButton* all_pages_;
  QRadioButton* page_range_;
  QSpinBox* from_page_;
  QSpinBox* to_page_;
  QSpinBox* copies_;
  QDialogButtonBox* buttons_;
};

}  // namespace vellora::qt
