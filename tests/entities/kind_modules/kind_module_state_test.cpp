// The pattern module's shared state: reset, arm and disarm.
#include "entities/kind_modules/kind_module_state.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(KindModuleState, ArmAfterResetLeavesFlagsZeroAndTwoAndTheWordsClear) {
  kind_state_reset();
  // Nonzero values go in first, so the zeros expected below show that reset clears them.
  kind_module_state().words[0] = 5;
  kind_module_state().flags[0] = 1;
  kind_state_reset();
  kind_state_arm();
  const KindModuleState& s = kind_module_state();
  EXPECT_EQ(s.flags[0], 0);
  EXPECT_EQ(s.flags[1], 1);
  EXPECT_EQ(s.flags[2], 0);
  EXPECT_EQ(s.flags[3], 1);
  EXPECT_EQ(s.words[0], 0);
  EXPECT_EQ(s.words[1], 0);
  kind_state_disarm();
  EXPECT_EQ(s.flags[1], 0);
  // Disarm lowers flag 1 but leaves flag 3 raised, so the closing reset is needed to keep it from
  // reaching later tests.
  EXPECT_EQ(s.flags[3], 1);
  kind_state_reset();
}

}  // namespace
}  // namespace vantor
