// Two machines of one session over the loopback hub: a collectible taken on
// one vanishes on both and is credited only on the taker's; a clear whose
// count a peer forged credits no more than the twenty ids it carries; a
// spill with a forged amount throws no more than the limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "entities/collectibles/collectible.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "platform/bytes/byte_io.h"
#include "support/loopback_hub.h"
#include "support/participant_image.h"
#include "../record_fixture.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
namespace pc = participant_constants;

// Each machine's own play records: the current context's local slot picks.
class PeerRecords : public test::RecordServices {
 public:
  ParticipantRecord* play_record(int32_t index) override {
    const SessionManager* m = session_manager_get();
    const int32_t slot = m && m->local_slot == 1 ? 1 : 0;
    if (index < -1 || index > 4) return nullptr;
    return as_record(&peers[slot][index < 0 ? 0 : index]);
  }
  test::FakeRecord peers[2][5];
};

class CollectibleSessionTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    participant_services_set(&records);
    records.rule.shot_limit = 100;
    records.rule.play_mode_team_pool = 1;
    records.rule.shot_stock_enabled = 1;
    hub.join_all();
    for (int i = 0; i < 2; ++i) participants[i] = testing::participant_image_make(hub, i, 3);
  }
  void TearDown() override {
    // Each machine's objects go in its own context.
    for (int i = 1; i >= 0; --i) {
      SessionContextScope scope(&hub.machine(i).context);
      for (WorldObject* o : made[i]) delete o;
      delete participants[i];
    }
    collectible_list_clear();
    participant_services_set(nullptr);
    test::WorldTest::TearDown();
  }
  void object_message(int from, int to, uint32_t target, uint32_t key, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> m(sc::kHeaderSize + 4 + payload.size());
    m[0] = sc::kTypeObjectMessage;
    store_le16(&m[2], uint16_t(4 + payload.size()));
    store_le32(&m[4], target);
    store_le32(&m[8], uint32_t(from));
    store_le32(&m[12], key);
    std::copy(payload.begin(), payload.end(), m.begin() + std::ptrdiff_t(sc::kHeaderSize + 4));
    hub.inject(from, to, m);
  }
  size_t collectibles(int machine) {
    SessionContextScope scope(&hub.machine(machine).context);
    size_t n = 0;
    for (const ObjectListNode* node = collectible_list().next; node->owner; node = node->next) ++n;
    return n;
  }

  PeerRecords records;
  std::vector<WorldObject*> made[2];
  testing::LoopbackHub hub{2};
  Participant* participants[2] = {};
};

TEST_F(CollectibleSessionTest, ACollectibleTakenOnOneMachineVanishesOnBothAndIsCreditedOnTheTakersOnly) {
  Collectible* images[2] = {};
  for (int i = 0; i < 2; ++i) {
    SessionContextScope scope(&hub.machine(i).context);
    const Vec4 at{0.5f, 0, 0, 1};
    images[i] = new Collectible(&at, 7, 4, "peer");
    images[i]->flags &= ~kSpawning;
    made[i].push_back(images[i]);
  }
  ASSERT_NE(images[0]->shared, nullptr);
  EXPECT_EQ(images[0]->shared->key, images[1]->shared->key);
  {
    // Machine 0's participant touches it: the take runs there at once.
    SessionContextScope scope(&hub.machine(0).context);
    images[0]->update();
  }
  EXPECT_GT(images[0]->removal_timer, 0.0f);
  EXPECT_EQ(images[1]->removal_timer, 0.0f);
  hub.pump();
  EXPECT_GT(images[1]->removal_timer, 0.0f);
  EXPECT_EQ(records.peers[0][0].shot_stock, 7);
  EXPECT_EQ(records.peers[1][0].shot_stock, 0);
  {
    // The copy does not take it again: nobody is controlled on machine 1.
    SessionContextScope scope(&hub.machine(1).context);
    images[1]->update();
  }
  hub.pump();
  EXPECT_EQ(records.peers[0][0].shot_stock, 7);
}

TEST_F(CollectibleSessionTest, AForgedClearCountCreditsAtMostTwentyShots) {
  LargeWorldObject* shots[2] = {};
  for (int i = 0; i < 2; ++i) {
    SessionContextScope scope(&hub.machine(i).context);
    const Vec4 at{50, 50, 0, 1}, still{}, ahead{1, 0, 0, 0};
    shots[i] = large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &still, &ahead, 9, 0, 1.0f);
    large_object_share(shots[i], participants[i], 1);
    made[i].push_back(shots[i]);
  }
  ASSERT_NE(shots[0]->shared, nullptr);
  struct Case {
    uint32_t count;
    int32_t credit;
  } cases[] = {{0xFFFFFFFFu, 20}, {3, 3}, {0, 0}};
  for (const Case& c : cases) {
    records.peers[0][0].shot_stock = 0;
    std::vector<uint8_t> payload(92);
    store_le32(&payload[0], 0);  // the value: machine 0's peer index
    store_le32(&payload[4], c.count);
    store_le32(&payload[8], 0x12345678u);  // names no shot
    object_message(1, 0, shots[0]->shared->key, large_object_message_keys()[2], payload);
    EXPECT_EQ(records.peers[0][0].shot_stock, c.credit) << c.count;
    EXPECT_EQ(records.peers[1][0].shot_stock, 0);
  }
}

TEST_F(CollectibleSessionTest, ASpillWithAForgedAmountThrowsNoMoreThanTheLimit) {
  std::vector<uint8_t> payload(16);
  store_le32(&payload[4], 0xFFFFFFFFu);
  store_le32(&payload[8], 3);
  store_le32(&payload[12], 9);
  object_message(0, 1, participants[0]->shared.key, ~crc32_string(pc::kMessageKeyTexts[3]), payload);
  // The one list of this process holds machine 1's only: the sender ran
  // nothing of the forged message.
  EXPECT_EQ(collectibles(1), size_t(pc::kMostPerMessage));
  for (const ObjectListNode* n = collectible_list().next; n->owner; n = n->next) made[1].push_back(n->owner);
}

}  // namespace
}  // namespace vantor
