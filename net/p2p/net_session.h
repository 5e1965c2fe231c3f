// The multiplayer session: the links to the host, to this console and to
// every member, one member record per member, the session's key pair, its
// state machine (host or join, admission of joiners one at a time, member
// records and the member check, the member list, link events), the
// observers told of every change and the queue of join requests waiting for
// admission. Its control messages are payloads of kinds 10 to 13 carried as
// bit streams; every other kind goes to the registered message handlers.
#pragma once

#include <cstdint>

#include "core/network/net_interfaces.h"
#include "kiln/kernel/xnet.h"
#include "net/containers/net_containers.h"
#include "net/core/net_object.h"
#include "net/p2p/connection_host.h"

namespace vantor {

class NetMemberRecord;

// Slots 1-9 of the session's observer interface.
class NetSessionObserver {
 public:
  virtual ~NetSessionObserver() = default;
  virtual void join_completed() {}
  virtual void join_refused(NetRef<NetBitSet> reply) {}
  virtual void session_failed() {}
  virtual void all_links_up() {}
  virtual void member_admitted(NetRef<NetMemberRecord> record) {}
  virtual void member_left(NetRef<NetMemberRecord> record) {}
  virtual void session_state_changed(uint32_t old_state, uint32_t new_state) {}
  virtual void session_role_changed(uint32_t old_role, uint32_t new_role) {}
  virtual void unknown_member_listed() {}
};

// The owner decides on each admission; it may write refusal data.
class NetSessionOwner {
 public:
  virtual ~NetSessionOwner() = default;
  virtual uint8_t decide_join(NetRef<NetBitSet> request, NetBitSet* reply) { return 1; }
};

// A member: its link and a checksum over the session's member list. The
// game's record class derives from it.
class NetMemberRecord : public NetObject {
 public:
  NetMemberRecord() = default;
  ~NetMemberRecord() override = default;
  virtual void checksum_write(NetRef<NetBitSet> stream);
  virtual bool checksum_read(NetRef<NetBitSet> stream);
  virtual bool checksum_accept(NetRef<NetMemberRecord> other);
  // Takes the list (and frees it) after computing the checksum from it.
  virtual void checksum_take_member_list(NetRefArray<NetMemberRecord>* records);

  NetRef<NetEventSource> link;
  uint32_t checksum = 0;
};
void member_set_link(NetMemberRecord* record, NetRef<NetEventSource> link);

// Makes the member records; the online services install theirs at start.
class NetMemberRecordFactory {
 public:
  virtual ~NetMemberRecordFactory() = default;
  virtual NetRef<NetMemberRecord> make_record();
};
NetMemberRecordFactory* member_record_factory_get();
void member_record_factory_set(NetMemberRecordFactory* factory);

// A join request as it arrived: the message and the link it came on.
struct NetJoinQueue {
  struct Node {
    NetRef<NetObject> message;
    NetRef<NetObject> sender;
    Node* next;
    Node* prev;
  };
  NetJoinQueue() = default;
  NetJoinQueue(const NetJoinQueue&) = delete;
  NetJoinQueue& operator=(const NetJoinQueue&) = delete;
  ~NetJoinQueue();
  Node* head = nullptr;
  Node* tail = nullptr;
  uint32_t count = 0;
};
void join_queue_insert_after(NetJoinQueue* queue, NetJoinQueue::Node* node, const NetRef<NetObject>& message,
                             const NetRef<NetObject>& sender);
void join_queue_erase(NetJoinQueue* queue, NetJoinQueue::Node** node);
void join_queue_clear(NetJoinQueue* queue);

// What the message delivery path hands the session.
struct NetDelivery {
  NetRef<NetPayload> message;
  NetRef<NetEventSource> link;
};

class NetSession : public NetObject,
                   public NetConnectionListener,
                   public NetHostUser,
                   public NetConnectionObserver,
                   public NetworkSession {
 public:
  explicit NetSession(NetSessionOwner* owner = nullptr);
  ~NetSession() override;

  // The link events.
  void connection_connected(NetRef<NetEventSource> link) override;
  void connection_failed(NetRef<NetEventSource> link) override;
  void connection_disconnected(NetRef<NetEventSource> link) override;
  // The host's message delivery.
  bool on_message(const NetNotification& notification) override;
  // What the session layer asks.
  int32_t member_count() const override;
  void member_at(RefHolder* out, int32_t index) override;
  void selected_member(RefHolder* out) override;
  int32_t local_member_index() const override;
  int32_t state_word() const override;
  uint32_t host_role() const override;
  void add_listener(NetworkSessionListener* listener) override;
  void select_member(int32_t index) override;
  void close() override;
  bool send_all(const uint8_t* data, uint32_t length, bool flag) override;

  NetRef<NetEventSource> host_link;
  NetRef<NetEventSource> self_link;
  NetRef<NetEventSource> admitting_link;
  NetRefArray<NetMemberRecord> member_records;
  NetPtrArray<NetworkMessageHandler> handlers;
  NetPtrArray<NetSessionObserver> observers;
  NetSessionOwner* owner = nullptr;
  uint32_t role = 1;
  uint32_t state = 0;
  uint32_t own_record_index = 0;
  NetRefArray<NetEventSource> peer_links;
  NetJoinQueue join_queue;
  kiln::kernel::XNKID session_key_id;
  kiln::kernel::XNKEY session_key;
  NetRef<NetPayload> pending_request;
  uint8_t key_registered = 0;
  kiln::kernel::XNKID registered_key_id;
  kiln::kernel::XNKEY registered_key;
  // The session layer's listeners (not owned).
  NetPtrArray<NetworkSessionListener> layer_listeners;
  // The connection host the session runs on (the singleton's unless a test
  // gives another).
  NetConnectionHost* host = nullptr;
  NetRef<NetPeerAddress> own_address;
  // The kinds of refused message already logged since the start: a peer
  // that keeps sending them gets one line, not one a frame.
  uint32_t refusals_logged = 0;
};

void session_set_state(NetSession* s, uint32_t state);
void session_set_role(NetSession* s, uint32_t role);
bool session_is_idle(const NetSession* s);
uint32_t session_get_state(const NetSession* s);
uint32_t session_get_role(const NetSession* s);
void session_add_observer(NetSession* s, NetSessionObserver* observer);
void session_remove_observer(NetSession* s, NetSessionObserver* observer);
void session_add_handler(NetSession* s, NetworkMessageHandler* handler);

// Lifecycle.
void session_reset_if_closed(NetSession* s);
void session_teardown(NetSession* s);
void session_close_links(NetSession* s);
void session_leave(NetSession* s);

// Links.
bool session_open_link(NetSession* s, NetRef<NetEventSource>* holder, NetRef<NetPeerAddress> peer,
                       const kiln::kernel::XNKID* key_id, const char* name);
bool session_open_host_link(NetSession* s, NetRef<NetPeerAddress> peer, const kiln::kernel::XNKID* key_id);
bool session_open_self_link(NetSession* s, const kiln::kernel::XNKID* key_id);
bool session_open_own_host_link(NetSession* s, const kiln::kernel::XNKID* key_id);

// Start and dispatch. The host (and own address) come from the program's
// network singleton unless set on the session before the start.
bool session_start(NetSession* s, NetRef<NetPeerAddress> peer, const kiln::kernel::XNKID* key_id,
                   const kiln::kernel::XNKEY* key, NetBitSet* join_data);
bool session_handle_message(NetSession* s, const NetDelivery& delivery);

// Admission.
void session_on_join_request(NetSession* s, const NetDelivery& delivery);
void session_admit_next(NetSession* s);
void session_admit(NetSession* s, const NetDelivery& delivery);
bool session_prepare_join_request(NetSession* s, NetBitSet* extra);
bool session_find_member(NetSession* s, const NetEventSource* link, uint32_t* index);
void session_member_link(NetRef<NetEventSource>* out, NetSession* s, uint32_t index);
bool session_send_to_all(NetSession* s, NetRef<NetPayload> payload, uint32_t option);
void session_announce_own_record(NetSession* s);
void session_set_host_member(NetSession* s, uint32_t index, uint32_t context);
bool bitset_read_u8(NetBitSet* stream, uint8_t* out);

// Control messages.
void session_on_join_reply(NetSession* s, const NetDelivery& delivery);
void session_on_member_record(NetSession* s, const NetDelivery& delivery);
void session_check_members(NetSession* s);
void session_give_member_list(NetSession* s);
void session_on_member_list(NetSession* s, const NetDelivery& delivery);

// Link events.
void session_on_link_connected(NetSession* s, NetRef<NetEventSource> link);
void session_on_link_failed(NetSession* s, NetRef<NetEventSource> link);
void session_on_link_lost(NetSession* s, NetRef<NetEventSource> link);

// Whether the platform runs the link under this session's key id (the one
// given at the start or the one the host handed out).
bool session_link_under_key(const NetSession* s, const NetEventSource* link);

// The host's member list message (kind 13): every member's address.
NetRef<NetPayload> session_member_list_message(NetSession* s);

}  // namespace vantor
