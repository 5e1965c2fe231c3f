// The per-frame world update of play by phase: the effect time moves only
// while the phase runs, the effects, draw commands and strips step unless
// play is suspended outside a shown play, the latch follows the suspension,
// and the frame counter wraps.
#include <gtest/gtest.h>

#include "core/bases/object_definition.h"
#include "game/flow/constants.h"
#include "game/world/effect_emitters.h"
#include "game/world/world_frame.h"
#include "platform/maths/strip.h"
#include "render/api/frame_step.h"
#include "render/play/shatter.h"
#include "support/seeded_draws.h"
#include "../play_test_support.h"

namespace vantor {
namespace {

class WorldFrameUpdate : public testing::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Strips an earlier test released would move the test's own strip.
    strip_batches_release_all(true);
    saved_pool_ = shatter_pool;
    shatter_pool = shatter_pool_create(4);
    shatter_draw_list.clear();
    saved_step_ = step_length;
    step_length = 0.25f;
  }
  void TearDown() override {
    strip_batches_release_all(true);
    delete[] shatter_pool->fragments;
    delete shatter_pool;
    shatter_pool = saved_pool_;
    shatter_draw_list.clear();
    step_length = saved_step_;
    global_time = flow_constants::kEffectTimeStart;
    drawing_hub = nullptr;
    PlayFixture::TearDown();
  }
  ShatterPool* saved_pool_ = nullptr;
  float saved_step_ = 0.0f;
};

TEST_F(WorldFrameUpdate, ThePhaseAndTheSuspensionChooseTheSteps) {
  struct Case {
    const char* what;
    int32_t phase;
    uint8_t overlay;  // suspends play outside a networked one
    int32_t hub_running;
    bool time_moves, steps;
    uint8_t latch;
  };
  const Case cases[] = {
      {"running", kPhaseRunning, 0, 0, true, true, 0},
      {"running under an overlay", kPhaseRunning, 1, 0, true, true, 1},
      {"paused", kPhasePaused, 0, 0, true, true, 1},
      {"ended", kPhaseEnded, 0, 0, false, true, 0},
      {"idle under an overlay", kPhaseIdle, 1, 0, false, false, 7},
      {"idle under an overlay, the hub's play shown", kPhaseIdle, 1, 1, false, true, 1},
  };
  DrawingHub hub;
  DefinitionPart part;
  AttachmentParams style;
  style.enabled = 1;
  style.lifetime = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_phase(c.phase);
    camera_freeze_flag = c.overlay;
    hub.running_mode = c.hub_running;
    drawing_hub = &hub;
    // One fragment and one strip with a point, to see whether they step.
    shatter_pool->count = 0;
    shatter_draw_list.clear();
    const ShatterShape shape{&part, 0, {}};
    Mat44 m;
    mat44_identity(&m);
    const Vec4 v{}, colour{1.0f, 1.0f, 1.0f, 1.0f};
    const float scale[3] = {1.0f, 1.0f, 1.0f};
    shatter_spawn_shape(&shape, &m, &v, scale, &colour, &colour, 0.0f, 5.0f);
    Strip* strip = strip_create(style, 0);
    ASSERT_NE(strip, nullptr);
    strip_record(strip, &m);
    global_time = 1.0f;
    suspended_latch = 7;
    world_frame_update(nullptr, 0.5f);
    EXPECT_EQ(global_time != 1.0f, c.time_moves);
    EXPECT_EQ(shatter_draw_list.size(), c.steps ? 1u : 0u);
    EXPECT_EQ(strip->since_point, c.steps ? 0.5f : 0.0f);
    EXPECT_EQ(suspended_latch, c.latch);
    strip_batches_release_all(true);
  }
}

TEST_F(WorldFrameUpdate, TheFrameCounterWraps) {
  world_frame_counter = 0xFFFFFFFFu;
  world_frame_update(nullptr, 0.0f);
  EXPECT_EQ(world_frame_counter, 0u);
  world_frame_update(nullptr, 0.0f);
  EXPECT_EQ(world_frame_counter, 1u);
}

// The walk's filter answers as the walk's own test followed by the
// submission's: every mix of the four flags it reads, among seeded others.
TEST(WorldFrameSubmits, AnswersAsTheWalkThenTheSubmissionOnASeededTable) {
  test::SeededDraws draw{0x3f17u};
  for (int i = 0; i < 4096; ++i) {
    uint32_t flags = draw(1u << 16) | (draw(1u << 16) << 16);
    if (i < 16)
      flags = (i & 1 ? kObjectQueued : 0u) | (i & 2 ? kObjectParticipant : 0u) | (i & 4 ? kSpawning : 0u) |
              (i & 8 ? kObjectHidden : 0u);
    const bool walked = !(flags & (kObjectQueued | kObjectParticipant));
    const bool submits = (flags & kSpawning) && !(flags & kObjectHidden);
    ASSERT_EQ(world_frame_submits(flags), walked && submits) << std::hex << flags;
  }
}

}  // namespace
}  // namespace vantor
