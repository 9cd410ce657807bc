// A damaged client file: every cut of a saved return and files of noise. A cut on
// a record boundary reads back the records before it; any other damage is refused
// as no tax data file, and what is accepted can be computed and shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "compute/framework.h"
#include "entry/carrycode.h"
#include "entry/store.h"
#include "files/clientfile.h"
#include "menu/clientcommands.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "startup/loading.h"
#include "startup/startup.h"
#include "console/state.h"
#include "support/damage.h"
#include "support/dos_temp.h"
#include "support/entries.h"
#include "support/keys.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"
#include "menu/compute_command.h"

namespace {

// The cursor on a Form 1040 item of the worksheet.
void GoTo(int item) {
  for (int guard = 0; guard < 400 && CurrentPosition.item < item; ++guard) MoveRight();
  for (int guard = 0; guard < 400 && CurrentPosition.item > item; ++guard) MoveLeft();
  ASSERT_EQ(CurrentPosition.item, item);
}

// Where each record of a client file ends.
std::vector<size_t> RecordEnds(const std::string& file) {
  std::vector<size_t> ends;
  size_t at = 0;
  while (at < file.size()) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(file.at(i)); };
    if (byte(at + 7) == kDetailLineKind) {
      const int count = byte(at + 6);
      at += 8;
      for (int c = 0; c < count; ++c) at += byte(at) == 0 ? 1 : byte(at) + 3u;
    } else {
      at += byte(at + 6) + 9u;
    }
    ends.push_back(at);
  }
  return ends;
}

class DamagedClientFile : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_EQ(chdir(PARVEL_BUILD_DIR), 0);
    ASSERT_EQ(LoadDescriptions(), 0);
    BuildFormIndex();
    ASSERT_EQ(DosChangeDirectory(dir_.dos().c_str()), 0);
    freeAtStart_ = FarFreeBytes();
    TypeReturn();
    ASSERT_EQ(WriteClientData("REAL.TAX"), 0);
    saved_ = damage::ReadFile(dir_.hostPath("REAL.TAX"));
    EraseAllEntries();
    Headless().Reset();
  }

  // A return as the preparer types it: texts, a check box, amounts, a formula, the
  // wages schedule with an empty column, a carry code; then the whole computation.
  void TypeReturn() {
    ShowFirstForm();
    const struct {
      int item;
      const char* text;
    } typed[] = {{6, "John Q Smith"}, {7, "123456789"}, {19, "X"}, {30, "X"}, {82, "1250"}, {86, "100*12+7"}};
    for (const auto& t : typed) {
      GoTo(t.item);
      PushText(t.text);
      PushEnter();
      RunUntilKeysRunOut(MainLoop);
    }
    GoTo(81);
    PushScan(Scan::F6);
    PushText("Acme");
    PushScan(Scan::Right);
    PushScan(Scan::Right);
    PushText("45000");
    PushScan(Scan::Right);
    PushText("5250");
    PushScan(Scan::Down);
    PushText("820");
    PushEnter();
    PushScan(Scan::F6);
    PushScan(Scan::F9);
    RunUntilKeysRunOut(MainLoop);

    CarryDestination to{};
    to.form = 1;
    to.mult = 1;
    to.item = 85;
    to.sub = 1;
    CellValue carry;
    MakeCarryCodeValue(&carry, to);
    CurrentPosition = {40, 1, 35, 1};
    CurrentNode = FindForward(EntryList.head);
    ASSERT_EQ(StoreCellValue(carry), 0);
    CurrentPosition = {1, 1, 1, 1};
  }

  // Reads the bytes as a client file; the result of the reader.
  int16_t Read(const std::string& bytes) {
    damage::WriteFile(dir_.hostPath("CUT.TAX"), bytes);
    return ReadClientData("CUT.TAX");
  }

  // An accepted file is sound for the rest of the program: it computes and shows.
  // Accepted or not, what was read is let go again.
  void UseAndErase(int16_t result) {
    if (result == 0) {
      EXPECT_EQ(CheckEntryList(), 0);
      Compute(1);
      ShowFirstForm();
      TravelMode = 0;
      TravelForward();
      RepaintAsRequested();
    }
    EraseAllEntries();
    CurrentNode = FormAnchor = nullptr;
    EXPECT_EQ(FarFreeBytes(), freeAtStart_) << "every node and column freed";
  }

  DosTempDir dir_;
  std::string saved_;
  uint32_t freeAtStart_ = 0;
};

}  // namespace

TEST_F(DamagedClientFile, EveryCutReadsBackItsWholeRecordsOrIsRefused) {
  const std::vector<size_t> ends = RecordEnds(saved_);
  ASSERT_EQ(ends.back(), saved_.size());
  ASSERT_GE(ends.size(), 20u);
  size_t whole = 0;
  for (size_t length = 0; length <= saved_.size(); ++length) {
    SCOPED_TRACE(length);
    while (whole < ends.size() && ends[whole] <= length) ++whole;
    const bool onBoundary = length == 0 || (whole > 0 && ends[whole - 1] == length);
    const int16_t result = Read(saved_.substr(0, length));
    ASSERT_EQ(result, onBoundary ? 0 : 1);
    if (onBoundary) {
      EXPECT_EQ(EntryCount(), static_cast<int>(whole));
    }
    UseAndErase(result);
  }
  EXPECT_EQ(Headless().bells(), 0) << "the reader itself reports nothing of this";

  // Retrieve reports the refusal and leaves an empty return.
  damage::WriteFile(dir_.hostPath("CUT.TAX"), saved_.substr(0, saved_.size() - 1));
  PushText("CUT.TAX");
  PushEnter();
  RunUntilKeysRunOut([&] { RetrieveClientFile(); });
  EXPECT_EQ(ScreenText(0, 1, 37), "Not a valid tax data file :   CUT.TAX");
  PushText("CUT.TAX");
  PushEnter();
  PushKey(' ', Scan::Space);
  RetrieveClientFile();
  EXPECT_EQ(EntryList.head, nullptr);
}

TEST_F(DamagedClientFile, NoiseIsRefusedOrReadsIntoEntriesThatCanBeUsed) {
  int accepted = 0;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    for (const std::string& bytes : {damage::Noise(seed, seed * 7 % 300), damage::Scrambled(saved_, seed, 1 + seed % 3)}) {
      const int16_t result = Read(bytes);
      ASSERT_TRUE(result == 0 || result == 1) << result;
      if (result == 0) ++accepted;
      UseAndErase(result);
    }
  }
  EXPECT_GT(accepted, 0) << "some damage leaves a file that reads";
}
