// The action table's reset passes through the idle state and clears the
// front-end state record: its plate buffer is destroyed and a looping sound
// it holds is stopped.
#include <gtest/gtest.h>

#include "frontend/flow/action_table.h"
#include "frontend/front_fixture.h"
#include "frontend/model/front_end_state.h"
#include "frontend/model/front_state.h"
#include "render/api/buffers.h"

namespace vantor::testing {
namespace {

TEST(ActionTableResetTest, StopsTheFrontStateSoundAndDropsItsBuffer) {
  FrontEnv env;
  ActionTable table;
  action_table_construct(&table);
  table.current_id = 4;
  front_state_record.state = 2;
  front_state_record.plate_buffer = vertex_buffer_create(144, 3, 512);
  front_state_loop_sound_start(&front_state_record);
  // Without a slot really held here, the negative slot expected after the reset would prove
  // nothing.
  ASSERT_GE(front_state_record.loop_sound.slot, 0);
  // Drops what starting the loop logged, so the exact comparison below covers the reset alone.
  sound_log().clear();
  action_table_reset(&table);
  EXPECT_EQ(table.current_id, 0);
  EXPECT_EQ(front_state_record.state, 0u);
  EXPECT_EQ(front_state_record.plate_buffer, nullptr);
  EXPECT_LT(front_state_record.loop_sound.slot, 0);
  EXPECT_EQ(sound_log(), (std::vector<std::string>{"command7 3"}));
  action_table_destroy(&table);
}

TEST(ActionTableResetTest, ReleasingTheFrontEndRunsTheLeaveStep) {
  FrontEnv env;
  FrontEndState front;
  front.initialise();
  // This test works on the shared action table, where the one above used its own, so the current
  // id is kept here and put back at the end.
  const int32_t saved = action_state.current_id;
  action_state.current_id = 4;
  front_state_record.state = 2;
  front_state_record.plate_buffer = vertex_buffer_create(144, 3, 512);
  front_state_loop_sound_start(&front_state_record);
  // The release takes no argument, so it acts on shared state: the current id returns to 0, the
  // front state record loses its buffer and sound, and the current front-end pointer is null
  // afterwards.
  EXPECT_EQ(front_menu_release(), 1);
  EXPECT_EQ(action_state.current_id, 0);
  EXPECT_EQ(front_state_record.plate_buffer, nullptr);
  EXPECT_LT(front_state_record.loop_sound.slot, 0);
  EXPECT_EQ(front_menu_current, nullptr);
  action_state.current_id = saved;
}

}  // namespace
}  // namespace vantor::testing
