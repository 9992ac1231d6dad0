#pragma once
// The information chunks of a NIFF file ('INAM', 'IART', 'ICOP' ...): handled by ID whether or not
// the chunk-length table lists them; eight of them become lines of the title page.

#include <string>
#include <string_view>

namespace vellora {

bool niff_is_information_id(std::string_view id);

// True for the information chunks whose text is copied to the title page.
bool niff_information_goes_to_title(std::string_view id);

// The title page line of an information chunk: its text up to the terminating byte 0 (all of it
// when the writer left the terminator out), then a carriage return and a line feed.
std::string niff_title_line(std::string_view body);

}  // namespace vellora
