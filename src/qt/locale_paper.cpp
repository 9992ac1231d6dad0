#include "qt/locale_paper.h"

#include <langinfo.h>
#include <locale.h>

namespace vellora::qt {

namespace {

// glibc answers a numeric item of LC_PAPER in the place of the string's pointer.
int paper_number(nl_item item, locale_t locale) {
  union {
    char* text;
    unsigned int number;
  } answer{};
  answer.text = nl_langinfo_l(item, locale);
  return static_cast<int>(answer.number);
}

}  // namespace

QPageSize paper_of_size(int width, int height) {
  const QPageSize::PageSizeId id =
      QPageSize::id(QSizeF(width, height), QPageSize::Millimeter, QPageSize::FuzzyOrientationMatch);
  return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

QPageSize locale_paper() {
  // The environment's locale, read without making it the program's own.
  const locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return QPageSize(QPageSize::A4);
  const QPageSize paper =
      paper_of_size(paper_number(_NL_PAPER_WIDTH, locale), paper_number(_NL_PAPER_HEIGHT, locale));
  freelocale(locale);
  return paper;
}

}  // namespace vellora::qt
