#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/headless.h"

namespace {

TEST(DosRunProgram, ReturnsTheExitStatusAndPassesArgumentsUntouched) {
  const char* argv[] = {"sh", "-c", "exit $(($# + 3))", "x", "$(touch /nonexistent/y)", nullptr};
  EXPECT_EQ(DosRunProgram("sh", argv, nullptr), 4);
  const char* missing[] = {"/nonexistent/program", nullptr};
  EXPECT_EQ(DosRunProgram("/nonexistent/program", missing, nullptr), -1);
  const char* killed[] = {"sh", "-c", "kill -9 $$", nullptr};
  EXPECT_EQ(DosRunProgram("sh", killed, nullptr), -1);
  EXPECT_EQ(Headless().suspends(), 3);
  EXPECT_EQ(Headless().resumes(), 3);
}

}  // namespace
