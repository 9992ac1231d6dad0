#pragma once
// The text of the standard error box a procedure shows when a failure is still pending at its end.

#include <string>
#include <string_view>

namespace vellora {

std::string error_box_text(std::string_view procedure, int failure_number);

}  // namespace vellora
