#include "qt/frame_box.h"

#include <qdrawutil.h>

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include "qt/conversions.h"

namespace vellora::qt {

namespace {

// The caption stands this far in from the frame's left edge, with a little room either side where
// the border is left out.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionRoom = 2;

}  // namespace

void FrameBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const QRect border = rect().adjusted(0, metrics.height() / 2, 0, 0);
  qDrawShadeRect(&painter, border, palette(), true, 1, 0);
  const QString caption = title();
  if (caption.isEmpty()) return;
  const QRect place(kCaptionIndent, 0, metrics.horizontalAdvance(strip_mnemonic(caption)) + 2 * kCaptionRoom,
                    metrics.height());
  painter.fillRect(place, palette().brush(backgroundRole()));
  style()->drawItemText(&painter, place, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                        caption, foregroundRole());
}

}  // namespace vellora::qt
