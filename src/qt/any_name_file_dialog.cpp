#include "qt/any_name_file_dialog.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vellora::qt {

void AnyNameFileDialog::accept() {
  const QStringList files = selectedFiles();
  if (fileMode() == QFileDialog::AnyFile && files.size() == 1) {
    const QFileInfo chosen(files.front());
    const long longest = ::pathconf(QFile::encodeName(chosen.path()).constData(), _PC_NAME_MAX);
    if (!chosen.exists() && longest > 0 && QFile::encodeName(chosen.fileName()).size() > longest) {
      // No file of that name can be there to be replaced, so nothing is left to ask.
      QDialog::accept();
      return;
    }
  }
  QFileDialog::accept();
}

}  // namespace vellora::qt
