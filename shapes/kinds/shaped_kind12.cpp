/*
 * Answers contact, outline and mesh requests for a flat field whose border dips between evenly
 * spaced lobes. The lobed shape comes from lobe_fold, which turns an angle into a place between
 * two lobes; border_radius takes that share of the inset off the outer radius, and the contact
 * test and the outline work from the result. The mesh stays a round ring and uses the fold only to
 * lower its weights. lobe_fold divides by lobe_angle, so the constructor must have set a nonzero
 * lobe count first.
 */
#include "shapes/kinds/shaped_kind12.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/maths/float_convert.h"
#include "shapes/constants.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_grid.h"
#include "shapes/mesh_records.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

// Only the high 16 bits count: a word of 0x00050000 gives 5 lobes. A 0 becomes 1 because the
// constructor divides the turn by the result.
uint32_t lobes_of(const KindDefinition* definition) {
  const uint32_t count = kind_value_word(definition, 3) >> 16;
  if (count != 0) return count;
  spdlog::warn(sk::kMsgSidesRefused, kind_definition_name(definition), count, 1);
  return 1;
}

}  // namespace

ShapedKind12::ShapedKind12(const KindDefinition* definition, float spacing)
    : outer_radius(definition->kind_values[0]),
      inner_radius(definition->kind_values[1]),
      mesh_spacing(spacing),
      lobe_inset(definition->kind_values[2]),
      lobe_count(lobes_of(definition)) {
  def_scale = kind_definition_scale(definition);
  // Set in the body, not in the initialiser list: lobe_angle is declared before lobe_count, so in
  // the list it would be computed from a count not yet set.
  lobe_angle = sk::kLobeTurn / float(lobe_count);
  bounds = Vec4{outer_radius, outer_radius, 0.0f, 0.0f};
}

ShapedKind12::~ShapedKind12() { kind_base_destroy(this); }

int32_t ShapedKind12::get_kind() const { return kKind12Word; }

float ShapedKind12::lobe_fold(float angle) const {
  const ShapeTuning& t = shape_tuning();
  const float turns = angle / lobe_angle;
  // Keeps the fraction of a lobe, so 2.25 lobes leaves 0.25. Past the halving mark the fraction is
  // mirrored, 0.75 becoming 0.25, which makes both flanks of a lobe alike.
  float f = turns - float(double_to_int32_saturating(double(turns)));
  if (f > t.halving) f = 1.0f - f;
  return f * t.span_factor;
}

float ShapedKind12::border_radius(float angle) const {
  return -std::fma(lobe_fold(angle), lobe_inset, -outer_radius);
}

int32_t ShapedKind12::keep_disc_inside(Vec4* c, Vec4* n, int32_t*, float radius) {
  const Vec4 x{1.0f, 0.0f, 0.0f, 0.0f};
  const float rb = border_radius(vec_angle_between(&x, c));
  float s;
  const Vec4 u = disc_outward(c, &s);
  // Just touching counts as contact. With a border radius of 5 and a circle of radius 1, a centre
  // 4.5 out fails 5 > 5.5 and goes back to 4; a centre 3 out leaves here before either output is
  // assigned.
  if (rb > s + radius) return false;
  *n = Vec4{-u.x, -u.y, 0.0f, 0.0f};
  const float d = rb - radius;
  *c = Vec4{d * u.x, d * u.y, c->z, 1.0f};
  return true;
}

Vec4* ShapedKind12::random_point(Vec4* out) { return disc_random_point(out, outer_radius, sk::kLobeTurn); }

void ShapedKind12::append_edge_records(std::vector<ShapeEdgeRecord>& list) {
  const int64_t steps = int64_t(sk::kLobeOutlineSteps) * lobe_count;
  const float step = sk::kLobeTurn / float(steps);
  // Each edge starts where the one appended before it ends, whatever the
  // list held before the call.
  Vec4 start{outer_radius, 0.0f, 0.0f, 1.0f};
  for (int64_t i = 1; i <= steps; ++i) {
    const float angle = float(i) * step;
    const float rb = border_radius(angle);
    ShapeEdgeRecord e;
    e.start = start;
    e.end = Vec4{rb * shape_cos(angle), rb * shape_sin(angle), 0.0f, 1.0f};
    e.normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    start = e.end;
    edge_record_push_back(list, &e);
  }
}

void ShapedKind12::build_mesh(ShapePartRecord** records, ShapeLinkRecord** links, ShapeTriangleRecord**,
                              ShapeQuadRecord** cells, int32_t* record_count, int32_t* link_count, int32_t*,
                              int32_t* cell_count, bool) {
  const ShapeTuning& t = shape_tuning();
  const float r_out = outer_radius, r_in = inner_radius, h = mesh_spacing;
  if (!mesh_spacing_usable(h)) return mesh_refusal_log(kKind12Word, kMeshBadSpacing);
  const float inv = mesh_block_size_inv;
  const int64_t sub = mesh_block_size;
  const int64_t rings = int64_t(mesh_coarse_ceil(((r_out - r_in) / h) * inv)) * sub;
  const int64_t spokes = int64_t(mesh_coarse_ceil((inv * ((sk::kLobeTurn / h) * t.angular_density)) * r_out)) * sub;
  if (rings < 2 || spokes < 1) return mesh_refusal_log(kKind12Word, kMeshTooFewPoints);
  if (rings > sk::kMeshRecordLimit || spokes > sk::kMeshRecordLimit)
    return mesh_refusal_log(kKind12Word, kMeshTooLarge);
  MeshArrays m;
  // A ring closes on itself and a spoke does not: 8 rings and 16 spokes need 16 * 7 + 16 * 8 = 240
  // links and 16 * 7 = 112 cells.
  const MeshRefusal why = mesh_arrays_allocate(spokes * rings, (2 * rings - 1) * spokes, spokes * (rings - 1), &m);
  if (why != kMeshBuilt) return mesh_refusal_log(kKind12Word, why);

  // Spoke e is a column, ring j a row: part e * rings + j.
  auto at = [&](int64_t e, int64_t j) { return &m.records[e * rings + j]; };
  // The turn is divided by spokes, as the last spoke's neighbour is the first; the radius by rings
  // - 1, as both end radii carry a ring.
  const float step_angle = sk::kLobeTurn / float(spokes);
  const float step_radius = (r_out - r_in) / float(rings - 1);
  const float k = 1.0f / r_out;
  for (int64_t e = 0; e < spokes; ++e) {
    const float angle = float(e) * step_angle;
    const float c = shape_cos(angle), s = shape_sin(angle);
    const float g = lobe_fold(angle);
    for (int64_t j = 0; j < rings; ++j) {
      ShapePartRecord* p = at(e, j);
      const float r = std::fma(float(j), step_radius, r_in);
      p->position = Vec4{c * r, r * s, 0.0f, 1.0f};
      p->normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
      p->normal_offset = Vec4{};
      p->aux_vector = Vec4{};
      // 0 at and beyond the border, rising inward up to 1.
      float v = -std::fma(r + g * lobe_inset, k, -1.0f);
      // With outer radius 10, inset 2 and g at 1, radius 8 gives 1 - 10 / 10 = 0 and larger radii
      // go negative. The negated test turns a NaN into 0 as well.
      if (!(v > 0.0f)) v = 0.0f;
      const float w = v * t.weight_scale;
      p->weight = 1.0f > w ? w : 1.0f;
    }
  }
  ShapeLinkRecord* link = m.links;
  mesh_column_links(link, at, spokes, rings);
  mesh_row_links(link, at, spokes, rings, true);
  ShapeQuadRecord* cell = m.cells;
  mesh_grid_cells(cell, at, spokes, rings, MeshCellPass{true, false, true}, kCellSpokeTurn);
  mesh_arrays_hand_out(m, records, links, cells, record_count, link_count, cell_count);
}

Vec4* ShapedKind12::default_point(Vec4* out, int32_t index) { return disc_default_point(out, index); }

}  // namespace vantor
