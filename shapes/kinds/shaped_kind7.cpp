/*
 * Models a band that runs round a ring in the xy plane while its cross-section turns with the
 * angle, so an odd twist count joins it to itself upside down. band_point maps an angle and an
 * offset to a place; ring_place goes the other way and recovers the angle and the centre circle's
 * point from a position. Normals, settling and the border all apply the same turn to a different
 * starting vector, so they agree with band_point only while they share its axis and factor. Random
 * points, outline, mesh and start places all come from band_point.
 */
#include "shapes/kinds/shaped_kind7.h"

#include <cmath>

#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

// The cross-section's turn at the angle: about the circle's tangent reversed
// (sin a, -cos a), by the twist factor times the count times the angle.
Vec4 turned(const ShapedKind7* k, const Vec4& v, float angle, const Vec4& axis) {
  // A count of 1 turns the section by half a turn over one round of the ring, a count of 2 by a
  // whole one.
  return vec4_rotated(v, axis, sk::kTwistFactor * (float(k->twist_count) * angle));
}

// The angle of the point round the ring, its unit radial direction, and the
// point of the centre circle there.
struct RingPlace {
  float angle;
  Vec4 radial, centre;
};
RingPlace ring_place(const ShapedKind7* k, const Vec4& p) {
  RingPlace r;
  // The angle jumps from pi to -pi across the negative x axis. With a count of 1 the turns there
  // are a quarter turn either way, so band_normal changes sign at the jump; facing_normal settles
  // the sign from the point itself.
  r.angle = float(std::atan2(double(p.y), double(p.x)));
  const Vec4 flat{p.x, p.y, 0.0f, 0.0f};
  vec4_normalize_to(&r.radial, &flat);
  const float rr = k->ring_radius;
  r.centre = Vec4{rr * r.radial.x, rr * r.radial.y, rr * r.radial.z, rr * r.radial.w};
  return r;
}

}  // namespace

ShapedKind7::ShapedKind7(const KindDefinition* definition, float spacing)
    : ShapedKind7(definition->kind_values[0], definition->kind_values[1], int32_t(kind_value_word(definition, 2)),
                  spacing) {
  // Set after the delegated constructor, which has no definition to take a scale from.
  def_scale = kind_definition_scale(definition);
}

ShapedKind7::ShapedKind7(float r, float w, int32_t twist, float spacing)
    : ring_radius(r), half_width(w), grid_spacing(spacing), twist_count(twist) {
  bounds = Vec4{r + w, r + w, r, 0.0f};
}

ShapedKind7::~ShapedKind7() { kind_base_destroy(this); }

int32_t ShapedKind7::get_kind() const { return kKind7Word; }

Vec4* ShapedKind7::band_point(Vec4* out, float angle, float offset) const {
  const float s = shape_sin(angle), c = shape_cos(angle);
  // The offset starts along z and is turned about the reversed tangent: at angle 0 there is no
  // turn, so offset 2 gives (ring_radius, 0, 2).
  const Vec4 v = turned(this, Vec4{0.0f, 0.0f, offset, 0.0f}, angle, Vec4{s, -c, 0.0f, 0.0f});
  *out = Vec4{v.x + ring_radius * c, v.y + ring_radius * s, v.z + ring_radius * 0.0f, 1.0f};
  return out;
}

Vec4* ShapedKind7::band_normal(Vec4* out, const Vec4* p) const {
  const RingPlace r = ring_place(this, *p);
  // The radial direction gets the turn that band_point gives to z, so the normal stays square to
  // the line across the band. Only the point's angle matters, not its offset.
  const Vec4 n = turned(this, r.radial, r.angle, Vec4{r.radial.y, -r.radial.x, 0.0f, 0.0f});
  *out = Vec4{n.x, n.y, n.z, 0.0f};
  return out;
}

namespace {

// The band normal at the point's angle on the point's side, and the centre
// circle's point there.
Vec4 facing_normal(const ShapedKind7* k, const Vec4& p, Vec4* centre) {
  Vec4 n;
  k->band_normal(&n, &p);
  *centre = ring_place(k, p).centre;
  const Vec4 off{p.x - centre->x, p.y - centre->y, p.z - centre->z, 0.0f};
  // A point exactly on the band has a dot of 0 and takes the negated normal.
  if (vec4_dot(off, n) > 0.0f) return n;
  return Vec4{-n.x, -n.y, -n.z, 0.0f};
}

}  // namespace

Vec4* ShapedKind7::surface_normal_at(Vec4* out, const Vec4* p, int32_t*) {
  Vec4 centre;
  *out = facing_normal(this, *p, &centre);
  return out;
}

void ShapedKind7::place_on_surface(Vec4* p, Vec4* d, Vec4* v, const void*, int32_t*, float height) {
  Vec4 c;
  const Vec4 n = facing_normal(this, *p, &c);
  // t is the distance from the band along the normal, on the side the point is already on. With t
  // = 0.3 and a height of 0.1 the point moves 0.2 back along n, so a body is not carried through
  // to the other side.
  const float t = vec4_dot(Vec4{p->x - c.x, p->y - c.y, p->z - c.z, 0.0f}, n);
  *p = Vec4{n.x * height + (p->x - n.x * t), n.y * height + (p->y - n.y * t), n.z * height + (p->z - n.z * t), 1.0f};
  settle_tangents(&n, d, v);
}

float ShapedKind7::make_tangent(const Vec4* point, Vec4* vector, int32_t* hint) {
  return vantor::make_tangent(this, point, vector, hint);
}

int32_t ShapedKind7::keep_disc_inside(Vec4* p, Vec4* push, int32_t*, float radius) {
  const RingPlace r = ring_place(this, *p);
  // w is the unit direction across the band, turned as in band_point, so s below is the position's
  // offset.
  const Vec4 w = turned(this, Vec4{0.0f, 0.0f, 1.0f, 0.0f}, r.angle, Vec4{r.radial.y, -r.radial.x, 0.0f, 0.0f});
  const Vec4& c = r.centre;
  const float s = vec4_dot(v4_sub(*p, c), w);
  float to = 0.0f;
  // With half width 5 and radius 1, an offset of 4.5 reaches 5.5, so the disc goes back to offset
  // 4 and is pushed along -w. A disc that just touches the rim is left alone.
  if (s + radius > half_width) {
    to = half_width - radius;
    *push = Vec4{-w.x, -w.y, -w.z, 0.0f};
  } else if (s - radius < -half_width) {
    to = -(half_width - radius);
    *push = Vec4{w.x, w.y, w.z, 0.0f};
  } else {
    // Nothing has been written to the position or the push here.
    return false;
  }
  // Onto the centre line across the band first, then out to the radius from the rim.
  *p = Vec4{(p->x - s * w.x) + to * w.x, (p->y - s * w.y) + to * w.y, (p->z - s * w.z) + to * w.z, 1.0f};
  return true;
}

Vec4* ShapedKind7::random_point(Vec4* out) {
  const ShapeTuning& t = shape_tuning();
  RandomMt19937* g = &game_random();
  // The first draw gives the offset and the second the angle; their order fixes which point a
  // generator state yields.
  const float offset = half_width * float(std::fma(double(float(mt19937_next(g))), double(t.random_scale), -1.0));
  const float angle = (float(mt19937_next(g)) * t.draw_to_fraction) * sk::band_angle_range;
  return band_point(out, angle, offset);
}

void ShapedKind7::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const float step = sk::band_angle_range * sk::kBandEdgeStep, m = sk::kTwistFactor;
  Vec4 from[2];
  const float offsets[2] = {-half_width, half_width};
  // Both rims start at angle 0, and each later piece begins at the stored end of the one before,
  // so an outline has no gaps.
  for (int rim = 0; rim < 2; ++rim) band_point(&from[rim], 0.0f, offsets[rim]);
  for (int32_t k = 0; k < sk::kBandOutlineSteps; ++k)
    for (int rim = 0; rim < 2; ++rim) {
      ShapeEdgeRecord e;
      e.start = from[rim];
      band_point(&e.end, float(k + 1) * step, offsets[rim]);
      const Vec4 mid{m * (e.start.x + e.end.x), m * (e.start.y + e.end.y), m * (e.start.z + e.end.z),
                     m * (e.start.w + e.end.w)};
      // The normal is taken at the angle of the piece's middle, as the band turns between its
      // ends.
      band_normal(&e.normal, &mid);
      from[rim] = e.end;
      edge_record_push_back(list, &e);
    }
}

void ShapedKind7::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                             ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                             int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float s = grid_spacing, w = half_width, step = mesh_block_size_inv;
  if (!mesh_spacing_usable(s)) return mesh_refusal_log(kKind7Word, kMeshBadSpacing);
  const int64_t sub = mesh_block_size;
  const int64_t around = int64_t(mesh_coarse_ceil(step * ((ring_radius / s) * sk::band_angle_range))) * sub;
  const int64_t across = int64_t(mesh_coarse_ceil((w * (step / s)) * t.span_factor)) * sub;
  // At least two rows across, because the offset step divides by across - 1.
  if (around < 1 || across < 2) return mesh_refusal_log(kKind7Word, kMeshTooFewPoints);
  if (around > sk::kMeshRecordLimit || across > sk::kMeshRecordLimit)
    return mesh_refusal_log(kKind7Word, kMeshTooLarge);
  MeshArrays m;
  // Each of the across rows has around links, closing one included, and each gap between rows has
  // around links and around cells. The passes below must fill exactly these counts.
  const MeshRefusal why =
      mesh_arrays_allocate(across * around, around * (2 * across - 1), around * (across - 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind7Word, why);

  // Column j round the ring, row r across the band; one column past the
  // last is the first one as the ring closes on it, row for row with an
  // even twist and the rows reversed with an odd one.
  const bool odd = (twist_count & 1) != 0;
  auto at = [&](int64_t j, int64_t r) {
    // With 5 rows and an odd twist, row 1 of the column past the last is row 3 of column 0.
    if (j == around) return &m.records[odd ? (across - 1 - r) * around : r * around];
    return &m.records[r * around + j];
  };
  const float offset_step = (t.span_factor * w) / float(across - 1);
  const float angle_step = sk::band_angle_range / float(around);
  const float inv_w = 1.0f / w;
  for (int64_t r = 0; r < across; ++r) {
    const float o = float(r) * offset_step - w;
    // g is 1 on the centre line and 0 at a rim: with half width 4, an offset of 3 gives 0.25. The
    // weight follows it by the slope and is capped at 1.
    const float g = -float(std::fma(double(std::fabs(o)), double(inv_w), -1.0));
    const float e = g * t.edge_weight_slope;
    for (int64_t j = 0; j < around; ++j) {
      ShapePartRecord* p = at(j, r);
      band_point(&p->position, float(j) * angle_step, o);
      // Must come after the position, from which it reads the angle.
      band_normal(&p->normal, &p->position);
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
      p->weight = e < 1.0f ? e : 1.0f;
    }
  }
  ShapeLinkRecord* link = m.links;
  // The ring is closed by the extra column of at, not by the helper's wrap, which would join each
  // row to itself even where an odd twist reverses them.
  mesh_row_links(link, at, around + 1, across, false);
  // Only the real columns here: the extra one would repeat the links of column 0.
  mesh_column_links(link, at, around, across);
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, at, around + 1, across, MeshCellPass{}, kCellReversed);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind7::default_point(Vec4* out, int32_t index) {
  const float a1 = sk::kBandStartAngleA, a2 = sk::kBandStartAngleB;
  // The start offsets are fixed lengths, not scaled by half_width.
  const float o1 = sk::kBandStartOffsetA, o2 = sk::kBandStartOffsetB;
  float angle = 0.0f, offset = 0.0f;
  // Three angles times three offsets; index 0, a negative index or one above 8 gives the centre
  // line at angle 0, which is (ring_radius, 0, 0).
  switch (uint32_t(index)) {
    case 1: offset = o1; break;
    case 2: offset = o2; break;
    case 3: angle = a1; break;
    case 4: angle = a2; break;
    case 5: angle = a2, offset = o2; break;
    case 6: angle = a2, offset = o1; break;
    case 7: angle = a1, offset = o2; break;
    case 8: angle = a1, offset = o1; break;
    default: break;
  }
  return band_point(out, angle, offset);
}

}  // namespace vantor
