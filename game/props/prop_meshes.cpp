// The props' meshes: the emitter's box or 24-segment cylinder with its
// planes and its animated-mesh effect, and the cross's three bars.
#include <cmath>
#include <cstdint>

#include "game/props/constants.h"
#include "game/props/script_prop.h"
#include "render/random/random_records.h"
#include "render/sim/sim_mesh.h"

namespace vantor {

namespace pc = prop_constants;

// The normal is (p - q) x (q - r), so the index order decides its side: (0,0,0), (1,0,0), (0,1,0)
// gives (0,0,1). A triangle too thin for the threshold keeps its raw normal, which avoids dividing
// by a length near zero. The indexed vertices must already be in v.
void triangle_plane(PropTriangle* t, const std::vector<Vec4>& v) {
  const Vec4& p = v[t->index[0]];
  const Vec4& q = v[t->index[1]];
  const Vec4& r = v[t->index[2]];
  const float ax = p.x - q.x, ay = p.y - q.y, az = p.z - q.z;
  const float bx = q.x - r.x, by = q.y - r.y, bz = q.z - r.z;
  const float n[3] = {std::fma(ay, bz, -(az * by)), std::fma(az, bx, -(ax * bz)), std::fma(ax, by, -(ay * bx))};
  t->offset = 0.0f;
  for (int i = 0; i < 3; ++i) t->normal[i] = n[i];
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length > pc::kNormalThreshold) {
    const float k = 1.0f / length;
    for (int i = 0; i < 3; ++i) t->normal[i] = n[i] * k;
  }
}

void emitter_box_mesh(EmitterProp* prop) {
  const float X = prop->size[0], Y = prop->size[1], Z = prop->size[2];
  prop->vertices.resize(8);
  // Bits 0, 1 and 2 of the vertex number choose the sign of x, y and z, so vertex 5 is (X, -Y, Z).
  // The face table relies on this numbering.
  for (uint32_t k = 0; k < 8; ++k)
    prop->vertices[k] = Vec4{k & 1 ? X : -X, k & 2 ? Y : -Y, k & 4 ? Z : -Z, 1.0f};
  // With positive sizes the winding turns every face normal inward: the first face lies at -Z and
  // its normal is +z. Both triangles of a face are wound alike, which is why the second can copy
  // the first one's plane.
  static constexpr uint32_t kFaces[6][2][3] = {
      {{0, 1, 2}, {1, 3, 2}}, {{5, 4, 7}, {4, 6, 7}}, {{0, 4, 1}, {4, 5, 1}},
      {{2, 3, 6}, {3, 7, 6}}, {{0, 2, 6}, {6, 4, 0}}, {{5, 7, 3}, {1, 5, 3}},
  };
  prop->triangles.assign(12, PropTriangle{});
  for (int f = 0; f < 6; ++f) {
    PropTriangle& first = prop->triangles[size_t(2 * f)];
    PropTriangle& second = prop->triangles[size_t(2 * f + 1)];
    for (int i = 0; i < 3; ++i) {
      first.index[i] = kFaces[f][0][i];
      second.index[i] = kFaces[f][1][i];
    }
    triangle_plane(&first, prop->vertices);
    for (int i = 0; i < 3; ++i) second.normal[i] = first.normal[i];
    second.offset = first.offset;
  }
}

namespace {

void append_triangle(ScriptProp* prop, uint32_t a, uint32_t b, uint32_t c) {
  PropTriangle t;
  t.index[0] = a;
  t.index[1] = b;
  t.index[2] = c;
  triangle_plane(&t, prop->vertices);
  prop->triangles.push_back(t);
}

// Adds a centre vertex at index pole, then the rim at pole + 1 to pole + 24, and a fan of 24
// triangles. The rim radius is size[1] alone. The two ends use opposite windings so that their
// normals face opposite ways.
void ring(EmitterProp* prop, float z, uint32_t pole, bool bottom) {
  const Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  const Vec4 start{0.0f, prop->size[1], z, 0.0f};
  prop->vertices.push_back(Vec4{0.0f, 0.0f, z, 1.0f});
  for (int32_t i = 0; i < pc::kCylinderSegments; ++i) {
    Mat44 turn;
    rotation_from_axis_angle(&turn, &axis, float(i) * pc::kSegmentAngle);
    Vec4 p;
    vec4_transform_mat4(&p, &start, &turn);
    prop->vertices.push_back(Vec4{p.x, p.y, p.z, 1.0f});
    // The vertex just pushed is pole + k + 1, so a triangle can be made only from the second rim
    // point on; the fan's last triangle, back to the first rim point, waits until after the loop.
    if (i >= 1) {
      const uint32_t k = uint32_t(i);
      if (bottom) append_triangle(prop, pole, pole + k, pole + k + 1);
      else append_triangle(prop, pole, pole + k + 1, pole + k);
    }
  }
  const uint32_t last = pole + uint32_t(pc::kCylinderSegments);
  if (bottom) append_triangle(prop, pole, last, pole + 1);
  else append_triangle(prop, pole, pole + 1, last);
}

// Flips the stored planes only; the index order stays, so afterwards the normals are opposite to
// what triangle_plane would give for the same indices.
void sign_normals(ScriptProp* prop) {
  for (PropTriangle& t : prop->triangles) {
    for (float& n : t.normal) n *= pc::kNormalSign;
    t.offset *= pc::kNormalSign;
  }
}

}  // namespace

// Appends after any vertices already present. From an empty prop the bottom centre is 0 and the
// top centre 25, making 50 vertices and 96 triangles: 24 for each end and 48 for the side. The
// modulo joins segment 23 back to segment 0.
void emitter_cylinder_mesh(EmitterProp* prop, bool with_sign) {
  const uint32_t b = uint32_t(prop->vertices.size());
  const float Z = prop->size[2];
  ring(prop, -Z, b, true);
  const uint32_t t = b + uint32_t(pc::kCylinderSegments) + 1;
  ring(prop, Z, t, false);
  const uint32_t n = uint32_t(pc::kCylinderSegments);
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t k1 = (k + 1) % n;
    append_triangle(prop, b + 1 + k, t + 1 + k, b + 1 + k1);
    append_triangle(prop, t + 1 + k, t + 1 + k1, b + 1 + k1);
  }
  if (with_sign && !prop->triangles.empty()) sign_normals(prop);
}

void EmitterProp::build() {
  namespace e = prop_constants;
  auto* def = new SimMeshDef;
  sim_mesh_def_construct(def);
  def->object_count = 0;
  def->use_game_depth = 0;
  def->centre_radius = 0.0f;
  def->centre_jitter = 0.0f;
  auto* d = new SimElementDesc;
  sim_element_desc_init(d);
  d->sprite_scale = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  // The draws come from the game's generator: their order fixes the
  // sequence.
  (void)random_range_float_draw(&d->density_range, 0.0f, 0.0f);
  (void)random_range_float_draw(&d->brightness_range, e::kEffectA, e::kEffectB);
  (void)random_range_float_draw(&d->size_range, e::kEffectB, e::kEffectC);
  (void)random_range_float_draw(&d->pulse_rate_range, e::kEffectB, e::kEffectD);
  (void)random_range_float_draw(&d->pulse_amplitude_range, e::kEffectB, e::kEffectE);
  (void)random_triple_float_draw(&d->wander_rate_range, e::kEffectF, e::kEffectB, e::kEffectG);
  (void)random_triple_float_draw(&d->wander_offset_range, e::kEffectH, e::kEffectC, e::kEffectG);
  (void)random_range_int_draw(&d->max_links_range, 1, 6);
  (void)random_range_int_draw(&d->attach_links_range, 1, 2);
  d->frame_enabled = 1;
  (void)random_range_float_draw(&d->density_range, 0.0f, 0.0f);
  // An effect scale of 2.5 gives 60 nodes, and the equal bounds below leave no spread. The limits
  // around the cast matter because converting a float outside the 64-bit range is undefined.
  const float nodes = effect_scale * e::kEffectI;
  // Toward zero through 64 bits, the low 32 kept; NaN gives 0.
  const int64_t wide = std::isnan(nodes)     ? 0
                       : nodes >= 9.2e18f    ? INT64_MAX
                       : nodes <= -9.2e18f   ? INT64_MIN
                                             : int64_t(nodes);
  const int32_t n = int32_t(uint32_t(uint64_t(wide)));
  (void)random_range_int_draw(&d->node_count_range, n, n);
  d->ribbon_scale = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  (void)random_range_float_draw(&d->link_end_width_range, e::kEffectJ, 0.0f);
  for (float& s : d->spare) s = e::kEffectB;
  (void)random_range_float_draw(&d->link_middle_width_range, 1.0f, 0.0f);
  (void)random_range_float_draw(&d->link_brightness_range, e::kEffectA, e::kEffectK);
  d->link_reach = e::kEffectC;
  for (int i = 0; i < 3; ++i) d->frame_steps[i] = effect_words[i];
  (void)random_range_float_draw(&d->orbit_rate_range, 0.0f, 0.0f);
  (void)random_range_float_draw(&d->spin_rate_range, 0.0f, 0.0f);

  // The box variant gives the effect unit extents whatever the prop's size, while the mesh itself
  // is built from size.
  if (variant == 0) {
    const float extent[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) def->half_extents[i] = d->half_extents[i] = extent[i];
    d->bounds_mode = 2;
    d->blend_factor = e::kEffectL;
    for (float& v : d->inner_box) v = 0.0f;
    emitter_box_mesh(this);
  } else {
    const float extent[4] = {float(double(e::kEffectM) * double(size[0])), float(double(e::kEffectM) * double(size[1])),
                             size[2], 0.0f};
    for (int i = 0; i < 4; ++i) def->half_extents[i] = d->half_extents[i] = extent[i];
    d->bounds_mode = 1;
    // The ratio sets the inner box and the blend together: 0.75 with size[0] = 2 gives an inner
    // extent of 1.5 and a blend factor of 0.25.
    d->blend_factor = 1.0f - ratio;
    d->inner_box[0] = float(double(ratio) * double(size[0]));
    d->inner_box[1] = float(double(ratio) * double(size[1]));
    d->inner_box[2] = d->inner_box[3] = 0.0f;
    emitter_cylinder_mesh(this, false);
    // The two rings as emission points, the rings closed as loops and the
    // vertical segments between them.
    const int32_t segs = pc::kCylinderSegments;
    // These fixed indices hold only if the vertex list was empty before the cylinder was made.
    // They skip the centres at 0 and 25, so template points 0 to 23 are the bottom rim and 24 to
    // 47 the top one, the numbering the links below use.
    for (int32_t k = 0; k < segs; ++k) pow2_array_push(&d->template_points, &vertices[size_t(1 + k)]);
    for (int32_t k = 0; k < segs; ++k) pow2_array_push(&d->template_points, &vertices[size_t(segs + 2 + k)]);
    auto pair = [&](int32_t a, int32_t b) {
      const SimTemplateLink l{a, b};
      pow2_array_push(&d->template_links, &l);
    };
    for (int32_t k = 0; k + 1 < segs; ++k) {
      pair(k, k + 1);
      pair(k + segs, k + segs + 1);
    }
    pair(segs - 1, 0);
    pair(2 * segs - 1, segs);
    for (int32_t k = 0; k < segs; ++k) pair(k, k + segs);
    // The mesh was built with the sign step off, so this is the single flip; a second one would
    // cancel it.
    if (!triangles.empty()) sign_normals(this);
  }
  pow2_array_push(&def->descs, &d);
  def->pauses_with_play = 1;
  sim_object = sim_mesh_create(def);
  // The prop's draw advances its effect once a frame; the walk over the
  // simulated meshes leaves it alone.
  sim_object->owner_advances = 1;
}

// Each axis k gets one box, long along k and bar_half_width across, with 8 vertices, 12 edges and
// 12 triangles in its own block of the arrays. The sizes are fixed and each slot is written by
// index, so the block offsets must match the resize counts.
void CrossProp::build() {
  const float s = 1.0f / float(std::sqrt(pc::kCrossEdgeConstant));
  const float w = bar_half_width, L = bar_half_length;
  vertices.resize(24);
  edges.resize(36);
  triangles.resize(36);
  for (uint32_t k = 0; k < 3; ++k) {
    for (uint32_t i = 0; i < 8; ++i) {
      float c[3];
      for (uint32_t j = 0; j < 3; ++j) c[j] = (i >> j & 1 ? 1.0f : -1.0f) * (j == k ? L : w);
      vertices[8 * k + i] = Vec4{c[0], c[1], c[2], 1.0f};
    }
    uint32_t edge = 12 * k;
    for (uint32_t i = 0; i < 8; ++i)
      for (uint32_t j = 0; j < 3; ++j) {
        // An edge is taken only from its end with bit j clear, so none is listed twice: four along
        // each axis.
        if (i >> j & 1) continue;
        PropEdge& e = edges[edge++];
        e.index[0] = 8 * k + i;
        e.index[1] = 8 * k + (i | 1u << j);
        // The direction is the outward diagonal between the two faces meeting at the edge, not the
        // line along it. For i = 0, j = 0 it is (0, -s, -s), of length 1.
        for (uint32_t a = 0; a < 3; ++a) e.direction[a] = a == j ? 0.0f : (i >> a & 1 ? s : -s);
        e.spare = 0.0f;
      }
    static constexpr uint32_t kFaceBit[6] = {2, 2, 1, 1, 0, 0};
    for (uint32_t f = 0; f < 6; ++f) {
      const uint32_t bit = kFaceBit[f], v = f & 1;
      // p and q are the two axes that span the face. For f = 1 the fixed bit is 2 and c00 is 4,
      // giving triangles 4, 5, 6 and 5, 7, 6 on the +z side.
      const uint32_t p = bit == 0 ? 1 : 0, q = bit == 2 ? 1 : 2;
      const uint32_t c00 = v << bit, c10 = c00 + (1u << p), c01 = c00 + (1u << q), c11 = c00 + (1u << p) + (1u << q);
      const uint32_t tri[2][3] = {{c00, c10, c01}, {c10, c11, c01}};
      for (uint32_t t = 0; t < 2; ++t) {
        PropTriangle& r = triangles[12 * k + 2 * f + t];
        for (uint32_t i = 0; i < 3; ++i) r.index[i] = 8 * k + tri[t][i];
      }
    }
  }
}

}  // namespace vantor
