// One record per front-end input step: who controls the front end, the
// pressed buttons and directions, four analog values and the markers. The
// widget toolkit reads the same 64 bytes as its input event: the mask as its
// buttons, the reserved word as its menu key, the marker count as its
// pointer count, the focus-marker byte as its tap flag and the two marker
// positions as its pointer and tap positions.
#pragma once

#include <cstdint>

namespace vantor {

struct FrontEndInput {
  int32_t marker_state = -1;
  uint32_t mask = 0;
  uint32_t reserved_word = 0;
  float axis_left_vertical = 0.0f;
  float axis_right_vertical = 0.0f;
  float trigger_left = 0.0f;
  float trigger_right = 0.0f;
  uint32_t marker_count = 0;
  uint8_t has_focus_marker = 0;
  float last_marker_position[3] = {};
  float focus_marker_position[3] = {};
  float step_time = 0.0f;
};
static_assert(sizeof(FrontEndInput) == 64, "the input event is 64 bytes");

}  // namespace vantor
