// The two render-pass workers on a 2,500-node mesh: every task runs once per
// phase, the result equals the inline pass, nothing hangs, the workers are
// started once whatever the number of plays (or an earlier content start-up)
// and are joined at the stop.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "../mesh_fixture.h"
#include "render/api/frame_step.h"
#include "render/sim/item_grid.h"
#include "render/passes/constants.h"
#include "render/passes/mesh_node_pass.h"
#include "render/passes/render_workers.h"

namespace vantor {
namespace {

namespace wc = worker_constants;

class RenderWorkersThreads : public ::testing::Test {
 protected:
  RenderWorkersThreads() : field(100.0f, 100.0f, 1.0f) {
    play_field_shape = &field;
    step_length = 1.0f / 60.0f;
    mesh_pass_params = MeshPassParams{};
    render_workers_enabled = 1;
  }
  ~RenderWorkersThreads() override {
    render_workers_stop();
    play_field_shape = nullptr;
    render_workers_enabled = wc::kRenderWorkersEnabled;
    pass_prime_request = 0;
  }
  // The reference: the same start stepped by direct calls with task -1.
  std::vector<ShapePartRecord> reference(int frames, int calls_per_frame) {
    std::vector<ShapePartRecord> nodes = start;
    std::vector<ShapeLinkRecord> links = testing::links_into(nodes);
    testing::MeshSwap swap(nodes, links);
    mesh_step_scale = 1.0f;
    for (int i = 0; i < frames * calls_per_frame; ++i) mesh_node_pass(&mesh_pass_params, -1);
    return nodes;
  }
  bool matches(const std::vector<ShapePartRecord>& nodes) const {
    return std::memcmp(nodes.data(), mesh_nodes, nodes.size() * sizeof(ShapePartRecord)) == 0;
  }

  testing::FieldColourBlocks blocks;
  testing::GridMesh grid{50};
  std::vector<ShapePartRecord> start = grid.nodes();
  ShapedKindDefault field;
};

TEST_F(RenderWorkersThreads, EveryTaskRunsOncePerPhaseAndTheMeshMatchesTheInlinePass) {
  ASSERT_TRUE(blocks.ready());
  ASSERT_EQ(mesh_node_count, 2500);
  render_workers_create();
  constexpr int kFrames = 1000;
  int complete_phases = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    render_worker_wait_idle();
    if (frame > 0) {
      // Six tasks and one failed claim of each seated worker; all six finished.
      complete_phases += render_worker_ctl.task_claim_counter.load() ==
                             wc::kTaskCount + render_worker_ctl.phase_workers &&
                         render_worker_ctl.task_done_counter.load() == wc::kTaskCount;
    }
    render_passes_frame(0, 1.0f / 60.0f);
    ASSERT_EQ(render_worker_ctl.workers_used, 1);
  }
  render_worker_wait_idle();
  complete_phases += render_worker_ctl.task_claim_counter.load() == wc::kTaskCount + render_worker_ctl.phase_workers &&
                     render_worker_ctl.task_done_counter.load() == wc::kTaskCount;
  EXPECT_EQ(complete_phases, kFrames);
  EXPECT_TRUE(matches(reference(kFrames, 1)));
  EXPECT_NE(std::memcmp(start.data(), mesh_nodes, sizeof(ShapePartRecord)), 0);

  render_workers_stop();
  for (const RenderWorkerThread& t : render_worker_threads) EXPECT_EQ(thread_is_running(t), 0);
  EXPECT_EQ(link_buffers, nullptr);
}

TEST_F(RenderWorkersThreads, SwitchedOffTheStartedWorkersIdleAndEachLaunchStepsTwice) {
  ASSERT_TRUE(blocks.ready());
  render_workers_create();
  render_workers_enabled = 0;
  for (int frame = 0; frame < 100; ++frame) {
    render_worker_wait_idle();
    render_passes_frame(0, 1.0f / 60.0f);
    ASSERT_EQ(render_worker_ctl.workers_used, 0);
  }
  render_worker_wait_idle();
  EXPECT_TRUE(matches(reference(100, 2)));
}

TEST_F(RenderWorkersThreads, ALaterPlayStartsNoFurtherWorkersAndKeepsTheHolderArrays) {
  ASSERT_TRUE(blocks.ready());
  render_workers_create();
  VertexBufferHolder** links = link_buffers;
  VertexBufferHolder** faces = face_buffers;
  const int32_t cells = mesh_item_grid.cells_x;
  // A priming launch on the workers, then normal frames.
  pass_prime_request = 1;
  for (int frame = 0; frame < 3; ++frame) {
    render_worker_wait_idle();
    render_passes_frame(0, 1.0f / 60.0f);
  }
  render_worker_wait_idle();
  render_workers_create();
  EXPECT_EQ(link_buffers, links);
  EXPECT_EQ(face_buffers, faces);
  EXPECT_EQ(mesh_item_grid.cells_x, cells);
  EXPECT_EQ(mesh_item_grid.item_count, 0u);
  for (int frame = 0; frame < 3; ++frame) {
    render_worker_wait_idle();
    render_passes_frame(0, 1.0f / 60.0f);
  }
  render_worker_wait_idle();
  // Four launches in all: the priming one and three frames, then three more.
  EXPECT_TRUE(matches(reference(7, 1)));
  for (const RenderWorkerThread& t : render_worker_threads) EXPECT_EQ(thread_is_running(t), 1);
  render_workers_stop();
  for (const RenderWorkerThread& t : render_worker_threads) EXPECT_EQ(thread_is_running(t), 0);
}

// A job handed to a frame's phase runs on the workers, once on each at
// most, and is done by its ticket's wait: it is taken always while the
// launch is held, else whenever the workers had not both left their tasks.
// A joined phase takes none.
TEST_F(RenderWorkersThreads, AHandedOverJobRunsWheneverThePhaseTookIt) {
  ASSERT_TRUE(blocks.ready());
  render_workers_create();
  std::atomic<int32_t> runs{0};
  const auto job = [](void* context) { static_cast<std::atomic<int32_t>*>(context)->fetch_add(1); };
  constexpr int kFrames = 200;
  int32_t taken = 0, done = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const bool held = frame % 2 == 0;
    render_worker_wait_idle();
    EXPECT_EQ(runs.load(), done);  // nothing ran after its wait
    EXPECT_EQ(render_passes_take_after(job, &runs), 0u);
    if (held) render_passes_frame_held(0, 1.0f / 60.0f);
    else render_passes_frame(0, 1.0f / 60.0f);
    const uint32_t ticket = render_passes_take_after(job, &runs);
    if (held) {
      EXPECT_NE(ticket, 0u) << frame;
    }
    EXPECT_EQ(render_passes_take_after(job, &runs), 0u);  // one job a phase
    render_passes_release();
    if (ticket == 0) continue;
    render_passes_after_wait(ticket);
    ++taken;
    const int32_t ran = runs.load() - done;
    EXPECT_TRUE(ran == 1 || ran == 2) << ran;
    done = runs.load();
  }
  render_worker_wait_idle();
  EXPECT_EQ(runs.load(), done);
  EXPECT_GE(taken, kFrames / 2);
  EXPECT_TRUE(matches(reference(kFrames, 1)));
}

// A job handed over by the frame launch's hook runs exactly once, on a
// worker, and is done by its ticket's wait, beside an after-job or not, held
// or not. Only the hook may hand one, one a phase; a priming launch calls
// no hook.
TEST_F(RenderWorkersThreads, AJobHandedAtTheFrameLaunchRunsOnceByItsTicket) {
  ASSERT_TRUE(blocks.ready());
  render_workers_create();
  static std::atomic<int32_t> once_runs{0}, after_runs{0};
  static uint32_t hook_ticket = 0, hook_second = 0;
  static int32_t hook_calls = 0;
  once_runs = 0;
  after_runs = 0;
  hook_calls = 0;
  const auto once = [](void*) { once_runs.fetch_add(1); };
  const auto after = [](void*) { after_runs.fetch_add(1); };
  render_passes_launch_hook_set([] {
    ++hook_calls;
    hook_ticket = render_passes_take_once([](void*) { once_runs.fetch_add(1); }, nullptr);
    hook_second = render_passes_take_once([](void*) { once_runs.fetch_add(1); }, nullptr);
  });
  constexpr int kFrames = 200;
  for (int frame = 0; frame < kFrames; ++frame) {
    render_worker_wait_idle();
    ASSERT_EQ(once_runs.load(), frame);
    EXPECT_EQ(render_passes_take_once(once, nullptr), 0u);
    const bool held = frame % 2 == 0;
    hook_ticket = hook_second = 0;
    if (held) render_passes_frame_held(0, 1.0f / 60.0f);
    else render_passes_frame(0, 1.0f / 60.0f);
    ASSERT_NE(hook_ticket, 0u) << frame;
    EXPECT_EQ(hook_second, 0u);
    if (frame % 3 == 0) (void)render_passes_take_after(after, nullptr);
    render_passes_release();
    render_passes_after_wait(hook_ticket);
    EXPECT_EQ(once_runs.load(), frame + 1);
  }
  render_worker_wait_idle();
  EXPECT_EQ(once_runs.load(), kFrames);
  EXPECT_EQ(hook_calls, kFrames);
  EXPECT_GT(after_runs.load(), 0);
  EXPECT_TRUE(matches(reference(kFrames, 1)));
  // A primed frame: its first launch is joined at once, without the hook.
  render_passes_frame(1, 1.0f / 60.0f);
  render_passes_after_wait(hook_ticket);
  render_worker_wait_idle();
  render_passes_launch_hook_set(nullptr);
  EXPECT_EQ(hook_calls, kFrames + 1);
  EXPECT_EQ(once_runs.load(), kFrames + 1);
}

TEST_F(RenderWorkersThreads, TheContentStartUpsSetUpStaysHarmlessWhenPlayStarts) {
  ASSERT_TRUE(blocks.ready());
  // The content start-up: the workers first, then the passes' buffers.
  render_workers_start();
  render_passes_init();
  VertexBufferHolder** links = link_buffers;
  VertexBufferHolder** anchors = anchor_buffers;
  ASSERT_NE(links, nullptr);
  // The start of play runs its creation over it.
  render_workers_create();
  EXPECT_EQ(link_buffers, links);
  EXPECT_EQ(anchor_buffers, anchors);
  for (int frame = 0; frame < 5; ++frame) {
    render_worker_wait_idle();
    render_passes_frame(0, 1.0f / 60.0f);
    ASSERT_EQ(render_worker_ctl.workers_used, 1);
  }
  render_worker_wait_idle();
  EXPECT_TRUE(matches(reference(5, 1)));
  for (const RenderWorkerThread& t : render_worker_threads) EXPECT_EQ(thread_is_running(t), 1);
  render_workers_stop();
  for (const RenderWorkerThread& t : render_worker_threads) EXPECT_EQ(thread_is_running(t), 0);
}

}  // namespace
}  // namespace vantor
