// The debris a kill throws off: an effect object for the dying object's
// type number, then one piece for each part of its definition's second part
// list, pushed along the given velocity.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// What the debris takes of the dying object.
struct DebrisSource {
  int32_t type_number = 0;
  uint32_t part_count = 0;  // parts of the second list
  const float* colour_c = nullptr;  // four floats each
  const float* colour_d = nullptr;
};

// The pieces and their effect object arrive with the shatter fragments;
// until then each emission is counted with its pieces and the last one kept.
struct DebrisEmission {
  uint32_t calls = 0;
  uint32_t pieces = 0;
  int32_t last_type_number = 0;
  Vec4 last_contact;
  Vec4 last_push;
};
extern DebrisEmission debris_emission;

void debris_emit_parts(const Mat44* matrix, const DebrisSource* source, const Vec4* contact, const Vec4* push,
                       const float scale[3], float factor);

}  // namespace vantor
