#include "shapes/kinds/shaped_kind9.h"

#include <cmath>

#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

}  // namespace

ShapedKind9::ShapedKind9(const KindDefinition* definition, float spacing)
    : outer_radius(definition->kind_values[0]), inner_radius(definition->kind_values[1]), mesh_spacing(spacing) {
  def_scale = kind_definition_scale(definition);
  bounds = Vec4{outer_radius, outer_radius, 0.0f, 0.0f};
}

ShapedKind9::ShapedKind9(float outer, float inner, float spacing)
    : outer_radius(outer), inner_radius(inner), mesh_spacing(spacing) {
  bounds = Vec4{outer_radius, outer_radius, 0.0f, 0.0f};
}

ShapedKind9::~ShapedKind9() { kind_base_destroy(this); }

int32_t ShapedKind9::get_kind() const { return kKind9Word; }

int32_t ShapedKind9::keep_disc_inside(Vec4* c, Vec4* n, int32_t*, float radius) {
  const float r = outer_radius;
  float s;
  const Vec4 u = disc_outward(c, &s);
  // Only a reach at or past the rim counts: a distance that is not a number
  // touches nothing.
  if (!(s + radius >= r)) return false;
  n->x = -u.x;
  n->y = -u.y;
  n->z = 0.0f;
  const float d = r - radius;
  c->x = u.x * d;
  c->y = u.y * d;
  return true;
}

Vec4* ShapedKind9::random_point(Vec4* out) { return disc_random_point(out, outer_radius, shape_tuning().disc_turn); }

void ShapedKind9::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const ShapeTuning& t = shape_tuning();
  const float a = t.disc_turn * t.edge_step_factor, r = outer_radius;
  auto on_circle = [&](float angle) { return Vec4{r * shape_cos(angle), r * shape_sin(angle), 0.0f, 1.0f}; };
  // Each edge from the larger angle to the smaller, so edge i + 1 ends where
  // edge i starts.
  for (int32_t i = 0; i < sk::kDiscOutlineEdges; ++i) {
    ShapeEdgeRecord e;
    e.start = on_circle(float(i + 1) * a);
    e.end = i == 0 ? Vec4{r, 0.0f, 0.0f, 1.0f} : on_circle(float(i) * a);
    e.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    edge_record_push_back(list, &e);
  }
}

void ShapedKind9::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float r_out = outer_radius, r_in = inner_radius, h = mesh_spacing, turn = t.disc_turn;
  if (!mesh_spacing_usable(h)) return mesh_refusal_log(kKind9Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size;
  const float inv = mesh_block_size_inv;
  const int64_t rings = int64_t(mesh_coarse_ceil(((r_out - r_in) / h) * inv)) * sub;
  const int64_t spokes = int64_t(mesh_coarse_ceil((inv * ((turn / h) * t.angular_density)) * r_out)) * sub;
  if (rings < 2 || spokes < 1) return mesh_refusal_log(kKind9Word, kMeshTooFewPoints);
  if (rings > sk::kMeshRecordLimit || spokes > sk::kMeshRecordLimit)
    return mesh_refusal_log(kKind9Word, kMeshTooLarge);
  MeshArrays m;
  const MeshRefusal why = mesh_arrays_allocate(spokes * rings + 1, 2 * rings * spokes, spokes * rings, &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind9Word, why);

  // Part (spoke e, ring j) is e * rings + j; the centre comes last.
  auto at = [&](int64_t e, int64_t j) { return &m.records[e * rings + j]; };
  ShapePartRecord* centre = &m.records[spokes * rings];
  const float step_angle = turn / float(spokes);
  const float step_radius = (r_out - r_in) / float(rings - 1);
  const float k = 1.0f / r_out;
  for (int64_t e = 0; e < spokes; ++e) {
    const float angle = float(e) * step_angle;
    const float c = shape_cos(angle), s = shape_sin(angle);
    for (int64_t j = 0; j < rings; ++j) {
      ShapePartRecord* p = at(e, j);
      const float r = std::fma(float(j), step_radius, r_in);
      p->position = Vec4{c * r, r * s, 0.0f, 1.0f};
      p->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
      // 1 inside, falling to 0 at the rim (no lower bound).
      const float w = -std::fma(r, k, -1.0f) * t.weight_scale;
      p->weight = 1.0f > w ? w : 1.0f;
    }
  }
  centre->position = Vec4{};
  centre->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  centre->normal_offset = Vec4{};
  centre->aux_vector = Vec4{};
  centre->weight = 1.0f;

  // Spoke e is the grid's column, ring j its row.
  auto grid = [&](int64_t e, int64_t j) { return at(e, j); };
  ShapeLinkRecord* link = m.links;
  mesh_column_links(link, grid, spokes, rings);
  mesh_row_links(link, grid, spokes, rings, true);
  // The innermost ring again, on no grid line.
  for (int64_t e = 0; e < spokes; ++e) mesh_link_put(link, at(e, 0), at((e + 1) % spokes, 0), sk::kInnerRingLineClass);

  // Clockwise seen from +z; the last spoke joins the first, and a fan of
  // triangles (the centre repeated) closes the middle.
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, grid, spokes, rings, MeshCellPass{true, false, true}, kCellSpokeTurn);
  mesh_fan_cells(cell, grid, spokes, 0, centre, 0);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind9::default_point(Vec4* out, int32_t index) { return disc_default_point(out, index); }

}  // namespace vantor
