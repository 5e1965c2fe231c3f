// Two machines of one session over the loopback hub, each with its image of
// a resting-kind shot that machine 0's participant shared: the owner's
// settle reaches the copy, and a settle forged by the other machine changes
// nothing at the owner.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "entities/large_world_object.h"
#include "entities/large_world_object_constants.h"
#include "entities/participants/participant.h"
#include "platform/bytes/byte_io.h"
#include "support/loopback_hub.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
namespace shc = shot_constants;

// Builds the same participant and shot once under each machine's session context, so the two
// images share a key and can be compared side by side. One test triggers the owner's shot and
// steps the managers; the other writes a settle message by hand and injects it into the hub.
// Creation, trigger and deletion each run inside the scope of the machine they act for.
class ShotSessionTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    hub.join_all();
    for (int i = 0; i < 2; ++i) {
      SessionContextScope scope(&hub.machine(i).context);
      const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
      ParticipantInit init;
      init.spawn = &spawn;
      // Peer 0 on both machines, so shots[0] is controlled where it lives and shots[1] is a copy.
      init.owner_peer = 0;
      init.name_number = 3;
      participants[i] = new Participant(init);
      const Vec4 at{50, 50, 0, 1}, still{}, ahead{1, 0, 0, 0};
      shots[i] = large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &still, &ahead, 9, 0, 1.0f);
      large_object_share(shots[i], participants[i], 1);
    }
  }
  void TearDown() override {
    // Undoes SetUp backwards, and deletes each shot before the participant that shared it.
    for (int i = 1; i >= 0; --i) {
      SessionContextScope scope(&hub.machine(i).context);
      large_world_object_delete(shots[i], 1);
      delete participants[i];
    }
    test::WorldTest::TearDown();
  }
  void forge_settle(int from, int to, const Vec4& at) {
    // After a 12-byte header come the message key at 12, four floats at 16 to 31 and a last word
    // at 32: 36 bytes, of which the length field counts 24.
    std::vector<uint8_t> m(sc::kHeaderSize + 4 + 20);
    m[0] = sc::kTypeObjectMessage;
    store_le16(&m[2], uint16_t(4 + 20));
    store_le32(&m[4], shots[to]->shared->key);
    store_le32(&m[8], uint32_t(from));
    store_le32(&m[12], large_object_message_keys()[0]);
    const float v[4] = {at.x, at.y, at.z, at.w};
    for (int i = 0; i < 4; ++i) {
      uint32_t bits;
      std::memcpy(&bits, &v[i], 4);
      store_le32(&m[16 + 4 * i], bits);
    }
    store_le32(&m[32], 1000);
    hub.inject(from, to, m);
  }

  testing::LoopbackHub hub{2};
  Participant* participants[2] = {};
  LargeWorldObject* shots[2] = {};
};

TEST_F(ShotSessionTest, TheOwnersSettleReachesTheCopy) {
  ASSERT_NE(shots[0]->shared, nullptr);
  ASSERT_NE(shots[1]->shared, nullptr);
  EXPECT_EQ(shots[0]->shared->key, shots[1]->shared->key);
  EXPECT_NE(shots[0]->flags & shc::kShotShared, 0u);
  EXPECT_EQ(large_object_controlled_here(shots[0]), 1);
  {
    SessionContextScope scope(&hub.machine(1).context);
    EXPECT_EQ(large_object_controlled_here(shots[1]), 0);
  }
  {
    SessionContextScope scope(&hub.machine(0).context);
    // Moved off the start at 50, 50, so the copy can match only by taking the sent position.
    shots[0]->position = Vec4{60, 40, 0, 1};
    shots[0]->trigger();
  }
  EXPECT_EQ(shots[0]->stopped, 1);
  EXPECT_EQ(shots[1]->stopped, 0);
  hub.manager_steps(1);
  EXPECT_EQ(shots[1]->stopped, 1);
  EXPECT_FLOAT_EQ(shots[1]->position.x, 60.0f);
  EXPECT_FLOAT_EQ(shots[1]->position.y, 40.0f);
}

TEST_F(ShotSessionTest, ASettleForgedByTheOtherMachineChangesNothing) {
  forge_settle(1, 0, Vec4{10, 10, 0, 1});
  EXPECT_EQ(shots[0]->stopped, 0);
  // The same settle from the owner's machine does take effect, which shows that the first was
  // refused for its sender and not for its form.
  forge_settle(0, 1, Vec4{10, 10, 0, 1});
  EXPECT_EQ(shots[1]->stopped, 1);
  EXPECT_FLOAT_EQ(shots[1]->position.x, 10.0f);
}

}  // namespace
}  // namespace vantor
