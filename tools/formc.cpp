// formc: compiles the form sources (data/forms/*.form) into the form description
// file c1040dat. The notation is described in data/forms/README.md.
//
//   formc -o OUTPUT FILE...   compile; nothing is written when a source has faults
//   formc FILE...             check only
//   formc --show FILE...      check and print the screen lines of each form
//   --items DIR               also write DIR/NAME.h for each source NN-NAME.form: the
//                             form kind and the named items as constants
//
// Faults are reported as "file:line: message"; the exit status is 1 when there was any.

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/detailtable.h"
#include "formc_feeding.h"
#include "model/formtypes.h"

namespace {

// Turns hand-drawn screen pictures into packed binary records and, on request, C++ headers of item
// constants. ParseFile reads one source; for each screen line ParsePicture works out labels and
// column widths, then ParseItems attaches item numbers, kinds and names to the same records in
// order. A source that parses without faults goes on to CheckForm, which compares it with the
// program's extent and detail schedule tables. Problems go through Fault, which raises the shared
// counter g_faults, and main tests that counter before it writes output. Forms are sorted by kind
// first, so the order of the command line does not shape the result.
constexpr int kScreenWidth = 80;
constexpr int kMaxLineAdvance = 9;
// An underscore in a picture is one column of a cell. To show a real underscore in a label, the
// source writes a backslash before it.
constexpr char kCellChar = '_';
// Ends a record without taking up a column, so that one stretch of label text can be split between
// two items.
constexpr char kBreakChar = '`';
// Lower-case letters only; KnownKind folds case before it looks here, so an upper-case kind needs
// no entry of its own.
constexpr const char* kKindLetters = "abcdenopqrstvwyz";

// A label followed by a cell, either of which may have width zero. The records of a line, laid
// side by side, make up its whole picture.
struct Record {
  int item = 0;
  // The default stays when the item word has no letter, which ParseItems accepts only for a record
  // without a cell.
  char kind = 't';
  std::string name;   // the item's name in the computations, or empty
  std::string label;  // trailing blanks removed
  // Columns the label takes up, counting the blanks before the cell that the stored label has
  // lost. Without it the cell would move left.
  int textWidth = 0;
  int cellWidth = 0;
  // Zero inside a line; on the last record of a line it is the line advance, 1 to 9. StartsLine
  // and ShowForm find line boundaries from it.
  int endOfLine = 0;
  // Counts picture lines from 1. A line advance such as /2 does not add to it.
  int screenLine = 0;
  int sourceLine = 0;
};

struct Form {
  int kind = 0;
  std::string name;
  std::string file;
  // Zero until the 'form' line has been seen; ParseFile uses that to detect a missing or second
  // one.
  int directiveLine = 0;
  int lines = 0;
  int lastSourceLine = 0;
  std::vector<Record> records;
};

// Never reset: ParseFile compares it with its value on entry to judge one source, while main looks
// at the total.
int g_faults = 0;

// The attribute lets GCC and Clang check the arguments against the format: the format is parameter
// 3 and its values begin at 4.
void Fault(const std::string& file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

void Fault(const std::string& file, int line, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Messages beyond 511 characters are cut off, since vsnprintf stops at the buffer size and still
  // terminates the text.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, text);
  ++g_faults;
}

bool KnownKind(char kind) {
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(kind)));
  // The isalpha test also keeps out a zero character, for which strchr would return the string's
  // terminator instead of null.
  return std::isalpha(static_cast<unsigned char>(kind)) && std::strchr(kKindLetters, lower) != nullptr;
}

std::string TrimRight(const std::string& text) {
  // Looks for blanks only, not tabs. Text that is empty or all blanks gives npos and so an empty
  // result.
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Trailing white space leaves start at the end of the text, and this test keeps that from
    // adding an empty word. ParseItems relies on it when it reads the first character of a word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// One column of a picture, or a record break.
struct Mark {
  // Keeps the meaning of a column apart from its character, so an escaped underscore stays label
  // text after the backslash is gone.
  enum { kLabel, kCell, kBreak } type;
  char ch;
};

// Splits a picture into records (label and cell widths; items and kinds come later).
// Returns false after reporting a fault.
bool ParsePicture(const std::string& picture, const std::string& file, int line, std::vector<Record>& records) {
  std::vector<Mark> marks;
  for (size_t i = 0; i < picture.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(picture[i]);
    if (c == '\\') {
      if (i + 1 >= picture.size()) {
        Fault(file, line, "a backslash must be followed by the character it stands for");
        return false;
      }
      // Steps past the escaped character so that the loop does not read it again as a cell, a
      // break or another backslash.
      c = static_cast<unsigned char>(picture[++i]);
      if (c < 32 || c > 126) {
        Fault(file, line, "only printable ASCII characters may follow a backslash");
        return false;
      }
      marks.push_back({Mark::kLabel, static_cast<char>(c)});
    } else if (c == '\t') {
      Fault(file, line, "tab in a screen line; use blanks");
      return false;
    } else if (c < 32 || c > 126) {
      Fault(file, line, "character code %d in a screen line; only printable ASCII is allowed", c);
      return false;
    } else if (c == kCellChar) {
      marks.push_back({Mark::kCell, '_'});
    } else if (c == kBreakChar) {
      marks.push_back({Mark::kBreak, '`'});
    } else {
      marks.push_back({Mark::kLabel, static_cast<char>(c)});
    }
  }

  records.clear();
  Record current;
  std::string text;  // label columns of the current record, blanks included
  // Remembers that a break still awaits its record: "Name`" gives two records, the second one
  // empty, and needs two item numbers.
  bool afterBreak = false;
  auto finish = [&](bool lastOnLine) {
    current.label = TrimRight(text);
    // Trailing blanks count as width except in a last record with no cell, where nothing follows
    // to be kept in place. "Wages: ____" gives the label "Wages:" with textWidth 7 and cellWidth
    // 4.
    current.textWidth = static_cast<int>(lastOnLine && current.cellWidth == 0 ? current.label.size() : text.size());
    records.push_back(current);
    current = Record();
    text.clear();
  };
  for (const Mark& m : marks) {
    if (m.type == Mark::kBreak) {
      finish(false);
      afterBreak = true;
    } else if (m.type == Mark::kCell) {
      ++current.cellWidth;
    } else {
      // Label text after a cell begins the next record. "A __ B ___" becomes label "A" with widths
      // 2 and 2, then label " B" with widths 3 and 3.
      if (current.cellWidth > 0) {
        finish(false);
        afterBreak = false;
      }
      text.push_back(m.ch);
    }
  }
  // Blanks after the last cell do not make a record, but an entirely blank picture still makes one
  // empty record. Each screen line therefore carries at least one item.
  if (current.cellWidth > 0 || !TrimRight(text).empty() || afterBreak || records.empty()) finish(true);
  return true;
}

// ItemsHeader puts a "k" before the name and uses it as a C++ constant, so only letters and digits
// pass.
bool IsItemName(const std::string& name) {
  if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Parses "12", "12n", "12n:Name", "/2" words after the picture into the records. Returns false after a fault.
bool ParseItems(const std::vector<std::string>& words, const std::string& file, int line, std::vector<Record>& records) {
  // A copy, because the line advance is taken off the end before the words are matched to records.
  std::vector<std::string> itemWords = words;
  int advance = 1;
  if (!itemWords.empty() && itemWords.back()[0] == '/') {
    const std::string& w = itemWords.back();
    char* end = nullptr;
    long n = std::strtol(w.c_str() + 1, &end, 10);
    if (w.size() < 2 || *end != '\0' || n < 1 || n > kMaxLineAdvance) {
      Fault(file, line, "line advance '%s' must be /1 to /%d", w.c_str(), kMaxLineAdvance);
      return false;
    }
    advance = static_cast<int>(n);
    itemWords.pop_back();
  }
  // Words and records are paired by position, so the loop below can index both only when the
  // counts agree.
  if (itemWords.size() != records.size()) {
    Fault(file, line, "this line has %zu record%s but %zu item number%s", records.size(),
          records.size() == 1 ? "" : "s", itemWords.size(), itemWords.size() == 1 ? "" : "s");
    return false;
  }
  // A bad word does not end the loop; the other words on the line are still checked, so one run
  // reports more of the faults.
  bool ok = true;
  for (size_t i = 0; i < records.size(); ++i) {
    std::string w = itemWords[i];
    Record& r = records[i];
    // The name is cut off first, leaving number and kind: "7n:Wages" gives the name "Wages" and
    // the rest "7n", hence item 7 of kind 'n'.
    if (const size_t colon = w.find(':'); colon != std::string::npos) {
      r.name = w.substr(colon + 1);
      w.erase(colon);
      if (!IsItemName(r.name)) {
        Fault(file, line, "'%s' is not an item name (a capital letter, then letters and digits)", r.name.c_str());
        ok = false;
        continue;
      }
    }
    size_t digits = 0;
    while (digits < w.size() && std::isdigit(static_cast<unsigned char>(w[digits]))) ++digits;
    // One to three digits and at most one character after them. Longer numbers never reach atoi.
    if (digits == 0 || digits > 3 || w.size() > digits + 1) {
      Fault(file, line, "'%s' is not an item number with an optional kind letter and name (like 7, 7n or 7n:Wages)",
            itemWords[i].c_str());
      ok = false;
      continue;
    }
    r.item = std::atoi(w.substr(0, digits).c_str());
    if (w.size() == digits + 1) {
      r.kind = w[digits];
      if (!KnownKind(r.kind)) {
        Fault(file, line, "unknown cell kind '%c' for item %d (known kinds: %s, upper case for detail schedules)",
              r.kind, r.item, kKindLetters);
        ok = false;
      }
    } else if (r.cellWidth > 0) {
      Fault(file, line, "item %d has a cell but no kind letter", r.item);
      ok = false;
    }
    // Only the last record of the line gets the advance, which is 1 unless a word such as /2 was
    // given.
    r.endOfLine = i + 1 == records.size() ? advance : 0;
  }
  return ok;
}

// Sets number even when the result is null; zero then means that no schedule feeds the item. The
// table is indexed by the 1-based schedule number itself.
const DetailSchedule* FeedingSchedule(int form, int item, int& number) {
  number = formc::FeedingScheduleNumber(form, item);
  return number > 0 ? &DetailScheduleTable[number] : nullptr;
}

const Record* FindItem(const Form& form, int item) {
  for (const Record& r : form.records)
    if (r.item == item) return &r;
  return nullptr;
}

// Whether record r is the first (or the last) one of its screen line.
bool StartsLine(const Form& form, const Record& r) {
  const Record* previous = nullptr;
  for (const Record& x : form.records) {
    if (&x == &r) break;
    previous = &x;
  }
  return previous == nullptr || previous->endOfLine > 0;
}

// Checks a parsed form against the form-type extents and the detail schedule ranges.
void CheckForm(const Form& form) {
  const FormExtent& one = FormExtentTable[form.kind][0];
  const FormExtent& more = FormExtentTable[form.kind][1];
  int lastItem = form.records.empty() ? 0 : form.records.back().item;
  if (form.records.empty()) {
    Fault(form.file, form.directiveLine, "form %d has no screen lines", form.kind);
    return;
  }
  if (lastItem != one.lastItem)
    Fault(form.file, form.lastSourceLine, "form %d ends at item %d, but its extents end at item %d", form.kind,
          lastItem, one.lastItem);
  if (form.lines != one.lastLine)
    Fault(form.file, form.lastSourceLine, "form %d has %d screen lines, but its extents end at line %d", form.kind,
          form.lines, one.lastLine);
  if (one.firstItem != 1 || one.firstLine != 1)
    Fault(form.file, form.directiveLine, "form %d: copy 1 extents must start at item 1 on line 1", form.kind);

  // Copies 2 and up show whole lines from the line of their first item to the line of their last.
  if (const Record* first = FindItem(form, more.firstItem)) {
    if (first->screenLine != more.firstLine)
      Fault(form.file, first->sourceLine, "copies 2 and up start at item %d, which is on line %d instead of line %d",
            more.firstItem, first->screenLine, more.firstLine);
    else if (!StartsLine(form, *first))
      Fault(form.file, first->sourceLine, "copies 2 and up start at item %d, which must begin its line",
            more.firstItem);
  } else if (more.firstItem <= lastItem) {
    Fault(form.file, form.directiveLine, "copies 2 and up start at item %d, which does not exist", more.firstItem);
  }
  if (const Record* last = FindItem(form, more.lastItem)) {
    if (last->screenLine != more.lastLine)
      Fault(form.file, last->sourceLine, "copies 2 and up end at item %d, which is on line %d instead of line %d",
            more.lastItem, last->screenLine, more.lastLine);
    else if (last->endOfLine == 0)
      Fault(form.file, last->sourceLine, "copies 2 and up end at item %d, which must end its line", more.lastItem);
  }

  for (const Record& r : form.records) {
    // A record without a cell has nothing to feed, so the case of its kind is not checked.
    if (r.cellWidth == 0) continue;
    int number = 0;
    const DetailSchedule* s = FeedingSchedule(form.kind, r.item, number);
    bool upper = std::isupper(static_cast<unsigned char>(r.kind)) != 0;
    // Upper case and a feeding schedule must go together, and the next check covers the reverse.
    // Cells listed in kUnfedCells, such as item 76 of form 4, count as not fed and so need a
    // lower-case kind.
    if (s != nullptr && !upper)
      Fault(form.file, r.sourceLine,
            "item %d is fed by detail schedule %d (items %d to %d): its kind must be upper case ('%c')", r.item,
            number, s->firstItem, s->lastItem, std::toupper(static_cast<unsigned char>(r.kind)));
    if (s == nullptr && upper)
      Fault(form.file, r.sourceLine, "item %d has the upper-case kind '%c' but no detail schedule feeds it", r.item,
            r.kind);
  }

  std::set<std::string> names = {"Form"};  // kForm is the form kind
  for (const Record& r : form.records)
    if (!r.name.empty() && !names.insert(r.name).second)
      Fault(form.file, r.sourceLine, "item %d: the name %s is taken", r.item, r.name.c_str());
}

// Returns true only if this source added no faults. Bad single lines are skipped so that later
// ones are still checked, while a missing or invalid 'form' line ends the parse, because the rest
// depends on it.
bool ParseFile(const std::string& path, Form& form) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fault(path, 0, "cannot open the source");
    return false;
  }
  form = Form();
  form.file = path;
  int faultsBefore = g_faults;
  int expected = 1;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The file is opened in binary mode, so the carriage return of a CRLF line ending is still
    // there and would be taken as text after the picture.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    // The bar must stand in the first column. An indented picture is read as words and reported,
    // although an indented comment is accepted.
    if (line[0] != '|') {
      std::vector<std::string> words = SplitWords(line);
      if (words[0] != "form") {
        Fault(path, number, "a screen line starts with '|', a comment with '#'; '%s' is neither", words[0].c_str());
        continue;
      }
      if (form.directiveLine != 0) {
        Fault(path, number, "a second form line; one source holds one form");
        continue;
      }
      form.directiveLine = number;
      char* end = nullptr;
      long kind = words.size() > 1 ? std::strtol(words[1].c_str(), &end, 10) : 0;
      // The word count is tested first because end stays null when there is no kind word. The
      // range 1 to 40 also bounds the index into the extent table below.
      if (words.size() < 2 || *end != '\0' || kind < 1 || kind > 40) {
        Fault(path, number, "'form' needs a form kind from 1 to 40");
        return false;
      }
      form.kind = static_cast<int>(kind);
      // The name is the rest of the line after the kind, with its inner spacing kept: "form 4
      // Schedule C" gives "Schedule C".
      size_t namePos = line.find(words[1], line.find("form") + 4) + words[1].size();
      form.name = TrimRight(line.substr(namePos));
      // With no name, find_first_not_of returns npos, and the min turns that into erasing nothing.
      form.name.erase(0, std::min(form.name.size(), form.name.find_first_not_of(' ')));
      const FormExtent& e = FormExtentTable[form.kind][0];
      // A last item of zero marks a kind that has no screen form.
      if (e.lastItem == 0) {
        Fault(path, number, "form kind %d has no screen form", form.kind);
        return false;
      }
      continue;
    }
    if (form.directiveLine == 0) {
      Fault(path, number, "screen line before the 'form' line");
      return false;
    }
    // Searching from the right lets a picture contain bars of its own. Position 0 means that only
    // the opening bar was found.
    size_t close = line.rfind('|');
    if (close == 0) {
      Fault(path, number, "a screen line ends with a second '|'");
      continue;
    }
    std::vector<Record> records;
    // A line that fails here or in ParseItems is not counted and does not advance the expected
    // item, so the next good line may report a gap as well.
    if (!ParsePicture(line.substr(1, close - 1), path, number, records)) continue;
    if (!ParseItems(SplitWords(line.substr(close + 1)), path, number, records)) continue;
    ++form.lines;
    form.lastSourceLine = number;
    int width = 0;
    for (Record& r : records) {
      width += r.textWidth + r.cellWidth;
      r.screenLine = form.lines;
      r.sourceLine = number;
      if (static_cast<int>(r.label.size()) > r.textWidth)
        Fault(path, number, "the label of item %d is longer than its width %d", r.item, r.textWidth);
      // Item numbers must run on without gaps across the whole form. If item 10 follows item 7,
      // item 8 is reported missing and counting goes on from 11, so one gap gives one fault.
      if (r.item < expected)
        Fault(path, number, "item %d is out of order: the item before it was %d", r.item, expected - 1);
      else if (r.item > expected)
        Fault(path, number, "item %d is missing (this line goes on with item %d)", expected, r.item);
      if (r.item > 999) Fault(path, number, "item %d is above 999", r.item);
      expected = r.item + 1;
      form.records.push_back(r);
    }
    if (width > kScreenWidth)
      Fault(path, number, "this line is %d columns wide; a screen line has %d", width, kScreenWidth);
  }
  if (form.directiveLine == 0) {
    Fault(path, number, "no 'form' line");
    return false;
  }
  // The table checks are left out after any fault, since skipped lines would make item and line
  // totals wrong and cause misleading messages.
  if (g_faults == faultsBefore) CheckForm(form);
  return g_faults == faultsBefore;
}

// Writes seven header bytes, then the label and a zero byte. The item takes two bytes, low byte
// first: 300 becomes 0x2C, 0x01. Each width fits one byte because a line has at most 80 columns,
// and labels hold only printable characters, so the zero marks their end. A reader of the file
// must follow this exact order.
void AppendRecord(std::string& out, int form, const Record& r) {
  out.push_back(static_cast<char>(form));
  out.push_back(static_cast<char>(r.item & 0xFF));
  out.push_back(static_cast<char>((r.item >> 8) & 0xFF));
  out.push_back(static_cast<char>(r.textWidth));
  out.push_back(static_cast<char>(r.cellWidth));
  out.push_back(static_cast<char>(r.endOfLine));
  out.push_back(r.kind);
  out.append(r.label);
  out.push_back('\0');
}

void ShowForm(const Form& form) {
  std::printf("form %d %s (%s)\n", form.kind, form.name.c_str(), form.file.c_str());
  std::string picture;
  int firstItem = 0;
  for (const Record& r : form.records) {
    // Testing firstItem as well matters when a line opens with a record of no width: the picture
    // is still empty at the second record, which must not replace the first item.
    if (picture.empty() && firstItem == 0) firstItem = r.item;
    std::string label = r.label;
    // For kind 'q' in either case, the preview shows dashes across the label's width instead of
    // the label text.
    if (std::tolower(static_cast<unsigned char>(r.kind)) == 'q') label.assign(r.textWidth, '-');
    label.resize(r.textWidth, ' ');
    // Cells are drawn with their kind letter, so a numeric cell of kind 'n' and width 4 appears as
    // "nnnn".
    picture += label + std::string(r.cellWidth, r.kind);
    if (r.endOfLine > 0) {
      std::printf("%4d |%-80s| %d-%d%s\n", r.screenLine, picture.c_str(), firstItem, r.item,
                  r.endOfLine > 1 ? (" /" + std::to_string(r.endOfLine)).c_str() : "");
      picture.clear();
      firstItem = 0;
    }
  }
}

// "schedB" for ".../03-schedB.form": the name of the form's item header and namespace.
std::string SourceStem(const std::string& path) {
  // Without a slash, find_last_of returns npos, and adding 1 wraps to 0, which keeps the whole
  // path.
  std::string base = path.substr(path.find_last_of('/') + 1);
  if (base.size() > 5 && base.compare(base.size() - 5, 5, ".form") == 0) base.erase(base.size() - 5);
  const size_t dash = base.find('-');
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  // Only a prefix made up of digits is dropped. Any other dash stays in the stem, and IsIdentifier
  // then turns it down.
  if (dash != std::string::npos && dash > 0 && std::all_of(base.begin(), base.begin() + static_cast<long>(dash), digit))
    base.erase(0, dash + 1);
  return base;
}

// The stem becomes a namespace name in the generated header, so it must not be empty, start with a
// digit or hold anything but letters, digits and underscores.
bool IsIdentifier(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  return std::all_of(text.begin(), text.end(), word);
}

std::string ItemsHeader(const Form& form, const std::string& stem) {
  std::ostringstream out;
  const std::string source = form.file.substr(form.file.find_last_of('/') + 1);
  out << "// Generated by formc from " << source << ": the form kind and the named items of " << form.name
      << ".\n#pragma once\n\nnamespace form_items::" << stem << " {\n\ninline constexpr int kForm = " << form.kind
      << ";\n";
  // An item written as "7n:Wages" becomes "inline constexpr int kWages = 7;". Items without a name
  // are left out.
  for (const Record& r : form.records)
    if (!r.name.empty()) out << "inline constexpr int k" << r.name << " = " << r.item << ";\n";
  out << "\n}  // namespace form_items::" << stem << "\n";
  return out.str();
}

// Writes the bytes unless the file holds them already (its users are not rebuilt then).
bool WriteIfChanged(const std::string& path, const std::string& bytes) {
  {
    // The inner block closes this stream before the file is replaced. A missing file leaves the
    // stream failed, so the comparison is skipped and the header is written.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream old;
    old << in.rdbuf();
    if (in && old.str() == bytes) return true;
  }
  // The bytes go to a temporary file that is then renamed, so a failed write leaves the previous
  // header as it was.
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool written = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fwrite may only have filled a buffer; an error such as a full disk can first show up when
  // fclose flushes it.
  if (f != nullptr && std::fclose(f) != 0) written = false;
  if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "formc: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Exit status 2 sets a wrong command line apart from faults and write errors, which give 1.
int Usage() {
  std::fprintf(stderr, "usage: formc [-o OUTPUT] [--items DIR] [--show] FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output, itemsDir;
  bool show = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o") {
      if (++i >= argc) return Usage();
      output = argv[i];
    } else if (a == "--items") {
      if (++i >= argc) return Usage();
      itemsDir = argv[i];
    } else if (a == "--show") {
      show = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) return Usage();
  // The old output goes before any source is read, so after a failed run a build cannot carry on
  // with a stale file.
  if (!output.empty()) std::remove(output.c_str());

  std::vector<Form> forms;
  for (const std::string& f : files) {
    Form form;
    if (ParseFile(f, form)) forms.push_back(form);
  }
  // Puts forms of the same kind next to each other for the duplicate check below. Being stable, it
  // keeps them in command-line order, so the later source is reported against the earlier one.
  std::stable_sort(forms.begin(), forms.end(), [](const Form& a, const Form& b) { return a.kind < b.kind; });
  for (size_t i = 1; i < forms.size(); ++i)
    if (forms[i].kind == forms[i - 1].kind)
      Fault(forms[i].file, forms[i].directiveLine, "form %d is also described in %s", forms[i].kind,
            forms[i - 1].file.c_str());
  // Source names matter only when headers are asked for; a plain compile accepts any file name.
  if (!itemsDir.empty())
    for (const Form& form : forms)
      if (!IsIdentifier(SourceStem(form.file)))
        Fault(form.file, 0, "the source name must be NN-NAME.form with NAME a C++ name, for the item header");
  // Must come after the duplicate and name checks, which add to the same counter, and before the
  // first output below.
  if (g_faults > 0) {
    if (output.empty())
      std::fprintf(stderr, "formc: %d fault%s\n", g_faults, g_faults == 1 ? "" : "s");
    else
      std::fprintf(stderr, "formc: %d fault%s; %s not written\n", g_faults, g_faults == 1 ? "" : "s", output.c_str());
    return 1;
  }
  if (show)
    for (const Form& form : forms) ShowForm(form);
  if (!output.empty()) {
    std::string bytes;
    // Records follow one another without a file header or count: forms by rising kind, and items
    // in rising order within each form.
    for (const Form& form : forms)
      for (const Record& r : form.records) AppendRecord(bytes, form.kind, r);
    std::string temp = output + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool written = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f != nullptr && std::fclose(f) != 0) written = false;
    if (!written) {
      std::remove(temp.c_str());
      std::fprintf(stderr, "formc: cannot write %s\n", temp.c_str());
      return 1;
    }
    // The output takes its final name only once it has been completely written and closed.
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
      std::fprintf(stderr, "formc: cannot rename %s to %s\n", temp.c_str(), output.c_str());
      return 1;
    }
  }
  if (!itemsDir.empty())
    for (const Form& form : forms) {
      const std::string stem = SourceStem(form.file);
      if (!WriteIfChanged(itemsDir + "/" + stem + ".h", ItemsHeader(form, stem))) return 1;
    }
  return 0;
}
