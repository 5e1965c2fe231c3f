/*
 * Tallies emissions in one global record.
 */
#include "render/play/debris.h"

namespace vantor {

DebrisEmission debris_emission;

// Source, contact and push must be non-null; the matrix, scale and factor are not read.
void debris_emit_parts(const Mat44*, const DebrisSource* source, const Vec4* contact, const Vec4* push,
                       const float*, float) {
  debris_emission.calls += 1;
  debris_emission.pieces += source->part_count;
  debris_emission.last_type_number = source->type_number;
  debris_emission.last_contact = *contact;
  debris_emission.last_push = *push;
}

}  // namespace vantor
