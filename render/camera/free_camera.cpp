/*
 * Turns controller input into motion of the shared free_camera_matrix, whose rows 0 to 3 serve as
 * right, up, forward and position. A step shapes both sticks, moves the position along the rows it
 * read at the start, turns a copy of the matrix, then rebuilds the matrix from that copy's forward
 * and up. The result stays in the matrix, so steps accumulate.
 */
#include "render/camera/free_camera.h"

#include <cmath>

#include "platform/maths/vector_math.h"
#include "platform/system/user_slot.h"
#include "render/camera/constants.h"
#include "render/camera/projection.h"

namespace vantor {
namespace cc = camera_constants;

namespace {

Vec4 row(const Mat44& m, int r) { return Vec4{m.m[r][0], m.m[r][1], m.m[r][2], m.m[r][3]}; }

void set_row(Mat44* m, int r, const Vec4& v) {
  m->m[r][0] = v.x;
  m->m[r][1] = v.y;
  m->m[r][2] = v.z;
  m->m[r][3] = v.w;
}

// p + k x v over all four components.
Vec4 add_scaled(const Vec4& p, float k, const Vec4& v) {
  return Vec4{p.x + k * v.x, p.y + k * v.y, p.z + k * v.z, p.w + k * v.w};
}

// Multiplies on the right, so the rows of n are what turns, and successive turns apply in call
// order. n is both input and output here, which matrix_multiply has to allow.
void turn(Mat44* n, const Vec4& axis, float angle) {
  Mat44 rotation;
  rotation_from_axis_angle(&rotation, &axis, angle);
  matrix_multiply(n, n, &rotation);
}

}  // namespace

void stick_dead_zone(float out[3], float x, float y) {
  const float s = x * x + y * y;
  const float length = std::sqrt(s);
  float dx = x, dy = y;
  // A very short stick vector keeps its raw x and y instead of being divided by a tiny length.
  if (length > cc::kStickNormaliseMin) {
    dx = x / length;
    dy = y / length;
  }
  double magnitude = length;
  if (length - 1.0f >= 0.0f)
    magnitude = cc::kStickMaxMagnitude;
  else if (s == 0.0f)
    magnitude = cc::kStickRestMagnitude;
  const float m = float(magnitude);
  if (m < cc::kStickDeadZone) {
    out[0] = out[1] = out[2] = 0.0f;
    return;
  }
  const float k = (m - cc::kStickDeadZone) * cc::kStickRescale;
  out[0] = dx * k;
  out[1] = dy * k;
  out[2] = 0.0f;
}

void free_camera_step() {
  UserSlotSource* source = user_slot_source();
  const PadSlot* slot = source != nullptr ? source->get_user_slot_entry(0) : nullptr;
  if (slot == nullptr || free_camera_enabled == 0) return;
  auto control = [&](int c) { return source->gamepad_control_value(*slot, c); };
  float left[3], right[3];
  stick_dead_zone(left, control(cc::kControlLeftX), control(cc::kControlLeftY));
  stick_dead_zone(right, control(cc::kControlRightX), control(cc::kControlRightY));

  Mat44& m = free_camera_matrix;
  const Vec4 r = row(m, 0), u = row(m, 1), f = row(m, 2);
  Vec4 p = row(m, 3);
  const float speed = cc::kFreeMoveSpeed;
  // Stick y is subtracted along forward, so a positive y moves the camera backwards.
  p = Vec4{p.x + speed * (left[0] * r.x - left[1] * f.x), p.y + speed * (left[0] * r.y - left[1] * f.y),
           p.z + speed * (left[0] * r.z - left[1] * f.z), p.w + speed * (left[0] * r.w - left[1] * f.w)};
  set_row(&m, 3, p);
  p = add_scaled(p, -(speed * control(cc::kControlShoulderL)), u);
  set_row(&m, 3, p);
  p = add_scaled(p, speed * control(cc::kControlShoulderR), u);
  set_row(&m, 3, p);

  // Every turn is about the camera's own axes as they were at the step's start.
  Mat44 n = m;
  turn(&n, r, right[1] * cc::kFreeTurnSpeed);
  turn(&n, u, right[0] * cc::kFreeTurnSpeed);
  turn(&n, f, control(cc::kControlTriggerL) * cc::kFreeTurnSpeed);
  turn(&n, f, control(cc::kControlTriggerR) * cc::kFreeRollRight);

  const Vec4 position{p.x, p.y, p.z, 1.0f};
  // Only forward and up come from n. Its row 3 was turned as well, so the position is taken from p
  // instead.
  const Vec4 forward{n.m[2][0], n.m[2][1], n.m[2][2], 0.0f};
  const Vec4 up{n.m[1][0], n.m[1][1], n.m[1][2], 0.0f};
  matrix_from_forward_up(&m, &position, &forward, &up);
}

}  // namespace vantor
