/*
 * Packs vertices back to back into a block of memory, in a layout set by the attribute flags in
 * force as each one is written. Begin clears counters and flags, a setter stores a value and
 * raises its flag, and a vertex call copies the position and the flagged values, then moves the
 * write offset on. A value stays in force for later vertices until it is set again. Flags should
 * settle before the first vertex, because raising one midway changes the size of those that
 * follow. Nothing here submits a draw: filling up is only signalled, through flush_requests and
 * dropped_vertices.
 */
#include "render/immediate/imm_builder.h"

#include <cstring>

#include "platform/maths/float_convert.h"
#include "render/immediate/constants.h"

namespace vantor {
namespace ic = immediate_constants;

namespace {

// The copy works at an unaligned address, and the reference moves the caller's write pointer on.
void put_float(uint8_t*& p, float v) {
  std::memcpy(p, &v, 4);
  p += 4;
}
void put_word(uint8_t*& p, uint32_t v) {
  std::memcpy(p, &v, 4);
  p += 4;
}

// Other types never report a boundary, so for them only a dropped vertex raises a flush request.
bool completes_primitive(int32_t type, uint32_t count) {
  switch (type) {
    case ic::kTriangleList: return count % 3 == 0;
    case ic::kQuads: return count % 4 == 0;
    case ic::kLineList: return count % 2 == 0;
    default: return false;
  }
}

void raise_flush_if_full(ImmediateBuilder* b) {
  // Signed, so a capacity below the headroom gives a negative threshold, not a huge one. With
  // capacity 1000 and headroom 100, a triangle ending at byte 904 raises a request, while its
  // second vertex at the same offset would not.
  const int32_t threshold = int32_t(b->vertex_capacity) - ic::kFlushHeadroom;
  if (int32_t(b->vertex_bytes) >= threshold && completes_primitive(b->primitive_type, b->vertex_count))
    b->flush_requests += 1;
}

void line(ImmediateBuilder* b, float x0, float y0, float z0, float x1, float y1, float z1) {
  imm_vertex3(b, x0, y0, z0);
  imm_vertex3(b, x1, y1, z1);
}

}  // namespace

// The object caches hold bare pointers that this reset forgets without releasing, so a builder in
// use has its device objects released first.
void imm_builder_construct(ImmediateBuilder* b) {
  *b = ImmediateBuilder{};
  // Only the limits are set here. vertex_memory stays null until it is allocated elsewhere, and
  // vertices sent before then are dropped and counted.
  b->vertex_capacity = ic::kVertexCapacity;
  b->index_capacity = ic::kIndexCapacity;
  vec3_make(&b->camera_eye, 0.0f, 0.0f, 0.0f);
  vec3_make(&b->camera_target, 0.0f, 0.0f, 0.0f);
  vec3_make(&b->camera_up, 0.0f, 1.0f, 0.0f);
  mat44_identity(&b->screen_projection);
  mat44_identity(&b->camera_matrix);
}

bool imm_begin(ImmediateBuilder* b, int32_t type) {
  if (b->in_primitive || b->setup_failed) return false;
  b->primitive_type = type;
  b->vertex_bytes = 0;
  b->vertex_count = 0;
  b->index_bytes = 0;
  b->index_count = 0;
  b->position_size = 0;
  b->has_packed_normal = 0;
  b->has_normal = 0;
  // A colour set before begin is not written: the setter has to be called again inside the
  // primitive to raise the flag.
  b->has_packed_colour = 0;
  b->has_colour = 0;
  b->has_texcoord = 0;
  b->spare_attribute_flag = 0;
  std::memset(b->stat_words, 0, sizeof b->stat_words);
  // Requests and drops belong to one primitive, so a caller reads them before beginning the next.
  b->flush_requests = 0;
  b->dropped_vertices = 0;
  b->in_primitive = 1;
  return true;
}

bool imm_begin_quads(ImmediateBuilder* b) { return imm_begin(b, ic::kQuads); }

void imm_end(ImmediateBuilder* b) {
  if (b->in_primitive) b->in_primitive = 0;
}

namespace {

// Must agree with what the vertex writers store, since the capacity test relies on it. A packed
// normal or colour takes precedence over its float form. Two components, a packed colour and a
// texture coordinate take 8 + 4 + 8 = 20 bytes.
[[gnu::always_inline]] inline uint32_t vertex_size(const ImmediateBuilder* b, uint32_t n) {
  uint32_t size = (n >= 2 && n <= 4) ? 4 * n : 0;
  if (b->has_packed_normal)
    size += 4;
  else if (b->has_normal)
    size += 12;
  if (b->has_packed_colour)
    size += 4;
  else if (b->has_colour)
    size += 16;
  if (b->has_texcoord) size += 8;
  return size;
}

[[gnu::always_inline]] inline void vertex(ImmediateBuilder* b, uint32_t n, float x, float y, float z, float w) {
  // The memory is never overrun: a vertex that does not fit is dropped, and
  // the caller is asked to drain.
  const uint64_t end = uint64_t(b->vertex_bytes) + vertex_size(b, n);
  if (b->vertex_memory == nullptr || end > b->vertex_capacity) {
    b->dropped_vertices += 1;
    // Raised only from zero, so a run of dropped vertices adds one request, not one for each.
    if (b->flush_requests == 0) b->flush_requests = 1;
    return;
  }
  b->position_size = n;
  uint8_t* p = b->vertex_memory.get() + b->vertex_bytes;
  if (n >= 2 && n <= 4) {
    put_float(p, x);
    put_float(p, y);
    if (n >= 3) put_float(p, z);
    if (n == 4) put_float(p, w);
  }
  if (b->has_packed_normal) {
    put_word(p, b->packed_normal);
  } else if (b->has_normal) {
    for (float v : b->normal) put_float(p, v);
  }
  if (b->has_packed_colour) {
    put_word(p, b->packed_colour);
  } else if (b->has_colour) {
    for (float v : b->colour) put_float(p, v);
  }
  if (b->has_texcoord) {
    put_float(p, b->texcoord[0]);
    put_float(p, b->texcoord[1]);
  }
  b->vertex_bytes = uint32_t(p - b->vertex_memory.get());
  b->vertex_count += 1;
  // A quad is drawn as two triangles of three indices: 8 vertices count 12 indices, and a ninth
  // adds none until its quad is complete.
  if (b->primitive_type == ic::kQuads && b->vertex_count % 4 == 0) b->index_count += 6;
  raise_flush_if_full(b);
}

}  // namespace

uint32_t imm_vertex_size(const ImmediateBuilder* b, uint32_t n) { return vertex_size(b, n); }

void imm_vertex(ImmediateBuilder* b, uint32_t n, float x, float y, float z, float w) { vertex(b, n, x, y, z, w); }

void imm_vertex2(ImmediateBuilder* b, float x, float y) { imm_vertex(b, 2, x, y, 0.0f, 0.0f); }
void imm_vertex3(ImmediateBuilder* b, float x, float y, float z) { imm_vertex(b, 3, x, y, z, 0.0f); }
void imm_vertex4(ImmediateBuilder* b, float x, float y, float z, float w) { imm_vertex(b, 4, x, y, z, w); }

void imm_vertex2_colour(ImmediateBuilder* b, float x, float y, uint32_t argb) {
  imm_set_colour(b, argb);
  imm_vertex(b, 2, x, y, 0.0f, 0.0f);
}
void imm_vertex2_uv(ImmediateBuilder* b, float x, float y, float u, float v) {
  imm_set_texcoord(b, u, v);
  imm_vertex(b, 2, x, y, 0.0f, 0.0f);
}
void imm_quad2_uv(ImmediateBuilder* b, uint32_t argb, float x0, float y0, float x1, float y1, float u0, float v0,
                  float u1, float v1) {
  const float corners[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
  imm_set_colour(b, argb);
  b->has_texcoord = 1;
  // Measured after both flags are up, as they change the result: without a normal a corner takes
  // 20 bytes and the quad 80.
  const uint32_t size = vertex_size(b, 2);
  uint8_t* memory = b->vertex_memory.get();
  // When the four do not fit together, they go one at a time, so the corners that still fit are
  // stored and the rest are counted as dropped.
  if (memory == nullptr || uint64_t(b->vertex_bytes) + 4 * uint64_t(size) > b->vertex_capacity) {
    for (const auto& c : corners) {
      imm_set_texcoord(b, c[2], c[3]);
      vertex(b, 2, c[0], c[1], 0.0f, 0.0f);
    }
    return;
  }
  // All four fit. The vertex memory is its own allocation, so the flags
  // and counters are read once and written back after the four.
  const bool packed_normal = b->has_packed_normal != 0, normal = b->has_normal != 0;
  const uint32_t packed = b->packed_normal;
  const float n[3] = {b->normal[0], b->normal[1], b->normal[2]};
  const bool quads = b->primitive_type == ic::kQuads;
  const int32_t threshold = int32_t(b->vertex_capacity) - ic::kFlushHeadroom;
  uint32_t bytes = b->vertex_bytes, count = b->vertex_count, indices = b->index_count, flushes = b->flush_requests;
  for (const auto& c : corners) {
    uint8_t* p = memory + bytes;
    put_float(p, c[0]);
    put_float(p, c[1]);
    if (packed_normal) {
      put_word(p, packed);
    } else if (normal) {
      for (float v : n) put_float(p, v);
    }
    // No test is needed: imm_set_colour above raised the packed flag, which outranks a float
    // colour.
    put_word(p, argb);
    put_float(p, c[2]);
    put_float(p, c[3]);
    bytes += size;
    count += 1;
    // Tested per corner because the count may not start on a multiple of four, in which case a
    // quad completes partway through this loop.
    if (quads && count % 4 == 0) indices += 6;
    if (int32_t(bytes) >= threshold && completes_primitive(b->primitive_type, count)) flushes += 1;
  }
  b->position_size = 2;
  // Leaves the last corner's coordinate, (x0, y1), as the current one, as four separate calls
  // would.
  b->texcoord[0] = u0;
  b->texcoord[1] = v1;
  b->vertex_bytes = bytes;
  b->vertex_count = count;
  b->index_count = indices;
  b->flush_requests = flushes;
}
void imm_vertex2_colour_uv(ImmediateBuilder* b, float x, float y, uint32_t argb, float u, float v) {
  imm_set_colour(b, argb);
  imm_set_texcoord(b, u, v);
  imm_vertex(b, 2, x, y, 0.0f, 0.0f);
}
void imm_vertex3_colour(ImmediateBuilder* b, float x, float y, float z, uint32_t argb) {
  imm_set_colour(b, argb);
  imm_vertex(b, 3, x, y, z, 0.0f);
}
void imm_vertex3_uv(ImmediateBuilder* b, float x, float y, float z, float u, float v) {
  imm_set_texcoord(b, u, v);
  imm_vertex(b, 3, x, y, z, 0.0f);
}
void imm_vertex3_colour_uv(ImmediateBuilder* b, float x, float y, float z, uint32_t argb, float u, float v) {
  imm_set_colour(b, argb);
  imm_set_texcoord(b, u, v);
  imm_vertex(b, 3, x, y, z, 0.0f);
}

void imm_set_colour(ImmediateBuilder* b, uint32_t argb) {
  b->packed_colour = argb;
  b->has_packed_colour = 1;
}

// A factor from 0 to 1 keeps each channel within its byte: 0xFF804020 at 0.5 becomes 0xFF402010. A
// product above 255 carries bits into the channel above it.
void imm_set_colour_scaled(ImmediateBuilder* b, uint32_t argb, float factor) {
  const uint32_t a = argb >> 24;
  const uint32_t r = uint32_t(float_to_int32_saturating(float((argb >> 16) & 0xFF) * factor));
  const uint32_t g = uint32_t(float_to_int32_saturating(float((argb >> 8) & 0xFF) * factor));
  const uint32_t bl = uint32_t(float_to_int32_saturating(float(argb & 0xFF) * factor));
  uint32_t word = ((a << 8) | r) & 0xFFFFFF;
  word = ((word << 8) | g) & 0xFFFFFF;
  word = (word << 8) | bl;
  imm_set_colour(b, word);
}

void imm_set_texcoord(ImmediateBuilder* b, float u, float v) {
  b->texcoord[0] = u;
  b->texcoord[1] = v;
  b->has_texcoord = 1;
}

void imm_set_screen_size(ImmediateBuilder* b, int32_t width, int32_t height) {
  // A new builder already has size 0 by 0, so asking for that keeps the identity projection and
  // never builds one of zero extent.
  if (width == b->screen_width && height == b->screen_height) return;
  mat44_ortho_off_center_rh(&b->screen_projection, 0.0f, float(width), 0.0f, float(height), 0.0f, 1.0f);
  b->screen_width = width;
  b->screen_height = height;
}

void imm_set_camera(ImmediateBuilder* b, const Vec3* eye, const Vec3* target, const Vec3* up, float a, float b_value,
                    const Mat44* matrix) {
  imm_set_camera_values(b, eye->x, eye->y, eye->z, target->x, target->y, target->z, up->x, up->y, up->z, a, b_value,
                        matrix);
}

// Everything is copied, so the caller's vectors and matrix need not outlive the call.
void imm_set_camera_values(ImmediateBuilder* b, float ex, float ey, float ez, float tx, float ty, float tz, float ux,
                           float uy, float uz, float a, float b_value, const Mat44* matrix) {
  vec3_make(&b->camera_eye, ex, ey, ez);
  vec3_make(&b->camera_target, tx, ty, tz);
  vec3_make(&b->camera_up, ux, uy, uz);
  b->camera_value_a = a;
  b->camera_value_b = b_value;
  std::memcpy(&b->camera_matrix, matrix, sizeof(Mat44));
}

// Six vertices of three components. The last axis colour stays current for whatever is emitted
// next.
void imm_draw_axes(ImmediateBuilder* b) {
  imm_set_colour(b, ic::kAxisX);
  line(b, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
  imm_set_colour(b, ic::kAxisY);
  line(b, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
  imm_set_colour(b, ic::kAxisZ);
  line(b, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

void imm_draw_grid(ImmediateBuilder* b, int32_t n, float height, float spacing, bool centred) {
  // Multiplied as unsigned so that a large n wraps instead of overflowing a signed value; a range
  // that ends up reversed, as for a centred negative n, draws nothing.
  const int32_t l = int32_t(uint32_t(n) * 16u);
  const int32_t from = centred ? -l : 0;
  const int32_t to = centred ? l : int32_t(uint32_t(l) * 2u);
  if (to < from) return;
  auto at = [spacing](int32_t k) { return float(k) * spacing; };
  const float lo = at(from), hi = at(to);
  const struct {
    uint32_t colour;
    int32_t step;
  } passes[2] = {{ic::kGridFine, 1}, {ic::kGridCoarse, ic::kGridCoarseStep}};
  // Coarse lines repeat positions the fine pass already covered and come after it. For n = 1 each
  // direction gets 33 fine and 3 coarse lines, 72 lines or 144 vertices in all. The loops do not
  // look at flush_requests, so lines beyond the vertex memory are dropped.
  for (const auto& pass : passes) {
    imm_set_colour(b, pass.colour);
    // The counter is 64-bit so that stepping past a bound near the 32-bit maximum still ends the
    // loop.
    for (int64_t k = from; k <= to; k += pass.step) line(b, at(int32_t(k)), height, lo, at(int32_t(k)), height, hi);
    for (int64_t k = from; k <= to; k += pass.step) line(b, lo, height, at(int32_t(k)), hi, height, at(int32_t(k)));
  }
}

}  // namespace vantor
