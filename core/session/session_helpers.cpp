/*
 * Reads and writes fields of the online services' record, and carries out small steps for the
 * network library on objects the caller passes in. Two file-level variables outlast a call: the
 * mirror of the front state and the counter word allocated on first use. Both are shared by the
 * whole process, unlike the state a SessionContext holds per machine. The record accessors use
 * their pointer unchecked, so the caller must pass a live record.
 */
#include "core/session/session_helpers.h"

#include <cstdio>
#include <cstring>

#include "core/objects/callback_list.h"
#include "core/session/game_session.h"
#include "core/network/net_memory.h"
#include "core/session/roster.h"
#include "core/session/session_manager.h"

namespace vantor {

// No member takes these on yet.
SessionMember* session_member_get(GameSession* session) { return session ? session->local_member : nullptr; }
SessionMember* session_details_target_get(GameSession* session) { return nullptr; }


namespace sc = session_constants;

namespace {

uint32_t front_state_mirror = 0;
uint32_t* counter_block = nullptr;

}  // namespace

GameSession* online_game_session(const OnlineSessionRecord* services) { return services->game_session; }
uint64_t online_local_id(const OnlineSessionRecord* services) { return services->local_online_id; }

void online_set_front_state(OnlineSessionRecord* services, uint32_t value) {
  services->front_state = value;
  // One mirror serves the process: with several records, it holds whichever value was set last.
  front_state_mirror = value;
}

uint32_t online_front_state_mirror() { return front_state_mirror; }
void online_services_set_mode(OnlineSessionRecord* services, uint32_t mode) { services->mode = mode; }
uint32_t online_services_mode(const OnlineSessionRecord* services) { return services->mode; }
void online_services_store_value(OnlineSessionRecord* services, uint32_t value) { services->stored_value = value; }
void online_mark_notified(OnlineSessionRecord* services) { services->notified = 1; }

void online_services_set_host_identity(OnlineSessionRecord* services, uint64_t identity) {
  services->host_identity = identity;
}

uint32_t online_services_raise_request(OnlineSessionRecord* services) {
  services->request_byte = 1;
  return 1;
}

uint32_t online_config_word(const OnlineSessionRecord* services) { return services->config_word; }
void online_set_config_word(OnlineSessionRecord* services, uint32_t value) { services->config_word = value; }

void online_session_forward(OnlineSessionRecord* services) {
  if (services->game_session) game_session_step(services->game_session);
}

void online_tell_data_id_changed() {
  CallbackList<LobbyServiceListener, SessionMember*> list;
  list.elements = &online_services_record()->session_listeners;
  list.function = &member_forward_1;
  callback_list_each(&list);
}

uint32_t online_ids_build(OnlineSessionRecord* services, const std::vector<TextRecord128>& records) {
  // A vector sizes itself: no product of a count can wrap here.
  std::vector<uint64_t> ids;
  // Room for the local id and one id per record, so the pushes below never reallocate.
  ids.reserve(records.size() + 1);
  ids.push_back(services->local_online_id);
  for (const TextRecord128& record : records) {
    // Zero ids are dropped but duplicates stay: local id 7 with record ids 0, 9 and 7 gives 7, 9,
    // 7 and a count of 3.
    if (record.user_id != 0) ids.push_back(record.user_id);
  }
  services->ids = std::move(ids);
  return uint32_t(services->ids.size());
}

void net_pair_write(const NetPairRecord* record, NetTypedWriter* buffer) {
  buffer->write_u32(record->first);
  buffer->write_u32(record->second);
}

void net_profile_write(const NetProfileRecord* record, NetTypedWriter* buffer) {
  // Bounds the read to the array: a data_length of 200 sends 128 bytes, one of 40 sends 40.
  const uint32_t length = record->data_length < sizeof(record->data) ? record->data_length : sizeof(record->data);
  buffer->write_blob(record->data, length);
  buffer->write_u32(record->data_length);
  buffer->write_u32(record->base_words[0]);
  buffer->write_u32(record->base_words[1]);
  buffer->write_u32(record->word);
  buffer->write_blob(record->block16, sizeof(record->block16));
  buffer->write_blob(record->block8, sizeof(record->block8));
  buffer->write_text(record->text, sc::kProfileTextLimit);
  buffer->write_u32(record->words[0]);
  buffer->write_u32(record->words[1]);
  for (uint64_t value : record->values) buffer->write_u64(value);
}

void net_request_start(NetRequestOwner* owner) {
  // An existing request ends the call. After a refused creation the pointer is still null, so the
  // next call tries again.
  if (owner->request) return;
  owner->request = owner->request_create();
  // Has its own flag because creation can be retried: the set-up runs once even if the first
  // request came back null.
  if (!owner->platform_part_ready) {
    owner->platform_part_set_up();
    owner->platform_part_ready = 1;
    owner->config_word = sc::kRequestConfigWord;
  }
  // Runs on every attempt, before the null check, so the owner is configured even when no request
  // was made.
  owner->configure();
  if (!owner->request) return;
  owner->request->build();
  owner->request->start();
}

void net_socket_ready_mark(NetRequestOwner* owner, NetStatusRequest* request) {
  if (owner->socket_address_set()) request->status = 3;
}

void online_text_records_init(OnlineSessionRecord* services) {
  services->setup_word = 0;
  char texts[6][sc::kTextFormatBuffer];
  for (int i = 0; i < 6; ++i) {
    std::memset(texts[i], 0, sizeof(texts[i]));
    // Cuts a long text to the buffer size less one and still terminates it.
    std::snprintf(texts[i], sizeof(texts[i]), sc::kOnlineTextFormats[i], sc::kOnlineTextArguments[i]);
  }
  NetTextRecord first;
  NetTextRecord second;
  // Texts 0 to 2 fill the first record and 3 to 5 the second, so the order of the format table
  // decides where each one lands.
  text_record_make(&first, texts[0], texts[1], texts[2]);
  text_record_make(&second, texts[3], texts[4], texts[5]);
  services->text_record_a = first;
  services->text_record_b = second;
}

// The noexcept matters: it makes a new-expression test for null and skip the constructor when
// net_alloc has no memory.
void* OnlineComponent::operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
void OnlineComponent::operator delete(void* block) { net_free(block); }

void online_component_init(OnlineComponent* component) { new (component) OnlineComponent(); }

void online_component_delete(RefCounted* object, uint32_t flags) {
  if (!object) return;
  object->~RefCounted();
  // Only bit 0 counts: flags 1 or 3 free the storage, 0 or 2 destroy the object and leave its
  // memory to the caller.
  if (flags & 1u) net_free(object);
}

uint32_t* counter_block_get() {
  if (!counter_block) {
    counter_block = static_cast<uint32_t*>(net_alloc(sizeof(uint32_t)));
    // On failure the pointer stays null, so a later call allocates again; after success the same
    // word is answered each time.
    if (counter_block) *counter_block = sc::kCounterBlockStart;
  }
  return counter_block;
}

void* net_context_companion(const NetMember* holder) {
  if (!holder || !holder->context || holder->context->net_context_state() != kNetContextReady) return nullptr;
  return holder->context->companion_get();
}

bool online_services_has_records(const OnlineSessionRecord* services) { return !services->records.empty(); }

void online_request_finished(OnlineSessionRecord* services, NetStatusRequest* request) {
  // Comes before the test below, so a request raised to 3 here also clears the request word in the
  // same call. With the lobby not ready, status 1 leaves both untouched.
  if (services->game_session && session_lobby_is_ready(services->game_session)) request->status = 3;
  if (request->status == 2 || request->status == 3) services->request_word = 0;
}

void net_object_poison_call(void* object) {
  if (!object) return;
  const uint32_t poison = sc::kPoisonWord;
  // Touches just the first four bytes, which must still be writable memory; memcpy asks nothing of
  // the object's type or alignment.
  std::memcpy(object, &poison, sizeof(poison));
}

void online_noop(void*) {}

uint8_t* online_status_block(OnlineSessionRecord* services, uint32_t* size) {
  if (size) *size = sc::kStatusBlockSize;
  return services->status_block;
}

// Points into the record itself, so it lasts only as long as the record and must not be freed
// separately.
OnlineComponent* online_part_address(OnlineSessionRecord* services) { return &services->component; }
ObjectGroup* layer_part_address(Roster* roster) { return roster; }

// Leaves a context's manager pointer as it is; release_session_layer clears its own before
// destroying the manager.
void session_manager_delete(SessionManager* manager, uint32_t flags) {
  if (!manager) return;
  manager->~SessionManager();
  if (flags & 1u) net_free(manager);
}

}  // namespace vantor
