// The effect request queue: game code that wants sparks posts one request a
// spark, and the particle system turns the queued requests into particles at
// its next frame start. Only the main thread posts and takes.
#pragma once

#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct EffectRequest {
  Vec4 position;
  Vec4 velocity;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
};

struct ParticleSystem;
// Null while no particle system exists: requests are then ignored.
extern ParticleSystem* particle_system;
// Filled between two particle frame starts; emptying keeps its storage.
// Empty from load on; the start-up table registers the thunk that frees its
// storage.
extern std::vector<EffectRequest> effect_request_queue;
void effect_request_queue_init();

void effect_request_post(const Vec4* position, const Vec4* velocity, const Vec4* colour);

// The scene's reset: the requests not taken yet are dropped.
void batch_effect_requests_reset();
// The render layer's effect scale: particle lives and the emitters' counts
// follow it.
extern float effect_scale;
// The emitters' count factor: the effect scale times the particle detail.
float particle_emit_scale_get();
// Always false: the emitters post only when it is.
bool particles_suppressed();

}  // namespace vantor
