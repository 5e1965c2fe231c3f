// The wave colour field that entity kinds and the emitters sample, and the
// effect emitters that turn a burst into effect requests.
#pragma once

#include <cstdint>

#include "entities/world/kind_params.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// A burst record: the effect a kind's data names, which plays itself at a
// point through the record wrapper.
class BurstRecord : public KindEffect {
 public:
  int32_t play(const Vec4* point) const override;

  int32_t count = 0;
  float speed = 0.0f;
  // Red, green, blue, then the colour's brightness.
  float first_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float second_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// The effect time; only the world update advances it.
extern float global_time;
// The state of the emitters' own linear congruential generator.
extern uint32_t effect_lcg_state;
// The six colours of the wave field and the palette draw, channel by channel.
struct EffectPalette {
  float red[6];
  float green[6];
  float blue[6];
};
extern EffectPalette effect_palette;
// The start-up row: the effect time, the palette and the generator at their
// load values (the exit puts them back for a later run).
void effect_time_and_palette_init();

// A burst record of the entity kinds' data.

// The field colour at the point: the six palette colours weighted by the
// inverse square distance of the point to their lights; with clamp, a colour
// with a component above 1.0 is scaled to unit length; a saturation other
// than exactly 1.0 is applied.
void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation);
// The same one light at a time, each sum in the lights' order: the form
// the one above keeps to bit for bit.
void wave_vectors_compute_plain(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation);
// Pulls x, y and z toward (saturation < 1) or away from their grey level.
void colour_saturation_apply(Vec4* colour, float saturation);
// One of the six palette colours, picked by one draw of game_random.
void palette_colour_random(Vec4* out, float alpha);
// The effect time moves on by one step.
void global_time_advance();

// Every burst below scales its count by the effect density and throws its
// sparks out of the position at up to the speed, in pairs of opposite
// velocities built from one random vector by permuting its axes. The
// uncoloured ones blend between two samples of the wave field.
// Twelve a volley, never fewer than twelve.
void effect_burst_emit(const Vec4* position, float speed, int32_t count);
// Half of effect_burst_emit's: six a volley, never fewer than six.
void effect_burst_emit_small(const Vec4* position, float speed, int32_t count);

// count x the effect scale sparks (twelve a volley, none below twelve) in
// the colour, thrown out of the position at up to the speed.
void effect_burst_emit_coloured(const Vec4* position, float speed, int32_t count, const Vec4* colour);
// Twelve a volley between the two colours (times the brightness); none
// below twelve.
void effect_burst_emit_blend(const Vec4* position, float speed, int32_t count, const Vec4* first,
                             const Vec4* second);
// Two a volley, the wave samples without the brightness.
void effect_pair_emit(const Vec4* position, float speed, int32_t count);
// Three sparks per sector of the turn, on three rings in the transform's
// own plane, thrown from its position; the speed and colours are not used.
void effect_ring_emit(const Mat44* transform, float speed, int32_t count, const Vec4* first, const Vec4* second);
// A vector inside the ball of the radius from the module's own generator.
void random_in_ball_lcg(Vec4* out, float radius);
// Called once by every run of the drawing hub's scene routine.
void effect_draw_hook();

// The wrappers: a burst of the record's count and speed blending between its
// two colours, each times its brightness; a burst of the record's (or of
// plain arguments) in one palette colour drawn first and dimmed; a ring
// burst after a palette draw (the ring takes no colour).
void effect_emit_record(const BurstRecord* record, const Vec4* position);
void effect_emit_record_palette(const BurstRecord* record, const Vec4* position);
void effect_emit_palette(const Vec4* position, float speed, int32_t count);
void effect_emit_palette_ring(const Mat44* transform, float speed, int32_t count);

// count sparks thrown out of the position at up to scale times the burst
// speed, alternating between the two colours.
void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4* colour_a, const Vec4* colour_b,
                             float scale);
// The object's play operation with the point; 0 and no call for null.
int32_t hook_notify_if_set(const KindEffect* object, const Vec4* point);

}  // namespace vantor
