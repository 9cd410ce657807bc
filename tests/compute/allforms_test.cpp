// A return with a value in every typed cell of every form, computed as a whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "compute/framework.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/headless.h"
#include "support/forms.h"
#include "model/position.h"
#include "support/filled_return.h"

TEST(AllFormsCompute, EveryFormFilledComputesAndASecondComputationChangesNothing) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  FillEveryForm();
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FindForward(EntryList.head);
  FormAnchor = CurrentNode;
  // Forms computed before the forms that feed them (Form 4797 before Form 4684)
  // settle on the second computation; after that nothing changes.
  RunComputation(1);
  RunComputation(1);
  std::string first = ListImage();
  RunComputation(1);
  EXPECT_EQ(ListImage(), first);
  EXPECT_NE(first.find("1,1,102,1:"), std::string::npos) << "total income computed";
}
