// The render objects as the sprite side sees them: their placement, size
// and colour from their part, the emission of one camera-facing quad into
// their batch, and the batch's opening, closing and reset around a frame's
// emissions.
#pragma once

#include "platform/maths/vector_math.h"
#include "render/api/render_objects.h"

namespace vantor {

// One vertex of a render object's quad, 48 bytes: the object's position,
// the corner's offset from it (expanded along the camera's axes by the
// vertex program), the texture coordinates and the colour.
struct SpriteVertex {
  float position[3];
  float corner[3];
  float u, v;
  float colour[4];
};
static_assert(sizeof(SpriteVertex) == 48);

// The override part while one is set, else the drawable's own part (null
// when it has neither).
const PartDescription* drawable_part_get(const RenderObject* drawable);
// Sets the culled byte from the matrix's third row against the camera's
// viewing axis, then stores the matrix.
void drawable_set_matrix(RenderObject* drawable, const Mat44* matrix);
// Size and half extents from the vector and the part's size; nothing
// without a part.
void drawable_set_scale(RenderObject* drawable, const float vector[4]);
// The colour of the part in force; nothing without a part.
void drawable_reset_colour(RenderObject* drawable);
// The object's four vertices at its batch's cursor; nothing for an object
// pending removal, hidden, culled or without a batch, and nothing when the
// batch is not open or has no room for four more vertices.
void drawable_emit_quad(RenderObject* object);

// Counts and cursor 0, then the whole buffer locked into the cursor when
// the batch has one.
void sprite_batch_begin(RenderBatch* batch);
void sprite_batch_end(RenderBatch* batch);
// Forgets what was written; the buffer is not touched.
void sprite_batch_reset(RenderBatch* batch);
// A batch record at its start: no texture, no cursor, an empty buffer
// reference, zero counts.
void vertex_holder_init(RenderBatch* batch);

}  // namespace vantor
