// Transforms composed from lists of steps (scale, turns by three angles, a
// turn about an axis, a move), and the instance records a model draw
// collects.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

enum TransformStepType : uint32_t {
  kStepScale = 1,
  kStepAngles = 2,
  kStepAxisTurn = 3,
  kStepMove = 4,
};

// Angles are in the steps' angle unit: the three of kStepAngles about x, y
// and z, and w about the axis (x, y, z) of kStepAxisTurn. Other types are
// skipped.
struct TransformStep {
  uint32_t type = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

// out = (the steps applied in order to the identity) x base; null steps are
// skipped. A scale scales rows 0 to 2 only, a move adds to the fourth row,
// the turns multiply on the right; a zero axis turns about the zero vector.
void transform_compose(Mat44* out, const Mat44* base, const TransformStep* const* steps, int32_t count);

// An instance of a model draw: two vectors, a scaled vector and 1.
struct InstanceVectorRecord {
  Vec4 first;
  Vec4 second;
  float scaled[3] = {};
  float one = 1.0f;
};
// Appends (first, second, third's x, y and z times its w, 1); nothing when
// no room can be made.
void instance_record_append(std::vector<InstanceVectorRecord>* records, const Vec4* first, const Vec4* second,
                            const Vec4* third);

}  // namespace vantor
