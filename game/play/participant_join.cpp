/*
 * Turns a join request into a participant object by way of a shared-object message. The local
 * start loop fills a message per play entry and sends it through the global listener; the
 * registered method then raises the join event on that listener, whose callback runs the handler
 * that builds the participant. The listener has to be started before any send, or the send answers
 * false. The writer and reader of the message must keep the same field order.
 */
#include "game/play/participant_join.h"

#include <cmath>
#include <new>

#include "core/bases/shaped_kind.h"
#include "core/objects/hashes.h"
#include "core/shared/member_method_families.h"
#include "core/shared/member_methods.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_flags.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_manager.h"
#include "entities/participants/participant.h"
#include "game/play/play_constants.h"
#include "game/play/play_field.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/play/play_update.h"
#include "platform/system/service_registry.h"
#include "platform/system/user_slot.h"
#include "script/host/script_host.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// Null until started and again after the stop.
ParticipantJoinListener* g_listener = nullptr;

// The method is registered on the Destructible base, so the cast finds the listener again and
// ignores an object of another type. A negative sender slot becomes 0 before it is widened, so it
// can't turn into a huge unsigned id.
void join_method(Destructible* self, const ParticipantJoinMessage& message) {
  auto* listener = dynamic_cast<ParticipantJoinListener*>(self);
  if (!listener) return;
  const int32_t sender = session_message_sender_slot(session_manager_get());
  listener_deliver(listener, join_event_key(), &message, uint64_t(uint32_t(sender < 0 ? 0 : sender)));
}

// Registration and sending both take their reference from here, so they name the same method.
MethodReference join_reference() { return plain_method_reference<JoinFamily>(&join_method); }

// The complement of the text's CRC-32, computed once. The event key hashes an equal text by
// another method, so the two keys are not interchangeable.
uint32_t join_message_key() {
  static const uint32_t key = ~crc32_string(pc::kJoinMessageKeyText);
  return key;
}

}  // namespace

// Five words of 4 bytes and a vector of 16 make the 36 bytes that the reader asks for; a new field
// needs both functions and the size changed.
void JoinFamily::write(MessageStream* writer, const Argument& a) {
  writer->write_u32(uint32_t(a.play_entry_index));
  writer->write_u32(uint32_t(a.user_slot));
  writer->write_u32(uint32_t(a.player_index));
  writer->write_u32(uint32_t(a.colour_number));
  writer->write_u32(uint32_t(a.variant));
  vec4_write_le(writer, a.position);
}

// The size is tested before anything is stored, so a refused payload leaves the argument
// untouched. Negative values survive the trip: -1 is written as 0xFFFFFFFF and cast back to -1.
bool JoinFamily::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  a->play_entry_index = int32_t(reader->read_u32());
  a->user_slot = int32_t(reader->read_u32());
  a->player_index = int32_t(reader->read_u32());
  a->colour_number = int32_t(reader->read_u32());
  a->variant = int32_t(reader->read_u32());
  a->position = vec4_read_le(reader);
  return true;
}

uint32_t join_event_key() {
  static const uint32_t key = hash_string_65599(pc::kJoinEventName);
  return key;
}

// The cast is unchecked, so whatever is delivered under the join key must be a
// ParticipantJoinMessage.
void JoinCallback::call(const void* message, uint64_t sender) {
  if (handler) handler(context, *static_cast<const ParticipantJoinMessage*>(message), sender);
}

void join_subscribe(ParticipantJoinListener* listener, ParticipantJoinListener* context, JoinHandler handler) {
  const uint32_t key = join_event_key();
  auto* callback = new (std::nothrow) JoinCallback(&key);
  if (callback) {
    callback->handler = handler;
    callback->context = context;
  }
  listener_subscribe(listener, callback);
}

ParticipantJoinListener::ParticipantJoinListener() : JoinListenerBase(pc::kJoinListenerName) {
  join_subscribe(this, this, &participant_join_handle);
  const uint32_t key = join_message_key();
  // The key text and the name registered here identify the message; the object's own name is
  // registered after it.
  member_method_register<JoinFamily>(static_map_get(), join_reference(), &key, 0, pc::kJoinMessageName, 1);
  object_register_named(&shared, static_cast<Destructible*>(this), pc::kJoinListenerName, -1, 0, false);
}

ParticipantJoinListener::~ParticipantJoinListener() { object_unregister(&shared); }

// Counts in map order and skips empty entries. If senders 0, 1 and 2 have teams 1, 0 and 1, sender
// 2 gets 1 and the other two get 0.
int32_t join_team_order(const PlayState& state, uint32_t sender) {
  const auto at = state.participants.find(sender);
  if (at == state.participants.end() || !at->second) return 0;
  const int32_t team = at->second->team;
  int32_t order = 0;
  for (auto it = state.participants.begin(); it != at; ++it)
    if (it->second && it->second->team == team) ++order;
  return order;
}

void participant_join_handle(ParticipantJoinListener*, const ParticipantJoinMessage& message, uint64_t sender) {
  // The spawn record lives on this stack frame, so the pointer in init is good only until the
  // handler returns.
  ParticipantSpawnRecord spawn{message.position};
  ParticipantInit init;
  init.spawn = &spawn;
  init.user_slot = message.user_slot;
  init.profile_slot = message.user_slot;
  init.player_index = message.player_index;
  init.play_entry_index = message.play_entry_index;
  init.colour_number = message.colour_number;
  init.variant = message.variant;
  init.owner_peer = int32_t(uint32_t(sender));
  init.name_number = message.play_entry_index;
  PlayState& state = play_state();
  const bool single = play_single_record_test(state) != 0;
  if (single) {
    // With one record for the whole play the place in the team picks the
    // look; a remote sender's participant has no controller here.
    const bool local = int32_t(uint32_t(sender)) == session_manager_get()->local_slot;
    // Replaces the player index the message carried.
    init.player_index = join_team_order(state, uint32_t(sender));
    if (!local) init.user_slot = init.profile_slot = pc::kJoinRemoteFlag;
  }
  Participant* p = new (std::nothrow) Participant(init);
  if (!p) return;
  if (single && state.placement()) {
    const Vec4& v = message.position;
    // A vector of zero length means no place was given, and the participant keeps the position it
    // was built with. A place of (3, 4, 0, 0) has length 5 and is taken.
    if (std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w) > 0.0f) p->position = v;
  }
  if (auto* scripts = static_cast<ScriptContext*>(service_registry_get(game_service_slot)))
    script_list_call(scripts, object_flag_bit11(&p->shared) ? pc::kJoinScriptLocal : pc::kJoinScriptRemote);
  // The armed item acts on entry 0's participant, so it is tried once that entry's local
  // participant exists.
  if (object_flag_bit11(&p->shared) && init.play_entry_index == 0) play_chosen_item_apply();
}

bool participant_join_send(ParticipantJoinListener* listener, const ParticipantJoinMessage& message) {
  if (!listener) return false;
  MemberCallMessage<JoinFamily> call;
  member_call_message_make<JoinFamily>(&call, &listener->shared, static_cast<Destructible*>(listener),
                                       join_reference());
  return member_call_send<JoinFamily>(&call, message);
}

ParticipantJoinListener* participant_join_listener() { return g_listener; }

// Calling it again keeps the existing listener; after a failed allocation the next call tries
// again.
void participant_join_listener_start() {
  if (!g_listener) g_listener = new (std::nothrow) ParticipantJoinListener();
}

// Clearing the pointer makes later sends answer false and lets a new start build a fresh listener.
void participant_join_listener_stop() {
  delete g_listener;
  g_listener = nullptr;
}

int32_t participants_join_local() {
  PlayState& s = play_state();
  UserSlotSource* source = user_slot_source();
  if (!source) return 0;
  int32_t sent = 0;
  for (int32_t i = 0; i < s.entries_in_play; ++i) {
    PlayEntry* entry = play_entry_get(s, i);
    // An entry that already has its participant is passed over, so a repeated call does not join
    // it twice.
    if (!entry || entry->participant_link) continue;
    if (!source->get_user_slot_entry(entry->user_slot_a)) continue;
    ParticipantJoinMessage message;
    message.play_entry_index = i;
    message.user_slot = entry->user_slot_a;
    message.player_index = entry->participant_index;
    // Colours count from 1: entry 0 gets colour 1, entry 3 colour 4.
    message.colour_number = i + 1;
    if (ShapedKind* field = play_field_shape.get()) {
      kind_point_get(&message.position, field, i);
    } else {
      message.position = entry->start_position;
    }
    // A failed send is not counted and gives no companion; the loop goes on with the next entry.
    if (!participant_join_send(participant_join_listener(), message)) continue;
    ++sent;
    // The play's start gives each joined player its companion.
    if (entry->participant_link) play_entry_companion(entry, entry->participant_link);
  }
  return sent;
}

}  // namespace vantor
