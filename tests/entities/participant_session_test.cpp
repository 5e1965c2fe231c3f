// Two machines of one session over the loopback hub, each with its image of
// the participant that machine 0 controls: the copy follows the replicated
// position, and a controller-only message forged by the machine that does
// not own the participant changes nothing there.
#include <gtest/gtest.h>

#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "entities/participants/participant.h"
#include "platform/bytes/byte_io.h"
#include "platform/system/user_slot.h"
#include "support/loopback_hub.h"
#include "support/participant_image.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
namespace pc = participant_constants;

class OnePad : public UserSlotSource {
 public:
  void pad_poll_all() override {}
  int32_t user_index_end() override { return 2; }
  const UserRecord* get_user_record(int32_t) override { return nullptr; }
  const PadSlot* get_user_slot_entry(int32_t index) override { return index == 0 ? &slot : nullptr; }
  float gamepad_control_value(const PadSlot&, int) override { return 0.0f; }
  uint32_t platform_engagement_state() override { return 0; }
  PadSlot slot;
};

class ParticipantSessionTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    user_slot_source_set(&pad);
    hub.join_all();
    own = make(0);
    copy = make(1);
  }
  void TearDown() override {
    for (int i = 1; i >= 0; --i) {
      SessionContextScope scope(&hub.machine(i).context);
      delete (i == 0 ? own : copy);
    }
    user_slot_source_set(nullptr);
    test::WorldTest::TearDown();
  }
  // Machine i's image of the participant of slot 0.
  Participant* make(int machine) { return testing::participant_image_make(hub, machine, 3); }
  // A type-3 message from `from` to `to` for the participant.
  void forge(int from, int to, const char* key_text, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> m(sc::kHeaderSize + 4);
    m[0] = sc::kTypeObjectMessage;
    store_le16(&m[2], uint16_t(4 + payload.size()));
    store_le32(&m[4], own->shared.key);
    store_le32(&m[8], uint32_t(from));
    store_le32(&m[12], ~crc32_string(key_text));
    m.insert(m.end(), payload.begin(), payload.end());
    hub.inject(from, to, m);
  }

  OnePad pad;
  testing::LoopbackHub hub{2};
  Participant* own = nullptr;
  Participant* copy = nullptr;
};

TEST_F(ParticipantSessionTest, TheCopyFollowsTheReplicatedPosition) {
  ASSERT_EQ(own->shared.key, copy->shared.key);
  EXPECT_TRUE(object_is_local(&own->shared));
  EXPECT_FALSE(object_is_local(&copy->shared));
  own->follow_target = Vec4{20.0f, -4.0f, 0.0f, 1.0f};
  hub.manager_steps(1);
  EXPECT_EQ(copy->follow_target.x, 20.0f);
  EXPECT_EQ(copy->follow_target.w, 1.0f);
  SessionContextScope scope(&hub.machine(1).context);
  const Vec4 axis{0, 0, 1, 0};
  participant_control_step(copy, nullptr, nullptr, &axis);
  EXPECT_FLOAT_EQ(copy->position.x, 20.0f * pc::kFollowRate);
  EXPECT_FLOAT_EQ(copy->position.y, -4.0f * pc::kFollowRate);
}

TEST_F(ParticipantSessionTest, AForgedControllerOnlyMessageFromAnotherPeerChangesNothing) {
  std::vector<uint8_t> id(4);
  store_le32(id.data(), copy->shared.key);
  forge(1, 0, pc::kMessageKeyTexts[2], id);  // leave
  EXPECT_NE(own->shared.key, sc::kNoObjectId);
  EXPECT_TRUE(services.queued.empty());
  // The one message any machine may send arrives.
  std::vector<uint8_t> duration(4);
  store_le32(duration.data(), 0x40000000u);  // 2.0
  forge(1, 0, pc::kMessageKeyTexts[6], duration);
  EXPECT_GT(own->companion_deadline, 0.0f);
  // The owner's leave reaches the copy.
  forge(0, 1, pc::kMessageKeyTexts[2], id);
  ASSERT_EQ(services.queued.size(), 1u);
  EXPECT_EQ(services.queued[0], copy);
}

}  // namespace
}  // namespace vantor
