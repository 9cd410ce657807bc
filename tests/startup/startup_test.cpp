#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "menu/settings.h"
#include "files/session.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "console/state.h"
#include "startup/startup.h"
#include "startup/reset.h"

namespace {

// Runs start-up in a directory whose c1040dat holds the Form 1040 records of the
// built file (they fit the standard description block), with `spare` bytes of far
// heap beyond what is already allocated.
class StartUpTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    std::ifstream in(std::string(PARVEL_BUILD_DIR) + "/c1040dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t end = 0;
    while (end + 7 < bytes.size() && bytes[end] == 1) end = bytes.find('\0', end + 7) + 1;
    ASSERT_GT(end, 0u);
    char tmpl[] = "/tmp/parvel-start-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::ofstream(dir_ + "/c1040dat", std::ios::binary) << bytes.substr(0, end);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    SetFarHeapBudget(kDefaultFarHeapBudget);
    ASSERT_EQ(chdir(cwd_), 0);
    std::remove((dir_ + "/c1040dat").c_str());
    rmdir(dir_.c_str());
  }
  void GiveSpare(uint32_t spare) { SetFarHeapBudget(FarHeapBudget() - FarFreeBytes() + spare); }
  char cwd_[4096];
  std::string dir_;
};

}  // namespace

TEST_F(StartUpTest, MemoryNeededIsTheDescriptionBlockBuffersAndReserve) {
  EXPECT_EQ(MemoryNeeded(), 146828u);
}

// The shipped c1040dat has more records than the standard block holds: the loader reads
// it into a block of twice its length, and the check asks for that.
TEST_F(StartUpTest, TheMemoryCheckAsksForWhatTheInstalledDescriptionsNeed) {
  std::ifstream in(std::string(PARVEL_BUILD_DIR) + "/c1040dat", std::ios::binary);
  const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(dir_ + "/c1040dat", std::ios::binary) << full;
  const uint32_t needed = 2 * static_cast<uint32_t>(full.size()) + 200 + 4096 + 4096 + 2000;
  EXPECT_EQ(MemoryNeeded(), needed);
  GiveSpare(needed - 1);
  PushKey(13, Scan::Enter);
  EXPECT_EQ(StartUp(), 0);
  EXPECT_EQ(ScreenText(0, 1, 69),
            "Insufficient memory to run the program - press a key to return to DOS");
  GiveSpare(needed);
  EXPECT_THROW(StartUp(), HeadlessKeysExhausted);  // loaded: the main loop waits for a key
  EXPECT_EQ(ScreenText(0, 0, 22), "client       Form 1040");
}

TEST_F(StartUpTest, TooLittleMemoryIsReportedAndEndsTheProgram) {
  GiveSpare(146827);
  PushKey(13, Scan::Enter);
  EXPECT_EQ(StartUp(), 0);
  EXPECT_EQ(ScreenText(0, 1, 69),
            "Insufficient memory to run the program - press a key to return to DOS");
  EXPECT_EQ(Headless().PendingKeys(), 0);
  EXPECT_EQ(ScreenRow(0), std::string(80, ' ')) << "nothing after the check is shown";
}

TEST_F(StartUpTest, ExactlyEnoughMemoryStartsOnForm1040) {
  GiveSpare(146828);
  EXPECT_THROW(StartUp(), HeadlessKeysExhausted);  // the main loop waits for a key
  EXPECT_EQ(ScreenText(0, 0, 22), "client       Form 1040");
  EXPECT_EQ(CurrentPosition.form, 1);
  EXPECT_EQ(ScreenRow(24).substr(0, 6), "/ Menu");
}

TEST_F(StartUpTest, QuitFromTheMenuEndsWithFinished) {
  PushText("/QY");
  EXPECT_EQ(StartUp(), 0);
  EXPECT_EQ(ScreenText(0, 0, 11), "finished.. ");
  EXPECT_EQ(ScreenAttr(0, 0), 0x07);
  EXPECT_EQ(Headless().PendingKeys(), 0);
}

TEST_F(StartUpTest, KeysOnTheWorksheetGoWhereTheyBelong) {
  // "~" beeps, Esc and Ins are quiet, "/" opens the menu and Esc closes it,
  // Enter, Tab and Backspace beep.
  PushText("~");
  PushKey(27, Scan::Esc);
  PushScan(Scan::Ins);
  PushText("/");
  PushKey(27, Scan::Esc);
  PushKey(13, Scan::Enter);
  PushKey(9, Scan::Tab);
  PushKey(8, Scan::Backspace);
  PushText("/QY");
  EXPECT_EQ(StartUp(), 0);
  EXPECT_EQ(Headless().bells(), 4);
}

TEST_F(StartUpTest, TheKeyThatAcknowledgesAMessageOnlyEndsTheMessage) {
  // F2 and Enter on the empty first cell give an empty value, which a cell without
  // a value refuses with a message; the arrow that acknowledges it moves nothing.
  PushScan(Scan::F2);
  PushKey(13, Scan::Enter);
  PushScan(Scan::Right);
  EXPECT_THROW(StartUp(), HeadlessKeysExhausted);
  EXPECT_EQ(Headless().bells(), 1) << "the message's beep only";
  EXPECT_EQ(CurrentPosition.item, 2);
}

TEST_F(StartUpTest, PreparerTextsFromTheDefaultsFileAreNoUnsavedWork) {
  DosCurrentPath(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory);
  CurrentPosition = {1, 1, kDefaultsFirstItem, 1};
  PutText(nullptr, kDefaultsFirstItem, "A. Preparer");
  ASSERT_EQ(SaveDefaultsFile(), 0);
  ResetProgramState();
  ASSERT_EQ(chdir(dir_.c_str()), 0);

  PushText("/Q");
  PushScan(Scan::End);
  EXPECT_THROW(StartUp(), HeadlessKeysExhausted);
  ASSERT_NE(EntryList.head, nullptr) << "the preparer's text is in the return";
  EXPECT_EQ(ScreenRow(2).substr(0, 53), "Quit this tax session - Have you saved your tax file?");

  ResetProgramState();
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  PushText("/QY");
  EXPECT_EQ(StartUp(), 0);
  EXPECT_NE(access((dir_ + "/RESCUE.TAX").c_str(), F_OK), 0) << "nothing to rescue";
  std::remove((dir_ + "/taxconfg.cfg").c_str());
}
