/*
 * Turns a stationary entity's facing by an angle that itself grows, and answers contacts and hits.
 * The constructor draws the rate once, update integrates it into turn_angle, and a hit reports to
 * the world services before the default kill.
 */
#include "entities/kinds/spinner.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_kill.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

Spinner::Spinner(const Vec4* at) : Entity(at, kc::kSpinnerType, kc::kSpinnerDataName) {
  flags |= kc::kSpinnerFlags;
  radius = kc::kCommonRadius;
  scale_x = scale_y = scale_z = kc::kSpinnerScale;
  turn_angle = 0.0f;
  turn_rate = std::fma(kind_unit_draw(), kc::kSpinnerRateSpan, kc::kSpinnerRateMinimum);
  velocity = Vec4{};
  entity_activate_kind(this);
}

Spinner* spinner_setup(void* storage, const Vec4* position) { return new (storage) Spinner(position); }

void Spinner::update() {
  // The angle is applied to the facing already turned last step, so the turns add up: increments
  // of 0.1 turn it by 0.1, 0.2, then 0.3, which is 0.6 in all.
  turn_angle = std::fma(turn_rate, kind_step(), turn_angle);
  direction = kind_turned(this, direction, turn_angle);
}

void Spinner::on_contact(const Vec4* contact) { entity_reflect_motion(this, contact); }

void Spinner::hit(const HitRecord* record) {
  if (record->kind != 0) world_services().spinner_hit_flag_set();
  entity_kill_default(this, record);
}

void Spinner::on_spawn_complete() { sound_trigger_at(kc::kSpinnerSound, &position); }

}  // namespace vantor
