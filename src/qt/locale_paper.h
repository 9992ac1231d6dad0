#pragma once
// The paper the locale gives (LC_PAPER): what a PDF file is printed on, as a CUPS queue's sheets
// are on the paper the queue gives.

#include <QPageSize>

namespace vellora::qt {

// The standard paper of `width` by `height` millimetres, as a locale gives its paper in whole
// millimetres (Letter is 216 by 279); A4 for a size that is no standard paper.
QPageSize paper_of_size(int width, int height);

// The paper of the locale the environment names for LC_PAPER (LC_ALL, LC_PAPER, LANG), A4 when that
// locale is not installed.
QPageSize locale_paper();

}  // namespace vellora::qt
