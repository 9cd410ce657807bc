// The virtual page printer: what the driver's bytes put where on which page.
#include "platform/virtualprinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every page as "x,y:c" for each glyph, pages joined by " | ".
std::string Layout(const std::string& bytes) {
  // A new printer for each call starts every case at the top left with the default spacing. Finish
  // comes before the pages are read so that a page without a closing form feed is included.
  VirtualPrinter printer;
  printer.Feed(bytes);
  printer.Finish();
  std::string out;
  for (const PrintedPage& page : printer.Pages()) {
    // A blank page adds "(blank)", so out is empty only before the first page and no separator is
    // lost.
    if (!out.empty()) out += " | ";
    std::string glyphs;
    for (const PrintedGlyph& g : page.glyphs)
      glyphs += (glyphs.empty() ? "" : " ") + std::to_string(g.x) + "," + std::to_string(g.y) + ":" +
                static_cast<char>(g.byte);
    out += glyphs.empty() ? "(blank)" : glyphs;
  }
  return out;
}

TEST(VirtualPrinter, PlacesWhatTheBytesSay) {
  // Positions are in dots, by default 30 to a column and 50 to a line. A tab goes to the next
  // multiple of 8 columns, so from column 1 to 240. The relative moves add up: A at 5 leaves the
  // position at 35, B leaves it at 65, and 20 back gives 45. Column 3 and row 2 are 90,100. At 8
  // lines per inch a line is 37.5 dots, which shows as 37.
  struct Case {
    const char* name;
    std::string bytes;
    const char* layout;
  } cases[] = {
      {"text, spaces, CR, LF", "A B\r\nC", "0,0:A 60,0:B 0,50:C"},
      {"overprint", "AB\r_", "0,0:A 30,0:B 0,0:_"},
      {"backspace and tab", "A\bB\tC", "0,0:A 0,0:B 240,0:C"},
      {"form feed keeps the column", "A\fB", "0,0:A | 30,0:B"},
      {"an empty page makes no page", "\f\f\r\fA", "0,0:A"},
      {"line feeds alone make a page", "\n\f", "(blank)"},
      {"reset then form feed: no blank page", "A\r\x1b" "E\r\f", "0,0:A"},
      {"the 67th line starts a new page", std::string(66, '\n') + "A", "(blank) | 0,0:A"},
      {"relative dot moves", "\x1b*p+5X" "A\x1b*p+13YB\x1b*p-20X" "C", "5,0:A 35,13:B 45,13:C"},
      {"cursor to column and row, left margin", "\x1b&a3c2R" "A\x1b&a2L\r" "B", "90,100:A 60,100:B"},
      {"page set-up of the driver", "\x1b&l66p0e66F\r\x1b&l8C\r\x1b&a0c0r0L\r\nA", "0,50:A"},
      {"8 lines per inch", "\x1b&l6C\nA", "0,37:A"},
      {"unknown sequences print nothing", "\x1b" "8_\r\x1b(s0p10H" "A", "0,0:_ 0,0:A"},
      {"data of a raster transfer is skipped", "\x1b*b3W" "A", "0,0:A"},
      {"control codes print nothing", std::string("A\x01\x7f", 3) + "B", "0,0:A 30,0:B"},
      {"code page 437 passes", "\xc4\xb3", "0,0:\xc4 30,0:\xb3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Layout(c.bytes), c.layout) << c.name;
}

TEST(VirtualPrinter, PageArtGoesWithTheNextPageStarted) {
  // The pages hold these very addresses, as the checks below compare pointers, so the art has to
  // outlive them.
  PageArt one, two;
  VirtualPrinter printer;
  printer.SetPageArt(&one);  // an empty page takes it at once
  printer.Feed("A");
  printer.SetPageArt(&two);  // the page has text: the next one
  // The first form feed ends A's page and starts the one that takes the second art; the last one
  // leaves an empty page open for the next call.
  printer.Feed("\fB\f");
  printer.SetPageArt(&one);
  printer.Finish();  // a page with art alone is printed
  ASSERT_EQ(printer.Pages().size(), 3u);
  EXPECT_EQ(printer.Pages()[0].art, &one);
  EXPECT_EQ(printer.Pages()[1].art, &two);
  EXPECT_EQ(printer.Pages()[2].art, &one);
  EXPECT_TRUE(printer.Pages()[2].glyphs.empty());
}

}  // namespace
