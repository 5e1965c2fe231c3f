// The join listener: a join sent on one machine makes the participant there
// (controlled here) and, on receipt, its copy on the other machine; the
// callback key and a short payload.
#include <gtest/gtest.h>

#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/shared/message_stream.h"
#include "entities/participants/participant.h"
#include "game/play/participant_join.h"
#include "game/play/play_constants.h"
#include "game/play/play_state.h"
#include "support/loopback_hub.h"

namespace vantor {
namespace {

namespace pc = play_constants;

std::vector<Participant*> participants() {
  std::vector<Participant*> out;
  for (ObjectListNode* n = target_list().next; n->owner; n = n->next) out.push_back(static_cast<Participant*>(n->owner));
  return out;
}

TEST(ParticipantJoin, AJoinOnOneMachineMakesTheParticipantOnBoth) {
  testing::LoopbackHub hub{2};
  hub.join_all();
  ParticipantJoinListener* listeners[2] = {};
  for (int i = 0; i < 2; ++i) {
    SessionContextScope scope(&hub.machine(i).context);
    listeners[i] = new ParticipantJoinListener();
  }
  ASSERT_EQ(listeners[0]->callbacks.size(), 1u);
  EXPECT_EQ(listeners[0]->callbacks[0]->key, hash_string_65599(pc::kJoinEventName));
  EXPECT_EQ(listeners[0]->shared.key, listeners[1]->shared.key);
  ParticipantJoinMessage message;
  message.play_entry_index = 1;
  message.player_index = 1;
  message.colour_number = 2;
  message.position = Vec4{12, -4, 0, 1};
  {
    SessionContextScope scope(&hub.machine(0).context);
    EXPECT_TRUE(participant_join_send(listeners[0], message));
  }
  std::vector<Participant*> made = participants();
  ASSERT_EQ(made.size(), 1u);
  {
    SessionContextScope scope(&hub.machine(0).context);
    EXPECT_TRUE(object_is_local(&made[0]->shared));
  }
  hub.pump();
  made = participants();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->shared.key, made[1]->shared.key);  // one participant, two images
  EXPECT_EQ(made[1]->play_entry_index, 1);
  EXPECT_EQ(made[1]->colour_number, 2);
  {
    SessionContextScope scope(&hub.machine(1).context);
    EXPECT_FALSE(object_is_local(&made[1]->shared));
  }
  for (int i = 1; i >= 0; --i) {
    SessionContextScope scope(&hub.machine(i).context);
    delete made[size_t(i)];
    delete listeners[i];
  }
}

// With one record for the play: the team order is the count of the
// sender's team mates before it in the map, whatever lies between; a remote
// sender's participant has no user slot; the message's place is kept only
// while the play places by message and the place is not all zero.
TEST(ParticipantJoin, ASingleRecordJoinTakesItsTeamOrderAndThePlaceItCarries) {
  PlayState& state = play_state();
  ParticipantRecord a, b, c, d;
  a.team = 0, b.team = 1, c.team = 0, d.team = 0;
  state.participants = {{1, &a}, {3, &b}, {5, &c}, {7, &d}};
  const int32_t local_before = session_manager_get()->local_slot;
  session_manager_get()->local_slot = 5;
  struct Case {
    uint32_t sender;
    uint8_t placement;
    Vec4 at;
    int32_t order;
    int32_t user_slot;
    float w;  // the participant's w: 1 where it was placed, the message's where kept
  };
  const Case cases[] = {
      {1, 1, Vec4{4, 5, 0, 3}, 0, -1, 3.0f}, {3, 1, Vec4{4, 5, 0, 3}, 0, -1, 3.0f},
      {5, 1, Vec4{4, 5, 0, 3}, 1, 2, 3.0f},  {7, 0, Vec4{4, 5, 0, 3}, 2, -1, 1.0f},
      {7, 1, Vec4{0, 0, 0, 0}, 2, -1, 1.0f}, {9, 1, Vec4{4, 5, 0, 3}, 0, -1, 3.0f},
  };
  for (const Case& k : cases) {
    state.placement() = k.placement;
    ParticipantJoinMessage message;
    message.user_slot = 2;
    message.player_index = 3;
    message.position = k.at;
    participant_join_handle(nullptr, message, k.sender);
    std::vector<Participant*> made = participants();
    ASSERT_EQ(made.size(), 1u) << k.sender;
    EXPECT_EQ(made[0]->player_index, k.order) << k.sender;
    EXPECT_EQ(made[0]->user_slot, k.user_slot) << k.sender;
    EXPECT_EQ(made[0]->position.w, k.w) << k.sender;
    delete made[0];
  }
  state.placement() = 0;
  state.participants.clear();
  session_manager_get()->local_slot = local_before;
}

TEST(ParticipantJoin, AShortPayloadIsRefusedWhole) {
  uint8_t bytes[JoinFamily::kPayloadSize] = {};
  MessageStream writer = MessageStream::writer(bytes, sizeof bytes);
  ParticipantJoinMessage message;
  message.user_slot = 3;
  message.position = Vec4{1, 2, 3, 4};
  JoinFamily::write(&writer, message);
  MessageStream reader = MessageStream::reader(bytes, sizeof bytes);
  ParticipantJoinMessage back;
  ASSERT_TRUE(JoinFamily::read(&reader, &back));
  EXPECT_EQ(back.user_slot, 3);
  EXPECT_EQ(back.position.w, 4.0f);
  MessageStream short_reader = MessageStream::reader(bytes, sizeof bytes - 1);
  ParticipantJoinMessage none;
  EXPECT_FALSE(JoinFamily::read(&short_reader, &none));
  EXPECT_EQ(none.user_slot, 0);
}

}  // namespace
}  // namespace vantor
