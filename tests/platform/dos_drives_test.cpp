// Substitute drives for long directories, the data-directory search, the disk limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "support/dos_temp.h"

namespace {

const std::string kLong1 = "a_rather_long_directory_name_number_one";
const std::string kLong2 = "and_another_long_directory_name_two";

std::string ReadAll(int handle) {
  char buf[256] = {};
  uint16_t got = 0;
  EXPECT_EQ(DosRead(handle, buf, sizeof buf - 1, got), 0);
  return std::string(buf, got);
}

class DosDrives : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    ASSERT_TRUE(tmp_.mkdir(kLong1));
    ASSERT_TRUE(tmp_.mkdir(kLong1 + "/" + kLong2));
    ASSERT_TRUE(tmp_.mkdir(kLong1 + "/" + kLong2 + "/Sub"));
    deep_ = kLong1 + "/" + kLong2;
    ASSERT_GT(tmp_.dos(deep_).size(), static_cast<size_t>(kDosPathChars));
  }
  DosTempDir tmp_;
  std::string deep_;
};

TEST_F(DosDrives, DirectoryTooLongForDosFormGetsASubstituteDriveOfItsOwn) {
  ASSERT_EQ(DosChangeDirectory(tmp_.dos().c_str()), 0);
  const std::string before = CurrentDosPath();

  ASSERT_EQ(DosChangeDirectory(tmp_.dos(deep_).c_str()), 0);
  EXPECT_EQ(HostCwd(), tmp_.hostPath(deep_)) << "the host directory is the one asked for, not a cut one";
  const std::string sub = CurrentDosPath();
  ASSERT_EQ(sub.size(), 3u);
  EXPECT_EQ(sub.substr(1), ":\\");
  const int drive = DosGetDrive();
  EXPECT_EQ(sub[0], 'A' + drive);
  EXPECT_NE(drive, 2);

  // A file made there lands in the long host directory.
  int h = -1;
  ASSERT_EQ(DosCreate("CLIENT", h), 0);
  ASSERT_EQ(DosClose(h), 0);
  EXPECT_TRUE(tmp_.exists(deep_ + "/CLIENT"));

  // Its subdirectories are reached through the same drive, its root stays a root.
  ASSERT_EQ(DosChangeDirectory("sub"), 0);
  EXPECT_EQ(CurrentDosPath(), sub + "Sub");
  ASSERT_EQ(DosChangeDirectory(".."), 0);
  ASSERT_EQ(DosChangeDirectory(".."), 0);
  EXPECT_EQ(CurrentDosPath(), sub);

  // Drive C kept the directory it had; coming back to the long directory reuses the letter.
  ASSERT_EQ(DosSetDrive(2), 0);
  EXPECT_EQ(CurrentDosPath(), before);
  ASSERT_EQ(DosChangeDirectory(tmp_.dos(deep_ + "/Sub").c_str()), 0);
  EXPECT_EQ(CurrentDosPath(), sub + "Sub");
  EXPECT_EQ(DosGetDrive(), drive);

  // The substitute drive is an ordinary drive to open files by.
  ASSERT_EQ(DosOpen((sub + "client").c_str(), kDosRead, h), 0);
  EXPECT_EQ(DosClose(h), 0);
}

TEST_F(DosDrives, StartingInALongDirectoryGivesItADosFormThatFits) {
  ASSERT_EQ(chdir(tmp_.hostPath(deep_ + "/Sub").c_str()), 0);
  const std::string path = CurrentDosPath();
  EXPECT_LE(path.size(), static_cast<size_t>(kDosPathChars));
  EXPECT_EQ(path.substr(1), ":\\");
  char dir[65];
  ASSERT_EQ(DosGetCurrentDirectory(DosGetDrive(), dir, sizeof dir), 0);
  EXPECT_STREQ(dir, "");
  EXPECT_EQ(HostCwd(), tmp_.hostPath(deep_ + "/Sub"));
}

TEST_F(DosDrives, LongDirectoryOfAnotherDriveIsRefusedAsUnderDos) {
  DosTempDir other;
  ASSERT_TRUE(other.ok());
  ASSERT_EQ(setenv("PARVEL_DRIVES", ("D=" + tmp_.host()).c_str(), 1), 0);
  ASSERT_EQ(DosChangeDirectory(tmp_.dos().c_str()), 0);
  const std::string before = CurrentDosPath();
  std::string onD = "D:\\" + deep_ + "\\Sub";
  for (auto& c : onD) if (c == '/') c = '\\';
  ASSERT_GT(onD.size(), static_cast<size_t>(kDosPathChars));
  EXPECT_EQ(DosChangeDirectory(onD.c_str()), DosError::PathNotFound);
  EXPECT_EQ(CurrentDosPath(), before);
  unsetenv("PARVEL_DRIVES");
}

TEST(DosDiskLimit, WritesComeUpShortOnceTheDiskIsFull) {
  DosTempDir tmp;
  ASSERT_TRUE(tmp.ok());
  ASSERT_EQ(DosChangeDirectory(tmp.dos().c_str()), 0);
  int h = -1;
  ASSERT_EQ(DosCreate("full", h), 0);
  SetDosDiskSpaceLimit(6);
  uint16_t written = 0;
  EXPECT_EQ(DosWrite(h, "abcd", 4, written), 0);
  EXPECT_EQ(written, 4);
  EXPECT_EQ(DosWrite(h, "efgh", 4, written), 0);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(DosWrite(h, "ijkl", 4, written), 0);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(DosClose(h), 0);
  ResetDosState();
  std::ifstream in(tmp.hostPath("full"));
  std::string text;
  in >> text;
  EXPECT_EQ(text, "abcdef");
}

class DataDirectory : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.ok() && work_.ok());
    WriteHostFile(data_.hostPath("c1040dat"), "installed");
    ASSERT_EQ(setenv("PARVEL_DATA_DIR", data_.host().c_str(), 1), 0);
    ASSERT_EQ(DosChangeDirectory(work_.dos().c_str()), 0);
  }
  void TearDown() override { unsetenv("PARVEL_DATA_DIR"); }
  DosTempDir data_, work_;
};

TEST_F(DataDirectory, ReadOnlyOpenOfABareNameFallsBackToTheDataDirectory) {
  int h = -1;
  ASSERT_EQ(DosOpen("C1040DAT", kDosRead, h), 0);
  EXPECT_EQ(ReadAll(h), "installed");
  EXPECT_EQ(DosClose(h), 0);

  // Only reading, only a bare name, and never when the caller asks for the exact place.
  EXPECT_EQ(DosOpen("c1040dat", kDosReadWrite, h), DosError::FileNotFound);
  EXPECT_EQ(DosOpen(".\\c1040dat", kDosRead, h), DosError::FileNotFound);
  EXPECT_EQ(DosOpen("C:c1040dat", kDosRead, h), DosError::FileNotFound);
  EXPECT_EQ(DosOpenNoSearch("c1040dat", kDosRead, h), DosError::FileNotFound);
  EXPECT_EQ(DosOpen("PARVEL.HLP", kDosRead, h), DosError::FileNotFound);
}

TEST_F(DataDirectory, FileInTheCurrentDirectoryComesFirst) {
  WriteHostFile(work_.hostPath("c1040dat"), "local");
  int h = -1;
  ASSERT_EQ(DosOpen("c1040dat", kDosRead, h), 0);
  EXPECT_EQ(ReadAll(h), "local");
  EXPECT_EQ(DosClose(h), 0);
}

TEST_F(DataDirectory, EmptySettingTurnsTheSearchOffAndUnsetUsesTheInstalledDirectory) {
  ASSERT_EQ(setenv("PARVEL_DATA_DIR", "", 1), 0);
  int h = -1;
  EXPECT_EQ(DosOpen("c1040dat", kDosRead, h), DosError::FileNotFound);
  EXPECT_EQ(DosDataDirectory(), "");
  unsetenv("PARVEL_DATA_DIR");
  const std::string installed = DosDataDirectory();
  ASSERT_GE(installed.size(), std::strlen("/share/parvel"));
  EXPECT_EQ(installed.substr(installed.size() - std::strlen("/share/parvel")), "/share/parvel");
}

}  // namespace
