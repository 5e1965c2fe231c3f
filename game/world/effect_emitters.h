// The wave colour field that entity kinds and the emitters sample, and the
// effect emitters that turn a burst into effect requests.
#pragma once

#include <cstdint>

#include "entities/world/kind_params.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// The effect a kind's data names: a coloured burst at the point.
class BurstKindEffect : public KindEffect {
 public:
  int32_t play(const Vec4* point) const override;

  int32_t count = 0;
  float speed = 0.0f;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// The effect time; only the world update advances it.
extern float global_time;

// The field colour at the point: the six palette colours weighted by the
// inverse square distance of the point to their lights; with clamp, a colour
// with a component above 1.0 is scaled to unit length; a saturation other
// than exactly 1.0 is applied.
void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation);
// Pulls x, y and z toward (saturation < 1) or away from their grey level.
void colour_saturation_apply(Vec4* colour, float saturation);

// count x the effect scale sparks (twelve a volley, none below twelve) in
// the colour, thrown out of the position at up to the speed.
void effect_burst_emit_coloured(const Vec4* position, float speed, int32_t count, const Vec4* colour);
// count sparks thrown out of the position at up to scale times the burst
// speed, alternating between the two colours.
void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4* colour_a, const Vec4* colour_b,
                             float scale);
// The object's play operation with the point; 0 and no call for null.
int32_t hook_notify_if_set(const KindEffect* object, const Vec4* point);

}  // namespace vantor
