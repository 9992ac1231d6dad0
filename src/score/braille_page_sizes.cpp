#include "score/braille_page_sizes.h"

#include "base/leading_number.h"
#include "base/rounding.h"

namespace vellora {

namespace {

struct SizeField {
  const char* name;  // as the settings dialog labels the field
  int32_t lowest;
};

SizeField size_field(PageSize size) {
  switch (size) {
    case PageSize::Line_Width:
      return {"Line Width", 1};
    case PageSize::Page_Length:
      return {"Page Length", 1};
    case PageSize::Music_Indent:
      return {"Music Indent", 0};
    case PageSize::Lyric_Indent:
      return {"Lyric Indent", 0};
    case PageSize::Lyric_Runover_Indent:
      return {"Lyric Runover", 0};
  }
  return {"", 0};
}

}  // namespace

PageSizeReading read_page_size(PageSize size, std::string_view text) {
  const SizeField field = size_field(size);
  // Compared before any conversion: a text as large as "1e400" is refused, never narrowed.
  const double number = round_half_even(leading_number(text));
  if (number >= field.lowest && number <= kLargestPageSize) return {static_cast<int32_t>(number), {}};
  return {std::nullopt, std::string("The ") + field.name + " must be a number from " +
                            std::to_string(field.lowest) + " to " + std::to_string(kLargestPageSize) +
                            "; it is " +
                            (text.empty() ? std::string("empty") : "\"" + std::string(text) + "\"") + "."};
}

PageSizeReading read_page_size(const BraillePageFields& fields, PageSize size) {
  switch (size) {
    case PageSize::Line_Width:
      return read_page_size(size, fields.Line_Width);
    case PageSize::Page_Length:
      return read_page_size(size, fields.Page_Length);
    case PageSize::Music_Indent:
      return read_page_size(size, fields.Music_Indent);
    case PageSize::Lyric_Indent:
      return read_page_size(size, fields.Lyric_Indent);
    case PageSize::Lyric_Runover_Indent:
      return read_page_size(size, fields.Lyric_Runover_Indent);
  }
  return {};
}

std::string page_sizes_refusal(const BraillePageFields& fields) {
  for (PageSize size : {PageSize::Line_Width, PageSize::Page_Length, PageSize::Music_Indent,
                        PageSize::Lyric_Indent, PageSize::Lyric_Runover_Indent})
    if (PageSizeReading reading = read_page_size(fields, size); !reading.value) return reading.refusal;
  return {};
}

BraillePageSizeReading read_braille_page_size(const BraillePageFields& fields) {
  const PageSizeReading width = read_page_size(fields, PageSize::Line_Width);
  if (!width.value) return {std::nullopt, width.refusal};
  const PageSizeReading length = read_page_size(fields, PageSize::Page_Length);
  if (!length.value) return {std::nullopt, length.refusal};
  return {BraillePageSize{*width.value, *length.value}, {}};
}

}  // namespace vellora
