// The immediate primitive builder: a caller begins a primitive, sets
// per-vertex attributes, emits vertices one call at a time and ends it. The
// builder packs each vertex into its vertex memory in the layout its
// attribute flags give (position, normal, colour, texture coordinate, each
// only when its flag is set), counts vertices and quad indices, and raises a
// flush request when the memory is nearly full at a primitive boundary. It
// also keeps a screen projection for a screen size and a camera block. Its
// device objects are set up, looked up and released by imm_device.h.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "kiln/gfx/gfx.h"
#include "render/math/render_math.h"

namespace vantor {

// Device objects by format key: declarations, vertex or pixel shaders.
using ImmObjectCache = std::map<uint32_t, kiln::gfx::Resource*>;

struct ImmediateBuilder {
  uint32_t vertex_capacity = 0;
  uint32_t vertex_bytes = 0;
  std::unique_ptr<uint8_t[]> vertex_memory;
  uint32_t vertex_count = 0;
  uint32_t index_capacity = 0;
  uint32_t index_bytes = 0;
  std::unique_ptr<uint8_t[]> index_memory;
  uint32_t index_count = 0;  // 6 for every completed quad
  uint8_t in_primitive = 0;
  uint8_t spare_flag = 0;
  int32_t primitive_type = 0;  // 2 lines, 4 triangles, -1 quads
  uint32_t position_size = 0;  // the component count of the last vertex
  uint8_t has_packed_normal = 0;
  uint32_t packed_normal = 0;
  uint8_t has_normal = 0;
  float normal[3] = {};
  uint8_t has_packed_colour = 0;
  uint32_t packed_colour = 0;  // ARGB, alpha in the top byte
  uint8_t has_colour = 0;
  float colour[4] = {};
  uint8_t has_texcoord = 0;
  float texcoord[2] = {};
  uint8_t spare_attribute_flag = 0;
  int32_t screen_width = 0, screen_height = 0;
  Vec3 camera_eye, camera_target, camera_up;
  float camera_value_a = 0.0f, camera_value_b = 0.0f;
  Mat44 screen_projection;
  Mat44 camera_matrix;
  uint32_t stat_words[4] = {};
  uint32_t flush_requests = 0;
  ImmObjectCache decl_cache;
  ImmObjectCache vertex_shader_cache;
  ImmObjectCache pixel_shader_cache;
  uint8_t device_flag_a = 0;
  uint32_t device_words_a[3] = {};
  uint8_t device_flag_b = 0;
  uint32_t device_words_b[3] = {};
  kiln::gfx::GpuBuffer* quad_index_buffer = nullptr;
  // Vertices refused because they would have passed vertex_capacity.
  uint32_t dropped_vertices = 0;
  // Set when the device set-up returned 0: no primitive begins then.
  uint8_t setup_failed = 0;
};

void imm_builder_construct(ImmediateBuilder* b);

// False, changing nothing, while a primitive is open or after a failed
// set-up. Clears the counters and the attribute flags (not their values).
bool imm_begin(ImmediateBuilder* b, int32_t type);
bool imm_begin_quads(ImmediateBuilder* b);
// Closes the primitive; draws nothing and keeps the counters.
void imm_end(ImmediateBuilder* b);

// One vertex of n position components (2 to 4 are written, other n write no
// position) followed by the attributes whose flags are set. A vertex that
// would pass vertex_capacity is dropped and counted in dropped_vertices; the
// flush request is then raised.
void imm_vertex(ImmediateBuilder* b, uint32_t n, float x, float y, float z, float w);
void imm_vertex2(ImmediateBuilder* b, float x, float y);
void imm_vertex3(ImmediateBuilder* b, float x, float y, float z);
void imm_vertex4(ImmediateBuilder* b, float x, float y, float z, float w);
void imm_vertex2_colour(ImmediateBuilder* b, float x, float y, uint32_t argb);
void imm_vertex2_uv(ImmediateBuilder* b, float x, float y, float u, float v);
void imm_vertex2_colour_uv(ImmediateBuilder* b, float x, float y, uint32_t argb, float u, float v);
// The colour, then the corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) with
// their texture coordinates, as imm_set_colour and four imm_vertex2_uv.
void imm_quad2_uv(ImmediateBuilder* b, uint32_t argb, float x0, float y0, float x1, float y1, float u0, float v0,
                  float u1, float v1);
void imm_vertex3_colour(ImmediateBuilder* b, float x, float y, float z, uint32_t argb);
void imm_vertex3_uv(ImmediateBuilder* b, float x, float y, float z, float u, float v);
void imm_vertex3_colour_uv(ImmediateBuilder* b, float x, float y, float z, uint32_t argb, float u, float v);

// The bytes one vertex takes with the current flags and n components.
uint32_t imm_vertex_size(const ImmediateBuilder* b, uint32_t n);

void imm_set_colour(ImmediateBuilder* b, uint32_t argb);
// Alpha kept, each colour channel times factor, truncated toward zero.
void imm_set_colour_scaled(ImmediateBuilder* b, uint32_t argb, float factor);
void imm_set_texcoord(ImmediateBuilder* b, float u, float v);
// Rebuilds the projection (0..width, 0..height, depth 0..1) only when the
// size changes.
void imm_set_screen_size(ImmediateBuilder* b, int32_t width, int32_t height);
void imm_set_camera(ImmediateBuilder* b, const Vec3* eye, const Vec3* target, const Vec3* up, float a, float b_value,
                    const Mat44* matrix);
void imm_set_camera_values(ImmediateBuilder* b, float ex, float ey, float ez, float tx, float ty, float tz, float ux,
                           float uy, float uz, float a, float b_value, const Mat44* matrix);

// Line sets emitted into an open line-list primitive: the three unit axes in
// red, green and blue, and a ground grid in the plane y = height with fine
// lines every spacing and coarse lines every 16 spacings, from -16n to 16n
// when centred, else from 0 to 32n.
void imm_draw_axes(ImmediateBuilder* b);
void imm_draw_grid(ImmediateBuilder* b, int32_t n, float height, float spacing, bool centred);

}  // namespace vantor
