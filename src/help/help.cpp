#include "help/help.h"

#include <cstring>

#include "files/paths.h"
#include "files/session.h"
#include "help/help_format.h"
#include "help_index.h"
#include "model/descriptions.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"

namespace {

constexpr int kFirstRow = 4;
constexpr int kPageRows = 20;
constexpr int kSaveRows = 21;  // rows 4 to 24: the window and the key hint line
constexpr uint32_t kSaveAreaBytes = 4000;
constexpr int kMarkColumn = 75;

constexpr int kSlotText = 75;
constexpr int kSlotTitle = 76;
constexpr int kSlotLink = 77;
constexpr int kSlotHighlight = 78;

const char kHelpFileName[] = "parvel.hlp";
const char kHelpFileArgument[] = "PARVEL.HLP";

// Everything the viewer holds while it is shown.
struct HelpViewerState {
  bool active;
  int topic;
  int previousTopic;
  int helpTop;          // lines scrolled off above the window
  int currentLink;      // record number from 0, or -1 for none
  uint8_t searchLetter; // letter of the last link search, 0 for none

  uint8_t* buffer;      // the topic buffer
  int handle;
  bool fileOpen;
  uint8_t* saveArea;    // the screen under the window
  bool screenSaved;

  // The current topic as walked when it was read: records that lie whole
  // within the bytes read, within the index's record and line counts.
  int records;
  int lines;
  uint16_t offset[kHelpTopicMaxRecords];
  uint16_t line[kHelpTopicMaxRecords];
  uint8_t column[kHelpTopicMaxRecords];
  uint8_t width[kHelpTopicMaxRecords];

  int savedCursor;
  const uint8_t* savedHints;
  char savedDirectory[65];
};

HelpViewerState g_help;
int g_lastContext = 0;

// ---- files and directories ----

void CloseFile() {
  if (g_help.fileOpen) DosClose(g_help.handle);
  g_help.fileOpen = false;
}

void FreeAreas() {
  if (g_help.saveArea != nullptr) FarFree(g_help.saveArea);
  if (g_help.buffer != nullptr) FarFree(g_help.buffer);
  g_help.saveArea = nullptr;
  g_help.buffer = nullptr;
}

// Drops what a viewer left behind without drawing anything (a viewer that
// never reached its closing).
void ReleaseViewer() {
  CloseFile();
  FreeAreas();
  g_help = HelpViewerState{};
  g_help.currentLink = -1;
}

// Ends the viewer: everything back as it was before F1.
void CloseViewer() {
  CloseFile();
  if (g_help.screenSaved) RestoreRect(g_help.saveArea, 0, kFirstRow, kScreenColumns, kSaveRows);
  g_help.screenSaved = false;
  FreeAreas();
  RestoreDirectory(g_help.savedDirectory);
  KeyHintList = g_help.savedHints;
  DrawKeyHints();
  GotoXY(g_help.savedCursor & 0xFF, g_help.savedCursor >> 8);
  g_help.active = false;
}

// ---- records of the current topic ----

const uint8_t* Record(int r) { return g_help.buffer + g_help.offset[r]; }
bool IsLink(int r) { return Record(r)[0] == kHelpLink; }
int LinkTopic(int r) { return Record(r)[4] | Record(r)[5] << 8; }

const char* RecordText(int r) {
  const uint8_t* rec = Record(r);
  return reinterpret_cast<const char*>(rec + (rec[0] == kHelpLink ? 6 : 4));
}

bool EndsLine(const uint8_t* rec) {
  return rec[0] == kHelpEmptyLine || (rec[0] <= kHelpLink && rec[3] != 0);
}

// Checks one record at `at` within `size` bytes; its width on the screen goes to `width`.
bool ValidRecord(const uint8_t* buffer, int at, int size, int& width) {
  if (size - at < kHelpShortRecord) return false;
  const uint8_t* rec = buffer + at;
  int length = rec[1];
  if (length > size - at) return false;
  int textStart;
  switch (rec[0]) {
    case kHelpText:
    case kHelpTitle: textStart = 4; break;
    case kHelpLink: textStart = 6; break;
    case kHelpBlanks:
      width = rec[3];
      return length >= kHelpShortRecord;
    case kHelpEmptyLine:
      width = 0;
      return length >= kHelpShortRecord;
    default: return false;
  }
  // The text must fill the record up to a single terminating zero.
  if (length < textStart + 1) return false;
  const void* zero = std::memchr(rec + textStart, 0, static_cast<size_t>(length - textStart));
  if (zero != rec + length - 1) return false;
  width = length - textStart - 1;
  return true;
}

// Walks the topic read into the buffer and notes where each record lies.
void IndexRecords(int topic, int size) {
  const HelpIndexEntry& entry = HelpTopicIndex[topic];
  g_help.lines = entry.lines;
  int limit = entry.records < kHelpTopicMaxRecords ? entry.records : kHelpTopicMaxRecords;
  int at = 0, line = 1, column = 0, r = 0;
  while (r < limit && line <= g_help.lines) {
    int width = 0;
    if (!ValidRecord(g_help.buffer, at, size, width)) break;
    g_help.offset[r] = static_cast<uint16_t>(at);
    g_help.line[r] = static_cast<uint16_t>(line);
    g_help.column[r] = static_cast<uint8_t>(column < 255 ? column : 255);
    g_help.width[r] = static_cast<uint8_t>(width);
    column += width;
    const uint8_t* rec = g_help.buffer + at;
    if (EndsLine(rec)) {
      ++line;
      column = 0;
    }
    at += rec[1];
    ++r;
  }
  g_help.records = r;
}

// ---- the page ----

int PageLastLine() { return g_help.helpTop + kPageRows; }
bool OnPage(int r) { return g_help.line[r] > g_help.helpTop && g_help.line[r] <= PageLastLine(); }

// The first record on the page's first line (records when there is none).
int PageFirstRecord() {
  int r = 0;
  while (r < g_help.records && g_help.line[r] <= g_help.helpTop) ++r;
  return r;
}

int FirstLinkOfPage() {
  for (int r = PageFirstRecord(); r < g_help.records && g_help.line[r] <= PageLastLine(); ++r)
    if (IsLink(r)) return r;
  return -1;
}

int LastLinkOfPage() {
  int last = -1;
  for (int r = PageFirstRecord(); r < g_help.records && g_help.line[r] <= PageLastLine(); ++r)
    if (IsLink(r)) last = r;
  return last;
}

// Writes a record's text at its place, cut at the right edge of the screen.
void DrawText(int r, int row, uint8_t attr) {
  int column = g_help.column[r];
  if (column >= kScreenColumns) return;
  int width = g_help.width[r];
  if (width > kScreenColumns - column) width = kScreenColumns - column;
  GotoXY(column, row);
  PutLeft(RecordText(r), attr, width);
}

void ShowPage() {
  int r = PageFirstRecord();
  for (int i = 0; i < kPageRows; ++i) {
    int row = kFirstRow + i;
    int lineNumber = g_help.helpTop + 1 + i;
    int end = 0;
    for (; r < g_help.records && g_help.line[r] == lineNumber; ++r) {
      const uint8_t* rec = Record(r);
      switch (rec[0]) {
        case kHelpText: DrawText(r, row, ColorSlots[kSlotText]); break;
        case kHelpTitle: DrawText(r, row, ColorSlots[kSlotTitle]); break;
        case kHelpLink: DrawText(r, row, ColorSlots[kSlotLink]); break;
        case kHelpBlanks:
          if (g_help.column[r] < kScreenColumns) {
            int count = g_help.width[r];
            if (count > kScreenColumns - g_help.column[r]) count = kScreenColumns - g_help.column[r];
            GotoXY(g_help.column[r], row);
            PutBlanks(count, ColorSlots[kSlotText]);
          }
          break;
        default: break;
      }
      int recordEnd = g_help.column[r] + g_help.width[r];
      if (recordEnd > end) end = recordEnd;
    }
    if (end < kScreenColumns) {
      GotoXY(end, row);
      PutBlanks(kScreenColumns - end, ColorSlots[kSlotText]);
    }
  }
  if (g_help.helpTop > 0) {
    GotoXY(kMarkColumn, kFirstRow);
    PutString("Pg Up", ColorSlots[kSlotText]);
  }
  if (PageLastLine() < g_help.lines) {
    GotoXY(kMarkColumn, kFirstRow + kPageRows - 1);
    PutString("Pg Dn", ColorSlots[kSlotText]);
  }
}

void DrawLink(uint8_t attr) {
  int r = g_help.currentLink;
  if (r < 0 || !OnPage(r)) return;
  DrawText(r, kFirstRow + g_help.line[r] - g_help.helpTop - 1, attr);
}

// Scrolls so that the current link is on the page: to the page's last line
// when it lies below, to its first line when it lies above.
void BringLinkOnPage() {
  int line = g_help.line[g_help.currentLink];
  if (line > PageLastLine()) {
    g_help.helpTop = line - kPageRows;
    ShowPage();
  } else if (line <= g_help.helpTop) {
    g_help.helpTop = line - 1;
    ShowPage();
  }
}

// ---- link movement ----

void NextLink() {
  int r = g_help.currentLink >= 0 ? g_help.currentLink + 1 : PageFirstRecord();
  for (; r < g_help.records; ++r) {
    if (IsLink(r)) {
      g_help.currentLink = r;
      BringLinkOnPage();
      return;
    }
  }
}

void PreviousLink() {
  int r = g_help.currentLink >= 0 ? g_help.currentLink - 1 : PageFirstRecord();
  if (r >= g_help.records) r = g_help.records - 1;
  for (; r >= 0; --r) {
    if (IsLink(r)) {
      g_help.currentLink = r;
      BringLinkOnPage();
      return;
    }
  }
}

int LinkEnd(int r) { return g_help.column[r] + g_help.width[r]; }

// Down: the first link on a following line, then along that line towards
// the column the highlight had.
void LinkBelow() {
  int from = g_help.currentLink >= 0 ? g_help.column[g_help.currentLink] : 0;
  int r;
  if (g_help.currentLink >= 0) {
    r = g_help.currentLink + 1;
    while (r < g_help.records && g_help.line[r] == g_help.line[g_help.currentLink]) ++r;
  } else {
    r = PageFirstRecord();
  }
  while (r < g_help.records && !IsLink(r)) ++r;
  if (r >= g_help.records) return;
  g_help.currentLink = r;
  BringLinkOnPage();
  int line = g_help.line[r];
  while (LinkEnd(g_help.currentLink) <= from + 2) {
    int next = g_help.currentLink + 1;
    while (next < g_help.records && g_help.line[next] == line && g_help.column[next] <= from + 2 && !IsLink(next))
      ++next;
    if (next >= g_help.records || g_help.line[next] != line || g_help.column[next] > from + 2) return;
    g_help.currentLink = next;
  }
}

// Up: the last link on a preceding line, then the leftmost link of that line
// that begins at most two columns left of the column the highlight had.
void LinkAbove() {
  int at = g_help.currentLink >= 0 ? g_help.currentLink : PageFirstRecord();
  if (at >= g_help.records) return;
  int fromLine = g_help.line[at];
  if (fromLine < 2 || at + 1 < 2) return;
  int from = g_help.currentLink >= 0 ? g_help.column[g_help.currentLink] : 0;
  int r = at;
  while (r >= 0 && g_help.line[r] == fromLine) --r;
  while (r >= 0 && !IsLink(r)) --r;
  if (r < 0) return;
  g_help.currentLink = r;
  BringLinkOnPage();
  int line = g_help.line[r];
  for (int left = r - 1; left >= 0 && g_help.line[left] == line; --left)
    if (IsLink(left) && g_help.column[left] + 2 >= from) g_help.currentLink = left;
}

void KeepLinkOrFirst() {
  if (g_help.currentLink < 0 || !OnPage(g_help.currentLink)) g_help.currentLink = FirstLinkOfPage();
}

void HalfPageDown() {
  if (g_help.lines - g_help.helpTop > kPageRows) {
    g_help.helpTop += kPageRows / 2;
    if (g_help.helpTop > g_help.lines - kPageRows) g_help.helpTop = g_help.lines - kPageRows;
    ShowPage();
    KeepLinkOrFirst();
  } else {
    g_help.currentLink = LastLinkOfPage();
  }
}

void HalfPageUp() {
  if (g_help.helpTop > 0) {
    g_help.helpTop -= kPageRows / 2;
    if (g_help.helpTop < 0) g_help.helpTop = 0;
    ShowPage();
    KeepLinkOrFirst();
  } else {
    g_help.currentLink = FirstLinkOfPage();
  }
}

void LastPage() {
  if (g_help.lines - g_help.helpTop > kPageRows) {
    g_help.helpTop = g_help.lines - kPageRows;
    ShowPage();
  }
  g_help.currentLink = LastLinkOfPage();
}

void FirstPage() {
  if (g_help.helpTop > 0) {
    g_help.helpTop = 0;
    ShowPage();
  }
  g_help.currentLink = FirstLinkOfPage();
}

// A typed character: the next link whose text begins with it.
void LetterSearch(int ch) {
  if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
  int r = 0;
  if (ch == g_help.searchLetter && g_help.currentLink >= 0 && g_help.currentLink + 1 < g_help.records)
    r = g_help.currentLink + 1;
  for (; r < g_help.records; ++r) {
    if (IsLink(r) && static_cast<uint8_t>(RecordText(r)[0]) == ch) {
      g_help.currentLink = r;
      g_help.searchLetter = static_cast<uint8_t>(ch);
      BringLinkOnPage();
      return;
    }
  }
  g_help.searchLetter = 0;
}

// Goes to another topic; false when the viewer has to end.
bool GoToTopic(int topic) {
  if (LoadHelpTopic(topic) != 0) return false;
  ShowPage();
  return true;
}

}  // namespace

int LoadHelpTopic(int topic) {
  if (topic < 0 || topic >= kHelpTopicCount) {
    MessageCode = Message::HelpIndex;
    ReportMessage(kHelpFileArgument);
    return 1;
  }
  g_help.topic = topic;
  const HelpIndexEntry& entry = HelpTopicIndex[topic];
  uint32_t position = 0;
  uint16_t got = 0;
  if (!g_help.fileOpen || g_help.buffer == nullptr ||
      DosSeek(g_help.handle, static_cast<int32_t>(entry.offset), 0, position) != 0 ||
      DosRead(g_help.handle, g_help.buffer, entry.length, got) != 0) {
    MessageCode = Message::DiskError;
    ReportMessage(kHelpFileArgument);
    return 1;
  }
  IndexRecords(topic, got);
  g_help.helpTop = 0;
  g_help.searchLetter = 0;
  g_help.currentLink = FirstLinkOfPage();
  return 0;
}

namespace {

// The topic buffer with the help file open: PARVEL.HLP, or the bytes given in memory.
uint8_t* OpenHelp(const uint8_t* bytes, size_t size) {
  Notice notice;
  uint8_t* buffer = bytes == nullptr ? OpenDataFile(kHelpFileName, kHelpTopicBufferSize, notice)
                                     : OpenDataBytes(bytes, size, kHelpFileName, kHelpTopicBufferSize, notice);
  ReportNotice(notice);
  g_help.handle = DataFileHandle;
  return buffer;
}

void RunViewer(int topic, const uint8_t* bytes, size_t size) {
  if (g_help.active) ReleaseViewer();
  g_help.active = true;
  g_help.savedCursor = WhereXY();
  g_help.savedHints = KeyHintList;
  RememberDirectory(g_help.savedDirectory);
  RestoreDirectory(CurrentSession.startDirectory);

  g_help.buffer = OpenHelp(bytes, size);
  if (g_help.buffer == nullptr) {
    CloseViewer();
    return;
  }
  g_help.fileOpen = true;
  g_help.saveArea = static_cast<uint8_t*>(FarAlloc(kSaveAreaBytes));
  if (g_help.saveArea == nullptr || LoadHelpTopic(topic) != 0) {
    CloseViewer();
    return;
  }

  SaveRect(g_help.saveArea, 0, kFirstRow, kScreenColumns, kSaveRows);
  g_help.screenSaved = true;
  ShowPage();
  KeyHintList = HintsHelp;
  DrawKeyHints();
  g_help.previousTopic = topic;

  for (;;) {
    if (g_help.currentLink >= 0) {
      DrawLink(ColorSlots[kSlotHighlight]);
    } else {
      GotoXY(0, kFirstRow);
    }
    ReadKeyNoHelp();
    DrawLink(ColorSlots[kSlotLink]);
    if (KeyChar == 0) {
      g_help.searchLetter = 0;
      bool ok = true;
      switch (KeyScan) {
        case Scan::F1:
          if (g_help.topic != 0) {
            g_help.previousTopic = g_help.topic;
            ok = GoToTopic(0);
          }
          break;
        case Scan::F2:
          if (g_help.previousTopic != g_help.topic) {
            int left = g_help.topic;
            ok = GoToTopic(g_help.previousTopic);
            g_help.previousTopic = left;
          }
          break;
        case Scan::Home: g_help.currentLink = FirstLinkOfPage(); break;
        case Scan::End: g_help.currentLink = LastLinkOfPage(); break;
        case Scan::Right: NextLink(); break;
        case Scan::Left: PreviousLink(); break;
        case Scan::Down: LinkBelow(); break;
        case Scan::Up: LinkAbove(); break;
        case Scan::PgDn: HalfPageDown(); break;
        case Scan::PgUp: HalfPageUp(); break;
        case Scan::CtrlEnd: LastPage(); break;
        case Scan::CtrlHome: FirstPage(); break;
        default: break;
      }
      if (!ok) break;
    } else if (KeyChar == Ascii::Enter) {
      if (g_help.currentLink >= 0) {
        g_help.previousTopic = g_help.topic;
        if (!GoToTopic(LinkTopic(g_help.currentLink))) break;
      }
    } else if (KeyChar == Ascii::Esc) {
      break;
    } else if (KeyChar != '/' && IsTypedChar(KeyChar)) {
      LetterSearch(KeyChar);
    }
  }
  CloseViewer();
}

}  // namespace

void HelpViewer(int topic) { RunViewer(topic, nullptr, 0); }

void HelpViewerOnBytes(int topic, const uint8_t* bytes, size_t size) {
  static const uint8_t kNoBytes = 0;
  RunViewer(topic, bytes != nullptr ? bytes : &kNoBytes, bytes != nullptr ? size : 0);
}

void ShowHelp(int context) {
  g_lastContext = context;
  HelpViewer(context);
}

int LastHelpContext() { return g_lastContext; }

void ResetHelpState() {
  ReleaseViewer();
  g_lastContext = 0;
}
