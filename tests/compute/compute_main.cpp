// The main of the computation's own test binary: every test starts from an empty
// return on the headless screen, with no layer above the computation linked.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless.h"
#include "support/return_state.h"

namespace {
class ResetListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    SetBackend(&Headless());
    Headless().Reset();
    ResetReturnState();
  }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
  return RUN_ALL_TESTS();
}
