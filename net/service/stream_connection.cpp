/*
 * Runs one TCP link: it connects, sends length-prefixed frames from a queue and reassembles
 * incoming ones. Outgoing data passes through `tx_queue`, which the update step drains in order,
 * while the receive step moves `rx_state` from 0 (reset) through prefix, header and body to 4
 * (frame complete). The owner must keep polling for messages, because each poll also advances a
 * pending connect, the queue, the keep-alive and the timeouts. The observer hears of link up,
 * failed connect and lost link, and since it may drop its reference in such a call, the functions
 * that can close the link hold one of their own.
 */
#include "net/service/stream_connection.h"

#include <cstring>

#include "net/core/bit_set.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/p2p/net_singleton.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace nc = net_constants;

// One mutable set shared by the connections; the update step reads it on each call, so a change
// also affects links already open.
NetLinkTimes& net_link_times() {
  static NetLinkTimes times;
  return times;
}

NetStreamConnection::NetStreamConnection(NetSockAddr p, NetLinkObserver* o, uint8_t s, uint8_t b, uint32_t payload,
                                         uint32_t frame)
    : peer(p), secure(s), option_b(b), max_payload(payload), max_frame(frame), observer(o) {
  tcp_transport_init(&socket);
  tcp_transport_open(&socket, 0);
  rate_limiter_init(&link_timer, nc::kLinkTimerValue);
}

// Tears down without telling the observer, unlike stream_connection_close. `address_held` is still
// set only if no close ran since the connect, so the secure address is released once per acquire.
NetStreamConnection::~NetStreamConnection() {
  tcp_transport_close(&socket);
  if (address_held) {
    const uint32_t ipv4 = sockaddr_ipv4(&peer);
    if (NetSingleton* singleton = net_singleton_instance()) secure_address_release(singleton, &ipv4);
    address_held = 0;
  }
  chunk_list_clear(&tx_queue);
  rx_chunk.release();
  rx_buffer.release();
}

uint32_t stream_connection_state(const NetStreamConnection* c) { return c->state; }

bool NetStreamConnection::send(NetRef<OwningByteBuffer> message, uint32_t length, uint8_t flag) {
  return stream_connection_send(this, std::move(message), length);
}

void stream_preamble_bytes(uint32_t max_frame, uint8_t out[8]) {
  store_le32(out, nc::kPreambleProtocol);
  store_le32(out + 4, max_frame);
}

// Returns the frame's full size, or 0 when allocation fails or `room` is too small. The typed
// setting is off for the leading bool alone and on for the two words and the 1024-bit record.
uint32_t stream_hello_frame(const NetConnectParams& params, uint8_t* out, uint32_t room) {
  NetRef<NetBitSet> bits = net_make<NetBitSet>(&nc::kHelloFlagsByte, 8, uint8_t(1));
  if (!bits) return 0;
  bitset_set_typed(bits.get(), 0);
  bitset_write_bool(bits.get(), 1);
  bitset_set_typed(bits.get(), 1);
  bitset_write_u32(bits.get(), params.word_a);
  bitset_write_u32(bits.get(), params.word_b);
  bitset_write_bits(bits.get(), params.record, 1024);
  const uint32_t n = bits->store.byte_size;
  if (room < n + nc::kFrameHeaderSize) return 0;
  // The length counts the mode byte but not itself: a body of 10 bytes announces 11.
  store_le32(out, n + 1);
  out[4] = 0;
  std::memcpy(out + nc::kFrameHeaderSize, bits->store.bytes, n);
  return n + nc::kFrameHeaderSize;
}

void stream_connection_send_bytes(NetStreamConnection* c, const void* bytes, uint32_t count) {
  // The bytes are copied because callers pass stack arrays, while the queue may hold them until a
  // later update. Flag 0 keeps the chunk from waiting for the rate limiter.
  NetRef<NetByteBuffer> copy = net_make<NetByteBuffer>(bytes, count, uint8_t(0));
  if (!copy || !copy->data) return;
  copy->write_pos = copy->data + count;
  NetFrameChunk item(copy, count, 0);
  chunk_list_insert_after(&c->tx_queue, c->tx_queue.tail, item);
  stream_connection_update(c);
}

bool stream_connection_send_hello(NetStreamConnection* c) {
  uint8_t preamble[8];
  stream_preamble_bytes(c->max_frame, preamble);
  stream_connection_send_bytes(c, preamble, sizeof preamble);
  uint8_t frame[160];
  const uint32_t n = stream_hello_frame(c->connect_params, frame, sizeof frame);
  if (n == 0) return false;
  stream_connection_send_bytes(c, frame, n);
  return true;
}

bool stream_connection_connect(NetStreamConnection* c, const NetConnectParams& params) {
  c->state = kStreamConnecting;
  // Stored before the socket connects, because a connect that succeeds at once sends the hello,
  // built from these parameters, within this call.
  c->connect_params = params;
  net_random_fill(net_random_source_get(), c->nonce, sizeof c->nonce);
  const uint32_t ipv4 = sockaddr_ipv4(&c->peer);
  if (NetSingleton* singleton = net_singleton_instance()) {
    secure_address_acquire(singleton, &ipv4, 1);
    c->address_held = 1;
  }
  NetSockAddr endpoint;
  sockaddr_copy_endpoint(&endpoint, &c->peer);
  const int32_t r = tcp_transport_connect(&c->socket, endpoint);
  if (r == kSockOk) {
    c->state = kStreamConnected;
    stream_connection_notify_link(c, 1);
    return true;
  }
  // The usual case for a non-blocking socket: the state stays connecting, and the update step
  // polls for the outcome and measures the timeout from here.
  if (r == kSockWouldBlock) {
    net_time_clear(&c->connect_started);
    net_time_now(&c->connect_started);
    return true;
  }
  stream_connection_close(c);
  return false;
}

void stream_connection_notify_link(NetStreamConnection* c, uint8_t up) {
  if (up) {
    // Both clocks start before the hello, because sending it runs a nested update that would
    // otherwise compare stale times with the keep-alive and receive limits.
    net_time_now(&c->last_send);
    net_time_now(&c->last_receive);
    if (c->secure && !stream_connection_send_hello(c))
      NET_LOG_AT(2, nc::kChannelConnection, 1630, "connection: the hello could not be sent");
    // Told after the hello was queued, so what the observer sends from this call follows it.
    if (c->observer) c->observer->context_event_a(NetRef<NetStreamConnection>(c));
  } else if (c->observer) {
    c->observer->context_event_b(NetRef<NetStreamConnection>(c));
  }
}

void stream_connection_close(NetStreamConnection* c) {
  // Keeps the connection alive while its observer hears of the close.
  NetRef<NetStreamConnection> self(c);
  // The event depends on the state being left: a connect that never finished reports link down, an
  // established link reports its loss, and a new or already closed connection reports nothing.
  // That makes a repeated close silent.
  if (c->state == kStreamConnecting) stream_connection_notify_link(c, 0);
  else if (c->state != kStreamClosed && c->state != kStreamNew && c->observer)
    c->observer->context_event_c(NetRef<NetStreamConnection>(c));
  c->state = kStreamClosed;
  tcp_transport_close(&c->socket);
  if (c->address_held) {
    const uint32_t ipv4 = sockaddr_ipv4(&c->peer);
    if (NetSingleton* singleton = net_singleton_instance()) secure_address_release(singleton, &ipv4);
    c->address_held = 0;
  }
}

// Queues a message as one frame without copying its body: the header goes into space reserved
// before the body, and the chunk refers to the same buffer, so the caller must not change it until
// it is sent. True means queued, not sent; while connecting, frames wait in the queue.
bool stream_connection_send(NetStreamConnection* c, NetRef<OwningByteBuffer> message, uint32_t n) {
  bool queued = false;
  if (!message) return false;
  if (n > c->max_payload) {
    NET_LOG_AT(2, nc::kChannelConnection, 334, "connection: a body of %u bytes is over the limit", n);
  } else if (c->state == kStreamConnecting || c->state == kStreamConnected) {
    owning_buffer_set_header_reserve(message.get(), nc::kFrameHeaderSize);
    uint8_t* start = owning_buffer_framed_start(message.get());
    uint8_t header[5];
    store_le32(header, n + 1);
    header[4] = 0;
    uint32_t offset = 0;
    if (start && bytes_write_bounded(start, nc::kFrameHeaderSize, 0, &offset, header, 5)) {
      NetRef<NetFrameChunk> chunk(NetFrameChunk::from_frame(message, n + nc::kFrameHeaderSize, c->tx_flag));
      if (chunk) queued = chunk_list_insert_after(&c->tx_queue, c->tx_queue.tail, *chunk);
    }
  }
  stream_connection_update(c);
  return queued;
}

bool stream_connection_update(NetStreamConnection* c) {
  NetRef<NetStreamConnection> self(c);
  rate_limiter_refill(&c->link_timer);
  const NetLinkTimes& times = net_link_times();
  if (c->state == kStreamConnecting) {
    // 1 stands for no failure reported; any other value after the poll ends the attempt.
    int32_t status = 1;
    const bool done = tcp_transport_poll_connect(&c->socket, &status);
    if (status != 1) {
      NET_LOG(1, nc::kChannelConnection, "connection: the connect failed (%d)", status);
      stream_connection_close(c);
      return false;
    }
    if (!done) {
      if (net_time_elapsed(&c->connect_started) > times.connect) {
        NET_LOG(1, nc::kChannelConnection, "connection: the connect timed out");
        stream_connection_close(c);
        return false;
      }
      return true;
    }
    // Set before the notification: the hello it sends calls this function again, and that nested
    // call must find the link connected to drain the queue rather than poll the connect a second
    // time.
    c->state = kStreamConnected;
    stream_connection_notify_link(c, 1);
  }
  while (c->state == kStreamConnected && c->tx_queue.head) {
    NetFrameChunk& item = c->tx_queue.head->chunk;
    uint32_t bytes = item.length;
    if (item.flag) {
      // A flagged chunk sends only what the limiter grants beyond a fixed cost of 60 per send.
      // With 1000 bytes left it asks for 1060; a grant of 560 allows 500 bytes, and a grant of 60
      // or less allows none.
      const uint32_t grant = rate_limiter_grant(&c->link_timer, item.length + 60);
      bytes = grant > 60 ? grant - 60 : 0;
      if (bytes > item.length) bytes = item.length;
    }
    // With no allowance the socket is not touched and the result is treated as would-block, which
    // leaves the chunk at the head for a later update.
    const int32_t r = bytes < 1 ? int32_t(kSockWouldBlock) : tcp_send_forward(&c->socket, item.data, bytes);
    if (r > 0) {
      net_time_now(&c->last_send);
      // Unflagged chunks are charged as well, so they reduce what flagged ones may send
      // afterwards.
      rate_limiter_consume(&c->link_timer, uint32_t(r) + 60);
      const uint32_t sent = uint32_t(r) < item.length ? uint32_t(r) : item.length;
      // After a partial send the rest stays at the head, so no other frame can slip in between.
      // Once the chunk is empty, erasing its node invalidates `item`, hence the immediate
      // continue.
      item.data += sent;
      item.length -= sent;
      if (item.length == 0) {
        NetChunkList::Node* head = c->tx_queue.head;
        chunk_list_erase(&c->tx_queue, &head);
      }
      continue;
    }
    if (r == kSockWouldBlock || r == kSockAddressUnusable) return c->state == kStreamConnected;
    if (r == kSockBadDestination) NET_LOG(0, nc::kChannelConnection, "connection: bad destination");
    else if (r != kSockFailed && r != kSockTooLong) NET_LOG(1, nc::kChannelConnection, "connection: send failed (%d)", r);
    stream_connection_close(c);
    return c->state == kStreamConnected;
  }
  // The keep-alive is queued like any frame, so it never lands inside one.
  if (c->state == kStreamConnected && !c->tx_queue.head && net_time_elapsed(&c->last_send) > times.keep_alive) {
    // Four zero bytes are a length prefix of 0, which the receiving side takes as no frame and
    // skips, though their arrival still refreshes its receive clock.
    const uint8_t zero[4] = {};
    NetRef<NetByteBuffer> copy = net_make<NetByteBuffer>(zero, 4u, uint8_t(0));
    if (copy && copy->data) {
      NetFrameChunk item(copy, 4, 0);
      chunk_list_insert_after(&c->tx_queue, c->tx_queue.tail, item);
      const int32_t r = tcp_send_forward(&c->socket, c->tx_queue.head->chunk.data, 4);
      if (r > 0) {
        NetFrameChunk& head = c->tx_queue.head->chunk;
        head.data += uint32_t(r);
        head.length -= uint32_t(r);
        if (head.length == 0) {
          NetChunkList::Node* node = c->tx_queue.head;
          chunk_list_erase(&c->tx_queue, &node);
        }
      }
    }
    // Reset even when nothing went out, so the next keep-alive is a full interval away; unsent
    // bytes stay queued for the next update.
    net_time_now(&c->last_send);
  }
  if (c->state == kStreamConnected && net_time_elapsed(&c->last_receive) > times.receive) {
    NET_LOG(1, nc::kChannelConnection, "connection: nothing received for %f s", double(times.receive));
    stream_connection_close(c);
  }
  return true;
}

// Collects the 4-byte length across as many calls as it takes: after 1 byte, the next call asks
// for the other 3. A length of 0 returns to state 0, and a valid one moves on to state 2.
int32_t stream_connection_receive_prefix(NetStreamConnection* c) {
  const int32_t r = tcp_recv_forward(&c->socket, c->rx_prefix + c->rx_prefix_count, 4 - c->rx_prefix_count);
  if (r > 0) {
    c->rx_prefix_count += uint32_t(r);
    if (c->rx_prefix_count == 4) {
      c->rx_length = load_le32(c->rx_prefix);
      if (c->rx_length == 0) {
        c->rx_state = 0;
      } else if (c->rx_length > c->max_frame) {
        NET_LOG_AT(1, nc::kChannelConnection, 1360, "connection: a frame of %u bytes is over the limit", c->rx_length);
        stream_connection_close(c);
        return kSockNotConnected;
      } else {
        c->rx_state = 2;
      }
    }
  }
  return r;
}

int32_t stream_connection_receive_header(NetStreamConnection* c) {
  const int32_t r = tcp_recv_forward(&c->socket, &c->rx_mode, 1);
  if (r < 1) return r;
  // Header bytes after the length and mode: modes 1 and 2 carry 9, other modes just the message
  // type.
  const uint32_t h = c->rx_mode == 1 || c->rx_mode == 2 ? 9 : 1;
  // A frame must hold its header and the message type.
  if (c->rx_length < h + 1) {
    NET_LOG(1, nc::kChannelConnection, "connection: a frame of %u bytes is shorter than its header", c->rx_length);
    stream_connection_close(c);
    return kSockNotConnected;
  }
  // The length covers the mode byte, `h` header bytes and the body. For length 11 in mode 0, `h`
  // is 1, so the body has 9 bytes and the chunk below reads 10. The check above keeps this from
  // wrapping below zero.
  const uint32_t capacity = c->rx_length - h - 1;
  // A block even for an empty body, so the header has somewhere to go.
  NetRef<OwningByteBuffer> buffer = net_make<OwningByteBuffer>(capacity ? capacity : 1u, uint8_t(1));
  if (buffer && capacity == 0) buffer->capacity = 0;
  c->rx_buffer = buffer;
  if (!buffer || !buffer->block) {
    stream_connection_close(c);
    return kSockNotConnected;
  }
  // The larger reserve places the length and mode in front of the header. Going back to `h` then
  // makes the framed start the message type, where the chunk begins to receive.
  owning_buffer_set_header_reserve(buffer.get(), h + 5);
  uint8_t header[5];
  store_le32(header, c->rx_length);
  header[4] = c->rx_mode;
  uint32_t offset = 0;
  bytes_write_bounded(owning_buffer_framed_start(buffer.get()), 5, 0, &offset, header, 5);
  owning_buffer_set_header_reserve(buffer.get(), h);
  c->rx_chunk = NetRef<NetFrameChunk>(NetFrameChunk::from_frame(buffer, c->rx_length - 1, 0));
  if (!c->rx_chunk) {
    stream_connection_close(c);
    return kSockNotConnected;
  }
  c->rx_state = 3;
  return r;
}

// Goes on receiving as long as the state advances, and stops at a complete frame or when a call
// leaves the state unchanged. True means the link is still up, so callers must check for state 4
// themselves.
bool stream_connection_receive_step(NetStreamConnection* c) {
  if (c->state != kStreamConnected) return false;
  NetRef<NetStreamConnection> self(c);
  for (;;) {
    const uint32_t before = c->rx_state;
    int32_t r = 0;
    switch (c->rx_state) {
      case 0:
        c->rx_prefix_count = 0;
        c->rx_mode = 0;
        c->rx_length = 0;
        c->rx_buffer.release();
        c->rx_chunk.release();
        c->rx_state = 1;
        r = stream_connection_receive_prefix(c);
        break;
      case 1: r = stream_connection_receive_prefix(c); break;
      case 2: r = stream_connection_receive_header(c); break;
      case 3: {
        NetFrameChunk* chunk = c->rx_chunk.get();
        r = tcp_recv_forward(&c->socket, chunk->data, chunk->length);
        if (r > 0) {
          const uint32_t got = uint32_t(r) < chunk->length ? uint32_t(r) : chunk->length;
          chunk->data += got;
          chunk->length -= got;
          if (chunk->length == 0) c->rx_state = 4;
        }
        break;
      }
      // State 4: the finished frame has not been taken yet, so nothing more is read over it.
      default: return true;
    }
    if (r > 0) net_time_now(&c->last_receive);
    // The prefix and header steps may have closed the link over a bad frame.
    if (c->state != kStreamConnected) return false;
    // A failed read out of state 0 also lands here, as the state became 1; the loop receives again
    // and handles that second answer below.
    if (c->rx_state != before) {
      if (c->rx_state == 4) return true;
      continue;
    }
    if (r <= 0) {
      if (r == 0) {
        // The peer ended the stream. The observer is told here, and the state is closed before the
        // close call so that it does not report the loss again.
        c->state = kStreamClosing;
        if (c->observer) c->observer->context_event_c(NetRef<NetStreamConnection>(c));
        c->state = kStreamClosed;
        stream_connection_close(c);
      } else if (r == kSockWouldBlock || r == kSockInterrupted || r == kSockInvalid || r == kSockNotConnected) {
      } else if (r == kSockFailed) {
        NET_LOG(0, nc::kChannelConnection, "connection: the link is lost");
        stream_connection_close(c);
      } else if (r == kSockTooLong) {
        NET_LOG(1, nc::kChannelConnection, "connection: a message too long");
      } else {
        // Reported only: the receive timeout ends a link that stays broken.
        NET_LOG(1, nc::kChannelConnection, "connection: receive failed (%d)", r);
      }
    }
    return c->state == kStreamConnected;
  }
}

// Delivers at most one message per call. False does not by itself mean the link is down: it also
// covers a connect in progress, an incomplete frame and a dropped one.
bool stream_connection_poll_message(NetStreamConnection* c, uint8_t* type, NetRef<NetByteBuffer>* message) {
  if (c->state == kStreamClosed) return false;
  NetRef<NetStreamConnection> self(c);
  stream_connection_update(c);
  if (c->state != kStreamConnected) return false;
  if (!stream_connection_receive_step(c) || c->rx_state != 4) return false;
  bool ok = false;
  const uint8_t* start = owning_buffer_framed_start(c->rx_buffer.get());
  if (c->rx_mode == 1 || c->rx_mode == 2) {
    NET_LOG_AT(1, nc::kChannelConnection, 1217, "connection: a frame of mode %u is dropped", c->rx_mode);
  } else {
    uint32_t offset = 0;
    // The framed start holds the type byte, and rx_length - 1 is the frame without its mode byte,
    // the span that was received.
    ok = bytes_read_bounded(start, c->rx_length - 1, 0, &offset, type, 1);
    if (ok) *message = NetRef<NetByteBuffer>(c->rx_buffer.get());
  }
  // Also done for a dropped frame, or the receive step would stay at state 4. The next receive
  // releases only the connection's reference, so the caller may keep the message.
  c->rx_state = 0;
  return ok;
}

}  // namespace vantor
