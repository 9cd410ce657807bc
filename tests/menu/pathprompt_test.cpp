/*
 * Sets a directory as the answer in the edit area and checks that ResolvePath completes it in
 * place to a file pattern and makes that directory the current one.
 */
#include "menu/pathprompt.h"

#include <gtest/gtest.h>

#include <string>

#include "entry/editarea.h"
#include "platform/dos.h"
#include "support/dos_temp.h"

namespace {

TEST(ResolvePathTest, WorksOnTheAnswerInTheEditArea) {
  DosTempDir tmp;
  ASSERT_TRUE(tmp.ok() && tmp.mkdir("Data"));
  const std::string answer = tmp.dos("Data");
  MakeTextValue(&EditArea.value, 'T', answer.c_str());
  char* name = ResolvePath(false, true);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "*.*");
  EXPECT_STREQ(reinterpret_cast<char*>(EditArea.value.payload), (answer + "\\*.*").c_str());
  // Four more for the backslash and the three characters of *.*.
  EXPECT_EQ(EditArea.value.length, answer.size() + 4);
  EXPECT_EQ(static_cast<size_t>(EditArea.length), answer.size() + 4);
  EXPECT_EQ(CurrentDosPath(), answer);
}

}  // namespace
