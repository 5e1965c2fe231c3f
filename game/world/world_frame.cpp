/*
 * Runs the frame's share of play: it samples the play state, waits for the render worker, hands
 * over the passes and particles, then advances effect time, drawing and music as far as that state
 * allows. The sampled state decides the later steps, while the hand-over runs on every call.
 */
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

// The walk's filter as one mask: the same answer for every mix of the bits
// it reads.
constexpr uint32_t kSubmitMask = kObjectQueued | kObjectParticipant | kSpawning | kObjectHidden;
// Proves at compile time that the walk's mask and world_frame_submits agree on all 16 mixes of the
// four flags; i = 4, kSpawning alone, is accepted by both.
static_assert([] {
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t flags = (i & 1 ? kObjectQueued : 0u) | (i & 2 ? kObjectParticipant : 0u) |
                           (i & 4 ? kSpawning : 0u) | (i & 8 ? kObjectHidden : 0u);
    if (world_frame_submits(flags) != ((flags & kSubmitMask) == kSpawning)) return false;
  }
  return true;
}());

// Every world object without 0x1 or 0x2, in list order.
void world_objects_submit_pass() { world_objects_spawn_submit(kSubmitMask); }

}  // namespace

void music_parameters_update(float frame_time, float activity) { sound_track_update(frame_time, activity); }

void world_frame_update(PlaySessionObject* session, float frame_time) {
  const bool suspended = play_is_suspended(1) != 0;
  const bool running = play_phase_is_running(0) != 0;
  const bool shown = play_phase_is_running(1) != 0;
  world_frame_counter += 1;
  render_worker_wait_idle();
  // The two particle calls belong between this held start and render_passes_release.
  render_passes_frame_held(0, frame_delta);
  particle_frame_sync();
  particle_frame_begin(frame_time);
  render_passes_release();
  if (running) global_time_advance();
  // Suspended play still draws while the phase test with 1 holds; the block is skipped when play
  // is suspended and that test fails.
  if (!suspended || shown) {
    world_objects_submit_pass();
    spawn_piece_step();
    shatter_update_frame();
    // The strips' per-frame pass follows the draw-command step.
    strip_batches_update(frame_time);
    // Written inside this block, so a skipped frame leaves the former value.
    suspended_latch = play_is_suspended(1);
    floating_texts_step();
  }
  // Without a session the music is fed an activity of 0.
  if (running) music_parameters_update(frame_time, session ? session->activity_level : 0.0f);
}

}  // namespace vantor
