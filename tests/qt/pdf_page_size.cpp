/*
 * Runs pdfinfo on the file and returns the trimmed text after its page size label, or an empty
 * string if the wait fails or no line has it.
 */
#include "qt/pdf_page_size.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vellora::test {

std::string pdf_page_size(const std::string& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  if (!info.waitForFinished()) return {};
  const QString label = QStringLiteral("Page size:");
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(label)) return line.mid(label.size()).trimmed().toStdString();
  return {};
}

}  // namespace vellora::test
