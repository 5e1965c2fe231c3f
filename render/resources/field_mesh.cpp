#include "render/resources/field_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/api/draws.h"
#include "render/api/scene_shape_build.h"
#include "render/resources/constants.h"
#include "render/resources/scene_params.h"
#include "render/batches/shape_drawing.h"

namespace vantor {

namespace rsc = resource_constants;

FieldMesh field_mesh;
VertexBufferRef field_mesh_line_buffer;
VertexBufferRef field_mesh_quad_buffer;
VertexBufferRef field_mesh_triangle_buffer;
FieldMeshOwner field_mesh_owner;
uint8_t field_mesh_wide_lines = rsc::kMeshWideLinesStart;
uint8_t field_mesh_refill_each_frame = rsc::kMeshRefillEachFrameStart;

namespace {

Vec4 add(const Vec4& a, const Vec4& b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 sub(const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 scaled(const Vec4& a, float k) { return Vec4{a.x * k, a.y * k, a.z * k, a.w * k}; }

void put3(float* out, const Vec4& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
void put2(float* out, float a, float b) {
  out[0] = a;
  out[1] = b;
}
void put4(float* out, const float* c) { std::copy(c, c + 4, out); }

// The geometry every link quad is built from.
struct LinkFrame {
  Vec4 pa, pb, d, side;
};

Vec4 edge_normal(const ShapePartRecord& p) {
  Vec4 n = scaled(add(p.rest_normal, p.normal_offset), rsc::kMeshEdgeLow);
  vec4_normalize(&n);
  return n;
}

// The frames of the first `count` links, in passes over all of them (each
// link's values as link_frame gives them): the ends, the directions, then
// the sides, so that the square roots of one link do not wait on another's.
const LinkFrame* link_frames(int32_t count) {
  static std::vector<LinkFrame> frames;
  if (frames.size() < size_t(count)) frames.resize(size_t(count));
  LinkFrame* f = frames.data();
  const MeshLink* links = field_mesh.links;
  for (int32_t i = 0; i < count; ++i) {
    const ShapePartRecord& a = *links[i].first;
    const ShapePartRecord& b = *links[i].second;
    f[i].pa = add(a.rest_position, a.normal_offset);
    f[i].pb = add(b.rest_position, b.normal_offset);
    f[i].d = sub(f[i].pb, f[i].pa);
  }
  for (int32_t i = 0; i < count; ++i) vec4_normalize_eps(&f[i].d);
  for (int32_t i = 0; i < count; ++i) {
    const Vec4& n = links[i].first->rest_normal;
    const Vec4& d = f[i].d;
    f[i].side = Vec4{std::fma(n.z, d.y, -(n.y * d.z)), std::fma(n.x, d.z, -(n.z * d.x)),
                     std::fma(n.y, d.x, -(n.x * d.y)), 0.0f};
  }
  for (int32_t i = 0; i < count; ++i) vec4_normalize_eps(&f[i].side);
  return f;
}

// The edge normal of a link's end: of the mesh's own point, worked out once
// for the point; of any other record, worked out here.
class EdgeNormals {
 public:
  EdgeNormals() {
    const int32_t n = std::max(field_mesh.point_count, 0);
    if (normals_.size() < size_t(n)) normals_.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) normals_[size_t(i)] = edge_normal(field_mesh.points[i]);
  }
  Vec4 of(const ShapePartRecord* p) const {
    const ShapePartRecord* first = field_mesh.points;
    if (first && p >= first && p < first + std::max(field_mesh.point_count, 0)) return normals_[size_t(p - first)];
    return edge_normal(*p);
  }

 private:
  static inline std::vector<Vec4> normals_;
};

void thin_links(ThinLineVertex* v, int32_t count, float w, const float colour[4]) {
  const float low = rsc::kMeshEdgeLow;
  const LinkFrame* frames = link_frames(count);
  const EdgeNormals normals;
  for (int32_t i = 0; i < count; ++i, v += 4) {
    const MeshLink& link = field_mesh.links[i];
    const LinkFrame& f = frames[i];
    const Vec4 na = normals.of(link.first), nb = normals.of(link.second);
    const Vec4 ws = scaled(f.side, w);
    put3(v[0].position, sub(sub(f.pa, ws), f.d));
    put3(v[1].position, sub(add(f.pa, ws), f.d));
    put3(v[2].position, add(add(f.pb, ws), f.d));
    put3(v[3].position, add(sub(f.pb, ws), f.d));
    put3(v[0].normal, na);
    put3(v[1].normal, na);
    put3(v[2].normal, nb);
    put3(v[3].normal, nb);
    put2(v[0].edge, 1.0f, low);
    put2(v[1].edge, 1.0f, 1.0f);
    put2(v[2].edge, 1.0f, 1.0f);
    put2(v[3].edge, 1.0f, low);
    for (int k = 0; k < 4; ++k) put4(v[k].colour, colour);
  }
}

void wide_links(WideVertex* v, int32_t count, float w, const float colour[4]) {
  const float low = rsc::kMeshEdgeLow;
  const LinkFrame* frames = link_frames(count);
  for (int32_t i = 0; i < count; ++i, v += 4) {
    const LinkFrame& f = frames[i];
    const Vec4 a = sub(f.pa, f.d), b = add(f.pb, f.d);
    const Vec4 minus = scaled(f.side, -1.0f);
    const Vec4* ends[4] = {&a, &a, &b, &b};
    const Vec4* sides[4] = {&minus, &f.side, &f.side, &minus};
    static const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      put3(v[k].position, *ends[k]);
      v[k].one = 1.0f;
      put3(v[k].offset, *sides[k]);
      v[k].size = w;
      put4(v[k].colour, colour);
      put2(v[k].corner, corners[k][0], corners[k][1]);
      put2(v[k].edge, 1.0f, k == 0 || k == 3 ? low : 1.0f);
    }
  }
}

void wide_points(WideVertex* v, int32_t count, const FieldMeshStyle& style) {
  const Mat44* view = active_view_matrix_get();
  const float a = view->m[0][2], b = view->m[1][2];
  const float low = rsc::kMeshEdgeLow;
  const float corner_xy[4][2] = {{low, low}, {1.0f, low}, {1.0f, 1.0f}, {low, 1.0f}};
  const float depth[4] = {-(a + b), a - b, a + b, b - a};
  static const float pairs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int32_t i = 0; i < count; ++i, v += 4) {
    const ShapePartRecord& p = field_mesh.points[i];
    const Vec4 at = add(p.rest_position, p.normal_offset);
    for (int k = 0; k < 4; ++k) {
      put3(v[k].position, at);
      v[k].one = 1.0f;
      v[k].offset[0] = corner_xy[k][0];
      v[k].offset[1] = corner_xy[k][1];
      v[k].offset[2] = depth[k];
      v[k].size = style.point_size;
      put4(v[k].colour, style.point_colour);
      put2(v[k].corner, pairs[k][0], pairs[k][1]);
    }
  }
}

void surface_vertex(SurfaceVertex* v, const ShapePartRecord* p, const float colour[4]) {
  put3(v->position, p->rest_position);
  put3(v->normal, p->rest_normal);
  put3(v->normal_again, p->rest_normal);
  put4(v->colour, colour);
}

// What fits of `wanted` items of `per_item` vertices from vertex `first`.
int32_t fitting(int32_t capacity, int32_t first, int32_t per_item, int32_t wanted) {
  return std::clamp((capacity - first) / per_item, 0, std::max(wanted, 0));
}

}  // namespace

int32_t field_mesh_vertex_capacity(const VertexBufferRef* ref, int32_t stride) {
  const VertexBuffer* b = vertex_buffer_ref_get(ref);
  return b && b->length > 0 && stride > 0 ? b->length / stride : 0;
}

int32_t field_mesh_line_buffer_create(FieldMeshOwner* owner) {
  const int64_t points = std::max(field_mesh.point_count, 0), links = std::max(field_mesh.link_count, 0);
  int64_t size;
  uint32_t format;
  if (field_mesh_wide_lines) {
    owner->links_shown = scene_mode != 2 ? 1 : 0;
    size = (scene_mode == 2 ? points : points + links) * rsc::kWideQuadBytes;
    format = rsc::kWideLineFormat;
  } else {
    size = links * rsc::kThinQuadBytes;
    format = rsc::kThinLineFormat;
  }
  // A mesh too large for one buffer gets none.
  if (size > INT32_MAX) size = 0;
  return vertex_buffer_holder_recreate(&field_mesh_line_buffer, int32_t(size), format, rsc::kMeshBufferKind);
}

void field_mesh_release() {
  delete[] field_mesh.points;
  field_mesh.points = nullptr;
  field_mesh.point_count = 0;
  delete[] field_mesh.links;
  field_mesh.links = nullptr;
  field_mesh.link_count = 0;
  delete[] field_mesh.quads;
  field_mesh.quads = nullptr;
  field_mesh.quad_count = 0;
  delete[] field_mesh.triangles;
  field_mesh.triangles = nullptr;
  field_mesh.triangle_count = 0;
  vertex_buffer_holder_release(&field_mesh_line_buffer.buffer);
  vertex_buffer_holder_release(&field_mesh_quad_buffer.buffer);
  vertex_buffer_holder_release(&field_mesh_triangle_buffer.buffer);
}

void field_mesh_fill(FieldMeshOwner* owner, bool force) {
  if (!field_mesh_style_get()) return;
  if (field_mesh.rebuild_requested) {
    field_mesh.rebuild_requested = 0;
    field_mesh_release();
    scene_shape_mesh_build(owner);
  } else if (!field_mesh_refill_each_frame && !force) {
    return;
  }
  // The build may have replaced the style block; read it again.
  const FieldMeshStyle* style = field_mesh_style_get();
  if (!style) return;
  const float w = style->link_half_width, k = style->link_intensity;
  const float link_colour[4] = {style->link_colour[0] * k, style->link_colour[1] * k, style->link_colour[2] * k,
                                style->link_alpha};
  const int32_t links = std::max(field_mesh.link_count, 0), points = std::max(field_mesh.point_count, 0);
  bool short_buffer = false;

  if (!field_mesh_wide_lines) {
    if (owner->links_shown) {
      auto* v = static_cast<ThinLineVertex*>(vertex_buffer_lock_if_set(&field_mesh_line_buffer, 0, 0));
      if (v && links > 0) {
        const int32_t n = fitting(field_mesh_vertex_capacity(&field_mesh_line_buffer, rsc::kThinVertexBytes), 0, 4, links);
        short_buffer |= n < links;
        thin_links(v, n, w, link_colour);
      }
      vertex_buffer_unlock_if_set(&field_mesh_line_buffer);
    }
  } else {
    auto* v = static_cast<WideVertex*>(vertex_buffer_lock_if_set(&field_mesh_line_buffer, 0, 0));
    if (v) {
      const int32_t capacity = field_mesh_vertex_capacity(&field_mesh_line_buffer, rsc::kWideVertexBytes);
      if (owner->links_shown && links > 0) {
        const int32_t n = fitting(capacity, 0, 4, links);
        short_buffer |= n < links;
        wide_links(v, n, w, link_colour);
      }
      if (points > 0) {
        const int32_t first = owner->links_shown ? 4 * links : 0;
        const int32_t n = fitting(capacity, first, 4, points);
        short_buffer |= n < points;
        wide_points(v + first, n, *style);
      }
    }
    vertex_buffer_unlock_if_set(&field_mesh_line_buffer);
  }

  const float s = rsc::kMeshCellColourScale;
  const float cell_colour[4] = {style->cell_colour[0] * s, style->cell_colour[1] * s, style->cell_colour[2] * s,
                                style->cell_alpha};
  if (auto* v = static_cast<SurfaceVertex*>(vertex_buffer_lock_if_set(&field_mesh_quad_buffer, 0, 0))) {
    const int32_t n = fitting(field_mesh_vertex_capacity(&field_mesh_quad_buffer, rsc::kSurfaceVertexBytes), 0, 4,
                              field_mesh.quad_count);
    short_buffer |= n < std::max(field_mesh.quad_count, 0);
    for (int32_t i = 0; i < n; ++i, v += 4) {
      const MeshCell& c = field_mesh.quads[i];
      const ShapePartRecord* corners[4] = {c.corner0, c.corner1, c.corner2, c.corner3};
      for (int j = 0; j < 4; ++j) surface_vertex(&v[j], corners[j], cell_colour);
    }
    vertex_buffer_unlock_if_set(&field_mesh_quad_buffer);
  }
  if (auto* v = static_cast<SurfaceVertex*>(vertex_buffer_lock_if_set(&field_mesh_triangle_buffer, 0, 0))) {
    const int32_t n = fitting(field_mesh_vertex_capacity(&field_mesh_triangle_buffer, rsc::kSurfaceVertexBytes), 0, 3,
                              field_mesh.triangle_count);
    short_buffer |= n < std::max(field_mesh.triangle_count, 0);
    for (int32_t i = 0; i < n; ++i, v += 3) {
      const ShapeTriangleRecord& t = field_mesh.triangles[i];
      const ShapePartRecord* corners[3] = {t.corner0, t.corner1, t.corner2};
      for (int j = 0; j < 3; ++j) surface_vertex(&v[j], corners[j], cell_colour);
    }
    vertex_buffer_unlock_if_set(&field_mesh_triangle_buffer);
  }
  // A buffer sized for other settings (the wide setting or links_shown
  // changed since the build): the next fill builds it again.
  if (short_buffer) field_mesh.rebuild_requested = 1;
}

}  // namespace vantor
