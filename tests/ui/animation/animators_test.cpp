// The easing family, the animators and the bar panels' turn transition:
// each curve at its ends, half-way and where the back curves overshoot; each
// animator's transform at chosen times of a run; the turn's angles over a
// stage switch.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/animation/easing.h"
#include "ui/animation/turn_transition.h"
#include "ui/animation/ui_animator.h"
#include "ui/bars/bar_panels.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

constexpr float kB = 2.0f, kC = 4.0f, kD = 2.0f;

TEST(Easing, EveryCurveMeetsItsEndsAndItsHalfWayValue) {
  const float s = uc::kBackOvershoot;
  struct Row {
    const char* name;
    UiEaseFn fn;
    float half;  // f(1/2)
  };
  const Row rows[] = {
      {"in_quad", &ease_in_quad, 0.25f},
      {"in_cubic", &ease_in_cubic, 0.125f},
      {"in_out_quad", &ease_in_out_quad, 0.5f},
      {"out_cubic", &ease_out_cubic, 0.875f},
      {"in_out_cubic", &ease_in_out_cubic, 0.5f},
      {"in_back", &ease_in_back, 0.25f * ((s + 1.0f) * 0.5f - s)},
      {"out_back", &ease_out_back, 0.25f * ((s + 1.0f) * -0.5f + s) + 1.0f},
      {"in_out_back", &ease_in_out_back, 0.5f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.fn(0.0f, kB, kC, kD), kB);
    EXPECT_NEAR(r.fn(kD, kB, kC, kD), kB + kC, 1e-5f);
    EXPECT_NEAR(r.fn(kD / 2, kB, kC, kD), kB + kC * r.half, 1e-5f);
  }
}

TEST(Easing, TheBackCurvesOvershoot) {
  EXPECT_LT(ease_in_back(0.2f * kD, kB, kC, kD), kB);
  EXPECT_GT(ease_out_back(0.8f * kD, kB, kC, kD), kB + kC);
  EXPECT_LT(ease_in_out_back(0.1f * kD, kB, kC, kD), kB);
  EXPECT_GT(ease_in_out_back(0.9f * kD, kB, kC, kD), kB + kC);
  // The in-out quad's half-way takes its second branch, the limit of the first.
  EXPECT_NEAR(ease_in_out_quad(std::nextafter(kD / 2, 0.0f), kB, kC, kD), kB + kC / 2, 1e-5f);
}

Mat44 turn_y(float angle) {
  Mat44 m;
  const Vec4 axis{0, 1, 0, 0};
  rotation_from_axis_angle(&m, &axis, angle);
  return m;
}

void expect_matrix(const Mat44& a, const Mat44& b, float eps = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], eps) << r << "," << c;
}

float scale_of(const UiElement& e) { return e.local_transform.m[0][0]; }

TEST(SpinAnimator, TheModesDriveTheAngle) {
  UiElement target;
  UiSpinAnimator spin;
  ui_spin_animator_set_target(&spin, &target);
  ui_spin_animator_set_rate(&spin, 2.0f);
  const float dt = 0.1f;
  spin.update(dt);  // mode 1: the continuous spin
  const float continuous = 2.0f * uc::kSpinSpeed * dt;
  EXPECT_FLOAT_EQ(spin.angle, continuous);
  expect_matrix(target.local_transform, turn_y(continuous));

  ui_anim_set_mode(&spin, kSpinFreeTurn);
  spin.update(dt);
  EXPECT_FLOAT_EQ(spin.angle, continuous + dt);
  ui_anim_set_mode(&spin, 5);  // holds the angle and keeps writing it
  const float held = spin.angle;
  mat44_identity(&target.local_transform);
  spin.update(dt);
  EXPECT_EQ(spin.angle, held);
  expect_matrix(target.local_transform, turn_y(held));

  // The burst dips to its own speed half-way and ends as the continuous spin.
  ui_anim_set_mode(&spin, kSpinBurst);
  EXPECT_EQ(spin.time, 0.0f);
  const float half = (1.0f - std::cbrt(0.5f)) / uc::kSpinBurstRate;  // ease_out_cubic = 1/2
  spin.update(half);
  EXPECT_NEAR(spin.angle, std::fmod(held + uc::kSpinBurstSpeed * half, uc::kFullTurn), 1e-4f);
  for (int i = 0; i < 20 && spin.mode == kSpinBurst; ++i) spin.update(dt);
  EXPECT_EQ(spin.mode, kSpinContinuous);
  EXPECT_LE(spin.angle, uc::kFullTurn);

  // The return turns on to the next full turn, past it, and rests at 0.
  ui_anim_set_mode(&spin, kSpinReturnToRest);
  EXPECT_EQ(spin.return_start, spin.angle);
  bool passed = false;
  for (int i = 0; i < 60 && spin.angle != 0.0f; ++i) {
    spin.update(1.0f / 60.0f);
    passed = passed || spin.angle > uc::kFullTurn;
  }
  EXPECT_TRUE(passed);
  EXPECT_EQ(spin.angle, 0.0f);
  EXPECT_EQ(spin.time, 0.0f);
  spin.update(dt);  // at rest: nothing advances
  EXPECT_EQ(spin.time, 0.0f);
}

TEST(SpinAnimator, SetModeRestartsTheRunAsItsModeSays) {
  struct Row {
    int32_t mode;
    float start, time;  // after the call, from angle 1.5, start 0.25, time 0.5
  };
  const Row rows[] = {{0, 1.5f, 0.0f}, {2, 0.25f, 0.0f}, {5, 0.25f, 0.5f}, {1, 0.25f, 0.5f}};
  for (const Row& r : rows) {
    UiSpinAnimator spin;
    spin.angle = 1.5f;
    spin.return_start = 0.25f;
    spin.time = 0.5f;
    ui_anim_set_mode(&spin, r.mode);
    EXPECT_EQ(spin.mode, r.mode);
    EXPECT_EQ(spin.return_start, r.start) << r.mode;
    EXPECT_EQ(spin.time, r.time) << r.mode;
  }
}

TEST(Animators, NothingAdvancesWithoutATarget) {
  UiSpinAnimator spin;
  UiSwingAnimator swing;
  UiPulseAnimator pulse;
  UiTiltAnimator tilt;
  UiAnimator wobble;
  ui_pulse_animator_restart(&pulse);
  for (UiElement* a : {static_cast<UiElement*>(&spin), static_cast<UiElement*>(&swing),
                       static_cast<UiElement*>(&pulse), static_cast<UiElement*>(&tilt),
                       static_cast<UiElement*>(&wobble)})
    a->update(0.5f);
  EXPECT_EQ(spin.angle, 0.0f);
  EXPECT_EQ(swing.time, 0.0f);
  EXPECT_EQ(pulse.progress, 0.0f);
  EXPECT_EQ(tilt.angle, 0.0f);
  EXPECT_EQ(wobble.angle, 0.0f);
  EXPECT_EQ(wobble.ramp, 0.0f);
}

TEST(Animators, SwingAndTiltWriteTheirTurns) {
  UiElement target;
  UiSwingAnimator swing;
  ui_swing_animator_set_target(&swing, &target);
  for (float t : {0.25f, 0.5f, 1.25f}) {
    swing.update(t - swing.time);
    expect_matrix(target.local_transform, turn_y(uc::kSwingAmplitude * std::sin(t * uc::kFullTurn * uc::kSwingFrequency)));
  }
  UiTiltAnimator tilt;
  ui_tilt_animator_set_target(&tilt, &target);
  ui_tilt_animator_set_amount(&tilt, 0.0f);  // no tilt, no bob
  tilt.update(0.3f);
  Mat44 identity;
  mat44_identity(&identity);
  expect_matrix(target.local_transform, identity);
  ui_tilt_animator_set_amount(&tilt, 1.0f);
  tilt.update(0.2f);
  const float s = std::sin(0.5f * uc::kTiltRate);
  EXPECT_NEAR(target.local_transform.m[3][1], uc::kTiltBobUp * s, 1e-5f);
  EXPECT_NEAR(target.local_transform.m[3][0], uc::kTiltBobAcross * s, 1e-5f);
  // The normal leans off the view axis.
  EXPECT_LT(target.local_transform.m[2][2], 1.0f);
}

TEST(Animators, PulseAndPopScaleOverTheirRun) {
  struct Row {
    float progress;  // after the restart
    float pulse, pop;
  };
  const Row rows[] = {
      {0.0f, 1.0f, 0.0f},
      {0.5f, 3.0f, 4.0f},  // the in-out back ease is 1/2 half-way
      {1.0f, 1.0f, 0.0f},
  };
  UiElement a, b;
  UiPulseAnimator pulse;
  UiPopAnimator pop;
  ui_pulse_animator_set_target(&pulse, &a);
  ui_pulse_animator_set_target(&pop, &b);
  pulse.update(0.1f);  // never restarted: at rest
  pop.update(0.1f);
  EXPECT_EQ(scale_of(a), 1.0f);
  EXPECT_EQ(scale_of(b), 0.0f);
  for (const Row& r : rows) {
    ui_pulse_animator_restart(&pulse);
    ui_pulse_animator_restart(&pop);
    pulse.update(r.progress / uc::kSpinBurstRate);
    pop.update(r.progress / uc::kSpinBurstRate);
    EXPECT_NEAR(scale_of(a), r.pulse, 1e-5f) << r.progress;
    EXPECT_NEAR(scale_of(b), r.pop, 1e-5f) << r.progress;
    EXPECT_EQ(a.local_transform.m[3][3], 1.0f);
  }
  // A step past the end lands on exactly 1.
  ui_pulse_animator_restart(&pop);
  pop.update(10.0f);
  EXPECT_EQ(pop.progress, 1.0f);
  EXPECT_EQ(scale_of(b), 0.0f);
}

TEST(Animators, TheCentredWobbleLeansOnceRampedAndWrapsOnce) {
  UiElement target;
  UiAnimator wobble;
  ui_animator_set_target(&wobble, &target, 100.0f, 50.0f);
  ui_animator_set_amplitude(&wobble, 0.0f);
  wobble.update(0.1f);  // the first frame uses ramp 0: no lean at all
  EXPECT_NEAR(target.local_transform.m[2][1], 0.0f, 1e-6f);
  EXPECT_EQ(target.local_transform.m[3][0], 100.0f);
  for (int i = 0; i < 20; ++i) wobble.update(0.1f);
  EXPECT_EQ(wobble.ramping, 0);
  const float lean = -uc::kWobbleLean / std::sqrt(uc::kWobbleLean * uc::kWobbleLean + 1.0f);
  EXPECT_NEAR(target.local_transform.m[2][1], lean, 1e-5f);
  wobble.angle = 0.9f * uc::kFullTurn;
  wobble.update(0.3f * uc::kFullTurn / uc::kWobbleRate);
  EXPECT_NEAR(wobble.angle, 0.2f * uc::kFullTurn, 1e-4f);
}

// A panel layer with a framed bar panel, for the turn.
struct TurnFixture {
  TurnFixture() {
    panel = new UiBarPanel;
    panel->frame = new UiFramedWidgetA(nullptr, 1);
    panel->pivot->add_child(panel->frame);
    panel->frame->set_size(200.0f, 40.0f);
    layer = new UiPanelLayer(panel);
  }
  ~TurnFixture() { layer->destroy(1); }
  UiBarPanel* panel;
  UiPanelLayer* layer;
};

TEST(TurnTransition, TurnsTheOutgoingPanelAwayAndTheIncomingOneIn) {
  TurnFixture out, in;
  UiStage stage;
  UiStageRef handle{&stage, 1};
  UiTurnTransition turn;
  turn.stage = &handle;
  stage.duration = ui_stage_transition_duration(&turn);
  EXPECT_EQ(stage.duration, uc::kTurnDuration);
  turn.begin(out.layer, in.layer);
  EXPECT_EQ(in.panel->turn_angle, 0.0f);
  EXPECT_EQ(out.panel->turn_angle, uc::kTurnAwayAngle);
  for (float p : {0.0f, 0.25f, 0.5f, 0.75f}) {
    stage.elapsed = p * stage.duration;
    turn.update(0.0f);
    const float v = ease_in_out_cubic(p, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(in.panel->turn_angle, uc::kTurnInAngle * (1.0f - v), 1e-5f) << p;
    EXPECT_NEAR(out.panel->turn_angle, uc::kTurnAwayAngle * v, 1e-5f) << p;
    // The pivot turns about the frame's centre line: its centre stays put.
    Vec4 centre{100.0f, 20.0f, 0.0f, 1.0f}, moved;
    vec4_transform_mat4(&moved, &centre, &in.panel->pivot->local_transform);
    EXPECT_NEAR(moved.y, 20.0f, 1e-3f);
    EXPECT_NEAR(in.panel->pivot->local_transform.m[1][1], std::cos(in.panel->turn_angle), 1e-5f);
  }
  turn.finish();
  EXPECT_EQ(in.panel->turn_angle, 0.0f);
  EXPECT_EQ(out.panel->turn_angle, uc::kTurnAwayAngle);
  // Once ended, neither an update nor a second end moves anything.
  stage.elapsed = 0.0f;
  turn.update(0.0f);
  turn.finish();
  EXPECT_EQ(in.panel->turn_angle, 0.0f);
  // A layer without a panel (a bar's empty layer) is skipped.
  UiLayer empty;
  UiTurnTransition cut_in;
  cut_in.stage = &handle;
  cut_in.begin(&empty, in.layer);
  cut_in.update(0.0f);
  cut_in.finish();
  turn.stage = cut_in.stage = nullptr;
}

}  // namespace
}  // namespace vantor
