// Runs of the job mesh built by the generator from one seed: its updates on
// the simulation worker, at their hand-over and inline on the calling thread
// write the same vertex streams, job for job; a job at its hand-over also
// holds the elements the worker holds, frame for frame.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "../api_fixture.h"
#include "render/api/buffers.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_mesh.h"
#include "render/sim/sim_worker.h"

namespace vantor {
namespace {

namespace sc = sim_constants;

constexpr float kDelta = 1.0f / 64.0f;
constexpr int kFrames = 24;

// A definition of two wandering, pulsing clouds.
SimMeshDef* fixture_definition() {
  auto* d = new SimMeshDef;
  sim_mesh_def_construct(d);
  d->centre_radius = 2.0f;
  for (int i = 0; i < 2; ++i) {
    auto* e = new SimElementDesc;
    sim_element_desc_init(e);
    e->bounds_mode = i == 0 ? sc::kBoundsBox : sc::kBoundsShell;
    for (int k = 0; k < 3; ++k) e->half_extents[k] = 6.0f + float(k);
    e->node_count_range = RandomRangeInt{10 + 4 * i, 10, 20};
    e->max_links_range = RandomRangeInt{0, 1, 4};
    e->orbit_rate_range = RandomRangeFloat{0.4f, 0.4f, 0.1f};
    e->spin_rate_range = RandomRangeFloat{0.7f, 0.7f, 0.1f};
    e->brightness_range = RandomRangeFloat{1.0f, 1.0f, 0.2f};
    e->size_range = RandomRangeFloat{0.5f, 0.5f, 0.1f};
    e->pulse_rate_range = RandomRangeFloat{2.0f, 2.0f, 0.5f};
    e->pulse_amplitude_range = RandomRangeFloat{0.3f, 0.3f, 0.0f};
    e->wander_offset_range = RandomTripleFloat{0.0f, -1.0f, 1.0f, 8.0f};
    e->wander_rate_range = RandomTripleFloat{0.0f, 20.0f, 40.0f, 1.0f};
    e->sprite_scale = Vec4{1.0f, 0.5f, 0.25f, 1.0f};
    e->ribbon_scale = Vec4{0.25f, 0.5f, 1.0f, 1.0f};
    e->link_reach = 0.5f;
    pow2_array_resize(&d->descs, d->descs.count + 1);
    d->descs.data[d->descs.count++] = e;
  }
  return d;
}

// The bytes of the job mesh's ready pair, read back right after the join.
std::vector<uint8_t> ready_bytes() {
  std::vector<uint8_t> out;
  for (VertexBuffer** ring : {sim_job_mesh.ring_a, sim_job_mesh.ring_b}) {
    VertexBuffer* b = ring[sim_job_mesh.ready_index];
    const uint8_t* p = kiln::gfx::gpu_pointer(kiln::gfx::buffer_address(*b->resource));
    if (p) out.insert(out.end(), p, p + b->length);
  }
  return out;
}

enum class JobRun { kWorker, kHandOver, kInline };

// What the frames showed: the ready pair after every join from the second
// on, the held byte the draw saw after each post and the next word of the
// game's generator at the end.
struct Frames {
  std::vector<std::vector<uint8_t>> ready;
  std::vector<uint8_t> held;
  uint32_t next_word = 0;
};

class SimVerticesThreads : public ApiTest {
 protected:
  ~SimVerticesThreads() override {
    sim_worker_stop();
    sim_mesh_clear(&sim_job_mesh);
    sim_mesh_free_elements(&sim_job_mesh);
    sim_worker_enabled = sc::kSimWorkerEnabled;
    sim_mode_update_enable = 0;
    sim_job_here_limit = sc::kSimJobHereLimit;
  }
  // The job mesh built from the fixture on a seeded game generator, then
  // kFrames frames of join and post.
  Frames run(JobRun how, uint32_t build_seed = 2024, uint32_t frame_seed = 7, uint8_t mode_update = 1) {
    sim_worker_enabled = how == JobRun::kInline ? 0 : 1;
    sim_job_here_limit = how == JobRun::kHandOver ? std::numeric_limits<int32_t>::max() : 0;
    sim_mode_update_enable = mode_update;
    mt19937_seed(&game_random(), build_seed);
    sim_mesh_clear(&sim_job_mesh);
    EXPECT_EQ(sim_mesh_build(&sim_job_mesh, fixture_definition()), 1);
    // The build's priming jobs run at time step 0.0 and draw nothing, but a
    // worker's build hands over two of them and an inline one runs one:
    // from here both take one word a frame.
    mt19937_seed(&game_random(), frame_seed);
    Frames out;
    for (int i = 0; i < kFrames; ++i) {
      gpu_frame_begin();
      sim_job_join();
      if (i > 0) out.ready.push_back(ready_bytes());
      sim_job_post(kDelta);
      out.held.push_back(sim_job_mesh.elements_held);
      gpu_frame_end();
    }
    sim_job_join();
    out.next_word = mt19937_next(&game_random());
    return out;
  }
};

TEST_F(SimVerticesThreads, TheWorkerAndAnInlineRunWriteTheSameVerticesJobForJob) {
  sim_worker_create();
  ASSERT_NE(sim_job_mesh.worker, nullptr);
  const std::vector<std::vector<uint8_t>> threaded = run(JobRun::kWorker).ready;
  const std::vector<std::vector<uint8_t>> inline_run = run(JobRun::kInline).ready;
  ASSERT_EQ(threaded.size(), inline_run.size());
  ASSERT_FALSE(threaded.front().empty());
  for (size_t k = 0; k < threaded.size(); ++k) {
    ASSERT_EQ(threaded[k].size(), inline_run[k].size()) << k;
    EXPECT_TRUE(threaded[k] == inline_run[k]) << "frame " << k + 1;
  }
  // And the streams move from one job to the next.
  EXPECT_FALSE(threaded[0] == threaded[1]);
}

TEST_F(SimVerticesThreads, AJobAtItsHandOverMatchesTheWorkerFrameForFrame) {
  sim_worker_create();
  ASSERT_NE(sim_job_mesh.worker, nullptr);
  struct Case {
    uint32_t build_seed;
    uint32_t frame_seed;
    uint8_t mode_update;  // 0: both elements held
  };
  const Case cases[] = {{2024, 7, 1}, {1, 99, 1}, {31337, 5, 1}, {8, 8, 0}, {77, 3, 0}};
  for (const Case& c : cases) {
    const Frames worker = run(JobRun::kWorker, c.build_seed, c.frame_seed, c.mode_update);
    const Frames here = run(JobRun::kHandOver, c.build_seed, c.frame_seed, c.mode_update);
    ASSERT_FALSE(worker.ready.front().empty()) << c.build_seed;
    EXPECT_TRUE(worker.ready == here.ready) << c.build_seed;
    EXPECT_EQ(worker.held, here.held) << c.build_seed;
    EXPECT_EQ(worker.next_word, here.next_word) << c.build_seed;
    EXPECT_EQ(here.held.back(), 1 - c.mode_update) << c.build_seed;
  }
}

}  // namespace
}  // namespace vantor
