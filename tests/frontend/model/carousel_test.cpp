// The carousel's entries: each carries its model at the end of its billboard
// chain, gets its three animators at its first update and turns its
// highlight animator with the selection; the ring's turn reaches the
// drawing hub's effect.
#include <gtest/gtest.h>

#include "../front_fixture.h"
#include "frontend/model/carousel.h"
#include "render/batches/post_params.h"
#include "render/passes/pass_driver.h"
#include "ui/animation/ui_animator.h"
#include "ui/elements/ui_effect_element.h"

namespace vantor::testing {
namespace {

class Ring : public UiCarouselScreen {
 public:
  explicit Ring(ElementParams* record) : UiCarouselScreen(0, record, 100.0f) {}
};

class CarouselTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    ElementParams params;
    element_params_init(&params, 0, 29);
    ring = new Ring(&params);
    element_params_destroy(&params);
    for (const char* model : {"participant", "", "spinner"})
      ring->add_item(1, "entry", nullptr, model, 0, 1, 0, -100.0f, 0.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    delete ring;
    drawing_hub = nullptr;
  }
  // The screen's update, then its entries' own (the UI walks the tree).
  void tick() {
    ring->update(1.0f / 60.0f);
    for (UiCarouselItem* e : ring->items) e->update(1.0f / 60.0f);
  }
  Ring* ring = nullptr;
};

TEST_F(CarouselTest, EntriesCarryTheirModelAndGetTheirAnimatorsAtTheFirstUpdate) {
  for (UiCarouselItem* e : ring->items) {
    ASSERT_NE(dynamic_cast<UiModelView*>(e->shape), nullptr);
    EXPECT_EQ(ui_element_get_parent(e->shape), e->highlight_node);
    EXPECT_EQ(ui_element_get_parent(e->highlight_node), e->pulse_node);
    EXPECT_EQ(ui_element_get_parent(e->pulse_node), e->billboard_root);
    EXPECT_EQ(e->jitter_animator, nullptr) << "no animators before the first update";
  }
  tick();
  struct Case {
    size_t entry;
    int32_t mode;
  } cases[] = {{0, kSpinContinuous}, {1, kSpinReturnToRest}, {2, kSpinReturnToRest}};
  for (const Case& c : cases) {
    UiCarouselItem* e = ring->items[c.entry];
    ASSERT_NE(e->jitter_animator, nullptr);
    ASSERT_NE(e->highlight_animator, nullptr);
    ASSERT_NE(e->pulse_animator, nullptr);
    EXPECT_EQ(e->jitter_animator->target, e->shape);
    EXPECT_EQ(e->highlight_animator->target, e->highlight_node);
    EXPECT_EQ(e->pulse_animator->target, e->pulse_node);
    EXPECT_EQ(e->highlight_animator->mode, c.mode) << c.entry;
  }
  UiTiltAnimator* first = ring->items[0]->jitter_animator;
  tick();
  EXPECT_EQ(ring->items[0]->jitter_animator, first) << "made once";
  // The selection moves: the highlight follows; a pulse bursts the new one.
  ring->select_next();
  EXPECT_EQ(ring->items[0]->highlight_animator->mode, kSpinReturnToRest);
  EXPECT_EQ(ring->items[1]->highlight_animator->mode, kSpinContinuous);
  carousel_item_pulse(ring->items[1]);
  carousel_item_pulse(ring->items[2]);
  EXPECT_EQ(ring->items[1]->highlight_animator->mode, kSpinBurst);
  EXPECT_EQ(ring->items[2]->highlight_animator->mode, kSpinReturnToRest) << "only the highlighted one pulses";
}

TEST_F(CarouselTest, TheRingsTurnDrivesTheHubsEffect) {
  DrawingHub hub;
  AxisBlurPass blur;
  hub.fx3_pass = &blur;
  drawing_hub = &hub;
  ring->update(1.0f / 60.0f);
  EXPECT_EQ(blur.progress, 0.0f) << "at rest";
  ring->select_next();
  ring->update(1.0f / 60.0f);
  EXPECT_GT(carousel_turn_amount, 0.0f);
  EXPECT_EQ(blur.progress, carousel_turn_amount);
}

}  // namespace
}  // namespace vantor::testing
