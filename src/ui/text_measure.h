#pragma once
// What drawing needs to know of a font: how far a text advances and how far a written line moves
// the text position down. The screen and the printer measure with their font engine; a surface
// without one (the headless program, tests) uses an estimate from the size alone.

#include <string>

#include "ui/geometry.h"

namespace vellora::ui {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // In points.
  virtual double width(const std::string& text, const FontSpec& font) const = 0;
  virtual double line_height(const FontSpec& font) const = 0;
};

// Every character advances 0.6 of the size and a line is 1.15 of the size: near enough for the
// proportional faces the program draws with, and the same on every machine.
class EstimatedTextMeasure : public TextMeasure {
 public:
  double width(const std::string& text, const FontSpec& font) const override;
  double line_height(const FontSpec& font) const override;
};

// The one estimate, shared: it holds no state.
const TextMeasure& estimated_text_measure();

}  // namespace vellora::ui
