// The start-up state's step machine: entries outside 1-16 store only, the
// profile step's results by load and save outcome, the loading step's
// phases and its choice of the next step, and the state's registration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "data/records/save_scheduler.h"
#include "frontend/flow/action_table.h"
#include "frontend/flow/startup_state.h"
#include "online/platform/frontend_users.h"
#include "ui/controls/ui_progress_bar.h"
#include "ui/elements/ui_animated_image.h"
#include "ui/text/ui_status_text.h"
#include "ui/records/record_table.h"
#include "support/neutral_startup_loads.h"

namespace vantor {
namespace {

// Records the loads the step posts; the queue drains when told.
class Loads : public test::NeutralStartupLoads {
 public:
  void resource_loader_open() override { calls.push_back("open"); }
  void resource_loader_close() override { calls.push_back("close"); }
  void definition_request(const char* name) override { calls.push_back(std::string("definition ") + name); }
  void render_resource_request(const char* name) override { calls.push_back(std::string("render ") + name); }
  void resource_set_load() override { calls.push_back("resource set"); }
  void sound_bank_load_post() override { calls.push_back("sounds"); }
  void entity_data_load_post() override { calls.push_back("entities"); }
  void script_load_post() override { calls.push_back("scripts"); }
  bool work_queue_idle() override { return idle; }
  uint32_t work_queue_outstanding() override { return outstanding; }
  void game_content_ready() override { calls.push_back("content ready"); }
  void drawing_hub_content_ready() override { calls.push_back("hub ready"); }
  void camera_update() override { calls.push_back("camera"); }
  void ui_startup() override { calls.push_back("ui"); }
  std::vector<std::string> calls;
  bool idle = false;
  uint32_t outstanding = 8;
};

class StartupStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_set_construct(records_);
    player_record_set_install(&records_);
    save_scheduler().reset_state();
    action_table_install(nullptr, 0);
  }
  void TearDown() override {
    player_record_set_install(nullptr);
    record_set_destroy(records_);
    save_scheduler().reset_state();
    startup_load_services_set(nullptr);
  }
  PlayerRecordSet records_;
};

TEST_F(StartupStateTest, StepsOutsideTheMachineOnlyStoreTheirNumber) {
  StartupState state;
  for (int32_t s : {0, 17}) {
    startup_set_state(&state, s);
    EXPECT_EQ(state.step, s);
    state.fixed_update(0.0f);
    EXPECT_EQ(state.step, s) << "no routine runs";
  }
}

TEST_F(StartupStateTest, TheProfileStepFollowsTheLoadResult) {
  struct Case {
    int32_t result;
    int32_t step;  // after one update
    uint8_t written;
  } cases[] = {
      {1, 5, 0}, {2, 9, 1}, {4, 11, 0}, {5, 12, 0}, {0, 10, 0}, {3, 10, 0}, {6, 10, 0},
  };
  for (const Case& c : cases) {
    StartupState state;
    state.step = 9;
    state.load_posted = 1;
    records_.loaded[0] = 0;
    records_.needs_owner_stamp[0] = 0;
    save_scheduler().load_result = c.result;
    state.fixed_update(0.0f);
    EXPECT_EQ(state.step, c.step) << "result " << c.result;
    EXPECT_EQ(state.record_written, c.written) << "result " << c.result;
    EXPECT_EQ(state.load_posted, 0);
  }
}

// A new record and a reset one take the profile setting (none here: 0) in
// their option word; the display sliders keep their 1.0.
TEST_F(StartupStateTest, ANewOrResetRecordTakesTheProfileSettingInItsOptionWord) {
  for (const bool fresh : {true, false}) {
    StartupState state;
    state.step = 9;
    state.load_posted = 1;
    records_.loaded[0] = 0;
    records_.needs_owner_stamp[0] = fresh ? 1 : 0;
    records_.records[0].set_u32(rec::owner_tag, 7);
    save_scheduler().load_result = 2;
    state.fixed_update(0.0f);
    const PlayerRecord& r = records_.records[0];
    EXPECT_EQ(state.record_written, 1) << fresh;
    EXPECT_EQ(r.u32(rec::owner_tag), 0u) << fresh;
    EXPECT_FLOAT_EQ(r.f32(rec::display_option_a), 1.0f) << fresh;
    EXPECT_FLOAT_EQ(r.f32(rec::display_option_b), 1.0f) << fresh;
  }
}

// A load that gave up waiting for a busy scheduler says nothing about the
// record: the step loads again, and the load's own result decides.
TEST_F(StartupStateTest, ALoadThatFoundTheSchedulerBusyIsPostedAgain) {
  StartupState state;
  state.step = 9;
  state.load_posted = 1;
  records_.loaded[0] = 0;
  save_scheduler().load_result = record_const::kSchedulerBusy;
  state.fixed_update(0.0f);
  EXPECT_EQ(state.step, 9);
  EXPECT_EQ(state.load_posted, 1);
  // Without a platform the new load is refused at once: the notice step.
  EXPECT_EQ(save_scheduler().load_result, record_const::kTransferRefused);
  state.fixed_update(0.0f);
  EXPECT_EQ(state.step, 5);
}

// A load that did not take the stored record holds back the slot's saves;
// the player's choice to start over (step 13) lets them through again.
TEST_F(StartupStateTest, StartingOverReleasesTheSlotsSaves) {
  StartupState state;
  state.user = 1;
  save_scheduler().held_mask = 0b0110;
  startup_set_state(&state, 13);
  EXPECT_EQ(save_scheduler().held_mask, 0b0100u);
}

TEST_F(StartupStateTest, ALoadedSlotPostsNoLoadAndGoesOnToTheDelay) {
  StartupState state;
  records_.loaded[0] = 1;
  startup_set_state(&state, 9);
  EXPECT_EQ(state.load_posted, 0);
  state.fixed_update(0.0f);
  EXPECT_EQ(state.step, 1);
}

TEST_F(StartupStateTest, AWrittenRecordsSaveIsTriedOnceAndTheStartUpGoesOn) {
  // A save that failed is not made again at once (the next save point
  // writes the record, still changed); a refused transfer goes back to the
  // sign-in.
  const struct {
    int32_t save_result;
    int32_t step;
  } cases[] = {{0, 1}, {4, 1}, {7, 1}, {1, 4}};
  for (const auto& c : cases) {
    StartupState state;
    records_.loaded[0] = 1;
    records_.dirty[0] = 1;
    state.step = 9;
    state.record_written = 1;
    save_scheduler().save_result = c.save_result;
    state.fixed_update(0.0f);
    EXPECT_EQ(state.step, c.step) << "save result " << c.save_result;
    // Without a platform a new save would end refused at once.
    EXPECT_EQ(save_scheduler().save_result, c.save_result) << "nothing was saved again";
    if (c.step == 1) {
      EXPECT_EQ(state.record_written, 0) << "save result " << c.save_result;
      EXPECT_EQ(records_.dirty[0], 1) << "the record stays changed, result " << c.save_result;
    }
  }
}

TEST_F(StartupStateTest, TheLoadRunsOnceWaitsForTheQueueAndChoosesTheSignIn) {
  Loads loads;
  startup_load_services_set(&loads);
  startup_load_reset();
  link_restart_pending = 0;
  StartupState state;
  state.step = 3;
  state.fixed_update(0.0f);
  EXPECT_EQ(startup_load_phase, 1u);
  EXPECT_EQ(state.step, 3) << "the queue has not drained";
  EXPECT_EQ(loads.calls,
            (std::vector<std::string>{"open", "definition player", "definition front_cell",
                                      "render shapes/front_glow.xml", "render shapes/front_tube.xml",
                                      "render shapes/front_item.xml", "render shapes/front_plate.xml",
                                      "render shapes/front_label.xml", "resource set", "sounds", "entities",
                                      "scripts"}));
  // Under the busy text the bar counts the loads the step posted, beside a
  // turning flip-book.
  ASSERT_NE(startup_load_bar, nullptr);
  EXPECT_EQ(ui_element_get_parent(startup_load_bar), startup_busy_text);
  EXPECT_EQ(startup_load_bar->maximum, 8.0f);
  EXPECT_EQ(startup_load_bar->value, 0.0f);
  ASSERT_NE(startup_load_flip, nullptr);
  EXPECT_EQ(startup_load_flip->frame_count, 3u);
  EXPECT_EQ(startup_load_flip->playing, 1);
  EXPECT_EQ(startup_load_flip->looping, 1);
  loads.outstanding = 2;
  state.fixed_update(0.0f);
  EXPECT_EQ(startup_load_bar->value, 6.0f);
  loads.calls.clear();
  loads.idle = true;
  loads.outstanding = 0;
  state.fixed_update(0.0f);
  EXPECT_EQ(startup_load_bar, nullptr) << "gone with the busy text";
  EXPECT_EQ(startup_load_flip, nullptr);
  EXPECT_EQ(startup_load_phase, 2u);
  EXPECT_EQ(loads.calls, (std::vector<std::string>{"close", "content ready", "hub ready", "camera", "ui"}));
  EXPECT_EQ(state.step, 4) << "nobody signed in yet";
  // A second entry loads nothing; a pending link restart goes to 15.
  loads.calls.clear();
  link_restart_pending = 1;
  state.step = 3;
  state.fixed_update(0.0f);
  EXPECT_TRUE(loads.calls.empty());
  EXPECT_EQ(state.step, 15);
  EXPECT_EQ(link_restart_pending, 0);
  ASSERT_NE(startup_node_pool_a, nullptr);
  const StartupNode& node = startup_node_pool_a[5];
  EXPECT_EQ(node.words[0], 0u);
  EXPECT_EQ(node.words[1], node.words[2]);
  EXPECT_EQ(node.words[3], 0xFFFFFFFFu);
}

// Records listed before a return to the start-up belong to the user who left.
TEST_F(StartupStateTest, EnteringEmptiesTheSharedRecordTable) {
  UiRecordTable* table = get_static_table_columns();
  for (UiTableColumn& view : table->views) view.items.resize(2);
  StartupState state;
  state.initialise();
  state.enter();
  for (const UiTableColumn& view : table->views) EXPECT_TRUE(view.items.empty());
}

TEST_F(StartupStateTest, TheCurrentPointerGoesWithTheState) {
  {
    StartupState state;
    state.initialise();
    EXPECT_EQ(startup_current_get(), &state);
    EXPECT_TRUE(state.release_query());
    EXPECT_EQ(startup_done, 1);
  }
  EXPECT_EQ(startup_current_get(), nullptr);
}

}  // namespace
}  // namespace vantor
