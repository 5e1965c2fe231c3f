/*
 * Routes datagrams between one transport and the many connections kept in a table by remote
 * endpoint. The host is idle in state 0, running in state 1 and stopping in state 2; receive and
 * update refuse to work while it is idle, so a start comes first. A receive pass feeds arriving
 * bytes to the connections, dispatch then offers their finished messages to the observers, and
 * update sends what the connections have to say and removes those that ended. A stop without force
 * only begins the closing, and later updates complete it.
 */
#include "net/p2p/connection_host.h"

#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/transport.h"

namespace vantor {

namespace nc = net_constants;

bool endpoint_keys_equal(const NetRef<NetSecureAddr>& a, const NetRef<NetSecureAddr>& b) {
  // Two empty endpoints are unequal as well, so an empty key never matches a table entry, not even
  // another empty one.
  if (!a || !b) {
    NET_LOG(1, nc::kChannelHost, "endpoint table: a comparison with an empty endpoint");
    return false;
  }
  // Only the peer keys are compared. An endpoint with another port still finds the same entry,
  // which is why the receive pass checks the port separately.
  return peer_key_equal(a->peer_key, b->peer_key);
}

bool NetEndpointKey::equal(const NetRef<NetSecureAddr>& a, const NetRef<NetSecureAddr>& b) {
  return endpoint_keys_equal(a, b);
}

void host_config_init(NetHostConfig* c) {
  // Runs at construction and again at a forced stop, so settings passed to one start do not carry
  // over to the next.
  c->max_receives = nc::kManagerOptionsFirst;
  c->stop_timeout = nc::kHostStopTimeout;
  c->max_sends = nc::kManagerOptionsThird;
  c->keep_late = 0;
}

NetConnectionHost::NetConnectionHost() {
  table.init(4, nc::kHashDefaultLoad);
  host_config_init(&config);
}

NetConnectionHost::~NetConnectionHost() {
  // Drops the table's references only; closing and aborting the connections is the work of
  // conn_host_stop.
  table.destroy();
  observers.free();
}

namespace {

void endpoint_text(NetSecureAddr* e, char* buffer, uint32_t size) {
  NetRef<NetSecureAddr> holder(e);
  if (!e || secure_addr_to_text(&holder, buffer, size) == 0) str_copy_bounded(buffer, "?", size);
}

template <class Fn>
void for_each_connection(NetConnectionHost* h, Fn fn) {
  // The snapshot holds a reference to each connection, so the callback may change the table or
  // drop a connection without upsetting the walk.
  NetRefArray<NetEventSource> snapshot;
  for (auto* n = h->table.first(); n; h->table.next(n)) snapshot.append(n->value);
  for (uint32_t i = 0; i < snapshot.count; ++i) fn(snapshot.data[i].get());
}

}  // namespace

void conn_host_add_observer(NetConnectionHost* h, NetConnectionObserver* o) { h->observers.push(o); }
void conn_host_remove_observer(NetConnectionHost* h, NetConnectionObserver* o) { h->observers.remove_value(o); }

bool conn_host_start(NetConnectionHost* h, NetDatagramTransport* t, const NetHostConfig* config) {
  if (h->state != 0) {
    NET_LOG(1, nc::kChannelHost, "host: a start of a host that is not idle");
    return false;
  }
  if (!t) {
    NET_LOG(2, nc::kChannelHost, "host: a start without a transport");
    return false;
  }
  // The transport is kept as a plain pointer and used by every later pass, so it must stay alive
  // until a forced stop clears it.
  h->transport = t;
  h->resolver = t->transport_resolver();
  // Without a config the host keeps the defaults that host_config_init wrote.
  if (config) h->config = *config;
  h->state = 1;
  return true;
}

bool conn_host_stop(NetConnectionHost* h, bool force) {
  if (h->state == 0) {
    NET_LOG(1, nc::kChannelHost, "host: a stop of an idle host");
    return false;
  }
  // The gentle stop closes the connections but leaves them in the table. Receive and update keep
  // working in state 2, so the closing can play out, and conn_host_update makes the forced stop at
  // the end.
  if (!force) {
    if (h->state == 2) {
      NET_LOG(1, nc::kChannelHost, "host: a stop already in progress");
      return false;
    }
    for_each_connection(h, [](NetEventSource* c) { c->connection_close(); });
    h->state = 2;
    // conn_host_update measures stop_timeout from this moment.
    net_time_now(&h->stop_started_at);
    return true;
  }
  // The table is emptied right after this, so no later update would drive these connections to
  // their end; each is aborted at once after its close.
  for_each_connection(h, [](NetEventSource* c) {
    c->connection_close();
    c->connection_abort();
  });
  h->table.clear();
  // Observers do not survive a stop: whoever wants messages from the next run has to add itself
  // again.
  h->observers.free();
  h->transport = nullptr;
  h->state = 0;
  h->stop_started_at = 0;
  h->resolver = nullptr;
  h->receive_failing = 0;
  host_config_init(&h->config);
  return true;
}

uint32_t conn_host_flush_one(NetConnectionHost* h, NetEventSource* c) {
  uint8_t buffer[nc::kSendBufferSize];
  // Takes one datagram out of the connection. The return value is its size, whatever the send
  // result was, and 0 means there was nothing to send, which ends the send loop in
  // conn_host_update.
  const uint32_t n = c->connection_write_datagram(buffer, sizeof buffer);
  if (n == 0 || !h->transport) return n;
  NetRef<NetSecureAddr> to(c->endpoint());
  const int32_t r = h->transport->send_to(to, buffer, n);
  // Only a bad destination ends the connection. The other results are logged and the connection
  // stays, to be tried again on a later call.
  if (r == kSockBadDestination) {
    NET_LOG(0, nc::kChannelHost, "host: a bad destination, the connection ends");
    c->connection_abort();
  } else if (r == -3) {
    NET_LOG(1, nc::kChannelHost, "host: send refused (%d)", r);
  } else if (r == kSockWouldBlock) {
    NET_LOG(1, nc::kChannelHost, "host: send would block");
  } else if (r == kSockError) {
    NET_LOG(1, nc::kChannelHost, "host: send failed");
  }
  return n;
}

namespace {

// Whether the datagram comes from the port the connection talks to: the
// table finds a connection by its peer's machine, and any process on that
// machine's address may send from another port.
bool from_connection_port(NetEventSource* c, const NetRef<NetSecureAddr>& sender) {
  NetSecureAddr* own = c->endpoint();
  // A connection without an endpoint, or with one whose address is not set yet, takes datagrams
  // from any port; the receive pass then gives it the sender's endpoint.
  if (!own) return true;
  NetSockAddr address;
  secure_addr_endpoint(&address, own);
  return !sockaddr_is_set(&address) || own->port == sender->port;
}

void stranger(NetConnectionHost* h, const NetRef<NetSecureAddr>& sender, const uint8_t* data, uint32_t n,
              bool* result) {
  // One datagram's temporary connection: it lives on the stack, so it holds
  // a reference of its own that nothing else ever drops.
  NetConnection temp(h->resolver, h->config.keep_late);
  temp.ref_count.store(1);
  temp.set_endpoint(sender);
  // A datagram that does not read makes the whole receive pass report false, though the pass goes
  // on to the next datagram.
  if (!temp.connection_read_datagram(data, n)) {
    *result = false;
    return;
  }
  // Status 2 means this one datagram completed the connection. The temporary cannot go into the
  // table because it ends with this call, so a heap connection reads the same bytes again to reach
  // the same state. In any other status the temporary's answer is sent and nothing about the
  // sender is kept.
  if (temp.connection_status() == 2) {
    NetRef<NetConnection> conn = net_make<NetConnection>(h->resolver, h->config.keep_late);
    if (!conn) return;
    conn->set_endpoint(sender);
    // If the second read, the status or the insert fails, conn holds the last reference and the
    // new connection goes away here.
    if (conn->connection_read_datagram(data, n) && conn->connection_status() == 2 &&
        h->table.insert(sender, NetRef<NetEventSource>(conn.get())))
      NET_LOG(0, nc::kChannelHost, "host: a connection admitted");
    return;
  }
  (void)conn_host_flush_one(h, &temp);
}

}  // namespace

bool conn_host_receive(NetConnectionHost* h) {
  if (h->state != 1 && h->state != 2) {
    NET_LOG(1, nc::kChannelHost, "host: a receive of a host that is not running");
    return false;
  }
  bool result = true;
  bool socket_failed = false;
  uint32_t count = 0;
  uint8_t buffer[nc::kReceiveBufferSize];
  for (;;) {
    // What a datagram makes the transport and the connections log is its
    // sender's doing.
    NetRefusedLogScope refusals;
    NetRef<NetSecureAddr> sender;
    const int32_t n = h->transport->receive_from(&sender, buffer, sizeof buffer);
    // Would-block is the normal end of a pass. kSockFailed skips one read and goes on, without
    // counting towards the limit. Other results down to -13 fail the pass, and lower ones end it
    // without a failure.
    if (n < 0) {
      if (n == kSockWouldBlock) break;
      if (n == kSockFailed) continue;
      if (n >= -13) {
        if (!h->receive_failing)
          NET_LOG(1, nc::kChannelHost, "host: receive failed: %s", net_socket_result_text(n));
        socket_failed = true;
        result = false;
      }
      break;
    }
    if (!sender) {
      NET_LOG(2, nc::kChannelHost, "host: a datagram without a sender");
    } else {
      auto* node = h->table.find(sender);
      bool taken = false;
      if (node && from_connection_port(node->value.get(), sender)) {
        // This reference keeps the connection alive while it reads, whatever happens to its table
        // entry meanwhile.
        NetRef<NetEventSource> c = node->value;
        taken = c->connection_read_datagram(buffer, uint32_t(n));
        if (taken && c->endpoint()) {
          NetSockAddr own;
          secure_addr_endpoint(&own, c->endpoint());
          if (!sockaddr_is_set(&own)) c->set_endpoint(sender);
        }
      }
      // A datagram its connection refused is answered as a stranger's, so a
      // peer that restarted can connect again; so is one from another port
      // of the peer's address, which the live connection never reads.
      if (!taken && h->state == 1) stranger(h, sender, buffer, uint32_t(n), &result);
    }
    // An empty datagram has been offered like the others by now, and then ends the pass.
    if (n == 0) break;
    // The limit is tested after the datagram was handled: with max_receives 2, count is 0, 1 and 2
    // at this line, so the third datagram is the last of the pass. This keeps one busy socket from
    // holding the caller.
    const bool more = count < h->config.max_receives;
    count += 1;
    if (!more) break;
  }
  h->receive_failing = socket_failed ? 1 : 0;
  net_refused_log_flush();
  return result;
}

// The connection is passed as a counted reference, so it outlives its removal from the table by an
// observer. A message goes to the observers one after another until one takes it, and is dropped
// when none does.
void conn_host_dispatch_one(NetPtrArray<NetConnectionObserver>* observers, NetRef<NetEventSource> c) {
  NetRef<NetPayload> message;
  while (c->connection_receive(&message)) {
    NetNotification note{message, c};
    for (uint32_t i = 0; i < observers->count; ++i)
      if (observers->data[i]->on_message(note)) break;
  }
  while (c->connection_receive_late(&message)) {
    NetNotification note{message, c};
    for (uint32_t i = 0; i < observers->count; ++i)
      if (observers->data[i]->on_late_message(note)) break;
  }
}

void conn_host_dispatch(NetConnectionHost* h) {
  for_each_connection(h, [h](NetEventSource* c) { conn_host_dispatch_one(&h->observers, NetRef<NetEventSource>(c)); });
}

bool conn_host_update(NetConnectionHost* h) {
  if (h->state != 1 && h->state != 2) {
    NET_LOG(1, nc::kChannelHost, "host: an update of a host that is not running");
    return false;
  }
  bool result = true;
  // Finished connections are gathered here and removed after the walk, since removing an entry
  // during it would disturb the table's iteration.
  NetRefList<NetEventSource> removal;
  h->transport->pump();
  char text[22];
  for (auto* n = h->table.first(); n; h->table.next(n)) {
    NetRef<NetEventSource> c = n->value;
    if (!c->is_local()) {
      // A status other than 0, 2 and 3 leaves the connection untouched until a later update.
      const uint32_t status = h->transport->link_status(NetRef<NetSecureAddr>(c->endpoint()));
      if (status == 0) {
        endpoint_text(c->endpoint(), text, sizeof text);
        NET_LOG(1, nc::kChannelHost, "host: no link to %s", text);
        removal.insert_after(removal.last, c);
      } else if (status == 2) {
        // One connection sends at most max_sends datagrams per update; with 5, the sixth waits for
        // the next one.
        for (uint32_t i = 0; i < h->config.max_sends; ++i)
          if (conn_host_flush_one(h, c.get()) == 0) break;
        // Tested after the flush, so the last datagrams of a closing connection go out before it
        // is removed.
        if (c->connection_status() == 4) {
          endpoint_text(c->endpoint(), text, sizeof text);
          NET_LOG(0, nc::kChannelHost, "host: the connection to %s finished", text);
          removal.insert_after(removal.last, c);
        }
      } else if (status == 3) {
        endpoint_text(c->endpoint(), text, sizeof text);
        NET_LOG(0, nc::kChannelHost, "host: the link to %s was lost", text);
        removal.insert_after(removal.last, c);
      }
    } else {
      connection_deliver_notification(c.get());
      if (c->connection_status() == 4) removal.insert_after(removal.last, c);
    }
  }
  while (removal.first) {
    auto* node = removal.first;
    NetRef<NetEventSource> c = node->value;
    c->connection_abort();
    // The endpoint is held separately because it is still needed, for the table, the transport and
    // the log, after the connection was aborted. A failed step makes the result false, but the
    // remaining connections are still removed.
    NetRef<NetSecureAddr> e(c->endpoint());
    endpoint_text(e.get(), text, sizeof text);
    if (!e || !h->table.remove(e)) {
      NET_LOG(1, nc::kChannelHost, "host: %s was not in the table", text);
      result = false;
    }
    if (e && !h->transport->close_endpoint(&e)) {
      NET_LOG(1, nc::kChannelHost, "host: %s could not be closed", text);
      result = false;
    }
    removal.erase(node);
  }
  // Completes a gentle stop when the last connection is gone or time is up: with a stop_timeout of
  // 0.5, an elapsed 0.6 forces it even with connections left.
  if (h->state == 2 && (h->table.count == 0 || net_time_elapsed(&h->stop_started_at) > h->config.stop_timeout))
    result = conn_host_stop(h, true);
  return result;
}

NetRef<NetEventSource> conn_host_connect(NetConnectionHost* h, NetRef<NetPeerAddress> peer,
                                         const kiln::kernel::XNKID* key_id) {
  if (h->state != 1) {
    NET_LOG(1, nc::kChannelHost, "host: a connect while not running");
    return {};
  }
  if (!peer) {
    NET_LOG(2, nc::kChannelHost, "host: a connect without a peer");
    return {};
  }
  if (!h->resolver) {
    NET_LOG(2, nc::kChannelHost, "host: a connect without a resolver");
    return {};
  }
  NetRef<NetSecureAddr> endpoint;
  if (!h->resolver->endpoint_resolve(peer, key_id, &endpoint) || !endpoint) {
    NET_LOG(1, nc::kChannelHost, "host: the peer has no endpoint");
    return {};
  }
  // Entries match by peer key, so a second connect to the same peer returns the connection that
  // exists, and both callers share it.
  if (auto* node = h->table.find(endpoint)) {
    NET_LOG(0, nc::kChannelHost, "host: the connection is there already");
    return node->value;
  }
  NetRef<NetEventSource> result;
  if (!peer->is_local) {
    NET_LOG(0, nc::kChannelHost, "host: a connection to a peer");
    NetRef<NetConnection> conn = net_make<NetConnection>(peer, h->resolver, h->config.keep_late);
    if (!conn) return {};
    conn->set_endpoint(endpoint);
    result = NetRef<NetEventSource>(conn.get());
    // The transport opens the endpoint before the connection enters the table. If either step
    // fails, the connection is ended and the caller gets null.
    if (!h->transport->open_endpoint(&endpoint) || !h->table.insert(endpoint, result)) {
      conn->connection_close();
      conn->connection_abort();
      result.release();
    }
  } else {
    NET_LOG(0, nc::kChannelHost, "host: a local connection");
    // A local connection exchanges no datagrams, so no endpoint is opened on the transport for it.
    NetRef<NetLocalConnection> conn = net_make<NetLocalConnection>(peer);
    if (!conn) return {};
    conn->set_endpoint(endpoint);
    result = NetRef<NetEventSource>(conn.get());
    if (!h->table.insert(endpoint, result)) result.release();
  }
  return result;
}

}  // namespace vantor
