#pragma once
// A file dialog that hands over every name typed into it. Qt's own stays open without a word when
// a new file's name is longer than its folder takes; this one takes the name, so that the save
// that follows says why the file cannot be written.

#include <QFileDialog>

namespace vellora::qt {

class AnyNameFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override;
};

}  // namespace vellora::qt
