// Two machines of one session over the loopback hub: the owner's fire call
// makes the same shots on both machines, and the copy's fan is filtered by
// the peer mask the owner replicates.
#include <gtest/gtest.h>

#include <vector>

#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_fire.h"
#include "platform/system/user_slot.h"
#include "support/loopback_hub.h"
#include "support/participant_image.h"
#include "world_fixture.h"

namespace vantor {
namespace {

class FireSessionTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    hub.join_all();
    own = make(0);
    copy = make(1);
  }
  void TearDown() override {
    for (LargeWorldObject* s : shots_of(nullptr, true)) delete s;
    for (int i = 1; i >= 0; --i) {
      SessionContextScope scope(&hub.machine(i).context);
      delete (i == 0 ? own : copy);
    }
    test::WorldTest::TearDown();
  }
  Participant* make(int machine) { return testing::participant_image_make(hub, machine, 5, Vec4{40, 40, 0, 1}); }
  // The shots whose owner is the participant (every shot with all).
  static std::vector<LargeWorldObject*> shots_of(const Participant* p, bool all = false) {
    std::vector<LargeWorldObject*> out;
    const OwningObjectList& list = large_object_list();
    for (ObjectListNode* n = list.next; n->owner; n = n->next) {
      auto* s = static_cast<LargeWorldObject*>(n->owner);
      if (all || s->owner_link == p) out.push_back(s);
    }
    return out;
  }
  void fire(const Vec4& aim) {
    {
      SessionContextScope scope(&hub.machine(0).context);
      own->timer_mask = 0x40;  // the rear pair
      participant_fire(own, &aim);
    }
    hub.pump();
  }

  testing::LoopbackHub hub{2};
  Participant* own = nullptr;
  Participant* copy = nullptr;
};

TEST_F(FireSessionTest, BothMachinesSpawnTheSameShots) {
  own->peer_mask = 0x2;  // machine 1's slot
  hub.manager_steps(1);
  ASSERT_EQ(copy->peer_mask, 0x2u);
  own->velocity = Vec4{0.5f, 0.0f, 0.0f, 0.0f};
  fire(Vec4{0.0f, 1.0f, 0.0f, 0.0f});
  const auto here = shots_of(own);
  const auto there = shots_of(copy);
  ASSERT_EQ(here.size(), 5u);
  ASSERT_EQ(there.size(), here.size());
  for (size_t i = 0; i < here.size(); ++i) {
    EXPECT_EQ(there[i]->variant, here[i]->variant);
    EXPECT_EQ(there[i]->speed, here[i]->speed);
    EXPECT_EQ(there[i]->velocity.x, here[i]->velocity.x);
    EXPECT_EQ(there[i]->velocity.y, here[i]->velocity.y);
    EXPECT_EQ(there[i]->position.x, here[i]->position.x);
  }
  EXPECT_EQ(own->fired_flag, 1);
  EXPECT_EQ(copy->fired_flag, 1);
}

TEST_F(FireSessionTest, ACopyWhosePeerMaskLacksThisMachineFiresNothing) {
  own->peer_mask = 0x4;
  hub.manager_steps(1);
  ASSERT_EQ(copy->peer_mask, 0x4u);
  fire(Vec4{1.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(shots_of(own).size(), 5u);
  EXPECT_TRUE(shots_of(copy).empty());
  EXPECT_EQ(copy->fired_flag, 1);  // the call still arrived
}

}  // namespace
}  // namespace vantor
