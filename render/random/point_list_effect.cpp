#include "render/random/point_list_effect.h"

#include <algorithm>
#include <cmath>

#include "render/api/state_cache.h"
#include "render/camera/projection.h"
#include "render/loader/resource_loader.h"
#include "render/random/random_constants.h"

namespace vantor {

namespace rrc = random_record_constants;

namespace {
std::vector<PointListEffect*>& live() {
  static auto* list = new std::vector<PointListEffect*>();
  return *list;
}

Vec4 sub3(const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
Vec4 cross3(const Vec4& a, const Vec4& b) {
  return Vec4{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
// The unit vector of v, or fallback when v is too short to have a direction.
Vec4 unit_or(const Vec4& v, const Vec4& fallback) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return l > rrc::kStripSideEpsilon ? Vec4{v.x / l, v.y / l, v.z / l, 0.0f} : fallback;
}
}  // namespace

const std::vector<PointListEffect*>& point_list_effects() { return live(); }

PointListEffect::PointListEffect() {
  mat44_identity(&placement);
  live().push_back(this);
}

PointListEffect::~PointListEffect() {
  release();
  auto& list = live();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void PointListEffect::release() {
  released = true;
  strip_release_buffers(this);
  source = nullptr;
  texture = nullptr;
  images.clear();
}

void PointListEffect::set_mode(int32_t m) { mode = m; }

void PointListEffect::add_point(const Vec4& point, float size) {
  if (closed) return;
  points.push_back(EffectPoint{point, size});
}

void PointListEffect::close() {
  if (closed) return;
  closed = true;
  const uint32_t pairs = uint32_t(std::min<size_t>(points.size(), kStripMaxPairs));
  // A strip needs two points; a list of one is never drawn.
  if (pairs >= 2 && strip_claim_buffers(this, pairs) != 0) source = this;
}

void PointListEffect::attach_image(const char* name, float width, float height) {
  images.push_back(EffectImage{name ? name : "", width, height});
  if (images.size() == 1 && name != nullptr && name[0] != '\0')
    texture = resource_request(resource_loader_get(), name, 0);
}

void PointListEffect::draw() {
  if (!enabled || released || source == nullptr || buffer_lost != 0 || slot == nullptr) return;
  const uint32_t n = vertex_capacity / 2;
  if (n < 2 || n > points.size()) return;
  auto* v = static_cast<float*>(strip_slot_lock(slot, 0, 0));
  if (v == nullptr) return;
  // Each point's pair lies across the strip, facing the camera: the side
  // is square to the strip's run there and to the line to the eye (a glow
  // that rises towards a camera looking down still shows its breadth).
  const Mat44& camera = camera_world_matrix;
  const Vec4 eye{camera.m[3][0], camera.m[3][1], camera.m[3][2], 0.0f};
  const Vec4 right{camera.m[0][0], camera.m[0][1], camera.m[0][2], 0.0f};
  for (uint32_t k = 0; k < n; ++k) {
    const Vec4& p = points[k].point;
    const Vec4 run = k + 1 < n ? sub3(points[k + 1].point, p) : sub3(p, points[k - 1].point);
    const Vec4 side = unit_or(cross3(run, sub3(p, eye)), right);
    const float w = points[k].size;
    const float u = float(k) / float(n - 1);
    // The glow rises out of the last point and fades towards the first.
    const float fade = u * colour[3];
    for (int e = 0; e < 2; ++e) {
      const float s = e == 0 ? w : -w;
      const float across = e == 0 ? 0.0f : 1.0f;
      float* o = v + (2 * k + uint32_t(e)) * 11;
      o[0] = p.x + s * side.x;
      o[1] = p.y + s * side.y;
      o[2] = p.z + s * side.z;
      o[3] = u, o[4] = across, o[5] = u, o[6] = across;
      o[7] = colour[0], o[8] = colour[1], o[9] = colour[2], o[10] = fade;
    }
  }
  strip_slot_unlock(slot);
  vertex_count = 2 * n;
  quad_count = n - 1;
  strip_draw(this);
}

void point_list_effects_draw() {
  if (live().empty()) return;
  render_set_depth_mode(rrc::kEffectDepthMode);
  render_set_blend_mode(0, rrc::kEffectBlendMode, nullptr);
  render_set_cull_mode(rrc::kEffectCullMode);
  for (PointListEffect* e : live()) e->draw();
}

uint32_t point_list_effects_draw_handler(uint32_t) {
  point_list_effects_draw();
  return 1;
}

}  // namespace vantor
