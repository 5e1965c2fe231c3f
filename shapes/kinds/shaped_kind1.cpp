/*
 * Implements a cylinder side wall centred on the origin with its axis along z, used from the
 * outside or, when inside is set, from within. The flag reverses the normals, and placement, mesh
 * positions and cell winding all follow it so that they agree. The ends are not surfaces to move
 * on: they act as limits for discs, as outlines and as optional extra rings in the mesh.
 */
#include "shapes/kinds/shaped_kind1.h"

#include <cmath>

#include "platform/maths/random.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

// v turned about the z axis by the angle.
Vec4 turned_about_z(const Vec4& v, float angle) { return vec4_rotated(v, Vec4{0.0f, 0.0f, 1.0f, 0.0f}, angle); }

}  // namespace

// The flag is the top byte of the third value's raw word, so 0x01000000 gives 1, and any value
// other than zero counts as inside. The definition is read without a null test. The bounds are
// half extents, with the radius in x and y.
ShapedKind1::ShapedKind1(const KindDefinition* definition, float spacing)
    : radius(definition->kind_values[0]),
      half_length(definition->kind_values[1]),
      mesh_spacing(spacing),
      inside(uint8_t(kind_value_word(definition, 2) >> 24)) {
  def_scale = kind_definition_scale(definition);
  bounds = Vec4{radius, radius, half_length, 0.0f};
}

// Has no definition to read, so inside and def_scale keep their default values.
ShapedKind1::ShapedKind1(float r, float l, float spacing) : radius(r), half_length(l), mesh_spacing(spacing) {
  bounds = Vec4{radius, radius, half_length, 0.0f};
}

ShapedKind1::~ShapedKind1() { kind_base_destroy(this); }

int32_t ShapedKind1::get_kind() const { return kKind1Word; }

// Drops z and normalises the rest: (3, 4, 7) gives (0.6, 0.8, 0), or its negative from inside. A
// point on the axis has no direction to normalise.
Vec4* ShapedKind1::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  Vec4 n{p->x, p->y, 0.0f, 0.0f};
  vec4_normalize(&n);
  if (inside) n = Vec4{-n.x, -n.y, -n.z, -n.w};
  *out = n;
  return out;
}

// Moves the point along its normal until it is height away from the wall. With radius 5 and height
// 1, (6, 8) has a dot product of 10, so k is -4 and the point ends at distance 6 from the axis.
// From inside, the same point ends at distance 4. The normal has no z part, so z stays as it was.
void ShapedKind1::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t* hint, float height) {
  Vec4 n;
  surface_normal_at(&n, p, hint);
  const float h = inside ? -radius : radius;
  const float k = (height + h) - (((p->x * n.x + p->y * n.y) + p->z * n.z) + p->w * n.w);
  p->x += n.x * k;
  p->y += n.y * k;
  p->z += n.z * k;
  p->w += n.w * k;
  settle_tangents(&n, d, v);
}

float ShapedKind1::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  // The qualified name is needed: without it the call would find this member function and not the
  // shared helper.
  return vantor::make_tangent(this, point, vector, hint);
}

// Tests the two ends only, never the round wall, and changes p and n only when it returns true.
// With half length 10 and r 1, z = -9.5 becomes -9, while exactly -9 already fits. The lower end
// wins if the disc is too large for both.
int32_t ShapedKind1::keep_disc_inside(Vec4* p, Vec4* n, int32_t*, float r) {
  const float l = half_length;
  if (p->z - r < -l) {
    p->z = r - l;
    *n = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    return true;
  }
  if (p->z + r > l) {
    p->z = l - r;
    *n = Vec4{0.0f, 0.0f, shape_tuning().default_normal_z, 0.0f};
    return true;
  }
  return false;
}

Vec4* ShapedKind1::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  // The angle takes the first draw and the height the second; swapping them would give other
  // points for the same generator state.
  const float angle = (float(mt19937_next(g)) * t.draw_to_fraction) * t.disc_turn;
  // A draw of 0 gives -1, the lower end.
  const float s = std::fma(float(mt19937_next(g)), t.random_scale, -1.0f);
  *out = Vec4{radius * shape_cos(angle), radius * shape_sin(angle), half_length * s, 1.0f};
  return out;
}

// Appends to the list without clearing it, adding a lower and an upper edge per step. The upper
// outline turns the opposite way, in keeping with its opposite end.
void ShapedKind1::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const float step = sk::kRingAngleRange * sk::kOutlineStepFraction;
  const float r = radius, l = half_length;
  auto at = [&](float angle, float z) { return Vec4{r * shape_cos(angle), r * shape_sin(angle), z, 1.0f}; };
  Vec4 lower = Vec4{r, 0.0f, -l, 1.0f}, upper = Vec4{r, 0.0f, l, 1.0f};
  for (int32_t k = 1; k <= sk::kCylinderOutlineEdges; ++k) {
    const float angle = float(k) * step;
    ShapeEdgeRecord e;
    e.start = lower;
    e.end = at(angle, -l);
    e.normal = Vec4{0.0f, 0.0f, shape_tuning().default_normal_z, 0.0f};
    // The next edge starts exactly where this one ended, so rounding cannot open a gap.
    lower = e.end;
    edge_record_push_back(list, &e);
    e.start = upper;
    e.end = at(-angle, l);
    e.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    upper = e.end;
    edge_record_push_back(list, &e);
  }
}

void ShapedKind1::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool option) {
  const ShapeTuning& t = shape_tuning();
  const float s = mesh_spacing, span = t.span_factor * half_length;
  // Has to come first, as the spacing is a divisor below. Every refusal returns before any output
  // is handed over.
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind1Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size;
  // Rounds the ring up to whole blocks, so the columns are always a multiple of the block size.
  const int64_t na = int64_t(mesh_coarse_ceil(radius * ((sk::kRingAngleRange / s) * mesh_block_size_inv))) * sub;
  const int64_t nz = mesh_axis_count(span, s);
  // Two rows are the least that form a cell, and step_z divides by nz - 1.
  if (na < 1 || nz < 2) return mesh_refusal_log(kKind1Word, kMeshTooFewPoints);
  if (na > sk::kMeshRecordLimit || nz > sk::kMeshRecordLimit) return mesh_refusal_log(kKind1Word, kMeshTooLarge);
  const int64_t ends = option ? 2 * na : 0;
  MeshArrays m;
  // A closed ring has as many links as points. With na 16 and nz 9 that makes 144 records, 144 +
  // 128 = 272 links and 128 cells; the end rings add 32 records and 32 links.
  const MeshRefusal why = mesh_arrays_allocate(na * nz + ends, (2 * nz - 1) * na + ends, (nz - 1) * na, &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind1Word, why);

  // Column ia round the axis, row iz along z: each ring is stored whole.
  auto at = [&](int64_t ia, int64_t iz) { return &m.records[iz * na + ia]; };
  // A negative radius puts each point opposite its angle, so the unchanged normal (c, sn) faces
  // the axis.
  const float rho = inside ? -radius : radius;
  // Divided by na, not na - 1, because the last column joins back to the first.
  const float step_angle = sk::kRingAngleRange / float(na);
  const float step_z = span / float(nz - 1);
  const double inv_l = double(1.0f / half_length);
  for (int64_t iz = 0; iz < nz; ++iz) {
    const float z = float(iz) * step_z - half_length;
    // Falls to 0 at either end and is capped at 1 towards the middle; a gain of 4 would reach the
    // cap a quarter of the half length in from an end.
    float w = float(std::fma(-double(std::fabs(z)), inv_l, 1.0)) * t.weight_gain;
    if (w >= 1.0f) w = 1.0f;
    for (int64_t ia = 0; ia < na; ++ia) {
      const float angle = float(ia) * step_angle;
      const float c = shape_cos(angle), sn = shape_sin(angle);
      ShapePartRecord* r = at(ia, iz);
      r->position = Vec4{rho * c, rho * sn, z, 1.0f};
      r->normal = Vec4{c, sn, 0.0f, 0.0f};
      r->normal_offset = Vec4{};
      r->aux_vector = Vec4{};
      r->weight = w;
    }
  }
  ShapePartRecord* lower = m.records + na * nz;
  ShapePartRecord* upper = lower + na;
  // These rings repeat the positions at the ends with normals along the axis, which the wall's own
  // points cannot carry as well.
  if (option) {
    for (int64_t ia = 0; ia < na; ++ia) {
      const float angle = float(ia) * step_angle;
      const float x = rho * shape_cos(angle), y = rho * shape_sin(angle);
      lower[ia].position = Vec4{x, y, -half_length, 1.0f};
      lower[ia].normal = Vec4{0.0f, 0.0f, t.default_normal_z, 0.0f};
      upper[ia].position = Vec4{x, y, half_length, 1.0f};
      upper[ia].normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      for (ShapePartRecord* e : {&lower[ia], &upper[ia]}) {
        e->normal_offset = Vec4{};
        e->aux_vector = Vec4{};
      }
    }
  }

  ShapeLinkRecord* link = m.links;
  mesh_row_links(link, at, na, nz, true);
  mesh_column_links(link, at, na, nz);
  if (option) {
    // Each end ring as one closed row of its own (nz is a whole number of
    // blocks, so the upper ring's class is 0 too).
    mesh_row_links(link, [&](int64_t ia, int64_t) { return &lower[ia]; }, na, 1, true);
    mesh_row_links(link, [&](int64_t ia, int64_t) { return &upper[ia]; }, na, 1, true);
  }
  ShapeQuadRecord* cell = m.cells;
  // Negating x and y is a half turn and keeps the winding, while the normals now face inwards, so
  // the cells must be reversed to match.
  mesh_grid_cells(cell, at, na, nz, MeshCellPass{true, false, false}, inside ? kCellReversed : kCellUsual);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

// Combines three heights with three angles, and every result lies on the wall because turning
// about z keeps the radius. Index 0, negative values and those above 8 give the plain point (0, r,
// 0).
Vec4* ShapedKind1::default_point(Vec4* out, int32_t index) {
  const ShapeTuning& t = shape_tuning();
  const float r = radius;
  Vec4 p;
  switch (uint32_t(index)) {
    case 1: p = Vec4{0.0f, r, t.start_offset_a, 0.0f}; break;
    case 2: p = Vec4{0.0f, r, t.start_offset_b, 0.0f}; break;
    case 3: p = turned_about_z(Vec4{0.0f, r, 0.0f, 0.0f}, sk::kCylinderStartAngleA); break;
    case 4: p = turned_about_z(Vec4{0.0f, r, 0.0f, 0.0f}, sk::kCylinderStartAngleB); break;
    case 5: p = turned_about_z(Vec4{0.0f, r, t.start_offset_a, 0.0f}, sk::kCylinderStartAngleA); break;
    case 6: p = turned_about_z(Vec4{0.0f, r, t.start_offset_a, 0.0f}, sk::kCylinderStartAngleB); break;
    case 7: p = turned_about_z(Vec4{0.0f, r, t.start_offset_b, 0.0f}, sk::kCylinderStartAngleA); break;
    case 8: p = turned_about_z(Vec4{0.0f, r, t.start_offset_b, 0.0f}, sk::kCylinderStartAngleB); break;
    default: p = Vec4{0.0f, r, 0.0f, 0.0f}; break;
  }
  *out = Vec4{p.x, p.y, p.z, 1.0f};
  return out;
}

}  // namespace vantor
