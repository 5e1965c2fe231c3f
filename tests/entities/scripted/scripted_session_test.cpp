// Two machines of one session over the loopback hub, each with its image of
// one run member: a hit on either reaches the owner through the one-word
// remote call, and the owner's stage ends reach both images, which agree on
// the stage and on the end.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "core/shared/object_flags.h"
#include "support/loopback_hub.h"
#include "tests/entities/scripted/scripted_fixture.h"

namespace vantor::test {
namespace {

class ScriptedSessionTest : public ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    hub.join_all();
    ASSERT_EQ(run("R = {in_run = true, stage_count = 3, stages = {{strength = 0}, {strength = 1}, {strength = 0}}}"), "");
    for (int i = 0; i < 2; ++i) {
      SessionContextScope scope(&hub.machine(i).context);
      scripted_serial_counter = 0;  // both images take the same serial
      entity[i] = make("R");
      entity[i]->spawn_timer = 0.0f;
    }
  }
  void TearDown() override {
    for (int i = 1; i >= 0; --i) {
      SessionContextScope scope(&hub.machine(i).context);
      delete entity[i];
    }
    ScriptedTest::TearDown();
  }
  void hit(int machine) {
    SessionContextScope scope(&hub.machine(machine).context);
    const HitRecord shot{nullptr, nullptr, 1, 0};
    entity[machine]->hit(&shot);
    hub.pump();
    for (ScriptedEntity* e : entity) e->spawn_timer = 0.0f;  // each stage spawns in again
  }

  testing::LoopbackHub hub{2};
  ScriptedEntity* entity[2] = {};
};

TEST_F(ScriptedSessionTest, BothImagesAgreeOnTheStageAndTheEnd) {
  ASSERT_NE(entity[0]->shared_state, nullptr);
  ASSERT_EQ(entity[0]->shared_state->key, entity[1]->shared_state->key);
  {
    SessionContextScope scope(&hub.machine(0).context);
    EXPECT_TRUE(object_flag_bit11(entity[0]->shared_state));
  }
  // A hit on the copy: the owner's strength goes and the stage ends on both.
  hit(1);
  for (ScriptedEntity* e : entity) {
    EXPECT_EQ(e->current_stage, 1);
    EXPECT_EQ(e->stages_left, 2);
    EXPECT_EQ(e->counter_b, 2);
  }
  // Stage 2 takes two hits, the second from the owner itself.
  hit(1);
  for (ScriptedEntity* e : entity) EXPECT_EQ(e->current_stage, 1);
  hit(0);
  for (ScriptedEntity* e : entity) EXPECT_EQ(e->current_stage, 2);
  hit(1);
  for (ScriptedEntity* e : entity) {
    EXPECT_EQ(e->stages_left, 0);
    EXPECT_EQ(e->finishing, 0);  // a run member does not finish by itself
  }
}

}  // namespace
}  // namespace vantor::test
