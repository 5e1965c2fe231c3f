/*
 * Folds a list of steps into one matrix and appends instance records for model draws. The
 * composition starts from the identity, applies each step to what the earlier ones left and brings
 * in the base last, so the order of the list matters.
 */
#include "render/batches/transform_steps.h"

#include <new>

#include "render/batches/constants.h"
#include "render/math/render_math.h"

namespace vantor {
namespace bc = batch_constants;

void transform_compose(Mat44* out, const Mat44* base, const TransformStep* const* steps, int32_t count) {
  Mat44 m, r;
  mat44_identity(&m);
  for (int32_t i = 0; steps != nullptr && i < count; ++i) {
    const TransformStep* s = steps[i];
    if (s == nullptr) continue;
    switch (s->type) {
      case kStepScale: {
        const Vec4 scale{s->x, s->y, s->z, 0.0f};
        matrix_scale(&m, &m, &scale);
        break;
      }
      case kStepAngles: {
        TransformRecord record;
        record.angles = Vec4{s->x * bc::kStepAngleUnit, s->y * bc::kStepAngleUnit, s->z * bc::kStepAngleUnit, 0.0f};
        matrix_from_transform_record(&r, &record);
        // Multiplying on the right turns the fourth row too: an earlier move is swung round, a
        // later one is added unturned.
        matrix_multiply(&m, &m, &r);
        break;
      }
      case kStepAxisTurn: {
        const Vec4 raw{s->x, s->y, s->z, 0.0f};
        Vec4 axis;
        vec4_normalize_to(&axis, &raw);
        rotation_from_axis_angle(&r, &axis, s->w * bc::kStepAngleUnit);
        matrix_multiply(&m, &m, &r);
        break;
      }
      case kStepMove: {
        const Vec4 move{s->x, s->y, s->z, 0.0f};
        matrix_offset_translation(&m, &m, &move);
        break;
      }
      default: break;
    }
  }
  matrix_multiply(out, &m, base);
}

void instance_record_append(std::vector<InstanceVectorRecord>* records, const Vec4* first, const Vec4* second,
                            const Vec4* third) {
  InstanceVectorRecord r;
  r.first = *first;
  r.second = *second;
  // A third of (2, 4, 6, 0.5) is stored as (1, 2, 3).
  r.scaled[0] = third->x * third->w;
  r.scaled[1] = third->y * third->w;
  r.scaled[2] = third->z * third->w;
  r.one = 1.0f;
  try {
    // A failed growth leaves the list as it was, and the instance is dropped.
    records->push_back(r);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace vantor
