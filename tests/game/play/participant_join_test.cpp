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
