/*
 * Builds a linked list of the entries that match a pattern, draws it as a scrolling window and
 * turns keys into a picked file name or a change of directory. DirectoryWindow runs the cycle:
 * BuildEntries, SortEntries, DrawFrame, then RunKeys until Enter or Esc; entering a subdirectory
 * frees the list and starts again there. The list, the current entry and the scroll position live
 * in g_window, which the drawing and key functions share, so one window can be open at a time. The
 * commands at the end prompt for a path or print the disk's totals on row 1.
 */
#include "menu/dirwindow.h"

#include <cstdio>
#include <cstring>

#include "entry/editarea.h"
#include "entry/lineeditor.h"
#include "files/paths.h"
#include "menu/pathprompt.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"

char ListPattern[kDirectoryTextBytes] = "*.*";

namespace {

constexpr int kTitleRow = 2;
constexpr int kHeadingRow = 3;
constexpr int kFirstEntryRow = 4;
// Rows 4 to 23. With 20 or more entries the bar takes row 24, the last of the screen.
constexpr int kPageEntries = 20;
constexpr int kWindowWidth = 38;   // columns 0 to 37; the line stands in column 38
constexpr int kLineColumn = 38;
constexpr int kBarWidth = 39;
constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;
constexpr uint32_t kChargedEntryBytes = 31;  // what an entry took on the original machine

constexpr int kSlotTitle = 45, kSlotHeading = 46, kSlotText = 47, kSlotCurrent = 48, kSlotMarked = 49,
              kSlotBar = 50;
constexpr int kSlotDiskFree = 31;

uint8_t Slot(int slot) { return ColorSlots[slot]; }

// Entries top + 1 to top + kPageEntries are the ones in view, so with top = 5 the rows show
// entries 6 to 25. number must be the position of current in the list; code that changes one has
// to change the other.
struct WindowState {
  FileEntry* first;
  FileEntry* last;
  int count;
  FileEntry* current;
  int number;  // of the current entry, from 1
  int top;     // entries scrolled off above
  int barRow;
  DirectorySort sort;
};

WindowState g_window = {};

// What the window covers (rows 2 to 24, whole rows), put back when it closes.
constexpr int kCoveredRows = kScreenHeight - kTitleRow;
// Two bytes for a cell: 80 * 23 * 2 = 3680. Whole rows are kept because DrawFrame clears the title
// row to its right edge.
uint8_t g_covered[kScreenWidth * kCoveredRows * 2];

bool IsDirectory(const FileEntry& entry) { return (entry.attribute & kDosAttrDirectory) != 0; }

// The link is read before its block is freed. sort is left alone, so the list of a subdirectory
// comes up in the order last chosen; number, top and barRow stay stale until DrawFrame sets them.
void FreeEntries() {
  FileEntry* entry = g_window.first;
  while (entry != nullptr) {
    FileEntry* next = entry->next;
    FarFree(entry);
    entry = next;
  }
  g_window.first = g_window.last = g_window.current = nullptr;
  g_window.count = 0;
}

// out needs most + 1 bytes, the last for the terminator.
void CopyCut(char* out, const char* text, size_t length, size_t most) {
  if (length > most) length = most;
  std::memcpy(out, text, length);
  out[length] = '\0';
}

FileEntry* NewEntry(const DosFindData& found) {
  auto* entry = static_cast<FileEntry*>(FarAllocCharged(sizeof(FileEntry), kChargedEntryBytes));
  if (entry == nullptr) return nullptr;
  // Zeroing gives null links and an empty extension, which the branch for a name without a dot
  // relies on.
  std::memset(static_cast<void*>(entry), 0, sizeof(FileEntry));
  entry->attribute = found.attribute;
  entry->time = found.time;
  entry->date = found.date;
  entry->size = found.size;
  entry->mark = ' ';
  std::snprintf(entry->diskName, sizeof entry->diskName, "%s", found.name);
  // The split is at the first dot: "A.TAR.GZ" shows as name "A" and extension "TAR". A
  // subdirectory is not split, and diskName keeps the text that the cuts lose.
  const char* dot = std::strchr(found.name, '.');
  if (IsDirectory(*entry) || dot == nullptr) {
    CopyCut(entry->name, found.name, std::strlen(found.name), kShownNameChars);
  } else {
    CopyCut(entry->name, found.name, static_cast<size_t>(dot - found.name), kShownNameChars);
    CopyCut(entry->extension, dot + 1, std::strlen(dot + 1), kShownExtensionChars);
  }
  return entry;
}

// Every entry of the current directory that matches the pattern. An entry for which
// there is no memory ends the list.
void BuildEntries(const char* pattern) {
  // New entries go behind g_window.last, so the list has to be empty beforehand; DirectoryWindow
  // calls FreeEntries first. A pattern without a match leaves count at 0.
  DosFindData found;
  int result = DosFindFirst(pattern, kDosAttrDirectory, found);
  while (result == 0) {
    FileEntry* entry = NewEntry(found);
    if (entry == nullptr) break;
    entry->previous = g_window.last;
    if (g_window.last != nullptr) g_window.last->next = entry;
    else g_window.first = entry;
    g_window.last = entry;
    ++g_window.count;
    result = DosFindNext(found);
  }
}

// The name and extension that the sorts compare: a subdirectory is all name.
struct SortKey {
  // Points into the entry's diskName and is not terminated at nameLength: for "README.TXT" it
  // points at the whole text with a length of 6, and extension at "TXT".
  const char* name;
  size_t nameLength;
  const char* extension;
};

SortKey KeyOf(const FileEntry& entry) {
  const char* text = entry.diskName;
  const char* dot = IsDirectory(entry) ? nullptr : std::strchr(text, '.');
  if (dot == nullptr) return {text, std::strlen(text), ""};
  return {text, static_cast<size_t>(dot - text), dot + 1};
}

// Compares the shared length, then puts the shorter name first: "AB" comes before "ABC". strcmp
// would not do, as it would run on into the dot and the extension.
int CompareNames(const SortKey& a, const SortKey& b) {
  const size_t shorter = a.nameLength < b.nameLength ? a.nameLength : b.nameLength;
  const int head = std::memcmp(a.name, b.name, shorter);
  if (head != 0) return head;
  if (a.nameLength != b.nameLength) return a.nameLength < b.nameLength ? -1 : 1;
  return 0;
}

int CompareExtensions(const SortKey& a, const SortKey& b) { return std::strcmp(a.extension, b.extension); }

// True when a belongs strictly before b in the order.
bool Before(const FileEntry& a, const FileEntry& b, DirectorySort order) {
  const SortKey ka = KeyOf(a), kb = KeyOf(b);
  switch (order) {
    case DirectorySort::Name: {
      const int byName = CompareNames(ka, kb);
      return byName != 0 ? byName < 0 : CompareExtensions(ka, kb) < 0;
    }
    case DirectorySort::Extension: {
      const int byExtension = CompareExtensions(ka, kb);
      return byExtension != 0 ? byExtension < 0 : CompareNames(ka, kb) < 0;
    }
    // Newest first: the greater date comes before, and the time decides within a day.
    case DirectorySort::Date:
      if (a.date != b.date) return a.date > b.date;
      return a.time > b.time;
  }
  return false;
}

// Neither frees the entry nor lowers count, because SortEntries links it in again at once.
void Unlink(FileEntry* entry) {
  if (entry->previous != nullptr) entry->previous->next = entry->next;
  else g_window.first = entry->next;
  if (entry->next != nullptr) entry->next->previous = entry->previous;
  else g_window.last = entry->previous;
  entry->next = entry->previous = nullptr;
}

void LinkAfter(FileEntry* entry, FileEntry* after) {  // after null: at the head
  entry->previous = after;
  // Read before after->next or g_window.first is overwritten below.
  entry->next = after != nullptr ? after->next : g_window.first;
  if (entry->next != nullptr) entry->next->previous = entry;
  else g_window.last = entry;
  if (after != nullptr) after->next = entry;
  else g_window.first = entry;
}

// Insertion sort: each entry out of order moves back behind the last one that does not
// belong after it, so entries that compare equal keep their order.
void SortEntries(DirectorySort order) {
  // Starts at the second entry, so entry->previous is not null when it is compared.
  FileEntry* entry = g_window.first != nullptr ? g_window.first->next : nullptr;
  while (entry != nullptr) {
    // Saved before the move, since Unlink clears entry->next.
    FileEntry* next = entry->next;
    if (Before(*entry, *entry->previous, order)) {
      FileEntry* place = entry->previous;
      Unlink(entry);
      while (place != nullptr && Before(*entry, *place, order)) place = place->previous;
      // place is null when the entry belongs before the whole list. From C, D, A, B: A passes D
      // and C and goes to the head, giving A, C, D, B; then B passes D and C, stops at A and is
      // linked behind it.
      LinkAfter(entry, place);
    }
    entry = next;
  }
}

// Walks from the head, counting from 1; a number past the end gives null.
FileEntry* EntryNumber(int number) {
  FileEntry* entry = g_window.first;
  for (int i = 1; entry != nullptr && i < number; ++i) entry = entry->next;
  return entry;
}

uint8_t OrdinaryAttr(const FileEntry& entry) {
  return entry.mark == kEntryMarked ? Slot(kSlotMarked) : Slot(kSlotText);
}

void DrawEntry(const FileEntry& entry, int number, uint8_t attr) {
  // With top = 5, entry 6 lands on row 3 + 6 - 5 = 4, the first entry row.
  const int row = kHeadingRow + number - g_window.top;
  if (row < kFirstEntryRow || row >= g_window.barRow) return;
  GotoXY(0, row);
  char shown[1 + kShownNameChars + 1];
  shown[0] = static_cast<char>(entry.mark);
  std::snprintf(shown + 1, sizeof shown - 1, "%s", entry.name);
  PutLeft(shown, attr, 10);
  char size[16];
  std::snprintf(size, sizeof size, "%lu", static_cast<unsigned long>(entry.size));
  // Both branches take 11 columns, 5 + 6 and 3 + 8, which keeps the date and time in line.
  if (IsDirectory(entry)) {
    PutString("<DIR>", attr);
    PutRight(size, attr, 6);
  } else {
    PutRight(entry.extension, attr, 3);
    PutRight(size, attr, 8);
  }
  PutBlanks(2, attr);
  PutFileStamp(entry.time, entry.date, attr);
}

// Paints the current entry in its ordinary colour too; RunKeys puts the highlight back before it
// reads the next key.
void DrawPage() {
  FileEntry* entry = EntryNumber(g_window.top + 1);
  for (int row = kFirstEntryRow; row < g_window.barRow; ++row) {
    const int number = g_window.top + row - kHeadingRow;
    if (entry != nullptr) {
      DrawEntry(*entry, number, OrdinaryAttr(*entry));
      entry = entry->next;
    } else {
      GotoXY(0, row);
      PutBlanks(kWindowWidth, Slot(kSlotText));
    }
  }
}

void DrawFrame(const char* pattern) {
  const int count = g_window.count;
  // The bar follows the last entry of a short list: 5 entries fill rows 4 to 8 and the bar is on
  // row 9. Set this before drawing entries, as DrawEntry and DrawPage stop at barRow.
  g_window.barRow = count > kPageEntries - 1 ? kScreenHeight - 1 : count + kFirstEntryRow;
  DrawVLine(kLineColumn, kHeadingRow, g_window.barRow - kHeadingRow, Slot(kSlotText));

  // The two spare bytes leave room for the backslash added below. A path that already ends in one
  // gets no second.
  char directory[kDirectoryTextBytes + 2];
  DosCurrentPath(directory, kDirectoryTextBytes);
  const size_t length = std::strlen(directory);
  if (length == 0 || directory[length - 1] != '\\') std::strcat(directory, "\\");
  char title[kScreenWidth + 1];
  std::snprintf(title, sizeof title, "Directory of %s%s", directory, pattern);
  GotoXY(0, kTitleRow);
  ClearToEol(Slot(kSlotText));
  PutString(title, Slot(kSlotTitle));

  GotoXY(0, kHeadingRow);
  PutString(" Name ", Slot(kSlotHeading));
  char number[16];
  std::snprintf(number, sizeof number, "%d", count);
  PutRight(number, Slot(kSlotHeading), 3);
  PutString(" Ext    Size     Day     Time", Slot(kSlotHeading));

  GotoXY(0, g_window.barRow);
  PutBlanks(kBarWidth, Slot(kSlotBar));
  DrawKeyHints();
  // The list must not be empty here: RunKeys follows current without a test for null.
  g_window.current = g_window.first;
  g_window.number = 1;
  g_window.top = 0;
  DrawPage();
}

void PutBackCovered() { RestoreRect(g_covered, 0, kTitleRow, kScreenWidth, kCoveredRows); }

// Repaints the entry being left in its ordinary colour; RunKeys highlights the new one. Call this
// before changing top, since DrawEntry places the old entry by the top that is on the screen. A
// number beyond either end is held at that end.
void MoveTo(int number) {
  if (number < 1) number = 1;
  if (number > g_window.count) number = g_window.count;
  if (number == g_window.number) return;
  DrawEntry(*g_window.current, g_window.number, OrdinaryAttr(*g_window.current));
  g_window.current = EntryNumber(number);
  g_window.number = number;
}

// The highest top that still fills the page: 50 entries give 30, and 20 or fewer give 0.
int LastTop() { return g_window.count > kPageEntries ? g_window.count - kPageEntries : 0; }

// Goes back to the first entry, since the old position means nothing in the new order.
void Resort(DirectorySort order) {
  g_window.sort = order;
  SortEntries(order);
  g_window.current = g_window.first;
  g_window.number = 1;
  g_window.top = 0;
  DrawPage();
}

void MarkAll(uint8_t mark) {
  for (FileEntry* entry = g_window.first; entry != nullptr; entry = entry->next) entry->mark = mark;
  DrawPage();
}

void HandleExtendedKey(uint8_t scan) {
  const int n = g_window.count;
  const int entryRows = g_window.barRow - kFirstEntryRow;
  switch (scan) {
    case Scan::F6: MarkAll(kEntryMarked); break;
    case Scan::F7: MarkAll(' '); break;
    case Scan::F8: Resort(DirectorySort::Name); break;
    case Scan::F9: Resort(DirectorySort::Extension); break;
    case Scan::F10: Resort(DirectorySort::Date); break;
    case Scan::Home: MoveTo(g_window.top + 1); break;
    case Scan::End: MoveTo(g_window.top + kPageEntries); break;
    case Scan::Up:
      if (g_window.number <= 1) break;
      MoveTo(g_window.number - 1);
      // The new entry lies just above the page, so top steps back and the rows scroll down by one.
      // The row this opens is filled when RunKeys draws the current entry.
      if (g_window.number <= g_window.top) {
        --g_window.top;
        ScrollRectDown(0, kFirstEntryRow, kWindowWidth - 1, kFirstEntryRow + entryRows - 1, 1, Slot(kSlotText));
      }
      break;
    case Scan::Down:
      if (g_window.number >= n) break;
      MoveTo(g_window.number + 1);
      // With top = 0, moving to entry 21 makes top 1 and puts the entry on row 3 + 21 - 1 = 23,
      // the row the scroll has opened.
      if (g_window.number > g_window.top + kPageEntries) {
        ++g_window.top;
        ScrollRectUp(0, kFirstEntryRow, kWindowWidth - 1, kFirstEntryRow + entryRows - 1, 1, Slot(kSlotText));
      }
      break;
    case Scan::PgUp: {
      MoveTo(g_window.number - kPageEntries);
      if (g_window.top > 0) {
        // number and top both go back by 20, so the highlight keeps its row unless the start is
        // met: entry 30 at top 25 becomes entry 10 at top 5, on row 8 both times.
        g_window.top = g_window.top > kPageEntries ? g_window.top - kPageEntries : 0;
        DrawPage();
      }
      break;
    }
    case Scan::PgDn: {
      MoveTo(g_window.number + kPageEntries);
      // With 50 entries, top 20 and entry 25, the entry becomes 45; next would be 40, but LastTop
      // holds top at 30, which puts entry 45 on row 18. A list shorter than a page takes the other
      // branch, where LastTop is 0.
      if (g_window.top <= n - kPageEntries) {
        const int next = g_window.top + kPageEntries;
        g_window.top = next < LastTop() ? next : LastTop();
        DrawPage();
      } else {
        g_window.top = LastTop();
      }
      break;
    }
    case Scan::CtrlHome:
      MoveTo(1);
      if (g_window.top > 0) {
        g_window.top = 0;
        DrawPage();
      }
      break;
    case Scan::CtrlEnd:
      MoveTo(n);
      if (g_window.top < LastTop()) {
        g_window.top = LastTop();
        DrawPage();
      }
      break;
    default: break;
  }
}

enum class WindowEnd { Cancelled, File, Directory };

WindowEnd RunKeys() {
  for (;;) {
    // MoveTo, the scrolls and DrawPage leave the highlight to this line, so it has to run before a
    // key is read.
    DrawEntry(*g_window.current, g_window.number, Slot(kSlotCurrent));
    ReadKey(0);
    if (KeyByte == Ascii::Esc) return WindowEnd::Cancelled;
    if (KeyByte == Ascii::Enter) return IsDirectory(*g_window.current) ? WindowEnd::Directory : WindowEnd::File;
    if (KeyByte == ' ') {
      FileEntry& entry = *g_window.current;
      entry.mark = entry.mark == kEntryMarked ? ' ' : kEntryMarked;
    } else if (KeyByte == 0 || KeyByte == 0xE0) {
      HandleExtendedKey(KeyScan);
    }
  }
}

}  // namespace

// Entering a subdirectory changes the current directory, and it is not changed back here. A caller
// that wants the old one has to save and restore it, as ListFiles does around ResolvePath.
char* DirectoryWindow(char* pattern, int room, bool* left) {
  if (left != nullptr) *left = false;
  if (pattern == nullptr) return nullptr;
  const uint8_t* savedHints = KeyHintList;
  KeyHintList = HintsDirectory;
  g_window.sort = DirectorySort::Name;
  SaveRect(g_covered, 0, kTitleRow, kScreenWidth, kCoveredRows);
  char* picked = nullptr;

  for (;;) {
    ShowWait();
    FreeEntries();
    BuildEntries(pattern);
    // No window is drawn for an empty list, and left stays false. This can also happen after a
    // subdirectory was entered; its rows have been put back by then.
    if (g_window.count == 0) {
      ClearWait();
      break;
    }
    SortEntries(g_window.sort);
    for (FileEntry* entry = g_window.first; entry != nullptr; entry = entry->next) entry->mark = ' ';
    DrawFrame(pattern);
    ClearWait();

    WindowEnd end = RunKeys();
    // A name with no room in the answer cannot be picked.
    while (end == WindowEnd::File && std::strlen(g_window.current->diskName) + 1 > static_cast<size_t>(room)) {
      Beep();
      end = RunKeys();
    }
    if (end == WindowEnd::Directory) {
      // Entered by its whole name (the list shows at most 9 characters of it).
      const bool entered = DosChangeDirectory(g_window.current->diskName) == 0;
      FreeEntries();
      // The next list may be shorter, and rows of the old one would stay visible below its bar.
      // After a failed change the same directory is listed again over the window.
      if (entered) PutBackCovered();
      continue;
    }
    if (end == WindowEnd::File) {
      // Copied before FreeEntries releases the entry. The loop above lets through a name only if
      // it fits with its terminator: 12 characters need a room of 13.
      std::strcpy(pattern, g_window.current->diskName);
      picked = pattern;
    } else if (left != nullptr) {
      *left = true;
    }
    FreeEntries();
    PutBackCovered();
    break;
  }
  KeyHintList = savedHints;
  return picked;
}

// ---------------------------------------------------------------------------
// File menu commands

void ListFiles() {
  EditAreaData* answer = PromptForPath("Enter path and or filename including wildcard charactors", ListPattern,
                                       kDosPathChars);
  if (answer == nullptr) return;
  const char* text = reinterpret_cast<const char*>(EditArea.value.payload);
  // Kept, cut to the buffer, for the next prompt, which is given ListPattern.
  CopyCut(ListPattern, text, std::strlen(text), sizeof ListPattern - 1);
  char remembered[kDirectoryTextBytes];
  // Saved before ResolvePath and put back after it, so a listing elsewhere leaves the current
  // directory as it was.
  RememberDirectory(remembered);
  ResolvePath(true, false);
  RestoreDirectory(remembered);
}

void ChangeDirectory() {
  char current[kDirectoryTextBytes];
  RememberDirectory(current);
  if (PromptForPath("Change the current directory.", current, kDosPathChars) == nullptr) return;
  ResolvePath(false, true);
}

// Cuts and does not round: "66.6666666666667" becomes "66.666", while "75" has no point and stays
// whole. A size of 0 or less writes nothing.
void FormatPercent(double percent, char* out, int size) {
  if (size <= 0) return;
  std::snprintf(out, static_cast<size_t>(size), "%.15g", percent);
  if (char* dot = std::strchr(out, '.')) {
    int digits = 0;
    char* p = dot + 1;
    while (*p >= '0' && *p <= '9' && digits < 3) ++p, ++digits;
    *p = '\0';
  }
}

void DiskFree() {
  ShowWait();
  DosDiskSpace space{};
  if (DosDiskFree(DosGetDrive(), space) != 0) {
    // The wait notice has to go on this way out as well.
    ClearWait();
    return;
  }
  // The platform keeps these products below 2^31.
  const uint32_t clusterBytes = static_cast<uint32_t>(space.sectorsPerCluster) * space.bytesPerSector;
  // For example, 4 sectors of 512 bytes make a cluster of 2048; 1000 clusters with 250 available
  // give 2048000 in total, 512000 available, 1536000 used and 75 percent.
  const uint32_t total = static_cast<uint32_t>(space.totalClusters) * clusterBytes;
  const uint32_t available = static_cast<uint32_t>(space.availableClusters) * clusterBytes;
  // The values are unsigned, so an available figure above the total would wrap to a huge number;
  // it counts as 0 used. A total of 0 gives 0 percent and avoids the division.
  const uint32_t used = total >= available ? total - available : 0;
  const double percent = total > 0 ? static_cast<double>(used) / static_cast<double>(total) * 100.0 : 0.0;

  char totalText[16], usedText[16], availableText[16], percentText[32];
  std::snprintf(totalText, sizeof totalText, "%lu", static_cast<unsigned long>(total));
  std::snprintf(usedText, sizeof usedText, "%lu", static_cast<unsigned long>(used));
  std::snprintf(availableText, sizeof availableText, "%lu", static_cast<unsigned long>(available));
  FormatPercent(percent, percentText, sizeof percentText);

  // Fields wide enough for ten digits and their commas.
  constexpr int kAmountWidth = 14;
  // The line needs at most 79 of the 80 columns: three fields of 14, 31 characters of wording and
  // 6 for a percentage such as 99.999. Longer wording would not fit.
  const uint8_t attr = Slot(kSlotDiskFree);
  GotoXY(0, 1);
  ClearToEol(attr);
  PutAmount(totalText, attr, kAmountWidth);
  PutString("total bytes  ", attr);
  PutAmount(usedText, attr, kAmountWidth);
  PutString("used  ", attr);
  PutString(percentText, attr);
  PutString("%  ", attr);
  PutAmount(availableText, attr, kAmountWidth);
  PutString("available", attr);
  ClearWait();

  WaitForAnyKey();
}

void ResetDirectoryWindowState() {
  // Freed first, because clearing g_window drops the pointers to the list.
  FreeEntries();
  g_window = WindowState{};
  std::strcpy(ListPattern, "*.*");
}
