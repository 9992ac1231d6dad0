#pragma once
// The page size of a PDF file as pdfinfo (poppler-utils) reads it.

#include <string>

namespace vellora::test {

// "595.276 x 841.89 pts (A4)": the size of the file's first page and the paper pdfinfo names it
// by; empty when the file cannot be read.
std::string pdf_page_size(const std::string& pdf);

}  // namespace vellora::test
