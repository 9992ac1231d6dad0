/*
 * Derives both measures from the font size, and the width also from the byte count: at size 10,
 * four bytes are 24 points wide and a line is 11.5 high.
 */
#include "ui/text_measure.h"

namespace vellora::ui {

double EstimatedTextMeasure::width(const std::string& text, const FontSpec& font) const {
  return 0.6 * font.size * static_cast<double>(text.size());
}

double EstimatedTextMeasure::line_height(const FontSpec& font) const { return 1.15 * font.size; }

const TextMeasure& estimated_text_measure() {
  static const EstimatedTextMeasure measure;
  return measure;
}

}  // namespace vellora::ui
