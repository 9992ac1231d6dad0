/*
 * Steps the number in a text box for an arrow press; the limit is tested on the computed result,
 * not on the box after its first write.
 */
#include "windows/settings/spin_steps.h"

#include "base/leading_number.h"
#include "base/number_text.h"

namespace vellora {

void spin_down(ui::TextBox& box, double step, double low) {
  const double result = leading_number(box.text()) + step;
  box.set_text(number_text(result));
  if (result < low) box.set_text(number_text(low));
}

void spin_up(ui::TextBox& box, double step, double high) {
  const double result = leading_number(box.text()) + step;
  box.set_text(number_text(result));
  if (result > high) box.set_text(number_text(high));
}

void halve_down(ui::TextBox& box) {
  const double result = leading_number(box.text()) / 2;
  box.set_text(number_text(result));
  // From 2 the box holds 1 first, then 2 again.
  if (result < 2) box.set_text("2");
}

void double_up(ui::TextBox& box) {
  const double result = leading_number(box.text()) * 2;
  box.set_text(number_text(result));
  // Doubling 0 stays at 0, so 2 starts the climb.
  if (result == 0) box.set_text("2");
  if (result > 32) box.set_text("32");
}

}  // namespace vellora
