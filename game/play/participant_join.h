// Creating the participants of a play: a join travels as the join message
// of the play's join listener, so a join made here and one from another
// machine take one path; the listener's callback makes the participant
// object on every machine, places it and tells the scripts. A play's start
// joins every local player whose user has a controller slot.
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"
#include "core/objects/message_listener.h"
#include "core/shared/shared_object.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class MessageStream;
class Participant;
struct PlayState;

// What a join carries: the play entry, the user's controller slot, the
// record, the colour, the variant and the place.
struct ParticipantJoinMessage {
  int32_t play_entry_index = 0;
  int32_t user_slot = 0;
  int32_t player_index = 0;
  int32_t colour_number = 1;
  int32_t variant = 0;
  Vec4 position;
};

// The join message's payload: five words, then the position (36 bytes,
// little-endian). A shorter payload is refused whole.
struct JoinFamily {
  using Argument = ParticipantJoinMessage;
  using Function = void (*)(Destructible* self, const Argument& argument);
  static constexpr size_t kPayloadSize = 36;
  static void write(MessageStream* writer, const Argument& argument);
  static bool read(MessageStream* reader, Argument* argument);
};

// The listener class between the message listener base and the join
// listener (listener_intermediate_destroy is its destructor).
class JoinListenerBase : public MessageListener {
 public:
  explicit JoinListenerBase(const char* name) : MessageListener(name) {}
  ~JoinListenerBase() override = default;
};

// participant_join_listener_construct: subscribes its one callback, and
// takes the join message through a shared part of the same name on every
// machine.
class ParticipantJoinListener : public JoinListenerBase, public Destructible {
 public:
  ParticipantJoinListener();
  ~ParticipantJoinListener() override;

  SharedObject shared;
};

using JoinHandler = void (*)(ParticipantJoinListener* listener, const ParticipantJoinMessage& message,
                             uint64_t sender);

// The callback of the join event: its handler and context.
class JoinCallback final : public MessageCallback {
 public:
  explicit JoinCallback(const uint32_t* key) : MessageCallback(key) {}
  void call(const void* message, uint64_t sender) override;
  JoinHandler handler = nullptr;
  ParticipantJoinListener* context = nullptr;
};

// The join event's key: the 65599 hash of its name, made on first use.
uint32_t join_event_key();
// join_subscribe: a callback of the join event with the handler and context;
// a failed allocation subscribes nothing.
void join_subscribe(ParticipantJoinListener* listener, ParticipantJoinListener* context, JoinHandler handler);
// The sender's team order: the entries of its team before it in the
// participant map (0 when the map does not hold it).
int32_t join_team_order(const PlayState& state, uint32_t sender);
// participant_join_handle: the participant object for the join, placed, and
// the scripts told; nothing when the object cannot be made. With one record
// for the play the team order picks its look, a remote sender's has no user
// slot, and the message's place is kept when the play places by message.
void participant_join_handle(ParticipantJoinListener* listener, const ParticipantJoinMessage& message,
                             uint64_t sender);
// Sends the join message (it runs here at once, then on every other
// machine); false when no listener takes it.
bool participant_join_send(ParticipantJoinListener* listener, const ParticipantJoinMessage& message);

// The play's listener: made by the play's set-up, released at its teardown.
ParticipantJoinListener* participant_join_listener();
void participant_join_listener_start();
void participant_join_listener_stop();

// One join for every play entry in use whose user has a controller slot,
// at the play field's start point of the entry's index, oldest first; each
// participant made gets its companion. Answers how many were sent.
int32_t participants_join_local();

}  // namespace vantor
