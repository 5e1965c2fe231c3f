// The play field's mass-and-link mesh: points, links and two kinds of
// surface cells, and the three vertex buffers its fill writes from them
// every frame: one quad per link (and in wide-line mode one per point), one
// per quad cell and one triangle per triangle cell. The scene's mesh build
// (render/api/scene_shape_build.h) makes the arrays and buffers; a pending
// rebuild is carried out by the fill.
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"
#include "render/api/buffers.h"

namespace vantor {

struct FieldMesh {
  ShapePartRecord* points = nullptr;
  ShapeLinkRecord* links = nullptr;
  ShapeQuadRecord* quads = nullptr;
  ShapeTriangleRecord* triangles = nullptr;
  int32_t point_count = 0;
  int32_t link_count = 0;
  int32_t quad_count = 0;
  int32_t triangle_count = 0;
  // Set where the mesh must be built again; consumed by the fill.
  uint8_t rebuild_requested = 0;
};
extern FieldMesh field_mesh;
extern VertexBufferRef field_mesh_line_buffer;
extern VertexBufferRef field_mesh_quad_buffer;
extern VertexBufferRef field_mesh_triangle_buffer;

// The object the fill and the draw are handed; no links are written or
// drawn while links_shown is 0.
struct FieldMeshOwner {
  uint8_t links_shown = 0;
};
extern FieldMeshOwner field_mesh_owner;

// Wide lines (64-byte link quads and point quads) or thin ones (56-byte
// link quads), and a rewrite of the buffers at every fill.
extern uint8_t field_mesh_wide_lines;
extern uint8_t field_mesh_refill_each_frame;

// The vertex layouts the fill writes.
struct ThinLineVertex {
  float position[3];
  float normal[3];
  float unused[2];
  float edge[2];
  float colour[4];
};
struct WideVertex {
  float position[3];
  float one;
  float offset[3];  // the side for a link, the corner and depth term for a point
  float size;       // the half width or the point size
  float colour[4];
  float corner[2];
  float edge[2];
};
struct SurfaceVertex {
  float position[3];
  float unused;
  float normal[3];
  float normal_again[3];
  float colour[4];
};
static_assert(sizeof(ThinLineVertex) == 56 && sizeof(WideVertex) == 64 && sizeof(SurfaceVertex) == 56);

// (Re)creates the line buffer for the current counts: wide, 256 bytes per
// point and per link (points only in scene mode 2, which also clears
// links_shown; it is set otherwise); thin, 224 bytes per link. 1.
int32_t field_mesh_line_buffer_create(FieldMeshOwner* owner);
// Frees the four arrays and the three buffers.
void field_mesh_release();
// Writes the buffers from the mesh (after a pending rebuild) when a rebuild
// was pending, the refill setting is on, or force is set; nothing without a
// style. Writes never pass a buffer's end: what does not fit is left out
// and a rebuild requested.
void field_mesh_fill(FieldMeshOwner* owner, bool force);
// Tests: false keeps the fill on its field-by-field writes; answers whether
// its whole-store form exists here.
bool field_mesh_allow_whole_stores(bool allowed);
// How many vertices of the stride the referenced buffer holds (0 for none).
int32_t field_mesh_vertex_capacity(const VertexBufferRef* ref, int32_t stride);

}  // namespace vantor
