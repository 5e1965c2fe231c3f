#include "net/p2p/net_session.h"

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

NetJoinQueue::~NetJoinQueue() { join_queue_clear(this); }

void join_queue_insert_after(NetJoinQueue* q, NetJoinQueue::Node* node, const NetRef<NetObject>& message,
                             const NetRef<NetObject>& sender) {
  auto* fresh = static_cast<NetJoinQueue::Node*>(net_alloc(uint32_t(sizeof(NetJoinQueue::Node))));
  if (!fresh) return;
  new (&fresh->message) NetRef<NetObject>(message);
  new (&fresh->sender) NetRef<NetObject>(sender);
  if (node) {
    fresh->prev = node;
    fresh->next = node->next;
    if (node->next) node->next->prev = fresh;
    else q->tail = fresh;
    node->next = fresh;
  } else {
    fresh->next = nullptr;
    fresh->prev = q->tail;
    if (q->tail) q->tail->next = fresh;
    else q->head = fresh;
    q->tail = fresh;
  }
  q->count += 1;
}

void join_queue_erase(NetJoinQueue* q, NetJoinQueue::Node** cursor) {
  NetJoinQueue::Node* node = *cursor;
  if (!node) return;
  *cursor = node->next;
  if (node->prev) node->prev->next = node->next;
  else q->head = node->next;
  if (node->next) node->next->prev = node->prev;
  else q->tail = node->prev;
  node->message.~NetRef<NetObject>();
  node->sender.~NetRef<NetObject>();
  net_free(node);
  q->count -= 1;
}

void join_queue_clear(NetJoinQueue* q) {
  while (q->head) {
    NetJoinQueue::Node* head = q->head;
    join_queue_erase(q, &head);
  }
}

void session_set_state(NetSession* s, uint32_t state) {
  if (s->state == state) return;
  const uint32_t old = s->state;
  for (uint32_t i = 0; i < s->observers.count; ++i) s->observers.data[i]->session_state_changed(old, state);
  s->state = state;
}

void session_set_role(NetSession* s, uint32_t role) {
  if (s->role == role) return;
  const uint32_t old = s->role;
  for (uint32_t i = 0; i < s->observers.count; ++i) s->observers.data[i]->session_role_changed(old, role);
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
void session_add_handler(NetSession* s, void* handler) { s->handlers.push(handler); }

}  // namespace vantor
