/*
 * Moves the menu camera between views by playing short key tracks. menu_camera_set_state works out
 * a state's keys from the grid's matrices and play() hands them to the keyframe camera;
 * camera_step advances the track and, once it ends, moves a transition on to its resting state
 * through a follow-up lookup. camera_update_matrices turns the resulting eye and target into the
 * world, projection and view-projection matrices. menu_camera_ensure picks one of two camera types
 * for the program-wide pointer, which menu_camera_destroy_global frees.
 */
#include "frontend/model/menu_camera.h"

#include <cmath>

#include "data/records/player_record.h"
#include "data/records/progress_tables.h"
#include "frontend/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/menu_scene/menu_scene_enters.h"
#include "frontend/model/menu_object.h"
#include "game/flow/game_object.h"
#include "game/flow/state_requests.h"
#include "game/play/play_item.h"
#include "platform/maths/vec4_ops.h"
#include "render/camera/constants.h"
#include "sound/frontend/sound_triggers.h"
#include "render/api/frame.h"
#include "render/camera/matrix_inverse.h"
#include "render/camera/projection.h"

namespace vantor {
namespace fc = front_constants;
namespace cc = camera_constants;

MenuCamera* menu_camera = nullptr;

namespace {

// Indexed by state. A transition leads to the resting state that shows the same view as its own
// last key, so the hand-over does not jump: 10 ends on the cell view and goes to 5. -1 holds the
// view, as 16 does on the record's item.
constexpr int32_t kControllerFollowUp[18] = {-1, -1, -1, -1, -1, -1, 2, 1, 3, 2, 5, 3, 3, 4, 2, 5, -1, 2};

// 1 / the camera's unit, taken once before main.
const float kUnitScale = 1.0f / fc::kCameraUnit;

Vec4 combine(const Vec4& p, float a, const Vec4& x, float b, const Vec4& y) {
  return Vec4{p.x + a * x.x + b * y.x, p.y + a * x.y + b * y.y, p.z + a * x.z + b * y.z, p.w + a * x.w + b * y.w};
}
Vec4 row(const Mat44& g, int i) { return Vec4{g.m[i][0], g.m[i][1], g.m[i][2], g.m[i][3]}; }

struct Distances {
  float d1, d2;
};
// A null item is treated as kind 0. For kind 0 kApproachDistance serves as the eye's shift;
// camera_approach_eye uses it too, so changing it moves both.
Distances distances_for(const MenuGridItem* item) {
  if (item != nullptr && item->kind != 0) return {fc::kLargeItemViewDrop, fc::kLargeItemEyeShift};
  return {fc::kItemViewDrop, fc::kApproachDistance};
}

// The item the local player's record names as reached in the grid's table.
const MenuGridItem* record_item() {
  MenuObject* m = menu_object;
  PlayerRecord* r = local_player_record();
  // mode_index picks the record's cursor, so it is bounded before use. A null result makes
  // distances_for fall back to the kind 0 distances.
  if (m == nullptr || r == nullptr || m->mode_index < 0 || m->mode_index >= kProgressTables) return nullptr;
  const int32_t e = r->i32(PlayerRecord::cursor(uint32_t(m->mode_index)) + rec::cursor_reached_level);
  for (int32_t y = 0; y < m->row_count; ++y)
    for (int32_t x = 0; x < m->column_count; ++x) {
      const MenuGridItem* g = grid_item_at(m, x, y);
      if (g != nullptr && g->element_index == e) return g;
    }
  return nullptr;
}

// The eye stands back along row 1 and is shifted along row 2. With an identity matrix, d1 = 2, d2
// = 1 and kCellViewDistance = 5, the eye is at (0, -7, 1) and the target at (0, -2, 0).
Vec4 item_eye(const Mat44& g, Distances d) {
  return combine(row(g, 3), -(d.d1 + fc::kCellViewDistance), row(g, 1), d.d2, row(g, 2));
}
Vec4 item_target(const Mat44& g, Distances d) {
  return combine(row(g, 3), -d.d1, row(g, 1), 0.0f, row(g, 2));
}

CameraKey key(const Vec4& eye, const Vec4& target, float zoom, float time) { return CameraKey{eye, target, zoom, time}; }

const MenuScene* scene() { return menu_scene; }

// A grid matrix of the program-wide scene; the identity without one.
template <typename Place>
Mat44 grid_matrix(Place place) {
  Mat44 t;
  if (scene() == nullptr)
    mat44_identity(&t);
  else
    place(&t, scene());
  return t;
}

Mat44 view_transform() { return grid_matrix([](Mat44* t, const MenuScene* s) { grid_selected_item_tier_transform(t, s); }); }
Mat44 level_transform() {
  return grid_matrix([](Mat44* t, const MenuScene* s) { grid_selected_item_transform(t, s, menu_camera_item_level()); });
}
Mat44 cell_transform() { return grid_matrix(grid_selected_cell_transform); }
Mat44 record_transform() { return grid_matrix(grid_progress_item_transform); }

void follow(MenuCamera* c, int32_t next) {
  if (keyframe_track_finished(c) && next >= 0) c->menu_camera_set_state(uint32_t(next));
}

void play(MenuCamera* c, std::initializer_list<CameraKey> keys, int32_t sound) {
  // The track is given the camera's own vector, because the initializer list's keys are gone once
  // the call returns. Callers pass -1 for a silent move.
  c->keys.assign(keys);
  camera_set_track(c, &c->keys);
  if (sound >= 0) sound_trigger(sound);
}

}  // namespace

Vec4 camera_item_eye(const Mat44& g) { return item_eye(g, distances_for(menu_object ? grid_selected_item(menu_object) : nullptr)); }
Vec4 camera_item_target(const Mat44& g) {
  return item_target(g, distances_for(menu_object ? grid_selected_item(menu_object) : nullptr));
}
Vec4 camera_record_item_eye(const Mat44& g) { return item_eye(g, distances_for(record_item())); }
Vec4 camera_record_item_target(const Mat44& g) { return item_target(g, distances_for(record_item())); }
Vec4 camera_approach_eye(const Mat44& g) {
  return combine(row(g, 3), -fc::kApproachDistance, row(g, 1), 0.0f, row(g, 2));
}
Vec4 camera_cell_eye(const Mat44& g, float view_depth) {
  return combine(row(g, 3), -(fc::kCellViewDistance + view_depth), row(g, 1), 0.0f, row(g, 2));
}
Vec4 camera_cell_target(const Mat44& g) { return combine(row(g, 3), 1.0f, row(g, 1), -fc::kItemTargetDrop, row(g, 2)); }

int32_t menu_camera_item_level() { return session_result_level(session_object_get()); }

void camera_key_copy(CameraKey* destination, const CameraKey* source) { *destination = *source; }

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
  // The offset moves the position but not the direction, which is taken from eye to target without
  // it: the camera slides and does not turn.
  const Vec4 position = v4_add(eye, eye_offset);
  const Vec4 forward = v4_sub(target, eye);
  const Vec4 up{0.0f, 1.0f, 0.0f, 0.0f};
  matrix_from_forward_up(&world_matrix, &position, &forward, &up);
  // While frozen, the last published matrix replaces the new one, so the view stands still even if
  // eye and target move; the projection is still recomputed.
  if (camera_freeze_flag != 0)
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
  const float drop = kUnitScale * fc::kColumnPitch * float(fc::kDropCount);
  const float title_y = fc::kTitleHeight - drop;
  const float title_target_y = title_y - fc::kTitleTargetDrop;
  const float overview_y = fc::kOverviewHeight - drop;
  const float sn = float(std::sin(fc::kOverviewTilt)), cs = float(std::cos(fc::kOverviewTilt));
  // Stored before the range check: a state above 17 is recorded but the old track stays, and the
  // follow-up lookup gives it -1.
  state = s;
  if (s > 17) return;
  const float z = fc::kDefaultZoom;
  const CameraKey front = key({0, 0, 0, 1}, {0, 0, fc::kFrontTargetDepth, 1}, z, 0.0f);
  const CameraKey title = key({0, title_y, fc::kEyeDepth, 1}, {0, title_target_y, fc::kTitleTargetDepth, 1}, z, 0.0f);
  const CameraKey overview =
      key({0, overview_y, fc::kEyeDepth, 1}, {0, overview_y + sn, cs - fc::kOverviewTargetBack, 1}, 1.0f, 0.0f);
  auto at = [](CameraKey k, float t) {
    k.key_time = t;
    return k;
  };
  // The grid matrices are read while the keys are built, so a track holds the selection as it was
  // at the state change; a later selection needs the state set again.
  auto item = [z](const Mat44& t) { return key(camera_item_eye(t), camera_item_target(t), z, 0.0f); };
  auto cell = [this](const Mat44& g) {
    return key(camera_cell_eye(g, view_depth), camera_cell_target(g), cc::kEaseFactor, 0.0f);
  };
  auto approach = [z](const Mat44& g) { return key(camera_approach_eye(g), camera_cell_target(g), z, 0.0f); };
  const float T = fc::kTransitionTime, A = fc::kApproachTime;
  switch (s) {
    case 0: play(this, {front}, -1); break;
    case 1: play(this, {title}, -1); break;
    case 2: play(this, {overview}, -1); break;
    case 3: play(this, {item(view_transform())}, -1); break;
    case 4: play(this, {item(level_transform())}, -1); break;
    case 5: play(this, {cell(cell_transform())}, -1); break;
    case 6: play(this, {title, at(overview, T)}, fc::kSoundCameraMove); break;
    case 7: play(this, {overview, at(title, T)}, -1); break;
    case 8: play(this, {overview, at(item(view_transform()), T)}, fc::kSoundCameraMove); break;
    case 9: play(this, {item(view_transform()), at(overview, T)}, fc::kSoundCameraMove); break;
    case 10: {
      const Mat44 g = cell_transform();
      // The middle key puts the eye on the cell's row 1 axis, so the last two eyes differ only in
      // their distance along it, and both keys share one target.
      play(this, {item(view_transform()), at(approach(g), A), at(cell(g), T)}, fc::kSoundCameraApproach);
      break;
    }
    case 11: play(this, {item(level_transform()), at(item(view_transform()), T)}, -1); break;
    case 12: {
      const Mat44 g = cell_transform();
      play(this, {cell(g), at(approach(g), A), at(item(view_transform()), T)}, -1);
      break;
    }
    case 13: {
      const Mat44 g = cell_transform();
      play(this, {cell(g), at(approach(g), A), at(item(level_transform()), T)}, -1);
      break;
    }
    case 14: play(this, {cell(cell_transform()), at(overview, T)}, -1); break;
    case 15: {
      const Mat44 g = cell_transform();
      play(this, {overview, at(approach(g), T), at(cell(g), fc::kLongTransitionTime)}, fc::kSoundCameraApproach);
      break;
    }
    case 16: {
      const Mat44 r = record_transform();
      // The end key takes its distances from the record's item, not the selected one, as the two
      // may differ in kind.
      play(this, {item(view_transform()), at(key(camera_record_item_eye(r), camera_record_item_target(r), z, 0.0f), T)},
           -1);
      break;
    }
    case 17: {
      const Mat44 r = record_transform();
      CameraKey second;
      camera_key_copy(&second, &overview);
      second.key_time = T;
      play(this, {key(camera_item_eye(r), camera_item_target(r), z, 0.0f), second}, fc::kSoundCameraMove);
      break;
    }
    default: break;
  }
}

void PointerMenuCamera::camera_step(float dt) {
  KeyframeCamera::camera_step(dt);
  follow(this, pointer_camera_follow_up(state));
}

void PointerMenuCamera::menu_camera_set_state(uint32_t s) {
  const float drop = kUnitScale * fc::kColumnPitch * float(fc::kDropCount);
  // The overview's distance is fitted to the grid's width, so it changes with column_count and is
  // worked out again at each state change; without a menu the width counts as 0.
  const int32_t columns = menu_object ? menu_object->column_count : 0;
  const float half_width = cc::kEaseHalf * fc::kColumnPitch * float(columns);
  const float fitted_y = camera_fit_distance(half_width, fc::kFitMargin, fc::kFitZoom) - drop;
  const float sn = float(std::sin(fc::kOverviewTiltB)), cs = float(std::cos(fc::kOverviewTiltB));
  state = s;
  // States in range without a case, such as 1 or 3, only change the stored state; the track
  // already set stays.
  if (s > 15) return;
  const CameraKey front = key({0, 0, 0, 1}, {0, 0, fc::kFrontTargetDepth, 1}, fc::kDefaultZoom, 0.0f);
  const CameraKey fitted = key({0, fitted_y, 0, 1}, {0, fitted_y + sn, cs, 1}, fc::kFitZoom, 0.0f);
  // This camera's cell view is built on the selected item's tier transform, where the controller
  // camera takes cell_transform.
  const Mat44 g = view_transform();
  CameraKey cell = key(camera_cell_eye(g, view_depth), camera_cell_target(g), cc::kEaseFactor, 0.0f);
  auto at = [](CameraKey k, float t) {
    k.key_time = t;
    return k;
  };
  switch (s) {
    case 0: play(this, {front}, -1); break;
    case 2: play(this, {fitted}, -1); break;
    case 5: play(this, {cell}, -1); break;
    case 14: play(this, {cell, at(fitted, fc::kTransitionTime)}, fc::kSoundCameraMove); break;
    case 15: play(this, {fitted, at(cell, fc::kTransitionTime)}, fc::kSoundCameraMove); break;
    default: break;
  }
}

MenuCamera* menu_camera_ensure() {
  if (menu_camera == nullptr) {
    // The type is fixed at creation: a later change of reduced_front_end takes effect only after
    // menu_camera_destroy_global. Without a game object the controller camera is made.
    const GameObject* g = game_object_get();
    if (g != nullptr && g->reduced_front_end != 0)
      menu_camera = new PointerMenuCamera();
    else
      menu_camera = new ControllerMenuCamera();
  }
  return menu_camera;
}

void menu_camera_destroy_global() {
  // Cleared before the delete, or pass_view would keep pointing at the freed camera.
  if (pass_view == menu_camera) pass_view = nullptr;
  delete menu_camera;
  menu_camera = nullptr;
}

}  // namespace vantor
