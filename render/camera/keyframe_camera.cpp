/*
 * Plays a camera pose along timed keys and turns it into the matrices that a pass view exposes.
 * camera_step advances the clock and pose through keyframe_camera_pose, then rebuilds the
 * matrices; the pose function alone leaves them as they were. The projection helpers take zoom as
 * an argument instead of reading the camera's own, and several measure against the shared
 * camera_view_rect. The noise functions use no camera state, just a constant table.
 */
#include "render/camera/keyframe_camera.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/maths/float_convert.h"
#include "platform/maths/vec4_ops.h"
#include "render/api/frame.h"
#include "render/camera/constants.h"
#include "render/camera/matrix_inverse.h"

namespace vantor {
namespace cc = camera_constants;

// Helpers divide by its width and height, so neither may be zero.
float camera_view_rect[4] = {0.0f, 0.0f, 1280.0f, 720.0f};

namespace {

// A fixed shuffle of 0..255, made once at compile time.
constexpr std::array<uint8_t, 256> make_permutation() {
  std::array<uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[size_t(i)] = uint8_t(i);
  uint32_t s = 0x2545F491u;
  // Swapping from the top down keeps each value present exactly once. The index skips the low
  // eight bits of s, because the low bits of a generator that wraps at a power of two repeat in
  // short cycles.
  for (int i = 255; i > 0; --i) {
    s = s * 1664525u + 1013904223u;
    const int j = int((s >> 8) % uint32_t(i + 1));
    const uint8_t t = p[size_t(i)];
    p[size_t(i)] = p[size_t(j)];
    p[size_t(j)] = t;
  }
  return p;
}
constexpr std::array<uint8_t, 256> noise_permutation = make_permutation();

void ease(Vec4* out, const Vec4& a, const Vec4& b, const Vec4& offset, float f) {
  out->x = a.x + offset.x + f * (b.x - a.x);
  out->y = a.y + offset.y + f * (b.y - a.y);
  out->z = a.z + offset.z + f * (b.z - a.z);
  out->w = a.w + offset.w + f * (b.w - a.w);
}

}  // namespace

KeyframeCamera::KeyframeCamera() {
  eye = {0.0f, cc::kKeyEyeY, cc::kKeyEyeZ, 1.0f};
  target = {0.0f, cc::kKeyTargetY, 0.0f, 1.0f};
  eye_offset = {};
  mat44_identity(&world);
  mat44_identity(&projection_matrix);
  mat44_identity(&view_projection);
  near_plane = 1.0f;
  far_plane = cc::kKeyFar;
}

void KeyframeCamera::camera_update_matrices() {
  matrix_perspective_fov_lh(&projection_matrix, camera_fov_for_zoom(zoom), screen_aspect_ratio(), view_depth,
                            far_depth);
  const Vec4 position = v4_add(eye, eye_offset);
  // keyframe_camera_pose adds eye_offset to both eye and target, so it cancels here and does not
  // turn the camera.
  const Vec4 forward = v4_sub(target, eye);
  const Vec4 up{0.0f, 0.0f, 1.0f, 0.0f};
  matrix_from_forward_up(&world_matrix, &position, &forward, &up);
  const Mat44 view = matrix_inverse(world_matrix);
  matrix_multiply(&view_projection_matrix, &view, &projection_matrix);
}

void KeyframeCamera::camera_step(float dt) {
  keyframe_camera_pose(this, dt);
  camera_update_matrices();
}

void keyframe_camera_pose(KeyframeCamera* c, float dt) {
  c->track_time += dt;
  // Without keys there is no pose to take: the camera keeps the one it has.
  if (c->track == nullptr || c->track->empty()) return;
  const CameraKey* begin = c->track->data();
  const CameraKey* end = begin + c->track->size();
  const CameraKey* prev = begin;
  const CameraKey* next = begin + 1;
  // Relies on keys in ascending key_time. With keys at 0, 2 and 5, a clock of 2 still uses the
  // first pair, a clock of 3 uses 2 and 5, and beyond 5 next is end and the last key is held.
  while (next != end && next->key_time < c->track_time) {
    prev = next;
    ++next;
  }
  if (next != end) {
    const float t = (c->track_time - prev->key_time) * cc::kEaseFactor / (next->key_time - prev->key_time);
    float f;
    // Eases in, then out; both formulas give kEaseHalf at t = 1, so the halves join without a
    // jump.
    if (1.0f > t) {
      f = cc::kEaseHalf * t * t;
    } else {
      const float u = t - 1.0f;
      f = -cc::kEaseHalf * (u * (u - cc::kEaseFactor) - 1.0f);
    }
    ease(&c->eye, prev->eye, next->eye, c->eye_offset, f);
    ease(&c->target, prev->target, next->target, c->eye_offset, f);
    c->zoom = prev->zoom + f * (next->zoom - prev->zoom);
  } else {
    const CameraKey* last = end - 1;
    c->eye = v4_add(last->eye, c->eye_offset);
    c->target = v4_add(last->target, c->eye_offset);
    c->zoom = last->zoom;
  }
}

void camera_set_track(KeyframeCamera* camera, const CameraKeyList* keys) {
  // Keeps the pointer alone, so the list must outlive its use by the camera.
  camera->track = keys;
  camera->track_time = 0.0f;
}

bool keyframe_track_finished(const KeyframeCamera* c) {
  if (c->track == nullptr) return true;
  // A key exactly at the clock is still pending: keys at 1 and 2 count as finished at 2.1 but not
  // at 2.
  for (const CameraKey& k : *c->track)
    if (!(k.key_time < c->track_time)) return false;
  return true;
}

float keyframe_camera_progress(const KeyframeCamera* c) {
  if (c->track == nullptr) return 0.0f;
  float sum = 0.0f;
  for (const CameraKey& k : *c->track) sum += k.key_time;
  return sum > 0.0f ? c->track_time / sum : 0.0f;
}

float camera_fov_for_zoom(float zoom) { return cc::kKeyAngleScale * (cc::kKeyViewAngle / zoom); }

void keyframe_camera_screen_ray(const KeyframeCamera* c, float x, float y, float zoom, Vec4* origin,
                                Vec4* direction) {
  const float left = camera_view_rect[0], top = camera_view_rect[1];
  const float width = camera_view_rect[2] - left, height = camera_view_rect[3] - top;
  // The left edge gives nx = -1 and the top edge ny = 1, as screen y runs downwards.
  const float nx = float(double(cc::kEaseFactor * (x - left)) / double(width)) - 1.0f;
  const float ny = 1.0f - float(double(cc::kEaseFactor * (y - top)) / double(height));
  const float a = cc::kKeyAngleScale * float(double(cc::kKeyRayAngle) / double(zoom));
  const float t = std::tan(a);
  const float hn = t * c->near_plane, wn = hn * screen_aspect_ratio();
  const float hf = t * c->far_plane, wf = hf * screen_aspect_ratio();
  Vec4 near_point{nx * wn, ny * hn, c->near_plane, 1.0f};
  Vec4 far_point{nx * wf, ny * hf, c->far_plane, 1.0f};
  // Uses world as the last camera_update_matrices left it, so after a pose change that call must
  // come before the ray matches.
  vec4_transform_mat4(&near_point, &near_point, &c->world);
  vec4_transform_mat4(&far_point, &far_point, &c->world);
  *origin = near_point;
  *direction = v4_sub(far_point, near_point);
  vec4_normalize_eps(direction);
}

float camera_fit_distance(float size, float margin, float zoom) {
  const float width = camera_view_rect[2] - camera_view_rect[0];
  const float a = cc::kKeyAngleScale * float(double(cc::kKeyRayAngle) / double(zoom));
  const float t = std::tan(a);
  // The margin takes its share of the rectangle's width off the aspect ratio: 128 of the default
  // 1280 removes 0.1, which increases the distance. That share must stay below the aspect ratio.
  return float(double(size) / double(t * (screen_aspect_ratio() - float(double(margin) / double(width)))));
}

float camera_half_extent_at(float distance, float zoom) {
  return distance * std::tan(float(double(cc::kKeyExtentAngle) / double(zoom)));
}

float camera_units_per_pixel(float distance, float zoom) {
  const float height = camera_view_rect[3] - camera_view_rect[1];
  return float(double(camera_half_extent_at(distance, zoom)) / double(height));
}

float noise_grad_1d(int32_t hash, float x) {
  // The low three bits give a slope of 1 to 8 and the next bit its sign: hash 11 has low bits 3
  // and the sign bit set, so the slope is -4.
  float g = float(1 + (hash & 7));
  if (hash & 8) g = -g;
  return g * x;
}

float simplex_noise_1d(float x) {
  // Held in 64 bits so that c - 1 and i0 + 1 cannot overflow when the conversion saturates. At x =
  // -1 this gives i0 = -2, x0 = 1 and x1 = 0, where both corners contribute nothing.
  const int64_t c = float_to_int32_saturating(x);
  const int64_t i0 = 0.0f < x ? c : c - 1;
  const int64_t i1 = i0 + 1;
  const float x0 = x - float(i0);
  const float x1 = x0 - 1.0f;
  auto corner = [](int64_t i, float d, float* t2_out, float* gd_out) {
    const int32_t h = noise_permutation[size_t(i & 255)];
    float g = float(1 + (h & 7));
    if (h & 8) g = -g;
    // With the second multiplication by t2 below, a corner's slope term is weighted by (1 - d * d)
    // to the fourth power, which reaches zero at the neighbouring corner and so leaves no step
    // between cells.
    const float q = std::fma(d, d, -1.0f);
    const float t2 = q * q;
    *t2_out = t2;
    *gd_out = t2 * g * d;
  };
  float t2a, na, t2b, nb;
  corner(i0, x0, &t2a, &na);
  corner(i1, x1, &t2b, &nb);
  na = na * t2a;
  const float sum = std::fma(nb, t2b, na);
  return cc::kNoiseScale * sum;
}

}  // namespace vantor
