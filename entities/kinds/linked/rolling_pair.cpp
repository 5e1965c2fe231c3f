/*
 * Drives an entity that alternates between running straight and turning. While turning is 0,
 * update thrusts along direction and probes a point ahead; a field edge or obstacle met head-on
 * draws a turn angle into turn_timer. Later updates use that angle up and then clear turning.
 * After each move update_after_move posts trail particles, but only on a straight run, from a
 * record whose handle all these entities share in trail_lookup.
 */
#include "entities/kinds/linked/rolling_pair.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/bases/shaped_kind.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/batches/effect_requests.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

namespace {

// The trail record's handle, found on the first trail step; resolved again
// on every step so a record that goes away is never read.
struct TrailLookup {
  bool looked = false;
  bool available = false;
  DataHandle handle;
};
TrailLookup trail_lookup;

// Turns at the look-ahead point's contact when the pair heads into it.
class TurnOnContact : public ObstacleVisitor {
 public:
  // The normal is held by pointer, so contact reads it as it stands at the time of the call; the
  // heading is a copy.
  TurnOnContact(EntityKind12* pair, const Vec4* normal, const Vec4& f) : pair_(pair), normal_(normal), f_(f) {}
  void contact(ScriptProp*, uint8_t) override {
    if (!(v4_dot(*normal_, f_) < kc::kRollerHeadingThreshold)) return;
    pair_->turning = 1;
    const float r = kind_unit_draw();
    // Each contact that passes the test draws again, so with several in one step the last one sets
    // the angle.
    pair_->turn_timer = r > kc::kRollerTurnSplit ? kc::kRollerTurnA : kc::kRollerTurnB;
    sound_trigger_at(kc::kRollerTurnSound, &pair_->position);
  }

 private:
  EntityKind12* pair_;
  const Vec4* normal_;
  Vec4 f_;
};

}  // namespace

// Forgets a failed lookup as well as a successful one, so the next trail step looks again.
void kind12_trail_reset() { trail_lookup = TrailLookup{}; }

EntityKind12::EntityKind12(const Vec4* at, uint8_t v, float angle)
    : Entity(at, kc::kRollerType, kc::kRollerDataName), heading_angle(angle), variant(v) {
  flags |= kc::kRollerFlags;
  radius = kc::kRollerRadius;
  scale_x = scale_y = scale_z = kc::kRollerScale;
  const Vec4 n = kind_field_normal(this, &position);
  // Both candidates are perpendicular to the normal, but either can vanish. For a normal of (0, 1,
  // 0) the first would be all zeros; a is -1 and b is 0, so the second is taken, giving (0, 0,
  // -1).
  const float a = n.z - n.y, b = n.x - n.z;
  const Vec4 along = std::fabs(a) <= std::fabs(b) ? Vec4{-n.z, 0.0f, n.x, 0.0f} : Vec4{0.0f, n.z, -n.y, 0.0f};
  direction = world_services().play_single_record() ? along : Vec4{-n.z, 0.0f, n.x, 0.0f};
  vec4_normalize(&direction);
  direction = kind_turned(this, direction, angle);
  roll = kc::kRollerRollRange * kind_signed_draw();
  colour_set(colour, kc::kRollerColour);
  outline_points = kc::kRollerOutline;
  outline_point_count = kc::kRollerOutlinePoints;
  entity_activate_kind(this);
}

EntityKind12* entity_kind12_setup(void* storage, const Vec4* position, uint8_t variant, float angle) {
  return new (storage) EntityKind12(position, variant, angle);
}

void EntityKind12::update() {
  WorldServices& services = world_services();
  colour_set(colour, kc::kRollerColour);
  if (turning == 0) {
    const Vec4 f = v4_mul(direction, level);
    velocity = v4_mul(v4_add(velocity, v4_mul(f, kc::kRollerThrust)), kc::kRollerDamping);
    // The probe scales with level, as the thrust does, so a faster entity looks further ahead.
    Vec4 ahead = v4_add(position, v4_mul(f, kc::kRollerLookAhead));
    Vec4 m{};
    int32_t hint = -1;
    ShapedKind* field = services.play_field_shape();
    if (field && field->keep_disc_inside(&ahead, &m, &hint, radius) && v4_dot(m, f) < kc::kRollerHeadingThreshold) {
      turning = 1;
      const float r = random_float_upto(&game_random(), 1.0f);
      turn_timer = r > kc::kRollerTurnSplit ? kc::kRollerTurnA : kc::kRollerTurnB;
      sound_trigger_at(kc::kRollerTurnSound, &position);
    }
    TurnOnContact visitor(this, &m, f);
    services.obstacle_contacts(&ahead, &m, radius, visitor);
  } else {
    // The step is a share of the angle left, held between two limits. What is turned comes off
    // turn_timer, and once little remains the rest is turned in one go, so the steps add up to the
    // drawn angle. There is no thrust meanwhile, only damping.
    const float s = std::clamp(turn_timer * kc::kRollerTurnEase, kc::kRollerTurnMin, kc::kRollerTurnMax);
    turn_timer -= s;
    direction = kind_turned(this, direction, s);
    velocity = v4_mul(velocity, kc::kRollerDamping);
    if (std::fabs(turn_timer) < kc::kRollerTurnFinish) {
      direction = kind_turned(this, direction, turn_timer);
      turning = 0;
      turn_timer = 0.0f;
    }
  }
  // Wraps the roll to within half a turn either side of zero, so it never grows without bound. An
  // x of 0.75 turns rounds to 1 and leaves -0.25.
  const double x = (double(roll) + kc::kRollerSpinStep) * kc::kWrapScale;
  roll = float(kc::kWrapTurn * (x - std::nearbyint(x)));
}

void EntityKind12::update_after_move() {
  Entity::update_after_move();
  if (!trail_lookup.looked) {
    trail_lookup.looked = true;
    trail_lookup.handle = world_services().trail_params();
    trail_lookup.available = data_handle_resolve(trail_lookup.handle) != nullptr;
  }
  if (turning) return;
  const auto* t = trail_lookup.available ? static_cast<const TrailParams*>(data_handle_resolve(trail_lookup.handle))
                                         : nullptr;
  if (!t) return;
  const Vec4 n = kind_field_normal(this, &position);
  // The facing crossed with the surface normal: the sideways direction along the surface.
  Vec4 s{std::fma(direction.y, n.z, -direction.z * n.y), std::fma(direction.z, n.x, -direction.x * n.z),
         std::fma(direction.x, n.y, -direction.y * n.x), 0.0f};
  vec4_normalize(&s);
  Vec4 p = v4_sub(position, v4_mul(direction, radius));
  const Vec4 a = v4_mul(v4_from(t->colour_a), t->brightness);
  const Vec4 b = v4_mul(v4_from(t->colour_b), t->brightness);
  for (int32_t i = 0; i < t->count; ++i) {
    // A speed between the two ends: with 2 and 6, a draw of 0.25 gives 3. The sideways part is
    // scaled by the same speed, so fast particles spread at no wider an angle than slow ones.
    const float speed = std::fma(t->speed_max - t->speed_min, kind_unit_draw(), t->speed_min);
    const float side = t->spread * speed * kind_signed_draw();
    const Vec4 v = v4_add(v4_mul(direction, speed), v4_mul(s, side));
    const Vec4 c = v4_add(a, v4_mul(v4_sub(b, a), kind_unit_draw()));
    effect_request_post(&p, &v, &c);
    // Starts one radius behind the centre and moves forward by the facing for each particle, so
    // they form a line, not a clump.
    p = v4_add(p, direction);
  }
}

Mat44* EntityKind12::compute_matrix(Mat44* result) {
  const Vec4 at{position.x, position.y, position.z, 1.0f};
  return kind_turned_surface_matrix(result, this, Vec4{1.0f, 0.0f, 0.0f, 0.0f}, roll, at);
}

void EntityKind12::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind12::on_spawn_complete() { kind_sound_at_position(this, kc::kRollerSound); }

}  // namespace vantor
