#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless.h"
#include "console/state.h"
#include "startup/reset.h"

namespace {
// Every test starts from the program's initial state on the headless screen.
class ResetListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    SetBackend(&Headless());
    Headless().Reset();
    ResetProgramState();
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
  return RUN_ALL_TESTS();
}
