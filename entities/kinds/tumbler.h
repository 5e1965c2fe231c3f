// The tumbler (kind 22): it moves like a block tipping over its edges. Once
// a second it picks one of four directions in the surface (ahead, behind or
// to either side, two chances in six toward its target, never straight
// back) and tips a quarter turn that way over the next second, pushed by an
// impulse that follows the tipping. Its drawn matrix shows the tilt and
// lifts it off the surface; its radius shrinks with the tilt.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

// An angle that moves toward its target at a limited rate.
struct AngleTrack {
  float value = 0.0f;
  float target = 0.0f;
  float step = 0.0f;
};

class Tumbler : public Entity {
 public:
  // tumbler_setup.
  explicit Tumbler(const Vec4* position);

  // tumbler_update.
  void update() override;
  // tumbler_compute_matrix.
  Mat44* compute_matrix(Mat44* result) override;
  // entity_bounce_on_contact.
  void on_contact(const Vec4* contact) override;
  // tumbler_sound, once its spawning is over.
  void on_spawn_complete() override;
  // tumbler_noop.
  void glow() override {}

  float tumble_timer = 0.0f;
  AngleTrack pitch;
  AngleTrack roll;
  Vec4 tumble_move;
  int32_t blocked_direction = -1;
  uint8_t roll_parity = 0;
};

Tumbler* tumbler_setup(void* storage, const Vec4* position);
// One approach step of the track over the frame step.
void angle_track_approach(AngleTrack* track);
// The code of the next tumble (0 back, 1 ahead, 2 and 3 the sides), never
// the blocked one.
int32_t tumbler_choose(Tumbler* tumbler, const Vec4& side);

}  // namespace vantor
