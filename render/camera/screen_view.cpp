/*
 * Loads an orthographic 1280 by 720 projection, with camera_frame_word remembering that it is
 * loaded, so it loads again after other code changes that word.
 */
#include "render/camera/screen_view.h"

#include "render/api/targets.h"
#include "render/api/view_constants.h"
#include "render/drawing_hub.h"

namespace vantor {

namespace {
constexpr uint32_t kScreenMode = 4;
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

Mat44 identity() {
  Mat44 m;
  mat44_identity(&m);
  return m;
}
}  // namespace

Mat44 game_camera_view_projection = identity();

void view_select_screen() {
  if (camera_frame_word == kScreenMode) return;
  camera_frame_word = kScreenMode;
  // Screen to clip space: x to -1..1, y to 1..-1, depth flattened to 0.
  Mat44 c{};
  // The centre (640, 360) gives x = 640 * 2 / 1280 - 1 = 0 and y = 1 - 360 * 2 / 720 = 0.
  c.m[0][0] = 2.0f / kScreenWidth;
  c.m[1][1] = -2.0f / kScreenHeight;
  c.m[3][0] = -1.0f;
  c.m[3][1] = 1.0f;
  c.m[3][3] = 1.0f;
  Mat44 t;
  matrix4_transpose(&t, &c);
  view_matrix_set(&t);
  render_set_viewport_transform(1);
}

}  // namespace vantor
