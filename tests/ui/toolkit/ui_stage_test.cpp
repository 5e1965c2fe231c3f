// Stages and their transitions: the switch protocol, the four notifications
// in order, the replaced content's deferred deletion, what each transition
// does to the two contents and which modal pages a switch's end drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ui/constants.h"
#include "ui/animation/easing.h"
#include "ui/animation/stage_transitions.h"
#include "ui/animation/ui_animator.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_list_row.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

constexpr float kDt = 0.125f;

class UiStageTest : public UiTest {
 protected:
  // Shows a first recorded content with a cut and lets it settle.
  RecordingLayer* settle_first() {
    auto* a = new RecordingLayer("A", &log_);
    ui_stage_show(a, ui_new_element_c());
    step(kDt);
    log_.clear();
    return a;
  }
  size_t steps_until(const std::string& event, int limit = 20) {
    for (int i = 1; i <= limit; ++i) {
      step(kDt);
      if (std::find(log_.begin(), log_.end(), event) != log_.end()) return size_t(i);
    }
    return 0;
  }
  EventLog log_;
};

float tx(const UiElement* e) { return e->local_transform.m[3][0]; }

// A page whose bounds are the whole screen, as a screen's are.
class FullScreenLayer : public UiLayer {
 public:
  void update_bounds() override {
    bounds[0] = bounds[1] = 0.0f;
    bounds[2] = 1280.0f;
    bounds[3] = 720.0f;
  }
};

TEST_F(UiStageTest, EveryTransitionGivesTheFourNotificationsInOrderAndFlushesTheOldContent) {
  const Vec4 offset{100.0f, 0.0f, 0.0f, 0.0f};
  struct Case {
    const char* name;
    std::function<UiStageTransition*()> make;
    size_t updates;  // the update that finishes the switch, counted from its start
  } cases[] = {
      {"cut", [] { return ui_new_element_c(); }, 1},
      {"blink", [] { return ui_new_element_b(); }, 5},
      {"slide", [&] { return ui_new_element_d(&offset, 0); }, 5},
      {"swing", [] { return ui_new_element_a(); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingLayer* a = settle_first();
    auto* b = new RecordingLayer("B", &log_);
    ui_stage_show(b, c.make());
    EXPECT_TRUE(ui_stage_is_switching(ui_stage_current()));
    EXPECT_EQ(steps_until("A:destroyed"), c.updates);
    EXPECT_EQ(log_, (EventLog{"B:enter_begin", "A:leave_begin", "A:leave_end", "B:enter_end", "A:destroyed"}));
    EXPECT_FALSE(ui_stage_is_switching(ui_stage_current()));
    EXPECT_EQ(ui_stage_current()->stage->root, b);
    EXPECT_EQ(b->stage, ui_stage_current());
    (void)a;
    log_.clear();
    ui_stage_show(new RecordingLayer("C", &log_), ui_new_element_c());  // B goes next round
    step(kDt);
    step(kDt);
    log_.clear();
  }
}

TEST_F(UiStageTest, WhatEachTransitionDoesToTheContents) {
  settle_first();
  UiStageRef* main = ui_stage_current();

  // Blink: the outgoing content leaves at once; the incoming one is in place
  // on frames 0, 4, 8 of the transition's counter.
  {
    UiLayer* out = main->stage->root;
    auto* in = new RecordingLayer("blink", nullptr);
    ui_stage_show(in, ui_new_element_b());
    std::vector<float> shifts;
    for (int i = 0; i < 5; ++i) {
      step(kDt);
      if (i == 0) {
        EXPECT_EQ(tx(out), ui_constants::kShiftOffset);
      }
      shifts.push_back(tx(in));
    }
    // Updates before the start see no counter; the last update restores.
    EXPECT_EQ(shifts[0], 0.0f);
    EXPECT_EQ(shifts[1], ui_constants::kShiftOffset);
    EXPECT_EQ(shifts[2], ui_constants::kShiftOffset);
    EXPECT_EQ(shifts[4], 0.0f);
  }
  // Slide, same side 0: the outgoing content ends at minus the offset, the
  // incoming one comes in from plus the offset.
  {
    UiLayer* out = main->stage->root;
    auto* in = new RecordingLayer("slide", nullptr);
    const Vec4 offset{100.0f, 40.0f, 0.0f, 0.0f};
    ui_stage_show(in, ui_new_element_d(&offset, 0));
    step(kDt);
    const float expected = 100.0f * (1.0f - ease_in_out_cubic(kDt / ui_constants::kTransitionDuration, 0, 1, 1));
    EXPECT_NEAR(tx(in), expected, 1e-3f);
    EXPECT_NEAR(tx(out), -100.0f + expected, 1e-3f);
    for (int i = 0; i < 4; ++i) step(kDt);
    EXPECT_EQ(tx(in), 0.0f);
    EXPECT_EQ(in->local_transform.m[3][1], 0.0f);
    EXPECT_EQ(main->stage->root, in);
  }
  // Swing: after the finish the incoming content carries a wobble animator
  // that targets it.
  {
    auto* in = new RecordingLayer("swing", nullptr);
    ui_stage_show(in, ui_new_element_a());
    step(kDt);
    EXPECT_EQ(in->children.size(), 0u);
    for (int i = 0; i < 4; ++i) step(kDt);
    ASSERT_EQ(in->children.size(), 1u);
    auto* wobble = dynamic_cast<UiAnimator*>(in->children[0]);
    ASSERT_NE(wobble, nullptr);
    EXPECT_EQ(wobble->target, in);
  }
  // A page laid out over the whole screen stays in place under the wobble:
  // only its tilt moves it, never by half its size.
  {
    auto* in = new FullScreenLayer;
    ui_stage_show(in, ui_new_element_a());
    for (int i = 0; i < 12; ++i) step(kDt);
    ASSERT_EQ(in->children.size(), 1u);
    EXPECT_NEAR(tx(in), 0.0f, 40.0f);
    EXPECT_NEAR(in->local_transform.m[3][1], 0.0f, 40.0f);
  }
}

TEST_F(UiStageTest, RequestsProgressAndCounts) {
  RecordingLayer* a = settle_first();
  UiStageRef* main = ui_stage_current();
  // Two requests before the next update: the first content leaves without
  // having entered and its transition goes with it.
  auto* first = new RecordingLayer("first", &log_);
  auto* second = new RecordingLayer("second", &log_);
  ui_stage_show(first, ui_new_element_b());
  ui_stage_show(second, ui_new_element_b());
  EXPECT_EQ(log_, (EventLog{"first:leave_begin", "first:leave_end"}));
  step(kDt);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "first:destroyed"), log_.end());
  EXPECT_EQ(std::find(log_.begin(), log_.end(), "first:enter_begin"), log_.end());
  EXPECT_FLOAT_EQ(ui_stage_progress(main), kDt / ui_constants::kBlinkDuration);  // the start update counts
  // A request during a switch waits for it.
  auto* third = new RecordingLayer("third", &log_);
  ui_stage_show(third, nullptr);  // no transition: a cut
  for (int i = 0; i < 4; ++i) step(kDt);
  EXPECT_EQ(main->stage->root, second);
  EXPECT_EQ(main->stage->pending, third);
  step(kDt);
  EXPECT_EQ(main->stage->root, third);  // the cut ends in the update that starts it

  // Asking for the shown content changes nothing but the counts.
  const int32_t count = main->count;
  UiCutTransition* kept = ui_new_element_c();
  ui_stage_show(third, kept);
  EXPECT_EQ(main->count, count + 1);
  EXPECT_EQ(main->stage->pending, nullptr);
  EXPECT_FALSE(ui_stage_is_switching(main));
  ui_element_release(kept);  // it stayed with the caller
  step(kDt);
  EXPECT_EQ(main->count, count);
  (void)a;

  // A handle's last count destroys the stage and takes it out of the list.
  UiStageRef* own = ui_stage_create();
  ui_stage_ref_add(own);
  const size_t stages = ui_stage_list().size();
  ui_stage_release(own);
  EXPECT_EQ(ui_stage_list().size(), stages);
  ui_stage_release(own);
  EXPECT_EQ(ui_stage_list().size(), stages - 1);
  EXPECT_EQ(ui_stage_count(), int32_t(stages - 1));
}

// The end of a switch drops the pages of tag 0 the screen it left had
// pushed; a page of tag 0 pushed while the new screen came in (a notice it
// shows at once) stays, and so does a page of another tag.
TEST_F(UiStageTest, TheSwitchsEndDropsTheLeftScreensPagesNotThoseOfTheNewOne) {
  settle_first();
  auto* left_behind = new UiListRow(0, 0, "old", 44, 360.0f);
  auto* other_tag = new UiListRow(0, 0, "tag 1", 44, 360.0f);
  ASSERT_EQ(ui_modal_push(left_behind, 0), 1);
  ASSERT_EQ(ui_modal_push(other_tag, 1), 1);
  ui_stage_show(new RecordingLayer("B", &log_), ui_new_element_b());
  step(kDt);
  ASSERT_TRUE(ui_stage_is_switching(ui_stage_current()));
  auto* incoming = new UiListRow(0, 0, "new", 44, 360.0f);
  ASSERT_EQ(ui_modal_push(incoming, 0), 1);
  for (int i = 0; i < 10 && ui_stage_is_switching(ui_stage_current()); ++i) step(kDt);
  ASSERT_FALSE(ui_stage_is_switching(ui_stage_current()));
  ASSERT_EQ(ui_modal_count(), 2);
  EXPECT_EQ(ui_modal_top(), incoming);
  ui_modal_pop(incoming);
  EXPECT_EQ(ui_modal_top(), other_tag);
  ui_modal_clear();
}

TEST_F(UiStageTest, AStageMadeDuringTheStageUpdateIsUpdatedInTheSamePass) {
  struct Spawner : RecordingLayer {
    using RecordingLayer::RecordingLayer;
    void on_stage_enter_begin(UiStageRef* s) override {
      RecordingLayer::on_stage_enter_begin(s);
      spawned = ui_stage_create();
      ui_stage_ref_set_value(spawned, this);
      ui_stage_set_content(spawned, new RecordingLayer("spawned", log), ui_new_element_c());
    }
    ~Spawner() override {
      if (spawned) ui_stage_release(spawned);
    }
    UiStageRef* spawned = nullptr;
    EventLog* log = nullptr;
  };
  auto* spawner = new Spawner("spawner", &log_);
  spawner->log = &log_;
  ui_stage_show(spawner, ui_new_element_c());
  step(kDt);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "spawned:enter_end"), log_.end());
  ui_stage_show(new RecordingLayer("next", nullptr), ui_new_element_c());
  step(kDt);
}

TEST_F(UiStageTest, LayersForwardEveryNotificationAndForgetTheirStageOnLeaving) {
  EventLog log;
  UiLayer outer;
  auto* inner = new UiLayer;
  auto* leaf = new RecordingLayer("leaf", &log);
  outer.add_child(inner);
  inner->add_child(leaf);
  UiStageRef* main = ui_stage_current();
  outer.stage = main;
  inner->stage = main;
  outer.on_stage_enter_begin(nullptr);
  outer.on_stage_leave_begin(main);
  outer.on_stage_enter_end(nullptr);
  outer.on_stage_leave_end(nullptr);  // clears the field whatever the argument
  EXPECT_EQ(log, (EventLog{"leaf:enter_begin", "leaf:leave_begin", "leaf:enter_end", "leaf:leave_end"}));
  EXPECT_EQ(outer.stage, nullptr);
  EXPECT_EQ(inner->stage, nullptr);
  ui_element_release(inner);
  step();
}

TEST(UiEasing, InOutCubic) {
  EXPECT_FLOAT_EQ(ease_in_out_cubic(0.0f, 3.0f, 2.0f, 1.0f), 3.0f);
  EXPECT_FLOAT_EQ(ease_in_out_cubic(1.0f, 3.0f, 2.0f, 1.0f), 5.0f);
  EXPECT_FLOAT_EQ(ease_in_out_cubic(0.5f, 3.0f, 2.0f, 1.0f), 4.0f);
  for (float t : {0.1f, 0.25f, 0.4f})
    EXPECT_NEAR(ease_in_out_cubic(t, 0, 1, 1) + ease_in_out_cubic(1.0f - t, 0, 1, 1), 1.0f, 1e-6f);
  EXPECT_FALSE(std::isfinite(ease_in_out_cubic(0.5f, 0, 1, 0)));
}

TEST(UiAnimatorTest, FrozenWithoutATargetThenWobblesAboutThePlace) {
  UiAnimator animator;
  animator.update(0.5f);
  EXPECT_EQ(animator.angle, 0.0f);
  EXPECT_EQ(animator.ramp, 0.0f);
  UiElement target;
  ui_animator_set_target(&animator, &target, 300.0f, 200.0f);
  ui_animator_set_amplitude(&animator, 0.0f);
  animator.update(0.25f);
  EXPECT_EQ(target.local_transform.m[3][0], 300.0f);  // zero bounds: the origin sits on the place
  EXPECT_EQ(target.local_transform.m[3][1], 200.0f);
  EXPECT_FLOAT_EQ(animator.ramp, 0.25f * ui_constants::kWobbleRampRate);
  animator.angle = 0.9f * ui_constants::kFullTurn;
  animator.ramp = 0.99f;
  animator.update(0.3f * ui_constants::kFullTurn / ui_constants::kWobbleRate);
  EXPECT_NEAR(animator.angle, 0.2f * ui_constants::kFullTurn, 1e-4f);  // wrapped once
  EXPECT_EQ(animator.ramp, 1.0f);
  EXPECT_EQ(animator.ramping, 0);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A request replaced before its switch starts gives its transition's count
// back at once, so the stage can end before the old transition is deleted.
TEST_F(UiStageTest, AReplacedRequestGivesItsTransitionsCountBackAtOnce) {
  UiStageRef* stage = ui_stage_create();
  ui_stage_set_content(stage, ui_layer_create(nullptr), ui_new_element_b());
  EXPECT_EQ(stage->count, 2);
  ui_stage_set_content(stage, ui_layer_create(nullptr), ui_new_element_b());
  EXPECT_EQ(stage->count, 2);
  // The owner's count; the pending request keeps the other until the
  // teardown ends the stage with the dropped transition still queued.
  ui_stage_release(stage);
}

}  // namespace
}  // namespace vantor
