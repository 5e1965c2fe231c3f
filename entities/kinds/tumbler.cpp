/*
 * Moves an entity in timed tumbles and builds its tilted matrix. When the timer passes one, update
 * picks a direction, which sets the move vector, shifts the pitch or roll target and blocks the
 * opposite direction for the next pick. Between picks the two angle tracks close on their targets
 * while an impulse along the move vector rises and falls with the timer. The angles also shrink
 * the contact radius and lift the drawn shape.
 */
#include "entities/kinds/tumbler.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <xmmintrin.h>

#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

namespace {

// Pitch and roll are summed before the absolute value, so opposite sines cancel and the result
// lies between 0 and 2.
float tilt(const Tumbler* t) { return std::fabs(std::sin(t->pitch.value) + std::sin(t->roll.value)); }

// direction x n, normalised.
Vec4 side_axis(Tumbler* t, const Vec4& n) {
  Vec4 s = v4_cross(t->direction, n);
  vec4_normalize(&s);
  return s;
}

}  // namespace

Tumbler::Tumbler(const Vec4* at) : Entity(at, kc::kTumblerType, kc::kTumblerDataName) {
  tumble_move = Vec4{};
  blocked_direction = -1;
  roll_parity = 0;
  radius = kc::kCommonRadius;
  flags |= kc::kTumblerFlags;
  colour_set(colour, kc::kTumblerColour);
  // A random start time keeps tumblers made together from tipping in step.
  tumble_timer = kind_unit_draw();
  entity_activate_kind(this);
}

Tumbler* tumbler_setup(void* storage, const Vec4* position) { return new (storage) Tumbler(position); }

void angle_track_approach(AngleTrack* t) {
  const float dt = kind_step();
  const float d = t->target - t->value;
  const float up = dt * kc::kTumblerQuarterTurn;
  // The step is capped at up, and a smaller remaining gap is taken whole, so the value lands on
  // its target. With a cap of 0.25 and a floor below zero, a gap of 0.6 closes as 0.25, 0.25, 0.1.
  if (d >= up) t->step = up;
  else t->step = std::max(d, dt * kc::kTumblerLowerRate);
  t->value = t->value + t->step;
}

int32_t tumbler_choose(Tumbler* t, const Vec4& s) {
  for (;;) {
    // Values 0 to 3 are directions themselves, while 4 and 5 ask for the target's direction, or a
    // fresh draw of four when there is no target.
    int32_t c = int32_t(mt19937_next(&game_random()) % 6u);
    if (c >= 4) {
      const WorldObject* target = target_find_nearest(t, true);
      if (!target) {
        c = int32_t(mt19937_next(&game_random()) & 3u);
      } else {
        const Vec4 v = v4_sub(target->position, t->position);
        const float a = v4_dot(v, s), b = v4_dot(v, t->direction);
        // The larger projection picks the axis and its sign the side; equal ones go to the side
        // axis. With a = -5 and b = 3 the result is 2.
        if (std::fabs(a) < std::fabs(b)) c = b >= 0.0f ? 1 : 0;
        else c = a < 0.0f ? 2 : 3;
      }
    }
    // A blocked pick starts over with a new draw. At most one code is blocked, so a plain draw can
    // still end the loop, and -1 blocks nothing.
    if (c != t->blocked_direction) return c;
  }
}

void Tumbler::update() {
  const float dt = kind_step();
  colour_set(colour, kc::kTumblerColour);
  const float t_old = tumble_timer;
  tumble_timer = t_old + dt;
  if (tumble_timer >= 1.0f) {
    // Subtracting one instead of zeroing keeps the overshoot: 0.98 plus a step of 0.05 leaves
    // 0.03, so the rhythm does not drift.
    tumble_timer -= 1.0f;
    const Vec4 n = kind_field_normal(this, &position);
    const Vec4 s = side_axis(this, n);
    const int32_t c = tumbler_choose(this, s);
    // The factor reads the parity left by earlier sideways tumbles, before the cases below flip
    // it.
    const float f = roll_parity ? 1.0f : kc::kTumblerPitchFactor;
    switch (c) {
      case 0:
        tumble_move = v4_mul(direction, -1.0f);
        pitch.target += f * kc::kTumblerQuarterTurn;
        blocked_direction = 1;
        break;
      case 1:
        tumble_move = direction;
        pitch.target -= f * kc::kTumblerQuarterTurn;
        blocked_direction = 0;
        break;
      case 2:
        tumble_move = v4_mul(s, -1.0f);
        roll.target += kc::kTumblerQuarterTurn;
        blocked_direction = 3;
        roll_parity ^= 1;
        break;
      default:
        tumble_move = s;
        roll.target -= kc::kTumblerQuarterTurn;
        blocked_direction = 2;
        roll_parity ^= 1;
        break;
    }
    sound_trigger_at(kc::kTumbleSound, &position);
  }
  angle_track_approach(&pitch);
  angle_track_approach(&roll);
  // Within a tumble, velocity still holds the impulse added by the last update, worked from the
  // timer as it stood then. It is taken out before damping and a new one is added at the end, so
  // impulses neither pile up nor get damped.
  const float last = kc::kTumblerImpulse * std::fabs(std::sin(kc::kTumblerQuarterTurn * t_old));
  velocity = v4_mul(v4_sub(velocity, v4_mul(tumble_move, last)), kc::kTumblerDamping);
  // The radius must be set before the grid query, which uses it. With a common radius of 20 and a
  // factor of 0.5, a tilt of 1.2 gives 19.4.
  radius = std::fma(-kc::kContactBounce, tilt(this), kc::kCommonRadius);
  entity_grid_query_job(this, radius, 1.0f);
  const float now = kc::kTumblerImpulse * std::fabs(std::sin(kc::kTumblerQuarterTurn * tumble_timer));
  velocity = v4_add(velocity, v4_mul(tumble_move, now));
}

namespace {

// rotation_from_axis_angle's rows, kept in registers.
struct TurnRows {
  __m128 row[4];
};

TurnRows turn_rows(const Vec4& axis, float angle) {
  // A zero angle skips the library calls and gives the exact identity. The axis must have unit
  // length. A quarter turn about z gives (0, 1, 0) as the first row, so vectors multiply from the
  // left.
  const float c = angle == 0.0f ? 1.0f : float(std::cos(double(angle)));
  const float s = angle == 0.0f ? angle : float(std::sin(double(angle)));
  const float t = 1.0f - c;
  const float x = axis.x, y = axis.y, z = axis.z;
  return TurnRows{{_mm_setr_ps(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0.0f),
                   _mm_setr_ps(t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0.0f),
                   _mm_setr_ps(t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0.0f),
                   _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)}};
}

// One row of matrix_multiply: ((x*B0 + y*B1) + z*B2) + w*B3 lane by lane.
[[gnu::always_inline]] inline __m128 product_row(__m128 a, const __m128* b) {
  __m128 r = _mm_mul_ps(_mm_shuffle_ps(a, a, 0x00), b[0]);
  r = _mm_add_ps(r, _mm_mul_ps(_mm_shuffle_ps(a, a, 0x55), b[1]));
  r = _mm_add_ps(r, _mm_mul_ps(_mm_shuffle_ps(a, a, 0xaa), b[2]));
  return _mm_add_ps(r, _mm_mul_ps(_mm_shuffle_ps(a, a, 0xff), b[3]));
}

}  // namespace

Mat44* Tumbler::compute_matrix(Mat44* r) {
  const Vec4 n = kind_field_normal(this, &position);
  Vec4 side{std::fma(direction.y, n.z, -(direction.z * n.y)), std::fma(direction.z, n.x, -(direction.x * n.z)),
            std::fma(direction.x, n.y, -(direction.y * n.x)), 0.0f};
  vec4_normalize(&side);
  // The pitch turn times the roll turn times the surface frame (direction,
  // side, normal, the unit w row), each product row worked in registers as
  // matrix_multiply works it; the last row is the lifted position instead.
  const TurnRows a = turn_rows(side, pitch.value);
  const TurnRows b = turn_rows(direction, roll.value);
  const __m128 frame[4] = {_mm_loadu_ps(&direction.x), _mm_loadu_ps(&side.x), _mm_loadu_ps(&n.x),
                           _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)};
  for (int i = 0; i < 3; ++i) _mm_storeu_ps(r->m[i], product_row(product_row(a.row[i], b.row), frame));
  // The lift follows the same tilt that shrinks the radius, and it moves only the drawn matrix,
  // not position.
  const float lift = kc::kTumblerLift * tilt(this);
  const Vec4 p = v4_add(position, v4_mul(n, lift));
  r->m[3][0] = p.x;
  r->m[3][1] = p.y;
  r->m[3][2] = p.z;
  r->m[3][3] = p.w;
  return r;
}

void Tumbler::on_contact(const Vec4* contact) { entity_reflect_motion(this, contact); }

void Tumbler::on_spawn_complete() { sound_trigger_at(kc::kTumblerSound, &position); }

}  // namespace vantor
