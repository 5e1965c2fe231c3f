// The running title's frame workers: game initialisation starts the
// simulation worker, the start-up's loading step the sound worker and the
// two particle workers, the start of a play of the sample item the two
// render-pass workers, the frames hand over through their gates (sparks
// posted in play become particles the particle workers advance), and the
// shutdown in the middle of the play joins every one of them: no thread the
// title started is left running.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "game/play/play_session.h"
#include "game/flow/state_requests.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/cvar/cvar.h"
#include "platform/system/service_registry.h"
#include "platform/threads/thread.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_mesh.h"
#include "render/sim/sim_worker.h"
#include "core/bases/shaped_kind.h"
#include "sound/frontend/sound_layer.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "support/wait_until.h"

namespace vantor {
namespace {

// Threads of this process now.
size_t process_threads() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TEST(TitleWorkers, InitialisationAndPlayStartTheWorkersAndTheShutdownJoinsThemAll) {
  const test::TempDir user;
  kiln::cvar::SetFlag("sound_null_sink", "true");
  ASSERT_TRUE(test::title_start(user.path()));
  SimWorker* worker = sim_job_mesh.worker;
  ASSERT_NE(worker, nullptr);
  // The start-up state's loading step creates the sound layer, whose
  // start-up runs on the work queue while the frames go on; once the queue
  // has drained the content systems start the primitive batches.
  ASSERT_TRUE(test::title_frames_until_loaded());
  EXPECT_NE(sound_layer_published, nullptr);
  EXPECT_EQ(thread_is_running(*worker), 1);
  ASSERT_NE(particle_system, nullptr);
  for (const ParticleWorkerThread& t : particle_system->workers) EXPECT_EQ(thread_is_running(t), 1);

  // The front end's request of the sample item: its start of play starts
  // the render-pass workers, and each frame's world update hands over to
  // them.
  play_request_item(0);
  ASSERT_TRUE(wait_until([] {
    (void)run_frame();
    return play_session_current() != nullptr && play_field_shape != nullptr;
  }));
  const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f}, colour{1.0f, 1.0f, 1.0f, 1.0f};
  for (int i = 0; i < 10; ++i) {
    const Vec4 velocity{float(i), 20.0f, 0.0f, 0.0f};
    effect_request_post(&at, &velocity, &colour);
    (void)run_frame();
  }
  for (const RenderWorkerThread& t : render_worker_threads) EXPECT_EQ(thread_is_running(t), 1);
  EXPECT_EQ(render_passes_active_get(), 1);
  const ParticleSystem* particles = particle_system;
  EXPECT_GT(particles->runs[particles->draw_parity][0].quad_count +
                particles->runs[particles->draw_parity][1].quad_count,
            0);

  const size_t running = process_threads();
  game_shutdown();
  EXPECT_EQ(sim_job_mesh.worker, nullptr);
  for (const RenderWorkerThread& t : render_worker_threads) EXPECT_EQ(thread_is_running(t), 0);
  EXPECT_EQ(render_passes_active_get(), 0);
  EXPECT_EQ(particle_system, nullptr);
  // The simulation worker, both render-pass workers and both particle
  // workers are gone, and the title's other workers with them.
  EXPECT_LE(process_threads() + 5, running);
  // The stopped layer keeps its worker's handle for the next creation.
  sound_layer_base_delete(sound_layer_instance, 1);
  test::title_end();
}

}  // namespace
}  // namespace vantor
