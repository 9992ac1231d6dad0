#pragma once
// Text measured with the real fonts, at 96 dots per inch whatever the screen says, as the
// pictures draw it: Print's line advance and PrintOn's advance are then those the user sees.

#include "ui/text_measure.h"

namespace vellora::qt {

class FontMeasure : public ui::TextMeasure {
 public:
  double width(const std::string& text, const ui::FontSpec& font) const override;
  double line_height(const ui::FontSpec& font) const override;
};

// The one measure the front end gives its pictures; it holds no state.
const ui::TextMeasure& font_measure();

}  // namespace vellora::qt
