// Pad 0's left stick held towards a point of the field for the participant
// it moves: the participant's move is minus the stick along its surface
// direction and along that direction turned about the field's axis.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/bases/shaped_kind.h"
#include "entities/participants/constants.h"
#include "entities/participants/participant.h"
#include "entities/world_services.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"

namespace vantor::host::test {

inline void steer_towards(Participant* p, const Vec4& to) {
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&axis, &p->position, &p->surface_index);
  const Vec4& r = p->surface_direction;
  const Vec4 f = vec4_rotated(r, axis, participant_constants::kAxisTurnAngle);
  Vec4 d{to.x - p->position.x, to.y - p->position.y, to.z - p->position.z, 0.0f};
  const float n = std::hypot(d.x, d.y, d.z);
  if (n > 0.0f) d = Vec4{d.x / n, d.y / n, d.z / n, 0.0f};
  const float sx = -(d.x * r.x + d.y * r.y + d.z * r.z), sy = -(d.x * f.x + d.y * f.y + d.z * f.z);
  kiln::input::X_INPUT_GAMEPAD pad;
  pad.thumb_lx = int16_t(std::lround(sx * 30000.0f));
  pad.thumb_ly = int16_t(std::lround(sy * 30000.0f));
  if (kiln::input::InputSystem* input = title_input_system()) input->InjectState(0, pad);
}

}  // namespace vantor::host::test
