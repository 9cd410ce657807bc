// A virtual page printer: takes the bytes a parallel-port printer would get and
// lays them out as pages. It understands plain text in code page 437, CR, LF, FF,
// BS and HT, and the LaserJet II sequences the print driver sends: reset (ESC E),
// page length, top margin and text length (ESC & l # P/E/F), vertical motion index
// and lines per inch (ESC & l # C/D), cursor position in columns and rows
// (ESC & a # C/R) with the left margin (ESC & a # L), and relative or absolute moves
// in dots of 1/300 inch (ESC * p # X/Y). Other sequences are skipped whole.
//
// The paper is US Letter. Positions are kept in dots from the top left corner of
// the printable area: 30 dots a column (10 characters per inch), 50 dots a line at
// the reset motion index (6 lines per inch).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A part of a printed line placed elsewhere on a page image: the characters in
// columns first to last of printed line `row` move by (dx, dy) dots.
struct ArtMove {
  int row;
  int first;
  int last;
  int dx;
  int dy;
};

// What a page is printed on: a page image filling the paper, where the printer's
// column 0 lies on it, and, for lines of the form off the 6-lpi grid, the place
// of each printed line. Shared by every page that uses it.
struct PageArt {
  std::string imagePath;        // PNG drawn under the page
  double originX = 0;           // points from the paper's left edge to column 0
  std::vector<int> rowTops;     // top of printed line r in dots (past its end: r * 50)
  std::vector<ArtMove> moves;   // parts of lines placed apart from the rest
};

struct PrintedGlyph {
  int x;          // dots from the left edge of the printable area
  int y;          // dots from the top, the top of the character cell
  uint8_t byte;   // code page 437
};

struct PrintedPage {
  std::vector<PrintedGlyph> glyphs;  // in the order printed
  const PageArt* art = nullptr;
};

class VirtualPrinter {
 public:
  static constexpr int kDotsPerInch = 300;
  static constexpr int kColumnDots = 30;
  static constexpr int kPaperWidthDots = 2550;   // 8.5 in
  static constexpr int kPaperHeightDots = 3300;  // 11 in

  VirtualPrinter();
  void Feed(const uint8_t* bytes, size_t count);
  void Feed(const std::string& bytes) { Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }
  // The next page (the current one when nothing is on it yet) is printed on `art`.
  void SetPageArt(const PageArt* art);
  // Ends the job: a page with anything on it is ejected.
  void Finish();

  const std::vector<PrintedPage>& Pages() const { return pages_; }

 private:
  void Byte(uint8_t byte);
  void Escape(uint8_t byte);
  void Parameter(char group, char command, double value, bool relative, bool negative);
  void Reset();
  void LineFeed();
  void Eject();
  int LineDots() const { return vmi_ * kDotsPerInch / 48; }
  int TextBottom() const;

  enum class State { kText, kEscape, kParamGroup, kParamValue };
  State state_ = State::kText;
  char paramChar_ = 0;   // the character after ESC of a parameterized sequence
  char group_ = 0;
  std::string value_;

  int x_ = 0;
  int y_ = 0;
  int leftMargin_ = 0;   // dots
  int vmi_ = 8;          // 48ths of an inch per line
  int topMargin_ = 0;    // lines
  int textLength_ = 66;  // lines
  bool marked_ = false;  // something was printed or moved since the page began
  PrintedPage page_;
  const PageArt* nextArt_ = nullptr;
  std::vector<PrintedPage> pages_;
};
