/*
 * Models a flat disc of radius outer_radius in the plane z = 0. Normals, settling and alignment go
 * to the shared flat_ helpers, without the caller's hint. The outer radius alone sets the bounds,
 * the rim test, the random points and the outline; inner_radius counts only in the mesh, as the
 * radius of the innermost ring. The mesh build works out and checks its grid counts first, then
 * fills the records, and last the links and cells that point into them.
 */
#include "shapes/shaped_kind9.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

// Sine and cosine taken in double of the float angle, rounded back.
inline float cos_of(float a) { return float(std::cos(double(a))); }
inline float sin_of(float a) { return float(std::sin(double(a))); }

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

Vec4* ShapedKind9::normal_at(Vec4* out, const Vec4*, int32_t*) { return flat_normal_at(out); }

void ShapedKind9::settle_on_surface(Vec4* p, Vec4* d, Vec4* v, float height, int32_t*) {
  flat_settle_on_surface(p, d, v, height);
}

void ShapedKind9::align_to_surface(const Vec4*, Vec4* vector, int32_t*) { flat_align_to_surface(vector); }

bool ShapedKind9::contain_circle(Vec4* c, Vec4* n, float radius) {
  const float r = outer_radius;
  const float s = float(std::sqrt(double(std::fma(c->x, c->x, c->y * c->y))));
  // A circle that just touches the rim is not let off here but handled below. For r 10, radius 1
  // and centre (6, 8), s is 10, the normal is (-0.6, -0.8, 0) and the centre moves back to (5.4,
  // 7.2); c->z stays as it was.
  if (r > s + radius) return false;
  // The unit direction from the disc's centre out to the circle's.
  float ux = 1.0f, uy = 0.0f;
  if (s != 0.0f) {
    const float k = 1.0f / s;
    ux = c->x * k;
    uy = c->y * k;
  }
  n->x = -ux;
  n->y = -uy;
  n->z = 0.0f;
  const float d = r - radius;
  c->x = ux * d;
  c->y = uy * d;
  return true;
}

Vec4* ShapedKind9::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  // The square root spreads points evenly by area: a draw of 0.25 gives half the radius, and that
  // inner circle holds a quarter of the disc. Drawing the angle first would change the points a
  // given generator state yields.
  const float rho = float(std::sqrt(double(float(mt19937_next(g)) * t.draw_to_fraction)));
  const float angle = (float(mt19937_next(g)) * t.draw_to_fraction) * t.disc_turn;
  const float r = rho * outer_radius;
  *out = Vec4{r * cos_of(angle), r * sin_of(angle), 0.0f, 1.0f};
  return out;
}

void ShapedKind9::append_outline(std::vector<ShapeEdgeRecord>& list) {
  const ShapeTuning& t = shape_tuning();
  const float a = t.disc_turn * t.edge_step_factor, r = outer_radius;
  auto on_circle = [&](float angle) { return Vec4{r * cos_of(angle), r * sin_of(angle), 0.0f, 1.0f}; };
  // Each edge from the larger angle to the smaller, so edge i + 1 ends where
  // edge i starts.
  for (int32_t i = 0; i < sk::kDiscOutlineEdges; ++i) {
    ShapeEdgeRecord e;
    // The angle is a multiple of the step, not a running sum, so rounding does not build up and
    // two edges get the same value at their joint.
    e.start = on_circle(float(i + 1) * a);
    e.end = i == 0 ? Vec4{r, 0.0f, 0.0f, 1.0f} : on_circle(float(i) * a);
    e.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    edge_record_push_back(list, &e);
  }
}

void ShapedKind9::build_mesh(ShapePartRecord** records, MeshLink** links, ShapeTriangleRecord**, MeshCell** cells,
                             int32_t* record_count, int32_t* link_count, int32_t*, int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float r_out = outer_radius, r_in = inner_radius, h = mesh_spacing, turn = t.disc_turn;
  if (!mesh_spacing_usable(h)) return mesh_refusal_log(kKind9Word, kMeshBadSpacing);
  const int64_t sub = mesh_subdivision;
  const float inv = mesh_subdivision_inverse;
  // Both counts are rounded up to whole multiples of the subdivision, so the e % sub pattern of
  // the links runs on unbroken where the last spoke meets the first. With a subdivision of 4,
  // inverse 0.25 and (r_out - r_in) / h of 9, 2.25 becomes 3 and rings is 12.
  const int64_t rings = int64_t(mesh_coarse_ceil(((r_out - r_in) / h) * inv)) * sub;
  const int64_t spokes = int64_t(mesh_coarse_ceil((inv * ((turn / h) * t.angular_density)) * r_out)) * sub;
  // The steps below divide by rings - 1 and by spokes.
  if (rings < 2 || spokes < 1) return mesh_refusal_log(kKind9Word, kMeshTooFewPoints);
  if (rings > sk::kMeshRecordLimit || spokes > sk::kMeshRecordLimit)
    return mesh_refusal_log(kKind9Word, kMeshTooLarge);
  MeshArrays m;
  // The fill loops write unchecked, so these sizes must match them. For 8 spokes and 4 rings: 33
  // records; 24 radial, 32 ring and 8 inner links make 64; 21, 3 and 8 cells make 32.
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
    const float c = cos_of(angle), s = sin_of(angle);
    for (int64_t j = 0; j < rings; ++j) {
      ShapePartRecord* p = at(e, j);
      const float r = std::fma(float(j), step_radius, r_in);
      p->rest_position = Vec4{c * r, r * s, 0.0f, 1.0f};
      p->rest_normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
      // 1 inside, falling to 0 at the rim (no lower bound).
      const float w = -std::fma(r, k, -1.0f) * t.weight_scale;
      // With a weight_scale of 4, r at 0.9 of the outer radius gives 0.4, and half the radius
      // gives 2, cut to 1.
      p->weight = 1.0f > w ? w : 1.0f;
    }
  }
  centre->rest_position = Vec4{};
  centre->rest_normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  centre->normal_offset = Vec4{};
  centre->aux_vector = Vec4{};
  centre->weight = 1.0f;

  MeshLink* link = m.links;
  auto link_of = [&](ShapePartRecord* a, ShapePartRecord* b, int32_t line_class) {
    link->first = a;
    link->second = b;
    link->line_class = line_class;
    ++link;
  };
  for (int64_t e = 0; e < spokes; ++e)
    for (int64_t j = 0; j + 1 < rings; ++j) link_of(at(e, j), at(e, j + 1), int32_t(e % sub));
  for (int64_t j = 0; j < rings; ++j)
    for (int64_t e = 0; e < spokes; ++e) link_of(at(e, j), at((e + 1) % spokes, j), int32_t(j % sub));
  // The innermost ring again, on no grid line.
  for (int64_t e = 0; e < spokes; ++e) link_of(at(e, 0), at((e + 1) % spokes, 0), sk::kInnerRingLineClass);

  // Clockwise seen from +z; the last spoke joins the first, and a fan of
  // triangles (the centre repeated) closes the middle.
  MeshCell* cell = m.cells;
  for (int64_t e = 0; e + 1 < spokes; ++e)
    for (int64_t j = 0; j + 1 < rings; ++j) *cell++ = MeshCell{at(e + 1, j), at(e + 1, j + 1), at(e, j + 1), at(e, j)};
  for (int64_t j = 0; j + 1 < rings; ++j)
    *cell++ = MeshCell{at(0, j), at(0, j + 1), at(spokes - 1, j + 1), at(spokes - 1, j)};
  for (int64_t e = 0; e < spokes; ++e) *cell++ = MeshCell{at((e + 1) % spokes, 0), at(e, 0), centre, centre};
  // Links and cells hold addresses into the record array, so it must stay where it was allocated.
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind9::default_point(Vec4* out, int32_t index) { return disc_default_point(out, index); }

}  // namespace vantor
