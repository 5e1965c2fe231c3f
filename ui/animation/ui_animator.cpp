#include "ui/animation/ui_animator.h"

#include <cmath>

#include "ui/constants.h"
#include "ui/animation/easing.h"

namespace vantor {

namespace uc = ui_constants;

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
  Vec4 up{right.y * f.z - right.z * f.y, right.z * f.x - right.x * f.z, right.x * f.y - right.y * f.x, 0.0f};
  vec4_normalize(&up);
  Mat44 tilt;
  mat44_identity(&tilt);
  const Vec4 rows[3] = {right, up, f};
  for (int i = 0; i < 3; ++i) {
    tilt.m[i][0] = rows[i].x;
    tilt.m[i][1] = rows[i].y;
    tilt.m[i][2] = rows[i].z;
    tilt.m[i][3] = 0.0f;
  }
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

}  // namespace vantor
