// Kind 20: drifts with a damped motion and watches the nearest participant
// controlled on this machine. While one is within the alert distance the
// object is alert: a ring grows around its shape, its radius changes and it
// ignores hits.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class Kind20 : public Entity {
 public:
  // kind20_init.
  explicit Kind20(const Vec4* position);

  // kind20_update.
  void update() override;
  // kind20_contact.
  void on_contact(const Vec4* normal) override;
  // kind20_forward_hit: ignored while alert.
  void hit(const HitRecord* record) override;
  // kind20_sound: sound 84 at the object.
  void sound();
  // The kind's sound plays once its appearing is over.
  void on_spawn_complete() override { sound(); }

  uint8_t alert = 0;
};

Kind20* kind20_init(void* storage, const Vec4* position);
// The fixed shape's 16 points, then the 24 of the ring the first set-up
// builds.
extern float kind20_outline[40][3];
extern uint8_t kind20_ring_built;

}  // namespace vantor
