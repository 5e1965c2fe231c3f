#include "frontend/model/menu_camera.h"

#include "frontend/constants.h"
#include "game/flow/game_object.h"
#include "render/api/frame.h"
#include "render/camera/matrix_inverse.h"
#include "render/camera/projection.h"

namespace vantor {
namespace fc = front_constants;

MenuCamera* menu_camera = nullptr;

namespace {

struct ViewPose {
  Vec4 eye;
  Vec4 target;
  float zoom;
};

// The resting views until the placement from the grid takes over: the
// front (0), title (1), overview (2), item (3), item at its level (4) and
// cell (5).
const ViewPose kViews[6] = {
    {{0.0f, -60.0f, 20.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f},
    {{0.0f, -40.0f, 30.0f, 1.0f}, {0.0f, 0.0f, 20.0f, 1.0f}, 1.0f},
    {{0.0f, -50.0f, 10.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f},
    {{0.0f, -20.0f, 8.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 1.5f},
    {{0.0f, -20.0f, 12.0f, 1.0f}, {0.0f, 0.0f, 4.0f, 1.0f}, 1.5f},
    {{0.0f, -12.0f, 6.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 2.0f},
};

constexpr int32_t kControllerFollowUp[18] = {-1, -1, -1, -1, -1, -1, 2, 1, 3, 2, 5, 3, 3, 4, 2, 5, -1, 2};

CameraKey key_of(const ViewPose& v, float time) { return CameraKey{v.eye, v.target, v.zoom, time}; }

// A resting view: one key at time 0.
void rest_keys(MenuCamera* c, int32_t view) {
  c->keys.assign(1, key_of(kViews[view], 0.0f));
  camera_set_track(c, &c->keys);
}

// A move from the pose the camera holds to a view.
void move_keys(MenuCamera* c, int32_t view) {
  const CameraKey from{c->eye, c->target, c->zoom, 0.0f};
  c->keys.assign({from, key_of(kViews[view], fc::kCameraMoveTime)});
  camera_set_track(c, &c->keys);
}

void follow(MenuCamera* c, int32_t next) {
  if (keyframe_track_finished(c) && next >= 0) c->menu_camera_set_state(uint32_t(next));
}

}  // namespace

int32_t controller_camera_follow_up(uint32_t state) { return state < 18 ? kControllerFollowUp[state] : -1; }

int32_t pointer_camera_follow_up(uint32_t state) {
  if (state == 14) return 2;
  if (state == 15) return 5;
  return -1;
}

MenuCamera::MenuCamera() = default;
MenuCamera::~MenuCamera() = default;

void MenuCamera::camera_update_matrices() {
  matrix_perspective_fov_lh(&projection_matrix, camera_fov_for_zoom(zoom), screen_aspect_ratio(), view_depth,
                            far_depth);
  const Vec4 position{eye.x + eye_offset.x, eye.y + eye_offset.y, eye.z + eye_offset.z, eye.w + eye_offset.w};
  const Vec4 forward{target.x - eye.x, target.y - eye.y, target.z - eye.z, target.w - eye.w};
  const Vec4 up{0.0f, 1.0f, 0.0f, 0.0f};
  matrix_from_forward_up(&world_matrix, &position, &forward, &up);
  if (camera_overlay_byte != 0)
    world_matrix = published_camera_matrix;
  else
    published_camera_matrix = world_matrix;
  const Mat44 view = matrix_inverse(world_matrix);
  matrix_multiply(&view_projection_matrix, &view, &projection_matrix);
}

void ControllerMenuCamera::camera_step(float dt) {
  KeyframeCamera::camera_step(dt);
  follow(this, controller_camera_follow_up(state));
}

void ControllerMenuCamera::menu_camera_set_state(uint32_t s) {
  state = s;
  if (s > 17) return;
  if (s <= 5)
    rest_keys(this, int32_t(s));
  else
    move_keys(this, s == 16 ? 5 : controller_camera_follow_up(s));
}

void PointerMenuCamera::camera_step(float dt) {
  KeyframeCamera::camera_step(dt);
  follow(this, pointer_camera_follow_up(state));
}

void PointerMenuCamera::menu_camera_set_state(uint32_t s) {
  state = s;
  switch (s) {
    case 2:
    case 3:
    case 5: rest_keys(this, int32_t(s)); break;
    case 14:
    case 15: move_keys(this, pointer_camera_follow_up(s)); break;
    default: break;
  }
}

MenuCamera* menu_camera_ensure() {
  if (menu_camera == nullptr) {
    const GameObject* g = game_object_get();
    if (g != nullptr && g->pointer_input != 0)
      menu_camera = new PointerMenuCamera();
    else
      menu_camera = new ControllerMenuCamera();
  }
  return menu_camera;
}

void menu_camera_destroy_global() {
  if (pass_view == menu_camera) pass_view = nullptr;
  delete menu_camera;
  menu_camera = nullptr;
}

}  // namespace vantor
