/*
 * Runs the directory window, ResolvePath, the List and Directory commands and the disk report with
 * scripted keys, mostly on a temporary directory tree. Keys are queued before the call and the
 * result is read from the headless screen. When the keys run out, the call is cut short with its
 * picture still drawn, which is how a test looks at an open window; Enter on a file or Esc ends it
 * normally with a pick or null. The DOS current directory is shared state that the window itself
 * moves when a subdirectory is entered, so a test that needs a known starting place sets it again
 * before the next run.
 */
#include "menu/dirwindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <utime.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "files/paths.h"
#include "menu/pathprompt.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "support/dos_temp.h"
#include "support/keys.h"
#include "startup/reset.h"

namespace {

void PushScans(uint8_t scan, int times) {
  for (int i = 0; i < times; ++i) PushScan(scan);
}

// Converts a local date to the fields mktime expects, where years count from 1900 and months from
// 0: 1988, 12, 31 becomes 88, 11, 31. The -1 in tm_isdst lets mktime find out whether daylight
// saving applied on that date, so the hour shown is the hour given.
time_t Stamp(int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900, tm.tm_mon = month - 1, tm.tm_mday = day;
  tm.tm_hour = hour, tm.tm_min = minute, tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Sets access and modification time alike. It has to follow the last write to a file, and for a
// directory the last entry made in it, since both actions renew the modification time.
void SetStamp(const std::string& path, time_t stamp) {
  utimbuf times{stamp, stamp};
  ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

// The entry columns of a window row.
std::string EntryRow(int row) { return ScreenText(0, row, 38); }

// Runs the window until Enter or Esc, or until the pushed keys run out (the window
// then stays drawn). Returns the pick or null; `ran_out` tells which.
struct WindowRun {
  const char* pick = nullptr;
  // A null pick alone is ambiguous: Esc gives it, and so does a window still waiting for a key.
  bool ranOut = false;
  // Holds the pattern on the way in and the picked name on the way out; it keeps the pattern when
  // nothing is picked.
  char answer[80];
};

// The room is the number of bytes the window may use in the answer; the default of 64 stays below
// the 80 the buffer has.
WindowRun RunWindow(const char* pattern, int room = 64) {
  WindowRun run;
  std::snprintf(run.answer, sizeof run.answer, "%s", pattern);
  // When the keys run out, the assignment inside the lambda is not reached and pick stays null.
  run.ranOut = RunUntilKeysRunOut([&] { run.pick = DirectoryWindow(run.answer, room); });
  return run;
}

// T\work holds ADAMS.TAX, JONES.DAT, README, SMITH.TAX and the subdirectory SUB (with
// INNER.TAX); T\work is current. JONES.DAT and README share their stamp, and so do
// "." and "..".
class DirectoryWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    ASSERT_TRUE(tmp_.mkdir("work") && tmp_.mkdir("work/SUB"));
    Write("work/SMITH.TAX", std::string(12345, 'x'), Stamp(1988, 12, 31, 9, 5));
    Write("work/JONES.DAT", "0123456789", Stamp(1988, 4, 15, 13, 45));
    Write("work/ADAMS.TAX", "", Stamp(1989, 1, 2, 10, 0));
    Write("work/README", "hello", Stamp(1988, 4, 15, 13, 45));
    Write("work/SUB/INNER.TAX", "i", Stamp(1988, 1, 1, 0, 0));
    // Directories are stamped after everything in them exists, because creating INNER.TAX or SUB
    // renews the time of the directory around it. The stamp of work is what the "." row shows, and
    // that of its parent is what ".." shows.
    SetStamp(tmp_.hostPath("work/SUB"), Stamp(1987, 6, 1, 8, 0));
    SetStamp(tmp_.hostPath("work"), Stamp(1986, 1, 1, 0, 0));
    SetStamp(tmp_.host(), Stamp(1986, 1, 1, 0, 0));
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
  }
  void Write(const std::string& below, const std::string& bytes, time_t stamp) {
    std::ofstream(tmp_.hostPath(below), std::ios::binary) << bytes;
    SetStamp(tmp_.hostPath(below), stamp);
  }
  std::string Cwd() const {
    char path[128];
    DosCurrentPath(path, sizeof path);
    return path;
  }
  DosTempDir tmp_;
};

// The expected rows are 38 cells wide. A directory has <DIR> where the extension would be and a
// size of 0. Month and hour are padded with a blank, day and minute with a zero, so January 2,
// 1989 at 10:00 reads " 1-02-89  10:00".
const char* const kDotRow = " .        <DIR>     0   1-01-86   0:00";
const char* const kDotDotRow = " ..       <DIR>     0   1-01-86   0:00";
const char* const kAdamsRow = " ADAMS    TAX       0   1-02-89  10:00";
const char* const kJonesRow = " JONES    DAT      10   4-15-88  13:45";
const char* const kReadmeRow = " README             5   4-15-88  13:45";
const char* const kSmithRow = " SMITH    TAX   12345  12-31-88   9:05";
const char* const kSubRow = " SUB      <DIR>     0   6-01-87   8:00";

TEST_F(DirectoryWindowTest, ListsTheDirectoryInNameOrderWithItsFrame) {
  WindowRun run = RunWindow("*.*");
  ASSERT_TRUE(run.ranOut);
  // Title, heading with the count, seven entries on rows 4 to 10, the bar on row 11.
  EXPECT_EQ(ScreenRow(2), ("Directory of " + tmp_.dos("work") + "\\*.*").append(80 - 13 - tmp_.dos("work").size() - 4, ' '));
  EXPECT_EQ(ScreenAttr(0, 2), ColorSlots[45]);
  EXPECT_EQ(ScreenAttr(79, 2), ColorSlots[47]);
  EXPECT_EQ(ScreenText(0, 3, 38), " Name   7 Ext    Size     Day     Time");
  EXPECT_EQ(ScreenAttr(0, 3), ColorSlots[46]);
  const char* const expected[] = {kDotRow, kDotDotRow, kAdamsRow, kJonesRow, kReadmeRow, kSmithRow, kSubRow};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(EntryRow(4 + i), expected[i]) << "row " << 4 + i;
  EXPECT_EQ(ScreenAttr(5, 4), ColorSlots[48]) << "the first entry is current";
  EXPECT_EQ(ScreenAttr(5, 5), ColorSlots[47]);
  // Column 38 carries the vertical line from the heading on row 3 to the last entry on row 10; the
  // bar on row 11 interrupts it.
  for (int row = 3; row <= 10; ++row) EXPECT_EQ(ScreenChar(38, row), 0xB3) << "line on row " << row;
  EXPECT_NE(ScreenChar(38, 11), 0xB3);
  EXPECT_EQ(ScreenText(0, 11, 39), std::string(39, ' '));
  EXPECT_EQ(ScreenAttr(38, 11), ColorSlots[50]);
  EXPECT_EQ(ScreenText(0, 24, 12), "ESC  F1 Help");
  EXPECT_NE(ScreenRow(24).find("F10 Date"), std::string::npos);
}

TEST_F(DirectoryWindowTest, SortsByExtensionAndByDateKeepingTiesInTheirOrder) {
  // F9: by extension, then name.
  PushScan(Scan::F9);
  RunWindow("*.*");
  // Entries without an extension come first, then DAT, then TAX, where the name puts ADAMS before
  // SMITH.
  const char* const byExtension[] = {kDotRow, kDotDotRow, kReadmeRow, kSubRow, kJonesRow, kAdamsRow, kSmithRow};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(EntryRow(4 + i), byExtension[i]) << "row " << 4 + i;

  // F10 after F9: newest first; README and JONES.DAT (one stamp), "." and ".." keep
  // the order they had.
  Headless().Reset();
  PushScan(Scan::F9);
  // Down moves the highlight off the first entry, so that finding it there after F10 shows the
  // sort put it back.
  PushScan(Scan::Down);
  PushScan(Scan::F10);
  RunWindow("*.*");
  // The stamps run from January 1989 down to 1986. README stands before JONES.DAT because the F9
  // order had them that way, and a sort that shuffled equal stamps would fail here.
  const char* const byDateFromExtension[] = {kAdamsRow, kSmithRow, kReadmeRow, kJonesRow, kSubRow, kDotRow, kDotDotRow};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(EntryRow(4 + i), byDateFromExtension[i]) << "row " << 4 + i;
  EXPECT_EQ(ScreenAttr(5, 4), ColorSlots[48]) << "a sort makes the first entry current";
  EXPECT_EQ(ScreenAttr(5, 5), ColorSlots[47]);

  // F10 from the name order: the tie now comes as JONES.DAT, README; F8 back to names.
  Headless().Reset();
  PushScan(Scan::F10);
  RunWindow("*.*");
  // Rows 6 and 7 hold the third and fourth entry, behind ADAMS.TAX and SMITH.TAX.
  EXPECT_EQ(EntryRow(6), kJonesRow);
  EXPECT_EQ(EntryRow(7), kReadmeRow);
  Headless().Reset();
  PushScan(Scan::F10);
  PushScan(Scan::F8);
  RunWindow("*.*");
  EXPECT_EQ(EntryRow(4), kDotRow);
  EXPECT_EQ(EntryRow(10), kSubRow);
}

TEST_F(DirectoryWindowTest, SpaceAndTheMarkKeysMarkEntries) {
  // Space marks the current entry without moving on. The script marks row 4, goes to row 6, marks
  // and unmarks it, then steps to row 7, so the three rows end up marked, plain and current.
  PushSpace();
  PushScan(Scan::Down);
  PushScan(Scan::Down);
  PushSpace();
  PushSpace();  // switched back
  PushScan(Scan::Down);
  RunWindow("*.*");
  EXPECT_EQ(ScreenChar(0, 4), kEntryMarked);
  EXPECT_EQ(ScreenAttr(1, 4), ColorSlots[49]) << "marked, not current";
  EXPECT_EQ(ScreenChar(0, 6), ' ');
  EXPECT_EQ(ScreenAttr(1, 6), ColorSlots[47]);
  EXPECT_EQ(ScreenAttr(1, 7), ColorSlots[48]);

  Headless().Reset();
  // F6 marks every entry. Row 4 is both marked and current, and there the colour of the current
  // entry (slot 48) wins over the marked one (slot 49).
  PushScan(Scan::F6);
  RunWindow("*.*");
  for (int row = 4; row <= 10; ++row) EXPECT_EQ(ScreenChar(0, row), kEntryMarked) << "row " << row;
  EXPECT_EQ(ScreenAttr(1, 5), ColorSlots[49]);
  EXPECT_EQ(ScreenAttr(1, 4), ColorSlots[48]);

  Headless().Reset();
  // F7 has to follow F6 in the same run, since a newly opened window has no marks to take away.
  PushScan(Scan::F6);
  PushScan(Scan::F7);
  RunWindow("*.*");
  for (int row = 4; row <= 10; ++row) EXPECT_EQ(ScreenChar(0, row), ' ') << "row " << row;
}

TEST_F(DirectoryWindowTest, EnterOnAFileWritesItOverThePatternAndPutsTheScreenBack) {
  // Rows 2 and 3 are blank before the window covers them and must be blank again afterwards. Seven
  // entries end with the bar on row 11, so the text on row 12 lies just below the window and must
  // come through unchanged.
  ClearScreen(0x07);
  GotoXY(0, 12);
  PutString("worksheet text under the window", 0x1E);
  const uint8_t* hintsBefore = KeyHintList;
  // From "." two steps down lead past ".." to ADAMS.TAX, the third entry.
  PushScans(Scan::Down, 2);
  PushEnter();
  WindowRun run = RunWindow("*.*");
  ASSERT_FALSE(run.ranOut);
  ASSERT_NE(run.pick, nullptr);
  EXPECT_EQ(run.pick, run.answer);
  EXPECT_STREQ(run.pick, "ADAMS.TAX");
  EXPECT_EQ(ScreenText(0, 12, 31), "worksheet text under the window");
  EXPECT_EQ(ScreenAttr(0, 12), 0x1E);
  EXPECT_EQ(ScreenRow(2), std::string(80, ' '));
  EXPECT_EQ(ScreenRow(3), std::string(80, ' '));
  EXPECT_EQ(KeyHintList, hintsBefore) << "the hint list from before";

  // An extensionless file is picked without a dot; Esc picks nothing.
  PushScans(Scan::Down, 4);
  PushEnter();
  EXPECT_STREQ(RunWindow("*.*").pick, "README");
  PushEsc();
  WindowRun left = RunWindow("*.*");
  EXPECT_FALSE(left.ranOut);
  EXPECT_EQ(left.pick, nullptr);
  EXPECT_EQ(ScreenText(0, 12, 31), "worksheet text under the window");
}

TEST_F(DirectoryWindowTest, APatternWithoutAMatchClosesAtOnce) {
  ClearScreen(0x07);
  // No key is queued, so a window that waited for one would set ranOut. Even "." and ".." do not
  // match this pattern, which leaves the list empty.
  WindowRun run = RunWindow("*.DOC");
  EXPECT_FALSE(run.ranOut) << "no key is read";
  EXPECT_EQ(run.pick, nullptr);
  EXPECT_STREQ(run.answer, "*.DOC");
  EXPECT_EQ(ScreenRow(2), std::string(80, ' '));
}

TEST_F(DirectoryWindowTest, EnterOnASubdirectoryListsThePatternThereAndOnDotDotInTheParent) {
  // The highlight starts on ".", so six steps reach SUB, the seventh entry.
  PushScans(Scan::Down, 6);  // SUB
  PushEnter();
  WindowRun run = RunWindow("*.*");
  ASSERT_TRUE(run.ranOut);
  // Entering a subdirectory changes the DOS current directory itself, not just what is listed.
  EXPECT_EQ(Cwd(), tmp_.dos("work\\SUB"));
  EXPECT_EQ(ScreenRow(2).substr(0, 13 + tmp_.dos("work\\SUB").size() + 4),
            "Directory of " + tmp_.dos("work\\SUB") + "\\*.*");
  // The three entries are ".", ".." and INNER.TAX, on rows 4 to 6, which puts the bar on row 7.
  EXPECT_EQ(ScreenText(0, 3, 9), " Name   3");
  EXPECT_EQ(EntryRow(6), " INNER    TAX       1   1-01-88   0:00");
  EXPECT_EQ(ScreenText(0, 7, 39), std::string(39, ' ')) << "the bar of the shorter list";
  EXPECT_NE(ScreenChar(38, 8), 0xB3) << "the longer window was put back first";

  // ".." goes back up, and the same pattern is listed there; then a pick.
  Headless().Reset();
  // The run above ended inside SUB. Without going back, the six steps below would be counted in
  // the wrong list.
  ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
  // One script serves three listings in a row: six steps to SUB in work, one step to ".." in SUB,
  // then five steps to SMITH.TAX in work again. Each listing starts with its first entry current.
  PushScans(Scan::Down, 6);
  PushEnter();
  PushScan(Scan::Down);
  PushEnter();  // ".." of SUB
  PushScans(Scan::Down, 5);
  PushEnter();  // SMITH.TAX in work
  WindowRun back = RunWindow("*.*");
  EXPECT_FALSE(back.ranOut);
  ASSERT_NE(back.pick, nullptr);
  // The pick is a bare name, and it belongs to the directory that is current when the window
  // closes.
  EXPECT_STREQ(back.pick, "SMITH.TAX");
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
}

TEST_F(DirectoryWindowTest, ALongSubdirectoryNameIsShownCutAndEnteredWhole) {
  ASSERT_TRUE(tmp_.mkdir("work/LONGDIRECTORY"));
  SetStamp(tmp_.hostPath("work/LONGDIRECTORY"), Stamp(1988, 2, 2, 2, 2));
  RunWindow("*.*");
  // The name field has nine cells, so the 13 letters are cut to LONGDIREC. In name order the
  // directory is the fifth entry, between JONES.DAT and README, and so on row 8.
  EXPECT_EQ(EntryRow(8), " LONGDIREC<DIR>     0   2-02-88   2:02");

  Headless().Reset();
  PushScans(Scan::Down, 4);
  PushEnter();
  RunWindow("*.*");
  // Going there needs the full name; the nine letters on the screen would name a directory that
  // does not exist.
  EXPECT_EQ(Cwd(), tmp_.dos("work\\LONGDIRECTORY"));
  EXPECT_EQ(ScreenText(0, 3, 9), " Name   2");
}

TEST_F(DirectoryWindowTest, ANameWithoutRoomInTheAnswerCannotBePicked) {
  PushScans(Scan::Down, 2);
  PushEnter();  // ADAMS.TAX needs 10 bytes
  // Esc is needed because the refused Enter only rings the bell and the window stays open.
  PushEsc();
  const int bellsBefore = Headless().bells();
  // A room of 4 is exactly what "*.*" and its closing zero take, so the pattern fits and ADAMS.TAX
  // does not.
  WindowRun run = RunWindow("*.*", 4);
  EXPECT_EQ(run.pick, nullptr);
  EXPECT_STREQ(run.answer, "*.*");
  EXPECT_EQ(Headless().bells(), bellsBefore + 1);
}

// 45 files and "." and "..": a full page of 20 and paging.
class DirectoryPagingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok() && tmp_.mkdir("many"));
    // The two-digit numbers make the name order the same as the number order.
    for (int i = 0; i < 45; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "many/F%02d", i);
      std::ofstream(tmp_.hostPath(name)) << "x";
    }
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("many").c_str()), 0);
  }
  // Entry 1 is ".", 2 "..", 3 to 47 are F00 to F44.
  static std::string NameOf(int number) {
    if (number == 1) return ".";
    if (number == 2) return "..";
    char name[16];
    std::snprintf(name, sizeof name, "F%02d", number - 3);
    return name;
  }
  // The window shows entries top + 1 to top + 20, and `current` highlighted.
  void ExpectPage(int top, int current) {
    for (int row = 4; row <= 23; ++row) {
      // Entries start on row 4: with top 0 that row shows entry 1, and with top 27 row 23 shows
      // entry 47, the last.
      const int number = top + row - 3;
      EXPECT_EQ(ScreenText(1, row, 9).substr(0, NameOf(number).size()), NameOf(number)) << "row " << row;
      EXPECT_EQ(ScreenAttr(1, row), number == current ? ColorSlots[48] : ColorSlots[47])
          << "row " << row << " entry " << number;
    }
  }
  void Run(std::initializer_list<uint8_t> scans) {
    // Each script runs in a newly opened window, so its keys count from entry 1 on the first page.
    Headless().Reset();
    for (uint8_t scan : scans) PushScan(scan);
    RunWindow("*.*");
  }
  DosTempDir tmp_;
};

TEST_F(DirectoryPagingTest, AFullWindowTakesRowsTwoToTwentyFour) {
  Run({});
  EXPECT_EQ(ScreenText(0, 3, 9), " Name  47");
  ExpectPage(0, 1);
  EXPECT_EQ(ScreenChar(38, 23), 0xB3);
  // Twenty entries fill rows 4 to 23, so the bar falls on row 24, where the key hints take its
  // place.
  EXPECT_EQ(ScreenAttr(0, 24), ColorSlots[33]) << "the key hints on the bar row";
}

TEST_F(DirectoryPagingTest, CursorKeysScrollAndPage) {
  Run({Scan::Up, Scan::Home});  // nothing above the first
  ExpectPage(0, 1);
  std::vector<uint8_t> downs(20, Scan::Down);
  Headless().Reset();
  // Twenty steps from entry 1 reach entry 21, one past the page, so the list moves up by a single
  // row instead of a page.
  for (uint8_t scan : downs) PushScan(scan);
  RunWindow("*.*");
  ExpectPage(1, 21);  // scrolled up one row
  Run({Scan::PgDn});
  ExpectPage(20, 21);
  // PgDn moves page and highlight by 20 each: entry 1 goes to 21 and then 41. The top would go to
  // 40 but stops at 47 - 20 = 27, so that the last page stays full.
  Run({Scan::PgDn, Scan::PgDn});
  ExpectPage(27, 41);
  // A third PgDn would reach entry 61 and stops at 47.
  Run({Scan::PgDn, Scan::PgDn, Scan::PgDn});
  ExpectPage(27, 47);  // the last page ends at the last entry
  // On the last entry Down and PgDn change nothing.
  Run({Scan::PgDn, Scan::PgDn, Scan::PgDn, Scan::Down, Scan::PgDn});
  ExpectPage(27, 47);
  // Home goes to the first entry of the page on show, here 28, while CtrlHome goes to the first of
  // the whole list.
  Run({Scan::CtrlEnd, Scan::Up, Scan::Home});
  ExpectPage(27, 28);
  Run({Scan::CtrlEnd, Scan::Home, Scan::Up});
  ExpectPage(26, 27);  // scrolled down one row
  Run({Scan::CtrlEnd, Scan::Home, Scan::End});
  ExpectPage(27, 47);
  // PgUp takes 20 from both: the top goes from 27 to 7 and the highlight from 47 to 27.
  Run({Scan::CtrlEnd, Scan::PgUp});
  ExpectPage(7, 27);
  // The second PgUp reaches entry 7 with the top held at 0, and the third stops at entry 1.
  Run({Scan::CtrlEnd, Scan::PgUp, Scan::PgUp, Scan::PgUp});
  ExpectPage(0, 1);
  Run({Scan::CtrlEnd, Scan::CtrlHome});
  ExpectPage(0, 1);
  Run({Scan::End, Scan::CtrlEnd, Scan::CtrlEnd});
  ExpectPage(27, 47);
}

// ResolvePath hands a pattern, a drive or a directory to the window.
TEST_F(DirectoryWindowTest, ResolvedAnswersListInTheNamedPlaceAndTakeThePick) {
  const std::string sub = tmp_.dos("work\\SUB");
  char text[128];
  std::snprintf(text, sizeof text, "%s", sub.c_str());
  // The list of SUB starts with "." and "..", so two steps reach INNER.TAX.
  PushScans(Scan::Down, 2);
  PushEnter();
  char* name = ResolvePath(text, sizeof text, false, false);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "INNER.TAX");
  // The answer text becomes the whole path, while the returned name is just its last part.
  EXPECT_EQ(std::string(text), sub + "\\INNER.TAX");

  // A pattern in a directory lists only what matches there.
  std::snprintf(text, sizeof text, "%s\\*.dat", tmp_.dos("work").c_str());
  // The lower-case pattern finds JONES.DAT, and the dot entries do not match it, which leaves a
  // count of 1.
  RunUntilKeysRunOut([&] { ResolvePath(text, sizeof text, false, false); });
  EXPECT_EQ(ScreenText(0, 3, 9), " Name   1");
  EXPECT_EQ(EntryRow(4), kJonesRow);

  // The list flag opens the window on a plain name too.
  Headless().Reset();
  std::snprintf(text, sizeof text, "README");
  PushEnter();
  name = ResolvePath(text, sizeof text, true, false);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "README");
}

}  // namespace

// ---------------------------------------------------------------------------
// File > List, File > Directory, File > Memory

namespace {

void TypeAnswer(const std::string& text) {
  PushText(text);
  PushEnter();
}

TEST_F(DirectoryWindowTest, ListFilesShowsTheTypedPatternAndComesBack) {
  const std::string answer = tmp_.dos("work\\SUB") + "\\*.TAX";
  TypeAnswer(answer);
  // The script ends while the window waits for a key, so the exception passes through ListFiles
  // and the window stays on the screen for the checks.
  EXPECT_THROW(ListFiles(), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenRow(2).substr(0, 13 + answer.size()), "Directory of " + answer);
  EXPECT_EQ(ScreenText(0, 3, 9), " Name   1");
  EXPECT_EQ(EntryRow(4).substr(0, 10), " INNER    ");

  // The exception cut the command short, so the program's state is put back before ListFiles runs
  // again.
  ResetProgramState();
  ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
  TypeAnswer(answer);
  PushEnter();  // the pick is not used
  ListFiles();
  EXPECT_EQ(Headless().PendingKeys(), 0);
  // The pattern kept is what was typed, not the file that Enter picked, and the listing of SUB
  // leaves work current.
  EXPECT_STREQ(ListPattern, answer.c_str());
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
  EXPECT_EQ(ScreenText(0, 2, 56), "Enter path and or filename including wildcard charactors");
  EXPECT_EQ(ScreenAttr(0, 2), ColorSlots[41]);

  // A plain name lists just that file; Esc at the prompt keeps the pattern.
  TypeAnswer("readme");
  // The lower-case name still finds README.
  EXPECT_THROW(ListFiles(), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenText(0, 3, 9), " Name   1");
  EXPECT_EQ(EntryRow(4), kReadmeRow);
  // Clears what the interrupted window left behind before the prompt is tried with Esc.
  ResetDirectoryWindowState();
  std::snprintf(ListPattern, sizeof ListPattern, "%s", "*.DAT");
  PushEsc();
  ListFiles();
  EXPECT_STREQ(ListPattern, "*.DAT");
}

TEST_F(DirectoryWindowTest, ChangeDirectoryGoesWhereTheAnswerSays) {
  const std::string work = tmp_.dos("work");
  PushEsc();
  ChangeDirectory();
  EXPECT_EQ(ScreenText(0, 1, static_cast<int>(work.size())), work) << "the current directory is the default";
  EXPECT_EQ(ScreenText(0, 2, 29), "Change the current directory.");
  EXPECT_EQ(Cwd(), work);

  // The last backslash matters: "SUB" and ".." have none and change nothing, while "..\" moves to
  // the parent. A full path to a directory is entered as it stands; otherwise the part before the
  // last backslash is tried.
  const struct {
    std::string answer;
    std::string after;
  } kCases[] = {
      {work + "\\SUB", work + "\\SUB"},
      {work + "\\SUB\\", work + "\\SUB"},
      {work + "\\SUB\\INNER.TAX", work + "\\SUB"},  // not a directory: the one before it
      {"SUB", work},                                // a bare name changes nothing
      {work + "\\NOSUCH\\X", work},                 // nor a failure
      {"..", work},
      {"..\\", tmp_.dos()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    // An earlier case may have moved to SUB or to the parent, so every case starts from work.
    ASSERT_EQ(DosChangeDirectory(work.c_str()), 0);
    TypeAnswer(c.answer);
    ChangeDirectory();
    EXPECT_EQ(Cwd(), c.after);
    EXPECT_EQ(Headless().PendingKeys(), 0) << "nothing is reported";
  }
}

// Digits past the third are cut off, not rounded: 12.3456789 gives 12.345 where rounding would
// give 12.346, and 99.9999 does not become 100. Closing zeros and a bare point are left out, as in
// 50 and 7.5.
TEST(FormatPercent, KeepsThreeDigitsBehindThePoint) {
  const struct {
    double percent;
    const char* text;
  } kCases[] = {
      {50, "50"}, {100, "100"}, {0, "0"}, {12.3456789, "12.345"}, {33.333333333333336, "33.333"},
      {99.9999, "99.999"}, {0.0015259021896696422, "0.001"}, {7.5, "7.5"},
  };
  for (const auto& c : kCases) {
    char text[32];
    FormatPercent(c.percent, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.percent;
  }
}

TEST(DiskFree, ThePercentInUseIsTheDisksOwnOnALargeDisk) {
  struct statvfs vfs;
  ASSERT_EQ(statvfs("/", &vfs), 0);
  // Blocks that f_bavail does not offer count as used, including those the host reserves for its
  // administrator.
  const double disk = 100.0 * static_cast<double>(vfs.f_blocks - vfs.f_bavail) / static_cast<double>(vfs.f_blocks);
  // The limit is 65536 * 32768 = 2,147,483,648 bytes. The cast makes the product 64 bits wide, so
  // a large disk cannot wrap round and look small.
  if (static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize < 65536ull * 32768) GTEST_SKIP() << "a small disk";
  ASSERT_EQ(DosChangeDirectory("C:\\"), 0);
  PushKey(' ', Scan::Space);
  DiskFree();
  const std::string row = ScreenRow(1);
  const size_t used = row.find("used  ");
  ASSERT_NE(used, std::string::npos) << row;
  // The 6 skips the word "used" and its two blanks; atof then reads up to the percent sign.
  const double shown = std::atof(row.c_str() + used + 6);
  EXPECT_NEAR(shown, disk, 0.5) << row;  // other writers may change the disk meanwhile
  // The capped total is 65535 clusters of 32768 bytes, while the percentage still has to match the
  // real disk.
  EXPECT_NE(row.find("2,147,450,880 total bytes"), std::string::npos) << "the DOS cap stays: " << row;
}

TEST(DiskFree, ShowsTheDriveFiguresWholeAndWaitsForAKey) {
  DosDiskSpace space{};
  ASSERT_EQ(DosDiskFree(DosGetDrive(), space), 0);
  const uint32_t cluster = static_cast<uint32_t>(space.sectorsPerCluster) * space.bytesPerSector;
  const uint32_t total = space.totalClusters * cluster, available = space.availableClusters * cluster;
  const uint32_t used = total - available;

  // With no key queued the command stops in its wait, which leaves the figures and the prompt on
  // the screen to be read.
  EXPECT_THROW(DiskFree(), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenText(0, 24, 27), "Press any key to continue..");
  const std::string row = ScreenRow(1);
  EXPECT_EQ(ScreenAttr(0, 1), ColorSlots[31]);
  EXPECT_EQ(ScreenAttr(79, 1), ColorSlots[31]);
  // Each figure whole, with its commas, in a field that ends one cell before its word.
  auto digitsBefore = [&row](const std::string& word) {
    const size_t at = row.find(word);
    std::string digits;
    // An empty result makes the comparison fail with a message; without this test at - 14 would
    // wrap round to a huge position.
    if (at == std::string::npos || at < 14) return digits;
    // The 14 cells hold a number of up to 13 characters and a blank: "2,147,450,880 " gives
    // 2147450880.
    for (char c : row.substr(at - 14, 14))
      if (c >= '0' && c <= '9') digits.push_back(c);
    return digits;
  };
  EXPECT_EQ(digitsBefore("total bytes  "), std::to_string(total));
  EXPECT_EQ(digitsBefore("used  "), std::to_string(used));
  EXPECT_EQ(digitsBefore("available"), std::to_string(available));
  char percent[32];
  // A drive that reports a total of zero shows 0 percent, which avoids dividing by zero.
  FormatPercent(total > 0 ? static_cast<double>(used) / total * 100.0 : 0.0, percent, sizeof percent);
  EXPECT_NE(row.find(std::string("used  ") + percent + "%  "), std::string::npos) << row;
  EXPECT_EQ(row.substr(14, 13), "total bytes  ");

  // The second run has its key, so the command returns by itself and must have taken the prompt
  // off row 24.
  Headless().Reset();
  ResetProgramState();
  PushKey(' ', Scan::Space);
  DiskFree();
  EXPECT_EQ(Headless().PendingKeys(), 0);
  EXPECT_NE(ScreenText(0, 24, 27), "Press any key to continue..");
}

}  // namespace
