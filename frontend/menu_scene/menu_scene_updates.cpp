// The scene's per-mode updates: free spin, following the selected row with
// a critically damped spring, cells rising and falling, the intro and the
// collapse, each handing over to its next mode when its animation is done.
#include <cmath>

#include "frontend/model/front_state.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/menu_scene/menu_scene_enters.h"
#include "frontend/menu_scene/menu_scene_quads.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "render/camera/keyframe_camera.h"

namespace vantor {
namespace mc = menu_scene_constants;

namespace {

float spin_rate() {
  const auto* p = static_cast<const FrontendParams*>(frontend_params_get());
  return p ? p->spin_rate : mc::kDefaultSpinRate;
}

// Brings the angle into the range above 0 up to and including kGridCurvature. Taking that length
// as 1, 0.5 goes to 1.5 and back to 0.5, 2.5 comes down to 0.5, and 0 becomes 1.
void wrap(MenuScene* s) {
  while (s->scroll_angle < mc::kGridCurvature) s->scroll_angle += mc::kGridCurvature;
  while (s->scroll_angle > mc::kGridCurvature) s->scroll_angle -= mc::kGridCurvature;
}

void spin_step(MenuScene* s, float step) {
  const float rs = spin_rate() * step;
  s->scroll_angle = std::fma(rs, mc::kOffsetUnit, s->scroll_angle);
}


// Limits on how far the spring may pull in one step: a distance at or beyond low or high is
// replaced by low_value or high_value. Callers may pass equal pairs, as the intro does for a plain
// clamp.
struct SpringLimits {
  float rate, low, high;
  float low_value, high_value;
};

// The critically damped spring on the scroll angle towards T.
void spring(MenuScene* s, float* velocity, float T, float step, const SpringLimits& k) {
  const float a = s->scroll_angle;
  float v = *velocity;
  const float x = k.rate * step;
  // One over a cubic in x takes the place of exp(-x); at step 0 it is 1 and the angle doesn't
  // move.
  const float decay = 1.0f / (((mc::kSpringB * x + mc::kSpringA) * x + 1.0f) * x + 1.0f);
  float change = a - T;
  if (change >= k.high)
    change = k.high_value;
  else if (change <= k.low)
    change = k.low_value;
  const float goal = a - change;
  const float temp = (v + k.rate * change) * step;
  v = (v - k.rate * temp) * decay;
  float out = goal + (change + temp) * decay;
  // True when the step passes T: going from 1 towards 3 and landing on 3.2 gives exactly 3 with no
  // velocity, so the spring can't swing past.
  if ((T - a > 0.0f) == (out > T)) {
    out = T;
    v = 0.0f;
  }
  s->scroll_angle = out;
  *velocity = v;
}

float* scroll_velocity_of(MenuScene* s) {
  // The alternate scene has no spring state of its own: it springs with
  // the spin velocity.
  auto* standard = dynamic_cast<MenuSceneFull*>(s);
  return standard ? &standard->scroll_velocity : &s->spin_velocity;
}

// Returns true once every cell is at its target, and at once for an empty list. With reset_timer,
// mode_timer is held at 0 while a cell is still short, so the time counted afterwards starts when
// the last one arrives.
bool raise_cells(MenuScene* s, float amount, bool reset_timer) {
  bool all_up = true;
  for (MenuCell& c : s->cells) {
    const float h = c.height + amount;
    c.height = h < c.target ? h : c.target;
    if (c.height < c.target) {
      all_up = false;
      if (reset_timer) s->mode_timer = 0.0f;
    }
  }
  return all_up;
}

template <typename Floor>
bool lower_cells(MenuScene* s, float step, Floor floor) {
  const float d = step * mc::kDrumAxisX;
  bool all_down = true;
  for (MenuCell& c : s->cells) {
    const float f = floor(c);
    const float h = c.height + d;
    c.height = h > f ? h : f;
    if (c.height > f) all_down = false;
  }
  return all_down;
}

}  // namespace

void menu_scene_entrance_fade_step(MenuScene* s) {
  const float m = s->mode_timer;
  if (m < mc::kDelay) {
    const float k = mc::kGain * noise_1d(m * mc::kNoiseRate);
    if (k >= 1.0f)
      s->entrance_fade = float(mc::kFadeHigh);
    else if (k <= 0.0f)
      s->entrance_fade = float(mc::kFadeLow);
    else
      s->entrance_fade = k;
  } else {
    s->entrance_fade = 1.0f;
  }
}

float menu_scene_scroll_target(const MenuScene* s) {
  return (menu_scene_scroll_offset(s) * mc::kOffsetUnit + s->scroll_angle) -
         (mc::kScrollBias + grid_selected_row_angle(s));
}

void menu_scene_scroll_settle(MenuScene* s) {
  s->scroll_angle = menu_scene_scroll_target(s);
  *scroll_velocity_of(s) = 0.0f;
}

void menu_scene_scroll_near(MenuScene* s, float swing) {
  const float target = menu_scene_scroll_target(s);
  // remainder gives the shortest signed way round: taking kGridCurvature as 1, a distance of 0.9
  // becomes -0.1. The angle then starts at most swing away from the target.
  float away = std::remainder(s->scroll_angle - target, mc::kGridCurvature);
  if (std::fabs(away) > swing) away = std::copysign(swing, away);
  s->scroll_angle = target + away;
}

void menu_scene_scroll_wrap(float* value, float step, float centre) {
  // A step that is not positive brings nothing nearer.
  if (!(step > 0.0f)) return;
  // fmod keeps the sign, so the value stays on its side of the centre: with centre 10 and step 4,
  // 19 becomes 11 and 1 becomes 9.
  const float d = *value - centre;
  if (d > -step && d < step) return;
  *value = centre + std::fmod(d, step);
}

void menu_scene_follow_step(MenuScene* s, float step) {
  const SpringLimits k{mc::kGain, mc::kChangeLow, mc::kChangeHigh, float(mc::kChangeLowValue),
                       float(mc::kChangeHighValue)};
  spring(s, scroll_velocity_of(s), menu_scene_scroll_target(s), step, k);
}

void menu_scene_update(MenuScene* s, float step) {
  menu_scene_preview_trigger(s, step);
  menu_scene_entrance_fade_step(s);
  menu_scene_follow_step(s, step);
  menu_cells_animate(s, step);
}

void menu_cells_animate(MenuScene* s, float step) {
  MenuObject* m = menu_object;
  if (m != nullptr && m->mode == 3) {
    // The remaining distance shrinks by a power of the step, so two steps of 0.1 leave the same
    // distance as one of 0.2.
    const float f = float(std::pow(mc::kApproachBase, double(step)));
    for (MenuCell& c : s->cells) {
      const float d = std::fabs(c.target - c.height) * f;
      c.height = c.target > c.height ? c.target - d : c.target + d;
    }
  } else {
    const float limit = step * mc::kApproachSpeed;
    for (MenuCell& c : s->cells) {
      float d = c.target - c.height;
      if (d > 0.0f)
        d = d < limit ? d : limit;
      else
        d = d > -limit ? d : -limit;
      c.height += d;
    }
  }
  // Reseeding gives each cell the same numbers in every frame while cell_seed stays. That holds
  // only if the count and order of draws stay put: two per cell, then one, then one, so 3 cells
  // take 6, 3 and 3.
  mt19937_seed(&s->generator, s->cell_seed);
  const size_t n = s->cells.size();
  if (n == 0) return;
  auto draw = [s] { return float(mt19937_next(&s->generator)) * mc::kRandomScale; };
  const float t = s->mode_timer;
  for (MenuCell& c : s->cells) {
    const float r1 = draw();
    const float r2 = draw();
    const float wave = float(std::sin(double(std::fma(r2, mc::kGridCurvature, t * mc::kWaveSpeed))));
    // entrance is computed from mode_timer, not accumulated: r1 delays each cell by its own share
    // of kDelay, the wave makes the rise uneven, and the clamp keeps the result within 0 to 1.
    const float e = (std::fma(mc::kWaveAmplitude, wave, t - r1 * mc::kDelay)) * mc::kEntranceRate;
    c.entrance = e <= 0.0f ? 0.0f : (e < 1.0f ? e : 1.0f);
  }
  for (MenuCell& c : s->cells) {
    const float r = draw();
    c.phase += step * (1.0f + std::fabs(noise_1d(std::fma(r, mc::kPhaseSpread, t) * mc::kPhaseRate)));
  }
  const float q = step * mc::kAppearRate;
  const MenuGridItem* selected = m ? grid_selected_item(m) : nullptr;
  const int32_t sel = selected ? selected->element_index : -1;
  // A grid without columns has no cell to look up.
  const int32_t columns = m ? m->column_count : 0;
  for (MenuCell& c : s->cells) {
    const MenuGridItem* item = nullptr;
    if (columns > 0) {
      const int32_t index = int32_t(c.cell_index);
      item = grid_item_at(m, index % columns, index / columns);
    }
    // Drawn for every cell, emphasised or not, so the numbers of later cells don't shift when an
    // item's emphasis ends.
    const float w = draw() * mc::kDelay;
    // Only items with an emphasis pop in.
    const bool emphasised = item != nullptr && columns > 0 &&
                            grid_item_emphasis_count(m, int32_t(c.cell_index) % columns,
                                                     int32_t(c.cell_index) / columns) >= 1;
    if (!emphasised) {
      c.appear_timer = 0.0f;
      c.appear = c.appear - q > 0.0f ? c.appear - q : 0.0f;
    } else {
      c.appear_timer += step;
      // F stays 0 until the cell's own wait w is over. The ramp then goes up to 1 while the sine
      // adds the pop on top, which can take appear past 1. Losing the emphasis resets the timer
      // and fades appear out linearly.
      const float F = c.appear_timer - w > 0.0f ? c.appear_timer - w : 0.0f;
      const float ramp = F * mc::kAppearRate;
      const float pop = float(std::sin(double((F < 1.0f ? F : 1.0f) * mc::kGridCurvature)));
      c.appear = std::fma(mc::kGain, pop, ramp < 1.0f ? ramp : 1.0f);
    }
    if (item != nullptr && item->element_index == sel)
      c.highlight = c.highlight + q < 1.0f ? c.highlight + q : 1.0f;
    else
      c.highlight = c.highlight - q > 0.0f ? c.highlight - q : 0.0f;
  }
}

void menu_scene_update_spin(MenuScene* s, float step) {
  spin_step(s, step);
  wrap(s);
}

void menu_scene_update_spin_timed(MenuScene* s, float step) {
  spin_step(s, step);
  wrap(s);
  s->effect_time += step * mc::kEffectRate;
  if (s->effect_time > mc::kEffectLimit) front_mode_switch(s, 2);
}

void menu_scene_update_follow(MenuScene* s, float step) {
  menu_scene_entrance_fade_step(s);
  menu_scene_follow_step(s, step);
}

void menu_scene_update_follow_raise(MenuScene* s, float step) {
  menu_scene_follow_step(s, step);
  menu_cells_raise_step(s, step);
}

void menu_cells_raise_step(MenuScene* s, float amount) {
  if (raise_cells(s, amount, false)) front_mode_switch(s, 3);
}

void menu_scene_update_raise_to_target(MenuScene* s, float step) {
  if (raise_cells(s, step, false)) front_mode_switch(s, 6);
}

void menu_scene_update_raise_and_hold(MenuScene* s, float step) {
  // raise_cells runs first and zeroes the timer while cells rise, so kHoldTime counts from the
  // moment all are up.
  if (raise_cells(s, step, true) && s->mode_timer > mc::kHoldTime) {
    front_sound_calls().trigger(mc::kSoundHoldEnd);
    front_mode_switch(s, 4);
  }
}

void menu_scene_update_lower_to_target(MenuScene* s, float step) {
  if (lower_cells(s, step, [](const MenuCell& c) { return c.target; })) front_mode_switch(s, 4);
}

void menu_scene_update_lower_to_rest(MenuScene* s, float step) {
  if (lower_cells(s, step, [](const MenuCell& c) { return c.rest_value; })) front_mode_switch(s, 7);
}

void menu_scene_update_collapse(MenuScene* s, float step) {
  const float h = spin_rate() * mc::kOffsetUnit;
  const float acceleration = h * mc::kSpinAcceleration;
  s->spin_velocity += acceleration * step;
  bool full_speed = false;
  // Magnitudes are compared so that a negative spin rate works too; setting h exactly ends the
  // acceleration without overshoot.
  if (std::fabs(s->spin_velocity) >= std::fabs(h)) {
    s->spin_velocity = h;
    full_speed = true;
  }
  s->scroll_angle += s->spin_velocity * step;
  wrap(s);
  const bool at_zero = lower_cells(s, step, [](const MenuCell&) { return 0.0f; });
  if (at_zero) {
    // Starts only when the cells are down. The equality test below relies on the clamp to exactly
    // 0: 0.02 less 0.05 gives 0, not -0.03.
    const float r = s->reveal_level - step * mc::kRevealRate;
    s->reveal_level = r > 0.0f ? r : 0.0f;
  }
  if (full_speed && at_zero && s->reveal_level == 0.0f) front_mode_switch(s, 2);
}

void menu_scene_update_intro(MenuScene* s, float step) {
  // The target is shifted by whole kGridCurvature lengths until its distance from the current
  // angle lies between kWrapLow and kScrollBias, so the spring takes the near way round.
  float T = menu_scene_scroll_target(s);
  while (T - s->scroll_angle > mc::kScrollBias) T -= mc::kGridCurvature;
  while (T - s->scroll_angle < mc::kWrapLow) T += mc::kGridCurvature;
  const SpringLimits k{mc::kIntroRate, mc::kIntroChangeLow, mc::kIntroChangeHigh, mc::kIntroChangeLow,
                       mc::kIntroChangeHigh};
  spring(s, &s->spin_velocity, T, step, k);
  const bool settled = std::fabs(T - s->scroll_angle) < mc::kSettleTolerance;
  float r = s->mode_timer * mc::kRevealRate;
  if (r > 1.0f) r = 1.0f;
  // reveal_level still holds the previous value here, so the sound plays only on the step that
  // brings it up to 1.
  if (r == 1.0f && s->reveal_level < 1.0f) front_sound_calls().trigger(mc::kSoundReveal);
  s->reveal_level = r;
  const size_t n = s->cells.size();
  bool all_up = true;
  for (size_t i = 0; i < n; ++i) {
    MenuCell& c = s->cells[i];
    // Later cells start first: with 3 cells, the last waits kHalfCell, the middle one kStagger
    // more and the first 2 * kStagger more.
    const float d = float(n - 1 - i) * mc::kStagger + mc::kHalfCell;
    float h = s->mode_timer - d;
    if (!(h > 0.0f)) h = 0.0f;
    if (h > c.target) h = c.target;
    c.height = h;
    if (c.height < c.target) all_up = false;
  }
  if (settled && all_up) front_mode_switch(s, 3);
}

// Only mode 3 of the scene takes the delta, but the limits are applied in any mode. The high limit
// is checked last, so it wins if the range is empty, as it may be with no rows.
void menu_scene_scroll_by(MenuScene* s, float delta) {
  if (s->mode == 3) s->scroll_angle -= delta;
  const float step = mc::kGridCurvature * mc::kRowAngleStep;
  const float rows = menu_object ? float(menu_object->row_count) : 0.0f;
  const float low = mc::kScrollBias + step * mc::kRangeStart;
  const float high = mc::kScrollBias + (rows - mc::kHalfCell) * step;
  if (s->scroll_angle <= low) s->scroll_angle = low;
  if (s->scroll_angle >= high) s->scroll_angle = high;
}

}  // namespace vantor
