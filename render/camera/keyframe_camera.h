// The keyframed view camera of the front end: a pose (eye, target, offset,
// zoom) eased from key to key along a key list that its owner keeps, the
// three matrices built from the pose, and the small projection formulas the
// menu uses to line 3D items up with the screen. One-dimensional simplex
// noise sits beside it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"
#include "render/camera/projection.h"

namespace vantor {

struct CameraKey {
  Vec4 eye;
  Vec4 target;
  float zoom = 1.0f;
  float key_time = 0.0f;
};
using CameraKeyList = std::vector<CameraKey>;

// The view world and view-projection matrices, near and far are PassView's
// members, so the render layer draws through this camera as its pass view.
class KeyframeCamera : public PassView {
 public:
  KeyframeCamera();  // keyframe_camera_construct
  ~KeyframeCamera() override = default;

  virtual void camera_update_matrices();  // keyframe_camera_update_matrices
  virtual void camera_step(float dt);     // keyframe_camera_step

  Vec4 eye;
  Vec4 target;
  Vec4 eye_offset;
  Mat44& world_matrix = world;
  Mat44 projection_matrix;
  Mat44& view_projection_matrix = view_projection;
  float zoom = 1.0f;
  float& view_depth = near_plane;
  float& far_depth = far_plane;
  float track_time = 0.0f;
  const CameraKeyList* track = nullptr;  // not owned
};

// track = keys, track_time = 0.
void camera_set_track(KeyframeCamera* camera, const CameraKeyList* keys);
// The key player of keyframe_camera_step without the matrix rebuild.
void keyframe_camera_pose(KeyframeCamera* camera, float dt);
// True when no key lies at or after the clock; an empty or missing track
// counts as finished.
bool keyframe_track_finished(const KeyframeCamera* camera);
float keyframe_camera_progress(const KeyframeCamera* camera);

// The game object's view rectangle (left, top, right, bottom) in screen
// units; the title start copies it in.
extern float camera_view_rect[4];

// Field of view for a zoom (zoom_to_fov).
float camera_fov_for_zoom(float zoom);
// The world ray under a screen point of the game object's view rectangle.
void keyframe_camera_screen_ray(const KeyframeCamera* camera, float x, float y, float zoom, Vec4* origin,
                                Vec4* direction);
float camera_fit_distance(float size, float margin, float zoom);
float camera_half_extent_at(float distance, float zoom);
float camera_units_per_pixel(float distance, float zoom);

float noise_grad_1d(int32_t hash, float x);
float simplex_noise_1d(float x);
inline float noise_1d(float x) { return simplex_noise_1d(x); }

}  // namespace vantor
