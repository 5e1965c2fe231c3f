#include "game/world/world_frame.h"

#include "entities/world/spawn_fly_in.h"
#include "entities/world/world_object.h"
#include "entities/world/world_submit.h"
#include "game/flow/frame.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/world/effect_emitters.h"
#include "platform/maths/strip.h"
#include "render/batches/particles.h"
#include "render/floating_messages/floating_messages.h"
#include "render/passes/render_workers.h"
#include "render/play/shatter.h"
#include "sound/sound_layer.h"

namespace vantor {

uint32_t world_frame_counter = 0;
uint8_t suspended_latch = 0;

namespace {

// Every world object without 0x1 or 0x2, in list order.
void world_objects_submit_pass() {
  WorldWalkOrder& order = world_walk_order();
  // No data loads or goes in here: the draw defaults are found once.
  const SpawnSubmitWalk walk;
  static_assert(16 <= WorldWalkOrder::kAheadSlots);
  order.walk(
      [](WorldObject* object) {
        // Only a spawning object in view submits anything: the rest are
        // left here, not called for.
        if (!world_frame_submits(object->flags)) return;
        world_object_submit(object);
      },
      [&order](std::size_t slot) __attribute__((always_inline)) {
        if (const WorldObject* far = order.member_near(slot + 16)) __builtin_prefetch(&far->flags);
      });
}

}  // namespace

void music_parameters_update(float frame_time, float activity) { sound_track_update(frame_time, activity); }

void world_frame_update(PlaySessionObject* session, float frame_time) {
  const bool suspended = play_is_suspended(1) != 0;
  const bool running = play_phase_is_running(0) != 0;
  const bool shown = play_phase_is_running(1) != 0;
  world_frame_counter += 1;
  render_worker_wait_idle();
  render_passes_frame_held(0, frame_delta);
  particle_frame_sync();
  particle_frame_begin(frame_time);
  render_passes_release();
  if (running) global_time_advance();
  if (!suspended || shown) {
    world_objects_submit_pass();
    spawn_piece_step();
    shatter_update_frame();
    // The strips' per-frame pass follows the draw-command step.
    strip_batches_update(frame_time);
    suspended_latch = play_is_suspended(1);
    floating_texts_step();
  }
  if (running) music_parameters_update(frame_time, session ? session->activity_level : 0.0f);
}

}  // namespace vantor
