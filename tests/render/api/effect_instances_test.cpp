// The UI's effect instances: made from a kind's name, kept and released by
// handle, drawn by group only while visible, and played again once their
// object has run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../effects_fixture.h"
#include "render/api/effect_instances.h"
#include "render/device/gpu_ring.h"

namespace vantor::testing {
namespace {

// Drives effect instances through their integer handles, from creation by name to release. The
// constructor points the play source at a scatter block, a burst block and a single definition,
// then builds the templates, which must be done before an instance can be made. Instances come
// from make(), which records each handle it gets so that the destructor can release them. The draw
// test counts the fake device's draw events between a cleared log and a group draw.
class EffectInstancesTest : public EffectsTest {
 protected:
  EffectInstancesTest() {
    source.scatter = &scatter;
    source.burst = &burst;
    source.definitions = {{"effect05", &block}};
    effect_templates_build();
  }
  ~EffectInstancesTest() override {
    // Releasing a handle a second time does nothing, so a test may release one itself and leave it
    // in the list.
    for (EffectInstanceHandle h : made) effect_instance_release(h);
  }
  EffectInstanceHandle make(const char* name) {
    const EffectInstanceHandle h = effect_instance_create(name, 0);
    // A failed creation returns 0, the null handle, which is not recorded.
    if (h != 0) made.push_back(h);
    return h;
  }
  size_t draws() {
    size_t n = 0;
    for (const auto& e : dev().events()) n += std::string(e.op) == "draw_primitive" ? 1 : 0;
    return n;
  }
  EffectScatterParams scatter{12, 3, 0.5f, 0.5f, 1.0f, 1.0f, 100.0f, 0.5f, 1.0f, 1.0f, 1.0f};
  EffectBurstParams burst{12, 3, 1.0f, 1.0f, 100.0f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  EffectDefinitionBlock block = effect_block("effect05", 8.0f);
  std::vector<EffectInstanceHandle> made;
};

TEST_F(EffectInstancesTest, AKindsNameMakesAnInstanceKeptByItsHandleUntilItsRelease) {
  EXPECT_EQ(make("nothing_of_the_name"), 0u);
  // Only effect05 has a definition in the source, so the build gives kind 6 no half to play.
  EXPECT_EQ(make("Effect06"), 0u) << "a kind without a built half";
  // The name is matched without regard to case, and one name used twice gives two separate
  // instances.
  const EffectInstanceHandle a = make("EFFECT05"), b = make("effect05");
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(effect_objects().empty()) << "not played by the world's effect pass";
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = 5.0f;
  effect_instance_set_transform(a, &m);
  effect_instance_set_value(a, 0.5f);
  effect_instance_set_visible(a, 1);
  effect_instance_set_group(a, 8);
  effect_instance_set_flag(a, 3);
  const EffectInstance* i = effect_instance_get(a);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->world.m[3][0], 5.0f);
  EXPECT_EQ(i->value, 0.5f);
  EXPECT_EQ(i->visible, 1);
  EXPECT_EQ(i->group, 8);
  EXPECT_EQ(i->flag, 3);
  EXPECT_EQ(i->object->variant, kEffectVariantScatter) << "the shape nodes when the kind has them";
  // The count is compared with itself because b is still live.
  const size_t live = effect_instances_live();
  effect_instance_release(a);
  EXPECT_EQ(effect_instance_get(a), nullptr);
  EXPECT_EQ(effect_instances_live(), live - 1);
  effect_instance_release(a);  // released already: nothing
  effect_instance_set_visible(0, 1);  // the null handle: nothing
}

TEST_F(EffectInstancesTest, AGroupDrawsItsVisibleInstancesAndPlaysThemAgainOnceTheyEnd) {
  with_shaders();
  const EffectInstanceHandle shown = make("effect05"), hidden = make("effect05"), other = make("effect05");
  effect_instance_set_visible(shown, 1);
  effect_instance_set_group(shown, 6);
  effect_instance_set_group(hidden, 6);
  effect_instance_set_visible(other, 1);
  effect_instance_set_group(other, 3);
  // One assignment sets both the global and the local to 7, a value the group draw has to leave in
  // place.
  const uint32_t pass_quads = effect_node_quad_count = 7;
  gpu_frame_begin();
  dev().clear_events();
  // The hidden instance shares group 6 but was never made visible, and the third is visible but in
  // group 3.
  effect_instances_draw_group(6);
  EXPECT_EQ(draws(), 2u) << "the shown instance's links and points";
  EXPECT_EQ(effect_node_quad_count, pass_quads) << "the world pass's counts stay";
  dev().clear_events();
  effect_instances_draw_group(10);
  EXPECT_EQ(draws(), 0u);
  // The life counts down by the frame step and starts over once it is out.
  bool again = false;
  // Life only falls while an object plays, so a rise between two draws marks a restart. The bound
  // of 200 ends the loop if none comes.
  for (int i = 0; i < 200 && !again; ++i) {
    const float before = effect_instance_get(shown)->object->life;
    effect_instances_draw_group(6);
    again = effect_instance_get(shown)->object->life > before;
  }
  gpu_frame_end();
  EXPECT_TRUE(again) << "played again";
  EXPECT_EQ(effect_instance_get(shown)->object->finished, 0);
  effect_node_quad_count = 0;
}

}  // namespace
}  // namespace vantor::testing
