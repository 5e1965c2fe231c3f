// The scene's line items: spawned from the kind-1 pool along their line,
// aged by the update, retired in list order and recycled, and all released
// back to their pools at once; the scene's reset drops them with the queued
// sparks and draw commands.
#include <gtest/gtest.h>

#include "render/api/effect_records.h"
#include "render/api/scene_items.h"
#include "render/api/scene_setup.h"
#include "render/api/scene_view.h"
#include "render/batches/effect_requests.h"
#include "render/loader/draw_pools.h"
#include "render/play/play_source.h"

namespace vantor {
namespace {

int g_sound = -1;
void record_sound(int32_t id) { g_sound = id; }

class ParamsSource : public RenderPlaySource {
 public:
  const EffectScatterParams* params_link128_link80_get() override { return &params; }
  EffectScatterParams params{};
};

class SceneItemsTest : public ::testing::Test {
 protected:
  SceneItemsTest() : previous_(&render_play_source()) {
    source_.params.line_width_x = 2.0f;
    source_.params.line_width_y = 3.0f;
    source_.params.line_step = 0.5f;
    render_play_source_set(&source_);
    mat44_identity(&m_);
    m_.m[3][0] = 1.0f;
  }
  ~SceneItemsTest() override {
    scene_items_release_all(&view_);
    scene_view_teardown(&view_);
    render_play_source_set(previous_);
    scene_sound_trigger_set(nullptr);
  }
  void spawn(float step = 2.0f) {
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    const Vec4 dir{0.0f, 1.0f, 0.0f, 0.0f};
    scene_spawn_line_item(&view_, &m_, colour, &dir, 4.0f, 1.5f, step);
  }

  RenderPlaySource* previous_;
  ParamsSource source_;
  SceneView view_;
  Mat44 m_;
};

TEST_F(SceneItemsTest, ALineItemTakesItsPointsAndValuesAndSounds) {
  scene_sound_trigger_set(&record_sound);
  spawn();
  ASSERT_EQ(view_.active_items.size(), 1u);
  auto* item = static_cast<SceneLineItem*>(view_.active_items[0]);
  EXPECT_EQ(item->kind(), 1);
  EXPECT_EQ(g_sound, 148);
  ASSERT_EQ(item->points.size(), 8u);
  const float steps[8] = {0, 1, 3, 6, 10, 15, 21, 28};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(item->points[i].x, 1.0f);
    EXPECT_FLOAT_EQ(item->points[i].y, steps[i] * 1.0f) << i;  // a step of 0.5 x 2
  }
  EXPECT_EQ(item->width_factor, 1.5f);
  EXPECT_EQ(item->scale, 4.0f);
  EXPECT_EQ(item->x_scaled[1], 8.0f);
  EXPECT_EQ(item->y_scaled, 12.0f);
  EXPECT_EQ(item->colour[2], 0.75f);
  EXPECT_EQ(item->size_a[0], 640);
  EXPECT_EQ(item->size_b[1], 256);
  spawn(0.0f);
  for (const Vec4& p : view_.active_items[1]->points) EXPECT_EQ(p.y, 0.0f) << "a zero step keeps them at the start";
}

TEST_F(SceneItemsTest, EndedItemsRetireInOrderAndTheirRecordsComeBack) {
  spawn();
  spawn();
  spawn();
  SceneItem* a = view_.active_items[0];
  SceneItem* b = view_.active_items[1];
  SceneItem* c = view_.active_items[2];
  a->life = 0.5f;
  c->life = 0.5f;
  b->life = 10.0f;
  scene_items_update(&view_, 0.25f);
  EXPECT_EQ(view_.active_items.size(), 3u);
  scene_items_update(&view_, 0.25f);
  ASSERT_EQ(view_.active_items.size(), 1u);
  EXPECT_EQ(view_.active_items[0], b);
  // The last retired (c) is taken first.
  EXPECT_EQ(reinterpret_cast<void*>(view_.item_pools[1].free_head), static_cast<void*>(c));
  spawn();
  EXPECT_EQ(static_cast<void*>(view_.active_items[1]), static_cast<void*>(c));
  scene_items_release_all(&view_);
  EXPECT_TRUE(view_.active_items.empty());
  spawn();
  EXPECT_EQ(view_.item_pools[1].blocks.count, 1) << "every record came from the one block";
}

TEST_F(SceneItemsTest, TheSceneResetDropsTheItemsTheQueuedSparksAndTheQueuedCommands) {
  const float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const Vec4 dir{1.0f, 0.0f, 0.0f, 0.0f};
  scene_spawn_line_item(scene_view(), &m_, colour, &dir, 1.0f, 1.0f, 1.0f);
  effect_request_queue.emplace_back();
  draw_pools()[0].count = 2;
  draw_pools()[1].count = 1;
  scene_reset();
  EXPECT_TRUE(scene_view()->active_items.empty());
  EXPECT_TRUE(effect_request_queue.empty());
  EXPECT_EQ(draw_pools()[0].count, 0);
  EXPECT_EQ(draw_pools()[1].count, 0);
}

}  // namespace
}  // namespace vantor
