#include "render/passes/mesh_geometry_pass.h"

#include <cmath>
#include <cstring>

#include "core/bases/shaped_kind.h"
#include "platform/maths/float_sine.h"
#include "platform/maths/fma_paths.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/field_blocks.h"
#include "render/passes/mesh_node_pass.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"

namespace vantor {

namespace wc = worker_constants;

std::atomic<float> ribbon_width_scale{0.0f};

namespace {

struct V3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

V3 xyz(const Vec4& v) { return V3{v.x, v.y, v.z}; }
V3 minus(const V3& a, const V3& b) { return V3{a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 plus(const V3& a, const V3& b) { return V3{a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 scaled(const V3& a, float s) { return V3{a.x * s, a.y * s, a.z * s}; }
// Each component one product minus another, by a fused multiply-add.
VANTOR_FMA_BODY V3 cross(const V3& a, const V3& b) {
  return V3{std::fma(a.y, b.z, -(a.z * b.y)), std::fma(a.z, b.x, -(a.x * b.z)), std::fma(a.x, b.y, -(a.y * b.x))};
}
float larger(float p, float q) { return p > q ? p : q; }

// Writes the words of a vertex one by one: a word a stream leaves alone
// keeps what the buffer held.
class VertexWriter {
 public:
  explicit VertexWriter(void* quad) : w_(static_cast<float*>(quad)) {}
  void at(int vertex, int word, float value) { w_[vertex * wc::kMeshVertexWords + word] = value; }
  void three(int vertex, int word, const V3& v) {
    at(vertex, word, v.x);
    at(vertex, word + 1, v.y);
    at(vertex, word + 2, v.z);
  }
  // A float copied word for word.
  void copy(int vertex, int word, const float& f) {
    std::memcpy(&w_[vertex * wc::kMeshVertexWords + word], &f, sizeof f);
  }

 private:
  float* w_;
};

void* quad_at(void* stream, int32_t i) { return static_cast<uint8_t*>(stream) + size_t(i) * wc::kMeshQuadBytes; }

V3 tint_of(const ShapePartRecord* n) {
  return n->highlight_on ? V3{n->highlight_colour[0], n->highlight_colour[1], n->highlight_colour[2]} : V3{};
}

VANTOR_FMA_BODY void link_ribbons_body(const MeshPassParams* params, float half_width_scale) {
  for (int32_t i = 0; i < mesh_link_count; ++i) {
    const MeshLink& link = mesh_links[i];
    const ShapePartRecord* a = link.first;
    const ShapePartRecord* b = link.second;
    Vec4 e{b->position.x - a->position.x, b->position.y - a->position.y, b->position.z - a->position.z,
           b->position.w - a->position.w};
    (void)vec4_normalize_eps(&e);
    const V3 c3 = cross(xyz(e), xyz(a->rest_normal));
    Vec4 c{c3.x, c3.y, c3.z, 0.0f};
    (void)vec4_normalize_eps(&c);
    Vec4 na{a->normal_offset.x + a->rest_normal.x, a->normal_offset.y + a->rest_normal.y,
            a->normal_offset.z + a->rest_normal.z, a->normal_offset.w + a->rest_normal.w};
    Vec4 nb{b->normal_offset.x + b->rest_normal.x, b->normal_offset.y + b->rest_normal.y,
            b->normal_offset.z + b->rest_normal.z, b->normal_offset.w + b->rest_normal.w};
    (void)vec4_normalize(&na);
    (void)vec4_normalize(&nb);
    // The builders give -1 to 3; anything else takes the zero entry.
    const int32_t entry = link.line_class >= -1 && link.line_class <= 3 ? link.line_class + 1 : 0;
    const Vec4& colour = params->link_colours[entry];
    const float u = std::fma(colour.w, wc::kRibbonUSlope, wc::kRibbonUBase);
    const V3 ta = tint_of(a), tb = tint_of(b);
    const V3 ca{larger(a->base_colour[0], colour.x) + ta.x, larger(a->base_colour[1], colour.y) + ta.y,
                larger(a->base_colour[2], colour.z) + ta.z};
    const V3 cb{larger(b->base_colour[0], colour.x) + tb.x, larger(b->base_colour[1], colour.y) + tb.y,
                larger(b->base_colour[2], colour.z) + tb.z};
    const float alpha_a = larger(a->base_colour[3], colour.w);
    const float alpha_b = larger(b->base_colour[3], colour.w);
    const V3 across = scaled(xyz(c), link.width_factor * half_width_scale);
    const V3 pa = xyz(a->position), pb = xyz(b->position);
    VertexWriter out(quad_at(link_vertex_out, i));
    const V3 positions[4] = {minus(pa, across), plus(pa, across), plus(pb, across), minus(pb, across)};
    const float edges[4] = {wc::kRibbonVMinus, wc::kRibbonVPlus, wc::kRibbonVPlus, wc::kRibbonVMinus};
    for (int k = 0; k < 4; ++k) {
      const bool at_a = k < 2;
      const ShapePartRecord* n = at_a ? a : b;
      out.three(k, 0, positions[k]);
      out.three(k, 3, xyz(at_a ? na : nb));
      out.copy(k, 6, n->step_input[0]);
      out.at(k, 8, u);
      out.at(k, 9, edges[k]);
      out.three(k, 10, scaled(at_a ? ca : cb, n->gain));
      out.at(k, 13, at_a ? alpha_a : alpha_b);
    }
  }
}

VANTOR_FMA_BODY void anchor_sprites_body(const NodeStyle* style, float step) {
  static constexpr float kCorners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (int32_t i = 0; i < mesh_anchor_count; ++i) {
    MeshAnchor& anchor = mesh_anchors[i];
    const ShapePartRecord* n = anchor.node;
    const float dt2 = mesh_step_scale * step;
    float p = anchor.phase - dt2 * style->phase_rate;
    if (p < 0.0f) p = 1.0f;
    anchor.phase = p;
    const float s = float_sine(wc::kAnchorPulseRate * p);
    const float s2 = s * s;
    V3 base{wc::kAnchorBaseColour[0], wc::kAnchorBaseColour[1], wc::kAnchorBaseColour[2]};
    if (n->highlight_on) base = plus(base, tint_of(n));
    const V3 colour{base.x + larger(style->min_colour[0], base.x), base.y + larger(style->min_colour[1], base.y),
                    base.z + larger(style->min_colour[2], base.z)};
    const float alpha = wc::kAnchorBaseAlpha + larger(style->min_colour[3], wc::kAnchorBaseAlpha);
    float size = wc::kAnchorOtherSize, bright = wc::kAnchorOtherBrightness;
    if (anchor.kind == 0) {
      size = style->kind0_size * (1.0f + anchor.size_spread);
      bright = style->kind0_brightness * (1.0f + anchor.brightness_spread);
    } else if (anchor.kind == 1) {
      size = style->kind1_size * (1.0f + anchor.size_spread);
      bright = style->kind1_brightness * (1.0f + anchor.brightness_spread);
    }
    const float k = std::fma(s2, style->pulse_amplitude, bright);
    const float g = n->step_input[0] * k;
    const Vec4 sum{n->normal_offset.x + n->rest_normal.x, n->normal_offset.y + n->rest_normal.y,
                   n->normal_offset.z + n->rest_normal.z, n->normal_offset.w + n->rest_normal.w};
    V3 normal = xyz(sum);
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z + sum.w * sum.w);
    if (length > wc::kNormalLeastLength) normal = scaled(normal, 1.0f / length);
    VertexWriter out(quad_at(anchor_vertex_out, i));
    for (int v = 0; v < 4; ++v) {
      out.three(v, 0, xyz(n->position));
      out.three(v, 3, normal);
      out.at(v, 6, kCorners[v][0]);
      out.at(v, 7, kCorners[v][1]);
      out.at(v, 8, size);
      out.copy(v, 9, n->fade);
      out.three(v, 10, scaled(colour, g));
      out.at(v, 13, g * alpha);
    }
  }
}

// The ribbons' and sprites' products by the fused instruction where the
// processor has it, as the faces' below.
VANTOR_FMA_TARGET void link_ribbons_fused(const MeshPassParams* params, float half_width_scale) {
  link_ribbons_body(params, half_width_scale);
}
void link_ribbons_plain(const MeshPassParams* params, float half_width_scale) {
  link_ribbons_body(params, half_width_scale);
}
void link_ribbons(const MeshPassParams* params, float half_width_scale) {
  if (fma_fused())
    link_ribbons_fused(params, half_width_scale);
  else
    link_ribbons_plain(params, half_width_scale);
}

VANTOR_FMA_TARGET void anchor_sprites_fused(const NodeStyle* style, float step) { anchor_sprites_body(style, step); }
void anchor_sprites_plain(const NodeStyle* style, float step) { anchor_sprites_body(style, step); }
void anchor_sprites(const NodeStyle* style, float step) {
  if (fma_fused())
    anchor_sprites_fused(style, step);
  else
    anchor_sprites_plain(style, step);
}

VANTOR_FMA_BODY void face_quads_body() {
  const uint8_t light = face_light_enable;
  int32_t tinted = tinted_face_count;
  for (int32_t i = 0; i < mesh_face_count; ++i) {
    const MeshCell& face = mesh_faces[i];
    const ShapePartRecord* c[4] = {face.corner0, face.corner1, face.corner2, face.corner3};
    V3 p[4];
    for (int k = 0; k < 4; ++k) p[k] = xyz(c[k]->position);
    const V3 q0 = cross(minus(p[1], p[0]), minus(p[3], p[0]));
    const V3 q1 = cross(minus(p[2], p[1]), minus(p[0], p[1]));
    const V3 q2 = cross(minus(p[3], p[2]), minus(p[1], p[2]));
    const V3 q3 = cross(minus(p[0], p[3]), minus(p[2], p[3]));
    V3 normal = plus(plus(plus(q0, q1), q2), q3);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (length > wc::kNormalLeastLength) normal = scaled(normal, 1.0f / length);
    V3 tint;
    bool any = false;
    for (const ShapePartRecord* n : c) {
      if (!n->highlight_on) continue;
      tint = plus(tint, tint_of(n));
      any = true;
    }
    if (any) {
      tinted += 1;
      tinted_face_count = tinted;
      tint = scaled(tint, wc::kFaceAverage);
    } else {
      tint = V3{};
    }
    float sum[4] = {};
    for (const ShapePartRecord* n : c)
      for (int k = 0; k < 4; ++k) sum[k] += n->colour[k];
    const V3 colour{std::fma(sum[0], wc::kFaceAverage, tint.x), std::fma(sum[1], wc::kFaceAverage, tint.y),
                    std::fma(sum[2], wc::kFaceAverage, tint.z)};
    const float alpha = sum[3] * wc::kFaceAverage;
    VertexWriter out(quad_at(face_vertex_out, i));
    for (int k = 0; k < 4; ++k) {
      const ShapePartRecord* n = c[k];
      out.three(k, 0, p[k]);
      out.copy(k, 3, n->step_input[0]);
      out.three(k, 4, xyz(n->rest_normal));
      out.three(k, 7, normal);
      const V3 lit = light && n->step_flag ? V3{n->tint[0], n->tint[1], n->tint[2]} : V3{};
      out.three(k, 10, plus(colour, lit));
      out.at(k, 13, alpha * n->step_input[0]);
    }
  }
}

VANTOR_FMA_TARGET void face_quads_fused() { face_quads_body(); }
void face_quads_plain() { face_quads_body(); }
void face_quads() {
  if (fma_fused())
    face_quads_fused();
  else
    face_quads_plain();
}

float blend_word(float a, float b, float w, float t) { return std::fma(a, w, b * t); }

void blend_one(MeshVertex* d, const MeshVertex* a, const MeshVertex* b, float w, float t, bool word6) {
  for (int k : {0, 1, 2}) d->words[k] = blend_word(a->words[k], b->words[k], w, t);
  if (word6) d->words[6] = blend_word(a->words[6], b->words[6], w, t);
  for (int k = 7; k < 14; ++k) d->words[k] = blend_word(a->words[k], b->words[k], w, t);
}

}  // namespace

void mesh_geometry_pass(MeshPassParams* params, int32_t task) {
  if (task != -1 && (task < wc::kFirstGeometryTask || task >= wc::kTaskCount)) return;
  if (play_field_shape == nullptr) return;
  const MeshColourBlockB* block_b = mesh_colour_block_b();
  const NodeStyle* style = mesh_node_style_block();
  if (!block_b || !style) return;
  const float half_width_scale = block_b->ribbon_width * ribbon_width_scale.load(std::memory_order_relaxed);
  // A stream whose buffer could not be locked this frame is not written.
  if ((task == -1 || task == 3) && mesh_link_count > 0 && link_vertex_out) link_ribbons(params, half_width_scale);
  if ((task == -1 || task == 4) && mesh_anchor_count > 0 && anchor_vertex_out) anchor_sprites(style, params->step_length);
  if ((task == -1 || task == 5) && mesh_face_count > 0 && face_vertex_out) face_quads();
}

void pass_vertices_blend(MeshVertex* d, const MeshVertex* a, const MeshVertex* b, int32_t count, float t) {
  const float w = 1.0f - t;
  for (int32_t i = 0; i < count; ++i) blend_one(&d[i], &a[i], &b[i], w, t, true);
}

void pass_vertices_blend_x4(MeshVertex* d, const MeshVertex* a, const MeshVertex* b, int32_t count, float t) {
  const float w = 1.0f - t;
  int32_t i = 0;
  for (; i + 4 <= count; i += 4)
    for (int32_t j = i; j < i + 4; ++j) blend_one(&d[j], &a[j], &b[j], w, t, false);
  for (; i < count; ++i) blend_one(&d[i], &a[i], &b[i], w, t, false);
}

}  // namespace vantor
