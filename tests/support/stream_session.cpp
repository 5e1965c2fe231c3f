/*
 * Carries session messages between two machines over one TCP connection. One side calls
 * stream_listen and stream_accept, the other stream_connect, and each gives its socket to a
 * StreamSession, which then closes it. A message travels as a little-endian 32-bit length, a type
 * byte, a flag byte and the payload. Sending writes a whole frame at once, while receiving happens
 * only inside poll(), which gathers bytes and passes complete messages to the listeners on the
 * caller's thread.
 */
#include "support/stream_session.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "core/session/session_constants.h"
#include "platform/bytes/byte_io.h"
#include "support/loopback_hub.h"

namespace vantor::testing {

namespace {

// Both ends give these to the same indices, 0 and 1, so they agree on each member's address
// without exchanging it.
constexpr uint32_t kHostHash = 0xC0FFEE00u;
constexpr uint32_t kClientHash = 0xC0FFEE01u;
// Type and flag bytes in front of the payload.
constexpr uint32_t kFrameHead = 2;
// Counts the type and flag bytes but not the length field, so the largest payload is 4094 bytes.
constexpr uint32_t kMaxFrame = 4096;

// A stream socket may take only part of the data, so this loops until all is handed over.
// MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that ends
// the process.
bool write_all(int socket, const uint8_t* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::send(socket, data, length, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      // The socket is non-blocking: a full send buffer is waited on for up to 100 ms at a time
      // instead of spinning.
      pollfd p{socket, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return false;
    data += n;
    length -= size_t(n);
  }
  return true;
}

}  // namespace

StreamMember::StreamMember(StreamSession* owner, bool is_remote, uint32_t hash) : session(owner), remote(is_remote) {
  ref_ptr_reset(&address, new FixedPeerAddress(hash));
}

StreamMember::~StreamMember() { ref_release(&address); }

void StreamMember::peer_address_get(RefHolder* out) { ref_ptr_assign(out, &address); }

// The local member refuses without writing anything, as there is no connection to oneself.
bool StreamMember::send(const uint8_t* data, uint32_t length, bool flag) {
  return remote && session->write_frame(data, length, flag);
}

StreamSession::StreamSession(int socket, int32_t local_index, int32_t peer_slot)
    : socket_(socket), local_index_(local_index), peer_slot_(peer_slot) {
  // Both members exist on each side, and only the one at the other index is remote. With
  // local_index 1, member 0 is remote and carries the host's hash.
  for (int32_t i = 0; i < 2; ++i) {
    ref_ptr_reset(&members_[i], new StreamMember(this, i != local_index, i == 0 ? kHostHash : kClientHash));
  }
  ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
  // Sends small frames at once instead of holding them back to be merged with later ones.
  const int one = 1;
  ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

StreamSession::~StreamSession() {
  close();
  for (RefHolder& m : members_) ref_release(&m);
}

// Index 0 is the host and 1 the client. Any other index empties the holder, so the caller sees a
// null object and not its old one.
void StreamSession::member_at(RefHolder* out, int32_t index) {
  if (index < 0 || index > 1) {
    ref_release(out);
    out->object = nullptr;
    return;
  }
  ref_ptr_assign(out, &members_[index]);
}

// Can be called again: with socket_ at -1, a second call can't close a descriptor number that has
// since been reused. Bytes in pending_ are kept.
void StreamSession::close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  closed_ = true;
}

// There is only one other machine, so a single frame reaches everyone.
bool StreamSession::send_all(const uint8_t* data, uint32_t length, bool flag) {
  return write_frame(data, length, flag);
}

bool StreamSession::write_frame(const uint8_t* data, uint32_t length, bool flag) {
  // An oversized message is refused but the session stays open, unlike a failed write, which
  // closes it.
  if (closed_ || length + kFrameHead > kMaxFrame) return false;
  // A payload of 3 bytes makes a frame of 9, with 5 in its length field.
  std::vector<uint8_t> frame(4 + kFrameHead + length);
  store_le32(frame.data(), length + kFrameHead);
  frame[4] = session_constants::kSessionNetMessageType;
  frame[5] = flag ? 1 : 0;
  for (uint32_t i = 0; i < length; ++i) frame[6 + i] = data[i];
  // After a failed write the other side may hold half a frame, and later frames would be misread,
  // so the session ends.
  if (!write_all(socket_, frame.data(), frame.size())) {
    close();
    return false;
  }
  return true;
}

// Waits up to timeout_ms for data, then delivers every complete message. False means that the
// session is closed.
bool StreamSession::poll(int timeout_ms) {
  if (closed_) return false;
  pollfd p{socket_, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) > 0) {
    uint8_t buffer[2048];
    for (;;) {
      const ssize_t n = ::recv(socket_, buffer, sizeof(buffer), 0);
      if (n > 0) {
        pending_.insert(pending_.end(), buffer, buffer + n);
        continue;
      }
      // Zero bytes mean that the other side has closed. EAGAIN only says that everything available
      // has been read.
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) close();
      break;
    }
  }
  // Runs even if the read above closed the session, so whole messages that arrived before the end
  // are still delivered.
  while (pending_.size() >= 4) {
    const uint32_t length = load_le32(pending_.data());
    // With a length outside 2 to 4096 the start of the next frame can't be found, so the stream is
    // given up.
    if (length < kFrameHead || length > kMaxFrame) {
      close();
      return false;
    }
    // An incomplete frame waits for a later poll: a length of 5 needs 9 bytes, so 7 stay pending.
    if (pending_.size() < 4 + length) break;
    // Each message in a block of its own size.
    const std::vector<uint8_t> block(pending_.begin() + 4 + kFrameHead, pending_.begin() + 4 + length);
    const uint8_t type = pending_[4];
    // Removed before any handler runs, so a handler that calls poll() again doesn't receive the
    // same message twice.
    pending_.erase(pending_.begin(), pending_.begin() + 4 + length);
    // A copy, so handlers may change the list while it is walked. A listener removed meanwhile is
    // still called for this message and must still exist.
    const std::vector<NetworkSessionListener*> listeners = listeners_;
    for (NetworkSessionListener* l : listeners) {
      if (auto* handler = dynamic_cast<NetworkMessageHandler*>(l)) {
        handler->on_message(type, block.data(), uint32_t(block.size()), peer_slot_);
      }
    }
  }
  return !closed_;
}

namespace {

// Takes a numeric IPv4 address, not a host name, and stores the port in network byte order.
sockaddr_in address_of(const char* text, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  ::inet_pton(AF_INET, text, &a.sin_addr);
  return a;
}

}  // namespace

// Binds to port 0, so the system picks a free port, which getsockname reads back into *port. On
// failure the result is -1 and *port is unchanged.
int stream_listen(const char* address, uint16_t* port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return -1;
  sockaddr_in a = address_of(address, 0);
  socklen_t size = sizeof(a);
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(s, 1) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
    ::close(s);
    return -1;
  }
  *port = ntohs(a.sin_port);
  return s;
}

// Gives -1 on a timeout as well as on an error. The listener stays open and remains the caller's
// to close.
int stream_accept(int listener, int timeout_ms) {
  pollfd p{listener, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return -1;
  return ::accept(listener, nullptr, nullptr);
}

// Binds the near end first, so the connection comes from the given local address, with a port the
// system picks.
int stream_connect(const char* local_address, const char* address, uint16_t port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return -1;
  sockaddr_in local = address_of(local_address, 0);
  sockaddr_in remote = address_of(address, port);
  if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
      ::connect(s, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

}  // namespace vantor::testing
