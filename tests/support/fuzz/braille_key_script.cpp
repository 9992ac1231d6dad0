/*
 * Turns the tail of a file into editing steps, words them for a finding and plays them on the
 * braille window. Decoding needs nothing of the program: it keeps a click's line and column as raw
 * numbers, and playing reduces them to the text as it stands then. The same bytes therefore give
 * the same steps, while the place a click lands depends on the steps played before it.
 */
#include "support/fuzz/braille_key_script.h"

#include <algorithm>

#include "support/key_script.h"

namespace vellora::fuzz {

namespace {

constexpr int kSteps = 15;
constexpr int kMostLineWidth = 60;
constexpr int kMostPageLength = 40;

// The keys the step numbers 1 to 11 tap; 0 is a click and 4 a letter, which the next byte names.
constexpr int kStepKeys[] = {0,
                             test::kKeyEnter,
                             test::kKeyBackspace,
                             test::kKeyDelete,
                             0,
                             test::kKeySpace,
                             test::kKeyEnd,
                             test::kKeyHome,
                             test::kKeyLeft,
                             test::kKeyRight,
                             test::kKeyUp,
                             test::kKeyDown};
constexpr int kLetterStep = 4;
constexpr int kLineWidthStep = 12;
constexpr int kPageLengthStep = 13;
constexpr int kNumberingStep = 14;

std::string_view after_last_line_end(std::string_view file) {
  const std::size_t end = file.find_last_of("\r\n");
  return end == std::string_view::npos ? file : file.substr(end + 1);
}

std::string key_name(int key_code) {
  switch (key_code) {
    case test::kKeyEnter:
      return "Return";
    case test::kKeyBackspace:
      return "Backspace";
    case test::kKeyDelete:
      return "Delete";
    case test::kKeySpace:
      return "Space";
    case test::kKeyEnd:
      return "End";
    case test::kKeyHome:
      return "Home";
    case test::kKeyLeft:
      return "Left";
    case test::kKeyRight:
      return "Right";
    case test::kKeyUp:
      return "Up";
    case test::kKeyDown:
      return "Down";
    default:
      return std::string(1, static_cast<char>(key_code));
  }
}

std::string describe(const BrailleKeyStep& step) {
  switch (step.kind) {
    case BrailleKeyStep::Kind::Click:
      return "click line " + std::to_string(step.line) + " column " + std::to_string(step.column) +
             " (from 0, modulo the text's)";
    case BrailleKeyStep::Kind::Key:
      return key_name(step.key_code);
    case BrailleKeyStep::Kind::LineWidth:
      return "line width " + std::to_string(step.value);
    case BrailleKeyStep::Kind::PageLength:
      return "page length " + std::to_string(step.value);
    case BrailleKeyStep::Kind::Numbering:
      return "page numbering flipped";
  }
  return {};
}

}  // namespace

std::vector<BrailleKeyStep> braille_key_steps(std::string_view file) {
  const std::string_view bytes = after_last_line_end(file);
  std::vector<BrailleKeyStep> steps;
  std::size_t at = 0;
  // Reads without a bounds check: the loop's condition covers the byte that names a step, and each
  // branch checks what is left before it takes more.
  const auto next = [&] { return static_cast<unsigned char>(bytes[at++]); };
  while (at < bytes.size() && steps.size() < kMostBrailleKeySteps) {
    const int number = next() % kSteps;
    const std::size_t left = bytes.size() - at;
    BrailleKeyStep step;
    if (number == 0) {
      // Ends the whole reading, not just this step: the one or two bytes that may remain are not
      // read as steps of their own.
      if (left < 3) break;
      step.kind = BrailleKeyStep::Kind::Click;
      step.line = next() << 8;
      step.line |= next();
      step.column = next();
    } else if (number == kLetterStep) {
      if (left < 1) break;
      step.key_code = 'A' + next() % 26;
    } else if (number == kLineWidthStep || number == kPageLengthStep) {
      if (left < 1) break;
      const bool width = number == kLineWidthStep;
      step.kind = width ? BrailleKeyStep::Kind::LineWidth : BrailleKeyStep::Kind::PageLength;
      // The remainder starts at 0, so 1 is added: for a width, byte 59 gives 60 and byte 60 gives
      // 1.
      step.value = 1 + next() % (width ? kMostLineWidth : kMostPageLength);
    } else if (number == kNumberingStep) {
      step.kind = BrailleKeyStep::Kind::Numbering;
    } else {
      // Only 1 to 3 and 5 to 11 get here, so the zeros in the table are never tapped: byte 65
      // leaves 5, a Space.
      step.key_code = kStepKeys[number];
    }
    steps.push_back(step);
  }
  return steps;
}

std::string describe_braille_key_steps(const std::vector<BrailleKeyStep>& steps) {
  std::string described;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) described += ", ";
    described += std::to_string(i + 1) + ". " + describe(steps[i]);
  }
  return described;
}

void play_braille_key_step(Application& app, const BrailleKeyStep& step) {
  ui::RichTextBox& box = app.braille_window.braille_box;
  SettingsDialog& form = app.settings_dialog;
  switch (step.kind) {
    case BrailleKeyStep::Kind::Click: {
      // A click lands on a line, never between the CR and the LF of its line end.
      const std::string& text = box.text();
      // The inner max keeps a line count of 0 from being a divisor; the outer one keeps a negative
      // index from becoming a huge position in the search below.
      const int start = std::max(0, box.line_index(step.line % std::max(1, box.line_count())));
      // The last line has no CR LF after it: find then gives npos, which min brings down to the
      // end of the text.
      const std::size_t end = std::min(text.find("\r\n", static_cast<std::size_t>(start)), text.size());
      // The 1 added lets the caret stand after the last character and keeps an empty line from
      // giving a divisor of 0: on a line of 5 characters, column 7 lands on 1.
      box.set_sel_start(start + step.column % (static_cast<int>(end) - start + 1));
      if (box.on_click) box.on_click();
      return;
    }
    case BrailleKeyStep::Kind::Key:
      test::KeyScript(box).tap(step.key_code);
      return;
    case BrailleKeyStep::Kind::LineWidth:
      form.line_width_box.set_text(std::to_string(step.value));
      return;
    case BrailleKeyStep::Kind::PageLength:
      form.page_length_box.set_text(std::to_string(step.value));
      return;
    case BrailleKeyStep::Kind::Numbering:
      form.braille_page_numbering_check.set_value(form.braille_page_numbering_check.value() == 1 ? 0 : 1);
      return;
  }
}

}  // namespace vellora::fuzz
