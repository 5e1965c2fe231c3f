// The multiplayer session's data model: its links, member records, the
// observers told of every state and role change, and the queue of join
// requests waiting for admission. The session's protocol comes with the
// datagram connections.
#pragma once

#include <cstdint>

#include "kiln/kernel/xnet.h"
#include "net/containers/net_containers.h"
#include "net/core/net_object.h"

namespace vantor {

class NetSessionObserver {
 public:
  virtual ~NetSessionObserver() = default;
  virtual void session_state_changed(uint32_t old_state, uint32_t new_state) {}
  virtual void session_role_changed(uint32_t old_role, uint32_t new_role) {}
};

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

class NetSession : public NetObject {
 public:
  NetSession() = default;
  ~NetSession() override = default;

  NetRef<NetObject> host_link;
  NetRef<NetObject> self_link;
  NetRef<NetObject> admitting_link;
  NetRefArray<NetObject> member_records;
  NetPtrArray<void> handlers;
  NetPtrArray<NetSessionObserver> observers;
  void* owner = nullptr;
  uint32_t role = 1;
  uint32_t state = 0;
  uint32_t own_record_index = 0;
  NetRefArray<NetObject> peer_links;
  NetJoinQueue join_queue;
  kiln::kernel::XNKID session_key_id;
  kiln::kernel::XNKEY session_key;
  NetRef<NetObject> pending_request;
  uint8_t key_registered = 0;
  kiln::kernel::XNKID registered_key_id;
  kiln::kernel::XNKEY registered_key;
};

void session_set_state(NetSession* s, uint32_t state);
void session_set_role(NetSession* s, uint32_t role);
bool session_is_idle(const NetSession* s);
uint32_t session_get_state(const NetSession* s);
uint32_t session_get_role(const NetSession* s);
void session_add_observer(NetSession* s, NetSessionObserver* observer);
void session_remove_observer(NetSession* s, NetSessionObserver* observer);
void session_add_handler(NetSession* s, void* handler);

}  // namespace vantor
