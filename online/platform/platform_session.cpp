/*
 * Runs a game session's platform session as a state machine that issues at most one create, delete
 * or local join at a time and looks at its result on a later step. A host goes through probe
 * create, probe delete, create and local join to active; a client enters at create. These calls
 * share the session's one overlapped block, while each batch of remote players carries its own.
 * Host migration and leaves go through the session job queue, and a migrate's outcome comes back
 * through session_details_done. Adopted info is published to the online services and the game
 * session.
 */
#include "online/platform/platform_session.h"

#include <cstring>
#include <new>

#include "core/session/game_session.h"
#include "core/session/session_member.h"
#include "core/shared/shared_object.h"
#include "kiln/xam/xam_users.h"
#include "net/core/net_record_object.h"
#include "online/constants.h"
#include "online/services/online_services.h"
#include "online/platform/session_jobs.h"
#include "online/platform/user_records.h"
#include "online/platform/pad_slots.h"
#include "online/platform/session_replication.h"
#include "online/voice/platform_voice_chat.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;

// The system's mute list changed: the game's mute flags follow it.
void session_mute_refresh(SessionMember* member) {
  // A null member, a member without voice and a voice object of another type all give a null cast,
  // and nothing is done.
  if (auto* chat = dynamic_cast<VoiceChat*>(member ? member->voice : nullptr)) voice_chat_sync_mute_list(chat);
}
void session_details_done(GameSession* game, uint32_t result, const uint8_t* details) {
  auto* s = dynamic_cast<PlatformSession*>(game ? game_session_platform_a(game) : nullptr);
  if (!s || !details) return;
  SessionInfo info;
  // Copied bytewise because the block is a plain byte pointer with no promised alignment; it must
  // hold at least sizeof(SessionInfo) bytes.
  std::memcpy(&info, details, sizeof info);
  platform_session_migration_done(s, result, info);
}

bool online_session_type_is_2() {
  const OnlineServices* online = online_services_existing();
  return online && online->session_kind == 2;
}

namespace {

bool pending(const xam::XOVERLAPPED& o) { return o.status == xam::kErrorIoPending; }

// Callers take only kErrorIoPending as started; another return value is the call's immediate
// answer.
uint32_t session_message(uint32_t message, void* params, uint32_t size, xam::XOVERLAPPED* overlapped) {
  return xam::XMsgStartIORequest(xam::kSessionApp, message, params, size, overlapped);
}

void set_user_contexts(uint32_t user) {
  xam::XamUserSetContext(user, oc::kSessionModeContext, 1);
  xam::XamUserSetContext(user, oc::kSessionMemberContext, 1);
}

uint32_t issue_create(PlatformSession* s, uint32_t flags, SessionInfo* info) {
  kiln::kernel::X_HANDLE handle = 0;
  if (xam::XamSessionCreateHandle(&handle) != 0) return xam::kErrorFunctionFailed;
  // Stored before the create is sent, so the destructor can queue a leave for the handle even when
  // the create fails later.
  s->handle = handle;
  xam::XSessionCreateParams p;
  p.session = handle;
  p.flags = flags;
  p.user_index = s->user_index;
  p.public_slots = oc::kPlatformSessionPublicSlots;
  p.private_slots = 0;
  // The nonce and info pointers lead into the session object, so it must stay alive while the call
  // is outstanding; the destructor cancels the call first for that reason.
  p.nonce = &s->nonce;
  p.info = info;
  return session_message(xam::kMsgSessionCreate, &p, sizeof p, &s->overlapped);
}

// The game session reacts to this; until then each step reads the same
// failure again and reports it again.
void notify_failure() {
  if (OnlineServices* online = get_online_services())
    online_services_notify_listeners(online, 0, oc::kPlatformSessionFailedMessage);
}

// A call that did not start leaves its answer in the block: a zeroed or
// completed block would otherwise read as this call's success.
void keep_answer(PlatformSession* s, uint32_t result) {
  if (result != xam::kErrorIoPending) s->overlapped.status = result;
}

void delete_request(RemoteJoinRequest* r) {
  if (r->owns_arrays) {
    delete[] r->xuids;
    delete[] r->private_flags;
    r->xuids = nullptr;
    r->private_flags = nullptr;
    r->count = 0;
  }
  delete r;
}

// Turns all waiting players into one batch, then frees at most one finished batch. With three ids
// waiting, one request with count 3 goes out and the queue empties; a fourth player arriving
// meanwhile gets a second request on the next step, even while the first is still pending.
void remote_join_step(PlatformSession* s) {
  if (!s->pending_xuids.empty()) {
    const uint32_t n = uint32_t(s->pending_xuids.size());
    auto* r = new (std::nothrow) RemoteJoinRequest;
    if (r) {
      r->xuids = new (std::nothrow) uint64_t[n];
      // The trailing parentheses zero the flags, so no player asks for a private slot; the session
      // is created with none.
      r->private_flags = new (std::nothrow) uint32_t[n]();
      // Set before the null check so that delete_request frees whichever of the two arrays was
      // allocated.
      r->owns_arrays = 1;
      if (!r->xuids || !r->private_flags) {
        delete_request(r);
        r = nullptr;
      }
    }
    if (r) {
      r->count = n;
      for (uint32_t i = 0; i < n; ++i) r->xuids[i] = s->pending_xuids[i];
      xam::XSessionMembersParams p;
      p.session = s->handle;
      p.count = n;
      p.xuids = r->xuids;
      p.private_slots = r->private_flags;
      // Not started: the players stay queued for the next step's request.
      if (session_message(xam::kMsgSessionJoinLocal, &p, sizeof p, &r->overlapped) == xam::kErrorIoPending)
        s->pending_xuids.clear();
      // Kept whether or not the call started, so the reap below frees the request in both cases.
      s->join_requests.push_back(r);
    }
  }
  // One reap per step, oldest first; the outcome is not looked at.
  if (!s->join_requests.empty() && !pending(s->join_requests.front()->overlapped)) {
    // Only the front is tested: a finished batch behind a pending one waits its turn.
    delete_request(s->join_requests.front());
    s->join_requests.erase(s->join_requests.begin());
  }
}

}  // namespace

PlatformSession::PlatformSession() {
  const PadSlot* entry = get_user_slot_entry(0);
  user_index = entry && entry->system_user_index >= 0 ? uint32_t(entry->system_user_index) : 0;
}

// Each block is cancelled if pending and then abandoned before its memory goes, because the
// platform was given its address. The handle's leave is queued as a job since the destructor does
// not wait for it.
PlatformSession::~PlatformSession() {
  for (RemoteJoinRequest* r : join_requests) {
    if (pending(r->overlapped) && r->owns_arrays) xam::XMsgCancelIORequest(&r->overlapped, true);
    // A block that is still pending is going away with its record.
    xam::AsyncAbandon(&r->overlapped);
    delete_request(r);
  }
  join_requests.clear();
  if (pending(overlapped)) xam::XMsgCancelIORequest(&overlapped, true);
  xam::AsyncAbandon(&overlapped);
  if (handle != 0) session_job_add_local(handle, user_index);
  pending_xuids.clear();
  owner = nullptr;
}

PlatformSession* platform_session_create() { return new (std::nothrow) PlatformSession; }

// Picks the flags by owner: type 2 replaces the base set, and the host flag is added on top of
// either. The state moves to kCreate only when the call started, so a refused client stays in
// kIdle, where start can try again.
void platform_session_start(PlatformSession* s) {
  set_user_contexts(s->user_index);
  uint32_t flags = oc::kPlatformSessionFlags;
  if (s->owner) {
    if (online_session_type_is_2()) flags = oc::kPlatformSessionFlagsType2;
    if (game_session_is_host(s->owner)) flags |= oc::kPlatformSessionHostFlag;
  }
  if (issue_create(s, flags, &s->info) == xam::kErrorIoPending) s->state = PlatformSession::kCreate;
}

void platform_session_start_probe(PlatformSession* s) {
  xam::XOverlappedClear(&s->overlapped);
  s->handle = 0;
  set_user_contexts(s->user_index);
  // The state advances even when the create is refused: keep_answer leaves the refusal in the
  // block, and the next update reads it as the probe's result. The info goes to probe_info, so the
  // later real create does not overwrite the id and key that session_id and session_key return.
  keep_answer(s, issue_create(s, oc::kPlatformSessionProbeFlags, &s->probe_info));
  s->state = PlatformSession::kProbeCreate;
}

// Without a handle nothing changes, not even the state. Otherwise updates end here, and the handle
// is kept for the destructor's leave. Clearing local_player also makes later host moves be
// ignored.
void platform_session_stop(PlatformSession* s) {
  if (s->handle == 0) return;
  s->local_player = nullptr;
  s->state = PlatformSession::kStopped;
}

bool platform_session_is_active(const PlatformSession* s) { return s->state == PlatformSession::kActive; }

void platform_session_publish(PlatformSession* s) {
  if (!s->owner || !(game_session_is_host(s->owner) || game_session_is_local(s->owner))) return;
  if (OnlineServices* online = online_services_existing()) {
    // Starts from the current record so the fields other than key and id survive, and both new
    // values arrive in one set call.
    SessionDescriptionRecord copy = online->session_record;
    std::memcpy(copy.key, s->info.key_exchange_key, sizeof copy.key);
    std::memcpy(copy.session_id, s->info.session_id, sizeof copy.session_id);
    online_services_set_session_record(online, copy);
  }
  // The id bytes are read big-endian: bytes 00 00 00 00 00 00 01 02 give 0x102.
  game_session_set_id(s->owner, NetValue64(load_be64(s->info.session_id)));
}

// Queues a leave only for a remote player of a session that has a handle; the local user's leave
// comes from the destructor.
void platform_session_player_removed(PlatformSession* s, SessionMember* player) {
  if (player && !object_is_local(&player->shared) && s->handle != 0) session_job_add_remote(s->handle, member_xuid(player));
}

// Queues a migrate for this machine's own user with a default info block, as there is no other
// host to follow. taking_host lets platform_session_migration_done tell this migrate from one that
// follows a new host.
void platform_session_take_host(PlatformSession* s) {
  if (!s->local_player || !s->owner || game_session_is_host(s->owner)) return;
  const SessionInfo received;
  session_job_add_details(s->handle, reinterpret_cast<const uint8_t*>(&received), s->user_index);
  s->migration_pending = 1;
  s->taking_host = 1;
}

namespace {

void announce_new_host(PlatformSession* s) {
  s->announce_pending = 0;
  platform_session_publish(s);
  BoundCall call;
  replicated_call_bind(&call, &s->owner->shared, &session_host_moved_handler);
  // The call also runs here: this machine has the info and follows nothing.
  const uint8_t pending = s->migration_pending;
  // While the flag is up platform_session_follow_host returns at once, so the local run queues no
  // second migrate. The earlier value is put back because a call from step may find it 0, whereas
  // one from platform_session_migration_done normally finds it 1.
  s->migration_pending = 1;
  replicated_call_send_session_info(&call, s->info);
  s->migration_pending = pending;
}

}  // namespace

void platform_session_follow_host(PlatformSession* s, const SessionInfo& info) {
  // A second move during a migrate, or one that arrives while the local player is missing or
  // leaving, is dropped and not queued.
  if (s->migration_pending || !s->local_player || s->local_player->leaving) return;
  s->migration_pending = 1;
  session_job_add_details(s->handle, reinterpret_cast<const uint8_t*>(&info), oc::kFollowHostUserIndex);
}

// On success the new info is adopted, then one of three paths runs: a new host that does not own
// the game session yet sets announce_pending for step to pick up, an owner announces now, and
// others just try to publish. On failure the old info stays. Both flags are cleared last, so
// either way a later migrate is possible.
void platform_session_migration_done(PlatformSession* s, uint32_t status, const SessionInfo& info) {
  if (status == 0) {
    s->info = info;
    s->published_info = s->info;
    if (s->taking_host && s->owner && !game_session_is_local(s->owner))
      s->announce_pending = 1;
    else if (s->owner && game_session_is_local(s->owner))
      announce_new_host(s);
    else
      platform_session_publish(s);
  }
  s->taking_host = 0;
  s->migration_pending = 0;
}

std::array<uint8_t, 8> platform_session_probe_id(const PlatformSession* s) {
  std::array<uint8_t, 8> id;
  std::memcpy(id.data(), s->probe_info.session_id, id.size());
  return id;
}

std::array<uint8_t, 16> platform_session_probe_key(const PlatformSession* s) {
  std::array<uint8_t, 16> key;
  std::memcpy(key.data(), s->probe_info.key_exchange_key, key.size());
  return key;
}

// A local player makes a client create its session; a host's create comes from its own updates. A
// remote player's id is only queued, and may arrive well before the session is active: the first
// active update joins all that have gathered.
void platform_session_player_added(PlatformSession* s, SessionMember* player) {
  if (object_is_local(&player->shared)) {
    s->local_player = player;
    if (s->owner && !game_session_is_host(s->owner)) platform_session_start(s);
    return;
  }
  s->pending_xuids.push_back(member_xuid(player));
}

void platform_session_update(PlatformSession* s) {
  const uint32_t state = s->state;
  // States past kActive, such as kStopped, need no work, so a late step after a stop is harmless.
  if (state > PlatformSession::kActive || state == PlatformSession::kUnused) return;
  if (state == PlatformSession::kIdle) {
    if (s->owner && game_session_is_host(s->owner)) platform_session_start_probe(s);
    return;
  }
  if (state == PlatformSession::kActive) {
    remote_join_step(s);
    return;
  }
  if (pending(s->overlapped)) return;
  // The wait flag costs nothing here, since the block was just seen not to be pending.
  const uint32_t result = xam::XGetOverlappedResult(&s->overlapped, nullptr, true);
  switch (state) {
    case PlatformSession::kProbeCreate: {
      if (result != 0) {
        notify_failure();
        return;
      }
      xam::XSessionHandleParams p;
      p.session = s->handle;
      keep_answer(s, session_message(xam::kMsgSessionDelete, &p, sizeof p, &s->overlapped));
      // Set even if the delete was refused; the answer kept in the block is then handled as the
      // delete's failure on the next update.
      s->state = PlatformSession::kProbeDelete;
      return;
    }
    case PlatformSession::kProbeDelete:
      if (result != 0) {
        notify_failure();
        return;
      }
      // The probe's handle is gone, so it is zeroed before the real create; should that fail to
      // get a handle, the destructor queues no leave for the deleted session.
      s->handle = 0;
      s->nonce = 0;
      platform_session_start(s);
      return;
    case PlatformSession::kCreate: {
      // A failed create or join stays where it is until stopped or destroyed.
      if (result != 0) return;
      // Only now has the create filled info, so this is the first moment the real id and key can
      // be published.
      platform_session_publish(s);
      s->published_info = s->info;
      s->state = PlatformSession::kLocalJoin;
      s->join_private_flags[0] = 0;
      s->join_user_indices[0] = s->user_index;
      xam::XOverlappedClear(&s->overlapped);
      xam::XSessionMembersParams p;
      p.session = s->handle;
      p.count = 1;
      p.user_indices = s->join_user_indices;
      p.private_slots = s->join_private_flags;
      keep_answer(s, session_message(xam::kMsgSessionJoinLocal, &p, sizeof p, &s->overlapped));
      return;
    }
    case PlatformSession::kLocalJoin:
      // Remote joins begin with the next update, because remote_join_step runs only in kActive.
      if (result == 0) s->state = PlatformSession::kActive;
      return;
    default:
      return;
  }
}

void PlatformSession::step() {
  // Catches the case where ownership came after the migrate had finished; the flag is cleared
  // inside, so the announcement goes out once.
  if (announce_pending && owner && game_session_is_local(owner)) announce_new_host(this);
  platform_session_update(this);
}
void PlatformSession::leave(SessionMember*) { platform_session_stop(this); }
bool PlatformSession::ready() { return platform_session_is_active(this); }
// True only after a stop: a session still in kIdle has yet to start and answers false.
bool PlatformSession::idle() { return state == kStopped; }
void PlatformSession::start() {
  // The host's own steps create its session.
  if (state == kIdle && !(owner && game_session_is_host(owner))) platform_session_start(this);
}
void PlatformSession::member_created(SessionMember* member) {
  if (member) platform_session_player_added(this, member);
}
void PlatformSession::member_left(SessionMember* member) { platform_session_player_removed(this, member); }
void PlatformSession::register_members(SharedObject* object) { platform_session_register_members(this, object); }
void PlatformSession::take_host() { platform_session_take_host(this); }
std::array<uint8_t, 8> PlatformSession::session_id() const { return platform_session_probe_id(this); }
std::array<uint8_t, 16> PlatformSession::session_key() const { return platform_session_probe_key(this); }

std::array<uint8_t, 8> SessionComponent::session_id() const {
  std::array<uint8_t, 8> id{};
  if (const OnlineServices* online = online_services_existing())
    std::memcpy(id.data(), online->session_record.session_id, id.size());
  return id;
}

// Without the online services result is left as the caller passed it.
void session_record_forward(NetRef<NetObject>* result, void* receiver, NetRef<NetObject> held) {
  NetRef<NetObject> reference(held.get());
  if (const OnlineServices* online = online_services_existing())
    net_make_record_object(result, online->session_record, std::move(reference));
  held.release();
}

void SessionComponent::forwarded_call(NetRef<NetObject>* result, void* receiver, NetRef<NetObject> held) {
  session_record_forward(result, receiver, std::move(held));
}

std::array<uint8_t, 16> SessionComponent::session_key() const {
  // Zeroed first, so a caller gets 16 zero bytes when there are no services.
  std::array<uint8_t, 16> key{};
  if (const OnlineServices* online = online_services_existing())
    std::memcpy(key.data(), online->session_record.key, key.size());
  return key;
}

}  // namespace vantor
