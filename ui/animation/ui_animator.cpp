#include "ui/animation/ui_animator.h"

#include <cmath>

#include "platform/maths/vec4_ops.h"
#include "ui/animation/easing.h"
#include "ui/constants.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

const Vec4 kVerticalAxis{0.0f, 1.0f, 0.0f, 0.0f};

void write_rows(Mat44* m, const Vec4 (&rows)[3]) {
  mat44_identity(m);
  for (int i = 0; i < 3; ++i) {
    m->m[i][0] = rows[i].x;
    m->m[i][1] = rows[i].y;
    m->m[i][2] = rows[i].z;
    m->m[i][3] = 0.0f;
  }
}

void write_turn(UiElement* target, float angle) {
  Mat44 m;
  rotation_from_axis_angle(&m, &kVerticalAxis, angle);
  ui_element_set_matrix(target, &m);
}

float wrap_all(float angle) {
  while (angle > uc::kFullTurn) angle -= uc::kFullTurn;
  return angle;
}

}  // namespace

// The centred wobble.

UiAnimator::UiAnimator(const char* name) : UiElement(name) {}

void ui_animator_set_target(UiAnimator* animator, UiElement* target, float place_x, float place_y) {
  animator->target = target;
  animator->place_x = place_x;
  animator->place_y = place_y;
}

void ui_animator_set_amplitude(UiAnimator* animator, float amplitude) { animator->amplitude = amplitude; }

void UiAnimator::update(float dt) {
  if (target == nullptr) return;
  float a = angle + dt * uc::kWobbleRate;
  if (a > uc::kFullTurn) a -= uc::kFullTurn;
  angle = a;
  const float c = std::cos(angle), s = std::sin(angle);
  const float r = ease_in_out_cubic(ramp, 0.0f, 1.0f, 1.0f);
  Vec4 f{-uc::kWobbleY * amplitude * s, -(uc::kWobbleLean * r + uc::kWobbleX * amplitude * c), uc::kWobbleDepth,
         0.0f};
  vec4_normalize(&f);
  Vec4 right{-f.z, 0.0f, f.x, 0.0f};
  vec4_normalize(&right);
  Vec4 up = v4_cross(right, f);
  vec4_normalize(&up);
  Mat44 tilt;
  write_rows(&tilt, {right, up, f});
  float b[4];
  ui_element_get_bounds(b, target);
  const float w = b[2] - b[0], h = b[3] - b[1];
  Mat44 to_pivot, from_pivot, place, m;
  mat44_identity(&to_pivot);
  to_pivot.m[3][0] = -w * 0.5f;
  to_pivot.m[3][1] = -h * 0.5f;
  mat44_identity(&from_pivot);
  from_pivot.m[3][0] = w * 0.5f;
  from_pivot.m[3][1] = h * 0.5f;
  mat44_identity(&place);
  place.m[3][0] = place_x - w * 0.5f;
  place.m[3][1] = place_y - h * 0.5f;
  matrix_multiply(&m, &to_pivot, &tilt);
  matrix_multiply(&m, &m, &from_pivot);
  matrix_multiply(&m, &m, &place);
  ui_element_set_matrix(target, &m);
  if (ramping) {
    ramp += dt * uc::kWobbleRampRate;
    if (ramp > 1.0f) {
      ramp = 1.0f;
      ramping = 0;
    }
  }
}

// The tilt.

UiTiltAnimator::UiTiltAnimator() = default;

void ui_tilt_animator_set_target(UiTiltAnimator* animator, UiElement* target) { animator->target = target; }
void ui_tilt_animator_set_amount(UiTiltAnimator* animator, float amount) { animator->amount = amount; }

void UiTiltAnimator::update(float dt) {
  if (target == nullptr) return;
  angle += dt * uc::kTiltRate;
  if (angle > uc::kFullTurn) angle -= uc::kFullTurn;
  const float c = std::cos(angle), s = std::sin(angle);
  const float k = uc::kTiltLean * amount;
  Vec4 n{-k * s, -k * c, 1.0f, 0.0f};
  vec4_normalize(&n);
  Vec4 r = v4_cross(kVerticalAxis, n);
  vec4_normalize(&r);
  Vec4 u = v4_cross(n, r);
  vec4_normalize(&u);
  Mat44 m;
  write_rows(&m, {r, u, n});
  m.m[3][0] = uc::kTiltBobAcross * amount * s;
  m.m[3][1] = uc::kTiltBobUp * amount * s;
  m.m[3][2] = uc::kTiltBobAcross * amount * s;
  m.m[3][3] = 1.0f;
  ui_element_set_matrix(target, &m);
}

// The spin.

UiSpinAnimator::UiSpinAnimator() = default;

void ui_spin_animator_set_target(UiSpinAnimator* animator, UiElement* target) { animator->target = target; }
void ui_spin_animator_set_rate(UiSpinAnimator* animator, float rate) { animator->rate = rate; }

void ui_anim_set_mode(UiSpinAnimator* animator, int32_t mode) {
  animator->mode = mode;
  if (mode == kSpinReturnToRest) {
    animator->return_start = animator->angle;
    animator->time = 0.0f;
  } else if (mode == kSpinBurst) {
    animator->time = 0.0f;
  }
}

void UiSpinAnimator::update(float dt) {
  if (target == nullptr) return;
  const float speed = rate * uc::kSpinSpeed;
  switch (mode) {
    case kSpinReturnToRest:
      if (angle > 0.0f) {
        time += dt * uc::kSpinReturnRate;
        const float e = ease_out_back(time, 0.0f, 1.0f, 1.0f);
        const bool done = time > 1.0f;
        angle = return_start + (uc::kFullTurn - return_start) * e;
        if (done) angle = return_start = time = 0.0f;
      }
      break;
    case kSpinContinuous:
      angle = wrap_all(angle + speed * dt);
      break;
    case kSpinBurst: {
      time += dt * uc::kSpinBurstRate;
      const float e = ease_out_cubic(time, 0.0f, 1.0f, 1.0f);
      float x = std::fabs(2.0f * e - 1.0f);
      if (x >= 1.0f) x = uc::kSpinBurstLimit;
      const float current = x * speed + (1.0f - x) * uc::kSpinBurstSpeed;
      angle = wrap_all(angle + current * dt);
      if (time > 1.0f) mode = kSpinContinuous;
      break;
    }
    case kSpinFreeTurn:
      angle = wrap_all(angle + dt);
      break;
    default:
      break;
  }
  write_turn(target, angle);
}

// The swing.

UiSwingAnimator::UiSwingAnimator() = default;

void ui_swing_animator_set_target(UiSwingAnimator* animator, UiElement* target) { animator->target = target; }
void ui_swing_animator_set_rate(UiSwingAnimator* animator, float rate) { animator->rate = rate; }

void UiSwingAnimator::update(float dt) {
  if (target == nullptr) return;
  time += dt;
  write_turn(target, uc::kSwingAmplitude * std::sin(time * uc::kFullTurn * uc::kSwingFrequency));
}

// The pulse and the pop.

UiPulseAnimator::UiPulseAnimator() = default;

void ui_pulse_animator_set_target(UiPulseAnimator* animator, UiElement* target) { animator->target = target; }
void ui_pulse_animator_restart(UiPulseAnimator* animator) { animator->progress = 0.0f; }

float UiPulseAnimator::scale_for(float tent) const { return 1.0f + uc::kEaseTwo * tent; }
float UiPopAnimator::scale_for(float tent) const { return uc::kEaseTwo * uc::kEaseTwo * tent; }

void UiPulseAnimator::update(float dt) {
  if (target == nullptr) return;
  float p = progress + dt * uc::kSpinBurstRate;
  if (!(p < 1.0f)) p = 1.0f;
  progress = p;
  const float e = ease_in_out_back(progress, 0.0f, 1.0f, 1.0f);
  const float tent = 1.0f - std::fabs(uc::kEaseTwo * e - 1.0f);
  const float s = scale_for(tent);
  Mat44 m;
  mat44_identity(&m);
  m.m[0][0] = m.m[1][1] = m.m[2][2] = s;
  ui_element_set_matrix(target, &m);
}

}  // namespace vantor
