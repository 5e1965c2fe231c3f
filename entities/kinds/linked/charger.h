// Kind 6, the charger: it turns on the spot toward its target and, once it
// has been aimed for a while, charges (sound 23), steering toward where it
// would meet the moving target. A charge that keeps missing, or runs head-on
// into the field's edge, ends in a short recovery. Pushes at its front, or
// from sources moving along its turned facing, are deflected: it veers,
// flashes and plays sound 9. Every charger is on kind6_list.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind6 : public Entity {
 public:
  // entity_kind6_setup.
  explicit EntityKind6(const Vec4* position);
  ~EntityKind6() override;

  // kind6_update.
  void update() override;
  // kind6_bounce.
  void on_contact(const Vec4* normal) override;
  // kind6_hit: deflects kind-1 hits at its front.
  void hit(const HitRecord* record) override;
  // entity_kind6_on_hit: a burst, then the kill.
  void kill(const HitRecord* record) override;
  // kind6_sound, once its appearing is over.
  void on_spawn_complete() override;
  // entity_kind6_draw.
  void prepare_draw(const Mat44* transform) override;
  void glow() override {}
  // The state its update branches on, as the world counts it: the charge
  // mode (2 while it recovers).
  int32_t state_word() const override { return int32_t(charge_mode); }

  ObjectListNode kind6_node{this};
  // 0 aiming, 1 charging, 2 recovering, with the time gathered in it.
  uint32_t charge_mode = 0;
  float charge_mode_time = 0.0f;
  float aim_delay;
  float hit_flash = 0.0f;
  float steer_lock = 0.0f;
};

EntityKind6* entity_kind6_setup(void* storage, const Vec4* position);

OwningObjectList& kind6_list();
void kind6_list_clear();
// The clock of the last deflection sound, shared by every charger.
extern double kind6_deflect_sound_time;
// The outline every charger without a definition shares, built by the first.
extern uint8_t kind6_outline_built;

}  // namespace vantor
