#include "files/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "support/dos_temp.h"

namespace {

// A tree below a temporary directory T: T\work (current at the start), T\Data with the
// files CLIENT1 and SMITH.TAX, T\Dir.Ext; drive D mapped to another directory with D:\Returns.
class LocatePathTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok() && driveD_.ok());
    ASSERT_TRUE(tmp_.mkdir("work") && tmp_.mkdir("Data") && tmp_.mkdir("Dir.Ext"));
    ASSERT_TRUE(driveD_.mkdir("Returns"));
    std::ofstream(tmp_.hostPath("Data/CLIENT1")) << "x";
    std::ofstream(tmp_.hostPath("Data/SMITH.TAX")) << "x";
    ASSERT_EQ(setenv("PARVEL_DRIVES", ("D=" + driveD_.host()).c_str(), 1), 0);
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
  }
  void TearDown() override { unsetenv("PARVEL_DRIVES"); }

  // "$T" is T in DOS form, "$t" the same with "/" between names.
  std::string Expand(const std::string& pattern) const {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
      if (pattern[i] == '$' && i + 1 < pattern.size() && (pattern[i + 1] == 'T' || pattern[i + 1] == 't')) {
        std::string t = tmp_.dos();
        if (pattern[i + 1] == 't')
          for (auto& c : t) if (c == '\\') c = '/';
        out += t;
        ++i;
      } else {
        out.push_back(pattern[i]);
      }
    }
    return out;
  }

  DosTempDir tmp_, driveD_;
};

struct PathCase {
  const char* answer;
  bool restoreOnly;
  const char* name;  // the name part returned (a pattern is listed by the interactive layer), null for none
  const char* text;  // the answer as left
  const char* cwd;   // current drive and directory afterwards
};

const PathCase kPathCases[] = {
    // A drive alone: its current directory, a pattern unless only restoring.
    {"D:", false, "*.*", "D:\\*.*", "D:\\"},
    {"d:", true, "", "d:\\", "D:\\"},
    // A directory with or without a final "\".
    {"$T\\Data", true, "*.*", "$T\\Data\\*.*", "$T\\Data"},
    {"$T\\Data\\", true, "*.*", "$T\\Data\\*.*", "$T\\Data"},
    {"$T\\Data", false, "*.*", "$T\\Data\\*.*", "$T\\Data"},
    {"$T\\Data\\", false, "*.*", "$T\\Data\\*.*", "$T\\Data"},
    {"$T\\Data\\*.tax", false, "*.tax", "$T\\Data\\*.tax", "$T\\Data"},
    // A last part that is no directory is the file name in the directory before it.
    {"$T\\Data\\CLIENT1", false, "CLIENT1", "$T\\Data\\CLIENT1", "$T\\Data"},
    {"$T\\Data\\NEWFILE", false, "NEWFILE", "$T\\Data\\NEWFILE", "$T\\Data"},
    {"D:\\Returns\\SMITH", false, "SMITH", "D:\\Returns\\SMITH", "D:\\Returns"},
    {"$t/Data/CLIENT1", false, "CLIENT1", "$t/Data/CLIENT1", "$T\\Data"},
    // A "." anywhere splits at the last "\", also ".." and a dotted directory.
    {"..\\Data\\client1", false, "client1", "..\\Data\\client1", "$T\\Data"},
    {"..\\Dir.Ext\\file", false, "file", "..\\Dir.Ext\\file", "$T\\Dir.Ext"},
    {"$T\\Dir.Ext", true, "Dir.Ext", "$T\\Dir.Ext", "$T"},
    // The root of the current drive.
    {"\\", true, "*.*", "\\*.*", "C:\\"},
    // A file name only, on the current or on another drive.
    {"name.tax", false, "name.tax", "name.tax", "$T\\work"},
    {"D:client", false, "client", "D:client", "D:\\"},
    // Nothing: a wildcard in the directory part, a directory that is not there, a
    // drive that does not exist (also before a bare name, which would land elsewhere).
    {"$T\\D*\\x", false, nullptr, "$T\\D*\\x", "$T\\work"},
    {"NoSuch\\file", false, nullptr, "NoSuch\\file", "$T\\work"},
    {"$T\\NoSuch\\", false, nullptr, "$T\\NoSuch\\", "$T\\work"},
    {"Q:\\x", false, nullptr, "Q:\\x", "$T\\work"},
    {"Q:name", false, nullptr, "Q:name", "$T\\work"},
    {"", false, nullptr, "", "$T\\work"},
};

TEST_F(LocatePathTest, SplitsDriveDirectoryAndNameAndChangesToThem) {
  for (const PathCase& c : kPathCases) {
    ASSERT_EQ(DosChangeDirectory("D:\\"), 0);  // each drive keeps its own directory
    ASSERT_EQ(DosSetDrive(2), 0);
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
    char text[128];
    std::snprintf(text, sizeof text, "%s", Expand(c.answer).c_str());
    SCOPED_TRACE(text);
    bool wildcard = true;
    char* name = LocatePath(text, sizeof text, c.restoreOnly, &wildcard);
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr);
      EXPECT_FALSE(wildcard);
    } else {
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, c.name);
      EXPECT_EQ(wildcard, std::strchr(c.name, '*') != nullptr) << "a pattern is told apart";
      EXPECT_TRUE(name >= text && name <= text + std::strlen(text)) << "the name part lies in the text";
    }
    EXPECT_EQ(std::string(text), Expand(c.text));
    EXPECT_EQ(CurrentDosPath(), Expand(c.cwd));
  }
}

TEST_F(LocatePathTest, AppendsOnlyWhereTheBufferHasRoom) {
  const std::string data = tmp_.dos("Data");
  std::string buffer = data + std::string(4, '\0');  // room for "\*.*" but no terminator
  EXPECT_EQ(LocatePath(buffer.data(), static_cast<int>(data.size() + 4), true), nullptr);
  EXPECT_EQ(std::string(buffer.c_str()), data + "\\");
}

TEST_F(LocatePathTest, PathTooLongForDosFormLandsInTheNamedDirectory) {
  const std::string deep = "a_rather_long_directory_name_number_one/and_another_long_directory_name_two";
  ASSERT_TRUE(tmp_.mkdir("a_rather_long_directory_name_number_one") && tmp_.mkdir(deep));
  char text[256];
  std::snprintf(text, sizeof text, "%s\\CLIENT", tmp_.dos(deep).c_str());
  char* name = LocatePath(text, sizeof text, false);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "CLIENT");
  EXPECT_EQ(HostCwd(), tmp_.hostPath(deep));

  char remembered[kDirectoryTextBytes];
  RememberDirectory(remembered);
  EXPECT_LE(std::strlen(remembered), static_cast<size_t>(kDosPathChars));
  EXPECT_STREQ(remembered + 1, ":\\");

  int h = -1;
  ASSERT_EQ(DosCreate(name, h), 0);
  ASSERT_EQ(DosClose(h), 0);
  EXPECT_TRUE(tmp_.exists(deep + "/CLIENT"));

  // Away and back through the remembered form.
  ASSERT_EQ(RestoreDirectory(tmp_.dos("work").c_str()), 0);
  EXPECT_EQ(HostCwd(), tmp_.hostPath("work"));
  ASSERT_EQ(RestoreDirectory(remembered), 0);
  EXPECT_EQ(HostCwd(), tmp_.hostPath(deep));
}

TEST_F(LocatePathTest, RestoringEntersTheRememberedDirectoryOrStaysWhereItIs) {
  // A dotted directory is entered, not taken for a file name in its parent.
  EXPECT_EQ(RestoreDirectory(tmp_.dos("Dir.Ext").c_str()), 0);
  EXPECT_EQ(CurrentDosPath(), tmp_.dos("Dir.Ext"));
  // A directory that has gone leaves the current one, not its parent.
  EXPECT_NE(RestoreDirectory(tmp_.dos("Data\\Gone").c_str()), 0);
  EXPECT_EQ(CurrentDosPath(), tmp_.dos("Dir.Ext"));
  EXPECT_NE(RestoreDirectory(""), 0);
  EXPECT_EQ(RestoreDirectory("D:\\Returns"), 0);
  EXPECT_EQ(CurrentDosPath(), "D:\\Returns");
  EXPECT_EQ(RestoreDirectory("C:\\"), 0);
  EXPECT_EQ(CurrentDosPath(), "C:\\");
}

}  // namespace
