#include "render/camera/screen_camera.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "render/api/frame.h"
#include "render/api/targets.h"
#include "render/api/view_constants.h"
#include "render/camera/constants.h"
#include "render/camera/matrix_inverse.h"
#include "render/camera/projection.h"
#include "render/math/render_math.h"

namespace vantor {
namespace cc = camera_constants;

namespace {
// The matrices are made from the aspect and the display scale alone: the
// last ones made are kept with the two, whose bits tell when to make them
// again.
struct ScreenMatrices {
  bool made = false;
  uint32_t aspect = 0, scale_x = 0, scale_y = 0;
  Mat44 world, view, projection, view_projection;
};
ScreenMatrices kept_matrices;

uint32_t bits_of(float f) { return std::bit_cast<uint32_t>(f); }

// Makes the matrices into the camera block.
void screen_camera_make(float aspect, const float* scale);
}  // namespace

void screen_camera_build(Mat44* out) {
  const float aspect = screen_aspect_ratio();
  float scale[4];
  display_scale_vector_get(scale);
  ScreenMatrices& k = kept_matrices;
  if (k.made && k.aspect == bits_of(aspect) && k.scale_x == bits_of(scale[0]) && k.scale_y == bits_of(scale[1])) {
    camera_world_matrix = k.world;
    camera_view_projection = k.view_projection;
    camera_view_matrix = k.view;
    camera_projection_matrix = k.projection;
  } else {
    screen_camera_make(aspect, scale);
    k = {true, bits_of(aspect), bits_of(scale[0]), bits_of(scale[1]), camera_world_matrix, camera_view_matrix,
         camera_projection_matrix, camera_view_projection};
  }
  camera_view_load(camera_world_matrix, camera_view_projection, 1.0f, cc::kScreenFar);
  matrix4_transpose(out, &camera_view_projection);
}

namespace {
void screen_camera_make(float aspect, const float* scale) {
  const float t = float(std::tan(cc::kScreenHalfAngle));
  const float d = cc::kScreenHalfHeight / t;
  const Vec4 eye{0.0f, 0.0f, d, 1.0f};
  const Vec4 towards{0.0f, 0.0f, -d, 0.0f};
  Vec4 forward;
  vec4_normalize_to(&forward, &towards);
  const Vec4 up{0.0f, cc::kScreenUp, 0.0f, 0.0f};
  matrix_from_forward_up(&camera_world_matrix, &eye, &forward, &up);
  const Mat44 view = matrix_inverse(camera_world_matrix);
  Mat44 projection;
  matrix_perspective_fov_lh(&projection, cc::kScreenFov, aspect, 1.0f, cc::kScreenFar);

  // Screen units to camera space: the fourth row's w becomes 2, which halves
  // the whole picture after the perspective divide.
  Mat44 s;
  mat44_identity(&s);
  const Vec4 k{cc::kScreenScale, cc::kScreenScale, cc::kScreenScale, 1.0f};
  matrix_scale(&s, &s, &k);
  s.m[3][0] += -cc::kScreenOriginX;
  s.m[3][1] += -cc::kScreenOriginY;
  s.m[3][2] += 0.0f;
  s.m[3][3] += 1.0f;

  Mat44 c;
  matrix_multiply(&c, &s, &view);
  matrix_multiply(&c, &c, &projection);
  camera_view_projection = c;
  Mat44 display;
  mat44_identity(&display);
  const Vec4 ds{scale[0], scale[1], 1.0f, 1.0f};
  matrix_scale(&display, &display, &ds);
  matrix_multiply(&c, &c, &display);
  camera_view_projection = c;
  camera_view_matrix = view;
  camera_projection_matrix = projection;
}
}  // namespace

}  // namespace vantor
