// The shatter update's worker form: started, it updates the pool only
// between a hand-over's begin and end, while the main thread spawns and
// takes the draw records only outside them; frame after frame it queues the
// records the main thread's own update queues, and a stop request ends and
// joins the thread.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/bases/object_definition.h"
#include "platform/maths/random.h"
#include "platform/threads/thread.h"
#include "render/api/frame_step.h"
#include "render/play/shatter.h"

namespace vantor {
namespace {

using Records = std::vector<std::vector<float>>;

class ShatterWorkerThreads : public ::testing::Test {
 protected:
  ShatterWorkerThreads() {
    saved_pool_ = shatter_pool;
    saved_step_ = step_length;
    step_length = 1.0f / 30.0f;
  }
  ~ShatterWorkerThreads() override {
    shatter_worker_stop();
    release();
    shatter_pool = saved_pool_;
    shatter_draw_list.clear();
    step_length = saved_step_;
  }
  void release() {
    if (shatter_pool == nullptr || shatter_pool == saved_pool_) return;
    delete[] shatter_pool->fragments;
    delete shatter_pool;
    shatter_pool = nullptr;
  }
  void spawn_some(int frame) {
    const ShatterShape s{&part, 0, {}};
    Mat44 m;
    mat44_identity(&m);
    m.m[3][1] = float(frame);
    const Vec4 v{4.0f, 2.0f, 0.0f, 0.0f}, c{1.0f, 0.5f, 0.25f, 1.0f};
    const float scale[3] = {1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 5; ++i) shatter_spawn_shape(&s, &m, &v, scale, &c, &c, -1.0f, -1.0f);
  }
  // The records of every frame: transform and colours.
  Records frames(bool on_worker) {
    release();
    shatter_pool = shatter_pool_create(256);
    shatter_draw_list.clear();
    mt19937_seed(&game_random(), 41);
    Records out;
    for (int frame = 0; frame < 30; ++frame) {
      spawn_some(frame);
      if (on_worker) {
        shatter_worker_update_begin();
        shatter_worker_update_end();
      } else {
        shatter_update_frame();
      }
      std::vector<float> values;
      for (const ShatterDrawRecord& r : shatter_draw_list) {
        const float* t = &r.block.transform.m[0][0];
        values.insert(values.end(), t, t + 16);
        values.push_back(r.block.colour2.x);
        values.push_back(r.block.colour3.y);
      }
      out.push_back(std::move(values));
      shatter_draw_list.clear();
    }
    return out;
  }

  ShatterPool* saved_pool_ = nullptr;
  float saved_step_ = 0.0f;
  DefinitionPart part;
};

TEST_F(ShatterWorkerThreads, TheWorkerQueuesWhatTheMainThreadQueuesAndStopsWhenAsked) {
  const Records on_main = frames(false);
  ASSERT_TRUE(shatter_worker_start());
  const Records on_worker = frames(true);
  EXPECT_EQ(thread_is_running(shatter_worker), 1);
  ASSERT_EQ(on_main.size(), on_worker.size());
  for (size_t f = 0; f < on_main.size(); ++f) EXPECT_EQ(on_main[f], on_worker[f]) << "frame " << f;
  EXPECT_FALSE(on_main.back().empty());
  shatter_worker_stop();
  EXPECT_EQ(shatter_worker.started, 0);
  EXPECT_EQ(thread_is_running(shatter_worker), 0);
  // Stopped, a hand-over does nothing and the main thread updates alone.
  const size_t count = shatter_pool->count;
  shatter_worker_update_begin();
  shatter_worker_update_end();
  EXPECT_EQ(shatter_pool->count, count);
  EXPECT_EQ(shatter_worker_flag(), 0);
}

}  // namespace
}  // namespace vantor
