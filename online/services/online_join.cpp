// Joining another player's game and keeping the local session: the join
// request through the service, the session search and its candidates, the
// connect operation that registers a candidate's key and starts the
// datagram session towards it, the end of that operation with its lost-link
// messages, hosting, publication of the local session and the online id,
// and leaving.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <spdlog/spdlog.h>

#include "core/network/net_interfaces.h"
#include "core/session/game_session.h"
#include "core/objects/hashes.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "core/session/session_services.h"
#include "kiln/kernel/xnet.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/p2p/net_session.h"
#include "net/p2p/net_singleton.h"
#include "net/security.h"
#include "online/constants.h"
#include "online/people/friends.h"
#include "online/platform/platform_services.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"

namespace vantor {

namespace oc = online_constants;
namespace nc = net_constants;
namespace kk = kiln::kernel;

// ---- search results ----------------------------------------------------------

namespace {

// A block shorter than the field passes, and its size goes to length when the caller gives one.
// Length is written only on success.
bool read_exact_blob(NetByteBuffer* b, uint8_t* dest, uint32_t capacity, uint32_t* length) {
  uint32_t size = capacity;
  // A block longer than its field is refused, not cut.
  if (!bytebuffer_read_blob(b, dest, &size) || size > capacity) return false;
  if (length) *length = size;
  return true;
}

}  // namespace

// The fields are read in the order in which write puts them out, so the two must change together.
// Everything lands in a local record first and this object is assigned only after the last id, so
// a failed read leaves the old contents untouched.
bool SearchResult::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  SearchResult r;
  if (!b || !bytebuffer_read_u64(b, &r.host_id) ||
      !read_exact_blob(b, r.host_block, sizeof r.host_block, &r.host_block_length) ||
      !bytebuffer_read_u32(b, &r.key_word) || !bytebuffer_read_u32(b, &r.slot_count) ||
      !bytebuffer_read_u32(b, &r.player_count) || !bytebuffer_read_u32(b, &r.version_hash) ||
      !read_exact_blob(b, r.key_exchange_key, sizeof r.key_exchange_key, nullptr) ||
      !read_exact_blob(b, r.key_id, sizeof r.key_id, nullptr) ||
      !bytebuffer_read_string(b, r.host_name, sizeof r.host_name) || !bytebuffer_read_u32(b, &r.open_state) ||
      !bytebuffer_read_u32(b, &r.session_state))
    return false;
  // The ids carry no count in the stream: the whole array is read, and write puts out the whole
  // array too, unused entries included.
  for (uint64_t& id : r.player_ids)
    if (!bytebuffer_read_u64(b, &id)) return false;
  search_result_assign(this, r);
  return true;
}

bool SearchResult::write(NetByteBuffer* b) const {
  // The words are written in their plain form: the reader takes only a
  // number, and an all-ones word (a version hash or a state) must read back.
  bool ok = bytebuffer_write_u64(b, host_id) && bytebuffer_write_blob(b, host_block, host_block_length) &&
            bytebuffer_write_u32_raw(b, key_word) && bytebuffer_write_u32_raw(b, slot_count) &&
            bytebuffer_write_u32_raw(b, player_count) && bytebuffer_write_u32_raw(b, version_hash) &&
            bytebuffer_write_blob(b, key_exchange_key, sizeof key_exchange_key) &&
            bytebuffer_write_blob(b, key_id, sizeof key_id) && bytebuffer_write_text(b, host_name, sizeof host_name) &&
            bytebuffer_write_u32_raw(b, open_state) && bytebuffer_write_u32_raw(b, session_state);
  // Once ok is false nothing more is written, but the fields already written are not taken back,
  // so false can mean a partial record in the buffer.
  for (uint64_t id : player_ids) ok = ok && bytebuffer_write_u64(b, id);
  return ok;
}

// Copies only the host part. The target keeps its version hash, name, keys, states and player ids,
// which matters to host_description_assign.
void search_result_base_assign(SearchResult* d, const SearchResult& s) {
  d->host_id = s.host_id;
  std::memcpy(d->host_block, s.host_block, sizeof d->host_block);
  d->host_block_length = s.host_block_length;
  d->key_word = s.key_word;
  d->slot_count = s.slot_count;
  d->player_count = s.player_count;
}

void search_result_assign(SearchResult* d, const SearchResult& s) {
  // memcpy must not be given overlapping ranges, so assigning a record to itself has to return
  // before the first copy.
  if (d == &s) return;
  search_result_base_assign(d, s);
  d->version_hash = s.version_hash;
  std::memcpy(d->host_name, s.host_name, sizeof d->host_name);
  // Ends the name even when the source filled every byte of the field.
  d->host_name[sizeof d->host_name - 1] = 0;
  std::memcpy(d->key_exchange_key, s.key_exchange_key, sizeof d->key_exchange_key);
  std::memcpy(d->key_id, s.key_id, sizeof d->key_id);
  d->open_state = s.open_state;
  d->session_state = s.session_state;
  std::memcpy(d->player_ids, s.player_ids, sizeof d->player_ids);
}

void host_description_assign(SearchResult* target, const SearchResult& source) {
  search_result_base_assign(target, source);
}

// ---- helpers -----------------------------------------------------------------

namespace {

// The services' member record: the library's base, a word and a block.
class OnlineMemberRecord : public NetMemberRecord {
 public:
  uint32_t word = 0;
  uint8_t block[64] = {};
};

// online_join_install registers the address of the one instance below, which is therefore a
// namespace-scope object that lives as long as the program.
class OnlineRecordFactory : public NetMemberRecordFactory {
 public:
  NetRef<NetMemberRecord> make_record() override { return net_make<OnlineMemberRecord>(); }
};
OnlineRecordFactory g_factory;

// A missing task reads as failed, so search_poll and session_task_poll treat a request that was
// never made like one that failed, instead of waiting for it.
uint32_t task_status(const NetRef<NetRequest>& task) { return task ? task->request_poll() : kRequestFailed; }

void queue(OnlineServices* s, OnlineAction start, OnlineAction poll, const char* name, uint8_t may_drop) {
  online_services_request_pending(s, start, poll, name, may_drop);
}

// Comes back null when there is no network singleton. Hosting then fails in
// online_connection_open, and online_session_describe writes an address block of length 0.
NetRef<NetPeerAddress> own_peer(OnlineServices* s) {
  NetRef<NetPeerAddress> own;
  if (s->net_singleton) net_title_address_get(&own, s->net_singleton);
  return own;
}

}  // namespace

// Hands over a raw pointer with no reference added here, unlike make_record, which returns a
// NetRef.
NetObject* service_object_create() { return new OnlineMemberRecord; }

// The checksum of the first text is carried on over the second. search_poll compares it with the
// hash in each result and passes over sessions that have another one.
uint32_t online_version_hash(const OnlineServices*) {
  uint32_t crc = crc32_compute(oc::kVersionTextA, uint32_t(std::strlen(oc::kVersionTextA)));
  return crc32_update(crc, oc::kVersionTextB, std::strlen(oc::kVersionTextB));
}

// The two constants together must fit in 16 characters, since the buffer holds 17 bytes with the
// terminator.
uint32_t session_kind_id() {
  char text[17] = {};
  net_snprintf(text, sizeof text, "%s%s", oc::kSessionKindA, oc::kSessionKindB);
  return crc32_compute(text, uint32_t(std::strlen(text)));
}

// ---- queuing -----------------------------------------------------------------

void online_services_request_join(OnlineServices* s) {
  // The link value is what the join request is made with; at 0 there is nothing to ask for and
  // nothing is queued.
  if (s->link_status != 0) queue(s, &OnlineServices::join_start, &OnlineServices::join_poll, oc::kOpJoin, 1);
}

// The search by the link value is the search operation's own first path.
uint8_t online_services_request_search(OnlineServices* s) {
  // Without a link value, eligible refuses every result at request state 2, so a search could
  // never yield a candidate. Hosting is queued at once, and the return value 1 tells the caller
  // so.
  if (s->link_status == 0 && s->request_state == 2) {
    online_services_request_session_op(s);
    return 1;
  }
  queue(s, &OnlineServices::search_start, &OnlineServices::search_poll, oc::kOpSearch, 1);
  return 0;
}

void online_services_request_connect(OnlineServices* s) {
  queue(s, &OnlineServices::connect_start, &OnlineServices::connect_poll, oc::kOpConnectSession, 1);
}

// Key registration is the connect operation's start.
void online_services_queue_key_registration(OnlineServices* s) {
  queue(s, &OnlineServices::key_registration_start, &OnlineServices::connect_poll, oc::kOpConnectSession, 1);
}

void online_services_request_session_op(OnlineServices* s) {
  queue(s, &OnlineServices::session_create_start, &OnlineServices::session_create_poll, oc::kOpSessionCreate, 1);
}

void online_services_request_session_task(OnlineServices* s) {
  queue(s, &OnlineServices::session_task_start, &OnlineServices::session_task_poll, oc::kOpSessionTask, 0);
}

void online_services_request_id_task(OnlineServices* s) {
  queue(s, &OnlineServices::id_task_start, &OnlineServices::id_task_poll, oc::kOpIdTask, 0);
}

void online_services_queue_session_update(OnlineServices* s) {
  queue(s, &OnlineServices::session_update_start, &OnlineServices::session_update_poll, oc::kOpSessionUpdate, 0);
}

// The handlers are those of the session update and only the operation's name differs, so this
// operation works on update_task too.
void online_services_queue_flag_operation(OnlineServices* s) {
  // The session's flag operation runs while a local game session exists.
  if (s->session_peer && s->session_peer->creator)
    queue(s, &OnlineServices::session_update_start, &OnlineServices::session_update_poll, oc::kOpFlag, 0);
}

// An update publishes the local session's description again (its players
// and open state change while it runs).
void OnlineServices::session_update_start(BoundOperation* op) {
  // An earlier task is dropped first, so the test at the end sees only a task made by this call.
  update_task.release();
  if (session_peer && online_handle) {
    // For a local-only session with_name is 0, and the description keeps the host name and session
    // state it already had.
    online_session_describe(this, game_session_local_only(session_peer) ? 0 : 1);
    update_task = net_context_session_task(net_context, session_info, online_id.value);
  }
  if (!update_task) op->state = kOperationDone;
}

void OnlineServices::session_update_poll(BoundOperation* op) {
  // A failed update ends the operation just as a completed one does; no message is raised and
  // nothing is tried again.
  if (task_status(update_task) < kRequestCompleted) return;
  update_task.release();
  op->state = kOperationDone;
}

// Only the host part is taken over, so the keys and version hash in session_info stay. host_word
// follows the key word, as it does in connect_start.
void OnlineServices::online_services_adopt_host(const SearchResult& description) {
  host_description_assign(&session_info, description);
  host_word = description.key_word;
}

// ---- the join chain ----------------------------------------------------------

void OnlineServices::join_start(BoundOperation* op) {
  // A request needs a link value, a network context and that context in its ready state. If one is
  // missing, or no request comes back, control falls through to the not-found message, and
  // link_status is cleared so that later searches are not tied to this link.
  if (link_status != 0 && net_context && net_context->net_context_state() == kNetContextReady) {
    // The result is a member because the request outlives this call. Resetting it keeps join_poll
    // from reading a host id left by an earlier join.
    join_result = NetJoinResult{};
    join_request = net_context_join_request(net_context, link_status, &join_result, 1);
    if (join_request) return;
  }
  online_operation_finish(op, oc::kMessageSessionNotFound, 0);
  link_status = 0;
}

// On success link_status changes its meaning: until now it held the value the join was asked with,
// afterwards it holds the host's id, which search_start looks up. A host id of 0 counts as not
// found, like a failed request.
void OnlineServices::join_poll(BoundOperation* op) {
  if (!join_request) return;
  const uint32_t status = task_status(join_request);
  if (status == kRequestCompleted) {
    const uint64_t host = join_result.host_id();
    join_request.release();
    if (host != 0) {
      // Set before the search is queued, because online_services_request_search reads it to choose
      // between searching and hosting.
      link_status = host;
      online_services_request_search(this);
      op->state = kOperationDone;
    } else {
      online_services_set_link_status(this, 0);
      online_operation_finish(op, oc::kMessageSessionNotFound, 0);
    }
  } else if (status >= kRequestFailed) {
    join_request.release();
    online_operation_finish(op, oc::kMessageSessionNotFound, 0);
    link_status = 0;
  }
}

// Takes one of two searches: an open one when there is no link value and the request state is not
// 1, otherwise one by user ids for friends' games or the linked host. If there is no id to look
// for, it ends in a message or in hosting. match_phase stays 1 until search_poll sees the
// operation end.
void OnlineServices::search_start(BoundOperation* op) {
  match_phase = 1;
  const uint32_t version = online_version_hash(this);
  (void)version;
  // The candidates are pointers into search_results, so they are emptied before assign replaces
  // the elements.
  candidates.clear();
  search_results.assign(oc::kSearchCapacity, SearchResult{});
  // The slots point at the elements of search_results and are used after this call returns, so
  // neither vector may be resized while the request runs.
  std::vector<NetSerialValue*>& destinations = search_slots;
  destinations.clear();
  for (SearchResult& r : search_results) destinations.push_back(&r);
  if (request_state != 1 && link_status == 0) {
    task_b = net_context_search_request(net_context, oc::kSearchKind, 0, oc::kSearchCapacity, destinations.data());
    if (!task_b) online_operation_finish(op, oc::kMessageSearchFailed, 0);
    return;
  }
  // Friends' games, or the game of the link value.
  friends_list_refresh(online_game_services().active_user_slot());
  // Works on a copy, so that adding the linked host below does not change the shared friends list.
  FriendsList copy = friends_list;
  // An empty list, or one whose second flag is 0, is searched only for the sake of a link value.
  // Without one the operation ends with the nothing-to-search message.
  if ((!copy.entries.empty() && copy.second_flag != 0) || link_status != 0) {
    if (link_status != 0) {
      TextRecord128 linked;
      linked.user_id = link_status;
      copy.entries.push_back(linked);
    }
    // Entries without an id are left out, so the ids can be empty although the list is not: two
    // friends with a user_id of 0 give none.
    search_ids.clear();
    for (const TextRecord128& f : copy.entries)
      if (f.user_id != 0) search_ids.push_back(f.user_id);
    if (!search_ids.empty()) {
      task_b = net_context_search_by_ids(net_context, search_ids.data(), uint32_t(search_ids.size()),
                                         destinations.data(), oc::kSearchCapacity);
      if (!task_b) online_operation_finish(op, oc::kMessageSearchFailed, 0);
      return;
    }
    if (link_status != 0) {
      link_status = 0;
      online_operation_finish(op, oc::kMessageSessionNotFound, 0);
    } else {
      // No friend to look for: this player hosts.
      op->state = kOperationDone;
      online_services_request_session_op(this);
    }
    return;
  }
  online_operation_finish(op, oc::kMessageNothingToSearch, 0);
}

namespace {

// A session one of whose players is a friend of user 0.
bool has_friend_player(const SearchResult& r) {
  for (const TextRecord128& f : friends_list.entries)
    for (uint64_t id : r.player_ids)
      if (id == f.user_id) return true;
  return false;
}

// A link value overrides the other tests. Without one the request state decides: 0 looks at the
// session's state, its open state and perhaps its players; 1 takes sessions of open state 0 unless
// their session state is 2; 2 takes none; any other value takes all.
bool eligible(const OnlineServices* s, const SearchResult& r) {
  if (s->link_status != 0) return true;
  switch (s->request_state) {
    case 0:
      if (r.session_state == 0) return r.open_state == 0;
      if (r.session_state == 1) return r.open_state == 0 && has_friend_player(r);
      // Session state 2 is refused here, as 2 > 2 is false, while 3 and above pass whatever their
      // open state.
      return r.session_state > 2;
    case 1: return r.session_state != 2 && r.open_state == 0;
    case 2: return false;
    default: return true;
  }
}

}  // namespace

// Filters the replies and moves the chain on: candidates lead to the connect operation, and an
// empty list leads to hosting, or to the not-found message if a link value was set. A cancelled
// search ends without a message. Any other status leaves the operation to the next poll.
void OnlineServices::search_poll(BoundOperation* op) {
  const uint32_t status = task_status(task_b);
  if (status == kRequestCompleted) {
    const uint32_t version = online_version_hash(this);
    candidates.clear();
    // has_friend_player compares against this list, so it is refreshed before the results are
    // judged.
    friends_list_refresh(0);
    // The reply count may be larger than the number of slots handed out; the smaller of the two
    // bounds the loop.
    const uint32_t found = task_b->reply_count < search_results.size() ? task_b->reply_count : uint32_t(search_results.size());
    for (uint32_t i = 0; i < found; ++i) {
      SearchResult& r = search_results[i];
      if (!eligible(this, r) || r.version_hash != version) continue;
      // A link value lifts the key word test but not the version test above.
      if (link_status != 0 || r.key_word == request_key_word) candidates.push_back(&r);
    }
    task_b.release();
    if (!candidates.empty()) {
      online_services_request_connect(this);
      op->state = kOperationDone;
    } else if (link_status != 0) {
      online_operation_finish(op, oc::kMessageSessionNotFound, 0);
    } else {
      // Nobody to join: this player hosts.
      op->state = kOperationDone;
      online_services_request_session_op(this);
    }
  } else if (status == kRequestFailed || status == kRequestTimedOut) {
    task_b.release();
    online_operation_finish(op, oc::kMessageSearchFailed, 0);
  } else if (status == kRequestCancelled) {
    task_b.release();
    op->state = kOperationDone;
  }
  if (op->state == kOperationMessage || op->state == kOperationDone) {
    match_phase = 0;
    // While candidates remain the link value is kept, because connection_end_step needs it to
    // choose between a message and hosting.
    if (candidates.empty()) link_status = 0;
  }
}

// ---- the connect operation ---------------------------------------------------

bool online_connection_open(OnlineServices* s, const SearchResult* description, uint8_t own_session) {
  // One session exists at a time. The earlier one has to be closed before connection and
  // session_peer are overwritten, since online_session_close releases both through these pointers.
  if (s->connection) online_session_close(s);
  NetSession* c = new NetSession;
  if (!c) return false;
  // This is the services' own reference; online_session_close gives it back.
  net_ref_add(c);
  s->connection = c;
  s->session_peer = game_session_create(c, own_session);
  // The game session follows its network session's state and host role.
  if (s->session_peer) net_session_add_listener(c, s->session_peer);
  s->record.game_session = s->session_peer;
  if (SessionManager* manager = session_manager_get()) session_add_handler(c, manager);
  NetRef<NetPeerAddress> own = own_peer(s);
  NetRef<NetPeerAddress> host;
  // A host starts the session with its own address. A joiner decodes the one in the description,
  // whose block must be exactly kPeerWireSize bytes long; another length or a failed decoding
  // leaves host null, and the start is given up below.
  if (own_session) {
    host = own;
  } else if (description && description->host_block_length == kPeerWireSize) {
    host = net_make<NetPeerAddress>();
    if (host && !peer_address_from_wire(host.get(), own, description->host_block, kPeerWireSize)) host.release();
  }
  kk::XNKID kid;
  kk::XNKEY key;
  if (description) {
    std::memcpy(kid.ab, description->key_id, sizeof kid.ab);
    std::memcpy(key.ab, description->key_exchange_key, sizeof key.ab);
  }
  // Failure does not undo what was built above: connection and session_peer stay set until
  // online_session_close takes them down.
  if (!host || !session_start(c, host, &kid, &key, nullptr)) {
    NET_LOG(1, nc::kChannelSession, "online: the session could not start");
    return false;
  }
  // A host looks for an item of the kind it asked for, a joiner for one of the kind the host
  // published.
  const uint32_t wanted = own_session ? s->request_key_word : (description ? description->key_word : 0);
  std::vector<DataRegistryEntry> registry;
  session_services()->data_registry(&registry);
  for (const DataRegistryEntry& e : registry) {
    if (!e.enabled || !e.resolvable || e.kind != wanted) continue;
    // The item is only stored: the remote call that sets it starts play.
    if (s->session_peer && e.id) session_lobby_select(s->session_peer, e.id);
    // The first enabled, resolvable entry of the wanted kind ends the loop, even if its id is 0
    // and nothing was selected.
    break;
  }
  return true;
}

// Takes down the game session, then the connection, then the key registration, and can be called
// with nothing open because each part is tested first. The key is unregistered by the id in
// session_info, so the description must be cleared last.
void online_session_close(OnlineServices* s) {
  s->session_open = 0;
  s->session_id = 0;
  s->key_entries.clear();
  if (s->session_peer) {
    // A session already left, or reset once its links closed, has nothing
    // to close: leaving it again only draws the library's warning.
    const uint32_t state = s->connection ? session_get_state(s->connection) : 0;
    if (state != 0 && state != 8) s->connection->close();
    // The record may refer to another game session by now; only a pointer to the one about to be
    // deleted is cleared.
    if (s->record.game_session == s->session_peer) s->record.game_session = nullptr;
    game_session_delete(s->session_peer, 1);
    s->session_peer = nullptr;
  }
  if (s->connection) {
    if (SessionManager* manager = session_manager_get()) s->connection->handlers.remove_value(manager);
    // The pointer moves into the holder and the member is cleared before the release, so code that
    // runs during the release finds no connection here.
    RefHolder holder{s->connection};
    s->connection = nullptr;
    ref_release(&holder);
  }
  if (s->net_singleton && net_singleton_existing()) {
    kk::XNKID kid;
    std::memcpy(kid.ab, s->session_info.key_id, sizeof kid.ab);
    const kk::XNKID none{};
    if (std::memcmp(kid.ab, none.ab, 8) != 0) (void)xnet_key_unregister(nullptr, &kid);
  }
  search_result_assign(&s->session_info, SearchResult{});
}

void online_services_forget_key(OnlineServices* s, uint32_t key) { s->key_map.erase(key); }

// Takes the first candidate off the list and opens a session towards it. Each attempt shortens the
// list by one, so three candidates give at most three attempts before connection_end_step turns to
// a message or to hosting.
void OnlineServices::connect_start(BoundOperation* op) {
  match_phase = 2;
  if (session_open || candidates.empty()) {
    connection_end_step(this, op);
    return;
  }
  SearchResult* c = candidates.front();
  kk::XNKID kid;
  kk::XNKEY key;
  std::memcpy(kid.ab, c->key_id, sizeof kid.ab);
  std::memcpy(key.ab, c->key_exchange_key, sizeof key.ab);
  (void)xnet_key_register(nullptr, &kid, &key);
  SearchResult chosen;
  search_result_assign(&chosen, *c);
  candidates.erase(candidates.begin());
  // From here on session_info must carry the chosen key id, because online_session_close
  // unregisters the key by it.
  search_result_assign(&session_info, chosen);
  host_word = chosen.key_word;
  // The request state follows the session being joined. If the attempt fails and the player hosts
  // instead, online_session_describe can publish this value.
  request_state = chosen.session_state;
  (void)online_connection_open(this, &session_info, 0);
  net_time_clear(&poll_time);
}

void OnlineServices::key_registration_start(BoundOperation* op) { connect_start(op); }

// Closes the failed attempt and picks what follows: the next candidate, a message if a link value
// was set, or hosting. connect_poll clears link_status only after this step has read it.
void connection_end_step(OnlineServices* s, BoundOperation* op) {
  s->session_open = 0;
  online_session_close(s);
  net_time_clear(&s->poll_time);
  if (!s->candidates.empty()) {
    // Waiting with restart set asks for the start handler again, and connect_start then takes the
    // next candidate.
    op->state = kOperationWaiting;
    op->restart = 1;
  } else if (s->link_status != 0) {
    // Reasons 1 and 2 have messages of their own; any other value, 0 included, gives the not-found
    // message.
    const uint32_t message = s->link_failure_reason == 1   ? oc::kMessageLinkLostA
                             : s->link_failure_reason == 2 ? oc::kMessageLinkLostB
                                                           : oc::kMessageSessionNotFound;
    online_operation_finish(op, int32_t(message), 0);
  } else {
    // No candidate took the player: it hosts.
    online_services_request_session_op(s);
    op->state = kOperationDone;
  }
}

// An open hosted session, or a connection in state 0, 6, 7 or 8, sends control to
// connection_end_step. A missing connection or a closing game session ends the operation with no
// further attempt. In other states it goes on polling.
void OnlineServices::connect_poll(BoundOperation* op) {
  if (session_open) {
    connection_end_step(this, op);
  } else if (!connection || (session_peer && game_session_closing(session_peer))) {
    op->state = kOperationDone;
  } else {
    const uint32_t state = connection->state;
    if (state == 0 || state == 6 || state == 7 || state == 8) connection_end_step(this, op);
  }
  // An attempt that is to be restarted is in the waiting state here, so it keeps its link value
  // and match phase.
  if (op->state == kOperationMessage || op->state == kOperationDone) {
    if (candidates.empty()) link_status = 0;
    match_phase = 0;
  }
}

// Hosting: the services' own session with a fresh key pair, made only
// while a local participant is there to take it; the record stays pending
// until the session is ready or its time runs out. The game session
// publishes itself: its first synchronised step queues the session task,
// which waits for the platform session.
void OnlineServices::session_create_start(BoundOperation* op) {
  // Can run several times for one creation. The first run that finds a local participant makes the
  // keys and opens the session; later runs, asked for through restart, only check whether the
  // session is ready or too much time has passed.
  match_phase = 3;
  if (!connection) {
    session_kind = session_kind_id();
    // Returns without asking for a restart; session_create_poll does that once a local participant
    // exists.
    if (!session_services()->play_record_local()) return;
    net_random_bytes(session_info.key_id, sizeof session_info.key_id);
    net_random_bytes(session_info.key_exchange_key, sizeof session_info.key_exchange_key);
    kk::XNKID kid;
    kk::XNKEY key;
    std::memcpy(kid.ab, session_info.key_id, sizeof kid.ab);
    std::memcpy(key.ab, session_info.key_exchange_key, sizeof key.ab);
    (void)xnet_key_register(nullptr, &kid, &key);
    // A separate copy is passed, so the description being read does not depend on session_info,
    // which closing a session empties.
    const SearchResult own = session_info;
    // A session that does not start never becomes ready: the time-out
    // below ends it.
    (void)online_connection_open(this, &own, 1);
    search_result_assign(&session_info, own);
    // In connect_start and connect_poll this flag leads to connection_end_step, which closes the
    // hosted session before a candidate is tried.
    session_open = 1;
    op->restart = 1;
    // The time-out counts from the opening of the session, not from the moment the creation was
    // queued.
    net_time_now(&session_tick);
    return;
  }
  if (session_peer && !game_session_a_ready(session_peer)) {
    if (net_time_elapsed(&session_tick) > oc::kSessionCreateTimeoutSeconds) {
      spdlog::warn("online: the hosted session did not become ready in time");
      online_operation_finish(op, oc::kMessageSessionTimedOut, 0);
      online_services_leave_session(this);
    } else {
      op->restart = 1;
    }
    return;
  }
  net_time_now(&poll_time);
  op->state = kOperationDone;
}

// A creation that found no local participant runs on until one can host.
void OnlineServices::session_create_poll(BoundOperation* op) {
  // With neither a connection nor a participant no branch is taken, and the operation stays as it
  // is until the next poll.
  if (!connection && session_services()->play_record_local()) {
    op->state = kOperationWaiting;
    op->restart = 1;
  } else if (connection) {
    op->state = kOperationDone;
  }
}

// ---- publication -------------------------------------------------------------

void online_session_describe(OnlineServices* s, uint8_t with_name) {
  // The description is refreshed in place. The host id and both keys are not touched, and without
  // a session the key word, open state and player ids keep their earlier values as well.
  SearchResult& d = s->session_info;
  if (with_name) {
    std::memset(d.host_name, 0, sizeof d.host_name);
    const char* name = session_services()->user_display_name(0);
    // At most one byte less than the field is copied into the cleared buffer, so the name ends in
    // a zero byte and nothing of a longer old name remains.
    std::strncpy(d.host_name, name ? name : "", sizeof d.host_name - 1);
    d.session_state = s->request_state;
  }
  NetRef<NetPeerAddress> own = own_peer(s);
  if (own && peer_address_write(own.get(), d.host_block, sizeof d.host_block)) {
    d.host_block_length = oc::kHostBlockLength;
  } else {
    std::memset(d.host_block, 0, 255);
    // online_connection_open accepts only a block of kPeerWireSize bytes, so a joiner takes length
    // 0 as no address.
    d.host_block_length = 0;
  }
  d.slot_count = oc::kSessionSlots;
  d.player_count = 1;
  d.version_hash = online_version_hash(s);
  if (s->session_peer && s->connection) {
    d.key_word = s->request_key_word;
    std::vector<SessionMember*> players;
    game_session_roster_members(s->session_peer, &players);
    // With an empty roster the count comes from the network session, while the player ids below
    // stay 0.
    d.player_count = players.empty() ? uint32_t(s->connection->member_count()) : uint32_t(players.size());
    d.open_state = game_session_open_state(s->session_peer);
    std::memset(d.player_ids, 0, sizeof d.player_ids);
    // The id array has a fixed length; players beyond it are counted but not listed.
    const size_t listed = std::min(players.size(), std::size(d.player_ids));
    for (size_t i = 0; i < listed; ++i) d.player_ids[i] = member_xuid(players[i]);
  }
}

// Asks for a restart until the game session is ready, then describes it and hands the description
// to the network context. Without online_handle no task is made, and session_task_poll takes that
// as a failure.
void OnlineServices::session_task_start(BoundOperation* op) {
  if (!session_peer) {
    op->state = kOperationDone;
    return;
  }
  // No joiner finds the session before its platform session is made.
  if (!game_session_a_ready(session_peer)) {
    op->restart = 1;
    return;
  }
  task_c.release();
  online_session_describe(this, game_session_local_only(session_peer) ? 0 : 1);
  if (online_handle) task_c = net_context_session_task(net_context, session_info, online_id.value);
}

// On success the online id goes to the game session; if that session has gone in the meantime, an
// id task is queued for the id instead. A failure ends the operation without a message.
void OnlineServices::session_task_poll(BoundOperation* op) {
  const uint32_t status = task_status(task_c);
  if (status == kRequestCompleted) {
    task_c.release();
    if (session_peer) game_session_set_id(session_peer, online_id);
    else online_services_request_id_task(this);
    op->state = kOperationDone;
  } else if (status >= kRequestFailed) {
    task_c.release();
    op->state = kOperationDone;
  }
}

// Needs only the online id, so it can run after the game session is gone.
void OnlineServices::id_task_start(BoundOperation* op) {
  if (online_handle) task_a = net_context_id_task(net_context, online_id.value);
  if (!task_a) op->state = kOperationDone;
}

void OnlineServices::id_task_poll(BoundOperation* op) {
  if (task_status(task_a) >= kRequestCompleted) {
    task_a.release();
    op->state = kOperationDone;
  }
}

// Anything but a completed request counts as failed, including an object of another type, for
// which the cast gives null.
void OnlineServices::session_event(NetRef<NetObject> holder) {
  auto* request = dynamic_cast<NetRequest*>(holder.get());
  const bool ok = request && request->request_poll() == kRequestCompleted;
  online_services_notify_listeners(this, 1, ok ? oc::kMessageSessionEventOk : oc::kMessageSessionFailed);
}

// Writes a code of 1, 2 or -1 and returns 1 only for -1. An address state of 8 or more gives 1
// without a look at the session. Otherwise -1 needs an open state of 0 together with a session
// that is not ready or is above the rating limit. With no session at all, ready and open are both
// false, which also gives -1.
uint32_t OnlineServices::readiness_code_report(NetRef<NetObject> holder, NetByteBuffer* stream) {
  holder.release();
  if (!service_query || !net_singleton) return 0;
  int32_t code = 2;
  if (net_title_address_state(net_singleton) >= 8) {
    code = 1;
  } else {
    const bool ready = session_peer && game_session_a_ready(session_peer);
    // Converted before dividing, because integer division would give 0 for a session that is not
    // full: 3 players in 4 slots must give 0.75.
    const float rating = float(session_info.player_count) / float(oc::kSessionSlots);
    const bool open = session_peer && game_session_open_state(session_peer);
    if ((!ready || rating > oc::kReadinessRatingLimit) && !open) code = -1;
  }
  if (stream) bytebuffer_write_u32_raw(stream, uint32_t(code));
  return code == -1 ? 1 : 0;
}

// Leaves queued operations and the link value alone; online_services_leave deals with those as
// well.
void online_services_leave_session(OnlineServices* s) {
  s->registrants.clear();
  online_session_close(s);
}

void online_services_leave(OnlineServices* s) {
  // The search is cancelled while its reference is still held; task_b is released further down.
  if (s->online_handle && s->task_b && s->task_b->request_poll() != kRequestNew) request_cancel(s->task_b.get());
  online_services_drop_marked(s, &s->pending_operations);
  online_services_drop_marked(s, &s->active_operations);
  s->aux_task.release();
  s->update_task.release();
  s->task_b.release();
  online_session_close(s);
  s->link_status = 0;
}

// Has to run before the library makes the member records that are to be of the services' own type.
void online_join_install() { member_record_factory_set(&g_factory); }

}  // namespace vantor
