/*
 * Forms and keeps a group of consoles that are all linked to each other, with one of them (role 0)
 * hosting. A joiner opens a link to the host (state 1), sends its request and waits (2), links to
 * the members named in the reply (3), then adds its own record and announces it. Each console
 * sends a checksum of its member list; while the checksums differ the state is 4, and when they
 * match it is 5, the only state in which the host admits the next joiner. Link events and messages
 * drive these steps, so the session must be both a listener of its links and an observer of the
 * connection host.
 */
#include "net/p2p/net_session.h"

#include <cstring>
#include <vector>

#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/p2p/net_singleton.h"

namespace vantor {

namespace nc = net_constants;
namespace kk = kiln::kernel;

// ---- member records --------------------------------------------------------

void NetMemberRecord::checksum_write(NetRef<NetBitSet> stream) {
  if (stream) bitset_write_u32(stream.get(), checksum);
}

bool NetMemberRecord::checksum_read(NetRef<NetBitSet> stream) {
  uint32_t value = 0;
  // The stored checksum changes only after a complete read; a message that does not read leaves
  // the old value.
  if (!stream || !bitset_read_u32(stream.get(), &value)) return false;
  checksum = value;
  return true;
}

bool NetMemberRecord::checksum_accept(NetRef<NetMemberRecord> other) { return other && other->checksum == checksum; }

void NetMemberRecord::checksum_take_member_list(NetRefArray<NetMemberRecord>* records) {
  uint32_t sum = 0;
  for (uint32_t i = 0; i < records->count; ++i) {
    NetMemberRecord* r = records->data[i].get();
    // The position weighs each hash, so the same members in another order give another sum: hashes
    // 10 and 20 give 1*10 + 2*20 = 50, swapped they give 40. All consoles must therefore keep
    // their records in the same order. The sum wraps at 32 bits, and a record without a link or
    // peer adds nothing but still takes up its position.
    if (r && r->link && r->link->peer()) sum += (i + 1) * r->link->peer()->hash;
  }
  checksum = sum;
  // Empties the caller's array, so session_give_member_list passes a copy and not the live list.
  records->clear();
}

void member_set_link(NetMemberRecord* record, NetRef<NetEventSource> link) { record->link = std::move(link); }

NetRef<NetMemberRecord> NetMemberRecordFactory::make_record() { return net_make<NetMemberRecord>(); }

namespace {
NetMemberRecordFactory g_default_factory;
// Null selects the default factory, so setting null restores it.
NetMemberRecordFactory* g_factory = nullptr;
}  // namespace

NetMemberRecordFactory* member_record_factory_get() { return g_factory ? g_factory : &g_default_factory; }
void member_record_factory_set(NetMemberRecordFactory* factory) { g_factory = factory; }

// ---- join queue ------------------------------------------------------------

NetJoinQueue::~NetJoinQueue() { join_queue_clear(this); }

void join_queue_insert_after(NetJoinQueue* q, NetJoinQueue::Node* node, const NetRef<NetObject>& message,
                             const NetRef<NetObject>& sender) {
  auto* fresh = static_cast<NetJoinQueue::Node*>(net_alloc(uint32_t(sizeof(NetJoinQueue::Node))));
  // Without memory the queue stays as it was and the request is not kept.
  if (!fresh) return;
  // net_alloc returns raw memory, so both references are constructed in place. They keep the
  // message and its sender alive while the request waits.
  new (&fresh->message) NetRef<NetObject>(message);
  new (&fresh->sender) NetRef<NetObject>(sender);
  node_link_after(q->head, q->tail, node, fresh);
  q->count += 1;
}

// Removes the node under the cursor and moves the cursor to the next one before the node is freed,
// so a caller walking the queue simply goes on from its cursor.
void join_queue_erase(NetJoinQueue* q, NetJoinQueue::Node** cursor) {
  NetJoinQueue::Node* node = *cursor;
  if (!node) return;
  *cursor = node->next;
  node_unlink(q->head, q->tail, node);
  // The counterpart of the placement construction in join_queue_insert_after: the references are
  // dropped by hand before the raw memory is freed.
  node->message.~NetRef<NetObject>();
  node->sender.~NetRef<NetObject>();
  net_free(node);
  q->count -= 1;
}

void join_queue_clear(NetJoinQueue* q) {
  while (q->head) {
    // The erase moves this local cursor; the queue's own head is moved by the unlinking, which is
    // what lets the loop end.
    NetJoinQueue::Node* head = q->head;
    join_queue_erase(q, &head);
  }
}

// ---- adapters the session layer sees ---------------------------------------

namespace {

// A payload of kind 30 with the bytes (flag set: as the bit stream).
NetRef<NetPayload> session_layer_payload(const uint8_t* data, uint32_t length, bool flag) {
  // With the flag the bytes travel in a bit stream, and session_handle_message unpacks them on the
  // other side, so handlers receive plain bytes either way.
  if (flag) {
    NetRef<NetPayload> p = net_make<NetPayload>(nc::kKindSessionMessage, uint8_t(0));
    if (!p) return p;
    NetRef<NetBitSet> bits = payload_bits_get_or_create(p.get());
    if (bits && length) bitset_write_bits(bits.get(), data, length * 8);
    return p;
  }
  return net_make<NetPayload>(nc::kKindSessionMessage, nullptr, 0u, uint8_t(0), data, length);
}

// A member as the session layer sees it. It holds the record, not an index, so it stays usable
// after the record has left the list, and it looks up the link anew at each call.
class MemberView : public NetworkMember {
 public:
  explicit MemberView(NetRef<NetMemberRecord> r) : record(std::move(r)) {}
  void peer_address_get(RefHolder* out) override {
    const NetPeerAddress* peer = record->link ? record->link->peer() : nullptr;
    // The result is null when the record has no link or the link no peer; otherwise the address is
    // built from the peer's hash alone.
    ref_ptr_reset(out, peer ? new FixedPeerAddress(peer->hash) : nullptr);
  }
  bool send(const uint8_t* data, uint32_t length, bool flag) override {
    if (!record->link) return false;
    NetRef<NetPayload> p = session_layer_payload(data, length, flag);
    return p && record->link->connection_send(p, 1);
  }
  NetRef<NetMemberRecord> record;
};

void tell(NetSession* s, void (NetSessionObserver::*slot)()) {
  for (uint32_t i = 0; i < s->observers.count; ++i) (s->observers.data[i]->*slot)();
}

template <class T>
void tell_with(NetSession* s, void (NetSessionObserver::*slot)(NetRef<T>), const NetRef<T>& value) {
  for (uint32_t i = 0; i < s->observers.count; ++i) (s->observers.data[i]->*slot)(value);
}

void link_text(const NetEventSource* link, char* buffer, uint32_t size) {
  NetRef<NetSecureAddr> e(link ? link->endpoint() : nullptr);
  // Log lines need some text in any case, so a missing link or endpoint is written as "?".
  if (!e || secure_addr_to_text(&e, buffer, size) == 0) str_copy_bounded(buffer, "?", size);
}

// Takes the session's listener identity off the link and closes it.
void close_link(NetSession* s, const NetRef<NetEventSource>& link) {
  if (!link) return;
  // The argument may be one of the session's own fields, so a separate reference keeps the link
  // alive to the end. The listener goes first, so the session is not called back about a close it
  // made itself.
  NetRef<NetEventSource> hold = link;
  hold->remove_listener(s);
  hold->connection_close();
}

// What a peer sent that the session drops, each kind logged once a session.
enum Refusal : uint32_t {
  kRefuseNoLink = 1u << 0,
  kRefuseJoinNotHosting = 1u << 1,
  kRefuseJoinClosed = 1u << 2,
  kRefuseJoinKey = 1u << 3,
  kRefuseJoinTwice = 1u << 4,
  kRefuseReplySender = 1u << 5,
  kRefuseRecordState = 1u << 6,
  kRefuseRecordStranger = 1u << 7,
  kRefuseRecordUnread = 1u << 8,
  kRefuseListSender = 1u << 9,
  kRefuseListShort = 1u << 10,
  kRefuseListUncounted = 1u << 11,
};

void refuse(NetSession* s, uint32_t refusal, int32_t level, const char* what) {
  // Each kind of refusal owns one bit. The first second-join request sets bit 16 and is logged,
  // the next one finds the bit set and returns here. session_start clears the mask for the next
  // session.
  if (s->refusals_logged & refusal) return;
  s->refusals_logged |= refusal;
  NET_LOG(level, nc::kChannelSession, "session: %s dropped (the next ones unlogged)", what);
}

// Records and member lists mean something only once this console is in
// the session and until it leaves.
bool session_is_running(const NetSession* s) { return s->state >= 3 && s->state <= 5; }

NetConnectionHost* session_host(NetSession* s) {
  // A host set on the session wins over the one of the singleton. The result can be null, and the
  // callers test it.
  if (s->host) return s->host;
  NetSingleton* singleton = net_singleton_existing();
  return singleton ? net_transport_manager_get(singleton) : nullptr;
}

NetRef<NetPeerAddress> own_address_of(NetSession* s) {
  // May return null when neither the session nor the singleton knows the address;
  // conn_host_connect refuses a null peer, so opening a link to it then fails.
  if (s->own_address) return s->own_address;
  NetRef<NetPeerAddress> own;
  NetSingleton* singleton = net_singleton_existing();
  if (singleton && singleton->endpoint) endpoint_own_address_copy(&own, singleton->endpoint);
  return own;
}

}  // namespace

NetSession::NetSession(NetSessionOwner* session_owner) : owner(session_owner) {}

NetSession::~NetSession() {
  // Comes first because it still needs the member records and links to close them, and takes the
  // session off the host's observer list. The releases below only empty what is left.
  session_teardown(this);
  pending_request.release();
  join_queue_clear(&join_queue);
  peer_links.clear();
  observers.free();
  handlers.free();
  member_records.clear();
  admitting_link.release();
  self_link.release();
  host_link.release();
  layer_listeners.free();
}

void NetSession::connection_connected(NetRef<NetEventSource> link) { session_on_link_connected(this, std::move(link)); }
void NetSession::connection_failed(NetRef<NetEventSource> link) { session_on_link_failed(this, std::move(link)); }
void NetSession::connection_disconnected(NetRef<NetEventSource> link) { session_on_link_lost(this, std::move(link)); }

bool NetSession::on_message(const NetNotification& note) {
  // Every handler checks the link a message came on.
  return session_handle_message(this, NetDelivery{note.message, note.connection});
}

int32_t NetSession::member_count() const { return int32_t(member_records.count); }

void NetSession::member_at(RefHolder* out, int32_t index) {
  // An index out of range yields null through the holder, not an old value left in it.
  if (index < 0 || uint32_t(index) >= member_records.count) {
    ref_ptr_reset(out, nullptr);
    return;
  }
  ref_ptr_reset(out, new MemberView(member_records.data[index]));
}

void NetSession::selected_member(RefHolder* out) {
  for (uint32_t i = 0; i < member_records.count; ++i) {
    // The first test matters when there is no host link: a record without a link would otherwise
    // match the null host_link and be taken for the host.
    if (member_records.data[i]->link && member_records.data[i]->link.get() == host_link.get()) {
      member_at(out, int32_t(i));
      return;
    }
  }
  ref_ptr_reset(out, nullptr);
}

int32_t NetSession::local_member_index() const {
  // Gives -1 until the own record exists: after a teardown the index is 0 and the list empty, and
  // 0 < 0 is false.
  return own_record_index < member_records.count ? int32_t(own_record_index) : -1;
}

int32_t NetSession::state_word() const { return int32_t(state); }
uint32_t NetSession::host_role() const { return role; }
void NetSession::add_listener(NetworkSessionListener* listener) { layer_listeners.push(listener); }

void NetSession::select_member(int32_t index) {
  if (index >= 0 && uint32_t(index) < member_records.count) session_set_host_member(this, uint32_t(index), 0);
}

void NetSession::close() { session_leave(this); }

bool NetSession::send_all(const uint8_t* data, uint32_t length, bool flag) {
  NetRef<NetPayload> p = session_layer_payload(data, length, flag);
  if (!p) return false;
  bool result = true;
  for (uint32_t i = 0; i < member_records.count; ++i) {
    // This console is not among the receivers, unlike in session_send_to_all, which also sends
    // over its own link.
    if (i == own_record_index) continue;
    NetRef<NetEventSource> link = member_records.data[i]->link;
    // A link still connecting or already closing (the session left) takes
    // nothing, and the send says so; asking the connection would only add
    // its warning.
    if (!link) continue;
    if (link->connection_status() != 2 || !link->connection_send(p, 1)) result = false;
  }
  return result;
}

// ---- state words -----------------------------------------------------------

void session_set_state(NetSession* s, uint32_t state) {
  if (s->state == state) return;
  const uint32_t old = s->state;
  // Everybody is told before the field changes, so a callback that asks the session for its state
  // still gets the old one and must use the new value from its arguments. Setting the state it
  // already has tells nobody.
  for (uint32_t i = 0; i < s->observers.count; ++i) s->observers.data[i]->session_state_changed(old, state);
  for (uint32_t i = 0; i < s->layer_listeners.count; ++i)
    s->layer_listeners.data[i]->session_state_changed(int32_t(old), int32_t(state));
  s->state = state;
}

void session_set_role(NetSession* s, uint32_t role) {
  if (s->role == role) return;
  const uint32_t old = s->role;
  // The same order as for the state: the role field is written only after the callbacks. Layer
  // listeners receive just the new role.
  for (uint32_t i = 0; i < s->observers.count; ++i) s->observers.data[i]->session_role_changed(old, role);
  for (uint32_t i = 0; i < s->layer_listeners.count; ++i) s->layer_listeners.data[i]->host_role_changed(role);
  s->role = role;
}

bool session_is_idle(const NetSession* s) {
  if (s->state == 0) return true;
  NET_LOG(1, nc::kChannelSession, "session: not idle (state %u)", s->state);
  return false;
}

uint32_t session_get_state(const NetSession* s) { return s->state; }
uint32_t session_get_role(const NetSession* s) { return s->role; }
void session_add_observer(NetSession* s, NetSessionObserver* observer) { s->observers.push(observer); }
void session_remove_observer(NetSession* s, NetSessionObserver* observer) { s->observers.remove_value(observer); }
void session_add_handler(NetSession* s, NetworkMessageHandler* handler) { s->handlers.push(handler); }

// ---- lifecycle -------------------------------------------------------------

void session_teardown(NetSession* s) {
  // One link may be held in several places, as a hosting session's host_link and self_link are, so
  // close_link can meet the same link more than once.
  for (NetRef<NetEventSource>* h : {&s->host_link, &s->self_link, &s->admitting_link}) {
    if (*h) {
      close_link(s, *h);
      h->release();
    }
  }
  for (uint32_t i = 0; i < s->member_records.count; ++i) {
    NetRef<NetMemberRecord> r = s->member_records.data[i];
    close_link(s, r->link);
  }
  s->member_records.clear();
  // State and role are written directly and no observer hears of it. Callers that want the change
  // known call session_set_state before the teardown.
  s->state = 0;
  s->role = 1;
  s->own_record_index = 0;
  for (uint32_t i = 0; i < s->peer_links.count; ++i) close_link(s, s->peer_links.data[i]);
  s->peer_links.clear();
  join_queue_clear(&s->join_queue);
  s->session_key_id = {};
  s->session_key = {};
  s->pending_request.release();
  // Set only when a join reply brought a key that this session registered itself; the key given to
  // session_start is left registered. This has to run before registered_key_id is cleared below,
  // as the id names the key to remove.
  if (s->key_registered) {
    (void)xnet_key_unregister(nullptr, &s->registered_key_id);
    s->key_registered = 0;
  }
  s->registered_key_id = {};
  s->registered_key = {};
  if (NetConnectionHost* h = session_host(s)) conn_host_remove_observer(h, s);
}

void session_close_links(NetSession* s) {
  // Unlike the teardown this closes the links but keeps the references, so that
  // session_reset_if_closed can watch them until they have finished.
  for (NetRef<NetEventSource>* h : {&s->host_link, &s->self_link, &s->admitting_link}) close_link(s, *h);
  for (uint32_t i = 0; i < s->member_records.count; ++i) close_link(s, s->member_records.data[i]->link);
  for (uint32_t i = 0; i < s->peer_links.count; ++i) close_link(s, s->peer_links.data[i]);
  join_queue_clear(&s->join_queue);
  s->pending_request.release();
  if (NetConnectionHost* h = session_host(s)) conn_host_remove_observer(h, s);
}

void session_leave(NetSession* s) {
  // State 0 has nothing to leave and state 8 has left already, so a repeated leave only logs.
  if (s->state == 0 || s->state == 8) {
    NET_LOG(1, nc::kChannelSession, "session: leave in state %u", s->state);
    return;
  }
  NET_LOG(0, nc::kChannelSession, "session: leaving");
  // State 4 covers the closing and state 8 marks it done. In state 8 the session no longer counts
  // as running, so late records, lists and join requests are refused.
  session_set_state(s, 4);
  session_close_links(s);
  session_set_state(s, 8);
}

void session_reset_if_closed(NetSession* s) {
  // Status 4 is a finished connection; a link that was never opened counts as closed too.
  auto closed = [](const NetRef<NetEventSource>& link) { return !link || link->connection_status() == 4; };
  for (uint32_t i = 0; i < s->member_records.count; ++i)
    if (!closed(s->member_records.data[i]->link)) return;
  for (uint32_t i = 0; i < s->peer_links.count; ++i)
    if (!closed(s->peer_links.data[i])) return;
  // The call is meant to be repeated: one link still closing makes it return without touching
  // anything, and the fields are cleared only when all have finished.
  if (!closed(s->host_link) || !closed(s->self_link) || !closed(s->admitting_link)) return;
  s->peer_links.clear();
  s->member_records.clear();
  s->host_link.release();
  s->self_link.release();
  s->admitting_link.release();
  NET_LOG(0, nc::kChannelSession, "session: every link closed, reset");
  // Written directly, so the return to idle is not announced to observers.
  s->state = 0;
  s->own_record_index = 0;
  s->role = 1;
  s->session_key_id = {};
  s->session_key = {};
  s->registered_key_id = {};
  s->registered_key = {};
}

// ---- links -----------------------------------------------------------------

bool session_open_link(NetSession* s, NetRef<NetEventSource>* holder, NetRef<NetPeerAddress> peer,
                       const kk::XNKID* key_id, const char* name) {
  // A holder already filled is refused, as overwriting it would lose the link it holds.
  if (*holder) {
    NET_LOG(1, nc::kChannelSession, "%s", name);
    return false;
  }
  NetConnectionHost* h = session_host(s);
  // The host may hand back a connection it already has for this peer and key id, so the link is
  // not necessarily a new one.
  if (h) *holder = conn_host_connect(h, peer, key_id);
  if (!*holder) {
    NET_LOG(1, nc::kChannelSession, "session: no link for %s", name);
    return false;
  }
  // On this failure the holder keeps its link. session_start answers with a teardown, which closes
  // and releases it.
  if (!(*holder)->connection_open()) {
    NET_LOG(1, nc::kChannelSession, "session: %s does not start", name);
    return false;
  }
  NET_LOG(0, nc::kChannelSession, "session: %s opened", name);
  return true;
}

bool session_open_host_link(NetSession* s, NetRef<NetPeerAddress> peer, const kk::XNKID* key_id) {
  return session_open_link(s, &s->host_link, std::move(peer), key_id, nc::kLinkNameHost);
}

bool session_open_self_link(NetSession* s, const kk::XNKID* key_id) {
  return session_open_link(s, &s->self_link, own_address_of(s), key_id, nc::kLinkNameSelf);
}

bool session_open_own_host_link(NetSession* s, const kk::XNKID* key_id) {
  // Goes to this console's own address like the self link, but fills host_link, because a hosting
  // session is its own host.
  return session_open_link(s, &s->host_link, own_address_of(s), key_id, nc::kLinkNameOwnHost);
}

// ---- start and dispatch ----------------------------------------------------

bool session_start(NetSession* s, NetRef<NetPeerAddress> peer, const kk::XNKID* key_id, const kk::XNKEY* key,
                   NetBitSet* join_data) {
  if (!session_is_idle(s)) return false;
  // A new session logs each kind of refusal once again.
  s->refusals_logged = 0;
  if (!peer || !key_id || !key) {
    NET_LOG(2, nc::kChannelSession, "session: a start without a peer or key");
    return false;
  }
  bool ok;
  // A local peer means that this console hosts. There is nobody to ask, so the session skips
  // states 1 and 2, and one link serves as both host link and self link.
  if (peer->is_local) {
    ok = session_open_own_host_link(s, key_id);
    if (ok) {
      s->self_link = s->host_link;
      s->host_link->add_listener(s);
      session_set_role(s, 0);
      session_set_state(s, 3);
    }
  } else {
    // Each step runs only if the one before it worked, and the teardown below undoes a partial
    // start. The request has to be ready before state 1, because session_on_link_connected sends
    // it as soon as the host link is up.
    ok = session_open_host_link(s, peer, key_id) && session_open_self_link(s, key_id) &&
         session_prepare_join_request(s, join_data);
    if (ok) {
      s->host_link->add_listener(s);
      s->self_link->add_listener(s);
      session_set_role(s, 1);
      session_set_state(s, 1);
    }
  }
  if (!ok) {
    session_teardown(s);
    return false;
  }
  if (NetConnectionHost* h = session_host(s)) {
    // The observer list is searched first, so that the session is registered with the host only
    // once.
    if (!h->observers.contains(static_cast<NetConnectionObserver*>(s))) conn_host_add_observer(h, s);
  }
  // The session key stays as given here. The registered pair starts out equal to it and may be
  // replaced by the key in the join reply. key_registered stays 0 because the session did not
  // register this key itself.
  s->session_key_id = *key_id;
  s->session_key = *key;
  s->registered_key_id = *key_id;
  s->registered_key = *key;
  s->key_registered = 0;
  return true;
}

bool session_handle_message(NetSession* s, const NetDelivery& d) {
  if (!d.message) return false;
  if (!d.link) {
    refuse(s, kRefuseNoLink, 1, "a message without the link it came on");
    return false;
  }
  // Control messages count as taken even when their handler refuses them, so the host offers them
  // to no other observer.
  switch (d.message->kind) {
    case nc::kKindJoinRequest: session_on_join_request(s, d); return true;
    case nc::kKindJoinReply: session_on_join_reply(s, d); return true;
    case nc::kKindMemberRecord: session_on_member_record(s, d); return true;
    case nc::kKindMemberList: session_on_member_list(s, d); return true;
    default: break;
  }
  uint32_t index = 0;
  // Any other kind reaches the handlers only if its link belongs to a member. A false result lets
  // the host's next observer see the message.
  if (!session_find_member(s, d.link.get(), &index) || s->handlers.count == 0) return false;
  const NetPayload* p = d.message.get();
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  std::vector<uint8_t> unpacked;
  if (p->bytes) {
    data = p->bytes->data;
    length = payload_byte_count(p);
  } else if (p->bits) {
    // The bytes follow the set's mode bit: its store holds them one bit on.
    NetBitSet* bits = p->bits.get();
    const uint32_t saved = bits->read_bit;
    // The mode bit is not payload: an end_bit of 17 leaves 16 bits, so 2 bytes, read from bit 1
    // on.
    unpacked.resize(bits->end_bit > 1 ? (bits->end_bit - 1) / 8 : 0);
    bits->read_bit = 1;
    if (!bitset_read_bits(bits, unpacked.data(), uint32_t(unpacked.size()) * 8)) unpacked.clear();
    // The read position is put back, so whoever reads the stream next finds it unmoved.
    bits->read_bit = saved;
    data = unpacked.data();
    length = uint32_t(unpacked.size());
  }
  const uint32_t sender_hash = d.link->peer() ? d.link->peer()->hash : 0;
  // The first handler that returns true ends the search, so a message is taken by one handler at
  // most.
  for (uint32_t i = 0; i < s->handlers.count; ++i)
    if (s->handlers.data[i]->on_message_from(p->kind, data, length, int32_t(index), sender_hash)) return true;
  return false;
}

// ---- admission -------------------------------------------------------------

bool session_link_under_key(const NetSession* s, const NetEventSource* link) {
  const NetSecureAddr* e = link ? link->endpoint() : nullptr;
  if (!e) return false;
  const uint8_t* k = e->peer_key.key_id.ab;
  // Either key id will do: members may be linked under the key the session started with or under
  // the one the host handed out. On a hosting session the two are the same.
  return std::memcmp(k, s->session_key_id.ab, 8) == 0 || std::memcmp(k, s->registered_key_id.ab, 8) == 0;
}

void session_on_join_request(NetSession* s, const NetDelivery& d) {
  // The host's side of a join. The request must pass the checks on role, state, key and
  // repetition, and is then admitted at once or put in the queue.
  if (s->role != 0) {
    refuse(s, kRefuseJoinNotHosting, 1, "a join request while not hosting");
    return;
  }
  // Hosting until the leave: a left session admits nobody.
  if (!session_is_running(s)) {
    refuse(s, kRefuseJoinClosed, 1, "a join request while the session is not open");
    return;
  }
  NetRef<NetEventSource> sender = d.link;
  // Only a console that has this session's key asks to join it.
  if (!session_link_under_key(s, sender.get())) {
    refuse(s, kRefuseJoinKey, 1, "a join request under another session's key");
    return;
  }
  // A member, the joiner being admitted and a waiting joiner asked already.
  uint32_t index = 0;
  bool asked = session_find_member(s, sender.get(), &index) || sender.get() == s->admitting_link.get();
  for (NetJoinQueue::Node* n = s->join_queue.head; n && !asked; n = n->next)
    asked = n->sender.get() == static_cast<NetObject*>(sender.get());
  if (asked) {
    refuse(s, kRefuseJoinTwice, 1, "a second join request from one link");
    return;
  }
  // Listening starts while the joiner still waits, so that a lost link takes its request out of
  // the queue.
  sender->add_listener(s);
  char text[22];
  link_text(sender.get(), text, sizeof text);
  NET_LOG(0, nc::kChannelSession, "session: join request from %s", text);
  // Only one joiner is admitted at a time, and only while the members agree, since each admission
  // changes the list that everybody's checksum covers.
  if (!s->admitting_link && s->state == 5) {
    session_admit(s, d);
    return;
  }
  NET_LOG(0, nc::kChannelSession, "session: the join request waits (%s)",
          s->admitting_link ? "an admission is in progress" : "the members are not settled");
  // Inserting after the tail keeps the requests in order of arrival, and session_admit_next takes
  // them from the head.
  join_queue_insert_after(&s->join_queue, s->join_queue.tail, NetRef<NetObject>(d.message.get()),
                          NetRef<NetObject>(sender.get()));
}

void session_admit_next(NetSession* s) {
  // May be called at any time: it does nothing unless this console hosts, the members agree, no
  // admission is running and somebody waits.
  if (s->role != 0 || s->admitting_link || s->state != 5 || !s->join_queue.head) return;
  NET_LOG(0, nc::kChannelSession, "session: the next join request");
  NetJoinQueue::Node* head = s->join_queue.head;
  // The queue stores plain objects, and the casts rely on session_on_join_request having put in a
  // payload and a link. The delivery takes its own references before the erase below drops those
  // of the node.
  NetDelivery d{NetRef<NetPayload>(static_cast<NetPayload*>(head->message.get())),
                NetRef<NetEventSource>(static_cast<NetEventSource*>(head->sender.get()))};
  join_queue_erase(&s->join_queue, &head);
  session_admit(s, d);
}

void session_admit(NetSession* s, const NetDelivery& d) {
  NetRef<NetPayload> message = d.message;
  NetRef<NetEventSource> sender = d.link;
  char text[22];
  link_text(sender.get(), text, sizeof text);
  NET_LOG(0, nc::kChannelSession, "session: admitting %s", text);
  // Collects what the owner wants to tell a refused joiner; it is appended to the refusal and not
  // used in an acceptance.
  NetRef<NetBitSet> scratch = net_make<NetBitSet>(uint32_t(8), uint8_t(0));
  uint8_t admit = 0;
  // With kMaxMembers records present the joiner is refused without asking the owner. Without an
  // owner there is nobody to object, and the joiner is accepted.
  if (s->member_records.count < nc::kMaxMembers) {
    admit = s->owner && scratch ? s->owner->decide_join(payload_bits_get_or_create(message.get()), scratch.get()) : 1;
  }
  NetRef<NetPayload> reply = net_make<NetPayload>(nc::kKindJoinReply, uint8_t(0));
  if (!reply) return;
  NetRef<NetBitSet> stream = payload_bits_get_or_create(reply.get());
  if (!stream) return;
  // The reply begins with the verdict. An acceptance goes on with the 8-byte key id, the 16-byte
  // key, the member count and the addresses; session_on_join_reply reads them in exactly this
  // order, so both must change together.
  bitset_write_bool(stream.get(), admit ? 0xFF : 0);
  if (!admit) {
    NET_LOG(0, nc::kChannelSession, "session: %s refused", text);
    // Undoes the listener added when the request arrived, as a refused joiner's link no longer
    // concerns the session.
    sender->remove_listener(s);
    if (scratch) bitset_append_stream(stream.get(), scratch.get());
  } else {
    bitset_write_bits(stream.get(), s->registered_key_id.ab, 64);
    bitset_write_bits(stream.get(), s->registered_key.ab, 128);
    // The joiner is not in the records yet, so its own address is not in the list it receives.
    const uint8_t n = uint8_t(s->member_records.count);
    // bitset_read_u8 checks for this tag on the other side. The key id and key are written and
    // read as plain bits without one.
    if (stream->tagged) bitset_write_tag(stream.get(), kTagU8);
    bitset_write_bits(stream.get(), &n, 8);
    NET_LOG(0, nc::kChannelSession, "session: %s admitted among %u members", text, n);
    for (uint32_t i = 0; i < s->member_records.count; ++i) {
      NetRef<NetEventSource> link = s->member_records.data[i]->link;
      if (link && link->peer()) peer_address_write_bits(link->peer(), stream);
      char member[22];
      link_text(link.get(), member, sizeof member);
      NET_LOG(0, nc::kChannelSession, "session: member %u at %s", i, member);
    }
    // Holds back other admissions until the members agree again or this link is lost. The joiner
    // becomes a member only when its record arrives.
    s->admitting_link = sender;
  }
  (void)sender->connection_send(reply, 1);
}

bool session_prepare_join_request(NetSession* s, NetBitSet* extra) {
  if (s->pending_request) NET_LOG(1, nc::kChannelSession, "session: a join request was prepared already");
  s->pending_request = net_make<NetPayload>(nc::kKindJoinRequest, uint8_t(0));
  if (!s->pending_request) {
    NET_LOG(1, nc::kChannelSession, "session: no join request");
    return false;
  }
  // Join data is optional; without it the request goes out empty.
  if (!extra) return true;
  NetRef<NetBitSet> bits = payload_bits_get_or_create(s->pending_request.get());
  const bool ok = bits && bitset_append_stream(bits.get(), extra);
  if (!ok) {
    NET_LOG(1, nc::kChannelSession, "session: the join data does not fit the request");
    // A request lacking part of its data is never sent: it is dropped, and the false result makes
    // session_start fail.
    s->pending_request.release();
  }
  return ok;
}

bool session_find_member(NetSession* s, const NetEventSource* link, uint32_t* index) {
  for (uint32_t i = 0; i < s->member_records.count; ++i) {
    // A null link matches no record, not even one without a link. The index is written only on
    // success.
    if (link && s->member_records.data[i]->link.get() == link) {
      *index = i;
      return true;
    }
  }
  return false;
}

void session_member_link(NetRef<NetEventSource>* out, NetSession* s, uint32_t index) {
  // Leaves the output untouched when the index is out of range.
  if (index < s->member_records.count) *out = s->member_records.data[index]->link;
}

bool session_send_to_all(NetSession* s, NetRef<NetPayload> payload, uint32_t option) {
  bool result = true;
  // A failed send does not stop the loop; the remaining members still get the payload, and the
  // result reports that one was missed.
  for (uint32_t i = 0; i < s->member_records.count; ++i) {
    NetRef<NetEventSource> link = s->member_records.data[i]->link;
    if (link && !link->connection_send(payload, uint8_t(option))) result = false;
  }
  return result;
}

void session_announce_own_record(NetSession* s) {
  // The own record is added only once all member links are up, so there is nothing to announce
  // before that.
  if (s->own_record_index >= s->member_records.count) {
    NET_LOG(2, nc::kChannelSession, "session: no own record among %u", s->member_records.count);
    return;
  }
  NetRef<NetPayload> p = net_make<NetPayload>(nc::kKindMemberRecord, uint8_t(0));
  if (!p) return;
  s->member_records.data[s->own_record_index]->checksum_write(payload_bits_get_or_create(p.get()));
  // Goes to this console as well, over its own link; the copy that comes back is read into the own
  // record like any member's.
  for (uint32_t i = 0; i < s->member_records.count; ++i) {
    NetRef<NetEventSource> link = s->member_records.data[i]->link;
    if (link) (void)link->connection_send(p, 1);
  }
}

void session_set_host_member(NetSession* s, uint32_t index, uint32_t context) {
  if (index >= s->member_records.count) return;
  // Changes only this console's view of who hosts; no message about it is sent from here. The
  // context serves only the log line.
  s->host_link = s->member_records.data[index]->link;
  if (index == s->own_record_index) {
    if (s->role != 0) {
      session_set_role(s, 0);
      NET_LOG(0, nc::kChannelSession, "session: this console hosts now");
    } else {
      NET_LOG(1, nc::kChannelSession, "session: this console hosts already");
    }
  } else {
    char text[22];
    link_text(s->host_link.get(), text, sizeof text);
    NET_LOG(0, nc::kChannelSession, "session: the host is %s now (%u)", text, context);
  }
}

bool bitset_read_u8(NetBitSet* stream, uint8_t* out) {
  // Reads what session_admit writes for the member count: the tag is checked first, then come
  // eight bits. The output keeps its value if either fails.
  if (!bitset_check_tag(stream, kTagU8)) return false;
  uint8_t v = 0;
  if (!bitset_read_bits(stream, &v, 8)) return false;
  *out = v;
  return true;
}

// ---- control messages ------------------------------------------------------

void session_on_join_reply(NetSession* s, const NetDelivery& d) {
  NetRef<NetEventSource> link = d.link;
  // Only the host, answering the request this console sent, may hand it a
  // key and a member list.
  if (!link || link.get() != s->host_link.get() || s->state != 2) {
    refuse(s, kRefuseReplySender, 1, "a join reply not from the host awaited");
    return;
  }
  NetRef<NetBitSet> stream = payload_bits_get_or_create(d.message.get());
  // Four ways to fail: an unreadable reply (decode), a list that breaks the rules (bad_list), a no
  // from the host (refused), or a link or record that could not be made (failed). All of them end
  // in the teardown at the bottom.
  bool failed = false, refused = false, decode = false, bad_list = false;
  uint8_t accepted = 0;
  if (!stream || !bitset_read_bool(stream.get(), &accepted)) {
    decode = true;
  } else if (!accepted) {
    NET_LOG(0, nc::kChannelSession, "session: the join was refused");
    // The verdict has been read by now, so the observers find the stream positioned at the data
    // the host's owner added.
    tell_with<NetBitSet>(s, &NetSessionObserver::join_refused, stream);
    refused = true;
  } else {
    kk::XNKID kid;
    kk::XNKEY key;
    uint8_t n = 0;
    NetRefArray<NetPeerAddress> addresses;
    NetRef<NetPeerAddress> own = own_address_of(s);
    if (!bitset_read_bits(stream.get(), kid.ab, 64) || !bitset_read_bits(stream.get(), key.ab, 128) ||
        !bitset_read_u8(stream.get(), &n)) {
      decode = true;
    } else {
      // The count is a single byte, so at most 255 addresses are reserved.
      addresses.reallocate(n);
      for (uint32_t i = 0; i < n && !decode; ++i) {
        NetRef<NetPeerAddress> a = net_make<NetPeerAddress>();
        if (!a || !peer_address_read_bits(a.get(), own, stream)) decode = true;
        else addresses.append(a);
      }
    }
    // The host's members: the host once, this console not (it is no member
    // yet), nobody twice; any other list would link a member twice.
    NetPeerAddress* host_peer = s->host_link->peer();
    // Counts how often the host is named. For host H, the list H, B is good; B alone gives 0 and
    // is bad. Without a known host peer the count stays 0, so that list fails too.
    uint32_t hosts = 0;
    for (uint32_t i = 0; i < addresses.count && !decode && !bad_list; ++i) {
      NetPeerAddress* a = addresses.data[i].get();
      if (host_peer && peer_address_same_machine(a, host_peer)) ++hosts;
      if (own && peer_address_same_machine(a, own.get())) bad_list = true;
      // Compares each address with those before it, so every pair is looked at once: for three
      // addresses 1-0, 2-0 and 2-1.
      for (uint32_t j = 0; j < i && !bad_list; ++j) bad_list = peer_address_same_machine(a, addresses.data[j].get());
    }
    if (!decode && hosts != 1) bad_list = true;
    if (bad_list) {
      NET_LOG(1, nc::kChannelSession, "session: a join reply whose member list does not hold");
    } else if (!decode) {
      // The key is registered only if it differs from the one the session started with, and before
      // any member link is opened, because those links run under registered_key_id.
      if (std::memcmp(kid.ab, s->session_key_id.ab, 8) != 0 || std::memcmp(key.ab, s->session_key.ab, 16) != 0) {
        s->key_registered = xnet_key_register(nullptr, &kid, &key) ? 1 : 0;
        if (!s->key_registered) {
          NET_LOG(1, nc::kChannelSession, "session: the session key could not be registered");
        } else {
          s->registered_key_id = kid;
          s->registered_key = key;
        }
      }
      NET_LOG(0, nc::kChannelSession, "session: joined, %u members", n);
      tell(s, &NetSessionObserver::join_completed);
      // Has to come before the links are opened: session_on_link_connected takes peer links off
      // the waiting list only in state 3, and a failure in state 3 is reported as a member link
      // failure.
      session_set_state(s, 3);
      if (s->member_records.capacity < n) s->member_records.reallocate(n);
      // The records follow the order of the host's list, and the own record is appended last, just
      // as the host appends the joiner last. The position-weighted checksums could not match
      // otherwise.
      for (uint32_t i = 0; i < addresses.count && !failed; ++i) {
        NetRef<NetPeerAddress> a = addresses.data[i];
        NetRef<NetMemberRecord> record = member_record_factory_get()->make_record();
        if (!record) {
          failed = true;
          break;
        }
        // The host is linked already, so its record shares host_link and is not among the links
        // being waited for.
        if (host_peer && peer_address_same_machine(a.get(), host_peer)) {
          member_set_link(record.get(), s->host_link);
          s->member_records.append(record);
          continue;
        }
        char name[16];
        net_snprintf(name, sizeof name, nc::kLinkNameMember, i);
        NetRef<NetEventSource> member;
        if (!session_open_link(s, &member, a, &s->registered_key_id, name)) {
          tell(s, &NetSessionObserver::session_failed);
          failed = true;
          break;
        }
        member->add_listener(s);
        member_set_link(record.get(), member);
        s->member_records.append(record);
        // peer_links lists the member links that are not up yet; the own record is added when it
        // runs empty.
        s->peer_links.append(member);
      }
      // Called by hand because the host link came up long ago. If the host is the only member, no
      // other link event would follow, and this call completes the join; with links outstanding it
      // changes nothing.
      if (!failed) session_on_link_connected(s, s->host_link);
    }
  }
  if (decode) NET_LOG(1, nc::kChannelSession, "session: a join reply that does not read");
  if (decode || bad_list || refused || failed) {
    // Announces the return to 0 while the session is still whole; the teardown itself tells
    // nobody.
    session_set_state(s, 0);
    session_teardown(s);
  }
}

void session_on_member_record(NetSession* s, const NetDelivery& d) {
  // Without a self link the session has no place for itself in the member list, and records are
  // ignored.
  if (!s->self_link) return;
  if (!session_is_running(s)) {
    refuse(s, kRefuseRecordState, 1, "a member record while the session is not running");
    return;
  }
  NetRef<NetBitSet> stream = payload_bits_get_or_create(d.message.get());
  NetRef<NetEventSource> link = d.link;
  uint32_t index = 0;
  bool result = false;
  if (session_find_member(s, link.get(), &index)) {
    // A known member's message replaces its checksum, and the comparison below decides whether the
    // group agrees.
    result = s->member_records.data[index]->checksum_read(stream);
  } else {
    // A new member introduces itself: while hosting only the joiner being
    // admitted may; while joined, a console the host gave this session's
    // key to (its link runs under that key).
    const bool may_add = s->role == 0 ? link.get() == s->admitting_link.get() : session_link_under_key(s, link.get());
    if (!may_add) {
      refuse(s, kRefuseRecordStranger, 1, "a member record from a link that may not add a member");
      return;
    }
    NetRef<NetMemberRecord> record = member_record_factory_get()->make_record();
    if (record) {
      member_set_link(record.get(), link);
      result = record->checksum_read(stream);
      if (result) {
        // The joiner being admitted got its listener with its join request; a console that
        // introduces itself to a joined one has none yet.
        if (link.get() != s->admitting_link.get()) link->add_listener(s);
        // The order counts: the new record must be in the list before the own checksum is computed
        // again, and that must be done before it is announced. The announcement then reaches the
        // newcomer too.
        s->member_records.append(record);
        session_give_member_list(s);
        session_announce_own_record(s);
        // On a joined console too, this marks the newcomer, so that session_check_members reports
        // it as admitted once the checksums match.
        s->admitting_link = link;
      }
    }
  }
  if (!result) {
    refuse(s, kRefuseRecordUnread, 2, "a member record that does not read");
    return;
  }
  session_check_members(s);
}

void session_check_members(NetSession* s) {
  const uint32_t n = s->member_records.count;
  // Comparing all records with the first is enough, since equality with it makes them equal to
  // each other. Checksums 50, 50, 40 fail at i = 2. With a single record the loop does not run, so
  // a lone host agrees at once.
  for (uint32_t i = 1; i < n; ++i) {
    if (!s->member_records.data[0]->checksum_accept(s->member_records.data[i])) {
      session_set_state(s, 4);
      NET_LOG(0, nc::kChannelSession, "session: the members disagree");
      // Returns with admitting_link still set, so the admission stays open until the missing
      // records arrive and the sums match.
      return;
    }
  }
  session_set_state(s, 5);
  NET_LOG(0, nc::kChannelSession, "session: the members agree");
  // Agreement completes the admission: observers and layer listeners are told of the new member,
  // then the release ends the loop and frees the place for the next joiner.
  while (s->admitting_link) {
    bool found = false;
    for (uint32_t i = 0; i < s->member_records.count; ++i) {
      if (s->member_records.data[i]->link.get() != s->admitting_link.get()) continue;
      tell_with<NetMemberRecord>(s, &NetSessionObserver::member_admitted, s->member_records.data[i]);
      for (uint32_t l = 0; l < s->layer_listeners.count; ++l) {
        // Each listener gets a holder and a member view of its own, so what one does with it does
        // not reach the next.
        RefHolder member;
        s->member_at(&member, int32_t(i));
        s->layer_listeners.data[l]->member_admitted(&member);
      }
      found = true;
      break;
    }
    s->admitting_link.release();
    (void)found;
  }
  // Has to follow the release above, because a waiting request is taken only when no admission is
  // in progress.
  session_admit_next(s);
}

void session_give_member_list(NetSession* s) {
  if (s->own_record_index >= s->member_records.count) {
    NET_LOG(2, nc::kChannelSession, "session: no own record to give the list");
    return;
  }
  // checksum_take_member_list clears the array it is given, so it gets a copy. Only the array is
  // copied; the records in it are shared.
  NetRefArray<NetMemberRecord> copy;
  copy.reallocate(s->member_records.capacity);
  for (uint32_t i = 0; i < s->member_records.count; ++i) copy.append(s->member_records.data[i]);
  NetRef<NetMemberRecord> own = s->member_records.data[s->own_record_index];
  own->checksum_take_member_list(&copy);
}

NetRef<NetPayload> session_member_list_message(NetSession* s) {
  NetRef<NetPayload> p = net_make<NetPayload>(nc::kKindMemberList, uint8_t(0));
  if (!p) return p;
  NetRef<NetBitSet> bits = payload_bits_get_or_create(p.get());
  // The count is of the addresses that follow: a record without a link has none.
  uint32_t listed = 0;
  // A first pass counts, because the count stands in front of the addresses. Both passes must use
  // the same condition, or the reader would expect a different number.
  for (uint32_t i = 0; i < s->member_records.count; ++i) {
    NetRef<NetEventSource> link = s->member_records.data[i]->link;
    listed += link && link->peer() ? 1 : 0;
  }
  bitset_write_u32(bits.get(), listed);
  for (uint32_t i = 0; i < s->member_records.count; ++i) {
    NetRef<NetEventSource> link = s->member_records.data[i]->link;
    if (link && link->peer()) peer_address_write_bits(link->peer(), bits);
  }
  return p;
}

void session_on_member_list(NetSession* s, const NetDelivery& d) {
  NetRef<NetEventSource> link = d.link;
  if (!link || link.get() != s->host_link.get() || !session_is_running(s)) {
    refuse(s, kRefuseListSender, 1, "a member list not from the host of a running session");
    return;
  }
  // A list cut short says nothing about who left: it is dropped whole
  // rather than taken as naming only its first members.
  NetRef<NetBitSet> stream = d.message->bits;
  uint32_t n = 0;
  const bool counted = stream && bitset_read_u32(stream.get(), &n);
  // The comparison guards the subtraction: with nothing left to read the result is 0 and does not
  // wrap to a huge number.
  const uint32_t left = counted && stream->end_bit > stream->read_bit ? stream->end_bit - stream->read_bit : 0;
  if (!counted) {
    refuse(s, kRefuseListUncounted, 1, "a member list without its count");
    return;
  }
  // Divides the bits left instead of multiplying the count, which could overflow for a large n. It
  // also comes before the reallocation, so the array never grows beyond what the message can hold.
  if (n > left / (kPeerWireSize * 8)) {
    refuse(s, kRefuseListShort, 1, "a member list shorter than its count");
    return;
  }
  NetRefArray<NetEventSource> listed;
  NetRef<NetPeerAddress> own = own_address_of(s);
  {
    listed.reallocate(n);
    for (uint32_t k = 0; k < n; ++k) {
      NetPeerAddress a;
      if (!peer_address_read_bits(&a, own, stream)) {
        refuse(s, kRefuseListShort, 1, "a member list that does not read");
        return;
      }
      bool matched = false;
      for (uint32_t i = 0; i < s->member_records.count; ++i) {
        NetRef<NetEventSource> member = s->member_records.data[i]->link;
        if (member && member->peer() && peer_address_same_machine(member->peer(), &a)) {
          listed.append(member);
          matched = true;
          break;
        }
      }
      // One unknown name voids the whole list: the observers are told, and no link is closed on
      // the strength of a list that does not fit this console's own.
      if (!matched) {
        char text[64];
        peer_address_to_text(&a, text, sizeof text);
        NET_LOG(0, nc::kChannelSession, "session: the list names %s, no member", text);
        tell(s, &NetSessionObserver::unknown_member_listed);
        return;
      }
    }
  }
  // The links are gathered first and closed after the walk, because a lost link has its record
  // erased, which would shift the indexes in use here.
  NetRefArray<NetEventSource> to_close;
  for (uint32_t i = 0; i < s->member_records.count; ++i) {
    NetRef<NetEventSource> member = s->member_records.data[i]->link;
    if (!member) continue;
    bool found = false;
    for (uint32_t k = 0; k < listed.count && !found; ++k) found = listed.data[k].get() == member.get();
    if (found) continue;
    char text[22];
    link_text(member.get(), text, sizeof text);
    NET_LOG(0, nc::kChannelSession, "session: member %u at %s is not listed", i, text);
    to_close.append(member);
  }
  // The listener stays on, unlike in close_link, so session_on_link_lost hears of the end and
  // removes the record.
  for (uint32_t i = 0; i < to_close.count; ++i) to_close.data[i]->connection_close();
}

// ---- link events -----------------------------------------------------------

void session_on_link_connected(NetSession* s, NetRef<NetEventSource> link) {
  char text[22];
  link_text(link.get(), text, sizeof text);
  if (s->state == 3) {
    for (uint32_t i = 0; i < s->peer_links.count; ++i) {
      if (s->peer_links.data[i].get() != link.get()) continue;
      // The swap changes the order of the links still waited for, which carries no meaning, unlike
      // the order of the member records.
      s->peer_links.erase_swap(i);
      uint32_t index = 0;
      (void)session_find_member(s, link.get(), &index);
      NET_LOG(0, nc::kChannelSession, "session: member %u at %s linked", index, text);
      break;
    }
    // The last outstanding link completes the set. A hosting session has no peer links and comes
    // here with its first event.
    if (s->peer_links.count == 0) {
      NetRef<NetMemberRecord> own = member_record_factory_get()->make_record();
      if (!own) return;
      member_set_link(own.get(), s->self_link);
      s->member_records.append(own);
      s->own_record_index = s->member_records.count - 1;
      // The own checksum must exist before it is compared and announced. The check also moves the
      // state from 3 to 4 or 5, so a later link event does not add a second own record.
      session_give_member_list(s);
      session_check_members(s);
      session_announce_own_record(s);
      NET_LOG(0, nc::kChannelSession, "session: own record %u, every link is up", s->own_record_index);
      tell(s, &NetSessionObserver::all_links_up);
    }
  } else if (s->state == 1 && link.get() == s->host_link.get()) {
    // State 2 is set before the request goes out, because a join reply is accepted only in that
    // state.
    session_set_state(s, 2);
    NET_LOG(0, nc::kChannelSession, "session: the host link to %s is up", text);
    if (s->pending_request) (void)s->host_link->connection_send(s->pending_request, 1);
    s->pending_request.release();
  }
}

void session_on_link_lost(NetSession* s, NetRef<NetEventSource> link) {
  char text[22];
  link_text(link.get(), text, sizeof text);
  // Losing the host before its reply means that the join cannot complete, so the observers hear of
  // the failure.
  if (link.get() == s->host_link.get() && s->state == 2) {
    NET_LOG(0, nc::kChannelSession, "session: the host link to %s went before the reply", text);
    tell(s, &NetSessionObserver::session_failed);
  }
  for (uint32_t i = 0; i < s->member_records.count; ++i) {
    if (s->member_records.data[i]->link.get() != link.get()) continue;
    NET_LOG(0, nc::kChannelSession, "session: member %u at %s left", i, text);
    session_set_state(s, 4);
    // Keeps the record alive after it is erased, for the observers and for the member view given
    // to the layer listeners.
    NetRef<NetMemberRecord> removed = s->member_records.data[i];
    s->member_records.erase_range(i, i + 1);
    // Erasing moves the later records down by one: with the own record at 2, losing member 0 puts
    // it at 1, while losing member 3 leaves it in place.
    if (i < s->own_record_index) s->own_record_index -= 1;
    // The remaining members lost the same record, so each console computes its checksum again and
    // announces it, and the session returns to state 5 when the sums match.
    session_give_member_list(s);
    session_announce_own_record(s);
    session_check_members(s);
    tell_with<NetMemberRecord>(s, &NetSessionObserver::member_left, removed);
    for (uint32_t l = 0; l < s->layer_listeners.count; ++l) {
      RefHolder member;
      ref_ptr_reset(&member, new MemberView(removed));
      s->layer_listeners.data[l]->member_departed(&member);
    }
    break;
  }
  for (uint32_t i = 0; i < s->peer_links.count; ++i) {
    if (s->peer_links.data[i].get() != link.get()) continue;
    s->peer_links.erase_swap(i);
    break;
  }
  // join_queue_erase already moves the node to its successor, so the loop steps forward by itself
  // only when nothing was erased.
  for (NetJoinQueue::Node* node = s->join_queue.head; node;) {
    if (node->sender.get() == static_cast<NetObject*>(link.get())) {
      NET_LOG(0, nc::kChannelSession, "session: a waiting join request from %s dropped", text);
      join_queue_erase(&s->join_queue, &node);
    } else {
      node = node->next;
    }
  }
  // A joiner lost before its admission ended must free the place, or the requests waiting behind
  // it would never be taken up.
  if (link.get() == s->admitting_link.get() && link) {
    NET_LOG(0, nc::kChannelSession, "session: the joiner at %s went", text);
    s->admitting_link.release();
    session_admit_next(s);
  }
  link->remove_listener(s);
}

void session_on_link_failed(NetSession* s, NetRef<NetEventSource> link) {
  // Only the host link and the member links still being opened matter here; the failure of any
  // other link is ignored.
  bool ours = link.get() == s->host_link.get();
  for (uint32_t i = 0; i < s->peer_links.count && !ours; ++i) ours = s->peer_links.data[i].get() == link.get();
  if (!ours) return;
  // A failed host link gives 6, a failed member link 7, and any other state goes to 0.
  uint32_t next = 0;
  if (s->state == 1) {
    NET_LOG(1, nc::kChannelSession, "session: the host link failed");
    s->pending_request.release();
    next = 6;
  } else if (s->state == 3) {
    NET_LOG(1, nc::kChannelSession, "session: a member link failed");
    next = 7;
  } else {
    NET_LOG(2, nc::kChannelSession, "session: a link failed in state %u", s->state);
  }
  // Observers learn of state 6 or 7 and of the failure first; the teardown then sets the state to
  // 0 without telling them, so the session is ready for another start.
  session_set_state(s, next);
  tell(s, &NetSessionObserver::session_failed);
  session_teardown(s);
}

}  // namespace vantor
