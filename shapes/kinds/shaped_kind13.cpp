#include "shapes/kinds/shaped_kind13.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

// Plain comparisons, so a NaN falls the way the field has always let it.
inline float max_of(float a, float b) { return a > b ? a : b; }
inline float min_of(float a, float b) { return a < b ? a : b; }

}  // namespace

ShapedKind13::ShapedKind13(const KindDefinition* definition, float spacing)
    : half_width(definition->kind_values[0]),
      half_height(definition->kind_values[1]),
      cutout_half_width(definition->kind_values[2]),
      cutout_half_height(definition->kind_values[3]),
      cutout_offset(definition->kind_values[4]),
      mesh_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  bounds = Vec4{half_width, half_height, 0.0f, 0.0f};
}

ShapedKind13::~ShapedKind13() { kind_base_destroy(this); }

int32_t ShapedKind13::get_kind() const { return kKind13Word; }

float kind13_cutout_distance(const ShapedKind13* k, const Vec4* p) {
  const float a = k->cutout_half_width, d = k->cutout_offset;
  const float dy = max_of(std::fabs(p->y) - k->cutout_half_height, 0.0f);
  const float d_left = max_of(std::fabs(p->x + d) - a, 0.0f);
  const float d_right = max_of(std::fabs(p->x - d) - a, 0.0f);
  return min_of(max_of(dy, d_left), max_of(dy, d_right));
}

int32_t kind13_point_in_block(const ShapedKind13* k, const Vec4* p, float side) {
  return std::fabs(p->y) < k->cutout_half_height &&
                 std::fabs(p->x - k->cutout_offset * side) < k->cutout_half_width
             ? 1
             : 0;
}

int32_t kind13_block_push_out(const ShapedKind13* k, Vec4* p, Vec4* n, float r, float side) {
  const float u = shape_tuning().default_normal_z;
  const float a = k->cutout_half_width, b = k->cutout_half_height;
  const float cx = k->cutout_offset * side;
  const float dx = p->x - cx;
  if (std::fabs(dx) > a + r || std::fabs(p->y) > b + r) return 0;
  const float ex = std::fabs(dx) - a;
  const float ey = std::fabs(p->y) - b;
  if (ex > 0.0f && ey > 0.0f) {
    // Off a corner: only the round of the radius about it touches.
    if (std::fma(ex, ex, ey * ey) > r * r) return 0;
    const float qx = dx > 0.0f ? cx + a : cx - a;
    const float qy = p->y > 0.0f ? b : -b;
    Vec4 d{p->x - qx, p->y - qy, 0.0f, 0.0f};
    vec4_normalize_eps(&d);
    *n = d;
    p->x = qx + r * d.x;
    p->y = qy + r * d.y;
    return 1;
  }
  // Out along the axis it lies furthest outside on; y wins a tie.
  if (ex > ey) {
    if (dx > 0.0f) {
      p->x = cx + (a + r);
      *n = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
    } else {
      p->x = cx - (a + r);
      *n = Vec4{u, 0.0f, 0.0f, 0.0f};
    }
  } else if (p->y > 0.0f) {
    p->y = b + r;
    *n = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
  } else {
    p->y = -(b + r);
    *n = Vec4{0.0f, u, 0.0f, 0.0f};
  }
  return 1;
}

int32_t ShapedKind13::keep_disc_inside(Vec4* p, Vec4* n, int32_t*, float r) {
  const ShapeTuning& t = shape_tuning();
  const float w = half_width, h = half_height, u = t.default_normal_z;
  *n = Vec4{};
  bool contact = false;
  if (p->x - r < -w) {
    p->x = r - w;
    n->x = 1.0f;
    contact = true;
  } else if (p->x + r > w) {
    p->x = w - r;
    n->x = u;
    contact = true;
  }
  // Pushed along both axes, the push is the diagonal.
  const float g = 1.0f / float(std::sqrt(t.corner_divisor));
  if (p->y - r < -h) {
    p->y = r - h;
    n->x = n->x * g;
    n->y = contact ? g : 1.0f;
    contact = true;
  } else if (p->y + r > h) {
    p->y = h - r;
    n->x = n->x * g;
    n->y = contact ? -g : u;
    contact = true;
  }
  if (contact) return true;
  if (kind13_block_push_out(this, p, n, r, 1.0f)) return true;
  return kind13_block_push_out(this, p, n, r, u) != 0;
}

Vec4* ShapedKind13::random_point(Vec4* out) {
  const float scale = shape_tuning().random_scale;
  RandomMt19937* g = &game_random();
  // The first draw gives y, the second x.
  const float ty = std::fma(float(mt19937_next(g)), scale, -1.0f);
  const float tx = std::fma(float(mt19937_next(g)), scale, -1.0f);
  *out = Vec4{half_width * tx, half_height * ty, 0.0f, 1.0f};
  return out;
}

void ShapedKind13::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  // Every corner from the dimensions, so whatever the list already holds
  // plays no part in the new edges.
  const float w = half_width, h = half_height, a = cutout_half_width, b = cutout_half_height, c = cutout_offset;
  const float ends[12][4] = {
      {-w, -h, -w, h},                    // rectangle: left side, upward
      {-w, h, w, h},                      // top, to the right
      {w, h, w, -h},                      // right side, downward
      {w, -h, -w, -h},                    // bottom, to the left
      {-(c + a), b, -(c + a), -b},        // cut-out at -D: outer side, downward
      {-(c - a), b, -(c + a), b},         // its top, to the left
      {-(c - a), -b, -(c - a), b},        // its inner side, upward
      {-(c + a), -b, -(c - a), -b},       // its bottom, to the right
      {c - a, b, c - a, -b},              // cut-out at +D: inner side, downward
      {c + a, b, c - a, b},               // its top, to the left
      {c + a, -b, c + a, b},              // its outer side, upward
      {c - a, -b, c + a, -b},             // its bottom, to the right
  };
  append_flat_segments(this, ends, 12, list);
}

namespace {

// Strictly inside the cut-out on one side: a point on its border is not.
struct CutoutTest {
  float a, b, d;
  bool right(const ShapePartRecord* p) const {
    return std::fabs(p->position.y) < b && std::fabs(p->position.x - d) < a;
  }
  bool left(const ShapePartRecord* p) const { return std::fabs(p->position.y) < b && std::fabs(p->position.x + d) < a; }
};

}  // namespace

void ShapedKind13::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  namespace sk = shape_constants;
  const ShapeTuning& t = shape_tuning();
  const float w = half_width, h = half_height, span = t.span_factor;
  if (!mesh_spacing_usable(mesh_spacing)) return mesh_refusal_log(kKind13Word, kMeshBadSpacing);
  const float s = mesh_block_size_inv / mesh_spacing;
  const int64_t sub = mesh_block_size;
  const int64_t nx = int64_t(mesh_coarse_ceil(w * s * span)) * sub;
  const int64_t ny = int64_t(mesh_coarse_ceil(h * s * span)) * sub;
  if (nx < 2 || ny < 2) return mesh_refusal_log(kKind13Word, kMeshTooFewPoints);
  if (nx > sk::kMeshRecordLimit || ny > sk::kMeshRecordLimit) return mesh_refusal_log(kKind13Word, kMeshTooLarge);
  MeshArrays m;
  const MeshRefusal why = mesh_arrays_allocate(nx * ny, ny * (nx - 1) + (ny - 1) * nx, (nx - 1) * (ny - 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind13Word, why);

  auto at = [&](int64_t ix, int64_t iy) { return &m.records[iy * nx + ix]; };
  const float dx = (span * w) / float(nx - 1);
  const float dy = (span * h) / float(ny - 1);
  const float inv_w = 1.0f / w, inv_h = 1.0f / h, gain = t.weight_gain;
  for (int64_t iy = 0; iy < ny; ++iy) {
    for (int64_t ix = 0; ix < nx; ++ix) {
      ShapePartRecord* r = at(ix, iy);
      const float x = float(ix) * dx - w;
      const float y = float(iy) * dy - h;
      r->position = Vec4{x, y, 0.0f, 1.0f};
      r->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      r->normal_offset = Vec4{};
      r->aux_vector = Vec4{};
      // 0 on the border and on the cut-outs, rising away from both up to 1.
      float weight = 1.0f - max_of(std::fabs(x) * inv_w, std::fabs(y) * inv_h);
      const float c = kind13_cutout_distance(this, &r->position) * inv_w;
      if (c < weight) weight = c;
      weight = weight * gain;
      if (weight >= 1.0f) weight = 1.0f;
      r->weight = weight;
    }
  }

  // A link or cell wholly inside one cut-out is dropped: the next one kept
  // takes its slot, so the kept ones lie together from slot 0.
  const CutoutTest cut{cutout_half_width, cutout_half_height, cutout_offset};
  int64_t kept = 0;
  auto add_link = [&](ShapePartRecord* a, ShapePartRecord* b, int64_t line) {
    ShapeLinkRecord& l = m.links[kept];
    l.point_a = a;
    l.point_b = b;
    l.line_phase = int32_t(line % sub);
    if (!((cut.right(a) && cut.right(b)) || (cut.left(a) && cut.left(b)))) ++kept;
  };
  for (int64_t iy = 0; iy < ny; ++iy)
    for (int64_t ix = 0; ix + 1 < nx; ++ix) add_link(at(ix, iy), at(ix + 1, iy), iy);
  for (int64_t ix = 0; ix < nx; ++ix)
    for (int64_t iy = 0; iy + 1 < ny; ++iy) add_link(at(ix, iy), at(ix, iy + 1), ix);
  m.link_count = int32_t(kept);

  kept = 0;
  for (int64_t iy = 0; iy + 1 < ny; ++iy) {
    for (int64_t ix = 0; ix + 1 < nx; ++ix) {
      ShapeQuadRecord& c = m.cells[kept];
      c.corner0 = at(ix, iy + 1);
      c.corner1 = at(ix + 1, iy + 1);
      c.corner2 = at(ix + 1, iy);
      c.corner3 = at(ix, iy);
      const bool right = cut.right(c.corner0) && cut.right(c.corner1) && cut.right(c.corner2) && cut.right(c.corner3);
      const bool left = cut.left(c.corner0) && cut.left(c.corner1) && cut.left(c.corner2) && cut.left(c.corner3);
      if (!right && !left) ++kept;
    }
  }
  m.cell_count = int32_t(kept);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind13::default_point(Vec4* out, int32_t index) { return table_default_point(out, index); }

}  // namespace vantor
