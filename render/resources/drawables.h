// Colour and placement of the render objects that world objects own.
#pragma once

#include "platform/vector_math.h"
#include "render/api/render_objects.h"

namespace vantor {

// Nothing happens for a drawable without a render resource.
void drawable_set_colour(RenderObject* drawable, const float colour[4]);
// Stores the matrix as the drawable's placement.
void drawable_place(RenderObject* drawable, const Mat44* matrix, float step);
// The override resource when there is one, else the drawable's own.
const void* drawable_resource_get(const RenderObject* drawable);

}  // namespace vantor
