// The main of the computation's own test binary: every test starts from an empty
// return on the headless screen, with no layer above the computation linked.
#include <gtest/gtest.h>

#include "model/descriptions.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "support/forms.h"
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

// The test forms read without a screen to show the loading on.
int LoadDescriptionsHere() { return ReadDescriptions() ? 1 : 0; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
  return RUN_ALL_TESTS();
}
