// Kind 10, the spinning interceptor: it steers for the point where it would
// meet the nearest target and turns its heading by a fading spin. Pushes
// drain its charge and time refills it; the charge sets its colour. A hit of
// kind 1 pushes and spins it (and links it to a player owner); any other
// hit kills it. Meeting a wall with too little charge destroys it, credited
// to the linked player.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind10 : public Entity {
 public:
  // entity_kind10_setup.
  explicit EntityKind10(const Vec4* position);
  // entity_kind10_destroy.
  ~EntityKind10() override;

  // entity_kind10_step.
  void update() override;
  void on_contact(const Vec4* normal) override;
  void hit(const HitRecord* record) override;
  // entity_kind10_push: spun and pushed by the other object's motion.
  virtual void push(WorldObject* other);

  float spin = 0.0f;
  float flash = 0.0f;
  float charge = 0.0f;
};

// The live kind-10 entities.
extern uint32_t kind10_count;
// The 24 segments of every interceptor (the title's initialised data).
extern float kind10_outline[48][3];
// The angle scale of the set-up turn (the title's data, not read-only).
extern float kind10_turn;

EntityKind10* entity_kind10_setup(void* storage, const Vec4* position);

}  // namespace vantor
