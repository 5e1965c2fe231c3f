// The scene's line items: spawned from the kind-1 pool along their line,
// aged by the update, retired in list order and recycled, and all released
// back to their pools at once; the scene's reset drops them with the queued
// sparks and draw commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "render/api/effect_records.h"
#include "render/api/scene_items.h"
#include "render/api/scene_setup.h"
#include "render/api/scene_view.h"
#include "render/batches/effect_requests.h"
#include "render/loader/draw_pools.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "support/seeded_draws.h"

namespace vantor {
namespace {

int g_sound = -1;
void record_sound(int32_t id) { g_sound = id; }

class ParamsSource : public AbsentRenderPlaySource {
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
  draw_command_pools()[0].count = 2;
  draw_command_pools()[1].count = 1;
  scene_reset();
  EXPECT_TRUE(scene_view()->active_items.empty());
  EXPECT_TRUE(effect_request_queue.empty());
  EXPECT_EQ(draw_command_pools()[0].count, 0);
  EXPECT_EQ(draw_command_pools()[1].count, 0);
}

// The update closes the list up once; the plain one erases each ended item
// on its own. On seeded crowds (empty entries among them, lives ending
// together and apart, items spawned between frames) both leave the same
// items in the same order and hand the records back in the same order.
TEST_F(SceneItemsTest, TheUpdateRetiresAsThePlainUpdateOnASeededTable) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    test::SeededDraws draw{seed * 2654435761u};
    SceneView quick, plain;
    SceneView* views[2] = {&quick, &plain};
    const float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const Vec4 dir{0.0f, 1.0f, 0.0f, 0.0f};
    auto spawn_both = [&](float life) {
      for (SceneView* v : views) {
        scene_spawn_line_item(v, &m_, colour, &dir, 1.0f, 1.0f, 1.0f);
        v->active_items.back()->life = life;
      }
    };
    // Where each view's items are, as indices into its own records.
    auto layout = [](SceneView* v, std::vector<SceneItem*>& known) {
      std::vector<int> at;
      for (SceneItem* item : v->active_items) {
        if (item == nullptr) {
          at.push_back(-1);
          continue;
        }
        size_t k = 0;
        while (k < known.size() && known[k] != item) ++k;
        if (k == known.size()) known.push_back(item);
        at.push_back(int(k));
      }
      return at;
    };
    std::vector<SceneItem*> known[2];
    const int frames = 5 + int(draw(20));
    for (int f = 0; f < frames; ++f) {
      const int spawns = int(draw(6));
      for (int i = 0; i < spawns; ++i) spawn_both(float(draw(8)) * 0.125f);
      if (draw(4) == 0) {
        const uint32_t at = draw(uint32_t(quick.active_items.size() + 1));
        for (SceneView* v : views) v->active_items.insert(v->active_items.begin() + at, nullptr);
      }
      const float dt = draw(3) == 0 ? 0.0f : float(1 + draw(4)) * 0.0625f;
      scene_items_update(&quick, dt);
      scene_items_update_plain(&plain, dt);
      ASSERT_EQ(layout(&quick, known[0]), layout(&plain, known[1])) << "seed " << seed << " frame " << f;
      for (size_t i = 0; i < quick.active_items.size(); ++i) {
        if (quick.active_items[i]) {
          ASSERT_EQ(quick.active_items[i]->age, plain.active_items[i]->age);
        }
      }
      // The free lists hand the records out in the same order.
      std::vector<int> free_order[2];
      for (int v = 0; v < 2; ++v)
        for (SceneItemRecord* r = views[v]->item_pools[1].free_head; r != nullptr;) {
          size_t k = 0;
          while (k < known[v].size() && static_cast<void*>(known[v][k]) != static_cast<void*>(r)) ++k;
          free_order[v].push_back(k < known[v].size() ? int(k) : -1);
          SceneItemRecord* next;
          std::memcpy(&next, r, sizeof next);
          r = next;
        }
      ASSERT_EQ(free_order[0], free_order[1]) << "seed " << seed << " frame " << f;
    }
    for (SceneView* v : views) {
      std::erase(v->active_items, nullptr);
      scene_items_release_all(v);
    }
    scene_view_teardown(&quick);
    scene_view_teardown(&plain);
  }
}

// Line items spawn with the point lists retired ones leave: on seeded
// spawns, updates and releases every live item holds the points the plain
// walk along its direction gives, bit for bit, in a list of its own.
TEST_F(SceneItemsTest, LineItemsHoldThePlainPointsWhateverListTheyTake) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    test::SeededDraws draw{seed * 2246822519u};
    SceneView view;
    std::vector<std::pair<SceneItem*, std::vector<Vec4>>> expected;
    for (int step = 0; step < 400; ++step) {
      const uint32_t what = draw(10);
      if (what < 6) {
        Mat44 m;
        for (auto& row : m.m)
          for (float& v : row) v = float(int(draw(2001)) - 1000) * 0.01f;
        const Vec4 dir{float(int(draw(21)) - 10) * 0.1f, float(int(draw(21)) - 10) * 0.3f, float(draw(7)), 0.0f};
        const float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const float step_factor = float(draw(9)) * 0.375f;
        scene_spawn_line_item(&view, &m, colour, &dir, 1.0f, 1.0f, step_factor);
        SceneItem* item = view.active_items.back();
        item->life = float(draw(6)) * 0.125f;
        // The plain walk, as the spawn made it before lists were kept.
        std::vector<Vec4> plain;
        const float step_length = source_.params.line_step * step_factor * 1.0f;
        Vec4 at{m.m[3][0], m.m[3][1], m.m[3][2], m.m[3][3]};
        for (int i = 0; i < 8; ++i) {
          const float d = float(i) * step_length;
          at = Vec4{at.x + d * dir.x, at.y + d * dir.y, at.z + d * dir.z, at.w};
          plain.push_back(at);
        }
        expected.emplace_back(item, plain);
      } else if (what < 9) {
        scene_items_update(&view, float(draw(3)) * 0.125f);
      } else {
        scene_items_release_all(&view);
      }
      std::erase_if(expected, [&](const auto& e) {
        return std::find(view.active_items.begin(), view.active_items.end(), e.first) == view.active_items.end();
      });
      ASSERT_EQ(expected.size(), view.active_items.size());
      for (const auto& [item, plain] : expected) {
        ASSERT_EQ(item->points.size(), plain.size()) << "seed " << seed << " step " << step;
        ASSERT_EQ(std::memcmp(item->points.data(), plain.data(), plain.size() * sizeof(Vec4)), 0)
            << "seed " << seed << " step " << step;
      }
    }
    scene_items_release_all(&view);
    scene_view_teardown(&view);
  }
}

}  // namespace
}  // namespace vantor
