/*
 * Implements a flat rectangle centred on the origin: contact against its four sides, random
 * points, a four-edge outline and a grid mesh. The constructors fix the half extents, and the
 * other methods leave them unchanged. build_mesh turns down unusable sizes first, allocates once
 * for exact counts, fills points, links and cells in arrays addressed row by row, and hands them
 * to the caller as its last step. Shared factors such as the span and the halving come from the
 * tuning record.
 */
#include "shapes/kinds/shaped_kind_default.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_records.h"

namespace vantor {

// The initialiser list already reads the definition, so it must not be null and must hold at least
// two kind values.
ShapedKindDefault::ShapedKindDefault(const KindDefinition* definition, float spacing)
    : half_width(definition->kind_values[0]), half_height(definition->kind_values[1]), grid_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  bounds = Vec4{half_width, half_height, 0.0f, 0.0f};
}

ShapedKindDefault::ShapedKindDefault(float hw, float hh, float spacing)
    : half_width(hw), half_height(hh), grid_spacing(spacing) {
  bounds = Vec4{half_width, half_height, 0.0f, 0.0f};
}

ShapedKindDefault::~ShapedKindDefault() { kind_base_destroy(this); }

int32_t ShapedKindDefault::get_kind() const { return kDefaultKindWord; }

int32_t ShapedKindDefault::keep_disc_inside(Vec4* p, Vec4* q, int32_t*, float r) {
  const ShapeTuning& t = shape_tuning();
  const float x = half_width, y = half_height, u = t.default_normal_z;
  *q = Vec4{};
  bool moved = false;
  // Each component of a diagonal normal: were the divisor 2, k would be about 0.707 and (k, k)
  // would have length 1.
  const float k = 1.0f / float(std::sqrt(t.corner_divisor));
  // The x axis is settled first because the y branches below read both moved and q->x.
  if (p->x - r < -x) {
    p->x = r - x;
    q->x = 1.0f;
    moved = true;
  } else if (p->x + r > x) {
    p->x = x - r;
    q->x = u;
    moved = true;
  }
  // Pushed along both axes, the push is the diagonal.
  if (p->y - r < -y) {
    p->y = r - y;
    // q->x is still 0 if x was not pushed, so the factor matters only in a corner. With half
    // extents 5 and 3, a circle of radius 1 at (-4.5, -2.5) goes to (-4, -2) and gets the normal
    // (k, k).
    q->x = q->x * k;
    q->y = moved ? k : 1.0f;
    return true;
  }
  if (p->y + r > y) {
    p->y = y - r;
    q->x = q->x * k;
    q->y = moved ? -k : u;
    return true;
  }
  return moved;
}

Vec4* ShapedKindDefault::random_point(Vec4* out) {
  // Each call takes two numbers from the shared generator, so swapping or dropping a draw changes
  // the points that a given sequence yields.
  const double scale = double(shape_tuning().random_scale);
  RandomMt19937* g = &game_random();
  // The first draw gives y, the second x.
  const float ty = float(std::fma(double(float(mt19937_next(g))), scale, -1.0));
  const float tx = float(std::fma(double(float(mt19937_next(g))), scale, -1.0));
  *out = Vec4{half_width * tx, half_height * ty, 0.0f, 1.0f};
  return out;
}

void ShapedKindDefault::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const float x = half_width, y = half_height, m = shape_tuning().halving;
  // The corners run clockwise seen from +z; the modulo below makes the fourth edge end at the
  // first corner.
  const Vec4 c[4] = {{-x, -y, 0.0f, 1.0f}, {-x, y, 0.0f, 1.0f}, {x, y, 0.0f, 1.0f}, {x, -y, 0.0f, 1.0f}};
  ShapeEdgeRecord edges[4];
  int32_t hint = -1;  // one hint for the four queries
  for (int e = 0; e < 4; ++e) {
    const Vec4& a = c[e];
    const Vec4& b = c[(e + 1) % 4];
    edges[e].start = a;
    edges[e].end = b;
    const Vec4 mid{(a.x + b.x) * m, (a.y + b.y) * m, 0.0f, 1.0f};
    surface_normal_at(&edges[e].normal, &mid, &hint);
  }
  for (const ShapeEdgeRecord& e : edges) edge_record_push_back(list, &e);
}

void ShapedKindDefault::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                                   ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                                   int32_t* cell_count, bool) {
  namespace sk = shape_constants;
  const ShapeTuning& t = shape_tuning();
  const float x = half_width, y = half_height, a = t.span_factor;
  if (!mesh_spacing_usable(grid_spacing)) return mesh_refusal_log(kDefaultKindWord, kMeshBadSpacing);
  const float s = mesh_block_size_inv / grid_spacing;
  const int64_t sub = mesh_block_size;
  // Both counts are multiples of the block size, so the line phases set below run through whole
  // cycles.
  const int64_t cols = int64_t(mesh_coarse_ceil(a * (x * s))) * sub;
  const int64_t rows = int64_t(mesh_coarse_ceil(a * (y * s))) * sub;
  // Two points each way keep cols - 1 and rows - 1, the divisors of the steps, above zero. A
  // refusal returns with none of the out parameters assigned.
  if (cols < 2 || rows < 2) return mesh_refusal_log(kDefaultKindWord, kMeshTooFewPoints);
  if (cols > sk::kMeshRecordLimit || rows > sk::kMeshRecordLimit)
    return mesh_refusal_log(kDefaultKindWord, kMeshTooLarge);
  MeshArrays m;
  // With 3 columns and 2 rows this asks for 6 points, 1 * 3 + 2 * 2 = 7 links and 1 * 2 = 2 cells.
  // The loops below write just as many, so a changed loop needs a changed count.
  const MeshRefusal why =
      mesh_arrays_allocate(rows * cols, (rows - 1) * cols + rows * (cols - 1), (rows - 1) * (cols - 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kDefaultKindWord, why);

  auto at = [&](int64_t j, int64_t i) { return &m.records[j * cols + i]; };
  const float dx = (a * x) / float(cols - 1);
  const float dy = (a * y) / float(rows - 1);
  const float inv_x = 1.0f / x, inv_y = 1.0f / y;
  for (int64_t j = 0; j < rows; ++j) {
    for (int64_t i = 0; i < cols; ++i) {
      ShapePartRecord* r = at(j, i);
      const float px = float(i) * dx - x;
      const float py = float(j) * dy - y;
      r->position = Vec4{px, py, 0.0f, 1.0f};
      r->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      r->normal_offset = Vec4{};
      r->aux_vector = Vec4{};
      // 0 on the border, rising inwards up to 1.
      const float ex = std::fabs(px) * inv_x, ey = std::fabs(py) * inv_y;
      // Taking the larger relative distance makes the lines of equal weight rectangles: e = 0.75
      // gives a quarter of the slope, capped at 1.
      const float e = ex > ey ? ex : ey;
      const float w = (1.0f - e) * t.edge_weight_slope;
      r->weight = 1.0f > w ? w : 1.0f;
    }
  }
  ShapeLinkRecord* link = m.links;
  // Links along x come first, then those along y, through one running pointer that must carry on
  // between the loops.
  for (int64_t j = 0; j < rows; ++j)
    for (int64_t i = 0; i + 1 < cols; ++i, ++link) {
      link->point_a = at(j, i);
      link->point_b = at(j, i + 1);
      link->line_phase = int32_t(j % sub);
    }
  for (int64_t i = 0; i < cols; ++i)
    for (int64_t j = 0; j + 1 < rows; ++j, ++link) {
      link->point_a = at(j, i);
      link->point_b = at(j + 1, i);
      link->line_phase = int32_t(i % sub);
    }
  for (int64_t j = 0; j + 1 < rows; ++j)
    for (int64_t i = 0; i + 1 < cols; ++i) {
      ShapeQuadRecord& c = m.cells[j * (cols - 1) + i];
      // Clockwise seen from +z, starting at the corner with the smaller x and the larger y.
      c.corner0 = at(j + 1, i);
      c.corner1 = at(j + 1, i + 1);
      c.corner2 = at(j, i + 1);
      c.corner3 = at(j, i);
    }
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKindDefault::default_point(Vec4* out, int32_t index) { return table_default_point(out, index); }

}  // namespace vantor
