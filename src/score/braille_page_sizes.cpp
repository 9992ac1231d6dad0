/*
 * Turns page sizes typed as text into whole numbers within range, or into a sentence saying why a
 * text is refused. One table gives each size its label, lowest value and settings field, and every
 * reading goes through the same check against it. A reading holds either a value or a refusal, so
 * the value is tested before use.
 */
#include "score/braille_page_sizes.h"

#include <array>

#include "base/leading_number.h"
#include "base/rounding.h"

namespace vellora {

namespace {

struct SizeField {
  PageSize size;
  const char* name;  // as the settings dialog labels the field
  int32_t lowest;
  std::string BraillePageFields::*text;
};

// In the order of PageSize, which is the order the settings dialog shows them in.
constexpr std::array<SizeField, 5> kSizeFields = {{
    {PageSize::Line_Width, "Line Width", 1, &BraillePageFields::Line_Width},
    {PageSize::Page_Length, "Page Length", 1, &BraillePageFields::Page_Length},
    {PageSize::Music_Indent, "Music Indent", 0, &BraillePageFields::Music_Indent},
    {PageSize::Lyric_Indent, "Lyric Indent", 0, &BraillePageFields::Lyric_Indent},
    {PageSize::Lyric_Runover_Indent, "Lyric Runover", 0, &BraillePageFields::Lyric_Runover_Indent},
}};

// Lookup is by position, so a row out of place would apply another field's limits and label; this
// stops the build instead.
constexpr bool in_size_order() {
  for (size_t i = 0; i < kSizeFields.size(); ++i)
    if (static_cast<size_t>(kSizeFields[i].size) != i) return false;
  return true;
}
static_assert(in_size_order(), "kSizeFields is looked up by its PageSize");

// A PageSize without a row makes at() throw std::out_of_range.
const SizeField& size_field(PageSize size) { return kSizeFields.at(static_cast<size_t>(size)); }

}  // namespace

PageSizeReading read_page_size(PageSize size, std::string_view text) {
  const SizeField& field = size_field(size);
  // Compared before any conversion: a text as large as "1e400" is refused, never narrowed.
  const double number = round_half_even(leading_number(text));
  // Limits apply after rounding, both ends included: with a lowest of 1, 0.6 becomes 1 and passes,
  // while 0.5 becomes 0 and is refused. NaN fails both comparisons.
  if (number >= field.lowest && number <= kLargestPageSize) return {static_cast<int32_t>(number), {}};
  return {std::nullopt, std::string("The ") + field.name + " must be a number from " +
                            std::to_string(field.lowest) + " to " + std::to_string(kLargestPageSize) +
                            "; it is " +
                            (text.empty() ? std::string("empty") : "\"" + std::string(text) + "\"") + "."};
}

PageSizeReading read_page_size(const BraillePageFields& fields, PageSize size) {
  return read_page_size(size, fields.*size_field(size).text);
}

// Stops at the first refused field in table order; an empty result means all five passed.
std::string page_sizes_refusal(const BraillePageFields& fields) {
  for (const SizeField& field : kSizeFields)
    if (PageSizeReading reading = read_page_size(fields, field.size); !reading.value) return reading.refusal;
  return {};
}

// Leaves the indents unchecked. If both sizes are bad, only the width's refusal is returned.
BraillePageSizeReading read_braille_page_size(const BraillePageFields& fields) {
  const PageSizeReading width = read_page_size(fields, PageSize::Line_Width);
  if (!width.value) return {std::nullopt, width.refusal};
  const PageSizeReading length = read_page_size(fields, PageSize::Page_Length);
  if (!length.value) return {std::nullopt, length.refusal};
  return {BraillePageSize{*width.value, *length.value}, {}};
}

}  // namespace vellora
