/*
 * Turns the shared field mesh's points, links, quads and triangles into vertices of a line, a quad
 * and a triangle buffer. A fill first rebuilds the mesh if that was requested, then works out what
 * fits and splits the work into parts of numbered chunks. For a buffer's part it locks the buffer,
 * sets the address and count, runs the stage and unlocks; a chunk finds its part by number and
 * writes its own vertex range. Thin links read edge normals from a shared vector, so that part
 * comes first. The writers exist as plain field writes and, with SSE2, as wider stores.
 */
#include "render/resources/field_mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/maths/fma_paths.h"
#include "platform/maths/vec4_ops.h"
#include "render/api/draws.h"
#include "render/api/scene_shape_build.h"
#include "render/resources/constants.h"
#include "render/resources/scene_params.h"
#include "render/batches/shape_drawing.h"
#include "render/passes/render_workers.h"

namespace vantor {

namespace rsc = resource_constants;

FieldMesh field_mesh;
VertexBufferRef field_mesh_line_buffer;
VertexBufferRef field_mesh_quad_buffer;
VertexBufferRef field_mesh_triangle_buffer;
FieldMeshOwner field_mesh_owner;
// Chooses the line buffer's size and format when it is created, and the writers and stride when it
// is filled, so both steps have to see the same value for the buffer to fit.
uint8_t field_mesh_wide_lines = rsc::kMeshWideLinesStart;
// When 0, field_mesh_fill writes only if it is forced or a rebuild was requested.
uint8_t field_mesh_refill_each_frame = rsc::kMeshRefillEachFrameStart;

namespace {

void put3(float* out, const Vec4& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
void put2(float* out, float a, float b) {
  out[0] = a;
  out[1] = b;
}
void put4(float* out, const float* c) { std::copy(c, c + 4, out); }

#if defined(__SSE2__)
// The whole-store writers put out the values the plain ones store field
// by field, in 16-byte stores where fields lie end to end; a field the
// plain writers leave alone (the unused words, a point's edge pair) they
// leave alone too.
inline __m128 load4(const Vec4& v) { return _mm_loadu_ps(&v.x); }
inline __m128 xyz_mask() { return _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)); }
// x, y, z of v and w.
inline __m128 with_last(__m128 v, float w) {
  // Keeps the bits of x, y and z and takes the fourth word from w. The writers use it where a
  // scalar field directly follows three floats, such as one after position and size after offset.
  return _mm_or_ps(_mm_and_ps(v, xyz_mask()), _mm_andnot_ps(xyz_mask(), _mm_set1_ps(w)));
}
// Stores 8 bytes, so the words after the pair stay as they are; a 16-byte store here would run
// into the next field or the next vertex.
inline void store2(float* out, __m128 v) { _mm_storel_pi(reinterpret_cast<__m64*>(out), v); }
inline void store_high2(float* out, __m128 v) { _mm_storeh_pi(reinterpret_cast<__m64*>(out), v); }
#endif

// The geometry every link quad is built from.
struct LinkFrame {
  // The two ends moved by their normal offsets, the unit direction from a to b, and the unit
  // vector across the link.
  Vec4 pa, pb, d, side;
};

// Normal and offset are summed, multiplied by -1 and normalised, so the result points against the
// sum: a normal of (0, 0, 1) with an offset of (0, 0, 1) gives (0, 0, -1).
Vec4 edge_normal(const ShapePartRecord& p) {
  Vec4 n = v4_mul(v4_add(p.normal, p.normal_offset), rsc::kMeshEdgeLow);
  vec4_normalize(&n);
  return n;
}

// The frames of `count` links (at most a frame block), in passes over all
// of them: the ends, the directions, then the sides, so that the square
// roots of one link do not wait on another's.
VANTOR_FMA_BODY void link_frames(const ShapeLinkRecord* links, int32_t count, LinkFrame* f) {
  for (int32_t i = 0; i < count; ++i) {
    const ShapePartRecord& a = *links[i].point_a;
    const ShapePartRecord& b = *links[i].point_b;
    f[i].pa = v4_add(a.position, a.normal_offset);
    f[i].pb = v4_add(b.position, b.normal_offset);
    // Taken between the moved ends, not the bare positions, so the direction follows the line that
    // is drawn.
    f[i].d = v4_sub(f[i].pb, f[i].pa);
  }
  for (int32_t i = 0; i < count; ++i) vec4_normalize_eps(&f[i].d);
  for (int32_t i = 0; i < count; ++i) {
    const Vec4& n = links[i].point_a->normal;
    const Vec4& d = f[i].d;
    // The cross product of direction and point a's normal, each component as one fused
    // multiply-add. A direction of (1, 0, 0) with a normal of (0, 0, 1) gives a side of (0, -1,
    // 0). Point b's normal plays no part, so the link's quad is flat even where the two normals
    // differ.
    f[i].side = Vec4{std::fma(n.z, d.y, -(n.y * d.z)), std::fma(n.x, d.z, -(n.z * d.x)),
                     std::fma(n.y, d.x, -(n.x * d.y)), 0.0f};
  }
  for (int32_t i = 0; i < count; ++i) vec4_normalize_eps(&f[i].side);
}

// The sides' products by the fused instruction where the processor has it,
// not a library call each.
VANTOR_FMA_TARGET void link_frames_fused(const ShapeLinkRecord* links, int32_t count, LinkFrame* f) {
  link_frames(links, count, f);
}
void link_frames_plain(const ShapeLinkRecord* links, int32_t count, LinkFrame* f) { link_frames(links, count, f); }

// The edge normals of the mesh's own points, worked out once a fill, and of
// any other record where a link reaches it.
std::vector<Vec4> point_edge_normals;

// Looks up a point's edge normal by its place in the mesh's array and computes it on the spot for
// a record outside that array. It holds raw pointers into point_edge_normals, so the vector must
// already have its final size, and the normals must be written, before an object is used.
class EdgeNormals {
 public:
  EdgeNormals()
      : first_(field_mesh.points), end_(first_ ? first_ + std::max(field_mesh.point_count, 0) : nullptr),
        normals_(point_edge_normals.data()) {}
  Vec4 of(const ShapePartRecord* p) const {
    return first_ && p >= first_ && p < end_ ? normals_[p - first_] : edge_normal(*p);
  }

 private:
  const ShapePartRecord* first_;
  const ShapePartRecord* end_;
  const Vec4* normals_;
};

// Writes only the slots of its own range, so chunks can run side by side. The vector has to hold
// at least end entries, since nothing is resized here.
void edge_normals(int32_t begin, int32_t end) {
  for (int32_t i = begin; i < end; ++i) point_edge_normals[size_t(i)] = edge_normal(field_mesh.points[i]);
}

// Links [begin, end) a frame block at a time: each link's index and frame.
template <typename Write>
void links_framed(int32_t begin, int32_t end, Write write) {
  // On the stack, so calls running on different threads do not share frames. A range of 100 links
  // goes through as a block of 64 and one of 36.
  LinkFrame frames[rsc::kFillFrameBlock];
  const bool fused = fma_fused();
  for (int32_t block = begin; block < end; block += rsc::kFillFrameBlock) {
    const int32_t count = std::min(rsc::kFillFrameBlock, end - block);
    if (fused)
      link_frames_fused(field_mesh.links + block, count, frames);
    else
      link_frames_plain(field_mesh.links + block, count, frames);
    // The index passed on is the link's place in the whole mesh, not in the block; the writers
    // derive the vertex position from it.
    for (int32_t i = 0; i < count; ++i) write(block + i, frames[i]);
  }
}

// Links [begin, end) into the quads from vertex 4 * begin.
void thin_links(ThinLineVertex* out, int32_t begin, int32_t end, float w, const float colour[4]) {
  const float low = rsc::kMeshEdgeLow;
  const EdgeNormals normals;
  links_framed(begin, end, [&](int32_t index, const LinkFrame& f) {
    ThinLineVertex* v = out + 4 * size_t(index);
    const ShapeLinkRecord& link = field_mesh.links[index];
    const Vec4 na = normals.of(link.point_a), nb = normals.of(link.point_b);
    const Vec4 ws = v4_mul(f.side, w);
    // The quad reaches one unit past both ends, because d has length 1, and w to either side. For
    // ends (0, 0, 0) and (10, 0, 0), side (0, -1, 0) and w 0.5, the corners are (-1, 0.5, 0), (-1,
    // -0.5, 0), (11, -0.5, 0) and (11, 0.5, 0).
    put3(v[0].position, v4_sub(v4_sub(f.pa, ws), f.d));
    put3(v[1].position, v4_sub(v4_add(f.pa, ws), f.d));
    put3(v[2].position, v4_add(v4_add(f.pb, ws), f.d));
    put3(v[3].position, v4_add(v4_sub(f.pb, ws), f.d));
    put3(v[0].normal, na);
    put3(v[1].normal, na);
    put3(v[2].normal, nb);
    put3(v[3].normal, nb);
    // The second value is -1 on the minus side (vertices 0 and 3) and 1 on the plus side, so it
    // runs from -1 to 1 across the line's width.
    put2(v[0].edge, 1.0f, low);
    put2(v[1].edge, 1.0f, 1.0f);
    put2(v[2].edge, 1.0f, 1.0f);
    put2(v[3].edge, 1.0f, low);
    for (int k = 0; k < 4; ++k) put4(v[k].colour, colour);
  });
}

#if defined(__SSE2__)
void thin_links_whole(ThinLineVertex* out, int32_t begin, int32_t end, float w, const float colour[4]) {
  const float low = rsc::kMeshEdgeLow;
  const EdgeNormals normals;
  // Vertex k's edge pair and the colour's first two words.
  __m128 edges[4];
  // The edge pair and the colour's first two floats lie next to each other in the vertex and are
  // the same for every link, so they are put together once and stored as one block.
  for (int k = 0; k < 4; ++k) edges[k] = _mm_setr_ps(1.0f, k == 0 || k == 3 ? low : 1.0f, colour[0], colour[1]);
  const __m128 tint = _mm_loadu_ps(colour);
  links_framed(begin, end, [&](int32_t index, const LinkFrame& f) {
    ThinLineVertex* v = out + 4 * size_t(index);
    const ShapeLinkRecord& link = field_mesh.links[index];
    const __m128 na = load4(normals.of(link.point_a)), nb = load4(normals.of(link.point_b));
    const Vec4 ws = v4_mul(f.side, w);
    const __m128 places[4] = {load4(v4_sub(v4_sub(f.pa, ws), f.d)), load4(v4_sub(v4_add(f.pa, ws), f.d)),
                              load4(v4_add(v4_add(f.pb, ws), f.d)), load4(v4_add(v4_sub(f.pb, ws), f.d))};
    const __m128 ns[4] = {na, na, nb, nb};
    for (int k = 0; k < 4; ++k) {
      // The place's x, y, z and the normal's x, then the normal's y and z.
      const __m128 z_x = _mm_shuffle_ps(places[k], ns[k], _MM_SHUFFLE(0, 0, 2, 2));
      // The first shuffle gathers the place's z and the normal's x; this one puts x and y before
      // them, giving x, y, z, normal x. The field order of ThinLineVertex is built into these
      // stores: position, normal, edge, colour, without gaps.
      _mm_storeu_ps(v[k].position, _mm_shuffle_ps(places[k], z_x, _MM_SHUFFLE(2, 0, 1, 0)));
      store2(v[k].normal + 1, _mm_shuffle_ps(ns[k], ns[k], _MM_SHUFFLE(3, 3, 2, 1)));
      _mm_storeu_ps(v[k].edge, edges[k]);
      // The colour's first two floats went out with the edge pair; this adds the last two and
      // stops there, leaving the words behind the colour alone.
      store_high2(v[k].colour + 2, tint);
    }
  });
}
#endif

// Unlike the thin links, the vertices are not moved sideways here: both vertices at an end share
// one position, and the side vector and half width are stored beside it as offset and size.
void wide_links(WideVertex* out, int32_t begin, int32_t end, float w, const float colour[4]) {
  const float low = rsc::kMeshEdgeLow;
  static const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  links_framed(begin, end, [&](int32_t index, const LinkFrame& f) {
    WideVertex* v = out + 4 * size_t(index);
    // Both ends are pushed out by the unit direction, so a link from x = 0 to x = 10 is stored as
    // running from -1 to 11.
    const Vec4 a = v4_sub(f.pa, f.d), b = v4_add(f.pb, f.d);
    const Vec4 minus = v4_mul(f.side, -1.0f);
    const Vec4* ends[4] = {&a, &a, &b, &b};
    const Vec4* sides[4] = {&minus, &f.side, &f.side, &minus};
    for (int k = 0; k < 4; ++k) {
      put3(v[k].position, *ends[k]);
      v[k].one = 1.0f;
      put3(v[k].offset, *sides[k]);
      v[k].size = w;
      put4(v[k].colour, colour);
      put2(v[k].corner, corners[k][0], corners[k][1]);
      put2(v[k].edge, 1.0f, k == 0 || k == 3 ? low : 1.0f);
    }
  });
}

#if defined(__SSE2__)
void wide_links_whole(WideVertex* out, int32_t begin, int32_t end, float w, const float colour[4]) {
  const float low = rsc::kMeshEdgeLow;
  static const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Vertex k's corner and edge pairs.
  __m128 ends[4];
  // Corner and edge are adjacent pairs that depend on the vertex number alone, so four prepared
  // blocks serve all links.
  for (int k = 0; k < 4; ++k) ends[k] = _mm_setr_ps(corners[k][0], corners[k][1], 1.0f, k == 0 || k == 3 ? low : 1.0f);
  const __m128 tint = _mm_loadu_ps(colour);
  links_framed(begin, end, [&](int32_t index, const LinkFrame& f) {
    WideVertex* v = out + 4 * size_t(index);
    const Vec4 a = v4_sub(f.pa, f.d), b = v4_add(f.pb, f.d);
    const Vec4 minus = v4_mul(f.side, -1.0f);
    // The fourth word of a place becomes the vertex's one field, and that of a side becomes its
    // size, so two stores cover what the plain writer does in four steps.
    const __m128 at_a = with_last(load4(a), 1.0f), at_b = with_last(load4(b), 1.0f);
    const __m128 to_minus = with_last(load4(minus), w), to_side = with_last(load4(f.side), w);
    const __m128 places[4] = {at_a, at_a, at_b, at_b};
    const __m128 sides[4] = {to_minus, to_side, to_side, to_minus};
    for (int k = 0; k < 4; ++k) {
      _mm_storeu_ps(v[k].position, places[k]);
      _mm_storeu_ps(v[k].offset, sides[k]);
      _mm_storeu_ps(v[k].colour, tint);
      _mm_storeu_ps(v[k].corner, ends[k]);
    }
  });
}
#endif

// The point quads' corner terms: a and b are the third floats of the
// active view's first two rows.
struct PointCorners {
  float xy[4][2];
  float depth[4];
};

PointCorners point_corners() {
  const Mat44* view = active_view_matrix_get();
  const float a = view->m[0][2], b = view->m[1][2];
  const float low = rsc::kMeshEdgeLow;
  // With the low value at -1, a corner's depth is a times its x plus b times its y. For a = 0.5
  // and b = 0.25 the four depths are -0.75, 0.25, 0.75 and -0.25. The order of the depths must
  // match the order of the corners.
  return PointCorners{{{low, low}, {1.0f, low}, {1.0f, 1.0f}, {low, 1.0f}}, {-(a + b), a - b, a + b, b - a}};
}

// Writes one quad per point, its four vertices sharing the offset point as position. Here out is
// the place of point 0, already past any links, and begin counts points.
void wide_points(WideVertex* out, int32_t begin, int32_t end, const PointCorners& c, const FieldMeshStyle& style) {
  static const float pairs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  WideVertex* v = out + 4 * size_t(begin);
  for (int32_t i = begin; i < end; ++i, v += 4) {
    const ShapePartRecord& p = field_mesh.points[i];
    const Vec4 at = v4_add(p.position, p.normal_offset);
    for (int k = 0; k < 4; ++k) {
      put3(v[k].position, at);
      v[k].one = 1.0f;
      v[k].offset[0] = c.xy[k][0];
      v[k].offset[1] = c.xy[k][1];
      v[k].offset[2] = c.depth[k];
      v[k].size = style.point_size;
      put4(v[k].colour, style.point_colour);
      put2(v[k].corner, pairs[k][0], pairs[k][1]);
    }
  }
}

#if defined(__SSE2__)
void wide_points_whole(WideVertex* out, int32_t begin, int32_t end, const PointCorners& c,
                       const FieldMeshStyle& style) {
  static const float pairs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Vertex k's offset and size, and its corner pair.
  __m128 offsets[4], corners[4];
  for (int k = 0; k < 4; ++k) {
    offsets[k] = _mm_setr_ps(c.xy[k][0], c.xy[k][1], c.depth[k], style.point_size);
    // The two zeros only fill the register; the store below takes the low pair.
    corners[k] = _mm_setr_ps(pairs[k][0], pairs[k][1], 0.0f, 0.0f);
  }
  const __m128 tint = _mm_loadu_ps(style.point_colour);
  WideVertex* v = out + 4 * size_t(begin);
  for (int32_t i = begin; i < end; ++i, v += 4) {
    const ShapePartRecord& p = field_mesh.points[i];
    const __m128 at = with_last(load4(v4_add(p.position, p.normal_offset)), 1.0f);
    for (int k = 0; k < 4; ++k) {
      _mm_storeu_ps(v[k].position, at);
      _mm_storeu_ps(v[k].offset, offsets[k]);
      _mm_storeu_ps(v[k].colour, tint);
      // A pair store, because the edge pair comes right after the corner and is not written for
      // points.
      store2(v[k].corner, corners[k]);
    }
  }
}
#endif

// Uses the bare position, without the normal offset that links and points add, so cells lie on the
// points' own places.
void surface_vertex(SurfaceVertex* v, const ShapePartRecord* p, const float colour[4]) {
  put3(v->position, p->position);
  put3(v->normal, p->normal);
  put3(v->normal_again, p->normal);
  put4(v->colour, colour);
}

#if defined(__SSE2__)
// The normal twice and the colour lie end to end: 40 bytes in three stores;
// the place goes around the unused word.
[[gnu::always_inline]] inline void surface_vertex_whole(SurfaceVertex* v, const ShapePartRecord* p, __m128 colour) {
  const __m128 at = load4(p->position), n = load4(p->normal);
  store2(v->position, at);
  // movehl brings z down to the lowest word, which is then stored alone; the word after it is the
  // unused one.
  _mm_store_ss(&v->position[2], _mm_movehl_ps(at, at));
  // Stores the normal's x, y, z and then x again, which is the first float of normal_again. The
  // next store goes on with y and z and the colour's first two floats, and the last one adds the
  // remaining two.
  _mm_storeu_ps(v->normal, _mm_shuffle_ps(n, n, _MM_SHUFFLE(0, 2, 1, 0)));
  _mm_storeu_ps(v->normal_again + 1, _mm_shuffle_ps(n, colour, _MM_SHUFFLE(1, 0, 2, 1)));
  store_high2(v->colour + 2, colour);
}
#endif

// The cells' vertices, by the plain writes or the whole stores.
template <bool kWhole>
[[gnu::always_inline]] inline void surface_corners(SurfaceVertex* v, const ShapePartRecord* const* corners,
                                                   int count, const float colour[4]) {
#if defined(__SSE2__)
  // Without SSE2 this block is not compiled, so both template variants end in the plain loop
  // below.
  if constexpr (kWhole) {
    const __m128 c = _mm_loadu_ps(colour);
    for (int j = 0; j < count; ++j) surface_vertex_whole(&v[j], corners[j], c);
    return;
  }
#endif
  for (int j = 0; j < count; ++j) surface_vertex(&v[j], corners[j], colour);
}

template <bool kWhole>
void surface_quads(SurfaceVertex* out, int32_t begin, int32_t end, const float colour[4]) {
  // The start follows from the item number, so chunks need no shared cursor and do not overlap:
  // the chunk beginning at quad 512 starts at vertex 2048.
  SurfaceVertex* v = out + 4 * size_t(begin);
  for (int32_t i = begin; i < end; ++i, v += 4) {
    const ShapeQuadRecord& c = field_mesh.quads[i];
    const ShapePartRecord* corners[4] = {c.corner0, c.corner1, c.corner2, c.corner3};
    surface_corners<kWhole>(v, corners, 4, colour);
  }
}

template <bool kWhole>
void surface_triangles(SurfaceVertex* out, int32_t begin, int32_t end, const float colour[4]) {
  // Three vertices per triangle, with none shared between neighbours; the item at 512 starts at
  // vertex 1536.
  SurfaceVertex* v = out + 3 * size_t(begin);
  for (int32_t i = begin; i < end; ++i, v += 3) {
    const ShapeTriangleRecord& t = field_mesh.triangles[i];
    const ShapePartRecord* corners[3] = {t.corner0, t.corner1, t.corner2};
    surface_corners<kWhole>(v, corners, 3, colour);
  }
}

// One fill's work in chunks, in the order the fill writes: the edge
// normals (thin links), the line buffer's links and points, the quads and
// the triangles. Each part's chunks are laid out before the fill starts;
// its buffer and the count it writes are set once its buffer is locked,
// before its chunks are opened (a part whose buffer did not lock writes
// nothing).
enum class FillPartKind : uint8_t { kEdgeNormals, kThinLinks, kWideLinks, kWidePoints, kQuads, kTriangles };

// The chunk range is half open. A count of 0 or a null out makes the part's chunks return without
// writing, which is how a part starts until its buffer is locked.
struct FillPart {
  FillPartKind kind{};
  int32_t first_chunk = 0, end_chunk = 0;
  int32_t count = 0;
  void* out = nullptr;
};

struct Fill {
  // Five places are exactly what a thin fill plans: edge normals, links, points, quads and
  // triangles. A wide fill plans four, and a further kind of part needs a larger array.
  std::array<FillPart, 5> parts{};
  int32_t part_count = 0;
  int32_t items = 0;
  float w = 0.0f;
  float link_colour[4]{};
  float cell_colour[4]{};
  PointCorners corners{};
  const FieldMeshStyle* style = nullptr;
  bool whole = false;  // the vertices in whole stores

  // Lays out a part of at most `count` items; its chunks end at the result.
  FillPart* plan(FillPartKind kind, int32_t count) {
    // The returned pointer leads into this object's own array, so the fill must stay where it is
    // while its parts or the job are in use.
    FillPart& p = parts[size_t(part_count++)];
    p.kind = kind;
    p.first_chunk = part_count > 1 ? parts[size_t(part_count - 2)].end_chunk : 0;
    // Rounds up: 600 items take 3 chunks of up to 256, and 0 items take none, leaving an empty
    // range. Numbering carries on from the previous part, so the order of the plan calls is the
    // order of the chunks.
    p.end_chunk = p.first_chunk + (std::max(count, 0) + rsc::kFillItemsPerChunk - 1) / rsc::kFillItemsPerChunk;
    items += std::max(count, 0);
    return &p;
  }
  int32_t chunks() const { return part_count > 0 ? parts[size_t(part_count - 1)].end_chunk : 0; }
};

// Runs one chunk, reading the fill without changing it. The chunk number is matched to the part
// whose range holds it, and empty parts are passed over because no number falls in their range.
void fill_chunk(void* context, int32_t chunk) {
  const Fill& fill = *static_cast<const Fill*>(context);
  for (int32_t i = 0; i < fill.part_count; ++i) {
    const FillPart& p = fill.parts[size_t(i)];
    if (chunk < p.first_chunk || chunk >= p.end_chunk) continue;
    // For a part that starts at chunk 3 and has 600 items, chunk 5 covers items 512 to 599: (5 -
    // 3) x 256 up to the smaller of 768 and 600.
    const int32_t begin = (chunk - p.first_chunk) * rsc::kFillItemsPerChunk;
    const int32_t end = std::min(begin + rsc::kFillItemsPerChunk, p.count);
    // Edge normals are let through with a null out because they go into the shared vector, not
    // into a locked buffer.
    if (begin >= end || (p.out == nullptr && p.kind != FillPartKind::kEdgeNormals)) return;
    switch (p.kind) {
      case FillPartKind::kEdgeNormals: edge_normals(begin, end); break;
      case FillPartKind::kThinLinks:
#if defined(__SSE2__)
        if (fill.whole) {
          thin_links_whole(static_cast<ThinLineVertex*>(p.out), begin, end, fill.w, fill.link_colour);
          break;
        }
#endif
        thin_links(static_cast<ThinLineVertex*>(p.out), begin, end, fill.w, fill.link_colour);
        break;
      case FillPartKind::kWideLinks:
#if defined(__SSE2__)
        if (fill.whole) {
          wide_links_whole(static_cast<WideVertex*>(p.out), begin, end, fill.w, fill.link_colour);
          break;
        }
#endif
        wide_links(static_cast<WideVertex*>(p.out), begin, end, fill.w, fill.link_colour);
        break;
      case FillPartKind::kWidePoints:
#if defined(__SSE2__)
        if (fill.whole) {
          wide_points_whole(static_cast<WideVertex*>(p.out), begin, end, fill.corners, *fill.style);
          break;
        }
#endif
        wide_points(static_cast<WideVertex*>(p.out), begin, end, fill.corners, *fill.style);
        break;
      case FillPartKind::kQuads:
        if (fill.whole)
          surface_quads<true>(static_cast<SurfaceVertex*>(p.out), begin, end, fill.cell_colour);
        else
          surface_quads<false>(static_cast<SurfaceVertex*>(p.out), begin, end, fill.cell_colour);
        break;
      case FillPartKind::kTriangles:
        if (fill.whole)
          surface_triangles<true>(static_cast<SurfaceVertex*>(p.out), begin, end, fill.cell_colour);
        else
          surface_triangles<false>(static_cast<SurfaceVertex*>(p.out), begin, end, fill.cell_colour);
        break;
    }
    return;
  }
}

// Read once at the start of a fill and copied into it, so a change in the middle does not mix
// writers; it takes effect at the next fill. Relaxed order is enough because no other data depends
// on the flag.
std::atomic<bool> whole_stores_allowed{true};

// What fits of `wanted` items of `per_item` vertices from vertex `first`.
int32_t fitting(int32_t capacity, int32_t first, int32_t per_item, int32_t wanted) {
  // With a capacity of 1000 and a first vertex of 800, 50 items of 4 fit, however many more are
  // wanted. A first vertex past the capacity gives 0. A negative wanted count is raised to 0
  // because clamp needs its upper bound no lower than its lower one.
  return std::clamp((capacity - first) / per_item, 0, std::max(wanted, 0));
}

}  // namespace

// The result tells whether this build has the whole stores at all, not what the setting was
// before.
bool field_mesh_allow_whole_stores(bool allowed) {
  whole_stores_allowed.store(allowed, std::memory_order_relaxed);
#if defined(__SSE2__)
  return true;
#else
  return false;
#endif
}

// Rounds down to whole vertices and gives 0 for a missing or empty buffer or a stride that is not
// positive, so the callers need no test of their own.
int32_t field_mesh_vertex_capacity(const VertexBufferRef* ref, int32_t stride) {
  const VertexBuffer* b = vertex_buffer_ref_get(ref);
  return b && b->length > 0 && stride > 0 ? b->length / stride : 0;
}

int32_t field_mesh_line_buffer_create(FieldMeshOwner* owner) {
  // Held in 64 bits so that the products below cannot wrap before the size is checked against the
  // 32-bit limit.
  const int64_t points = std::max(field_mesh.point_count, 0), links = std::max(field_mesh.link_count, 0);
  int64_t size;
  uint32_t format;
  if (field_mesh_wide_lines) {
    // In scene mode 2 wide lines show points alone, and the flag tells later fills to start the
    // points at vertex 0. Otherwise 100 points and 150 links take 250 quads of 256 bytes, 64000 in
    // all. The thin branch leaves the flag as it finds it.
    owner->links_shown = scene_mode != 2 ? 1 : 0;
    size = (scene_mode == 2 ? points : points + links) * rsc::kWideQuadBytes;
    format = rsc::kWideLineFormat;
  } else {
    size = links * rsc::kThinQuadBytes;
    format = rsc::kThinLineFormat;
  }
  // A mesh too large for one buffer gets none.
  if (size > INT32_MAX) size = 0;
  return vertex_buffer_holder_recreate(&field_mesh_line_buffer, int32_t(size), format, rsc::kMeshBufferKind);
}

// The mesh owns its four arrays, which must come from new[]. Pointers and counts are cleared
// together, so a second call deletes nulls and a fill in between finds nothing to write.
void field_mesh_release() {
  delete[] field_mesh.points;
  field_mesh.points = nullptr;
  field_mesh.point_count = 0;
  delete[] field_mesh.links;
  field_mesh.links = nullptr;
  field_mesh.link_count = 0;
  delete[] field_mesh.quads;
  field_mesh.quads = nullptr;
  field_mesh.quad_count = 0;
  delete[] field_mesh.triangles;
  field_mesh.triangles = nullptr;
  field_mesh.triangle_count = 0;
  vertex_buffer_holder_release(&field_mesh_line_buffer.buffer);
  vertex_buffer_holder_release(&field_mesh_quad_buffer.buffer);
  vertex_buffer_holder_release(&field_mesh_triangle_buffer.buffer);
}

// Must not run while another fill is under way, since the mesh, its buffers and the normals vector
// are shared. The force flag gets past the refill setting but does not cause a rebuild.
void field_mesh_fill(FieldMeshOwner* owner, bool force) {
  if (!field_mesh_style_get()) return;
  if (field_mesh.rebuild_requested) {
    // Cleared before the build, so a request raised while it runs stays for the next fill. Without
    // a style block the function has already returned, and the request stays pending.
    field_mesh.rebuild_requested = 0;
    field_mesh_release();
    scene_shape_mesh_build(owner);
  } else if (!field_mesh_refill_each_frame && !force) {
    return;
  }
  // The build may have replaced the style block; read it again.
  const FieldMeshStyle* style = field_mesh_style_get();
  if (!style) return;
  Fill fill;
  fill.style = style;
#if defined(__SSE2__)
  fill.whole = whole_stores_allowed.load(std::memory_order_relaxed);
#endif
  fill.w = style->link_half_width;
  const float k = style->link_intensity;
  // The intensity scales red, green and blue but not alpha.
  const float link_colour[4] = {style->link_colour[0] * k, style->link_colour[1] * k, style->link_colour[2] * k,
                                style->link_alpha};
  std::copy(link_colour, link_colour + 4, fill.link_colour);
  const float s = rsc::kMeshCellColourScale;
  const float cell_colour[4] = {style->cell_colour[0] * s, style->cell_colour[1] * s, style->cell_colour[2] * s,
                                style->cell_alpha};
  std::copy(cell_colour, cell_colour + 4, fill.cell_colour);
  const int32_t links = std::max(field_mesh.link_count, 0), points = std::max(field_mesh.point_count, 0);
  const int32_t quads = std::max(field_mesh.quad_count, 0), triangles = std::max(field_mesh.triangle_count, 0);

  // What each part can write, from the buffers' sizes.
  const bool wide = field_mesh_wide_lines != 0, shown = owner->links_shown != 0;
  const int32_t line_capacity =
      field_mesh_vertex_capacity(&field_mesh_line_buffer, wide ? rsc::kWideVertexBytes : rsc::kThinVertexBytes);
  const int32_t line_links = shown && links > 0 ? fitting(line_capacity, 0, 4, links) : 0;
  // Points follow the full number of links, not the number that fits. With room for 1000 vertices,
  // 150 links and 120 points, points start at vertex 600, 100 of them fit, and the fill asks for a
  // rebuild.
  const int32_t first_point = shown ? 4 * links : 0;
  const int32_t line_points = wide && points > 0 ? fitting(line_capacity, first_point, 4, points) : 0;
  const int32_t cell_quads =
      fitting(field_mesh_vertex_capacity(&field_mesh_quad_buffer, rsc::kSurfaceVertexBytes), 0, 4, quads);
  const int32_t cell_triangles =
      fitting(field_mesh_vertex_capacity(&field_mesh_triangle_buffer, rsc::kSurfaceVertexBytes), 0, 3, triangles);
  FillPart* normals = nullptr;
  if (!wide && line_links > 0) {
    // Resized before the job begins, because the chunks hold pointers into the vector and growing
    // it could move its storage.
    point_edge_normals.resize(size_t(points));
    normals = fill.plan(FillPartKind::kEdgeNormals, points);
  }
  // Planned even when nothing is to be written: such a part takes no chunks, and its pointer stays
  // valid for the code below.
  FillPart* link_part = fill.plan(wide ? FillPartKind::kWideLinks : FillPartKind::kThinLinks, line_links);
  FillPart* point_part = fill.plan(FillPartKind::kWidePoints, line_points);
  FillPart* quad_part = fill.plan(FillPartKind::kQuads, cell_quads);
  FillPart* triangle_part = fill.plan(FillPartKind::kTriangles, cell_triangles);
  // Worked out once on the calling thread, so all point quads of a fill use the same view.
  if (wide && points > 0) fill.corners = point_corners();

  // The job works on the local fill, so render_job_end must come before this function returns.
  // Edge normals count towards the threshold too: 500 points, 800 thin links, 400 quads and 400
  // triangles make 2100 items, above the 2048 needed to spread the work.
  RenderWorkerJob* job = render_job_begin(&fill_chunk, &fill, fill.chunks(), fill.items >= rsc::kFillSpreadMinimum);
  bool short_buffer = false;
  if (normals) {
    normals->count = points;
    // Staged ahead of the links because thin links read these normals while they write.
    render_job_stage(job, normals->end_chunk);
  }
  if (!wide) {
    if (shown) {
      auto* v = vertex_buffer_lock_if_set(&field_mesh_line_buffer, 0, 0);
      if (v && links > 0) {
        short_buffer |= line_links < links;
        link_part->out = v;
        // Address and count are set before the stage that lets the chunks run, and the buffer is
        // unlocked after it; turned round, chunks would find no address or write to an unlocked
        // buffer.
        link_part->count = line_links;
      }
      render_job_stage(job, link_part->end_chunk);
      vertex_buffer_unlock_if_set(&field_mesh_line_buffer);
    }
  } else {
    auto* v = static_cast<WideVertex*>(vertex_buffer_lock_if_set(&field_mesh_line_buffer, 0, 0));
    if (v) {
      if (shown && links > 0) {
        short_buffer |= line_links < links;
        link_part->out = v;
        link_part->count = line_links;
      }
      if (points > 0) {
        short_buffer |= line_points < points;
        // v is typed as WideVertex, so first_point counts vertices, not bytes.
        point_part->out = v + first_point;
        point_part->count = line_points;
      }
    }
    render_job_stage(job, point_part->end_chunk);
    vertex_buffer_unlock_if_set(&field_mesh_line_buffer);
  }
  // A buffer that does not lock leaves short_buffer as it was, so a missing buffer does not by
  // itself ask for a rebuild at every fill.
  if (void* v = vertex_buffer_lock_if_set(&field_mesh_quad_buffer, 0, 0)) {
    short_buffer |= cell_quads < quads;
    quad_part->out = v;
    quad_part->count = cell_quads;
    render_job_stage(job, quad_part->end_chunk);
    vertex_buffer_unlock_if_set(&field_mesh_quad_buffer);
  }
  if (void* v = vertex_buffer_lock_if_set(&field_mesh_triangle_buffer, 0, 0)) {
    short_buffer |= cell_triangles < triangles;
    triangle_part->out = v;
    triangle_part->count = cell_triangles;
    render_job_stage(job, triangle_part->end_chunk);
    vertex_buffer_unlock_if_set(&field_mesh_triangle_buffer);
  }
  render_job_end(job);
  // A buffer sized for other settings (the wide setting or links_shown
  // changed since the build): the next fill builds it again.
  if (short_buffer) field_mesh.rebuild_requested = 1;
}

}  // namespace vantor
