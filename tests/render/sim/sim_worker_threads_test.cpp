// The simulation worker and the frame's join and post: one job per frame
// through its gate, the ring alternating its ready and write pairs, inline
// jobs when the worker is switched off, a generator of the job's own, and
// the stop that joins the worker.
#include <gtest/gtest.h>

#include "../api_fixture.h"
#include "../mesh_fixture.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_mesh.h"
#include "render/sim/sim_worker.h"

namespace vantor {
namespace {

namespace sc = sim_constants;
using testing::sim_mesh_empty;
using testing::sim_mesh_fill;

constexpr float kDelta = 1.0f / 64.0f;  // sums of it stay exact

class SimWorkerThreads : public ApiTest {
 protected:
  // Every job goes to the worker, however small.
  SimWorkerThreads() {
    sim_worker_enabled = 1;
    sim_mode_update_enable = 1;
    sim_job_here_limit = 0;
  }
  ~SimWorkerThreads() override {
    sim_worker_stop();
    sim_mesh_empty(&sim_job_mesh);
    sim_worker_enabled = sc::kSimWorkerEnabled;
    sim_mode_update_enable = 0;
    sim_job_here_limit = sc::kSimJobHereLimit;
  }
  // The job mesh built with elements of wandering nodes and its buffers.
  void build(int32_t elements, int32_t nodes, uint8_t single_buffer = 0) {
    sim_mesh_fill(&sim_job_mesh, elements, nodes, sc::kBoundsFree, single_buffer);
    for (int32_t i = 0; i < elements; ++i) {
      SimElement& e = sim_job_mesh.elements[i];
      e.desc->wander_offset_range = RandomTripleFloat{0.0f, -2.0f, 2.0f, 16.0f};
      e.desc->wander_rate_range = RandomTripleFloat{0.0f, 20.0f, 40.0f, 1.0f};
      for (int32_t k = 0; k < e.nodes.count; ++k) {
        e.nodes.data[k]->wander_distance = 1.0f;
        e.nodes.data[k]->wander_rate = 30.0f;
      }
    }
    sim_mesh_create_buffers(&sim_job_mesh);
  }
  // One frame as run_frame has it: the join, then the post.
  void frame() {
    gpu_frame_begin();
    sim_job_join();
    sim_job_post(kDelta);
    gpu_frame_end();
  }
  float orbit() const { return sim_job_mesh.elements[0].orbit_angle; }
};

TEST_F(SimWorkerThreads, OneJobPerFrameAlternatesTheReadyAndWritePairs) {
  sim_worker_create();
  ASSERT_NE(sim_job_mesh.worker, nullptr);
  // A join with nothing outstanding touches nothing.
  sim_job_join();
  build(3, 6);
  frame();
  // The first post primes the ring: one job finished, the next on the worker.
  EXPECT_EQ(sim_job_mesh.ready_index, 0);
  EXPECT_EQ(sim_job_mesh.write_index, 1);
  EXPECT_EQ(sim_job_mesh.job_on_worker, 1);
  EXPECT_EQ(sim_job_mesh.buffers_locked, 1);
  for (int i = 1; i < 1000; ++i) {
    frame();
    ASSERT_EQ(sim_job_mesh.ready_index, i % 2) << i;
    ASSERT_EQ(sim_job_mesh.write_index, 1 - i % 2) << i;
    ASSERT_EQ(sim_job_mesh.job_on_worker, 1);
  }
  sim_job_join();
  EXPECT_EQ(sim_job_mesh.job_on_worker, 0);
  EXPECT_EQ(sim_job_mesh.buffers_locked, 0);
  // 1,001 jobs: the priming one and one per frame.
  EXPECT_EQ(orbit(), 1001.0f * kDelta);
  EXPECT_EQ(sim_job_mesh.elements[2].orbit_angle, 1001.0f * kDelta);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(buffer_is_locked(sim_job_mesh.ring_a[i]), 0);
    EXPECT_EQ(buffer_is_locked(sim_job_mesh.ring_b[i]), 0);
  }
}

TEST_F(SimWorkerThreads, EachHandOverTakesOneWordOfTheGameGeneratorAndTheJobDrawsFromItsOwn) {
  sim_worker_create();
  build(2, 8);
  frame();
  for (int i = 0; i < 50; ++i) {
    sim_job_join();
    RandomMt19937 before = game_random();
    (void)mt19937_next(&before);
    const RandomMt19937 expected = before;
    sim_job_post(kDelta);
    ASSERT_EQ(game_random().index, expected.index) << i;
  }
  sim_job_join();
  // The nodes did retarget on the worker.
  int retargets = 0;
  for (int32_t k = 0; k < sim_job_mesh.elements[0].nodes.count; ++k)
    retargets += sim_job_mesh.elements[0].nodes.data[k]->retarget_mark == 1.0f;
  EXPECT_GT(retargets, 0);
}

TEST_F(SimWorkerThreads, SwitchedOffTheWorkerIdlesAndTheJobsRunInlineFrameAfterFrame) {
  sim_worker_create();
  build(2, 4);
  for (int turn = 0; turn < 2; ++turn) {
    sim_worker_enabled = uint8_t(turn);
    for (int i = 0; i < 1000; ++i) {
      frame();
      ASSERT_EQ(sim_job_mesh.job_on_worker, turn) << i;
    }
    sim_job_join();
    // The join still advances the ring after each inline job.
    EXPECT_NE(sim_job_mesh.ready_index, sim_job_mesh.write_index);
  }
  EXPECT_EQ(orbit(), 2000.0f * kDelta);
}

TEST_F(SimWorkerThreads, InlineOrOnTheWorkerEachLockedBufferIsUnlockedOnce) {
  sim_worker_create();
  build(2, 4);
  for (int turn = 0; turn < 2; ++turn) {
    sim_worker_enabled = uint8_t(turn);
    dev().clear_events();
    for (int i = 0; i < 10; ++i) frame();
    sim_job_join();
    EXPECT_EQ(dev().count("lock_buffer"), 20u) << turn;
    EXPECT_EQ(dev().count("unlock_buffer"), 20u) << turn;
  }
}

TEST_F(SimWorkerThreads, ARingOfOneAndAnEmptyMeshStillGoThroughTheGate) {
  sim_worker_create();
  build(1, 3, 1);
  // A single-buffer mesh runs only its forced update: priming included.
  sim_geometry_update(&sim_job_mesh, 1, kDelta);
  EXPECT_EQ(sim_job_mesh.write_index, 0);
  EXPECT_EQ(sim_job_mesh.ready_index, 0);
  frame();
  EXPECT_EQ(sim_job_mesh.write_index, 0);
  EXPECT_EQ(sim_job_mesh.ready_index, 0);
  EXPECT_EQ(orbit(), 2.0f * kDelta);
  sim_mesh_empty(&sim_job_mesh);

  build(2, 2);
  sim_job_mesh.element_count = 0;  // the buffers stay: the worker wakes for nothing
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(sim_job_mesh.job_on_worker, 1);
  sim_job_join();
  EXPECT_EQ(orbit(), 0.0f);
  sim_job_mesh.element_count = 2;
  // Clearing finishes the running job before it touches the elements.
  frame();
  EXPECT_EQ(sim_job_mesh.job_on_worker, 1);
  sim_mesh_clear(&sim_job_mesh);
  EXPECT_EQ(sim_job_mesh.job_on_worker, 0);
  EXPECT_EQ(sim_job_mesh.buffers_locked, 0);
  EXPECT_EQ(orbit(), kDelta);
}

TEST_F(SimWorkerThreads, ATeardownThatReleasesTheRingsUnderAnInlineJobLeavesTheJoinNothingToHandOn) {
  sim_worker_enabled = 0;
  build(2, 4);
  frame();
  ASSERT_EQ(sim_job_mesh.buffers_locked, 1);
  sim_mesh_release_buffers(&sim_job_mesh);
  sim_job_join();
  EXPECT_EQ(sim_job_mesh.buffers_locked, 0);
  EXPECT_EQ(sim_job_mesh.ring_size, 0);
}

TEST_F(SimWorkerThreads, TheStopJoinsTheWorkerAndLeavesTheMeshInline) {
  sim_worker_create();
  build(1, 2);
  frame();
  frame();
  sim_worker_stop();
  EXPECT_EQ(sim_job_mesh.worker, nullptr);
  EXPECT_EQ(sim_job_mesh.buffers_locked, 0);
  frame();
  EXPECT_EQ(sim_job_mesh.job_on_worker, 0);
  EXPECT_EQ(orbit(), 4.0f * kDelta);
  // A second stop has nothing to stop; a new worker can be made.
  sim_worker_stop();
  sim_worker_create();
  frame();
  frame();
  EXPECT_EQ(sim_job_mesh.job_on_worker, 1);
}

}  // namespace
}  // namespace vantor
