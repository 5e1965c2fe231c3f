/*
 * Builds the game view's camera from the play state and publishes its matrices through shared
 * globals. view_select_game averages the participants into an anchor, places the eye out along the
 * field's normal, lets the script, free and frozen cameras replace the result in that order, then
 * derives view and projection. The basis and the matrix tail each go through a one-entry store
 * that recomputes when its input bytes change. The follow_ globals carry the pose from one build
 * to the next.
 */
#include "render/camera/game_camera.h"

#include <cmath>
#include <cstring>

#include "core/bases/script_camera.h"
#include "core/bases/shaped_kind.h"
#include "platform/maths/vec4_ops.h"
#include "render/api/frame.h"
#include "render/api/targets.h"
#include "render/api/view_constants.h"
#include "render/camera/constants.h"
#include "render/camera/matrix_inverse.h"
#include "render/camera/projection.h"
#include "render/camera/view_tail.h"
#include "render/play/play_source.h"
#include "render/math/render_math.h"

namespace vantor {
namespace cc = camera_constants;

// Compared with the current field to notice a change; null makes the next field count as new.
ShapedKind* follow_play_field = nullptr;
Vec4 follow_anchor;
Vec4 follow_target;
Vec4 follow_up;
Vec4 follow_normal;

float camera_near = cc::kCameraNearStart;
float camera_far = cc::kCameraFarStart;
float camera_zoom = cc::kCameraZoomStart;
float camera_roll = cc::kCameraRollStart;
float camera_fov_factor = cc::kCameraFovFactorStart;
float lens_shift_x = cc::kLensShiftStart;
float lens_shift_y = cc::kLensShiftStart;
// A second name for camera_near's own storage, so a write through either changes the near distance
// of the next build.
float& camera_pass_word = camera_near;
float& camera_pass_value = camera_far;

namespace {

// A fade time as a weight: at most 1 (NaN counts as 1).
float fade_weight(float time) {
  const float w = cc::kFollowFadeRate * time;
  return w < 1.0f ? w : 1.0f;
}

// Scales the target towards the field centre so that the field's edge is
// looked at from a margin inside it.
void pull_to_centre(Vec4* t, const ShapedKind& shape, int32_t run_mode) {
  float margin[3] = {shape.param_vector.x, shape.param_vector.y, shape.param_vector.z};
  if (run_mode == 2)
    for (float& m : margin) m *= cc::kRunModeMarginScale;
  const float half[3] = {shape.bounds.x, shape.bounds.y, shape.bounds.z};
  float* axis[3] = {&t->x, &t->y, &t->z};
  for (int k = 0; k < 3; ++k) {
    const float h = half[k];
    // An axis without extent is left alone, which also avoids dividing by zero. A half extent of
    // 10 with a margin of 2 gives f = 8 and scales a coordinate of 10 to 8; a margin of 10 or more
    // puts it at 0.
    if (!(h > 0.0f)) continue;
    float f = h - margin[k];
    if (!(f > 0.0f)) f = 0.0f;
    *axis[k] = *axis[k] * (f / h);
  }
}

Mat44 orient(const Vec4& axis, const Vec4& up, const Vec4& target, const Vec4& eye) {
  return camera_basis_of(axis, up, target, eye, camera_roll);
}

}  // namespace

// Rolls the up vector about axis, not about the line of sight, then builds the basis at eye facing
// target.
Mat44 camera_basis(const Vec4& axis, const Vec4& up, const Vec4& target, const Vec4& eye, float roll_angle) {
  Mat44 roll;
  rotation_from_axis_angle(&roll, &axis, roll_angle);
  Vec4 u;
  vec4_transform_mat4(&u, &up, &roll);
  const Vec4 d = v4_sub(target, eye);
  Vec4 f;
  vec4_normalize_to(&f, &d);
  const Vec4 position{eye.x, eye.y, eye.z, 1.0f};
  const Vec4 forward{f.x, f.y, f.z, 0.0f};
  const Vec4 up_hint{u.x, u.y, u.z, 0.0f};
  Mat44 c;
  matrix_from_forward_up(&c, &position, &forward, &up_hint);
  return c;
}

namespace {
// The last basis made, with what it was made from.
struct KeptBasis {
  bool valid = false;
  Vec4 from[4];
  float roll = 0.0f;
  Mat44 basis;
};
KeptBasis g_kept_basis;
}  // namespace

// The reference names the single kept entry, which the next call with other inputs overwrites, so
// a caller that needs the basis for longer must copy it, as orient does.
const Mat44& camera_basis_of(const Vec4& axis, const Vec4& up, const Vec4& target, const Vec4& eye,
                             float roll_angle) {
  KeptBasis& k = g_kept_basis;
  const Vec4 from[4] = {axis, up, target, eye};
  // Bits, not values, as for the view below.
  if (!k.valid || std::memcmp(k.from, from, sizeof from) != 0 || std::memcmp(&k.roll, &roll_angle, sizeof roll_angle) != 0) {
    k.basis = camera_basis(axis, up, target, eye, roll_angle);
    std::memcpy(k.from, from, sizeof from);
    k.roll = roll_angle;
    k.valid = true;
  }
  return k.basis;
}

void view_select_game(bool upload) {
  // While Game is selected this returns before any work, the upload included, so a rebuild needs
  // projection_mode to have left Game first.
  if (projection_mode == ProjectionMode::Game) return;
  projection_mode = ProjectionMode::Game;
  RenderPlaySource& play = render_play_source();
  ShapedKind* shape = play_field_shape;

  // Gather the participants, weighted by their fade times.
  Vec4 sum{}, up_sum{};
  float weight = 0.0f;
  bool found = false;
  int32_t hint = cc::kNoPartHint;
  if (play.participant_count() > 0) {
    for (int32_t i = 0;; ++i) {
      PlayEntryView e;
      play.play_entry_get(i, &e);
      if (e.has_object) {
        // Weights are divided out below: with one object at weight 1 and another at 0.5, the sum
        // is divided by 1.5 and the anchor lies a third of the way from the first to the second.
        const float w = fade_weight(e.fade_in_time);
        sum = v4_add(sum, v4_mul(e.object.position, w));
        up_sum = v4_add(up_sum, v4_mul(e.object.camera_up, w));
        weight += w;
        hint = e.object.surface_hint;
        found = true;
      }
      const int32_t count = play.participant_count();
      // With two or more records, each also adds its last position, at a weight that drops to 0 as
      // fade_out_time grows, so its pull fades instead of ending at once.
      if (count >= 2) {
        const float w = 1.0f - fade_weight(e.fade_out_time);
        sum = v4_add(sum, v4_mul(e.last_position, w));
        up_sum = v4_add(up_sum, v4_mul(e.last_up, w));
        weight += w;
      }
      if (!(i + 1 < count)) break;
    }
  }

  Mat44 c;
  // Following needs the field for its normal and margins; without one the
  // camera holds (or, with no field at all, stays at the identity).
  if (found && weight > 0.0f && shape != nullptr) {
    const float s = 1.0f / weight;
    Vec4 anchor = v4_mul(sum, s);
    Vec4 up = v4_mul(up_sum, s);
    vec4_normalize_eps(&up);
    Vec4 normal;
    shape->surface_normal_at(&normal, &anchor, &hint);
    Vec4 target = anchor;
    float distance = cc::kGameCameraDistance;

    PlayEntryView first;
    play.play_entry_get(0, &first);
    uint8_t focus_on = 0;
    float floor = 0.0f;
    if (first.has_object && first.object.focus_active != 0 && play.focus_camera(&focus_on, &floor) &&
        focus_on != 0) {
      const float t = first.object.focus_time;
      const Vec4& p = first.object.focus_point;
      target = t < 1.0f ? v4_add(anchor, v4_mul(v4_sub(p, anchor), t)) : p;
      // Up to kFocusZoomTime the distance shrinks with focus time but stops at floor; from then on
      // it grows from floor at the same rate, up to the ceiling.
      if (cc::kFocusZoomTime > t) {
        distance = cc::kGameCameraDistance - t * cc::kFocusZoomRate;
        if (floor > distance) distance = floor;
      } else {
        distance = std::fma(t - cc::kFocusZoomTime, cc::kFocusZoomRate, floor);
        if (distance > cc::kFocusDistanceCeiling) distance = cc::kFocusDistanceCeiling;
      }
      // Past the hold time the stored pose replaces the new one and is written straight back
      // below, so anchor, up and normal stay frozen while the focus lasts.
      if (t > cc::kFocusHoldTime) {
        anchor = follow_anchor;
        up = follow_up;
        normal = follow_normal;
      }
    }
    // Stored before pull_to_centre runs, so the margins affect the look-at target but never the
    // kept anchor.
    follow_anchor = anchor;
    follow_up = up;
    follow_normal = normal;
    pull_to_centre(&target, *shape, play.run_mode());
    target.w = 1.0f;

    Vec4 eye;
    if (play.framing_mode() == 0) {
      follow_target = target;
      eye = v4_add(anchor, v4_mul(normal, distance));
    } else {
      follow_target = Vec4{};
      float fx = 0.0f, fy = 0.0f;
      play.frame_point(&fx, &fy);
      target = Vec4{fx, fy, 0.0f, 0.0f};
      Vec4 framing_normal;
      shape->surface_normal_at(&framing_normal, &target, &hint);
      eye = v4_add(target, v4_mul(framing_normal, distance));
    }
    c = orient(normal, up, target, eye);
  } else if (shape != nullptr) {
    // While the field is unchanged the stored anchor and up are kept, so after the participants
    // have gone the camera stays over their last anchor.
    if (shape != follow_play_field) {
      // A new field: start over its start point for record 0's team.
      kind_point_get(&follow_anchor, shape, play.record_team());
      Vec4 n0;
      shape->surface_normal_at(&n0, &follow_anchor, &hint);
      // Both candidates are at right angles to n0, and the test never picks a zero one for a
      // non-zero n0. For (0, 1, 0) it finds 0 < 1 and takes (0, 0, -1); for (1, 0, 0) it finds 1 <
      // 0 false and takes (0, 0, 1).
      Vec4 q = std::fabs(n0.x - n0.z) < std::fabs(n0.z - n0.y) ? Vec4{0.0f, n0.z, -n0.y, 0.0f}
                                                                 : Vec4{-n0.z, 0.0f, n0.x, 0.0f};
      vec4_normalize(&q);
      Mat44 roll;
      rotation_from_axis_angle(&roll, &n0, shape->param_scalar);
      vec4_transform_mat4(&follow_up, &q, &roll);
      follow_normal = n0;
    }
    Vec4 n2;
    shape->surface_normal_at(&n2, &follow_anchor, &hint);
    Vec4 target = follow_anchor;
    pull_to_centre(&target, *shape, play.run_mode());
    target.w = 1.0f;
    follow_target = target;
    const Vec4 eye = v4_add(follow_anchor, v4_mul(n2, cc::kGameCameraDistance));
    c = orient(n2, follow_up, target, eye);
  } else {
    mat44_identity(&c);
  }
  follow_play_field = shape;

  if (script_camera != nullptr && script_camera->active != 0) c = script_camera->world;
  // While the free mode is off, its matrix follows the camera chosen so far, so switching it on
  // starts from the current view.
  if (free_camera_enabled != 0)
    c = free_camera_matrix;
  else
    free_camera_matrix = c;
  // Comes last, so a freeze also holds against the script and free cameras.
  if (camera_freeze_flag != 0)
    c = published_camera_matrix;
  else
    published_camera_matrix = c;

  camera_world_matrix = c;
  const ViewLens lens{camera_fov_factor, screen_aspect_ratio(), camera_near, camera_far,
                      camera_zoom,       lens_shift_x,          lens_shift_y};
  const ViewTail& tail = view_tail_of(c, lens);
  const Mat44 view = tail.view;
  const Mat44 projection = tail.projection;
  const Mat44 view_projection = tail.view_projection;

  camera_view_projection = view_projection;
  game_camera_view_projection = view_projection;
  game_camera_view_matrix = view;
  game_camera_world_matrix = c;
  camera_view_matrix = view;

  // Without upload the matrices above are still published, but camera_projection_matrix keeps its
  // earlier value.
  if (!upload) return;
  Mat44 view_t;
  matrix4_transpose(&view_t, &view);
  shader_constants_set(0, 12, &view_t.m[0][0], 16);
  camera_projection_matrix = projection;
  camera_view_load(camera_world_matrix, view_projection, camera_near, camera_far);
}

void view_tail_make(const Mat44& world, const ViewLens& lens, ViewTail* out) {
  out->view = matrix_inverse(world);
  const float q = 1.0f / lens.fov_factor;
  // Dividing by the reciprocal amounts to multiplying by fov_factor, apart from rounding, so the
  // angle is proportional to the factor.
  const float fov = (cc::kFovNumerator / q) * cc::kFovScale;
  Mat44& projection = out->projection;
  matrix_perspective_fov_lh(&projection, fov, lens.aspect, lens.near_z, lens.far_z);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 4; ++k) projection.m[r][k] *= lens.zoom;
  // Applied after the zoom, which scales rows 0 and 1 only, so zoom does not alter the shift. Row
  // 2 is multiplied by view depth, and the later divide by depth makes the shift the same at every
  // distance.
  projection.m[2][0] -= lens.shift_x;
  projection.m[2][1] += lens.shift_y;
  matrix_multiply(&out->view_projection, &out->view, &projection);
}

namespace {
// The passes select the game view several times a frame over one camera:
// what its last build made, with what it was made from.
struct KeptTail {
  bool valid = false;
  Mat44 world;
  ViewLens lens;
  ViewTail tail;
};
KeptTail g_kept_tail;
}  // namespace

const ViewTail& view_tail_of(const Mat44& world, const ViewLens& lens) {
  KeptTail& k = g_kept_tail;
  // Bits, not values: a NaN or a signed zero is made again, never taken.
  if (!k.valid || std::memcmp(&k.world, &world, sizeof world) != 0 || std::memcmp(&k.lens, &lens, sizeof lens) != 0) {
    view_tail_make(world, lens, &k.tail);
    k.world = world;
    k.lens = lens;
    k.valid = true;
  }
  return k.tail;
}

void camera_update(uint32_t, uint32_t upload) { view_select_game(upload != 0); }

// Takes effect at the next build, since projection_mode is not touched. The kept basis and tail
// need no clearing because they are checked against their inputs before reuse.
void game_camera_reset() {
  follow_play_field = nullptr;
  follow_anchor = follow_target = follow_up = follow_normal = Vec4{};
  camera_near = cc::kCameraNearStart;
  camera_far = cc::kCameraFarStart;
  camera_zoom = cc::kCameraZoomStart;
  camera_roll = cc::kCameraRollStart;
  camera_fov_factor = cc::kCameraFovFactorStart;
  lens_shift_x = lens_shift_y = cc::kLensShiftStart;
}

}  // namespace vantor
