/*
 * Checks the Erase commands and the DOS shell command. The erase tests store entries, place the
 * cursor with EnterCopy, run the command directly or through the menu, and compare the keys left
 * in the list; two of them also compare free far memory to show that nothing stays allocated. The
 * shell tests point SHELL at a small script and look at the mark it leaves, the suspend and resume
 * counts and the restored screen.
 */
#include "menu/commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "entry/detail.h"
#include "menu/menu.h"
#include "menu_support.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/messages.h"
#include "console/state.h"
#include "support/host_files.h"
#include "startup/reset.h"

using namespace menutest;

namespace {

// Form 1040 items, Schedule C copies 1 to 3 (copy 2 with a detail line), Schedule D.
void StoreSampleReturn() {
  StoreText(1, 1, 3, 1, "a");
  StoreText(1, 1, 9, 1, "b");
  StoreText(4, 1, 2, 1, "c1");
  StoreText(4, 2, 1, 1, "c2");
  StoreText(4, 2, 5, 1, "c2");
  StoreDetailLine(4, 2, 30, 1, 2);
  StoreDetailLine(4, 2, 30, 2, 3);
  StoreText(4, 2, 40, 1, "c2");
  StoreText(4, 3, 1, 1, "c3");
  StoreText(5, 1, 1, 1, "d");
}

struct EraseFormCase {
  const char* name;
  int form, mult;
  const char* remaining;
};

// Covers a copy in the middle, at the head and at the tail of the list, and two positions without
// entries, where the list must stay whole.
TEST(EraseForm, RemovesEveryEntryOfTheCurrentCopyOnly) {
  const EraseFormCase cases[] = {
      {"middle copy with detail lines", 4, 2, "1.1.3.1 1.1.9.1 4.1.2.1 4.3.1.1 5.1.1.1"},
      {"first form", 1, 1, "4.1.2.1 4.2.1.1 4.2.5.1 4.2.30.1 4.2.30.2 4.2.40.1 4.3.1.1 5.1.1.1"},
      {"last form", 5, 1, "1.1.3.1 1.1.9.1 4.1.2.1 4.2.1.1 4.2.5.1 4.2.30.1 4.2.30.2 4.2.40.1 4.3.1.1"},
      {"copy without entries", 4, 4,
       "1.1.3.1 1.1.9.1 4.1.2.1 4.2.1.1 4.2.5.1 4.2.30.1 4.2.30.2 4.2.40.1 4.3.1.1 5.1.1.1"},
      {"form without entries", 2, 1,
       "1.1.3.1 1.1.9.1 4.1.2.1 4.2.1.1 4.2.5.1 4.2.30.1 4.2.30.2 4.2.40.1 4.3.1.1 5.1.1.1"},
  };
  for (const EraseFormCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEntryListState();
    RedrawRequest = 0;
    StoreSampleReturn();
    EnterCopy(c.form, c.mult, 5, 1);
    EraseForm();
    EXPECT_EQ(ListKeys(), c.remaining);
    // Asked for even when nothing was removed, as in the last two cases.
    EXPECT_EQ(RedrawRequest, 2);
    // The cursor's key is back and the list cursors lie next to it.
    EXPECT_EQ(CurrentPosition.form, c.form);
    EXPECT_EQ(CurrentPosition.mult, c.mult);
    EXPECT_EQ(CurrentPosition.item, 5);
    EXPECT_EQ(CurrentPosition.sub, 1);
    ASSERT_NE(CurrentNode, nullptr);
    // A fresh search from the head has to end at the same node. A cursor still pointing at a freed
    // entry, or left on the wrong side of the gap, would differ.
    EXPECT_EQ(FindForward(EntryList.head), CurrentNode);
    EXPECT_EQ(WaitFlag, 0);
  }
}

TEST(EraseForm, FreesTheColumnBlocksAndEmptiesTheListState) {
  // Measured before anything is stored, so equality at the end means that the entries and the
  // column blocks of the detail line were all given back.
  const uint32_t freeBefore = FarFreeBytes();
  StoreText(4, 2, 1, 1, "x");
  StoreDetailLine(4, 2, 30, 1, 3);
  EnterCopy(4, 2);
  // Higher than the 2 that EraseForm asks for by itself. The command may raise a pending request
  // but not lower it.
  RedrawRequest = 3;
  EraseForm();
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(EntryList.tail, nullptr);
  EXPECT_EQ(CurrentNode, nullptr);
  EXPECT_EQ(FormAnchor, nullptr);
  EXPECT_EQ(FarFreeBytes(), freeBefore);
  EXPECT_EQ(RedrawRequest, 3);  // a pending repaint is kept
}

TEST(EraseForm, ClosesAnOpenDetailWindow) {
  StoreDetailLine(4, 1, 30, 2, 1);
  EnterCopy(4, 1, 30, 2);
  OpenScheduleIndex = 1;
  EraseForm();
  EXPECT_EQ(DetailCloseRequest, 1);
  EXPECT_EQ(CurrentPosition.item, 30);
  EXPECT_EQ(CurrentPosition.sub, 2);
}

TEST(EraseMenu, ReturnCellAndFormThroughTheMenu) {
  const uint32_t freeBefore = FarFreeBytes();
  StoreSampleReturn();
  EnterCopy(4, 2, 5, 1);
  // The last letter, y, answers the confirmation. Without it the loop would still be waiting for a
  // key.
  PushText("wery");
  MenuLoop();
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(RedrawRequest, 1);
  EXPECT_EQ(DetailCloseRequest, 1);
  EXPECT_EQ(FarFreeBytes(), freeBefore);
  EXPECT_EQ(ScreenText(0, 1, 24), "Erasing file from memory");

  // Erase > Cell on the worksheet: only the current cell, no confirmation.
  ResetProgramState();
  StoreSampleReturn();
  EnterCopy(4, 2, 5, 1);
  PushText("wec");
  MenuLoop();
  EXPECT_EQ(ListKeys(),
            "1.1.3.1 1.1.9.1 4.1.2.1 4.2.1.1 4.2.30.1 4.2.30.2 4.2.40.1 4.3.1.1 5.1.1.1");

  // A cell without a value: nothing goes.
  EnterCopy(4, 2, 6, 1);
  PushText("wec");
  MenuLoop();
  EXPECT_EQ(ListKeys(),
            "1.1.3.1 1.1.9.1 4.1.2.1 4.2.1.1 4.2.30.1 4.2.30.2 4.2.40.1 4.3.1.1 5.1.1.1");

  EnterCopy(4, 1);
  PushText("wefy");
  MenuLoop();
  EXPECT_EQ(ListKeys(), "1.1.3.1 1.1.9.1 4.2.1.1 4.2.30.1 4.2.30.2 4.2.40.1 4.3.1.1 5.1.1.1");
  EXPECT_EQ(RedrawRequest, 2);
}

// A program that leaves a mark, to show that the shell ran and was waited for.
class DosShellTest : public testing::Test {
 protected:
  // SHELL belongs to the whole process, so its value is saved here and put back in TearDown.
  // hadShell_ tells a variable that was unset from one that was empty.
  void SetUp() override {
    const char* saved = std::getenv("SHELL");
    hadShell_ = saved != nullptr;
    if (hadShell_) savedShell_ = saved;
    ASSERT_TRUE(tmp_.ok());
    script_ = dir_ + "/shell";
    mark_ = dir_ + "/mark";
    // The script writes its own path and its argument count. The stream is a temporary that closes
    // at the end of this statement, so the file is complete before it is made executable and run.
    std::ofstream(script_) << "#!/bin/sh\necho \"$0 $#\" > " << mark_ << "\n";
    chmod(script_.c_str(), 0700);
  }
  void TearDown() override {
    if (hadShell_) {
      setenv("SHELL", savedShell_.c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
  }
  std::string ReadMark() {
    std::ifstream in(mark_);
    std::string line;
    std::getline(in, line);
    return line;
  }
  bool hadShell_ = false;
  TempDir tmp_{"parvel_shell"};
  // Initialised from tmp_, so it has to be declared after it: members are set up in declaration
  // order.
  const std::string dir_ = tmp_.path();
  std::string savedShell_, script_, mark_;
};

TEST_F(DosShellTest, RunsTheShellOnTheTerminalAndPutsTheScreenBack) {
  // Letters repeat after 26 cells and attributes after 128, so a screen put back shifted or with
  // the two bytes swapped would not match.
  for (int cell = 0; cell < kScreenCells; ++cell) {
    DisplayMemory()[cell * 2] = static_cast<uint8_t>('A' + cell % 26);
    DisplayMemory()[cell * 2 + 1] = static_cast<uint8_t>(cell % 128);
  }
  BiosSetCursor(7, 33);
  // The length is given because attribute bytes can be 0, which would end a plain C string early.
  std::string before(reinterpret_cast<const char*>(DisplayMemory()), kScreenCells * 2);
  setenv("SHELL", script_.c_str(), 1);

  DosShell();

  // The mark is read as soon as DosShell returns, so it can be there only if the command waited
  // for the script to finish.
  EXPECT_EQ(ReadMark(), script_ + " 0");  // the program itself, without arguments
  EXPECT_EQ(Headless().suspends(), 1);
  EXPECT_EQ(Headless().resumes(), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(DisplayMemory()), kScreenCells * 2), before);
  EXPECT_EQ(HardwareCursorRow(), 7);
  EXPECT_EQ(HardwareCursorColumn(), 33);
  EXPECT_EQ(MessageCode, 0);
}

TEST_F(DosShellTest, AShellThatCannotStartGivesNoMessage) {
  setenv("SHELL", (dir_ + "/missing").c_str(), 1);
  ClearScreen(0x17);
  PushText("q");  // would be taken by a message
  DosShell();
  EXPECT_EQ(Headless().PendingKeys(), 1);
  // The screen has to be resumed even though no program ran; otherwise the terminal would stay
  // suspended after a failed start.
  EXPECT_EQ(Headless().resumes(), 1);
  EXPECT_EQ(ScreenAttr(0, 0), 0x17);
  EXPECT_EQ(ScreenChar(0, 0), ' ');
}

TEST_F(DosShellTest, FileOperatingStaysInTheFileGroup) {
  setenv("SHELL", script_.c_str(), 1);
  PushText("fo");
  // Running out of keys means that the menu was still open and reading, so the shell command does
  // not close it as Retrieve and Save do.
  EXPECT_TRUE(RunUntilKeysRunOut(MenuLoop));
  EXPECT_EQ(ReadMark(), script_ + " 0");
  EXPECT_EQ(MenuCurrentGroup, Menu::File);
  EXPECT_EQ(MenuCurrentItem, 15);
}

TEST_F(DosShellTest, WithoutShellTheSystemShellRuns) {
  unsetenv("SHELL");
  // /bin/sh reads its commands from standard input; give it none.
  int saved = dup(STDIN_FILENO);
  FILE* empty = std::fopen("/dev/null", "r");
  ASSERT_NE(empty, nullptr);
  dup2(fileno(empty), STDIN_FILENO);
  DosShell();
  // Standard input is put back before the saved descriptor is closed, so later tests in this
  // process have it again.
  dup2(saved, STDIN_FILENO);
  close(saved);
  std::fclose(empty);
  EXPECT_EQ(Headless().suspends(), 1);
  EXPECT_EQ(Headless().resumes(), 1);
}

}  // namespace
