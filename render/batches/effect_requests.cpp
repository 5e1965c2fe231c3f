/*
 * Keeps the posted effect requests until the particle frame start spawns from them and clears the
 * queue, together with the effect scale that also sets a new particle's life.
 */
#include "render/batches/effect_requests.h"

#include "platform/system/exit_table.h"
#include "render/batches/particles.h"

namespace vantor {

ParticleSystem* particle_system = nullptr;
constinit std::vector<EffectRequest> effect_request_queue;

float effect_scale = batch_constants::kEffectScaleStart;

namespace {
// Swapping with an empty temporary frees the storage, which clear() would keep.
void effect_request_queue_exit() { std::vector<EffectRequest>().swap(effect_request_queue); }
}  // namespace

void effect_request_queue_init() { exit_thunk_register(&effect_request_queue_exit, "effect_request_vector"); }

void effect_request_post(const Vec4* position, const Vec4* velocity, const Vec4* colour) {
  // Tested before the queue grows, so without a system that would empty it nothing piles up.
  if (particle_system == nullptr) return;
  EffectRequest& r = effect_request_queue.emplace_back();
  r.position = *position;
  r.velocity = *velocity;
  r.colour = *colour;
}

float particle_emit_scale_get() { return effect_scale * particle_detail_factor; }
bool particles_suppressed() { return false; }

void batch_effect_requests_reset() { effect_request_queue.clear(); }

}  // namespace vantor
