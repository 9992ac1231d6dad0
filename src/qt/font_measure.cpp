#include "qt/font_measure.h"

#include <QFontMetricsF>

#include "qt/conversions.h"

namespace vellora::qt {

namespace {
// Fonts are sized in pixels at this resolution; measures go back to points.
constexpr double kDotsPerInch = 96;
constexpr double kPointsPerPixel = 72 / kDotsPerInch;

// As the pictures draw it: unhinted.
QFontMetricsF metrics(const ui::FontSpec& spec) {
  QFont font = qt_font(spec, kDotsPerInch);
  font.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(font);
}

}  // namespace

double FontMeasure::width(const std::string& text, const ui::FontSpec& font) const {
  return metrics(font).horizontalAdvance(to_qstring(text)) * kPointsPerPixel;
}

double FontMeasure::line_height(const ui::FontSpec& font) const {
  return metrics(font).height() * kPointsPerPixel;
}

const ui::TextMeasure& font_measure() {
  static const FontMeasure measure;
  return measure;
}

}  // namespace vellora::qt
