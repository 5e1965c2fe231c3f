// Play ends while the particle workers still fill the vertex runs of its
// last frame, which lie in frame memory: the teardown takes that frame
// back before the frames after play write the same memory, and the next
// play draws nothing of the old runs.
#include <gtest/gtest.h>

#include <cstring>

#include "kiln/gfx/null_backend.h"
#include "render/api/buffers.h"
#include "render/batches/constants.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "../session_fixture.h"

namespace vantor::testing {
namespace {

namespace bc = batch_constants;

class PlayTeardownThreads : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    saved_heap_ = gpu_heap();
    gpu_heap() = GpuHeap{};
    gpu_heap().config = {0x400000, 0x1000000, 0, 0};
    ASSERT_TRUE(gpu_heap_init());
    ASSERT_TRUE(gpu_frame_ring_init());
    particle_prime_pending = 0;
    particle_threads_enabled = 1;
  }
  void TearDown() override {
    particle_system_shutdown();
    effect_request_queue.clear();
    particle_threads_enabled = bc::kParticleThreadsEnabled;
    particle_prime_pending = bc::kParticlePrimeStart;
    gpu_frame_ring_release();
    gpu_heap_shutdown(gpu_heap());
    gpu_heap() = saved_heap_;
    SessionFixture::TearDown();
  }
  // A play frame's particle side, as the play's variable update runs it.
  static void play_frame(int sparks) {
    gpu_frame_begin();
    for (int i = 0; i < sparks; ++i) {
      const Vec4 p{float(i), 0.0f, 0.0f, 1.0f}, v{1.0f, 2.0f, 0.5f, 0.0f}, c{1.0f, 1.0f, 1.0f, 1.0f};
      effect_request_post(&p, &v, &c);
    }
    particle_frame_sync();
    particle_frame_begin(1.0f / 60.0f);
    gpu_frame_end();
  }

  kiln::gfx::ScopedNullBackend gfx_;
  GpuHeap saved_heap_;
};

TEST_F(PlayTeardownThreads, TheLastParticleFrameIsTakenBackBeforeTheFrameMemoryIsWrittenAgain) {
  ASSERT_TRUE(particle_system_create(1024));
  ASSERT_EQ(particle_system->workers_running, 1);
  for (int frame = 0; frame < 4; ++frame) play_frame(200);
  ASSERT_EQ(particle_frame_in_flight(), 1);
  ASSERT_EQ(particle_system->threaded, 1);
  PlaySessionObject session;
  play_session_teardown(&session);
  EXPECT_EQ(particle_frame_in_flight(), 0);
  // The frames after play fill the whole ring more than once.
  VertexBuffer* fill = vertex_buffer_create(1 << 20, 0, 512);
  ASSERT_NE(fill, nullptr);
  for (int frame = 0; frame < 20; ++frame) {
    gpu_frame_begin();
    for (int k = 0; k < 2; ++k) {
      void* at = vertex_buffer_lock(fill, 0, 0);
      ASSERT_NE(at, nullptr);
      std::memset(at, 0x5a, 1 << 20);
      vertex_buffer_unlock(fill);
    }
    gpu_frame_end();
  }
  vertex_buffer_destroy(&fill);
  // The next play's first frame has no finished run to draw.
  play_frame(0);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(particle_system->runs[particle_system->draw_parity][k].quad_count, 0) << k;
  service_registry_set(play_rules_slot, nullptr);
}

}  // namespace
}  // namespace vantor::testing
