#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "support/host_files.h"

TEST(FarHeap, ChargesAndReturnsBytesAgainstTheBudget) {
  SetFarHeapBudget(1000);
  ASSERT_EQ(FarFreeBytes(), 1000u);
  void* a = FarAlloc(600);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(FarFreeBytes(), 400u);
  EXPECT_EQ(FarAlloc(401), nullptr);
  void* b = FarAllocCharged(64, 400);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(FarFreeBytes(), 0u);
  FarFree(a);
  FarFree(b);
  EXPECT_EQ(FarFreeBytes(), 1000u);
  SetFarHeapBudget(kDefaultFarHeapBudget);
}

TEST(FarHeap, TheReserveIsLeftForTheBlocksThatMayTakeIt) {
  const uint32_t base = FarHeapBudget() - FarFreeBytes();
  SetFarHeapBudget(base + 1000);
  SetFarHeapReserve(400);
  void* ordinary = FarAlloc(601);
  EXPECT_EQ(ordinary, nullptr) << "it would eat into the reserve";
  ordinary = FarAlloc(600);
  ASSERT_NE(ordinary, nullptr);
  void* reserved = FarAllocFromReserve(300);
  ASSERT_NE(reserved, nullptr);
  // What the reserve's own block holds is off the reserve: 100 bytes of it stay kept.
  EXPECT_EQ(FarAlloc(1), nullptr);
  FarFree(ordinary);
  EXPECT_EQ(FarFreeBytes(), 700u);
  void* more = FarAlloc(600);
  EXPECT_NE(more, nullptr);
  EXPECT_EQ(FarAlloc(1), nullptr);
  FarFree(more);
  FarFree(reserved);
  SetFarHeapReserve(0);
  SetFarHeapBudget(kDefaultFarHeapBudget);
}

TEST(DosFilesInMemory, BytesAreReadSoughtAndMeasuredAsAFile) {
  const char text[] = "hello, world";
  int handle = -1;
  ASSERT_EQ(DosOpenBytes(text, 12, handle), 0);
  char buffer[16] = {};
  uint16_t got = 0;
  EXPECT_EQ(DosRead(handle, buffer, 5, got), 0);
  EXPECT_EQ(std::string(buffer, got), "hello");
  uint32_t position = 0, length = 0;
  EXPECT_EQ(DosSeek(handle, 7, 0, position), 0);
  EXPECT_EQ(DosRead(handle, buffer, 16, got), 0);
  EXPECT_EQ(std::string(buffer, got), "world") << "a short read at the end";
  EXPECT_EQ(DosFileLength(handle, length), 0);
  EXPECT_EQ(length, 12u);
  EXPECT_EQ(DosClose(handle), 0);
  // No bytes are an empty file, whatever size comes with them.
  ASSERT_EQ(DosOpenBytes(nullptr, 99, handle), 0);
  EXPECT_EQ(DosFileLength(handle, length), 0);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(DosClose(handle), 0);
}

TEST(Keyboard, InsertBitTogglesOnEveryInsKey) {
  PushScan(Scan::Ins);
  PushScan(Scan::Ins);
  EXPECT_EQ(BiosKeyboardFlags() & kKbInsert, 0);
  ASSERT_TRUE(BiosKeyAvailable());
  EXPECT_EQ(BiosReadKey(), KeyWord(0, Scan::Ins));
  EXPECT_EQ(BiosKeyboardFlags() & kKbInsert, kKbInsert);
  BiosReadKey();
  EXPECT_EQ(BiosKeyboardFlags() & kKbInsert, 0);
}

TEST(Keyboard, TextKeysCarryTheirScanCodes) {
  PushText("a5/");
  EXPECT_EQ(BiosReadKey(), KeyWord('a', 0x1E));
  EXPECT_EQ(BiosReadKey(), KeyWord('5', 0x06));
  EXPECT_EQ(BiosReadKey(), KeyWord('/', 0x35));
  EXPECT_THROW(BiosReadKey(), HeadlessKeysExhausted);
}

TEST(Keyboard, FlagEventsApplyWhenTheReaderReachesThem) {
  PushKey('x', 0x2D);
  Headless().PushFlags(kKbCapsLock);
  EXPECT_EQ(BiosKeyboardFlags(), 0);
  BiosReadKey();
  EXPECT_FALSE(BiosKeyAvailable());
  EXPECT_EQ(BiosKeyboardFlags(), kKbCapsLock);
}

class DosFiles : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    ASSERT_TRUE(cwd_.ok());
  }
  TempDir tmp_{"parvel-dos"};
  const std::string dir_ = tmp_.path();
  InDirectory cwd_{dir_};
};

TEST_F(DosFiles, WritesReadsAndFindsNamesWithoutRegardToCase) {
  int h = -1;
  ASSERT_EQ(DosCreate("client.tax", h), 0);
  uint16_t n = 0;
  ASSERT_EQ(DosWrite(h, "hello", 5, n), 0);
  EXPECT_EQ(n, 5);
  ASSERT_EQ(DosClose(h), 0);
  ASSERT_EQ(DosOpen("CLIENT.TAX", kDosRead, h), 0);
  uint32_t len = 0;
  ASSERT_EQ(DosFileLength(h, len), 0);
  EXPECT_EQ(len, 5u);
  char buf[8] = {};
  ASSERT_EQ(DosRead(h, buf, 8, n), 0);
  EXPECT_EQ(n, 5);
  EXPECT_STREQ(buf, "hello");
  EXPECT_EQ(DosClose(h), 0);
  EXPECT_EQ(DosClose(h), DosError::InvalidHandle);
  EXPECT_EQ(DosOpen("missing", kDosRead, h), DosError::FileNotFound);
}

TEST_F(DosFiles, CurrentPathIsShownInDosForm) {
  ASSERT_EQ(mkdir("Sub", 0755), 0);
  ASSERT_EQ(DosChangeDirectory("SUB"), 0);
  char path[128];
  DosCurrentPath(path, sizeof path);
  std::string expect = "C:" + dir_ + "\\Sub";
  for (auto& c : expect) if (c == '/') c = '\\';
  EXPECT_EQ(std::string(path), expect);
  ASSERT_EQ(DosChangeDirectory(".."), 0);
  EXPECT_EQ(DosChangeDirectory("nothere"), DosError::PathNotFound);
  EXPECT_EQ(DosSetDrive(7), DosError::InvalidDrive);
}

TEST(DosDisk, FreeSpaceProductsFitThirtyTwoBits) {
  DosDiskSpace s{};
  ASSERT_EQ(DosDiskFree(2, s), 0);
  uint64_t bytes = uint64_t(s.availableClusters) * s.sectorsPerCluster * s.bytesPerSector;
  EXPECT_LT(bytes, 1ull << 31);
  EXPECT_GT(s.totalClusters, 0);
}

TEST(DosDisk, ALargeDiskKeepsTheCapsAndItsShareInUse) {
  constexpr uint64_t kCluster = 32768;
  const struct {
    uint64_t total, available;
    uint16_t totalClusters, availableClusters;
  } kCases[] = {
      {100 * kCluster, 40 * kCluster, 100, 40},
      {100 * kCluster + 5, 40 * kCluster + 7, 100, 40},  // part clusters do not count
      {65535 * kCluster, 0, 65535, 0},
      {270553174016ull, 82141810688ull, 65535, 19896},  // 30.36% of 8,256,627 clusters free
      {131070 * kCluster, 131070 * kCluster, 65535, 65535},
      {10 * kCluster, 20 * kCluster, 10, 10},  // never more available than there is
      {0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    const DosDiskSpace s = DosDiskSpaceOf(c.total, c.available);
    EXPECT_EQ(s.totalClusters, c.totalClusters) << c.total;
    EXPECT_EQ(s.availableClusters, c.availableClusters) << c.total;
    EXPECT_EQ(s.sectorsPerCluster * s.bytesPerSector, kCluster);
  }
}
