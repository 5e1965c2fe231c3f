// The spark particles on their workers, or handed to the render-pass
// workers' phase, against the same frames run on the main thread: from one
// seed all give the same streak vertices frame after frame (the workers may
// arrange them differently over their runs), while new sparks keep
// arriving, old ones die and force points bend them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/maths/random.h"
#include "render/api/frame_step.h"
#include "render/batches/constants.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"
#include "render/device/gpu_ring.h"
#include "render/passes/constants.h"
#include "render/passes/render_workers.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

namespace bc = batch_constants;

class ForceSource : public testing::FakePlaySource {
 public:
  const ParticleTuning* particle_tuning() override { return &tuning; }
  void force_points_visit(ForcePointVisit visit, void* context) override {
    for (const ForcePointView& p : points) visit(context, p);
  }
  ParticleTuning tuning{0.2f, 0.006f, 0.5f, 1.0f, 1.0f};
  std::vector<ForcePointView> points = {{1, 0, 0, {30.0f, 10.0f, 0.0f}}, {1, 1, 0, {-20.0f, 5.0f, 8.0f}}};
};

using Quad = std::array<float, 32>;

const int32_t kOneWorkerBlocks = particle_blocks_for_one_worker;

class ParticleThreads : public testing::WorldTest {
 protected:
  ParticleThreads() {
    render_play_source_set(&source);
    saved_step_ = step_length;
    step_length = 1.0f / 60.0f;
    camera_block.free_camera_matrix.m[2][2] = 1.0f;
    particle_prime_pending = 0;
  }
  ~ParticleThreads() override {
    particle_system_shutdown();
    effect_request_queue.clear();
    particle_threads_enabled = bc::kParticleThreadsEnabled;
    particle_blocks_for_one_worker = kOneWorkerBlocks;
    particle_prime_pending = bc::kParticlePrimeStart;
    step_length = saved_step_;
  }

  // Every frame's drawn quads, each frame's sorted; the most workers a
  // frame woke. hosted: each frame also launches the render passes, held
  // open until the particle frame has started, as the play frame does.
  std::vector<std::vector<Quad>> frames(uint8_t threaded, int32_t capacity, int early, int late,
                                        bool hosted = false) {
    ShapedKindDefault field(100.0f, 100.0f, 1.0f);
    if (hosted) {
      play_field_shape = &field;
      render_workers_enabled = 1;
      render_workers_create();
    }
    particle_threads_enabled = threaded;
    mt19937_seed(&game_random(), 99);
    EXPECT_TRUE(particle_system_create(capacity));
    EXPECT_EQ(particle_system->workers_running, 1);
    most_woken = 0;
    std::vector<std::vector<Quad>> out;
    for (int frame = 0; frame < 40; ++frame) {
      gpu_frame_begin();
      for (int i = 0; i < (frame < 20 ? early : late); ++i) {
        Vec4 v;
        random_vector_in_sphere(&v, &game_random(), 80.0f);
        v.w = 0.0f;
        const Vec4 p{float(frame), 0.0f, 0.0f, 1.0f}, c{1.0f, 0.5f, 0.25f, 1.0f};
        effect_request_post(&p, &v, &c);
      }
      if (hosted) {
        render_worker_wait_idle();
        render_passes_frame_held(0, 1.0f / 60.0f);
      }
      particle_frame_sync();
      particle_frame_begin(1.0f / 60.0f);
      EXPECT_EQ(particle_system->threaded, threaded);
      if (hosted) {
        EXPECT_EQ(particle_system->hosted != 0, particle_system->threaded != 0) << "frame " << frame;
        render_passes_release();
      }
      most_woken = std::max(most_woken, int(particle_system->woken));
      // The set drawn this frame: what the previous frame's work wrote.
      std::vector<Quad> quads;
      for (int k = 0; k < 2; ++k) {
        const VertexRun& run = particle_system->runs[particle_system->draw_parity][k];
        if (run.quad_count == 0) continue;
        auto* v = static_cast<const float*>(kiln::gfx::d3d_vertex_buffer_lock(run.buffer->resource, 0, 0, 0));
        for (int32_t q = 0; q < run.quad_count; ++q) {
          Quad quad;
          std::memcpy(quad.data(), v + q * 32, sizeof quad);
          quads.push_back(quad);
        }
        kiln::gfx::d3d_vertex_buffer_unlock(run.buffer->resource);
      }
      std::sort(quads.begin(), quads.end());
      out.push_back(std::move(quads));
      gpu_frame_end();
    }
    particle_system_shutdown();
    if (hosted) {
      render_workers_stop();
      play_field_shape = nullptr;
      render_workers_enabled = worker_constants::kRenderWorkersEnabled;
    }
    return out;
  }

  ForceSource source;
  float saved_step_ = 0.0f;
  int most_woken = 0;
};

TEST_F(ParticleThreads, TheWorkersWriteTheSameStreaksAsTheMainThread) {
  struct Case {
    int32_t one_worker_blocks;
    int woken;
  };
  // A store of a few blocks goes to the first worker alone; past the
  // limit both are woken, and both have blocks to claim.
  const Case cases[] = {{32, 1}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.one_worker_blocks);
    particle_blocks_for_one_worker = c.one_worker_blocks;
    const std::vector<std::vector<Quad>> on_main = frames(0, 1024, 30, 5);
    const std::vector<std::vector<Quad>> on_workers = frames(1, 1024, 30, 5);
    EXPECT_EQ(most_woken, c.woken);
    const std::vector<std::vector<Quad>> on_render_workers = frames(1, 1024, 30, 5, true);
    EXPECT_EQ(most_woken, c.woken);
    particle_blocks_for_one_worker = kOneWorkerBlocks;
    ASSERT_EQ(on_main.size(), on_workers.size());
    ASSERT_EQ(on_main.size(), on_render_workers.size());
    size_t most = 0;
    for (size_t f = 0; f < on_main.size(); ++f) {
      EXPECT_EQ(on_main[f], on_workers[f]) << "frame " << f;
      EXPECT_EQ(on_main[f], on_render_workers[f]) << "frame " << f;
      most = std::max(most, on_main[f].size());
    }
    EXPECT_GT(most, 256u);
    EXPECT_LT(on_main.back().size(), most);  // sparks died
  }
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// With nothing alive and nothing posted the frame is run on the main thread
// (it steps nothing, and the workers are not woken for it); a posted spark
// hands the next frame to the workers again, and what is drawn is the same.
TEST_F(ParticleThreads, AnEmptyStoreLeavesTheWorkersAsleep) {
  particle_threads_enabled = 1;
  ASSERT_TRUE(particle_system_create(1024));
  ASSERT_EQ(particle_system->workers_running, 1);
  struct Frame {
    int posted;
    uint8_t threaded;
  };
  const Frame frames[] = {{0, 0}, {0, 0}, {3, 1}, {0, 1}, {0, 1}};
  for (const Frame& f : frames) {
    gpu_frame_begin();
    for (int i = 0; i < f.posted; ++i) {
      const Vec4 p{0.0f, 0.0f, 0.0f, 1.0f}, v{1.0f, 0.0f, 0.0f, 0.0f}, c{1.0f, 1.0f, 1.0f, 1.0f};
      effect_request_post(&p, &v, &c);
    }
    particle_frame_sync();
    particle_frame_begin(1.0f / 60.0f);
    EXPECT_EQ(particle_system->threaded, f.threaded) << f.posted;
    gpu_frame_end();
  }
  particle_frame_sync();
  EXPECT_FALSE(particle_store_empty(particle_system));
}

}  // namespace
}  // namespace vantor
