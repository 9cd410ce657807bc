#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "support/host_files.h"

namespace {

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

const MatchCase kMatchCases[] = {
    {"*.*", "CLIENT.TAX", true},
    {"*.*", "CLIENT", true},  // an empty extension matches "*"
    {"*.*", "..", true},
    {"*", "CLIENT", true},
    {"*", "CLIENT.TAX", false},  // no "." in the pattern: no extension
    {"*.", "README", true},
    {"*.TAX", "smith.tax", true},  // without regard to case
    {"*.TAX", "SMITH.TXT", false},
    {"*.TAX", "SMITH.TAXES", false},
    {"S*.*", "SMITH.TAX", true},
    {"S*.*", "JONES.TAX", false},
    {"*H.TAX", "JONES.TAX", true},  // what follows "*" in a half is not looked at
    {"A?.TAX", "AB.TAX", true},
    {"A?.TAX", "ABC.TAX", false},
    {"A?.TAX", "A.TAX", true},  // "?" also stands for the blank past the end
    {"A?C.TAX", "AC.TAX", false},
    {"CLIENT.T?X", "CLIENT.TAX", true},
    {"CLIENT.T?X", "CLIENT.TX", false},
    {"CLIENT", "client", true},
    {"CLIENT", "CLIENTS", false},
    {"C:\\DATA\\*.TAX", "A.TAX", true},  // only the last part is the pattern
    {"archive.*", "archive.tar.gz", true},  // split at the first "."
    {"archive.tar", "archive.tar.gz", false},
};

TEST(DosNameMatches, HalvesAreMatchedPositionByPosition) {
  for (const MatchCase& c : kMatchCases)
    EXPECT_EQ(DosNameMatches(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(DosStamp, PacksDateAndTimeWordsAndClampsToTheDosRange) {
  std::tm tm{};
  tm.tm_year = 88, tm.tm_mon = 3, tm.tm_mday = 15, tm.tm_hour = 13, tm.tm_min = 45, tm.tm_sec = 31;
  tm.tm_isdst = -1;
  uint16_t time = 0, date = 0;
  DosStampOf(std::mktime(&tm), time, date);
  EXPECT_EQ(date, (8 << 9) | (4 << 5) | 15);
  EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
  DosStampOf(0, time, date);  // 1970 is before DOS's first day
  EXPECT_EQ(date, (0 << 9) | (1 << 5) | 1);
  EXPECT_EQ(time, 0);
}

class DosFind : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    ASSERT_TRUE(cwd_.ok());
  }
  void TearDown() override { unsetenv("PARVEL_DRIVES"); }
  static void Touch(const std::string& path, const std::string& bytes, time_t stamp) {
    std::ofstream(path, std::ios::binary) << bytes;
    utimbuf times{stamp, stamp};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
  }
  // Every name the search gives, in its order.
  static std::vector<std::string> Names(const char* pattern, uint8_t attributes) {
    std::vector<std::string> names;
    DosFindData found;
    int result = DosFindFirst(pattern, attributes, found);
    while (result == 0) {
      names.push_back(found.name);
      result = DosFindNext(found);
    }
    return names;
  }
  TempDir tmp_{"parvel-find"};
  const std::string dir_ = tmp_.path();
  InDirectory cwd_{dir_};
};

TEST_F(DosFind, FindsFilesAndSubdirectoriesWithTheirStamps) {
  std::tm tm{};
  tm.tm_year = 88, tm.tm_mon = 11, tm.tm_mday = 31, tm.tm_hour = 9, tm.tm_min = 5, tm.tm_sec = 0;
  tm.tm_isdst = -1;
  const time_t stamp = std::mktime(&tm);
  Touch("SMITH.TAX", "12345", stamp);
  Touch("jones.tax", "", stamp);
  Touch("README", "r", stamp);
  Touch(".hidden", "h", stamp);
  ASSERT_EQ(mkdir("SUB", 0755), 0);
  ASSERT_EQ(mkdir("SUB/INNER", 0755), 0);

  // The directory is a subdirectory of drive C: "." and ".." come first.
  EXPECT_EQ(Names("*.*", kDosAttrDirectory), (std::vector<std::string>{".", "..", "README", "SMITH.TAX", "SUB", "jones.tax"}));
  EXPECT_EQ(Names("*.*", 0), (std::vector<std::string>{"README", "SMITH.TAX", "jones.tax"}));
  EXPECT_EQ(Names("*.tax", kDosAttrDirectory), (std::vector<std::string>{"SMITH.TAX", "jones.tax"}));
  EXPECT_EQ(Names("*", kDosAttrDirectory), (std::vector<std::string>{".", "..", "README", "SUB"}));
  EXPECT_EQ(Names("*.*", kDosAttrDirectory | kDosAttrHidden),
            (std::vector<std::string>{".", "..", ".hidden", "README", "SMITH.TAX", "SUB", "jones.tax"}));
  // Through a path; without the directory attribute neither "." nor "..".
  EXPECT_EQ(Names("SUB\\*.*", kDosAttrDirectory), (std::vector<std::string>{".", "..", "INNER"}));
  EXPECT_EQ(Names("sub/*.*", 0), (std::vector<std::string>{}));

  DosFindData found;
  ASSERT_EQ(DosFindFirst("smith.tax", 0, found), 0);
  EXPECT_STREQ(found.name, "SMITH.TAX");
  EXPECT_EQ(found.size, 5u);
  EXPECT_EQ(found.attribute & kDosAttrDirectory, 0);
  EXPECT_EQ(found.date, (8 << 9) | (12 << 5) | 31);
  EXPECT_EQ(found.time, (9 << 11) | (5 << 5));
  EXPECT_EQ(DosFindNext(found), DosError::NoMoreFiles);
  ASSERT_EQ(DosFindFirst("SUB", kDosAttrDirectory, found), 0);
  EXPECT_EQ(found.attribute & kDosAttrDirectory, kDosAttrDirectory);
  EXPECT_EQ(found.size, 0u);

  EXPECT_EQ(DosFindFirst("*.DOC", kDosAttrDirectory, found), DosError::FileNotFound);
  EXPECT_EQ(DosFindFirst("NOSUCH\\*.*", kDosAttrDirectory, found), DosError::PathNotFound);
}

TEST_F(DosFind, TheRootOfADriveHasNoDotEntries) {
  ASSERT_EQ(mkdir("DRIVE", 0755), 0);
  ASSERT_EQ(mkdir("DRIVE/SUB", 0755), 0);
  ASSERT_EQ(setenv("PARVEL_DRIVES", ("D=" + dir_ + "/DRIVE").c_str(), 1), 0);
  EXPECT_EQ(Names("D:\\*.*", kDosAttrDirectory), (std::vector<std::string>{"SUB"}));
  EXPECT_EQ(Names("D:\\SUB\\*.*", kDosAttrDirectory), (std::vector<std::string>{".", ".."}));
  ASSERT_EQ(DosChangeDirectory("D:\\SUB"), 0);
  EXPECT_EQ(Names("D:*.*", kDosAttrDirectory), (std::vector<std::string>{".", ".."}));
  const std::vector<std::string> root = Names("C:\\*.*", kDosAttrDirectory);
  ASSERT_FALSE(root.empty());
  EXPECT_NE(root.front(), ".");
}

}  // namespace
