// A damaged c1040dat: every short cut of the built file and files of noise. The
// loader keeps the whole records before a cut or refuses the file; what it keeps,
// the worksheet can show and walk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "model/descriptions.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "startup/loading.h"
#include "console/state.h"
#include "support/damage.h"
#include "support/dos_temp.h"
#include "worksheet/movement.h"
#include "worksheet/view.h"

namespace {

constexpr int kFixedBytes = 7;

// The number of whole records at the start of the bytes.
int WholeRecords(const std::string& bytes) {
  int count = 0;
  size_t at = 0;
  while (at + kFixedBytes <= bytes.size()) {
    size_t zero = bytes.find('\0', at + kFixedBytes);
    if (zero == std::string::npos) break;
    ++count;
    at = zero + 1;
  }
  return count;
}

int LoadedRecords() {
  int count = 0;
  for (const DescriptionNode* p = DescriptionList; p != nullptr; p = p->next) ++count;
  return count;
}

class DamagedDescriptions : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    built_ = damage::ReadFile(PARVEL_BUILD_DIR "/c1040dat");
    ASSERT_GT(built_.size(), 1000u);
    ASSERT_EQ(getcwd(oldDir_, sizeof oldDir_), oldDir_);
    ASSERT_EQ(chdir(dir_.host().c_str()), 0);
  }
  void TearDown() override {
    ResetDescriptionState();
    ASSERT_EQ(chdir(oldDir_), 0);
  }

  // Loads the bytes as c1040dat; on a refusal checks its message and that nothing is kept.
  bool Load(const std::string& bytes) {
    ResetDescriptionState();
    damage::WriteFile(dir_.hostPath("c1040dat"), bytes);
    const uint32_t before = FarFreeBytes();
    PushKey(' ', Scan::Space);  // for the message, if one comes
    if (LoadDescriptions() == 0) {
      EXPECT_EQ(Headless().PendingKeys(), 1) << "no message for a file that loads";
      Headless().Reset();
      return true;
    }
    EXPECT_EQ(ScreenText(0, 1, 34), "Invalid or missing file   c1040dat");
    EXPECT_EQ(DescriptionList, nullptr);
    EXPECT_EQ(DescriptionBlock, nullptr);
    EXPECT_EQ(FarFreeBytes(), before);
    return false;
  }

  // Shows Form 1040 and walks it with every cursor key: the cursor stays on a cell.
  static void WalkForm1040() {
    BuildFormIndex();
    ShowFirstForm();
    void (*const moves[])() = {MoveFormEnd, MoveScreenEnd, PageUp, MoveUp,   MoveLeft,   PageDown,
                               MoveDown,    MoveRight,     PageUp, MoveScreenTop, MoveFormTop};
    for (auto move : moves) {
      move();
      if (CurrentDescription != nullptr) {
        ASSERT_GT(CurrentDescription->cellWidth, 0);
        ASSERT_EQ(CurrentDescription->item, CurrentPosition.item);
      }
    }
    RepaintWorksheet();
  }

  DosTempDir dir_;
  std::string built_;
  char oldDir_[4096] = {};
};

}  // namespace

TEST_F(DamagedDescriptions, EveryShortCutKeepsItsWholeRecordsOrIsRefused) {
  for (size_t length = 0; length <= 400; ++length) {
    SCOPED_TRACE(length);
    const std::string cut = built_.substr(0, length);
    const int whole = WholeRecords(cut);
    ASSERT_EQ(Load(cut), whole > 0);
    if (whole == 0) continue;
    ASSERT_EQ(LoadedRecords(), whole);
    WalkForm1040();
  }
}

TEST_F(DamagedDescriptions, NoiseIsRefusedOrGivesAWorksheetThatCanBeWalked) {
  int loaded = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    // Pure noise of many lengths, and the built file with a few bytes hit.
    for (const std::string& bytes : {damage::Noise(seed, seed * 37 % 700), damage::Scrambled(built_, seed, 1 + seed % 4)}) {
      if (!Load(bytes)) continue;
      ++loaded;
      WalkForm1040();
    }
  }
  EXPECT_GT(loaded, 0) << "some damage leaves a file that loads";
}
