// A damaged taxconfg.cfg: every cut of a saved file and files of noise. A file that
// does not hold all its texts is refused and changes nothing; one that loads gives
// settings the program can use.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "menu/settings.h"
#include "entry/store.h"
#include "files/session.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "console/state.h"
#include "support/damage.h"
#include "support/dos_temp.h"

namespace {

// The settings the defaults file carries, as one comparable text.
std::string SettingsImage() {
  // The explicit lengths keep zero bytes in the two tables; as C strings they would end the image
  // early.
  std::string s(reinterpret_cast<const char*>(ColorSlots), kColorSlotCount);
  s.append(reinterpret_cast<const char*>(TabTable), kTabTableBytes);
  // The comma after each number keeps neighbours apart: 1 then 11 gives "1,11," and 11 then 1
  // gives "11,1,".
  for (int16_t v : {PrintMode, PrintDestination, PauseBetweenForms, ComputeKeyScope, AutoCompute, HpActive,
                    PageLength, TravelMode, DescriptionReadBlocks, ClientBufferBlocks, PrintDelay})
    s += std::to_string(v) + ",";
  return s + CurrentSession.lastClientPath + "|" + WorkingDirectory;
}

// SetUp saves a known file, then returns to the program's own settings, so Load can compare a
// refused file with one image and the tests a taken file with the other.
class DamagedDefaults : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    ASSERT_EQ(DosChangeDirectory(tmp_.dos().c_str()), 0);
    std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", tmp_.dos().c_str());
    std::snprintf(WorkingDirectory, sizeof WorkingDirectory, "%s", tmp_.dos().c_str());
    // A preparer's settings and texts, saved as the file that gets damaged.
    ColorSlots[4] = 0x1E;
    PrintMode = 3;
    AutoCompute = 1;
    PrintDelay = 40;
    std::snprintf(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, "%s\\SMITH.TAX",
                  tmp_.dos().c_str());
    const char* const texts[] = {"A. PREPARER", "PREPARER & CO", "1 MAIN ST", "ANYTOWN NY 10001", "12-3456789",
                                 "123456789"};
    // The six texts go to items 191 to 196 of form 1, copy 1, the range the noise test later
    // accepts.
    for (int i = 0; i < 6; ++i) {
      CurrentPosition = {1, 1, static_cast<int16_t>(191 + i), 1};
      PutText(EntryList.head, static_cast<int16_t>(191 + i), texts[i]);
    }
    CurrentPosition = {1, 1, 1, 1};
    ASSERT_EQ(SaveDefaultsFile(), 0);
    saved_ = damage::ReadFile(tmp_.hostPath("taxconfg.cfg"));
    // A lower bound is needed here: with an empty file the loop over the cuts would run zero
    // times.
    ASSERT_GT(saved_.size(), 540u);
    savedSettings_ = SettingsImage();
    // The image of the saved settings has to be taken before this point, because the next lines
    // wipe the entries and settings it describes.
    EraseAllEntries();
    CurrentNode = FormAnchor = nullptr;
    RestoreDefaults();
    std::snprintf(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, "client");
    programSettings_ = SettingsImage();
    std::memcpy(programColors_, ColorSlots, sizeof programColors_);
    // Measured with an empty list, so that free bytes plus the bytes of the loaded texts must add
    // up to this number again.
    freeAtStart_ = FarFreeBytes();
  }

  // Loads the bytes as taxconfg.cfg; true when they were taken.
  bool Load(const std::string& bytes) {
    damage::WriteFile(tmp_.hostPath("taxconfg.cfg"), bytes);
    Headless().Reset();
    // The key answers the message of a refused file. A file that loads shows no message and leaves
    // the key pending, hence the count of 1 below.
    PushKey(' ', Scan::Space);
    const int result = LoadDefaultsFile();
    EXPECT_EQ(FarFreeBytes() + EntryBytes(), freeAtStart_) << "the file's image is freed";
    if (result == 0) {
      EXPECT_EQ(Headless().PendingKeys(), 1) << "no message for a file that loads";
      return true;
    }
    EXPECT_EQ(ScreenText(0, 1, 50), "File size does not match amount read  taxconfg.cfg");
    EXPECT_EQ(SettingsImage(), programSettings_) << "a refused file changes nothing";
    EXPECT_EQ(EntryList.head, nullptr);
    return false;
  }

  // The far memory the loaded preparer texts take.
  static uint32_t EntryBytes() {
    uint32_t bytes = 0;
    // Each entry counts its value length plus 17 bytes, so a length of 9 counts as 26.
    for (const EntryNode* p = EntryList.head; p != nullptr; p = p->next) bytes += p->value.length + 17u;
    return bytes;
  }

  // Puts the program's settings back after a file that was taken.
  void Forget() {
    // Needed after each taken file: entries or settings left over would make the next refused file
    // differ from programSettings_.
    EraseAllEntries();
    CurrentNode = FormAnchor = nullptr;
    RestoreDefaults();
    std::memcpy(ColorSlots, programColors_, sizeof programColors_);  // the unnamed slots too
    std::snprintf(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, "client");
    std::snprintf(WorkingDirectory, sizeof WorkingDirectory, "%s", tmp_.dos().c_str());
  }

  DosTempDir tmp_;
  std::string saved_, savedSettings_, programSettings_;
  uint8_t programColors_[kColorSlotCount] = {};
  uint32_t freeAtStart_ = 0;
};

}  // namespace

TEST_F(DamagedDefaults, EveryCutIsRefusedAndTheWholeFileLoads) {
  // Lengths run from 0, the empty file, to one byte short of the whole.
  for (size_t length = 0; length < saved_.size(); ++length) {
    SCOPED_TRACE(length);
    ASSERT_FALSE(Load(saved_.substr(0, length)));
  }
  ASSERT_TRUE(Load(saved_));
  EXPECT_EQ(SettingsImage(), savedSettings_);
}

TEST_F(DamagedDefaults, NoiseIsRefusedOrGivesUsableSettings) {
  int taken = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    // The noise length is seed * 13 modulo 800: seed 1 gives 13 bytes, seed 62 gives 806 - 800 =
    // 6. The last argument of Scrambled runs from 1 to 5.
    for (const std::string& bytes : {damage::Noise(seed, seed * 13 % 800), damage::Scrambled(saved_, seed, 1 + seed % 5)}) {
      if (!Load(bytes)) continue;
      ++taken;
      for (int slot = 0; slot < kColorSlotCount; ++slot) {
        // As a text attribute 0 is black on black, which would hide the text, and bit 7 is the
        // blink bit.
        ASSERT_NE(ColorSlots[slot], 0) << slot;
        ASSERT_EQ(ColorSlots[slot] & 0x80, 0) << slot;
      }
      EXPECT_TRUE(DescriptionReadBlocks >= 1 && DescriptionReadBlocks <= 40) << DescriptionReadBlocks;
      EXPECT_TRUE(ClientBufferBlocks >= 1 && ClientBufferBlocks <= 40) << ClientBufferBlocks;
      for (const EntryNode* p = EntryList.head; p != nullptr; p = p->next) {
        EXPECT_TRUE(p->form == 1 && p->mult == 1 && p->item >= 191 && p->item <= 196 && p->value.kind == 't');
        EXPECT_TRUE(p->value.length >= 1 && p->value.length <= 110);
      }
      Forget();
    }
  }
  // If every file were refused, none of the range checks above would have run.
  EXPECT_GT(taken, 0) << "some damage leaves a file that loads";
}
