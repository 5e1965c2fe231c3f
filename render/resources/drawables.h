// Placement and size of the sprite drawables that world objects own.
#pragma once

#include "platform/maths/vector_math.h"
#include "render/api/render_objects.h"

namespace vantor {

// The override part while one is set, else the drawable's own part (null
// when it has neither).
const PartDescription* drawable_part_get(const RenderObject* drawable);
// Sets the culled byte from the matrix's third row against the camera's
// viewing axis, then stores the matrix.
void drawable_set_matrix(RenderObject* drawable, const Mat44* matrix);
// Size and half extents from the vector and the part's size; nothing
// without a part.
void drawable_set_scale(RenderObject* drawable, const float vector[4]);

}  // namespace vantor
