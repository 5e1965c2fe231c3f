// The swerving seeker (kind 3, type 6): it homes in on its target with a
// sideways swerve drawn again at random times, is pushed off the nearest
// capture circle while no circle holds it, dodges the shot heading most
// directly at it, and spins its facing faster the faster it moves. It is
// one of the capturable objects of kind3_list, whose node its destruction
// unlinks before the entity destructor runs.
#pragma once

#include "entities/capture/capture_circles.h"

namespace vantor {

class EntityKind3 : public CapturableEntity {
 public:
  // kind3_setup.
  explicit EntityKind3(const Vec4* position);

  void update() override;
  // The facing: the y axis turned by the turn angle about the surface normal.
  void update_heading() override;
  void post_update() override { update_heading(); }
  void on_contact(const Vec4* normal) override;
  void on_spawn_complete() override;

  float turn_timer = 0.0f;
  float swerve = 0.0f;
  float turn_angle = 0.0f;
};

EntityKind3* entity_kind3_setup(void* storage, const Vec4* position);

}  // namespace vantor
