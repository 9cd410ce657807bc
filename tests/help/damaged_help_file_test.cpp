// A damaged PARVEL.HLP: every short cut of the built file and files of noise. The
// viewer takes every key on what it can read and leaves the screen as it found it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "help/help.h"
#include "files/session.h"
#include "help/help_format.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "support/damage.h"
#include "support/dos_temp.h"

namespace {

// Rows 3 to 24 with their colours: what the viewer must put back (rows 1 and 2 are
// the message rows when the damage is reported).
std::string LowerScreen() {
  const uint8_t* memory = DisplayMemory();
  return std::string(reinterpret_cast<const char*>(memory) + 3 * 160, 22 * 160);
}

class DamagedHelpFile : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    built_ = damage::ReadFile(PARVEL_BUILD_DIR "/PARVEL.HLP");
    ASSERT_EQ(built_.size(), HelpTopicIndex[kHelpTopicCount - 1].offset + HelpTopicIndex[kHelpTopicCount - 1].length);
    std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", dir_.dos().c_str());
    uint8_t* memory = DisplayMemory();
    for (int i = 0; i < kScreenCells; ++i) {
      memory[i * 2] = static_cast<uint8_t>('a' + i % 26);
      memory[i * 2 + 1] = static_cast<uint8_t>(1 + i % 120);
    }
    KeyHintList = HintsWorksheet;
    DrawKeyHints();
    GotoXY(3, 1);
  }

  // Every key of the viewer on a topic of the file, then Esc.
  void View(const std::string& bytes, int topic) {
    damage::WriteFile(dir_.hostPath("PARVEL.HLP"), bytes);
    const std::string before = LowerScreen();
    const uint32_t freeBefore = FarFreeBytes();
    Headless().Reset();
    for (uint8_t scan : {Scan::Down, Scan::Right, Scan::End, Scan::PgDn, Scan::CtrlEnd, Scan::Up, Scan::Left,
                         Scan::Home, Scan::PgUp, Scan::CtrlHome})
      PushScan(scan);
    PushText("aaEp");
    PushKey(13, Scan::Enter);  // follows a link where there is one
    PushScan(Scan::F2);
    PushScan(Scan::F1);
    PushScan(Scan::Down);
    PushKey(13, Scan::Enter);
    for (int i = 0; i < 4; ++i) PushKey(27, Scan::Esc);  // leaves, also after a message
    HelpViewer(topic);
    EXPECT_TRUE(LowerScreen() == before) << "the screen under the viewer is put back";
    EXPECT_EQ(WhereXY(), 1 * 256 + 3);
    EXPECT_EQ(KeyHintList, HintsWorksheet);
    EXPECT_EQ(FarFreeBytes(), freeBefore);
  }

  DosTempDir dir_;
  std::string built_;
};

}  // namespace

TEST_F(DamagedHelpFile, EveryShortCutIsViewedAndPutBack) {
  // Cuts inside topic 0 and just behind it; topic 1 then lies beyond the end.
  for (size_t length = 0; length <= HelpTopicIndex[1].offset + 8; ++length) {
    SCOPED_TRACE(length);
    const std::string cut = built_.substr(0, length);
    View(cut, 0);
    View(cut, 1);
  }
}

TEST_F(DamagedHelpFile, NoiseIsShownWithoutHarm) {
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE(seed);
    const int topic = static_cast<int>(seed % kHelpTopicCount);
    View(damage::Noise(seed, seed * 97 % 4000), topic);
    View(damage::Scrambled(built_, seed, 3 + seed % 20), topic);
  }
}
