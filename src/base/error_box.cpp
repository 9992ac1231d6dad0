#include "base/error_box.h"

namespace vellora {

std::string error_box_text(std::string_view procedure, int failure_number) {
  std::string text = "WARNING!\rAn Error occured during the last process. \rIn Procedure ";
  text += procedure;
  text += "\rError Number ";
  // The number is printed with the blank that stands for its sign.
  text += (failure_number < 0 ? "" : " ") + std::to_string(failure_number);
  return text;
}

}  // namespace vellora
