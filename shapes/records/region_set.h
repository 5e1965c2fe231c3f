// The surface of a rounded convex solid as parts: one per corner, edge and
// face of the polyhedron, each owning the region of space where its feature
// is the nearest one. A question about a point goes to the part whose region
// holds it; the part gives the outward normal there and moves the point onto
// the rounded surface (a sphere round a corner, a cylinder round an edge, a
// plane in front of a face, all at the set's rounding). No query allocates.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

// One bounding plane of a part's region: a point p is on the inner side when
// dot(normal, p) <= offset (all four components).
struct RegionPlane {
  Vec4 normal;  // points away from the region
  float offset = 0.0f;
};

class SurfaceRegion {
 public:
  SurfaceRegion(const SurfaceRegion&) = delete;
  SurfaceRegion& operator=(const SurfaceRegion&) = delete;
  virtual ~SurfaceRegion() = default;

  // The outward unit normal of the part's surface for the point.
  virtual Vec4* surface_normal_at(Vec4* out, const Vec4* point) const = 0;
  // Moves the point onto the part's surface at the rounding from the feature
  // and writes the outward normal there.
  virtual void settle(Vec4* point, Vec4* normal, float rounding) const = 0;

  // The region's planes, each set with region_plane_set after construction.
  std::vector<RegionPlane> planes;

 protected:
  // A part with this many planes (zero normals until set).
  explicit SurfaceRegion(int32_t plane_count);
};

// A corner: its surface is the sphere of the rounding round the centre.
class VertexRegion : public SurfaceRegion {
 public:
  VertexRegion(int32_t plane_count, const Vec4& centre);
  Vec4* surface_normal_at(Vec4* out, const Vec4* point) const final;
  void settle(Vec4* point, Vec4* normal, float rounding) const final;

  Vec4 centre;
};

// An edge: the line from a towards b; its surface is the cylinder of the
// rounding round it. A zero-length edge keeps a zero direction and answers
// as a corner at a.
class EdgeRegion : public SurfaceRegion {
 public:
  EdgeRegion(int32_t plane_count, const Vec4& a, const Vec4& b);
  Vec4* surface_normal_at(Vec4* out, const Vec4* point) const final;
  void settle(Vec4* point, Vec4* normal, float rounding) const final;

  Vec4 origin;
  Vec4 direction;  // unit
};

// A face: the plane through the origin with the outward normal (both kept as
// given); its surface is that plane moved out by the rounding.
class FaceRegion : public SurfaceRegion {
 public:
  FaceRegion(int32_t plane_count, const Vec4& origin, const Vec4& normal);
  Vec4* surface_normal_at(Vec4* out, const Vec4* point) const final;
  void settle(Vec4* point, Vec4* normal, float rounding) const final;

  Vec4 origin;
  Vec4 normal;
};

// Plane `index` of the part: the normal and dot(normal, point on the plane).
// The index is one below the part's plane count.
void region_plane_set(SurfaceRegion* part, int32_t index, const Vec4& normal, const Vec4& point);
// True when the point is on the inner side of every plane (a comparison with
// NaN passes; a part without planes holds every point).
bool region_contains(const SurfaceRegion* part, const Vec4* point);

// Four planes of a part, one array per component, so that one step tests all
// four; lanes past the part's planes hold zero planes, which every point
// passes.
struct alignas(16) ShapePlaneBlock {
  float nx[4] = {}, ny[4] = {}, nz[4] = {}, nw[4] = {}, offset[4] = {};
};

// What the set keeps of a part for its questions, laid out in set order so a
// search walks one array: the planes packed (blocks < 0: too many to pack,
// asked of the part itself) and, for the three part types, the feature's two
// vectors (corner: centre; edge: origin, direction; face: origin, normal).
// What a question with one block reads comes first, in two cache lines.
struct alignas(64) PartEntry {
  static constexpr int32_t kBlocks = 2;
  enum Feature : int32_t { kOther, kCorner, kEdge, kFace };
  const SurfaceRegion* part = nullptr;  // null: an empty entry
  int32_t block_count = 0;
  Feature feature = kOther;
  Vec4 a, b;
  ShapePlaneBlock blocks[kBlocks];
};

// The first four planes of four entries in turn, a component of one plane
// of all four entries in each array, for the search past a missed hint to
// test four entries at a step. `lanes`: the entries in the group; `whole`:
// those whose four planes are all their planes (the rest are asked again
// in full when their four planes hold the point).
struct alignas(16) PartScanGroup {
  float nx[4][4] = {}, ny[4][4] = {}, nz[4][4] = {}, nw[4][4] = {}, offset[4][4] = {};
  uint32_t lanes = 0;
  uint32_t whole = 0;
};

// Two groups side by side, the first in lanes 0 to 3, for a search eight
// entries at a step where the CPU has AVX2.
struct alignas(32) PartScanPair {
  float nx[4][8] = {}, ny[4][8] = {}, nz[4][8] = {}, nw[4][8] = {}, offset[4][8] = {};
  uint32_t lanes = 0;
  uint32_t whole = 0;
};

// The parts of one solid, owned by the set; filled once by the kind's
// constructor (each part with its planes already set) and read-only
// afterwards.
struct RegionSet {
  RegionSet() = default;
  RegionSet(const RegionSet&) = delete;
  RegionSet& operator=(const RegionSet&) = delete;
  ~RegionSet();

  float surface_radius = 0.0f;           // the surface's distance from every feature
  float bound_radius = 0.0f;             // the sphere of a point no region holds
  std::vector<SurfaceRegion*> regions;   // null until set
  std::vector<PartEntry> entries;        // one a part, written by region_set_store
  std::vector<PartScanGroup> scan;       // the entries four to a group, in order
  std::vector<PartScanPair> scan_pairs;  // the groups two to a pair, in order
  bool scan_w_zero = true;               // every w of the groups' planes is a zero
  // Bit i: entry i, of the first 64, is a corner, edge or face with packed
  // planes, every w of them a zero, as the quick answers take it; a hint
  // without its bit (or past 63) goes the whole way, to the same answers.
  uint64_t quick_entries = 0;
  // The CPU has AVX2: the search goes by pairs and the settle with tangents
  // runs its AVX2 body (set by region_set_init; false keeps the plain bodies,
  // as the tests compare the two).
  bool avx2_paths = false;
};

// Stores the two floats and sizes the set to `count` empty entries; once, on
// an empty set.
void region_set_init(RegionSet* set, float rounding, float fallback_radius, int32_t count);
// parts[index] = part; the set owns it from then on. The part's planes and
// feature are read now.
void region_set_store(RegionSet* set, int32_t index, SurfaceRegion* part);
// Moves the point onto the surface of the part whose region holds it and
// writes the outward normal: the hinted part first, else the first part in
// set order (its index then goes to the hint). No part: the hint becomes -1,
// the point goes onto the fallback sphere along its own direction (w = 1)
// and only the normal's w is written (0). A hint at or past the part count
// counts as none.
void region_set_surface_point(const RegionSet* set, Vec4* point, Vec4* normal, int32_t* hint);
// The same choice of part, then its normal; no part: hint -1 and (1, 0, 0, 0).
Vec4* region_set_normal_at(Vec4* out, const RegionSet* set, const Vec4* point, int32_t* hint);
// region_set_surface_point, then region_set_normal_at at the settled point with the hint
// the settle left, into `surface_normal`: where the settled point still lies
// in the part that settled it (nearly always) no second search is made.
// True when a corner, edge or face part left the point where it was and
// still holds it: the same question again (that point, the hint it left)
// would give the same point, hint and both normals, `normal` and
// `surface_normal` having the same bits.
bool region_set_settle_normal(const RegionSet* set, Vec4* point, Vec4* normal, int32_t* hint, Vec4* surface_normal);
// region_set_settle_normal with a normal of its own, zero before the settle,
// then the direction and velocity made tangent to that normal as
// settle_tangents does (the two apart unless they are one vector).
// In line, so that the kind's call goes straight to the body for the CPU.
bool region_set_settle_tangents_sse(const RegionSet* set, Vec4* point, Vec4* direction, Vec4* velocity, int32_t* hint,
                                    Vec4* surface_normal);
bool region_set_settle_tangents_vex(const RegionSet* set, Vec4* point, Vec4* direction, Vec4* velocity, int32_t* hint,
                                    Vec4* surface_normal);
inline bool region_set_settle_tangents(const RegionSet* set, Vec4* point, Vec4* direction, Vec4* velocity,
                                       int32_t* hint, Vec4* surface_normal) {
  if (set->avx2_paths) return region_set_settle_tangents_vex(set, point, direction, velocity, hint, surface_normal);
  return region_set_settle_tangents_sse(set, point, direction, velocity, hint, surface_normal);
}
// Destroys every part and empties the set; the two floats keep their values.
void region_set_destroy(RegionSet* set);

}  // namespace vantor
