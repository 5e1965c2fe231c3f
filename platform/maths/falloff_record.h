// A timed falloff mark in the world: the play field's own marks and those
// entities post light and fade the mesh nodes and the simulated meshes they
// reach. The record's start, advance and falloff routines arrive with the
// slot table that runs them.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct FalloffRecord {
  float position[4] = {};
  float rate = 0.0f;
  float clock = 0.0f;
  float duration = 0.0f;
  float value = 0.0f;
  uint32_t mode = 0;    // 0 to 3; 3 shrinks its value
  uint32_t active = 0;  // non-zero while the record runs
  uint8_t end_hold = 0;
  const void* definition = nullptr;  // the loaded falloff definition, or null
  // What the record's start derives from its definition: the reach and the
  // width of its edge, the two exponents and the floor the fade keeps.
  float radius = 0.0f;
  float width = 1.0f;
  float distance_exponent = 1.0f;
  float time_exponent = 0.0f;
  float floor = 0.0f;
};

// The fade of a world point under the record: its distance term by mode,
// eased in over the record's run by the time term, never below its floor.
float falloff_factor(const FalloffRecord* record, const Vec4* point);

}  // namespace vantor
