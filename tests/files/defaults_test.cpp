/*
 * Drives the defaults reader and writer directly through one sequence: a refused short image, a
 * full image under a starved far heap, a successful write and a failing one. The calls share the
 * session's start directory, the heap budget and the screen, so their order matters.
 */
#include "files/defaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/session.h"
#include "model/entrylist.h"
#include "model/settings.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "console/state.h"
#include "support/dos_temp.h"
#include "startup/reset.h"

namespace {

// Below the interactive layer the defaults file shows nothing: a refusal and the texts
// that could not be stored come back as notices.
TEST(DefaultsFileNotices, ReadingAndWritingReturnTheirNoticesAndShowNothing) {
  DosTempDir tmp;
  ASSERT_TRUE(tmp.ok());
  std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", tmp.dos().c_str());
  const std::string screen = ScreenRow(0) + ScreenRow(1) + ScreenRow(2);

  const uint8_t cut[10] = {};
  const DefaultsRead refused = ReadDefaultsBytes(cut, sizeof cut);
  EXPECT_EQ(refused.refused.code, 36);
  EXPECT_EQ(refused.refused.extra, kDefaultsFileName);
  EXPECT_TRUE(refused.stores.empty());

  // A whole image whose preparer's texts find no memory: applied, with a notice per text.
  std::vector<uint8_t> image(kDefaultsTextOffset, 0x1F);
  // An empty text still adds its zero byte, so the two filled texts keep third and fourth place
  // among the eight.
  for (const char* text : {"", "", "A. PREPARER", "PREPARER & CO", "", "", "", ""}) {
    image.insert(image.end(), text, text + std::string(text).size());
    image.push_back(0);
  }
  // Budget less free bytes is what is already in use; adding the image size leaves just that much
  // free.
  SetFarHeapBudget(FarHeapBudget() - FarFreeBytes() + static_cast<uint32_t>(image.size()));
  const DefaultsRead short_of_memory = ReadDefaultsBytes(image.data(), image.size());
  SetFarHeapBudget(kDefaultFarHeapBudget);
  EXPECT_FALSE(short_of_memory.refused);
  ASSERT_EQ(short_of_memory.stores.size(), 2u);
  EXPECT_EQ(short_of_memory.stores[0].code, 51);
  EXPECT_EQ(short_of_memory.stores[1].extra, "Data input");
  EXPECT_EQ(EntryList.head, nullptr);

  // A notice that tests false means success.
  EXPECT_FALSE(WriteDefaults());
  EXPECT_TRUE(tmp.exists(kDefaultsFileName));
  // No directory "gone" was created, so this write must fail.
  std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s",
                tmp.dos("gone").c_str());
  const Notice unwritten = WriteDefaults();
  EXPECT_EQ(unwritten.code, 6);
  EXPECT_EQ(unwritten.extra, kDefaultsFileName);
  EXPECT_EQ(ScreenRow(0) + ScreenRow(1) + ScreenRow(2), screen);
  ResetProgramState();
}

}  // namespace
