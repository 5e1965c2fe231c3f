/*
 * Keeps one shared tally of play's requests; render_play_calls hands it out by reference, so a
 * clear shows through references already held.
 */
#include "render/passes/play_passes.h"

#include "render/passes/falloff_slots.h"
#include "render/passes/render_workers.h"

namespace vantor {

Vec4 camera_focus;
uint8_t render_worker_hold = 0;

namespace {
RenderPlayCalls g_calls;
}  // namespace

uint32_t mode6_counter() { return uint32_t(tinted_face_count_prev); }

const RenderPlayCalls& render_play_calls() { return g_calls; }
void render_play_calls_clear() { g_calls = RenderPlayCalls{}; }

void camera_focus_apply() {
  ++g_calls.focus_applied;
  // A copy: later changes to camera_focus do not show here until the next call.
  g_calls.applied_focus = camera_focus;
}

void render_end_effect_start(float value) {
  ++g_calls.end_effects;
  g_calls.end_effect_value = value;
  (void)field_falloff_second_start(value);
}

void render_passes_reset(uint8_t wait) {
  // With 0 a running phase is left going.
  if (wait) render_worker_wait_idle();
  ++g_calls.pass_resets;
}

void render_play_end() { ++g_calls.play_ends; }

}  // namespace vantor
