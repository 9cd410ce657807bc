// Writes the pages of the virtual printer as a PDF document on US Letter paper:
// DejaVu Sans Mono (or the monospaced font fontconfig finds) at 10 characters and
// 6 lines per inch, the text searchable, a page whose lines run past the paper
// narrowed as a whole to fit, and a page image under the text where a page has one.
#pragma once
#include <string>
#include <vector>

#include "platform/virtualprinter.h"

struct PdfResult {
  int error = 0;       // errno of a failed write, or EIO for another failure
  std::string reason;  // "" when the document was written
};

// The document, titled `title`, goes to the open file descriptor fd (which stays open).
PdfResult WritePdf(const std::vector<PrintedPage>& pages, int fd, const std::string& title = "");

// Printable area inside the paper edge, in points.
constexpr double kPdfLeftMargin = 14.4;  // 0.2 in: 81 columns fit between the margins
constexpr double kPdfTopMargin = 0;
