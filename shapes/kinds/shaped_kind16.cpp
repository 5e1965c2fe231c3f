/*
 * Handles a flat field with slanted sides as a stack of horizontal cuts: two helpers give a cut's
 * centre and half width at a height, and random points and the mesh are laid out through them. The
 * wall lines and edge records are built from the four corners instead, with their own sums of
 * center_x, shear and half widths, so a change of shape has to be made in both forms.
 */
#include "shapes/kinds/shaped_kind16.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/kinds/shaped_kind17.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

}  // namespace

ShapedKind16::ShapedKind16(const KindDefinition* definition, float spacing)
    : upper_half_width(definition->kind_values[0]),
      lower_half_width(definition->kind_values[1]),
      half_height(definition->kind_values[2]),
      shear(definition->kind_values[3]),
      grid_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  const float u = upper_half_width, w = lower_half_width, s = shear, m = shape_tuning().halving;
  // Either edge may reach further, so the farther end of the two is taken on each side. With upper
  // 3, lower 1 and shear 1 the right ends are 4 and 0, and both left ends are -2.
  const float right = u + s > w - s ? u + s : w - s;
  const float left = s - u < -w - s ? s - u : -w - s;
  bounds = Vec4{m * (right - left), half_height, 0.0f, 0.0f};
  center_x = m * (right + left);
}

ShapedKind16::~ShapedKind16() { kind_base_destroy(this); }

int32_t ShapedKind16::get_kind() const { return kKind16Word; }

float ShapedKind16::cut_centre(float y) const { return std::fma(shear, y / half_height, center_x); }

float ShapedKind16::cut_half_width(float y) const {
  const float m = shape_tuning().halving;
  // Maps the height onto 0 to 1 when halving is 0.5. For half height 2, upper 3 and lower 1, y = 1
  // gives t = 0.75 and a half width of 2.5. The half height must not be zero.
  const float t = std::fma(m, y / half_height, m);
  return std::fma(upper_half_width - lower_half_width, t, lower_half_width);
}

int32_t ShapedKind16::keep_disc_inside(Vec4* p, Vec4* q, int32_t*, float r) {
  const float c = center_x, s = shear, u = upper_half_width, w = lower_half_width, z = half_height;
  *q = Vec4{};
  Vec4 top, bottom, inward;
  if (p->x > cut_centre(p->y)) {
    top = Vec4{c + s + u, z, 0.0f, 1.0f};
    bottom = Vec4{c - s + w, -z, 0.0f, 1.0f};
    // The side's direction turned a quarter circle toward the field: a side from (1, -2) to (3, 2)
    // runs along (2, 4), and (-4, 2) is square to it, pointing left.
    inward = Vec4{-2.0f * z, (c + s + u) - (c + w - s), 0.0f, 0.0f};
  } else {
    top = Vec4{c + s - u, z, 0.0f, 1.0f};
    bottom = Vec4{c - w - s, -z, 0.0f, 1.0f};
    inward = Vec4{2.0f * z, -((c - u + s) - (c - w - s)), 0.0f, 0.0f};
  }
  Vec4 at, n;
  line_nearest_point(&at, &top, &bottom, p);
  vec4_normalize_to(&n, &inward);
  // Signed distance from the side, negative once the centre is past it, so a body already outside
  // is brought back too.
  const float d = (p->x - at.x) * n.x + (p->y - at.y) * n.y + (p->z - at.z) * n.z + (p->w - at.w) * n.w;
  bool side = false;
  if (r > d) {
    // Back inside across the side, at the body's own height.
    p->x = at.x + r * n.x;
    p->y = at.y + r * n.y;
    *q = n;
    side = true;
  }
  bool edge = false;
  // Tests the y that the side push may just have changed, so the edge has the last word on y.
  if (p->y - r < -z) {
    p->y = r - z;
    q->y += 1.0f;
    edge = true;
  } else if (p->y + r > z) {
    p->y = z - r;
    q->y -= 1.0f;
    edge = true;
  }
  // A single push already leaves a unit normal. The sum of two cannot vanish, because the side's
  // normal has an x part and the edge's has none.
  if (side && edge) vec4_normalize(q);
  return side || edge;
}

Vec4* ShapedKind16::random_point(Vec4* out) {
  const double scale = double(shape_tuning().random_scale);
  RandomMt19937* g = &game_random();
  const float r1 = float(std::fma(double(float(mt19937_next(g))), scale, -1.0));
  const float r2 = float(std::fma(double(float(mt19937_next(g))), scale, -1.0));
  // Heights are drawn evenly whatever the width of the cut, so points lie denser where the field
  // is narrower.
  const float y = half_height * r1;
  *out = Vec4{std::fma(cut_half_width(y), r2, cut_centre(y)), y, 0.0f, 1.0f};
  return out;
}

void ShapedKind16::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const float c = center_x, s = shear, u = upper_half_width, w = lower_half_width, z = half_height;
  const float ends[4][4] = {{c + s - u, z, c + s + u, z},
                            {c - s - w, -z, c - s + w, -z},
                            {c + s - u, z, c - s - w, -z},
                            {c + s + u, z, c - s + w, -z}};
  append_flat_segments(this, ends, 4, list);
}

void ShapedKind16::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float h = grid_spacing, z = half_height, span = t.span_factor;
  if (!mesh_spacing_usable(h)) return mesh_refusal_log(kKind16Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size;
  // The two half widths add up to the mean full width. The rows share this one column count, so
  // columns stand closer together on narrow cuts.
  const int64_t cols =
      int64_t(mesh_coarse_ceil(((upper_half_width + lower_half_width) / h) * mesh_block_size_inv)) * sub;
  const int64_t rows = int64_t(mesh_coarse_ceil(((mesh_block_size_inv / h) * z) * span)) * sub;
  if (cols < 2 || rows < 2) return mesh_refusal_log(kKind16Word, kMeshTooFewPoints);
  if (cols > sk::kMeshRecordLimit || rows > sk::kMeshRecordLimit) return mesh_refusal_log(kKind16Word, kMeshTooLarge);
  MeshArrays m;
  const MeshRefusal why =
      mesh_arrays_allocate(rows * cols, (rows - 1) * cols + rows * (cols - 1), (rows - 1) * (cols - 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind16Word, why);

  auto at = [&](int64_t i, int64_t j) { return &m.records[j * cols + i]; };
  const float dy = (span * z) / float(rows - 1);
  const float inv_z = 1.0f / z;
  for (int64_t j = 0; j < rows; ++j) {
    const float y = std::fma(float(j), dy, -z);
    const float l = cut_half_width(y), s = cut_centre(y);
    const float dx = float(double(span * l) / double(cols - 1));
    const float x0 = s - l;
    const float ey = float(double(std::fabs(y)) * double(inv_z));
    const float inv_l = 1.0f / l;
    for (int64_t i = 0; i < cols; ++i) {
      ShapePartRecord* p = at(i, j);
      const float x = std::fma(float(i), dx, x0);
      p->position = Vec4{x, y, 0.0f, 1.0f};
      p->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
      const float ex = float(double(std::fabs(x - s)) * double(inv_l));
      // The larger relative distance decides, giving weight 0 on the border. Keep the operand
      // order: on a cut of zero width ex is 0 times infinity, a NaN, the comparison fails and ey
      // is used.
      const float w = (1.0f - (ex > ey ? ex : ey)) * t.edge_weight_slope;
      p->weight = 1.0f > w ? w : 1.0f;
    }
  }
  ShapeLinkRecord* link = m.links;
  mesh_row_links(link, at, cols, rows, false);
  mesh_column_links(link, at, cols, rows);
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, at, cols, rows, MeshCellPass{}, kCellUsual);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind16::default_point(Vec4* out, int32_t index) { return table_default_point(out, index, 1.0f); }

}  // namespace vantor
