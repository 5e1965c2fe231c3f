/*
 * Places, sizes and colours a sprite and writes it as four vertices into its batch's locked vertex
 * buffer. Size and colour come from the part in force and are stored in the render object, where
 * the emission reads them, so they must be set before the quad is emitted. sprite_batch_begin
 * locks the buffer into the write cursor, an emitted quad moves the cursor and the counts on, and
 * sprite_batch_end unlocks the buffer.
 */
#include "render/resources/drawables.h"

#include <cstring>

#include "render/api/draws.h"
#include "render/camera/projection.h"
#include "render/resources/constants.h"

namespace vantor {

namespace rc = resource_constants;

namespace {
constexpr uint32_t kQuadVertices = 4;
// Corner offsets as signs of the half extents, and the corners' texture
// coordinates, in the order the quad is drawn.
constexpr float kCornerX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
constexpr float kCornerY[4] = {1.0f, 1.0f, -1.0f, -1.0f};
constexpr float kCornerU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
constexpr float kCornerV[4] = {1.0f, 1.0f, 0.0f, 0.0f};
}  // namespace

const PartDescription* drawable_part_get(const RenderObject* drawable) {
  return drawable->override_part ? drawable->override_part : drawable->part;
}

void drawable_set_matrix(RenderObject* drawable, const Mat44* m) {
  // The camera block's basis: the game camera's, not a screen camera
  // selected since.
  const Mat44& b = free_camera_matrix;
  // The dot product of the two matrices' third rows. With the threshold at 0, d = -0.5 leaves the
  // drawable shown, while d = 0 or d = 0.5 culls it.
  const float d = m->m[2][0] * b.m[2][0] + (m->m[2][1] * b.m[2][1] + (m->m[2][2] * b.m[2][2] + 0.0f * b.m[2][3]));
  // An unordered comparison culls.
  drawable->culled = rc::kSpriteFacingThreshold > d ? 0 : 1;
  drawable->matrix = *m;
}

void drawable_set_scale(RenderObject* drawable, const float v[4]) {
  const PartDescription* p = drawable_part_get(drawable);
  if (!p) return;
  for (int i = 0; i < 4; ++i) drawable->size[i] = v[i] * rc::kSpriteScaleFactor;
  // A size of 2 with a part scale of 0.5 gives a half width of 1. The result is stored, so a part
  // set later changes nothing until the scale is set again.
  drawable->half_width = drawable->size[0] * p->scale[0];
  drawable->half_height = drawable->size[1] * p->scale[1];
}

void drawable_reset_colour(RenderObject* drawable) {
  const PartDescription* p = drawable_part_get(drawable);
  if (!p) return;
  for (int i = 0; i < 4; ++i) drawable->colour[i] = p->colour[i];
}

void drawable_emit_quad(RenderObject* object) {
  if (object->removal_pending || object->hidden || object->batch == nullptr || object->culled) return;
  RenderBatch* batch = object->batch;
  const VertexBuffer* buffer = vertex_buffer_ref_get(&batch->buffer);
  if (batch->write_cursor == nullptr || buffer == nullptr) return;
  // A length of 200 bytes has room for 4 vertices of 48. With 4 already counted the next quad is
  // dropped whole, so no partial quad is written.
  const uint64_t room = uint64_t(buffer->length > 0 ? buffer->length : 0) / sizeof(SpriteVertex);
  if (uint64_t(batch->vertex_count) + kQuadVertices > room) return;
  const Mat44& w = object->matrix;
  for (uint32_t i = 0; i < kQuadVertices; ++i) {
    SpriteVertex v;
    v.position[0] = w.m[3][0];
    v.position[1] = w.m[3][1];
    v.position[2] = w.m[3][2];
    v.corner[0] = kCornerX[i] * object->half_width;
    v.corner[1] = kCornerY[i] * object->half_height;
    v.corner[2] = 0.0f;
    v.u = kCornerU[i];
    v.v = kCornerV[i];
    for (int k = 0; k < 4; ++k) v.colour[k] = object->colour[k];
    std::memcpy(batch->write_cursor, &v, sizeof v);
    batch->write_cursor += sizeof v;
    batch->vertex_count += 1;
  }
  batch->quad_count += 1;
}

void sprite_batch_begin(RenderBatch* batch) {
  batch->vertex_count = 0;
  batch->quad_count = 0;
  // Cleared before the lock, so a batch without a buffer keeps a null cursor and
  // drawable_emit_quad returns early.
  batch->write_cursor = nullptr;
  if (vertex_buffer_ref_get(&batch->buffer) != nullptr)
    batch->write_cursor = static_cast<uint8_t*>(vertex_buffer_lock_if_set(&batch->buffer, 0, 0));
}

void sprite_batch_end(RenderBatch* batch) { vertex_buffer_unlock_if_set(&batch->buffer); }

void sprite_batch_reset(RenderBatch* batch) {
  batch->write_cursor = nullptr;
  batch->vertex_count = 0;
  batch->quad_count = 0;
}

void vertex_holder_init(RenderBatch* batch) {
  batch->resource = nullptr;
  batch->write_cursor = nullptr;
  vertex_buffer_ref_init(&batch->buffer);
  batch->vertex_count = 0;
  batch->quad_count = 0;
}

}  // namespace vantor
