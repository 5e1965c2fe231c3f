// A timed falloff mark in the world: the play field's own marks and those
// entities post light and fade the mesh nodes and the simulated meshes they
// reach. The record's start, advance and falloff routines arrive with the
// slot table that runs them.
#pragma once

#include <cstdint>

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
};

}  // namespace vantor
