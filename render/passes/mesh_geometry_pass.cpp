/*
 * Turns the mesh's links, anchors and faces into quads of four vertices, written straight into
 * their vertex buffers. mesh_geometry_pass picks the streams by task number, and each stream then
 * chooses a fused or a plain build of its loop. Where eight lanes are on, the fused build does
 * whole groups of eight first and hands the remainder to the one-by-one loop, starting at the
 * index reached. Both forms must write the same words, so a change to one has to be made in the
 * other. Besides the buffers, the pass changes only the anchors' phases and the count of tinted
 * faces. The blend functions at the end mix two finished vertex arrays.
 */
#include "render/passes/mesh_geometry_pass.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/bases/shaped_kind.h"
#include "platform/maths/cpu_lanes.h"
#include "platform/maths/float_sine.h"
#include "platform/maths/float_sine_fused.h"
#include "platform/maths/fma_paths.h"
#include "render/api/frame_step.h"
#include "render/math/lane_transpose.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/field_blocks.h"
#include "render/passes/mesh_node_pass.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"

namespace vantor {

namespace wc = worker_constants;

// The main field pass copies this into the pass parameters, and the ribbons read that copy, so a
// new value takes effect at the next gathering. At the starting 0 the ribbons have no width.
std::atomic<float> ribbon_width_scale{0.0f};

namespace {

// A default V3 is zero, which the loops below use as "no tint" and "no light".
struct V3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

V3 xyz(const Vec4& v) { return V3{v.x, v.y, v.z}; }
V3 minus(const V3& a, const V3& b) { return V3{a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 plus(const V3& a, const V3& b) { return V3{a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 scaled(const V3& a, float s) { return V3{a.x * s, a.y * s, a.z * s}; }
// Each component one product minus another, by a fused multiply-add.
VANTOR_FMA_BODY V3 cross(const V3& a, const V3& b) {
  // The second product is rounded by itself while the first goes into the fused step unrounded.
  // Exchanging them could change the last bits, so the lane versions keep the same order.
  return V3{std::fma(a.y, b.z, -(a.z * b.y)), std::fma(a.z, b.x, -(a.x * b.z)), std::fma(a.x, b.y, -(a.y * b.x))};
}
// Equal or NaN operands give q, so the order of the arguments matters.
float larger(float p, float q) { return p > q ? p : q; }

// Writes the words of a vertex one by one: a word a stream leaves alone
// keeps what the buffer held.
class VertexWriter {
 public:
  explicit VertexWriter(void* quad) : w_(static_cast<float*>(quad)) {}
  // Words are counted from the start of the vertex. The lane code steps by sizeof(MeshVertex)
  // instead, so that size and kMeshVertexWords must describe the same stride.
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
  // Points into the locked stream; the writer neither owns nor frees it.
  float* w_;
};

void* quad_at(void* stream, int32_t i) { return static_cast<uint8_t*>(stream) + size_t(i) * wc::kMeshQuadBytes; }

// Returns zero when the highlight is off, so callers can add the result without testing the flag
// themselves.
V3 tint_of(const ShapePartRecord* n) {
  return n->highlight_on ? V3{n->highlight_colour[0], n->highlight_colour[1], n->highlight_colour[2]} : V3{};
}

// Lays a flat strip along each link: the two nodes' positions are moved to either side by half the
// width, in the direction at right angles to the link and to point_a's normal. `first` skips the
// links the eight-lane form has already written.
VANTOR_FMA_BODY void link_ribbons_body(const MeshPassParams* params, float half_width_scale, int32_t first = 0) {
  for (int32_t i = first; i < mesh_link_count; ++i) {
    const ShapeLinkRecord& link = mesh_links[i];
    const ShapePartRecord* a = link.point_a;
    const ShapePartRecord* b = link.point_b;
    // The fourth component is subtracted too and counts towards the length used for normalising.
    Vec4 e{b->frame_position.x - a->frame_position.x, b->frame_position.y - a->frame_position.y, b->frame_position.z - a->frame_position.z,
           b->frame_position.w - a->frame_position.w};
    (void)vec4_normalize_eps(&e);
    // Only point_a's normal is used, so both ends move the same way and the sides stay parallel.
    // If the link runs along that normal, the product is near zero, the normalising turns it into
    // zero and the quad collapses to a line.
    const V3 c3 = cross(xyz(e), xyz(a->normal));
    Vec4 c{c3.x, c3.y, c3.z, 0.0f};
    (void)vec4_normalize_eps(&c);
    // The written normal is the node's normal plus its offset, brought to unit length; a sum too
    // short to normalise is left as it is.
    Vec4 na{a->normal_offset.x + a->normal.x, a->normal_offset.y + a->normal.y, a->normal_offset.z + a->normal.z,
            a->normal_offset.w + a->normal.w};
    Vec4 nb{b->normal_offset.x + b->normal.x, b->normal_offset.y + b->normal.y, b->normal_offset.z + b->normal.z,
            b->normal_offset.w + b->normal.w};
    (void)vec4_normalize(&na);
    (void)vec4_normalize(&nb);
    // The builders give -1 to 3; anything else takes the zero entry.
    const int32_t entry = link.line_phase >= -1 && link.line_phase <= 3 ? link.line_phase + 1 : 0;
    // Entry 0 stands for phase -1, so phase 2 reads entry 3. The main field pass fills the five
    // entries in that order.
    const Vec4& colour = params->link_colours[entry];
    const float u = std::fma(colour.w, wc::kRibbonUSlope, wc::kRibbonUBase);
    const V3 ta = tint_of(a), tb = tint_of(b);
    // Channel by channel the stronger of the node's and the link's colour wins, then the highlight
    // is added. With 0.2 on the node, 0.6 on the link and a highlight of 0.1, the result is 0.7.
    const V3 ca{larger(a->base_colour[0], colour.x) + ta.x, larger(a->base_colour[1], colour.y) + ta.y,
                larger(a->base_colour[2], colour.z) + ta.z};
    const V3 cb{larger(b->base_colour[0], colour.x) + tb.x, larger(b->base_colour[1], colour.y) + tb.y,
                larger(b->base_colour[2], colour.z) + tb.z};
    // Alpha takes the larger value as well, but neither the highlight nor, further down, the gain.
    const float alpha_a = larger(a->base_colour[3], colour.w);
    const float alpha_b = larger(b->base_colour[3], colour.w);
    // This is half the ribbon: it is subtracted on one side and added on the other, so the full
    // width is twice this length.
    const V3 across = scaled(xyz(c), link.width_factor * half_width_scale);
    const V3 pa = xyz(a->frame_position), pb = xyz(b->frame_position);
    VertexWriter out(quad_at(link_vertex_out, i));
    // The corners run round the outline, both at point_a first and then both at point_b; the edge
    // values below follow the same order.
    const V3 positions[4] = {minus(pa, across), plus(pa, across), plus(pb, across), minus(pb, across)};
    const float edges[4] = {wc::kRibbonVMinus, wc::kRibbonVPlus, wc::kRibbonVPlus, wc::kRibbonVMinus};
    for (int k = 0; k < 4; ++k) {
      const bool at_a = k < 2;
      const ShapePartRecord* n = at_a ? a : b;
      out.three(k, 0, positions[k]);
      out.three(k, 3, xyz(at_a ? na : nb));
      // Word 7 is not written for this stream, so it keeps what the buffer held.
      out.copy(k, 6, n->step_input[0]);
      out.at(k, 8, u);
      out.at(k, 9, edges[k]);
      out.three(k, 10, scaled(at_a ? ca : cb, n->gain));
      out.at(k, 13, at_a ? alpha_a : alpha_b);
    }
  }
}

// Gives the four vertices of a sprite the same position, its node's; only the corner words 6 and 7
// differ between them, and the size travels in word 8. It also moves each anchor's pulse on, so an
// anchor must pass through either this loop or the lane form in a frame, not both.
VANTOR_FMA_BODY void anchor_sprites_body(const NodeStyle* style, float step, int32_t first = 0) {
  // Corners in order round the sprite. The lane form has its own table of the same values, which
  // must stay in step with this one.
  static constexpr float kCorners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  for (int32_t i = first; i < mesh_anchor_count; ++i) {
    MeshAnchor& anchor = mesh_anchors[i];
    const ShapePartRecord* n = anchor.node;
    const float dt2 = mesh_step_scale * step;
    // The phase counts down. Falling below zero restarts it at exactly 1 and drops the overshoot:
    // 0.02 less a step of 0.05 gives 1, not 0.97. A phase of exactly 0 is kept for that frame.
    float p = anchor.phase - dt2 * style->phase_rate;
    if (p < 0.0f) p = 1.0f;
    anchor.phase = p;
    const float s = float_sine(wc::kAnchorPulseRate * p);
    // Squaring keeps the pulse between 0 and 1, so it is never negative.
    const float s2 = s * s;
    V3 base{wc::kAnchorBaseColour[0], wc::kAnchorBaseColour[1], wc::kAnchorBaseColour[2]};
    if (n->highlight_on) base = plus(base, tint_of(n));
    // The base counts twice unless the style's minimum is higher. A base of 0.25 with a minimum of
    // 0.5 gives 0.75, while a base of 0.6 with the same minimum gives 1.2.
    const V3 colour{base.x + larger(style->min_colour[0], base.x), base.y + larger(style->min_colour[1], base.y),
                    base.z + larger(style->min_colour[2], base.z)};
    const float alpha = wc::kAnchorBaseAlpha + larger(style->min_colour[3], wc::kAnchorBaseAlpha);
    // Kinds other than 0 and 1 keep these constants and ignore the anchor's spreads.
    float size = wc::kAnchorOtherSize, bright = wc::kAnchorOtherBrightness;
    if (anchor.kind == 0) {
      // The spread is a fraction of the style's size: 0.1 makes the sprite a tenth larger and 0
      // leaves it alone.
      size = style->kind0_size * (1.0f + anchor.size_spread);
      bright = style->kind0_brightness * (1.0f + anchor.brightness_spread);
    } else if (anchor.kind == 1) {
      size = style->kind1_size * (1.0f + anchor.size_spread);
      bright = style->kind1_brightness * (1.0f + anchor.brightness_spread);
    }
    const float k = std::fma(s2, style->pulse_amplitude, bright);
    // The node's first light term times the pulsed brightness. It scales the colour and the alpha
    // alike, so a node whose term is 0 writes a black sprite with zero alpha.
    const float g = n->step_input[0] * k;
    const Vec4 sum{n->normal_offset.x + n->normal.x, n->normal_offset.y + n->normal.y, n->normal_offset.z + n->normal.z,
                   n->normal_offset.w + n->normal.w};
    V3 normal = xyz(sum);
    // The length covers four components although only three are written, so a non-zero w makes the
    // written normal shorter than one.
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z + sum.w * sum.w);
    // Shorter sums are not scaled, which also avoids dividing by zero.
    if (length > wc::kNormalLeastLength) normal = scaled(normal, 1.0f / length);
    VertexWriter out(quad_at(anchor_vertex_out, i));
    for (int v = 0; v < 4; ++v) {
      out.three(v, 0, xyz(n->frame_position));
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

#if defined(__x86_64__)
// Eight links (or faces) side by side where the processor has AVX2 and FMA:
// each lane runs the loop's single operations in its order (a compare and a
// select stand for each branch), so every quad's words are the loop's.
std::atomic<bool> mesh_lanes_allowed{true};

// Eight at a time where the processor has AVX2 (the callers are the fused
// bodies, so it has FMA), unless a test holds the loops to one by one.
bool eight_lanes_on() { return cpu_has_avx2() && mesh_lanes_allowed.load(std::memory_order_relaxed); }

// A helper marked this way has to be inlined into a function built for the same instruction sets.
// Calling one from an ordinary function does not compile, so the entry points below carry the same
// target.
#define LANES [[gnu::target("avx2,fma"), gnu::always_inline]] inline

// Joins four floats from each of two places into one register; neither place needs to be aligned.
LANES __m256 pair_load(const float* low, const float* high) {
  return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}

LANES void pair_store(uint8_t* low, uint8_t* high, __m256 v) {
  _mm_storeu_ps(reinterpret_cast<float*>(low), _mm256_castps256_ps128(v));
  _mm_storeu_ps(reinterpret_cast<float*>(high), _mm256_extractf128_ps(v, 1));
}

// The four words at `offset` bytes into each of eight records, lane j from
// record j.
struct Four {
  // One register per component, with a lane per record: x holds the first word of eight records.
  __m256 x, y, z, w;
};
// Each load pairs record j with record j + 4, and the transpose works inside the two halves, which
// puts the lanes in record order: lane 5 of y is the second word of record 5. Sixteen bytes are
// read from each record, so the fields wanted must lie next to each other.
template <typename Record>
LANES Four rows(const Record* const (&r)[8], size_t offset) {
  const auto at = [&](int j) {
    return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(r[j]) + offset);
  };
  Four f{pair_load(at(0), at(4)), pair_load(at(1), at(5)), pair_load(at(2), at(6)), pair_load(at(3), at(7))};
  transpose_halves4(f.x, f.y, f.z, f.w);
  return f;
}

LANES __m256 squares4(const Four& v) {
  // Added in the order x, y, z, w as the loops do, because another order could round differently.
  return _mm256_add_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(v.x, v.x), _mm256_mul_ps(v.y, v.y)), _mm256_mul_ps(v.z, v.z)),
      _mm256_mul_ps(v.w, v.w));
}

// vec4_normalize_eps: too short (or NaN) becomes zero.
LANES Four normalize_eps(const Four& v) {
  const __m256 len = _mm256_sqrt_ps(squares4(v));
  const __m256 magnitude = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), len);
  // The ordered compare is false for NaN, so such a lane is cleared along with the short ones. The
  // division below runs in every lane, and the mask also removes what a zero length makes of it.
  const __m256 keep = _mm256_cmp_ps(magnitude, _mm256_set1_ps(kNormalizeEpsThreshold), _CMP_GT_OQ);
  const __m256 inv = _mm256_div_ps(_mm256_set1_ps(1.0f), len);
  return {_mm256_and_ps(keep, _mm256_mul_ps(v.x, inv)), _mm256_and_ps(keep, _mm256_mul_ps(v.y, inv)),
          _mm256_and_ps(keep, _mm256_mul_ps(v.z, inv)), _mm256_and_ps(keep, _mm256_mul_ps(v.w, inv))};
}

// vec4_normalize: too short (or NaN) stays as it is.
LANES Four normalize(const Four& v) {
  const __m256 len = _mm256_sqrt_ps(squares4(v));
  const __m256 scale = _mm256_cmp_ps(len, _mm256_set1_ps(kNormalizeEpsilon), _CMP_GT_OQ);
  const __m256 inv = _mm256_div_ps(_mm256_set1_ps(1.0f), len);
  // The blend picks the original component where the length was too short, so the result of
  // dividing by a tiny or zero length is thrown away.
  return {_mm256_blendv_ps(v.x, _mm256_mul_ps(v.x, inv), scale), _mm256_blendv_ps(v.y, _mm256_mul_ps(v.y, inv), scale),
          _mm256_blendv_ps(v.z, _mm256_mul_ps(v.z, inv), scale), _mm256_blendv_ps(v.w, _mm256_mul_ps(v.w, inv), scale)};
}

LANES Four sum(const Four& a, const Four& b) {
  return {_mm256_add_ps(a.x, b.x), _mm256_add_ps(a.y, b.y), _mm256_add_ps(a.z, b.z), _mm256_add_ps(a.w, b.w)};
}

// Whole lanes set where the byte at `offset` of each record is not zero.
LANES __m256 flag_set(const ShapePartRecord* const (&n)[8], size_t offset) {
  // The flags are read a byte at a time; a wider load would bring in neighbouring fields.
  const auto at = [&](int j) { return int(reinterpret_cast<const uint8_t*>(n[j])[offset]); };
  const __m256i v = _mm256_setr_epi32(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7));
  // The test for zero is inverted, so any non-zero byte counts as set, not just 1.
  return _mm256_andnot_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(v, _mm256_setzero_si256())),
                          _mm256_castsi256_ps(_mm256_set1_epi32(-1)));
}

// One end's words: its normal, colour by its gain with the end's alpha, and
// its first light term as it stands.
struct End {
  // Holds eight link ends at once. Two corners of each quad share an end, so it is worked out once
  // and stored twice.
  Four normal;
  __m256 r, g, b, alpha, light;
};

// larger(p, q) is p > q ? p : q, which maxps gives with p first; a tint
// off adds +0 as the loop's zero tint does.
LANES End end_of(const ShapePartRecord* const (&n)[8], const Four& colour) {
  End e;
  e.normal =
      normalize(sum(rows(n, offsetof(ShapePartRecord, normal_offset)), rows(n, offsetof(ShapePartRecord, normal))));
  const Four base = rows(n, offsetof(ShapePartRecord, base_colour));
  const Four high = rows(n, offsetof(ShapePartRecord, highlight_colour));
  // One load brings in four neighbouring floats. The loop's step_input[0] comes out in y and its
  // gain in w, so moving these fields apart in ShapePartRecord would break this.
  const Four terms = rows(n, offsetof(ShapePartRecord, weight));  // weight, light terms, gain
  const __m256i on = _mm256_setr_epi32(n[0]->highlight_on, n[1]->highlight_on, n[2]->highlight_on,
                                       n[3]->highlight_on, n[4]->highlight_on, n[5]->highlight_on,
                                       n[6]->highlight_on, n[7]->highlight_on);
  // Set where the highlight is off; the and-not below then turns that lane's highlight colour into
  // zero.
  const __m256 off = _mm256_castsi256_ps(_mm256_cmpeq_epi32(on, _mm256_setzero_si256()));
  const __m256 gain = terms.w;
  e.r = _mm256_mul_ps(_mm256_add_ps(_mm256_max_ps(base.x, colour.x), _mm256_andnot_ps(off, high.x)), gain);
  e.g = _mm256_mul_ps(_mm256_add_ps(_mm256_max_ps(base.y, colour.y), _mm256_andnot_ps(off, high.y)), gain);
  e.b = _mm256_mul_ps(_mm256_add_ps(_mm256_max_ps(base.z, colour.z), _mm256_andnot_ps(off, high.z)), gain);
  e.alpha = _mm256_max_ps(base.w, colour.w);
  e.light = terms.y;
  return e;
}

// A corner's words 0-3, 3-6 and 10-13 in quad j (low) and j + 4 (high).
LANES void corner_words(uint8_t* low, __m256 a, __m256 b, __m256 c) {
  // The upper half of each register belongs to records 4 to 7, so its quad lies four quads further
  // on.
  uint8_t* const high = low + 4 * size_t(wc::kMeshQuadBytes);
  pair_store(low, high, a);
  // Byte 12 is word 3 and byte 40 is word 10. Words 7 to 9 are not touched here; corner_edges
  // fills 8 and 9.
  pair_store(low + 12, high + 12, b);
  pair_store(low + 40, high + 40, c);
}

// A corner's words 8 and 9 in two quads side by side.
LANES void corner_edges(uint8_t* first, __m128 pair) {
  // Two floats go to each quad, at byte 32, which is word 8.
  _mm_storel_pi(reinterpret_cast<__m64*>(first + 32), pair);
  _mm_storeh_pi(reinterpret_cast<__m64*>(first + wc::kMeshQuadBytes + 32), pair);
}

// Corner k of the eight quads from `quads` on: words 0-6 and 8-13, word 7
// left as the buffer held it (words 3 and 10 are stored twice, alike).
LANES void corner_store(uint8_t* quads, int k, __m256 x, __m256 y, __m256 z, const End& e, __m256 u, float edge) {
  // Quad j's corner lies a fixed distance from the first one's: the stores
  // take their places as displacements, not from a table on the stack.
  uint8_t* const v = quads + size_t(k) * sizeof(MeshVertex);
  // Before the transpose a register holds one word for eight quads; after it, a0 holds words 0 to
  // 3 of quads 0 and 4, a1 those of quads 1 and 5, and so on.
  __m256 a0 = x, a1 = y, a2 = z, a3 = e.normal.x;
  transpose_halves4(a0, a1, a2, a3);
  __m256 b0 = e.normal.x, b1 = e.normal.y, b2 = e.normal.z, b3 = e.light;
  transpose_halves4(b0, b1, b2, b3);
  __m256 c0 = e.r, c1 = e.g, c2 = e.b, c3 = e.alpha;
  transpose_halves4(c0, c1, c2, c3);
  corner_words(v, a0, b0, c0);
  corner_words(v + wc::kMeshQuadBytes, a1, b1, c1);
  corner_words(v + 2 * wc::kMeshQuadBytes, a2, b2, c2);
  corner_words(v + 3 * wc::kMeshQuadBytes, a3, b3, c3);
  const __m256 edges = _mm256_set1_ps(edge);
  // Unpacking pairs each u with the edge value inside the halves: lo covers quads 0, 1, 4 and 5,
  // hi covers 2, 3, 6 and 7. That is why the four stores below alternate between them.
  const __m256 lo = _mm256_unpacklo_ps(u, edges), hi = _mm256_unpackhi_ps(u, edges);
  corner_edges(v, _mm256_castps256_ps128(lo));
  corner_edges(v + 2 * wc::kMeshQuadBytes, _mm256_castps256_ps128(hi));
  corner_edges(v + 4 * wc::kMeshQuadBytes, _mm256_extractf128_ps(lo, 1));
  corner_edges(v + 6 * wc::kMeshQuadBytes, _mm256_extractf128_ps(hi, 1));
}

// The links eight at a time; returns how many it did, a multiple of eight.
[[gnu::target("avx2,fma")]] int32_t link_ribbons_eight(const MeshPassParams* params, float half_width_scale) {
  int32_t i = 0;
  // Only full groups are taken. With 21 links the loop does 16 and returns 16, and the caller's
  // one-by-one loop does the last five.
  for (; i + 8 <= mesh_link_count; i += 8) {
    const ShapePartRecord* a[8];
    const ShapePartRecord* b[8];
    const Vec4* colour_at[8];
    alignas(32) float widths[8];
    for (int j = 0; j < 8; ++j) {
      const ShapeLinkRecord& link = mesh_links[i + j];
      a[j] = link.point_a;
      b[j] = link.point_b;
      // The same choice of entry as the loop's, made per link, since eight neighbours may have
      // different phases.
      const int32_t entry = link.line_phase >= -1 && link.line_phase <= 3 ? link.line_phase + 1 : 0;
      colour_at[j] = &params->link_colours[entry];
      widths[j] = link.width_factor;
    }
    const Four pa = rows(a, offsetof(ShapePartRecord, frame_position));
    const Four pb = rows(b, offsetof(ShapePartRecord, frame_position));
    const Four e = normalize_eps({_mm256_sub_ps(pb.x, pa.x), _mm256_sub_ps(pb.y, pa.y), _mm256_sub_ps(pb.z, pa.z),
                                  _mm256_sub_ps(pb.w, pa.w)});
    const Four rn = rows(a, offsetof(ShapePartRecord, normal));
    // The fused multiply-subtract keeps the operand order of cross(). The fourth component is
    // zero, so the length is that of the three others.
    const Four c = normalize_eps({_mm256_fmsub_ps(e.y, rn.z, _mm256_mul_ps(e.z, rn.y)),
                                  _mm256_fmsub_ps(e.z, rn.x, _mm256_mul_ps(e.x, rn.z)),
                                  _mm256_fmsub_ps(e.x, rn.y, _mm256_mul_ps(e.y, rn.x)), _mm256_setzero_ps()});
    const Four colour = rows(colour_at, 0);
    const __m256 u = _mm256_fmadd_ps(colour.w, _mm256_set1_ps(wc::kRibbonUSlope), _mm256_set1_ps(wc::kRibbonUBase));
    const End at_a = end_of(a, colour), at_b = end_of(b, colour);
    const __m256 width = _mm256_mul_ps(_mm256_load_ps(widths), _mm256_set1_ps(half_width_scale));
    const __m256 sx = _mm256_mul_ps(c.x, width), sy = _mm256_mul_ps(c.y, width), sz = _mm256_mul_ps(c.z, width);
    uint8_t* quads = static_cast<uint8_t*>(quad_at(link_vertex_out, i));
    // Corners 0 and 1 use point_a's end and 2 and 3 point_b's, with the signs and edge values of
    // the loop's tables.
    corner_store(quads, 0, _mm256_sub_ps(pa.x, sx), _mm256_sub_ps(pa.y, sy), _mm256_sub_ps(pa.z, sz), at_a, u,
                 wc::kRibbonVMinus);
    corner_store(quads, 1, _mm256_add_ps(pa.x, sx), _mm256_add_ps(pa.y, sy), _mm256_add_ps(pa.z, sz), at_a, u,
                 wc::kRibbonVPlus);
    corner_store(quads, 2, _mm256_add_ps(pb.x, sx), _mm256_add_ps(pb.y, sy), _mm256_add_ps(pb.z, sz), at_b, u,
                 wc::kRibbonVPlus);
    corner_store(quads, 3, _mm256_sub_ps(pb.x, sx), _mm256_sub_ps(pb.y, sy), _mm256_sub_ps(pb.z, sz), at_b, u,
                 wc::kRibbonVMinus);
  }
  return i;
}
#endif

// The ribbons' and sprites' products by the fused instruction where the
// processor has it, as the faces' below.
VANTOR_FMA_TARGET void link_ribbons_fused(const MeshPassParams* params, float half_width_scale) {
  // Stays 0 when the lanes are off, and the loop below then does every link.
  int32_t first = 0;
#if defined(__x86_64__)
  if (eight_lanes_on()) first = link_ribbons_eight(params, half_width_scale);
#endif
  link_ribbons_body(params, half_width_scale, first);
}
// Built without the fused instruction. std::fma still rounds only once, so those steps give the
// same result, only more slowly.
void link_ribbons_plain(const MeshPassParams* params, float half_width_scale) {
  link_ribbons_body(params, half_width_scale);
}
// The processor check sits here, outside the loops, so that code built for fused instructions runs
// only where they exist.
void link_ribbons(const MeshPassParams* params, float half_width_scale) {
  if (fma_fused())
    link_ribbons_fused(params, half_width_scale);
  else
    link_ribbons_plain(params, half_width_scale);
}

#if defined(__x86_64__)

// Compares bit patterns, not float values: the anchor's kind is an integer that was loaded into a
// float register along with its neighbours.
LANES __m256 lanes_equal(__m256 bits, uint32_t value) {
  return _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_castps_si256(bits), _mm256_set1_epi32(int(value))));
}

// A corner's words 0-3, 4-7, 8-11 and 10-13 in quad j (low) and j + 4
// (high), the last two pairs alike where they meet; each quad's place a
// displacement from the first one's.
LANES void four_pairs(uint8_t* low, __m256 a, __m256 b, __m256 c, __m256 d) {
  // The last two stores overlap in words 10 and 11. A store starting at word 12 would run past
  // word 13, the last word written for a vertex, so the final one starts at word 10 instead.
  uint8_t* const high = low + 4 * size_t(wc::kMeshQuadBytes);
  pair_store(low, high, a);
  pair_store(low + 16, high + 16, b);
  pair_store(low + 32, high + 32, c);
  pair_store(low + 40, high + 40, d);
}

// The anchors eight at a time, as anchor_sprites_body's loop lane for lane
// (a select stands for each branch, float_sine_x8_fused for the sines);
// returns how many it did, a multiple of eight.
[[gnu::target("avx2,fma")]] int32_t anchor_sprites_eight(const NodeStyle* style, float step) {
  const __m256 one = _mm256_set1_ps(1.0f);
  // Depends on the style alone, so it is worked out once for the whole run.
  const float alpha = wc::kAnchorBaseAlpha + larger(style->min_colour[3], wc::kAnchorBaseAlpha);
  int32_t i = 0;
  for (; i + 8 <= mesh_anchor_count; i += 8) {
    MeshAnchor* anchor = &mesh_anchors[i];
    const MeshAnchor* at[8];
    const ShapePartRecord* n[8];
    for (int j = 0; j < 8; ++j) {
      at[j] = &anchor[j];
      n[j] = anchor[j].node;
    }
    // Needs kind, phase and the two spreads to stay next to each other in MeshAnchor.
    const Four a = rows(at, offsetof(MeshAnchor, kind));  // kind, phase, size and brightness spreads
    const float dt2 = mesh_step_scale * step;
    __m256 p = _mm256_sub_ps(a.y, _mm256_set1_ps(dt2 * style->phase_rate));
    // As in the loop, a lane below zero restarts at 1. A NaN does not count as below and stays.
    p = _mm256_blendv_ps(p, one, _mm256_cmp_ps(p, _mm256_setzero_ps(), _CMP_LT_OQ));
    alignas(32) float phases[8];
    _mm256_store_ps(phases, p);
    // Only the phase field is written back, so the rest of each anchor is left alone. The caller's
    // loop starts after these anchors and does not step them again.
    for (int j = 0; j < 8; ++j) anchor[j].phase = phases[j];
    // The fused sines give float_sine's bits on every float, in registers.
    const __m256 angle = _mm256_mul_ps(_mm256_set1_ps(wc::kAnchorPulseRate), p);
    __m256 s;
    float_sine_x8_fused<1>(&angle, &s);
    const __m256 s2 = _mm256_mul_ps(s, s);
    const __m256 on = flag_set(n, offsetof(ShapePartRecord, highlight_on));
    const Four high = rows(n, offsetof(ShapePartRecord, highlight_colour));
    __m256 base[3] = {_mm256_set1_ps(wc::kAnchorBaseColour[0]), _mm256_set1_ps(wc::kAnchorBaseColour[1]),
                      _mm256_set1_ps(wc::kAnchorBaseColour[2])};
    base[0] = _mm256_blendv_ps(base[0], _mm256_add_ps(base[0], high.x), on);
    base[1] = _mm256_blendv_ps(base[1], _mm256_add_ps(base[1], high.y), on);
    base[2] = _mm256_blendv_ps(base[2], _mm256_add_ps(base[2], high.z), on);
    __m256 colour[3];
    for (int c = 0; c < 3; ++c)
      colour[c] = _mm256_add_ps(base[c], _mm256_max_ps(_mm256_set1_ps(style->min_colour[c]), base[c]));
    const __m256 size_of = _mm256_add_ps(one, a.z), bright_of = _mm256_add_ps(one, a.w);
    // At most one of the two masks is set in a lane, so the order of the blends below does not
    // matter; where neither is set, the constants remain.
    const __m256 kind0 = lanes_equal(a.x, 0), kind1 = lanes_equal(a.x, 1);
    __m256 size = _mm256_set1_ps(wc::kAnchorOtherSize), bright = _mm256_set1_ps(wc::kAnchorOtherBrightness);
    size = _mm256_blendv_ps(size, _mm256_mul_ps(_mm256_set1_ps(style->kind1_size), size_of), kind1);
    bright = _mm256_blendv_ps(bright, _mm256_mul_ps(_mm256_set1_ps(style->kind1_brightness), bright_of), kind1);
    size = _mm256_blendv_ps(size, _mm256_mul_ps(_mm256_set1_ps(style->kind0_size), size_of), kind0);
    bright = _mm256_blendv_ps(bright, _mm256_mul_ps(_mm256_set1_ps(style->kind0_brightness), bright_of), kind0);
    const __m256 k = _mm256_fmadd_ps(s2, _mm256_set1_ps(style->pulse_amplitude), bright);
    const Four terms = rows(n, offsetof(ShapePartRecord, weight));  // weight, light terms, gain
    // Starts at the gain, which the load above ends with, to reach the fade in y.
    const Four heat = rows(n, offsetof(ShapePartRecord, gain));     // gain, fade, tag, tint
    const __m256 g = _mm256_mul_ps(terms.y, k);
    const Four sum_of =
        sum(rows(n, offsetof(ShapePartRecord, normal_offset)), rows(n, offsetof(ShapePartRecord, normal)));
    const __m256 length = _mm256_sqrt_ps(squares4(sum_of));
    const __m256 scale = _mm256_cmp_ps(length, _mm256_set1_ps(wc::kNormalLeastLength), _CMP_GT_OQ);
    const __m256 inv = _mm256_div_ps(one, length);
    const __m256 nx = _mm256_blendv_ps(sum_of.x, _mm256_mul_ps(sum_of.x, inv), scale);
    const __m256 ny = _mm256_blendv_ps(sum_of.y, _mm256_mul_ps(sum_of.y, inv), scale);
    const __m256 nz = _mm256_blendv_ps(sum_of.z, _mm256_mul_ps(sum_of.z, inv), scale);
    const Four position = rows(n, offsetof(ShapePartRecord, frame_position));
    const __m256 r = _mm256_mul_ps(colour[0], g), gr = _mm256_mul_ps(colour[1], g), b = _mm256_mul_ps(colour[2], g);
    // Words 0-3, 4-7 (the corner's words 6 and 7 put in below), 8-11 and
    // 10-13, the last two pairs stored twice alike.
    __m256 a0 = position.x, a1 = position.y, a2 = position.z, a3 = nx;
    transpose_halves4(a0, a1, a2, a3);
    // The two zeros hold the places of words 6 and 7, which the blends below replace for each
    // corner.
    __m256 b0 = ny, b1 = nz, b2 = _mm256_setzero_ps(), b3 = _mm256_setzero_ps();
    transpose_halves4(b0, b1, b2, b3);
    __m256 c0 = size, c1 = heat.y, c2 = r, c3 = gr;
    transpose_halves4(c0, c1, c2, c3);
    __m256 d0 = r, d1 = gr, d2 = b, d3 = _mm256_mul_ps(g, _mm256_set1_ps(alpha));
    transpose_halves4(d0, d1, d2, d3);
    // Lanes 2 and 3 of each half carry the corner's pair, repeated for the second quad: corner 1
    // has 1 and 0.
    const __m256 corners[4] = {_mm256_setzero_ps(), _mm256_setr_ps(0, 0, 1, 0, 0, 0, 1, 0),
                               _mm256_setr_ps(0, 0, 1, 1, 0, 0, 1, 1), _mm256_setr_ps(0, 0, 0, 1, 0, 0, 0, 1)};
    uint8_t* quads = static_cast<uint8_t*>(quad_at(anchor_vertex_out, i));
    for (int v = 0; v < 4; ++v) {
      uint8_t* const corner = quads + size_t(v) * sizeof(MeshVertex);
      // Mask 0xCC takes lanes 2, 3, 6 and 7 from the corner table and keeps the two normal words
      // from b. Everything else is the same at the four corners, so it is transposed once and
      // stored again.
      four_pairs(corner, a0, _mm256_blend_ps(b0, corners[v], 0xCC), c0, d0);
      four_pairs(corner + wc::kMeshQuadBytes, a1, _mm256_blend_ps(b1, corners[v], 0xCC), c1, d1);
      four_pairs(corner + 2 * wc::kMeshQuadBytes, a2, _mm256_blend_ps(b2, corners[v], 0xCC), c2, d2);
      four_pairs(corner + 3 * wc::kMeshQuadBytes, a3, _mm256_blend_ps(b3, corners[v], 0xCC), c3, d3);
    }
  }
  return i;
}
#endif

VANTOR_FMA_TARGET void anchor_sprites_fused(const NodeStyle* style, float step) {
  int32_t first = 0;
#if defined(__x86_64__)
  // The lanes also advance the phases of the anchors they cover, so the loop has to start at the
  // returned index.
  if (eight_lanes_on()) first = anchor_sprites_eight(style, step);
#endif
  anchor_sprites_body(style, step, first);
}
void anchor_sprites_plain(const NodeStyle* style, float step) { anchor_sprites_body(style, step); }
void anchor_sprites(const NodeStyle* style, float step) {
  if (fma_fused())
    anchor_sprites_fused(style, step);
  else
    anchor_sprites_plain(style, step);
}

// Writes a quad per face at the corner nodes' own positions, with the node's normal in words 4 to
// 6 and one shared face normal in words 7 to 9.
VANTOR_FMA_BODY void face_quads_body(int32_t first = 0) {
  const uint8_t light = face_light_enable;
  // Carries on from the global count, which already includes the faces the eight-lane form added.
  // Nothing here sets it back to zero.
  int32_t tinted = tinted_face_count;
  for (int32_t i = first; i < mesh_face_count; ++i) {
    const ShapeQuadRecord& face = mesh_faces[i];
    const ShapePartRecord* c[4] = {face.corner0, face.corner1, face.corner2, face.corner3};
    V3 p[4];
    for (int k = 0; k < 4; ++k) p[k] = xyz(c[k]->frame_position);
    // At each corner the edge to the next corner is crossed with the edge to the previous one, and
    // the four results are added, so a bent face gets a mean direction. A unit square taken
    // anticlockwise in x and y gives (0, 0, 1) four times; the sum has length 4 and is scaled to
    // (0, 0, 1). Reversing the corner order flips the normal.
    const V3 q0 = cross(minus(p[1], p[0]), minus(p[3], p[0]));
    const V3 q1 = cross(minus(p[2], p[1]), minus(p[0], p[1]));
    const V3 q2 = cross(minus(p[3], p[2]), minus(p[1], p[2]));
    const V3 q3 = cross(minus(p[0], p[3]), minus(p[2], p[3]));
    V3 normal = plus(plus(plus(q0, q1), q2), q3);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    // A face shrunk to a point or a line has a sum near zero and keeps it unscaled.
    if (length > wc::kNormalLeastLength) normal = scaled(normal, 1.0f / length);
    V3 tint;
    bool any = false;
    for (const ShapePartRecord* n : c) {
      if (!n->highlight_on) continue;
      tint = plus(tint, tint_of(n));
      any = true;
    }
    if (any) {
      // Counts faces, not corners: one highlighted corner or four add the same 1.
      tinted += 1;
      tinted_face_count = tinted;
      // The same factor is used however many corners were highlighted, so a single one tints the
      // face less than four would.
      tint = scaled(tint, wc::kFaceAverage);
    } else {
      tint = V3{};
    }
    float sum[4] = {};
    for (const ShapePartRecord* n : c)
      for (int k = 0; k < 4; ++k) sum[k] += n->colour[k];
    // Averaging and adding the tint is one fused step. Alpha, below, gets no tint.
    const V3 colour{std::fma(sum[0], wc::kFaceAverage, tint.x), std::fma(sum[1], wc::kFaceAverage, tint.y),
                    std::fma(sum[2], wc::kFaceAverage, tint.z)};
    const float alpha = sum[3] * wc::kFaceAverage;
    VertexWriter out(quad_at(face_vertex_out, i));
    for (int k = 0; k < 4; ++k) {
      const ShapePartRecord* n = c[k];
      out.three(k, 0, p[k]);
      out.copy(k, 3, n->step_input[0]);
      out.three(k, 4, xyz(n->normal));
      out.three(k, 7, normal);
      // The node's own tint is added only when the global light switch and the node's flag are
      // both on. It is added per corner, so the colour can vary across the face.
      const V3 lit = light && n->step_flag ? V3{n->tint[0], n->tint[1], n->tint[2]} : V3{};
      out.three(k, 10, plus(colour, lit));
      // Alpha is scaled by the corner's first light term, while the colour is not.
      out.at(k, 13, alpha * n->step_input[0]);
    }
  }
}

#if defined(__x86_64__)

struct Three {
  __m256 x, y, z;
};
// Drops the fourth component, as the loop does by working on xyz.
LANES Three minus8(const Four& a, const Four& b) {
  return {_mm256_sub_ps(a.x, b.x), _mm256_sub_ps(a.y, b.y), _mm256_sub_ps(a.z, b.z)};
}
LANES Three cross8(const Three& a, const Three& b) {
  return {_mm256_fmsub_ps(a.y, b.z, _mm256_mul_ps(a.z, b.y)), _mm256_fmsub_ps(a.z, b.x, _mm256_mul_ps(a.x, b.z)),
          _mm256_fmsub_ps(a.x, b.y, _mm256_mul_ps(a.y, b.x))};
}
LANES Three plus8(const Three& a, const Three& b) {
  return {_mm256_add_ps(a.x, b.x), _mm256_add_ps(a.y, b.y), _mm256_add_ps(a.z, b.z)};
}

// The faces eight at a time, as face_quads_body's loop lane for lane (a
// select stands for each branch); returns how many it did, a multiple of
// eight, with the count of tinted faces moved on by theirs.
[[gnu::target("avx2,fma")]] int32_t face_quads_eight() {
  const bool light = face_light_enable != 0;
  int32_t i = 0;
  for (; i + 8 <= mesh_face_count; i += 8) {
    // Indexed by corner first and then by face, so that c[k] can be handed to rows() as eight
    // records.
    const ShapePartRecord* c[4][8];
    for (int j = 0; j < 8; ++j) {
      const ShapeQuadRecord& face = mesh_faces[i + j];
      c[0][j] = face.corner0;
      c[1][j] = face.corner1;
      c[2][j] = face.corner2;
      c[3][j] = face.corner3;
    }
    Four p[4];
    for (int k = 0; k < 4; ++k) p[k] = rows(c[k], offsetof(ShapePartRecord, frame_position));
    const Three q0 = cross8(minus8(p[1], p[0]), minus8(p[3], p[0]));
    const Three q1 = cross8(minus8(p[2], p[1]), minus8(p[0], p[1]));
    const Three q2 = cross8(minus8(p[3], p[2]), minus8(p[1], p[2]));
    const Three q3 = cross8(minus8(p[0], p[3]), minus8(p[2], p[3]));
    Three normal = plus8(plus8(plus8(q0, q1), q2), q3);
    {
      const __m256 length = _mm256_sqrt_ps(_mm256_add_ps(
          _mm256_add_ps(_mm256_mul_ps(normal.x, normal.x), _mm256_mul_ps(normal.y, normal.y)),
          _mm256_mul_ps(normal.z, normal.z)));
      const __m256 scale = _mm256_cmp_ps(length, _mm256_set1_ps(wc::kNormalLeastLength), _CMP_GT_OQ);
      const __m256 inv = _mm256_div_ps(_mm256_set1_ps(1.0f), length);
      normal = {_mm256_blendv_ps(normal.x, _mm256_mul_ps(normal.x, inv), scale),
                _mm256_blendv_ps(normal.y, _mm256_mul_ps(normal.y, inv), scale),
                _mm256_blendv_ps(normal.z, _mm256_mul_ps(normal.z, inv), scale)};
    }
    Three tint{_mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps()};
    __m256 any = _mm256_setzero_ps();
    Four colour_sum{_mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps()};
    Four terms[4];
    for (int k = 0; k < 4; ++k) {
      const __m256 on = flag_set(c[k], offsetof(ShapePartRecord, highlight_on));
      const Four h = rows(c[k], offsetof(ShapePartRecord, highlight_colour));
      // A lane whose flag is off keeps its running sum, as the loop's `continue` does.
      tint = {_mm256_blendv_ps(tint.x, _mm256_add_ps(tint.x, h.x), on),
              _mm256_blendv_ps(tint.y, _mm256_add_ps(tint.y, h.y), on),
              _mm256_blendv_ps(tint.z, _mm256_add_ps(tint.z, h.z), on)};
      any = _mm256_or_ps(any, on);
      colour_sum = sum(colour_sum, rows(c[k], offsetof(ShapePartRecord, colour)));
      terms[k] = rows(c[k], offsetof(ShapePartRecord, weight));  // weight, light terms, gain
    }
    // Gives one bit per face with any highlighted corner: faces 0, 2 and 5 make a mask of 37,
    // which adds 3 to the count.
    const int tinted = __builtin_popcount(unsigned(_mm256_movemask_ps(any)));
    if (tinted != 0) tinted_face_count += tinted;
    const __m256 average = _mm256_set1_ps(wc::kFaceAverage);
    // Faces without a highlight get a tint of zero through the mask.
    tint = {_mm256_and_ps(any, _mm256_mul_ps(tint.x, average)), _mm256_and_ps(any, _mm256_mul_ps(tint.y, average)),
            _mm256_and_ps(any, _mm256_mul_ps(tint.z, average))};
    const Three colour{_mm256_fmadd_ps(colour_sum.x, average, tint.x), _mm256_fmadd_ps(colour_sum.y, average, tint.y),
                       _mm256_fmadd_ps(colour_sum.z, average, tint.z)};
    const __m256 alpha = _mm256_mul_ps(colour_sum.w, average);
    uint8_t* quads = static_cast<uint8_t*>(quad_at(face_vertex_out, i));
    for (int k = 0; k < 4; ++k) {
      const Four rn = rows(c[k], offsetof(ShapePartRecord, normal));
      // With the light off, the mask stays zero and the nodes' tints are not loaded at all.
      __m256 lit = _mm256_setzero_ps();
      Four t{lit, lit, lit, lit};
      if (light) {
        lit = flag_set(c[k], offsetof(ShapePartRecord, step_flag));
        t = rows(c[k], offsetof(ShapePartRecord, tint));
      }
      const __m256 s = terms[k].y;
      __m256 a0 = p[k].x, a1 = p[k].y, a2 = p[k].z, a3 = s;
      transpose_halves4(a0, a1, a2, a3);
      __m256 b0 = rn.x, b1 = rn.y, b2 = rn.z, b3 = normal.x;
      transpose_halves4(b0, b1, b2, b3);
      __m256 d0 = normal.y, d1 = normal.z, d2 = _mm256_add_ps(colour.x, _mm256_and_ps(lit, t.x)),
             d3 = _mm256_add_ps(colour.y, _mm256_and_ps(lit, t.y));
      // Copies d2 and d3 while they still hold words 10 and 11 for eight quads. It has to come
      // before the transpose of d, which overwrites them; the overlapping stores then write equal
      // values.
      __m256 e0 = d2, e1 = d3, e2 = _mm256_add_ps(colour.z, _mm256_and_ps(lit, t.z)), e3 = _mm256_mul_ps(alpha, s);
      transpose_halves4(d0, d1, d2, d3);
      transpose_halves4(e0, e1, e2, e3);
      uint8_t* const v = quads + size_t(k) * sizeof(MeshVertex);
      four_pairs(v, a0, b0, d0, e0);
      four_pairs(v + wc::kMeshQuadBytes, a1, b1, d1, e1);
      four_pairs(v + 2 * wc::kMeshQuadBytes, a2, b2, d2, e2);
      four_pairs(v + 3 * wc::kMeshQuadBytes, a3, b3, d3, e3);
    }
  }
  return i;
}
#endif

VANTOR_FMA_TARGET void face_quads_fused() {
  int32_t first = 0;
#if defined(__x86_64__)
  // Must run before the loop, which reads the tinted count when it starts.
  if (eight_lanes_on()) first = face_quads_eight();
#endif
  face_quads_body(first);
}
void face_quads_plain() { face_quads_body(); }
void face_quads() {
  if (fma_fused())
    face_quads_fused();
  else
    face_quads_plain();
}

// Computes a * w + b * t with w = 1 - t: a of 2 and b of 6 at t = 0.25 give 1.5 + 1.5 = 3.
float blend_word(float a, float b, float w, float t) { return std::fma(a, w, b * t); }

// Words 3 to 5 are never written, so the target keeps its own; word 6 is blended only on request.
// Each word is read before its place is written, so d may be the same vertex as a or b.
void blend_one(MeshVertex* d, const MeshVertex* a, const MeshVertex* b, float w, float t, bool word6) {
  for (int k : {0, 1, 2}) d->words[k] = blend_word(a->words[k], b->words[k], w, t);
  if (word6) d->words[6] = blend_word(a->words[6], b->words[6], w, t);
  for (int k = 7; k < 14; ++k) d->words[k] = blend_word(a->words[k], b->words[k], w, t);
}

}  // namespace

// Task 3 writes the links, 4 the anchors and 5 the faces, each into its own stream; -1 does them
// one after another. Other task numbers return at once, as does a call made without a play field
// shape or without either style block.
void mesh_geometry_pass(MeshPassParams* params, int32_t task) {
  if (task != -1 && (task < wc::kFirstGeometryTask || task >= wc::kTaskCount)) return;
  if (play_field_shape == nullptr) return;
  const MeshColourBlockB* block_b = mesh_colour_block_b();
  const NodeStyle* style = mesh_node_style_block();
  if (!block_b || !style) return;
  // The style's width times the scale copied into the parameters; link_ribbons multiplies it by
  // each link's own factor.
  const float half_width_scale = block_b->ribbon_width * params->ribbon_width_scale;
  // A stream whose buffer could not be locked this frame is not written.
  if ((task == -1 || task == 3) && mesh_link_count > 0 && link_vertex_out) link_ribbons(params, half_width_scale);
  // The step length comes from the parameters, so the pulse advances by the value gathered before
  // the phase opened.
  if ((task == -1 || task == 4) && mesh_anchor_count > 0 && anchor_vertex_out) anchor_sprites(style, params->step_length);
  if ((task == -1 || task == 5) && mesh_face_count > 0 && face_vertex_out) face_quads();
}

bool mesh_geometry_allow_lanes(bool allowed) {
#if defined(__x86_64__)
  mesh_lanes_allowed.store(allowed, std::memory_order_relaxed);
  // Reports whether the processor can run the lanes at all, whatever was asked for. A test can use
  // it to tell whether switching them makes a difference.
  return cpu_has_avx2() && cpu_has_fma();
#else
  (void)allowed;
  return false;
#endif
}

void pass_vertices_blend(MeshVertex* d, const MeshVertex* a, const MeshVertex* b, int32_t count, float t) {
  // Computed once for the whole array. At t = 0 finite words come out equal to a's, and at t = 1
  // equal to b's.
  const float w = 1.0f - t;
  for (int32_t i = 0; i < count; ++i) blend_one(&d[i], &a[i], &b[i], w, t, true);
}

// Leaves word 6 of the target alone, unlike pass_vertices_blend. Taking four at a time does not
// change the results, and the second loop handles the last one to three vertices.
void pass_vertices_blend_x4(MeshVertex* d, const MeshVertex* a, const MeshVertex* b, int32_t count, float t) {
  const float w = 1.0f - t;
  int32_t i = 0;
  for (; i + 4 <= count; i += 4)
    for (int32_t j = i; j < i + 4; ++j) blend_one(&d[j], &a[j], &b[j], w, t, false);
  for (; i < count; ++i) blend_one(&d[i], &a[i], &b[i], w, t, false);
}

}  // namespace vantor
