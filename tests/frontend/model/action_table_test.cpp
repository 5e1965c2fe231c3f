// The front end's action table: switching, the event map, the step, and the
// arrangements the flow-state callbacks enter from each previous action.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "../front_fixture.h"
#include "frontend/flow/action_table.h"
#include "frontend/flow/front_actions.h"
#include "frontend/constants.h"
#include "frontend/model/front_end_state.h"
#include "frontend/model/menu_camera.h"
#include "render/api/scene_overlay.h"
#include "game/data/data_store.h"
#include "game/flow/state_requests.h"

namespace vantor::testing {
namespace {

// The row callbacks below capture nothing, so they can reach this list just through a function. It
// outlives a test, which is why the fixture and the single cases clear it before they look at what
// was pushed.
std::vector<int32_t>& pushes() {
  static std::vector<int32_t> p;
  return p;
}

// Records the enters it gets; claims the event when told to.
class Probe : public ActionCallback {
 public:
  // The id given here is what update answers. A probe given its own id stays current, while
  // another id makes the step switch to that one.
  explicit Probe(int32_t next_id) : next(next_id) {}
  void enter(int32_t previous, uint8_t* handled) override {
    enters.push_back(previous);
    // Without claim the byte is left alone, so a test then sees what the table itself put there.
    if (claim) *handled = 1;
  }
  int32_t update(float seconds) override {
    updates.push_back(seconds);
    return next;
  }
  int32_t next;
  bool claim = false;
  std::vector<int32_t> enters;
  std::vector<float> updates;
};

// Gives each test a fresh global action table with empty slots, a recording row for the ids 0 to
// 66 and a grid in mode 0. The globals point into this fixture, so TearDown has to detach them
// before its members go.
class ActionTableTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    for (int32_t i = 0; i < 67; ++i) rows_[size_t(i)] = {i, 0, [](int32_t a, int32_t f) {
                                           // Only a call with a nonzero second argument is
                                           // recorded; one with zero leaves no trace in pushes().
                                           if (f) pushes().push_back(a);
                                         }};
    action_table_install(rows_.data(), rows_.size());
    action_queue_clear(action_queue_get());
    action_queue_set_flag(action_queue_get(), 0);
    pushes().clear();
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    // The trailing parentheses set the slots to null, so an id without a probe counts as one
    // without a callback.
    action_state.states = new ActionCallback*[kActionTableSize]();
    grid_.mode = 0;
    menu_object = &grid_;
    frontend_request_set(0, 0);
  }
  void TearDown() override {
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    menu_object = nullptr;
    menu_camera_destroy_global();
    action_table_install(nullptr, 0);
    action_queue_clear(action_queue_get());
    // A state entered here may have raised the queue's flag, which holds off
    // the screens' input in the tests after this one.
    action_queue_set_flag(action_queue_get(), 0);
  }
  // Puts a new probe in the slot of id. The pointer returned lets the test set claim and read the
  // recorded calls.
  Probe* probe(int32_t id, int32_t next) {
    auto* p = new Probe(next);
    action_state.states[id] = p;
    return p;
  }

  std::array<ActionRecord, 67> rows_{};
  ControllerMenuObject grid_;
};

TEST_F(ActionTableTest, InvokeSwitchesOnceAndTreatsMissingOrOutOfRangeIdsAsWithoutCallback) {
  Probe* three = probe(3, 3);
  // An odd starting value tells "not written" from "written as 0": the switch from 0 to 0 has to
  // leave the 7 in place.
  uint8_t handled = 7;
  action_state.time_in_state = 2.0f;
  action_table_invoke(&action_state, 0, &handled);
  EXPECT_EQ(handled, 7) << "a switch to the current id writes nothing";
  EXPECT_EQ(action_state.time_in_state, 2.0f);
  three->claim = true;
  action_table_invoke(&action_state, 3, &handled);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(three->enters, std::vector<int32_t>{0});
  EXPECT_EQ(action_state.current_id, 3);
  EXPECT_EQ(action_state.time_in_state, 0.0f);
  // Ids 8 and 13 have empty slots and -1 lies outside the array. All three still become current,
  // and the 5 turning to 0 shows that the switch clears the byte even when nothing is entered.
  for (int32_t id : {8, 13, -1}) {
    handled = 5;
    action_table_invoke(&action_state, id, &handled);
    EXPECT_EQ(action_state.current_id, id);
    EXPECT_EQ(handled, 0) << "nothing entered claims the event, id " << id;
  }
  // The loop ended on -1, so that is the previous id the probe gets. Its claim is still set and it
  // writes through the pointer unchecked, so the table has to hand it a real byte in place of the
  // null.
  action_table_invoke(&action_state, 3, nullptr);
  EXPECT_EQ(three->enters.back(), -1) << "a null handled pointer still enters";
}

TEST_F(ActionTableTest, EventsMapToActionsOrGoOnTheQueue) {
  struct Case {
    int32_t event;
    int32_t menu_state;
    int32_t target;  // -1: none
  } cases[] = {
      {11, 0, 5}, {12, 0, 6}, {20, 0, 2}, {22, 0, 9}, {23, 1, 3}, {23, 2, 4},
      {23, 3, -1}, {23, 0, -1}, {61, 0, 3}, {40, 0, -1}, {5, 0, -1},
  };
  // Event 23 is the one whose target depends on the grid's mode: 1 leads to action 3, 2 to action
  // 4, and modes 0 and 3 to none.
  for (const Case& c : cases) {
    SCOPED_TRACE("event " + std::to_string(c.event) + " menu state " + std::to_string(c.menu_state));
    action_table_destroy(&action_state);
    action_state.states = new ActionCallback*[kActionTableSize]();
    std::array<Probe*, 10> probes{};
    for (int32_t id : {2, 3, 4, 5, 6, 9}) probes[size_t(id)] = probe(id, id);
    // Action 1 is no target in these cases and has no probe, so a current id that is still 1
    // afterwards means that no switch took place.
    action_state.current_id = 1;
    grid_.mode = c.menu_state;
    pushes().clear();
    action_dispatch_event(&action_state, c.event);
    EXPECT_EQ(action_state.current_id, c.target >= 0 ? c.target : 1);
    // Nobody claims the event: it is queued as well.
    EXPECT_EQ(pushes(), std::vector<int32_t>{c.event});
    // A claiming state keeps it off the queue.
    if (c.target < 0) continue;
    // The id must go back to 1 first. The target is current by now, and a switch to the current id
    // enters nothing, so nobody could claim the event.
    action_state.current_id = 1;
    probes[size_t(c.target)]->claim = true;
    pushes().clear();
    action_dispatch_event(&action_state, c.event);
    EXPECT_TRUE(pushes().empty());
  }
}

// The route is 5 to 0 to 2. The stop at 0 matters because action 2 chooses what to set up by the
// id it is entered from.
TEST_F(ActionTableTest, Event46PassesThroughIdleIntoTwo) {
  Probe* idle = probe(0, 0);
  Probe* two = probe(2, 2);
  action_state.current_id = 5;
  action_dispatch_event(&action_state, 46);
  EXPECT_EQ(idle->enters, std::vector<int32_t>{5});
  EXPECT_EQ(two->enters, std::vector<int32_t>{0});
  EXPECT_EQ(action_state.current_id, 2);
}

TEST_F(ActionTableTest, StepRunsTheUpdateWithTheTimeAndSwitchesAtOnce) {
  Probe* one = probe(1, 2);
  Probe* two = probe(2, 2);
  action_table_step(&action_state, 0.5f);
  EXPECT_TRUE(one->updates.empty()) << "idle does nothing";
  EXPECT_EQ(action_state.time_in_state, 0.0f);
  action_table_invoke(&action_state, 1, nullptr);
  action_table_step(&action_state, 0.25f);
  // One step updates action 1, gets 2 as the answer and enters action 2 straight away. Action 2
  // has its first update in the next step, so its list holds one 0.25 and not two.
  EXPECT_EQ(one->updates, std::vector<float>{0.25f});
  EXPECT_EQ(two->enters, std::vector<int32_t>{1});
  EXPECT_EQ(action_state.current_id, 2);
  action_table_step(&action_state, 0.25f);
  EXPECT_EQ(two->updates, std::vector<float>{0.25f});
  action_table_invoke(&action_state, 13, nullptr);
  action_table_step(&action_state, 0.25f);
  EXPECT_EQ(action_state.time_in_state, 0.25f) << "id 13 steps without a callback";
}

// The arrangement an enter leaves: scene mode, camera state, front state,
// the queue's busy flag, the handled byte and what was pushed.
struct Arrangement {
  // The expected values are written as plain braces, so the order of these fields is the order of
  // the numbers in the cases.
  uint32_t mode, camera, front, busy;
  uint8_t handled;
  std::vector<int32_t> pushed;
  bool operator==(const Arrangement&) const = default;
};

class FlowStateTest : public ActionTableTest {
 protected:
  void SetUp() override {
    ActionTableTest::SetUp();
    menu_camera_ensure();
    menu_scene_ensure();
  }
  // The scene goes first; the base class then releases the camera.
  void TearDown() override {
    menu_scene_destroy_global();
    ActionTableTest::TearDown();
  }
  // Calls enter directly, past the action table, so the current id plays no part. The 99s and the
  // flag 7 are marks: a field that still shows its mark was not touched by the state.
  Arrangement enter(ActionCallback& state, int32_t previous) {
    menu_scene->mode = 99;
    menu_camera->state = 99;
    front_state_record.state = 99;
    action_queue_set_flag(action_queue_get(), 7);
    pushes().clear();
    uint8_t handled = 0;
    state.enter(previous, &handled);
    return {menu_scene->mode, menu_camera->state, front_state_record.state,
            action_queue_flag(action_queue_get()), handled, pushes()};
  }
};

TEST_F(FlowStateTest, ActionTwoEntersByWhereItComesFrom) {
  // From 1 the state pushes 20 itself and also claims the event. An unclaimed event is queued by
  // the dispatch, so without the claim an event 20 that caused the switch would be queued twice.
  FrontAction2 two;
  const Arrangement unchanged{99, 99, 99, 7, 0, {}};
  struct Case {
    int32_t previous;
    Arrangement expected;
  } cases[] = {
      {0, {2, 1, 2, 0, 0, {}}},      {7, {2, 1, 2, 0, 0, {}}}, {1, {2, 1, 2, 0, 1, {20}}},
      {3, {9, 7, 0, 1, 1, {}}},      {6, {9, 7, 0, 1, 1, {}}}, {2, unchanged},
      {8, unchanged},                {-1, unchanged},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enter(two, c.previous), c.expected) << "from " << c.previous;
    // The previous id is stored even when the state changes nothing else, as from 8 or -1.
    EXPECT_EQ(two.previous_action, c.previous);
  }
}

TEST_F(FlowStateTest, ActionFourFromElevenFollowsTheRouteFlag) {
  FrontAction4 four;
  EXPECT_EQ(enter(four, 11), (Arrangement{11, 9, 0, 1, 0, {}}));
  // The flag stays set for the two checks after it.
  frontend_request_set(1, 0);
  EXPECT_EQ(enter(four, 11), (Arrangement{13, 16, 0, 1, 0, {}}));
  EXPECT_EQ(enter(four, 5), (Arrangement{99, 99, 99, 7, 0, {}}));
  EXPECT_EQ(enter(four, 12), (Arrangement{3, 2, 0, 0, 0, {}}));
}

TEST_F(FlowStateTest, ActionElevenWithoutASessionTakesTheSingleStage) {
  FrontAction11 eleven;
  EXPECT_EQ(enter(eleven, 3), (Arrangement{4, 12, 4, 1, 0, {}}));
  EXPECT_EQ(eleven.alternate, 0);
  EXPECT_EQ(eleven.phase, 0);
}

TEST_F(FlowStateTest, ActionOneOpensAndHandsOverOnceTheFrontStateIsIdle) {
  FrontAction1 one;
  EXPECT_EQ(enter(one, 0), (Arrangement{1, 1, 0, 1, 0, {}}));
  front_state_record.state = 1;
  // The answer 1 is the state's own id and means stay; 2 hands over.
  EXPECT_EQ(one.update(0.0f), 1);
  front_state_record.state = 2;
  EXPECT_EQ(one.update(0.0f), 2);
}

TEST_F(FlowStateTest, ActionTenStartsPlayUnderAWhiteFadeOnceTheCameraHasMoved) {
  FrontAction10 ten;
  fade_quad_set_alpha(&fade_quad, 0.0f);
  menu_camera_destroy_global();
  menu_camera_ensure();
  menu_camera->menu_camera_set_state(10);
  ASSERT_FALSE(keyframe_track_finished(menu_camera));
  EXPECT_EQ(ten.update(0.0f), 10);
  EXPECT_EQ(fade_quad.alpha, 0.0f) << "no fade while the camera moves";
  // With no camera at all there is no move to wait for, so the same update now starts play and
  // answers 0.
  menu_camera_destroy_global();
  EXPECT_EQ(ten.update(0.0f), 0);
  EXPECT_NE(fade_quad.buffer, nullptr);
  EXPECT_EQ(fade_quad.alpha, 1.0f);
  for (float c : fade_quad.colour) EXPECT_EQ(c, 1.0f);
  // The fade clears by its speed and stops at none.
  struct Case {
    float dt, alpha;
  } cases[] = {{0.25f, 1.0f + 0.25f * frontend_constants::kPlayStartFadeSpeed}, {10.0f, 0.0f}, {1.0f, 0.0f}};
  // The cases run on from one another. The speed is added to the alpha, so it has to be negative
  // for the fade to clear, and the 10 second step shows the stop at 0.
  for (const Case& c : cases) {
    front_fade_update(c.dt);
    EXPECT_FLOAT_EQ(fade_quad.alpha, c.alpha) << c.dt;
  }
  fade_quad_release(&fade_quad);
  fade_quad_init(&fade_quad);
}

// The challenge grid plays parameter table 2's level at the cell's place;
// a records grid cell is a mode block whose slot names the item of table
// 3. Both start without the player's chosen entry and item; with no
// controlling user nothing is stored. The local join's grid plays its
// table 1 item with the joined users, keeping the choices.
TEST_F(FlowStateTest, ActionTenPlaysTheChallengeAndRecordsGridsFromTheirTables) {
  ItemDefinitionRecord block{};
  block.mode_slot.slot = 5;
  HandleVector& blocks = data_store().mode_block_list;
  ASSERT_TRUE(handle_vector_push(&blocks, block_for(item_definition_descriptor(), &block)));
  const struct {
    int32_t grid;
    int32_t user;
    bool blocks;
    int32_t table, item;  // requested: the table and its item
    uint32_t flow;
    int32_t choices;  // the chosen entry and item after
  } cases[] = {
      {3, 0, true, 2, 1, 2, -1},
      {4, 0, true, 3, 5, 3, -1},
      {4, 0, false, -9, -9, 0, -1},  // no mode block: nothing to play
      {3, -1, true, 2, 1, 2, 4},
      {2, 0, true, 1, 0, 6, 4},
  };
  for (const auto& c : cases) {
    grid_.mode = c.grid;
    grid_.column_count = 2;
    grid_.item_map.clear();
    MenuGridItem cell;
    cell.element_index = c.grid == 3 ? 1 : 0;
    // Key 1 is row 0, column 1 in a grid of two columns (0 * 2 + 1), the cell selected below.
    grid_.item_map.emplace(1, cell);
    grid_.selected_row = 0;
    grid_.selected_column = 1;
    // This empties the list for the cases that follow too, so a case that needs the mode block has
    // to come before this one.
    if (!c.blocks) blocks.end = blocks.begin;
    PlayerRecord& record = player();
    // Starting from 4 shows the outcome: -1 means the choice was cleared, 4 that it was kept.
    record.set_i32(rec::selected_profile_entry, 4);
    record.set_i32(rec::selected_upgrade_entry, 4);
    play_phase_block().active_user_slot = c.user;
    flow_id = 0;
    // A -9 left afterwards means that no item was requested.
    selected_table = selected_item = -9;
    menu_camera_destroy_global();
    FrontAction10 ten;
    EXPECT_EQ(ten.update(0.0f), 0) << c.grid;
    EXPECT_EQ(selected_table, c.table) << c.grid;
    EXPECT_EQ(selected_item, c.item) << c.grid;
    EXPECT_EQ(flow_state_id_get(), c.flow) << c.grid;
    EXPECT_EQ(record.i32(rec::selected_profile_entry), c.choices) << c.grid << " user " << c.user;
    EXPECT_EQ(record.i32(rec::selected_upgrade_entry), c.choices) << c.grid << " user " << c.user;
  }
  play_phase_block().active_user_slot = 0;
  flow_globals_reset();
  handle_vector_free(&blocks);
  fade_quad_release(&fade_quad);
  fade_quad_init(&fade_quad);
}

TEST_F(FlowStateTest, FrontSetupFillsTheStandardTableOnce) {
  // The fixture's hand-made array has to go first, or the setup would not start from an empty
  // table.
  action_table_destroy(&action_state);
  front_setup(&action_state);
  ASSERT_NE(action_state.states, nullptr);
  ActionCallback* const* first = action_state.states;
  for (int32_t id = 0; id < kActionTableSize; ++id)
    EXPECT_EQ(action_state.states[id] == nullptr, id == 8) << id;
  // Scene mode 1 with front state 0 is what action 1 leaves when it is entered from 0.
  EXPECT_EQ(menu_scene->mode, 1u);
  EXPECT_EQ(front_state_record.state, 0u);
  ActionCallback* seven = action_state.states[7];
  front_setup(&action_state);
  // Comparing addresses shows that the second call keeps the array and its callbacks and does not
  // build equal new ones.
  EXPECT_EQ(action_state.states, first);
  EXPECT_EQ(action_state.states[7], seven);
}

}  // namespace
}  // namespace vantor::testing
