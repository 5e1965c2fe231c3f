/*
 * Drives a datagram connection through a numeric state, 0 to 7, and keeps an in-memory variant for
 * messages to the console itself. An incoming datagram is parsed in connection_read_datagram, and
 * its messages go to handlers that change the state and queue answers in the outbox. Those answers
 * leave when the host next calls connection_write_datagram, which drains the outbox first and then
 * packs acknowledgements, reliable data and sequenced data. Retries, the silence check and the
 * close timeout have no timer of their own: they are tested inside the read and write calls, so
 * the host has to keep calling the writer.
 */
#include "net/p2p/connection.h"

#include <cmath>
#include <cstring>

#include "net/containers/net_containers.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/security.h"

namespace vantor {

namespace nc = net_constants;
namespace kk = kiln::kernel;

NetEventSource::NetEventSource(NetRef<NetPeerAddress> peer_ref) { owner = std::move(peer_ref); }

// Leaves the connected notice pending in status; the listeners hear of it when
// connection_deliver_notification runs.
bool NetEventSource::connection_open() {
  status = 1;
  return true;
}

namespace {

NetRef<NetEventSource> self_ref(NetEventSource* s) { return NetRef<NetEventSource>(s); }

// The count and the data pointer are read again on each pass, so a callback that grows the list
// does not leave the loop on an old array.
template <class Call>
void notify_live(NetEventSource* s, Call call) {
  for (uint32_t i = 0; i < s->listeners.count; ++i) call(static_cast<NetConnectionListener*>(s->listeners.data[i]));
}

}  // namespace

// Statuses 0, 2 and 4 fall through, so repeated calls tell one pending change once.
void connection_deliver_notification(NetEventSource* s) {
  if (s->status == 1) {
    notify_live(s, [s](NetConnectionListener* l) { l->connection_connected(self_ref(s)); });
    s->status = 2;
  } else if (s->status == 3) {
    notify_live(s, [s](NetConnectionListener* l) { l->connection_disconnected(self_ref(s)); });
    s->status = 4;
  }
}

NetOutbox::~NetOutbox() { outbox_clear(this); }

NetOutboxEntry outbox_entry_init(NetRef<NetMessage> message, uint8_t standalone) {
  NetOutboxEntry e;
  e.message = std::move(message);
  e.standalone = standalone;
  return e;
}

// Returns false for an empty message or a failed allocation and leaves the list as it was.
bool outbox_insert_after(NetOutbox* o, NetOutbox::Node* position, const NetOutboxEntry& entry) {
  if (!entry.message) return false;
  auto* node = static_cast<NetOutbox::Node*>(net_alloc(uint32_t(sizeof(NetOutbox::Node))));
  if (!node) return false;
  // The node is raw memory from net_alloc, so the reference has to be constructed in place;
  // assigning to it would release whatever garbage the block held. outbox_erase runs the matching
  // destructor by hand.
  new (&node->message) NetRef<NetMessage>(entry.message);
  node->standalone = entry.standalone;
  node_link_after(o->head, o->tail, position, node);
  o->count += 1;
  return true;
}

// Moves the caller's cursor to the following node before the current one is freed, so a caller can
// erase while it walks the list. A null cursor target is a no-op.
void outbox_erase(NetOutbox* o, NetOutbox::Node** cursor) {
  NetOutbox::Node* node = *cursor;
  if (!node) return;
  *cursor = node->next;
  node_unlink(o->head, o->tail, node);
  node->message.~NetRef<NetMessage>();
  net_free(node);
  o->count -= 1;
}

void outbox_clear(NetOutbox* o) {
  while (o->head) {
    // The cursor is a local copy because outbox_erase writes through it, while the list head
    // itself is updated by the unlink.
    NetOutbox::Node* head = o->head;
    outbox_erase(o, &head);
  }
}

namespace {

// Queues at the tail. The empty reference of a failed net_make is refused here, so the senders
// below can pass its result straight in.
bool append(NetConnection* c, NetRef<NetMessage> m, uint8_t standalone = 0) {
  if (!m) return false;
  return outbox_insert_after(&c->outbox, c->outbox.tail, outbox_entry_init(std::move(m), standalone));
}

// A missing resolver is only logged, since an outgoing connection can do without one; the handlers
// for connect requests and confirmations test for it again.
void init_connection(NetConnection* c) {
  if (!c->resolver) NET_LOG(2, nc::kChannelConn, "connection: built without an endpoint resolver");
  connection_reset(c);
}

}  // namespace

NetConnection::NetConnection(NetRef<NetPeerAddress> peer_ref, NetEndpointResolver* r, uint8_t late)
    : NetEventSource(std::move(peer_ref)), resolver(r), keep_late(late) {
  init_connection(this);
}

NetConnection::NetConnection(NetEndpointResolver* r, uint8_t late) : resolver(r), keep_late(late) {
  init_connection(this);
}

NetConnection::~NetConnection() {
  if (reliable_receiver) {
    reliable_receiver_destroy(reliable_receiver);
    delete reliable_receiver;
    reliable_receiver = nullptr;
  }
  if (reliable_sender) {
    reliable_sender_destroy(reliable_sender);
    delete reliable_sender;
    reliable_sender = nullptr;
  }
  reply_held.release();
  // This leaves the list empty, so the clear in the outbox's own destructor finds nothing more to
  // free.
  outbox_clear(&outbox);
}

// Drops both reliable windows, which are built again on first use, and empties the queues. It
// leaves state, the retry stamps, close_requested_at, reply_held and the statistics alone, so a
// caller that renews the connection sets the state itself.
void connection_reset(NetConnection* c) {
  if (c->reliable_receiver) {
    reliable_receiver_destroy(c->reliable_receiver);
    delete c->reliable_receiver;
    c->reliable_receiver = nullptr;
  }
  if (c->reliable_sender) {
    reliable_sender_destroy(c->reliable_sender);
    delete c->reliable_sender;
    c->reliable_sender = nullptr;
  }
  outbox_clear(&c->outbox);
  seqrecv_reset(&c->sequenced_receiver);
  sequenced_sender_reset(&c->sequenced_sender);
  net_time_now(&c->last_sent);
  // Starting from now makes the silence check count from the reset instead of from an old stamp.
  net_time_now(&c->last_heard);
  c->connect_tries = c->confirm_tries = c->close_tries = 0;
  c->local_id = net_random_u32();
  // Zero marks an unknown id on the wire.
  if (c->local_id == 0) c->local_id = 1;
  c->peer_id = 0;
  c->srtt = c->rttvar = 0.0f;
}

// Folds the states into the public status. State 1 waits for a connect reply, 2 for the
// confirmation reply, 3 carries user messages, 4 drains reliable data before the close request, 5
// waits for the close reply, 6 drains after the peer's close request, and 7 waits for the close to
// complete. State 2 thus reports 1, and state 6 reports 3.
uint32_t NetConnection::connection_status() {
  if (state == 0) return 4;
  if (state <= 2) return 1;
  if (state == 3) return 2;
  if (state <= 7) return 3;
  NET_LOG(1, nc::kChannelConn, "connection: invalid state %u", state);
  return 4;
}

bool NetConnection::connection_open() {
  if (state != 0) {
    NET_LOG(1, nc::kChannelConn, "connection: open in state %u", state);
    return false;
  }
  NetEventSource::connection_open();
  if (!connection_send_connect(this)) {
    NET_LOG(1, nc::kChannelConn, "connection: the connect request could not be queued");
    return false;
  }
  state = 1;
  return true;
}

// Before the connection is established there is nothing to drain, so states 1 and 2 end at once.
// State 3 moves to 4 and the writer does the rest; from state 4 on a further call changes nothing.
void NetConnection::connection_close() {
  if (state == 1 || state == 2) {
    connection_abort();
  } else if (state == 3) {
    state = 4;
    // Starts the limit on the whole close: once kCloseTimeout has passed, the next read or write
    // aborts, whether or not the data was drained.
    net_time_now(&close_requested_at);
  }
}

// The state still holds its old value while the listeners are told, and it decides which notice
// they get: disconnected from state 3 up, failed from 1 or 2, none from 0. The outbox is kept, so
// messages already queued can still be written.
void NetConnection::connection_abort() {
  if (state >= 3) connection_notify_disconnected(this);
  else if (state == 1 || state == 2) connection_notify_result(this, 0);
  state = 0;
}

void connection_notify_result(NetConnection* c, uint32_t connected) {
  if (connected) notify_live(c, [c](NetConnectionListener* l) { l->connection_connected(self_ref(c)); });
  else notify_live(c, [c](NetConnectionListener* l) { l->connection_failed(self_ref(c)); });
}

void connection_notify_renewed(NetConnection* c) {
  notify_live(c, [c](NetConnectionListener* l) { l->connection_renewed(self_ref(c)); });
}

// Walks a copy because a callback may remove listeners, itself included. Each pointer is looked up
// in the live list before it is used, so a listener removed by an earlier callback, and perhaps
// destroyed, is skipped.
void connection_notify_disconnected(NetConnection* c) {
  NetPtrArray<void> copy;
  for (uint32_t i = 0; i < c->listeners.count; ++i) copy.push(c->listeners.data[i]);
  for (uint32_t i = 0; i < copy.count; ++i) {
    if (!c->listeners.contains(copy.data[i])) continue;
    static_cast<NetConnectionListener*>(copy.data[i])->connection_disconnected(self_ref(c));
  }
}

// The sender is created by the first reliable send, so having none means nothing is outstanding.
bool connection_reliable_idle(const NetConnection* c) {
  return !c->reliable_sender || reliable_sender_is_drained(c->reliable_sender);
}

// Used for the first request and for the writer's retries. The count before the call is compared
// with the limit, so exactly kAttemptLimit requests are queued and the next call returns false. A
// retry that falls due in a state above 1 also returns false, which makes the writer abort.
bool connection_send_connect(NetConnection* c) {
  const uint8_t t = c->connect_tries;
  c->connect_tries = uint8_t(t + 1);
  if (t >= nc::kAttemptLimit) return false;
  const uint32_t state_at_call = c->state;
  net_time_now(&c->connect_sent_at);
  append(c, net_make<NetConnectMessage>(c->local_id, nc::kConnectWindow));
  NET_LOG(0, nc::kChannelConn, "connection %08x: connect request", c->local_id);
  return state_at_call <= 1;
}

// Builds a token of four ids: ours, the requester's, and the pair in use now, or zeros if there is
// none. The peer sends the token back in its confirmation, where connection_on_confirm compares it
// with the ids held then.
bool connection_answer_connect(NetConnection* c, NetRef<NetConnectMessage> request) {
  const uint32_t o = request->requester_id;
  uint32_t r = c->local_id, a = 0, b = 0;
  switch (c->state) {
    case 0:
    case 7:
      c->peer_id = o;
      break;
    // Both ends are connecting at once. The reply offers our own id, but peer_id waits for the
    // peer's connect reply or confirmation.
    case 1:
      break;
    case 2:
      a = c->local_id;
      b = c->peer_id;
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      // An established connection stays untouched until the request is confirmed. With local id 10
      // and peer id 20, a request from id 30 gets a new id, say 40, and a token of 40, 30, 10, 20.
      // The last two values later prove that the confirmation replaces this very connection.
      r = net_random_u32();
      a = c->local_id;
      b = c->peer_id;
      break;
    default:
      NET_LOG(1, nc::kChannelConn, "connection: connect request in state %u", c->state);
      return false;
  }
  NetRef<NetToken> token = net_make<NetToken>(r, o, a, b);
  if (!token) return false;
  append(c, net_make<NetConnectReplyMessage>(r, token, nc::kConnectWindow, o), 1);
  NET_LOG(0, nc::kChannelConn, "connection %08x: connect reply %08x to %08x", c->local_id, r, c->peer_id);
  return true;
}

// Keeps the reply so that the writer can repeat the confirmation from reply_held. A reply without
// a payload queues nothing but still uses up a try and returns true; false means that the tries
// are spent.
bool connection_send_confirm(NetConnection* c, NetRef<NetConnectReplyMessage> reply) {
  c->reply_held = reply;
  const uint8_t t = c->confirm_tries;
  c->confirm_tries = uint8_t(t + 1);
  if (t >= nc::kAttemptLimit) return false;
  NetRef<NetByteBuffer> block;
  if (reply && connect_reply_payload(reply.get(), &block)) {
    net_time_now(&c->confirm_sent_at);
    append(c, net_make<NetConfirmMessage>(block));
    NET_LOG(0, nc::kChannelConn, "connection %08x: confirmation to %08x", c->local_id, c->peer_id);
  }
  return true;
}

// Needs no retry stamp: if this reply is lost, the peer repeats its confirmation and
// connection_on_confirm queues the reply again.
bool connection_send_confirm_reply(NetConnection* c) {
  append(c, net_make<NetConfirmReplyMessage>());
  NET_LOG(0, nc::kChannelConn, "connection %08x: confirmation reply to %08x", c->local_id, c->peer_id);
  return true;
}

// Answers only when the outbox is empty and no reliable message is outstanding, because other
// traffic to the peer shows just as well that this end is alive.
bool connection_send_keepalive_reply(NetConnection* c, NetRef<NetMessage> probe) {
  if (c->outbox.count == 0 && connection_reliable_idle(c)) append(c, net_make<NetSimpleMessage>(kMsgKeepaliveReply));
  return true;
}

namespace {
// Close requests and close replies share one try counter, so when both sides close, the reply
// draws on what the requests left over.
bool send_close_kind(NetConnection* c, uint32_t type) {
  const uint8_t t = c->close_tries;
  c->close_tries = uint8_t(t + 1);
  if (t >= nc::kAttemptLimit) return false;
  NET_LOG(0, nc::kChannelConn, "connection %08x: close message %u (%u of %u)", c->local_id, type, t + 1,
          nc::kAttemptLimit);
  append(c, net_make<NetSimpleMessage>(type));
  net_time_now(&c->close_sent_at);
  return true;
}
}  // namespace

bool connection_send_close(NetConnection* c) { return send_close_kind(c, kMsgCloseRequest); }
bool connection_send_close_reply(NetConnection* c) { return send_close_kind(c, kMsgCloseReply); }

bool connection_send_close_done(NetConnection* c) {
  NET_LOG(0, nc::kChannelConn, "connection %08x: close complete", c->local_id);
  append(c, net_make<NetSimpleMessage>(kMsgCloseDone));
  return true;
}

// Handshake messages are dispatched before the reader compares the packet's id with local_id, so
// this handler has to compare it itself.
bool connection_on_confirm_reply(NetConnection* c, const NetRef<NetMessage>&, uint32_t packet_id) {
  if (packet_id != c->local_id) {
    NET_LOG(1, nc::kChannelConn, "connection: confirmation reply for %08x", packet_id);
    return false;
  }
  if (c->state != 2) {
    NET_LOG(1, nc::kChannelConn, "connection: confirmation reply in state %u", c->state);
    return false;
  }
  NET_LOG(0, nc::kChannelConn, "connection %08x: established with %08x", c->local_id, c->peer_id);
  // The state is set before the notice so that a listener can send from its callback;
  // connection_send refuses in any state but 3.
  c->state = 3;
  connection_notify_result(c, 1);
  net_time_clear(&c->confirm_sent_at);
  return true;
}

// Ends the side that sent the close reply. The abort finds state 7, so the listeners are told of a
// disconnect.
bool connection_on_close_done(NetConnection* c, const NetRef<NetMessage>&) {
  if (c->state != 7) {
    NET_LOG(1, nc::kChannelConn, "connection: close complete in state %u", c->state);
    return false;
  }
  NET_LOG(0, nc::kChannelConn, "connection %08x: closed", c->local_id);
  net_time_clear(&c->close_sent_at);
  c->connection_abort();
  return true;
}

// Accepts messages in state 3 alone. Once a close has begun nothing new enters the reliable
// window, so the drain in states 4 and 6 can come to an end.
bool NetConnection::connection_send(NetRef<NetPayload> message, uint8_t reliable) {
  if (state != 3) {
    NET_LOG(1, nc::kChannelConn, "connection: send in state %u", state);
    return false;
  }
  if (!message) return false;
  // The limit covers the bit store and the payload bytes together.
  const uint32_t size = (message->bits ? message->bits->store.byte_size : 0) + payload_byte_count(message.get());
  if (size > nc::kMaxUserMessage) {
    NET_LOG(1, nc::kChannelConn, "connection: a message of %u bytes", size);
    return false;
  }
  NetRef<NetDataMessage> data = net_make<NetDataMessage>(message, uint8_t(reliable ? 0 : 1));
  if (!data) return false;
  if (!reliable) {
    sequenced_sender_enqueue(&sequenced_sender, data);
    return true;
  }
  if (!reliable_sender) {
    reliable_sender = new NetReliableSender;
    // The class's operator new is noexcept and returns null when memory runs out, so this test is
    // reached and the constructor is skipped.
    if (!reliable_sender) return false;
    reliable_sender_init(reliable_sender);
  }
  const bool ok = reliable_sender_enqueue(reliable_sender, data);
  if (!ok && reliable_sender->refused_in_row == 1)
    NET_LOG(1, nc::kChannelConn, "connection: the reliable window refused a message");
  return ok;
}

// Hands out one message per call, and reliable ones go first: a sequenced message waits while a
// reliable one is ready. The state is not tested, so messages that arrived before a close can
// still be read after it.
bool NetConnection::connection_receive(NetRef<NetPayload>* out) {
  if (reliable_receiver) {
    NetRef<NetDataMessage> m = reliable_receiver_take(reliable_receiver);
    if (m) {
      *out = m->payload;
      return true;
    }
  }
  NetRef<NetDataMessage> m = seqrecv_take(&sequenced_receiver);
  if (!m) return false;
  *out = m->payload;
  return true;
}

bool NetConnection::connection_receive_late(NetRef<NetPayload>* out) {
  NetRef<NetDataMessage> m = seqrecv_take_late(&sequenced_receiver);
  if (!m) return false;
  *out = m->payload;
  return true;
}

bool connection_on_data(NetConnection* c, const NetRef<NetMessage>& message) {
  // The cast relies on the reader having switched on the message type.
  NetRef<NetDataMessage> data(static_cast<NetDataMessage*>(message.get()));
  if (!data->payload) return false;
  if (data->reliable()) {
    if (!c->reliable_receiver) {
      c->reliable_receiver = new NetReliableReceiver;
      if (!c->reliable_receiver) return false;
      reliable_receiver_init(c->reliable_receiver);
    }
    const bool ok = reliable_receiver_accept(c->reliable_receiver, data);
    if (!ok) NET_LOG(1, nc::kChannelConn, "connection: a reliable message was refused");
    return ok;
  }
  return seqrecv_accept(&c->sequenced_receiver, data, c->keep_late);
}

// Passes the acknowledgement to the sender window and turns its round-trip sample into a new
// retransmit timeout. A sample of zero leaves the estimate and the timeout as they were.
bool connection_on_ack(NetConnection* c, const NetRef<NetMessage>& message) {
  if (!c->reliable_sender) {
    NET_LOG(1, nc::kChannelConn, "connection: an acknowledgement without reliable messages");
    return false;
  }
  float sample = 0.0f;
  NetRef<NetAckMessage> ack(static_cast<NetAckMessage*>(message.get()));
  if (!reliable_sender_on_ack(c->reliable_sender, ack, &sample)) {
    NET_LOG(1, nc::kChannelConn, "connection: an inconsistent acknowledgement");
    // A connection in state 3 goes through the orderly close here; one still in its handshake is
    // aborted.
    c->connection_close();
    return false;
  }
  if (sample > 0.0f) {
    if (c->srtt != 0.0f || c->rttvar != 0.0f || std::isnan(c->srtt) || std::isnan(c->rttvar)) {
      // The deviation is measured against the old srtt, so rttvar has to be updated before srtt.
      const float d = std::fabs(sample - c->srtt);
      c->rttvar = std::fma(c->rttvar, nc::kRttVarKeep, float(d * nc::kRttVarGain));
      c->srtt = std::fma(c->srtt, nc::kRttKeep, float(sample * nc::kRttGain));
    } else {
      // While both values are zero there is no history to blend with, so the first sample becomes
      // the estimate itself.
      c->srtt = sample;
      c->rttvar = sample * nc::kRttVarFirst;
    }
    stats_round_trip(&c->stats, c->srtt);
    if (c->rttvar == 0.0f) c->rttvar = nc::kRttVarFloor;
    // The timeout is the smoothed round trip plus kRetransmitK times the variation, held between
    // kRetransmitMin and kRetransmitK. That constant is both the multiplier and the upper limit,
    // so changing it moves both.
    float rto = std::fma(nc::kRetransmitK, c->rttvar, c->srtt);
    if (rto < nc::kRetransmitMin) rto = nc::kRetransmitMin;
    else if (rto > nc::kRetransmitK) rto = nc::kRetransmitK;
    reliable_sender_set_timeout(c->reliable_sender, rto);
  }
  return true;
}

bool connection_on_connect_request(NetConnection* c, const NetRef<NetMessage>& message) {
  if (!c->resolver) {
    NET_LOG(2, nc::kChannelConn, "connection: a connect request without a resolver");
    return false;
  }
  NetRef<NetPeerAddress> peer;
  kk::XNKID key{};
  // Takes over the peer address that belongs to the endpoint. If it cannot be resolved, the
  // request is still answered with the address already held.
  if (c->target && c->resolver->resolver_peer_address(NetRef<NetSecureAddr>(c->endpoint()), &peer, &key) && peer)
    c->set_peer(peer);
  NetRef<NetConnectMessage> request(static_cast<NetConnectMessage*>(message.get()));
  if (request->requester_id == 0) {
    NET_LOG(1, nc::kChannelConn, "connection: a connect request with id %u", request->requester_id);
    return false;
  }
  NET_LOG(0, nc::kChannelConn, "connection %08x: connect request", c->local_id);
  return connection_answer_connect(c, request);
}

// Taken in state 1 only, so a repeated reply is ignored once the confirmation is queued.
bool connection_on_connect_reply(NetConnection* c, const NetRef<NetMessage>& message, uint32_t packet_id) {
  if (c->state != 1) return false;
  if (packet_id != c->local_id) {
    NET_LOG(1, nc::kChannelConn, "connection: connect reply for %08x", packet_id);
    return false;
  }
  NetRef<NetConnectReplyMessage> reply(static_cast<NetConnectReplyMessage*>(message.get()));
  c->peer_id = reply->reply_id;
  if (c->peer_id == 0) {
    NET_LOG(1, nc::kChannelConn, "connection: connect reply with id %u", c->peer_id);
    return false;
  }
  NET_LOG(0, nc::kChannelConn, "connection %08x: connect reply from %08x", c->local_id, c->peer_id);
  if (!connection_send_confirm(c, reply)) return false;
  // Stops the connect retries; from here the stamp set by connection_send_confirm drives the
  // repeats.
  net_time_clear(&c->connect_sent_at);
  c->state = 2;
  return true;
}

// Decides from the ids in the returned token whether this is a new connection, a repeat, or a
// renewal by a peer that started over.
bool connection_on_confirm(NetConnection* c, const NetRef<NetMessage>& message, uint32_t) {
  NetRef<NetToken> token;
  if (!static_cast<NetConfirmMessage*>(message.get())->GetToken(&token)) return false;
  const uint32_t v1 = token->value1, v2 = token->value2, v3 = token->value3, v4 = token->value4;
  auto adopt_peer = [c]() {
    NetRef<NetPeerAddress> peer;
    kk::XNKID key{};
    if (c->target && c->resolver->resolver_peer_address(NetRef<NetSecureAddr>(c->endpoint()), &peer, &key) && peer)
      c->set_peer(peer);
  };
  if (c->state == 0) {
    if (!c->resolver) {
      NET_LOG(2, nc::kChannelConn, "connection: a confirmation without a resolver");
      return false;
    }
    adopt_peer();
    // Both ids come from the token, so the object that accepts the confirmation need not be the
    // one that answered the connect request.
    c->local_id = v1;
    c->peer_id = v2;
    NET_LOG(0, nc::kChannelConn, "connection %08x: confirmed by %08x", c->local_id, c->peer_id);
    if (!connection_send_confirm_reply(c)) return false;
    c->state = 3;
    connection_notify_result(c, 1);
    return true;
  }
  // The token names our present id. In state 3 this is a repeat: the listeners are not told again,
  // but the reply is queued once more because the earlier one may have been lost.
  if (v1 == c->local_id) {
    if (c->state != 3) {
      c->state = 3;
      connection_notify_result(c, 1);
    }
    c->peer_id = v2;
    net_time_clear(&c->connect_sent_at);
    net_time_clear(&c->confirm_sent_at);
    return connection_send_confirm_reply(c);
  }
  // A renewal: the peer has a new id and the token's last two values match the pair in use. With
  // the pair 10 and 20, a token of 40, 30, 10, 20 passes, and the connection goes on as 40 and 30.
  if (v2 != c->peer_id && v3 == c->local_id && v4 == c->peer_id) {
    // The reset empties the outbox, so it has to come before the reply is queued. The reply can be
    // queued before peer_id is set because the id goes into the packet when it is written.
    connection_reset(c);
    if (!connection_send_confirm_reply(c)) return false;
    NET_LOG(0, nc::kChannelConn, "connection %08x: renewed with %08x", c->local_id, c->peer_id);
    if (!c->resolver) {
      NET_LOG(2, nc::kChannelConn, "connection: a renewal without a resolver");
      return false;
    }
    adopt_peer();
    c->local_id = v1;
    c->peer_id = v2;
    c->state = 3;
    connection_notify_renewed(c);
    return true;
  }
  return v2 != c->peer_id;
}

bool connection_on_keepalive(NetConnection* c, const NetRef<NetMessage>& message) {
  net_time_now(&c->last_heard);
  return connection_send_keepalive_reply(c, message);
}

// From state 3 the reply waits until the writer has drained our reliable data. From state 5 that
// drain is already done, so the reply is queued at once.
bool connection_on_close_request(NetConnection* c, const NetRef<NetMessage>&) {
  bool ok = false;
  if (c->state == 3) {
    NET_LOG(0, nc::kChannelConn, "connection %08x: the peer closes", c->local_id);
    c->state = 6;
    ok = true;
  } else if (c->state == 5) {
    NET_LOG(0, nc::kChannelConn, "connection %08x: both sides close", c->local_id);
    c->state = 6;
    ok = connection_send_close_reply(c);
  } else {
    NET_LOG(1, nc::kChannelConn, "connection: close request in state %u", c->state);
  }
  if (ok) {
    NET_LOG(0, nc::kChannelConn, "connection %08x: close timer started", c->local_id);
    net_time_now(&c->close_requested_at);
  }
  return true;
}

bool connection_on_close_reply(NetConnection* c, const NetRef<NetMessage>&) {
  // State 7 is accepted too: when both sides close, each may have sent a reply and receive the
  // other's.
  if (c->state == 5 || c->state == 7) {
    NET_LOG(0, nc::kChannelConn, "connection %08x: close reply", c->local_id);
    (void)connection_send_close_done(c);
    // The abort leaves the outbox alone and the writer drains it in state 0 as well, so the close
    // completion just queued can still go out.
    c->connection_abort();
    net_time_clear(&c->close_sent_at);
    return true;
  }
  NET_LOG(0, nc::kChannelConn, "connection: close reply in state %u", c->state);
  return false;
}

bool NetConnection::connection_read_datagram(const uint8_t* data, uint32_t size) {
  if (net_time_elapsed(&close_requested_at) > nc::kCloseTimeout) {
    connection_abort();
    return false;
  }
  if (size == 0) {
    NET_LOG(1, nc::kChannelConn, "connection: an empty datagram");
    return false;
  }
  NetPacket packet;
  const bool parsed = packet.Parse(data, size);
  // Bytes are counted even for a datagram that does not parse, packets only for one that does.
  stats_add_bytes_received(&stats, size + nc::kWireOverhead);
  if (!parsed) {
    NET_LOG(1, nc::kChannelConn, "connection: a datagram that does not parse");
    return false;
  }
  stats_add_packets_received(&stats, 1);
  stats_received_size(&stats, size);
  // Each handled message overwrites this, so the last one decides the return value and whether
  // last_heard moves. data_accepted remembers on its own that some data was taken.
  bool outcome = false;
  bool data_accepted = false;
  NetRef<NetMessage> m;
  // Handshake messages count only at the front of a datagram and are handled before the id test,
  // since a peer that is just connecting cannot know our id yet.
  if (packet.PopFront(&m) && m->is_not_data()) {
    switch (m->GetType()) {
      case kMsgConnect: outcome = connection_on_connect_request(this, m); break;
      case kMsgConnectReply: outcome = connection_on_connect_reply(this, m, packet.connection_id); break;
      case kMsgConfirm: outcome = connection_on_confirm(this, m, packet.connection_id); break;
      case kMsgConfirmReply: outcome = connection_on_confirm_reply(this, m, packet.connection_id); break;
      default: break;
    }
    // A message that was handled is dropped so that the loop below does not see it again. Data,
    // acknowledgements and other kinds stay in m and become the loop's first message.
    if (outcome) m.release();
  }
  // A confirmation handled above may just have set local_id, so messages packed behind it in the
  // same datagram can pass this test.
  if (packet.connection_id == local_id) {
    while (true) {
      if (m) {
        switch (m->GetType()) {
          case kMsgData: {
            const bool r = connection_on_data(this, m);
            outcome = r;
            data_accepted = data_accepted || r;
            break;
          }
          case kMsgAck: outcome = connection_on_ack(this, m); break;
          case kMsgKeepalive: outcome = connection_on_keepalive(this, m); break;
          case kMsgKeepaliveReply:
            net_time_now(&last_heard);
            outcome = true;
            break;
          case kMsgCloseRequest: outcome = connection_on_close_request(this, m); break;
          case kMsgCloseReply: outcome = connection_on_close_reply(this, m); break;
          case kMsgCloseDone: outcome = connection_on_close_done(this, m); break;
          default: break;
        }
      }
      m.release();
      if (!packet.PopFront(&m)) break;
    }
  }
  if (outcome) net_time_now(&last_heard);
  m.release();
  // The peer is still sending data although we asked to close, so the request is repeated. It
  // counts as a try, and when the tries are spent the connection ends.
  if (state == 5 && data_accepted && !connection_send_close(this)) connection_abort();
  return outcome;
}

uint32_t NetConnection::connection_write_datagram(uint8_t* buffer, uint32_t capacity) {
  NetPacket p(peer_id, capacity);
  if (net_time_elapsed(&close_requested_at) > nc::kCloseTimeout) {
    connection_abort();
    return 0;
  }
  // Retries run only when nothing is queued, so a message still waiting is not queued twice. At
  // most one of the three stamps is served per call.
  if (outbox.count == 0) {
    bool called = false, ok = true;
    if (net_time_elapsed(&connect_sent_at) > nc::kRetryInterval) {
      called = true;
      ok = connection_send_connect(this);
    } else if (net_time_elapsed(&confirm_sent_at) > nc::kRetryInterval) {
      called = true;
      ok = connection_send_confirm(this, reply_held);
    } else if (net_time_elapsed(&close_sent_at) > nc::kRetryInterval) {
      if (state == 5) {
        called = true;
        ok = connection_send_close(this);
      } else if (state == 6 || state == 7) {
        called = true;
        ok = connection_send_close_reply(this);
      }
    }
    if (called && !ok) connection_abort();
  }
  // Ordinary messages are packed until one does not fit; that one and those behind it wait for the
  // next call.
  while (outbox.head) {
    NetOutbox::Node* head = outbox.head;
    if (!head->standalone) {
      if (!p.Add(head->message)) break;
      outbox_erase(&outbox, &head);
      continue;
    }
    // A standalone message needs a datagram to itself, so what was already packed goes back to the
    // tail. With A, R and B queued and R standalone, A is packed and then returned, R is sent
    // alone, and the next call sends B and then A.
    NetRef<NetMessage> taken;
    while (p.PopFront(&taken)) outbox_insert_after(&outbox, outbox.tail, outbox_entry_init(taken, 0));
    NetRef<NetMessage> alone = head->message;
    // A connect reply is addressed to the id in the request, which can differ from peer_id: in
    // states 3 to 6 peer_id still names the old connection.
    const uint32_t id = alone->GetType() == kMsgConnectReply
                            ? static_cast<NetConnectReplyMessage*>(alone.get())->requester_id
                            : peer_id;
    NetPacket p2(id, capacity);
    (void)p2.Add(alone);
    outbox_erase(&outbox, &head);
    return p2.Write(buffer, capacity);
  }
  if (state >= 3 && state <= 6) {
    if (net_time_elapsed(&last_heard) > nc::kSilenceTimeout) {
      NET_LOG(1, nc::kChannelConn, "connection: the peer went silent");
      connection_abort();
    } else {
      // Acknowledgements are packed first, so outgoing data cannot take their room.
      if (reliable_receiver) reliable_receiver_write_ack(reliable_receiver, &p);
      if (reliable_sender) reliable_sender_write(reliable_sender, &p);
      sequenced_sender_write(&sequenced_sender, &p);
    }
  }
  // An empty packet and an idle sender mean that all our reliable data has been acknowledged. The
  // close message goes into the outbox, which was drained above, so this call returns 0 and the
  // next one sends it.
  if (state == 4 && p.IsEmpty() && connection_reliable_idle(this)) {
    if (connection_send_close(this)) state = 5;
    else connection_abort();
  } else if (state == 6 && p.IsEmpty() && connection_reliable_idle(this)) {
    if (connection_send_close_reply(this)) state = 7;
    else connection_abort();
  }
  // Keeps a quiet connection from reaching the peer's silence limit. The message goes straight
  // into the packet instead of the outbox, so it leaves with this call.
  if (state == 3 && p.IsEmpty() && net_time_elapsed(&last_sent) > nc::kKeepaliveInterval) {
    NET_LOG(0, nc::kChannelConn, "connection %08x: keep-alive after %.2f s", local_id,
            double(net_time_elapsed(&last_sent)));
    (void)p.Add(net_make<NetSimpleMessage>(kMsgKeepalive));
  }
  if (p.IsEmpty()) return 0;
  const uint32_t n = p.Write(buffer, capacity);
  if (n > capacity) NET_LOG(2, nc::kChannelConn, "connection: a datagram larger than its buffer");
  net_time_now(&last_sent);
  if (n != 0) {
    stats_add_bytes_sent(&stats, n + nc::kWireOverhead);
    stats_add_packets_sent(&stats, 1);
    stats_sent_size(&stats, n);
  }
  return n;
}

NetLocalConnection::NetLocalConnection(NetRef<NetPeerAddress> peer_ref) : NetEventSource(std::move(peer_ref)) {}

// The reliable flag has no effect, since the memory queue keeps the order and loses nothing.
bool NetLocalConnection::connection_send(NetRef<NetPayload> message, uint8_t) {
  if (!message) return false;
  NetRef<NetBitSet> bits = payload_bits_get_or_create(message.get());
  if (bits) bits->read_bit = 1;
  queue.insert_after(queue.last, message);
  return true;
}

bool NetLocalConnection::connection_receive(NetRef<NetPayload>* out) {
  if (queue.count == 0) return false;
  *out = queue.first->value;
  // The caller's reference is taken before the node is erased, so the payload outlives its place
  // in the queue.
  auto* head = queue.first;
  queue.erase(head);
  return true;
}

uint32_t NetLocalConnection::connection_status() { return closed ? 4 : 2; }

// There is no peer to agree with, so closing takes effect at once.
void NetLocalConnection::connection_close() { connection_abort(); }

// A connection that was never opened goes from status 0 straight to 4 and tells nobody. Otherwise
// status becomes 3, and the next delivery tells the listeners and sets 4. Further calls return
// early.
void NetLocalConnection::connection_abort() {
  if (closed) return;
  closed = 1;
  // Connected listeners hear of the end on the host's next update.
  status = status == 0 ? 4 : 3;
}

// Returns the length without the terminator; a size of zero leaves the buffer untouched.
uint32_t peer_address_to_text(const NetPeerAddress* peer, char* buffer, uint32_t size) {
  if (size == 0) return 0;
  uint32_t pos = 0;
  // Text that does not fit, or a failed format, ends the output: with a size of 16 and a piece of
  // 20 characters, buffer[15] becomes 0 and pos becomes 15, so the port piece is skipped.
  auto append_text = [&](int32_t n) {
    if (n <= 0 || uint32_t(n) >= size - pos) {
      buffer[size - 1] = 0;
      pos = size - 1;
    } else {
      pos += uint32_t(n);
    }
  };
  char address[22];
  uint32_t ina = 0;
  std::memcpy(&ina, peer->xnaddr.bytes + 4, 4);
  // Zero means success here. If the conversion fails, the address is left out and the text starts
  // with the port.
  if (kk::NetDll_XNetInAddrToString(1, ina, address, int32_t(sizeof address)) == 0)
    append_text(net_snprintf(buffer + pos, size - pos, nc::kPeerTextAddress, address));
  if (pos < size - 1)
    append_text(net_snprintf(buffer + pos, size - pos, nc::kPeerTextPort, unsigned(peer->port), unsigned(peer->value)));
  return pos;
}

}  // namespace vantor
