/*
 * Builds the path a ribbon follows and owns the vertex buffer its strip is written into. Points
 * are appended one by one, the finish then gives them their parameters, and prepare sizes the
 * buffer from the point count. That order matters, because smoothing can change how many points
 * there are. The base class and the kinds share the buffer handling and differ in vertex count,
 * texture suffixes and kind code. A kind's path pointer starts at its own path but may later point
 * at a shared one, so teardown frees only the own path.
 */
#include "render/ribbons/path_ribbon.h"

#include <cmath>

#include "render/api/draws.h"
#include "render/ribbons/constants.h"
#include "render/strips/curve_sampling.h"

namespace vantor {
namespace rc = ribbon_constants;

namespace {

// Over all four components, summed from w down to x.
float point_distance(const Vec4& a, const Vec4& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, dw = b.w - a.w;
  return std::sqrt(((dw * dw + dz * dz) + dy * dy) + dx * dx);
}

}  // namespace

void ribbon_path_destruct(RibbonPath* path) {
  // Swapping with an empty temporary gives the storage back; clear() would keep the capacity.
  std::vector<RibbonPoint>().swap(path->points);
  std::string().swap(path->name);
}

PathRibbon::PathRibbon() : length(rc::kDefaultLength) { mat44_identity(&transform); }

PathRibbon::~PathRibbon() {
  // A slot handed to another holder meanwhile keeps its holder.
  if (vertex_slot != nullptr && vertex_slot->owner == this) vertex_slot->owner = nullptr;
  release_buffer();
  std::vector<Vec4>().swap(owned_list);
}

void PathRibbon::claim_buffer(uint32_t vertices) {
  // At least two pairs, one quad, so an empty path still asks for a buffer of 4 * 44 = 176 bytes.
  if (vertices < 4) vertices = 4;
  vertex_buffer_holder_recreate(&own_slot.ref, int32_t(vertices * rc::kVertexStride), rc::kBufferFormat,
                                rc::kBufferUsage);
  own_slot.owner = this;
  vertex_slot = &own_slot;
  // A failed creation leaves the capacity at 0, and the strip fill then writes nothing.
  vertex_capacity = own_slot.ref.buffer != nullptr ? vertices : 0;
}

void PathRibbon::release_buffer() {
  if (own_slot.owner == this) own_slot.owner = nullptr;
  vertex_buffer_holder_release(&own_slot.ref.buffer);
  if (vertex_slot == &own_slot) vertex_slot = nullptr;
  vertex_capacity = 0;
}

void PathRibbon::draw() {}

void PathRibbon::request_textures(const char* first, const char*) { ribbon_request_texture_1(this, first); }

int32_t PathRibbon::kind_code() const { return rc::kKindBase; }

// The travelling strip writes a pair per point and the tail and head pairs.
void PathRibbon::prepare(uint32_t point_count) { claim_buffer(2 * point_count + rc::kTravelExtraVertices); }

namespace {

// A template because it sets fields of both bases, PathRibbon and RibbonKindFields, which only the
// concrete kind has together.
template <class Kind>
void kind_construct(Kind* r) {
  mat44_identity(&r->placement);
  r->mode = 1;
  r->smooth = 0;
  r->path = &r->own_path;
}

template <class Kind>
void kind_destruct(Kind* r) {
  ribbon_path_destruct(&r->own_path);
  // RibbonKindFields, and own_path with it, is destroyed before the PathRibbon base, so the
  // pointer must not outlive this step. A path from the shared table is left alone.
  if (r->path == &r->own_path) r->path = nullptr;
}

}  // namespace

PathRibbonA::PathRibbonA() { kind_construct(this); }
PathRibbonB::PathRibbonB() {
  kind_construct(this);
  head = rc::kKindBHead;
}
PathRibbonC::PathRibbonC() { kind_construct(this); }
PathRibbonA::~PathRibbonA() { kind_destruct(this); }
PathRibbonB::~PathRibbonB() { kind_destruct(this); }
PathRibbonC::~PathRibbonC() { kind_destruct(this); }

int32_t PathRibbonA::kind_code() const { return rc::kKindA; }
int32_t PathRibbonB::kind_code() const { return rc::kKindB; }
int32_t PathRibbonC::kind_code() const { return rc::kKindC; }

// The kinds write one pair per point and draw all of them.
void PathRibbon::prepare_pairs(uint32_t point_count) {
  claim_buffer(2 * point_count);
  draw_stride = rc::kVertexStride;
  // Can be below vertex_capacity: one point gives 2 vertices in a buffer of 4, so the draw takes
  // the smaller of the two.
  draw_vertices = 2 * point_count;
}
void PathRibbonA::prepare(uint32_t point_count) { prepare_pairs(point_count); }
void PathRibbonB::prepare(uint32_t point_count) { prepare_pairs(point_count); }
void PathRibbonC::prepare(uint32_t point_count) { prepare_pairs(point_count); }

void PathRibbonA::request_textures(const char* first, const char* second) {
  ribbon_request_texture_2(this, first);
  ribbon_a_request_second_texture(this, second);
}
void PathRibbonB::request_textures(const char* first, const char* second) {
  ribbon_request_texture_1(this, first);
  ribbon_bc_request_second_texture_1(this, second);
}
void PathRibbonC::request_textures(const char* first, const char* second) {
  ribbon_request_texture_2(this, first);
  ribbon_bc_request_second_texture_2(this, second);
}

void ribbon_add_point(PathRibbon* ribbon, const Vec4* position, float width) {
  if (ribbon->path == nullptr) return;
  RibbonPoint p;
  p.position = *position;
  p.width = width;
  p.fade = 1.0f;
  std::vector<RibbonPoint>& points = ribbon->path->points;
  points.push_back(p);
  const size_t n = points.size();
  // The first point adds nothing. After (0,0,0), a point at (3,4,0) with equal w adds 5.
  if (n >= 2) ribbon->path_length += point_distance(points[n - 2].position, points[n - 1].position);
}

namespace {

float fade_clamp(float x) {
  if (x <= 0.0f) return rc::kFadeLow;
  if (x - 1.0f >= 0.0f) return rc::kFadeHigh;
  return x;
}

// Ramps over the first and last tenth of the path: u = 0.05 gives 0.5, the middle gives 1, and u =
// 0.95 gives 0.5 again.
float end_fade(float u) {
  if (u <= rc::kFadeSwitch) return fade_clamp(rc::kFadeRate * u);
  if (u < rc::kFadeOutStart) return 1.0f;
  return 1.0f - fade_clamp(rc::kFadeRate * (u - rc::kFadeOutStart));
}

void smooth_finish(RibbonPath* path) {
  std::vector<RibbonPoint>& points = path->points;
  const int32_t n = int32_t(points.size());
  if (n < 4) return;
  // Never fewer samples than points: 4 points become 50, 80 stay 80. This also keeps m - 1 above
  // zero for the division below.
  const int32_t m = n >= rc::kSmoothMinPoints ? n : rc::kSmoothMinPoints;
  const float w0 = points[0].width;
  std::vector<Vec4> control(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) control[size_t(i)] = points[size_t(i)].position;
  std::vector<Vec4> sampled(static_cast<size_t>(m));
  curve_resample_uniform(sampled.data(), m, control.data(), n);
  points.clear();
  for (int32_t i = 0; i < m; ++i) {
    const Vec4& r = sampled[size_t(i)];
    RibbonPoint p;
    p.position = Vec4{r.x, r.y, r.z, 0.0f};
    p.frame_position = p.position;
    // Widths are not interpolated; every sample takes that of the first point, saved before the
    // list is cleared.
    p.width = w0;
    p.edge_a = 0.0f;
    p.edge_b = 1.0f;
    if (i == m - 1) {
      p.along = p.along_b = 1.0f;
      p.fade = 0.0f;
    } else {
      const float u = float(i) / float(m - 1);
      p.along = p.along_b = u;
      p.fade = end_fade(u);
    }
    points.push_back(p);
  }
}

}  // namespace

void ribbon_finish_path(PathRibbon* ribbon) {
  if (ribbon->path == nullptr) return;
  if (ribbon->smooth != 0) {
    smooth_finish(ribbon->path);
    return;
  }
  std::vector<RibbonPoint>& points = ribbon->path->points;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    RibbonPoint& p = points[i];
    p.frame_position = p.position;
    p.edge_a = 0.0f;
    p.edge_b = 1.0f;
    float along = 0.0f;
    // Testing the first point before the last gives a lone point 0 and avoids dividing by n - 1 =
    // 0. Five points get 0, 0.25, 0.5, 0.75 and 1.
    if (i == 0) along = 0.0f;
    else if (i == n - 1) along = 1.0f;
    else along = float(i) / float(n - 1);
    p.along = p.along_b = along;
  }
}

// Measured afresh from the stored points, not read from the ribbon's running total; fewer than two
// points give 0.
float path_length(const RibbonPath* path) {
  float total = 0.0f;
  if (path == nullptr) return total;
  for (size_t i = 1; i < path->points.size(); ++i)
    total += point_distance(path->points[i - 1].position, path->points[i].position);
  return total;
}

}  // namespace vantor
