#include "platform/pdfwriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "platform/cp437.h"

namespace {

constexpr double kPaperWidth = 612;   // points, 8.5 in
constexpr double kPaperHeight = 792;  // 11 in
constexpr double kPointsPerDot = 72.0 / VirtualPrinter::kDotsPerInch;
constexpr double kColumnPoints = 7.2;        // 10 characters per inch
constexpr double kLinePoints = 12;           // 6 lines per inch
constexpr double kBaselineDrop = 9.5;        // from the top of a line to its baseline
constexpr double kUnderlineDrop = 11;        // an overprinted underscore, as a rule
constexpr double kUnderlineWidth = 0.6;
constexpr const char* kFontFamily = "DejaVu Sans Mono";

struct Sink {
  int fd;
  int error = 0;
};

cairo_status_t WriteToFd(void* closure, const unsigned char* data, unsigned int length) {
  Sink* sink = static_cast<Sink*>(closure);
  while (length > 0) {
    ssize_t n = write(sink->fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      sink->error = n < 0 ? errno : EIO;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

struct Surfaces {
  std::map<std::string, cairo_surface_t*> images;
  ~Surfaces() {
    for (auto& [path, image] : images) cairo_surface_destroy(image);
  }
  cairo_surface_t* Image(const std::string& path) {
    auto found = images.find(path);
    if (found != images.end()) return found->second;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      image = nullptr;
    }
    images[path] = image;
    return image;
  }
};

constexpr int kLineDots = VirtualPrinter::kDotsPerInch / 6;

// The top of a line placed on the paper (see Placed), in points.
double LineTop(const PrintedPage& page, int y) { return (page.art ? 0 : kPdfTopMargin) + y * kPointsPerDot; }

// A glyph where the page's art puts it: y becomes the top of its line on the
// page image, by the art's table of lines and its moves.
PrintedGlyph Placed(const PrintedPage& page, PrintedGlyph g) {
  if (!page.art) return g;
  const int row = g.y / kLineDots;
  const int column = g.x / VirtualPrinter::kColumnDots;
  if (row < static_cast<int>(page.art->rowTops.size())) g.y = page.art->rowTops[row] + g.y - row * kLineDots;
  for (const ArtMove& m : page.art->moves) {
    if (m.row == row && column >= m.first && column <= m.last) {
      g.x += m.dx;
      g.y += m.dy;
      break;
    }
  }
  if (g.x < 0) g.x = 0;
  if (g.y < 0) g.y = 0;
  return g;
}

void DrawPage(cairo_t* cr, const PrintedPage& page, Surfaces& surfaces, double fontSize) {
  if (page.art && !page.art->imagePath.empty()) {
    if (cairo_surface_t* image = surfaces.Image(page.art->imagePath)) {
      const int w = cairo_image_surface_get_width(image);
      const int h = cairo_image_surface_get_height(image);
      if (w > 0 && h > 0) {
        cairo_save(cr);
        cairo_scale(cr, kPaperWidth / w, kPaperHeight / h);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
      }
    }
  }

  // The cells of each line; a second character on a taken cell is an overprint.
  struct Cell {
    uint8_t byte;
    bool underlined;
  };
  std::map<std::pair<int, int>, std::map<int, Cell>> lines;  // (y, x % column) -> column -> cell
  std::vector<PrintedGlyph> overprints;
  int widest = 0;
  for (const PrintedGlyph& printed : page.glyphs) {
    const PrintedGlyph g = Placed(page, printed);
    widest = std::max(widest, g.x + VirtualPrinter::kColumnDots);
    auto& line = lines[{g.y, g.x % VirtualPrinter::kColumnDots}];
    const int column = g.x / VirtualPrinter::kColumnDots;
    auto taken = line.find(column);
    if (taken == line.end()) {
      line[column] = {g.byte, false};
    } else if (g.byte == '_') {
      taken->second.underlined = true;
    } else if (g.byte != taken->second.byte) {
      overprints.push_back(g);
    }
  }
  const double usable = kPaperWidth - 2 * kPdfLeftMargin;
  const double natural = widest * kPointsPerDot;
  const double narrow = natural > usable && !page.art ? usable / natural : 1.0;  // a form keeps its places
  const double left = page.art ? page.art->originX : kPdfLeftMargin;
  const double column = kColumnPoints * narrow;

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_matrix_t font;
  cairo_matrix_init_scale(&font, fontSize * narrow, fontSize);
  cairo_set_font_matrix(cr, &font);
  cairo_set_line_width(cr, kUnderlineWidth);

  auto x_of = [&](int dots) { return left + dots * kPointsPerDot * narrow; };
  for (const auto& [key, cells] : lines) {
    const double top = LineTop(page, key.first);
    const int offset = key.second;
    std::string run;
    int runStart = -1, next = -1;
    auto flush = [&] {
      if (run.empty()) return;
      cairo_move_to(cr, x_of(runStart * VirtualPrinter::kColumnDots + offset), top + kBaselineDrop);
      cairo_show_text(cr, run.c_str());
      run.clear();
    };
    for (const auto& [col, cell] : cells) {
      if (next >= 0 && col == next + 1) {
        run.push_back(' ');
      } else if (col != next) {
        flush();
        runStart = col;
      }
      char32_t code = cell.byte < 128 ? cell.byte : Cp437ToUnicode(cell.byte);
      AppendUtf8(run, code);
      next = col + 1;
      if (cell.underlined) {
        const double x = x_of(col * VirtualPrinter::kColumnDots + offset);
        cairo_move_to(cr, x, top + kUnderlineDrop);
        cairo_line_to(cr, x + column, top + kUnderlineDrop);
        cairo_stroke(cr);
      }
    }
    flush();
  }
  for (const PrintedGlyph& g : overprints) {
    std::string one;
    AppendUtf8(one, g.byte < 128 ? g.byte : Cp437ToUnicode(g.byte));
    cairo_move_to(cr, x_of(g.x), LineTop(page, g.y) + kBaselineDrop);
    cairo_show_text(cr, one.c_str());
  }
}

}  // namespace

PdfResult WritePdf(const std::vector<PrintedPage>& pages, int fd, const std::string& title) {
  Sink sink{fd};
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToFd, &sink, kPaperWidth, kPaperHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Parvel");
  if (!title.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The size at which the font's advance is one column.
  cairo_set_font_size(cr, kLinePoints);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "0", &extents);
  const double fontSize = extents.x_advance > 0 ? kLinePoints * kColumnPoints / extents.x_advance : kLinePoints;

  {
    Surfaces surfaces;
    for (const PrintedPage& page : pages) {
      DrawPage(cr, page, surfaces, fontSize);
      cairo_show_page(cr);
    }
  }
  cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);

  PdfResult result;
  if (sink.error != 0) {
    result.error = sink.error;
    result.reason = std::strerror(sink.error);
  } else if (drawn != CAIRO_STATUS_SUCCESS || status != CAIRO_STATUS_SUCCESS) {
    result.error = EIO;
    result.reason = cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : status);
  }
  return result;
}
