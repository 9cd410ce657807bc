#include "print/formart.h"

#include <sys/stat.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/dos.h"

namespace {

// Measured on the page images, in their pixels: the middle of the boxes of the
// printed lines of the page's script, by printed line (0 is the script's first;
// Form 1040's line advances leave blank lines between some), where the left edge
// of printed column 0 would be, and the parts of lines the form puts elsewhere
// than the screen does.
struct LineAt {
  int row;
  int middle;
};
struct PartAt {
  int row;
  int first;  // printed columns, with the form's default left offset
  int last;
  int dx;
  int dy;
};
struct FormImage {
  const char* file;
  int width;
  int height;
  int columnZero;  // pixels; negative: left of the paper's edge
  std::vector<LineAt> lines;
  std::vector<PartAt> parts;
};

constexpr int kTextMiddleDots = 22;  // from the top of a printed line to the middle of its text

// Form 1040 page 1 (image 1553 x 2042): items 2 to 114.
const FormImage kForm1040Page1 = {
    kForm1040PageImages[0], 1553, 2042, -32,
    {
        {0, 100},   // tax year
        {1, 125},   // rule
        {2, 165},   // name, your SSN
        {4, 232},   // address, spouse's SSN
        {6, 297},   // city
        {7, 336},   // presidential campaign
        {8, 365},   // rule
        {9, 399},  {10, 431},  {12, 464},  {13, 497}, {15, 562},  // filing status 1 to 5
        {16, 585},  // rule
        {17, 606},  // 6a
        {18, 671},  // 6b
        {20, 714},  // dependents heading
        {21, 764}, {22, 797}, {23, 831}, {24, 864}, {26, 897}, {27, 930},  // dependents
        {28, 967},   // 6d
        {29, 1000},  // 6e
        {30, 1010},  // rule
        {31, 1028}, {32, 1062}, {33, 1096}, {34, 1128}, {35, 1162}, {36, 1195},  // 7 to 11
        {37, 1228}, {38, 1261}, {39, 1294}, {40, 1328}, {41, 1362}, {42, 1396},  // 12 to 17
        {43, 1428}, {44, 1461}, {45, 1494},                                       // 18 to 20
        {47, 1560},  // 21b (21a is moved up to its own line)
        {48, 1593}, {49, 1626},                                                   // 22, 23
        {50, 1661}, {51, 1694}, {52, 1728}, {53, 1761}, {55, 1794}, {56, 1827},  // 24 to 28
        {57, 1860},  // 29, recipient
        {58, 1893},  // 29, amount
        {59, 1927},  // 30
        {60, 1940},  // rule
        {61, 1995},  // 31
    },
    {
        {7, 46, 46, 193, 0},     // the campaign's four boxes: yes and no, you and spouse
        {7, 52, 52, 268, 0},
        {7, 69, 69, -228, 31},
        {7, 75, 75, -152, 31},
        {9, 14, 14, 117, 0},     // filing status boxes
        {10, 14, 14, 117, 0},
        {12, 14, 14, 117, 0},
        {13, 14, 14, 117, 0},
        {15, 14, 14, 117, 0},
        {17, 13, 13, 117, 0},    // 6a and 6b boxes
        {18, 14, 14, 99, 0},
        // dependents: name, under 5, SSN, relationship, months; the counts beside them
        {21, 10, 34, 165, 0}, {21, 37, 37, 28, 0}, {21, 40, 50, 42, 0}, {21, 52, 61, 57, 0}, {21, 63, 65, 61, 0},
        {22, 10, 34, 165, 0}, {22, 37, 37, 28, 0}, {22, 40, 50, 42, 0}, {22, 52, 61, 57, 0}, {22, 63, 65, 61, 0},
        {23, 10, 34, 165, 0}, {23, 37, 37, 28, 0}, {23, 40, 50, 42, 0}, {23, 52, 61, 57, 0}, {23, 63, 65, 61, 0},
        {24, 10, 34, 165, 0}, {24, 37, 37, 28, 0}, {24, 40, 50, 42, 0}, {24, 52, 61, 57, 0}, {24, 63, 65, 61, 0},
        {26, 10, 34, 165, 0}, {26, 37, 37, 28, 0}, {26, 40, 50, 42, 0}, {26, 52, 61, 57, 0}, {26, 63, 65, 61, 0},
        {27, 10, 34, 165, 0}, {27, 37, 37, 28, 0}, {27, 40, 50, 42, 0}, {27, 52, 61, 57, 0}, {27, 63, 65, 61, 0},
        {21, 77, 80, 70, 0}, {23, 77, 80, 70, 14}, {26, 77, 80, 70, 23},
        {29, 77, 80, 70, -25},   // 6e: the box of the added numbers
        {28, 74, 74, -76, 0},    // 6d box
        {0, 46, 51, 20, 0},      // tax year: beginning, ending, 19..
        {0, 67, 72, -80, 0},
        {0, 77, 78, -106, 0},
        {15, 78, 79, -357, 0},   // filing status 5: the year the spouse died
        {17, 77, 80, 76, 39},    // the number of boxes checked on 6a and 6b
        {13, 60, 80, 0, 32},     // filing status 4: the child's name on the line below
        {2, 10, 57, 200, 0},     // name, address and city go inside the label area
        {4, 10, 57, 200, 0},
        {6, 10, 57, 200, 0},
        {41, 51, 62, -324, 0},   // 16a and 17a boxes are in the middle of their lines
        {42, 51, 62, -324, 0},
        {47, 51, 62, 0, -33},    // 21a is a line above 21b
    },
};

// Form 1040 page 2 (image 1517 x 2012): items 115 to 197.
const FormImage kForm1040Page2 = {
    kForm1040PageImages[1], 1517, 2012, -46,
    {
        {0, 28},     // the name line
        {1, 72},     // 32
        {2, 113},    // 33a, you
        {3, 145},    // 33a, spouse and total
        {5, 183},    // 33b
        {6, 220},    // 33c
        {7, 247},
        {8, 288},    // 34
        {9, 304},
        {10, 342},    // itemized deductions
        {11, 371},    // 35
        {12, 403},   // 36
        {13, 437},   // 37
        {14, 470},   // under 14
        {16, 532},   // 38, check boxes
        {17, 537},   // 38, tax from Form 8615
        {18, 537},   // 38
        {19, 556},   // 39, Form 4970
        {20, 572},   // 39, Form 4972 and the total
        {21, 637},   // 40
        {22, 671}, {23, 704}, {24, 737},  // 41 to 43
        {25, 770},   // 44, Form 3800
        {26, 787},   // 44, other forms
        {27, 803},   // 44
        {28, 836},   // 45
        {29, 869}, {30, 902},  // 46, 47
        {31, 935}, {32, 969},  // 48, 49
        {33, 988},   // 50, Form 4255
        {34, 1002},  // 50, Form 8611 and the total
        {35, 1035}, {36, 1069}, {37, 1134},  // 51 to 53
        {38, 1150},  // rule
        {39, 1169}, {40, 1202}, {41, 1236}, {42, 1268}, {43, 1301}, {44, 1334}, {45, 1368},  // 54 to 60
        {46, 1401}, {47, 1434}, {48, 1467}, {49, 1501},  // 61 to 64
        {51, 1601},  // 65
        {52, 1634},  // 66
        {53, 1660},  // rule
        {54, 1690}, {55, 1710},  // declaration
        {56, 1750}, {58, 1815},  // signatures
        {59, 1850},  // rule
        {60, 1880}, {61, 1905}, {62, 1935}, {63, 1965},  // preparer
        {64, 1985},  // rule
    },
    {
        {0, 10, 54, 250, 0},    // the name, clear of the form's title
        {2, 46, 46, -426, 0},   // 33a: you 65 or older, blind; the spouse's on the same line
        {2, 56, 56, -364, 0},
        {3, 44, 44, -29, -32},
        {3, 54, 54, 74, -32},
        {3, 78, 81, -217, 0},   // 33a total: the small box left of the column
        {5, 80, 80, -255, 0},   // 33b, 33c and the caution's boxes
        {7, 79, 79, -237, 0},
        {14, 80, 80, -234, 0},
        {16, 52, 52, -393, 14},  // 38: Tax Table, Tax Rate Schedules, Form 8615
        {16, 74, 74, -646, 14},
        {17, 28, 28, 436, 9},
        {52, 8, 8, 252, 0},     // 66: Form 2210 attached
        {56, 47, 54, 40, 0},    // dates of the signatures
        {58, 47, 54, 40, 0},
        {60, 46, 53, 40, 0},    // preparer: date, self-employed, SSN, firm and address
        {60, 79, 79, -199, 20},
        {61, 69, 79, 60, 0},
        {62, 16, 51, 200, 0},
        {63, 16, 51, 200, 0},
    },
};

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FindImage(const char* file) {
  if (IsFile(file)) return file;
  const std::string dir = DosDataDirectory();
  if (!dir.empty() && IsFile(dir + "/" + file)) return dir + "/" + file;
  return "";
}

PageArt MakeArt(const FormImage& image, int rowShift, int dotShift) {
  PageArt art;
  art.imagePath = FindImage(image.file);
  art.originX = image.columnZero * 612.0 / image.width;
  auto dotsY = [&](int px) { return static_cast<int>(px * 3300L / image.height); };
  auto dotsX = [&](int px) { return static_cast<int>(px * 2550L / image.width); };
  // Rows before the script keep the 6-lpi grid; a blank row between two measured
  // ones follows the one above it.
  const int rows = rowShift + (image.lines.empty() ? 0 : image.lines.back().row + 1);
  art.rowTops.assign(static_cast<size_t>(rows), -1);
  for (int r = 0; r < rowShift; ++r) art.rowTops[static_cast<size_t>(r)] = r * 50;
  for (const LineAt& l : image.lines)
    art.rowTops[static_cast<size_t>(rowShift + l.row)] = dotsY(l.middle) - kTextMiddleDots - dotShift;
  for (int r = 1; r < rows; ++r)
    if (art.rowTops[static_cast<size_t>(r)] < 0) art.rowTops[static_cast<size_t>(r)] = art.rowTops[static_cast<size_t>(r) - 1] + 50;
  if (rows > 0 && art.rowTops[0] < 0) art.rowTops[0] = 0;
  for (const PartAt& p : image.parts)
    art.moves.push_back({rowShift + p.row, p.first, p.last, dotsX(p.dx), dotsY(p.dy)});
  return art;
}

}  // namespace

const PageArt* FormPageArt(int kind, int page, int rowShift, int dotShift) {
  if (kind != 1 || (page != 1 && page != 2) || rowShift < 0 || rowShift > 60) return nullptr;
  // Kept for the run: a job holds on to the art of its pages until it ends.
  static std::map<std::tuple<int, int, int, std::string>, PageArt> made;
  const FormImage& image = page == 1 ? kForm1040Page1 : kForm1040Page2;
  const auto key = std::make_tuple(page, rowShift, dotShift, FindImage(image.file));
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, MakeArt(image, rowShift, dotShift)).first;
  return &found->second;
}
