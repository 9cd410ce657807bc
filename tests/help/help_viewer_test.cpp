/*
 * Drives the help viewer through a headless keyboard and screen and compares the cells it draws
 * with the records read separately from the built help file. A test pushes its keys first and then
 * starts the viewer, directly or by F1 in ReadKey. When the keys run out the viewer is abandoned
 * with its page still on the screen, which is how pages are inspected. A run that ends by Esc or
 * an acknowledged message returns, and the screen, cursor, directory or far memory can then be
 * held against the state before.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "help/help.h"
#include "files/session.h"
#include "help/help_file_reader.h"
#include "help_index.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "support/dos_temp.h"
#include "support/keys.h"

using namespace helptest;

namespace {

// Four different attributes, put into the viewer's colour slots by SetUp, so that the colour of a
// cell tells which kind of record drew it.
constexpr uint8_t kText = 0x1F, kTitle = 0x4E, kLink = 0x0F, kHighlight = 0x70;

// Expects an absolute host path: /tmp/x becomes C:\tmp\x.
std::string DosPathOf(const std::string& host) {
  std::string out = "C:";
  for (char c : host) out.push_back(c == '/' ? '\\' : c);
  return out;
}

// Characters and attributes together, so comparing two of these also finds a cell whose colour
// alone has changed.
std::string Screen() { return std::string(reinterpret_cast<const char*>(DisplayMemory()), kScreenCells * 2); }

// Rows count from 0 and both ends are included; a row is 80 cells of 2 bytes. Rows 3 to 24 are 22
// * 160 = 3520 bytes.
std::string Rows(const std::string& screen, int first, int last) {
  return screen.substr(first * 160, (last - first + 1) * 160);
}

// The help file in a start directory of its own, and a worksheet-like screen
// under the viewer.
class HelpViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    file_ = ReadHostFile(BuiltHelpFile());
    ASSERT_FALSE(file_.empty()) << BuiltHelpFile();
    ASSERT_TRUE(tmp_.ok());
    UseHelpFile(file_);
    std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", DosPathOf(dir_).c_str());
    // The working directory differs from the start directory, so a test can see both that the
    // viewer goes to the help file's directory and that it comes back.
    ASSERT_EQ(DosChangeDirectory("C:\\tmp"), 0);
    workingDirectory_ = CurrentDosPath();

    ColorSlots[75] = kText;
    ColorSlots[76] = kTitle;
    ColorSlots[77] = kLink;
    ColorSlots[78] = kHighlight;
    ColorSlots[32] = 0x6F;
    ColorSlots[33] = 0x6C;
    ColorSlots[68] = 0x4B;
    // Letters repeat after 26 cells and colours after 127, so a pair of both comes again only
    // after 3302 cells and a row put back in the wrong place shows up.
    uint8_t* mem = DisplayMemory();
    for (int i = 0; i < kScreenCells; ++i) {
      mem[i * 2] = static_cast<uint8_t>('A' + i % 26);
      mem[i * 2 + 1] = static_cast<uint8_t>(i % 127 + 1);
    }
    KeyHintList = HintsWorksheet;
    DrawKeyHints();
    GotoXY(7, 2);
  }
  // A test may leave the viewer interrupted with its memory still taken, so its state is reset
  // here before the next test. The process also leaves the test's directory before tmp_ is
  // destroyed.
  void TearDown() override {
    ResetHelpState();
    if (chdir("/") != 0) ADD_FAILURE();
  }

  // The stream is a temporary that closes at the end of the statement, so the whole file is on
  // disk when this returns. It replaces the file SetUp wrote.
  void UseHelpFile(const std::string& bytes) { std::ofstream(dir_ + "/PARVEL.HLP", std::ios::binary) << bytes; }

  // Runs the viewer on the keys pushed; false when it was still waiting for a key.
  static bool RunViewer(int topic) {
    return !RunUntilKeysRunOut([topic] { HelpViewer(topic); });
  }

  std::vector<HelpRecord> Topic(int t) const { return ReadTopic(file_, t); }

  // The window shows these lines of the topic from `top` on (the mark columns left out).
  void ExpectPage(int t, int top) const {
    // top counts the lines above the window: row 4 shows line top + 1 and row 23 line top + 20.
    // Rows past the end of the topic must be blank.
    auto records = Topic(t);
    for (int row = 4; row < 24; ++row) {
      std::string want = LineText(records, top + row - 3).substr(0, 75);
      EXPECT_EQ(ScreenText(0, row, 75), want) << "topic " << t << " top " << top << " row " << row;
    }
  }

  // The text of the highlighted link, empty when none.
  static std::string Highlighted() {
    // Found by colour alone, so a second link left highlighted by mistake would be joined to the
    // text and fail the comparison.
    std::string text;
    for (int row = 4; row < 24; ++row)
      for (int col = 0; col < 80; ++col)
        if (ScreenAttr(col, row) == kHighlight) text.push_back(static_cast<char>(ScreenChar(col, row)));
    return text;
  }

  std::string LinkText(int t, int target) const {
    for (const auto& link : LinksOf(Topic(t)))
      if (link.topic == target) return link.text;
    ADD_FAILURE() << "topic " << t << " has no link to " << target;
    return {};
  }

  // Byte position in the file of record `index` of topic t.
  uint32_t RecordPosition(int t, size_t index) const {
    // The lengths come from the undamaged file_, so positions stay right while a test patches a
    // copy.
    auto records = Topic(t);
    uint32_t at = HelpTopicIndex[t].offset;
    for (size_t i = 0; i < index; ++i) at += records[i].length;
    return at;
  }

  std::string file_;
  TempDir tmp_{"parvel_help"};
  // Initialised from tmp_, which must therefore be declared before it.
  const std::string dir_ = tmp_.path();
  std::string workingDirectory_;
};

TEST_F(HelpViewerTest, F1InTheKeyReaderShowsTheTopicOfTheContext) {
  PushScan(Scan::F1);
  // F1 opens the viewer inside ReadKey. With no further key the wait ends in the exception, and
  // the page is left on the screen for the checks below.
  EXPECT_THROW(ReadKey(4), HeadlessKeysExhausted);
  EXPECT_EQ(LastHelpContext(), 4);
  ExpectPage(4, 0);
  // The Pg Dn mark checked next needs a topic longer than the 20 rows of the window.
  ASSERT_GT(HelpTopicIndex[4].lines, 20);
  EXPECT_EQ(ScreenText(75, 23, 5), "Pg Dn");
  EXPECT_EQ(ScreenRow(24).substr(0, 39), "ESC  F1 Help index F2 Last help ENTER  ");
  EXPECT_EQ(CurrentDosPath(), CurrentSession.startDirectory) << "the help file is read from the start directory";

  // The menu passes the context of its item, prompts pass 0.
  for (int context : {0, 6, 11, 14, 17, 23}) {
    SCOPED_TRACE(context);
    PushScan(Scan::F1);
    EXPECT_THROW(ReadKey(context), HeadlessKeysExhausted);
    EXPECT_EQ(ScreenText(0, 4, 75), LineText(Topic(context), 1).substr(0, 75));
  }
}

TEST_F(HelpViewerTest, EscPutsBackTheScreenCursorKeyHintsAndDirectory) {
  std::string before = Screen();
  PushScan(Scan::F1);
  PushScan(Scan::PgDn);
  PushEsc();
  // ReadKey takes this key after Esc has closed the viewer; without it the wait would end in the
  // exception.
  PushText("x");
  ReadKey(4);
  EXPECT_EQ(KeyChar, 'x') << "the interrupted wait goes on";
  EXPECT_TRUE(Screen() == before);
  EXPECT_EQ(HardwareCursorColumn(), 7);
  EXPECT_EQ(HardwareCursorRow(), 2);
  EXPECT_EQ(KeyHintList, HintsWorksheet);
  EXPECT_EQ(CurrentDosPath(), workingDirectory_);
}

TEST_F(HelpViewerTest, ThePageShowsTextTitlesAndLinksInTheirColours) {
  ASSERT_FALSE(RunViewer(0));
  auto records = Topic(0);
  // The expected page is built cell by cell from the records, 20 rows of 80. All 80 columns can be
  // compared because the index fits on one page and has no marks in the last five.
  std::vector<uint8_t> attr(80 * 20, kText);
  std::string chars(80 * 20, ' ');
  bool first = true;
  int cursorColumn = 0, cursorRow = 0;
  for (const auto& r : records) {
    if (r.line > 20) break;
    uint8_t a = r.type == kHelpTitle ? kTitle : r.type == kHelpLink ? (first ? kHighlight : kLink) : kText;
    if (r.type == kHelpLink && first) {
      first = false;
      cursorColumn = r.column + r.width;
      cursorRow = r.line + 3;
    }
    for (int i = 0; i < r.width; ++i) {
      int cell = (r.line - 1) * 80 + r.column + i;
      chars[cell] = r.type == kHelpBlanks ? ' ' : r.text[i];
      attr[cell] = a;
    }
  }
  int titles = 0, links = 0;
  for (int cell = 0; cell < 80 * 20; ++cell) {
    int col = cell % 80, row = cell / 80 + 4;
    ASSERT_EQ(ScreenChar(col, row), static_cast<uint8_t>(chars[cell])) << col << "," << row;
    ASSERT_EQ(ScreenAttr(col, row), attr[cell]) << col << "," << row;
    titles += attr[cell] == kTitle;
    links += attr[cell] == kLink;
  }
  // These keep the comparison from passing on a page without titles or ordinary links. The
  // highlighted link is not counted, so the page needs at least two links.
  EXPECT_GT(titles, 0);
  EXPECT_GT(links, 0);
  EXPECT_EQ(HardwareCursorColumn(), cursorColumn) << "the cursor rests after the highlighted link";
  EXPECT_EQ(HardwareCursorRow(), cursorRow);
}

TEST_F(HelpViewerTest, EnterFollowsALinkAndF2GoesBackAndForth) {
  int target = LinksOf(Topic(0)).front().topic;
  // A first link back to the index would make following it look the same as staying.
  ASSERT_NE(target, 0);
  struct Step {
    std::vector<uint8_t> keys;  // 0 stands for Enter
    int shown;
  };
  const Step steps[] = {
      {{Scan::F2}, 0},                               // nothing to go back to yet
      {{Scan::F2, 0}, target},                       // Enter follows the first link
      {{Scan::F2, 0, Scan::F2}, 0},                  // F2 goes back
      {{Scan::F2, 0, Scan::F2, Scan::F2}, target},   // and F2 again returns
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys.size());
    for (uint8_t key : step.keys) key == 0 ? PushEnter() : PushScan(key);
    ASSERT_FALSE(RunViewer(0));
    ExpectPage(step.shown, 0);
    // Arriving at a topic highlights its first link, also when F2 leads back to it.
    EXPECT_EQ(Highlighted(), LinksOf(Topic(step.shown)).front().text);
  }
}

TEST_F(HelpViewerTest, F1GoesToTheIndexExceptOnTheIndexItself) {
  auto links = LinksOf(Topic(0));
  // Moves off the first link, so that an index loaded anew by F1 would be noticed by its highlight
  // returning there.
  PushScan(Scan::Right);
  PushScan(Scan::F1);
  ASSERT_FALSE(RunViewer(0));
  EXPECT_EQ(Highlighted(), links[1].text) << "F1 on the index leaves it as it is";

  PushScan(Scan::F1);
  ASSERT_FALSE(RunViewer(7));
  ExpectPage(0, 0);
  // F1 counts as a move that F2 can undo: from topic 7 to the index and back to 7.
  PushScan(Scan::F1);
  PushScan(Scan::F2);
  ASSERT_FALSE(RunViewer(7));
  ExpectPage(7, 0);
}

TEST_F(HelpViewerTest, RepeatingALetterStepsThroughItsLinksAndThenWraps) {
  std::vector<std::string> withP;
  for (const auto& link : LinksOf(Topic(0)))
    if (link.text[0] == 'P') withP.push_back(link.text);
  // With a single link the steps from one to the next could not be seen.
  ASSERT_GE(withP.size(), 2u);
  size_t n = withP.size();
  for (size_t presses = 1; presses <= n + 2; ++presses) {
    SCOPED_TRACE(presses);
    // A small letter finds links beginning with the capital. With two such links, presses 1 to 4
    // give the first, the second, the second again and the first.
    PushText(std::string(presses, 'p'));
    ASSERT_FALSE(RunViewer(0));
    // After the last one a press changes nothing; the next starts again at the first.
    std::string want = presses <= n ? withP[presses - 1] : presses == n + 1 ? withP[n - 1] : withP[0];
    EXPECT_EQ(Highlighted(), want);
  }
  PushText("pq");  // no link begins with Q: nothing changes
  ASSERT_FALSE(RunViewer(0));
  EXPECT_EQ(Highlighted(), withP[0]);
}

TEST_F(HelpViewerTest, LinksMoveAlongAndAcrossTheLinesOfTheIndex) {
  // The index shows its links in two columns: topics 1, 2, ... on the left,
  // 10, 11, ... on the right, row by row.
  struct Case {
    std::vector<uint8_t> keys;
    int link;
  };
  // Right and Left follow the order of the links in the file, 1, 10, 2, 11, so Left from 11 leads
  // to 2. Down and Up keep to the column, so Down from 1 also leads to 2.
  const Case cases[] = {
      {{}, 1},
      {{Scan::Right}, 10},
      {{Scan::Right, Scan::Down}, 11},
      {{Scan::Right, Scan::Down, Scan::Up}, 10},
      {{Scan::Down}, 2},
      {{Scan::Down, Scan::Down, Scan::Up}, 2},
      {{Scan::Right, Scan::Down, Scan::Left}, 2},
      {{Scan::Right, Scan::Up}, 10},  // no link above the first row of links
      {{Scan::Left}, 1},              // nothing before the first link
      {{Scan::End}, 24},
      {{Scan::End, Scan::Up}, 21},
      {{Scan::End, Scan::Home}, 1},
      {{Scan::PgDn}, 24},  // a topic of one page: the last link
      {{Scan::PgDn, Scan::PgUp}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    for (uint8_t key : c.keys) PushScan(key);
    ASSERT_FALSE(RunViewer(0));
    EXPECT_EQ(Highlighted(), LinkText(0, c.link));
  }
}

TEST_F(HelpViewerTest, MarksShowWhereLinesLieAboveOrBelowThePage) {
  // The limiting case: 20 lines fill the window exactly, so no mark may appear and the last five
  // columns show the topic's own text.
  int exact = -1;
  for (int t = 0; t < kHelpTopicCount && exact < 0; ++t)
    if (HelpTopicIndex[t].lines == 20) exact = t;
  ASSERT_GE(exact, 0) << "a topic of exactly 20 lines";
  ASSERT_FALSE(RunViewer(exact));
  EXPECT_NE(ScreenText(75, 4, 5), "Pg Up");
  EXPECT_NE(ScreenText(75, 23, 5), "Pg Dn");
  EXPECT_EQ(ScreenText(75, 23, 5), LineText(Topic(exact), 20).substr(75, 5));

  for (int t = 0; t < kHelpTopicCount; ++t) {
    int lines = HelpTopicIndex[t].lines;
    if (lines <= 20) continue;
    SCOPED_TRACE(t);
    ASSERT_FALSE(RunViewer(t));
    EXPECT_EQ(ScreenText(75, 23, 5), "Pg Dn");
    EXPECT_NE(ScreenText(75, 4, 5), "Pg Up");

    PushScan(Scan::PgDn);
    ASSERT_FALSE(RunViewer(t));
    // Pg Dn moves 10 lines but stops when the last line reaches the last row: 25 lines give top 5,
    // 45 lines give top 10.
    int top = std::min(10, lines - 20);
    ExpectPage(t, top);
    EXPECT_EQ(ScreenText(75, 4, 5), "Pg Up");
    // The mark goes as soon as nothing lies below: with 30 lines top is 10, and 10 + 20 is not
    // less than 30.
    EXPECT_EQ(ScreenText(75, 23, 5) == "Pg Dn", top + 20 < lines);

    PushScan(Scan::CtrlEnd);
    ASSERT_FALSE(RunViewer(t));
    ExpectPage(t, lines - 20);
    EXPECT_NE(ScreenText(75, 23, 5), "Pg Dn");

    PushScan(Scan::CtrlEnd);
    PushScan(Scan::PgUp);
    ASSERT_FALSE(RunViewer(t));
    // From the end Pg Up moves back 10 lines but not above the first: 45 lines give top 15, 25
    // lines give top 0.
    ExpectPage(t, std::max(0, lines - 30));

    PushScan(Scan::CtrlEnd);
    PushScan(Scan::CtrlHome);
    ASSERT_FALSE(RunViewer(t));
    ExpectPage(t, 0);
    // Stays empty when the first page has no link; then nothing may be highlighted either.
    std::string firstOnPage;
    for (const auto& link : LinksOf(Topic(t)))
      if (link.line <= 20) {
        firstOnPage = link.text;
        break;
      }
    EXPECT_EQ(Highlighted(), firstOnPage);
  }
}

TEST_F(HelpViewerTest, MovingToALinkOffThePageScrollsTheWindow) {
  // A topic whose links go on below its first page.
  int topic = -1;
  size_t below = 0;
  for (int t = 0; t < kHelpTopicCount && topic < 0; ++t) {
    auto links = LinksOf(Topic(t));
    for (size_t i = 1; i < links.size(); ++i)
      if (links[0].line <= 20 && links[i].line > 20) {
        topic = t;
        below = i;
        break;
      }
  }
  ASSERT_GE(topic, 0);
  auto links = LinksOf(Topic(topic));
  for (size_t i = 0; i < below; ++i) PushScan(Scan::Right);
  ASSERT_FALSE(RunViewer(topic));
  int top = links[below].line - 20;
  ExpectPage(topic, top);
  EXPECT_EQ(Highlighted(), links[below].text);
  EXPECT_EQ(ScreenAttr(links[below].column, 23), kHighlight) << "the link is on the last row";

  // Back to the link before it: up to the page's first row if it lies above.
  for (size_t i = 0; i < below; ++i) PushScan(Scan::Right);
  PushScan(Scan::Left);
  ASSERT_FALSE(RunViewer(topic));
  int prevLine = links[below - 1].line;
  ExpectPage(topic, prevLine <= top ? prevLine - 1 : top);
  EXPECT_EQ(Highlighted(), links[below - 1].text);
}

TEST_F(HelpViewerTest, ALinkToTopic26EndsTheViewerWithAMessage) {
  auto records = Topic(0);
  size_t first = 0;
  while (records[first].type != kHelpLink) ++first;
  std::string patched = file_;
  uint32_t at = RecordPosition(0, first);
  // Bytes 4 and 5 of a link record are its target, low byte first. 26 is the first number past the
  // last topic, and the record is the link highlighted at the start, so Enter follows it.
  patched[at + 4] = 26;
  patched[at + 5] = 0;
  UseHelpFile(patched);

  std::string before = Screen();
  PushEnter();
  PushText("x");  // acknowledges the message
  ASSERT_TRUE(RunViewer(0));
  std::string row1 = ScreenRow(1);
  EXPECT_EQ(row1.substr(0, 37), "Error in help index field  PARVEL.HLP");
  EXPECT_EQ(row1.substr(37), std::string(80 - 37, ' '));
  // Rows 1 and 2 are left out because the message stays there.
  EXPECT_TRUE(Rows(Screen(), 3, 24) == Rows(before, 3, 24));
  EXPECT_EQ(HardwareCursorColumn(), 7);
  EXPECT_EQ(HardwareCursorRow(), 2);
  EXPECT_EQ(CurrentDosPath(), workingDirectory_);

  PushText("x");
  ASSERT_TRUE(RunViewer(26)) << "a topic number outside the index from the caller";
  EXPECT_EQ(ScreenRow(1).substr(0, 25), "Error in help index field");
}

TEST_F(HelpViewerTest, AMissingHelpFileIsReportedAndNothingIsShown) {
  ASSERT_EQ(std::remove((dir_ + "/PARVEL.HLP").c_str()), 0);
  setenv("PARVEL_DATA_DIR", "", 1);  // no data directory to fall back on
  std::string before = Screen();
  // The failed opening must also give back whatever far memory the viewer had taken by then.
  uint32_t freeBefore = FarFreeBytes();
  PushText("x");
  ASSERT_TRUE(RunViewer(4));
  EXPECT_EQ(ScreenRow(1).substr(0, 36), "Invalid or missing file   parvel.hlp");
  EXPECT_TRUE(Rows(Screen(), 3, 24) == Rows(before, 3, 24));
  EXPECT_EQ(CurrentDosPath(), workingDirectory_);
  EXPECT_EQ(FarFreeBytes(), freeBefore);
}

TEST_F(HelpViewerTest, ADamagedHelpFileIsShownAsFarAsItIsSound) {
  const HelpIndexEntry& last = HelpTopicIndex[kHelpTopicCount - 1];
  struct Damage {
    const char* what;
    int topic;
    std::string bytes;
  };
  std::vector<Damage> damages;
  // Half of the last topic is gone while the topics before it are whole.
  damages.push_back({"file cut inside the last topic", kHelpTopicCount - 1, file_.substr(0, last.offset + last.length / 2)});
  std::string zero = file_;
  // Byte 1 of a record is its length; at 0 a walk through the records would never move on.
  zero[RecordPosition(3, 0) + 1] = 0;
  damages.push_back({"record length 0", 3, zero});
  std::string type = file_;
  // Byte 0 of a record is its type, and 9 is none of the types in the format.
  type[RecordPosition(3, 2)] = 9;
  damages.push_back({"unknown record type", 3, type});
  std::string unterminated = file_;
  // The byte before record 1 is the last of record 0, the zero that ends its text.
  unterminated[RecordPosition(0, 1) - 1] = 'X';
  damages.push_back({"text without its zero", 0, unterminated});
  // This topic fills the buffer exactly, so its last record ends where the buffer ends and a
  // claimed length of 255 reaches past it.
  int largest = 0;
  for (int t = 0; t < kHelpTopicCount; ++t)
    if (HelpTopicIndex[t].length == kHelpTopicBufferSize) largest = t;
  std::string longRecord = file_;
  longRecord[RecordPosition(largest, HelpTopicIndex[largest].records - 1) + 1] = static_cast<char>(0xFF);
  damages.push_back({"record longer than the topic buffer", largest, longRecord});

  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    UseHelpFile(d.bytes);
    std::string before = Screen();
    for (uint8_t key : {Scan::End, Scan::Right, Scan::Down, Scan::Up, Scan::Left, Scan::PgDn, Scan::CtrlEnd,
                        Scan::PgUp, Scan::Home, Scan::CtrlHome})
      PushScan(key);
    PushText("pgs");
    PushEsc();
    // The viewer must come to the Esc and return by it. The whole screen is compared afterwards,
    // so a message left on rows 1 and 2 would fail.
    ASSERT_TRUE(RunViewer(d.topic));
    EXPECT_TRUE(Screen() == before);
  }

  // What lies before the damage is still shown.
  UseHelpFile(damages[2].bytes);
  ASSERT_FALSE(RunViewer(3));
  EXPECT_EQ(ScreenText(0, 4, 75), LineText(Topic(3), 1).substr(0, 75));
  ASSERT_NE(LineText(Topic(3), 3), std::string(80, ' '));
  EXPECT_EQ(ScreenText(0, 6, 75), std::string(75, ' ')) << "nothing from the damaged record on";
}

TEST_F(HelpViewerTest, ResetReleasesAnInterruptedViewer) {
  uint32_t freeBefore = FarFreeBytes();
  // The viewer is broken off while waiting for a key and still holds its memory, which only the
  // reset gives back.
  ASSERT_FALSE(RunViewer(0));
  EXPECT_LT(FarFreeBytes(), freeBefore);
  ResetHelpState();
  EXPECT_EQ(FarFreeBytes(), freeBefore);
  EXPECT_EQ(LastHelpContext(), 0);
}

}  // namespace
