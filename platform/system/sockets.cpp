/*
 * Wraps the kernel's stream sockets and waits on several of them with select. Each TcpSocket owns
 * a heap cell with its descriptor, -1 while closed, which opening and accepting fill and closing
 * resets. A server opens, listens, then accepts; sends and receives turn kernel errors into the
 * kSocket codes. socket_poll gathers descriptors, waits, and answers with the indices of the ready
 * entries.
 */
#include "platform/system/sockets.h"

#include <arpa/inet.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kiln/kernel/net.h"
#include "platform/bytes/byte_io.h"
#include "platform/maths/float_convert.h"
#include "platform/system/layer_constants.h"
#include "platform/threads/timer.h"

namespace vantor {

namespace k = kiln::kernel;

namespace {

int32_t socket_code(int32_t result) {
  // Counts pass through, including 0, which from a receive means the peer has closed its side. The
  // error is read at once, before another socket call can replace it.
  if (result >= 0) return result;
  switch (k::NetDll_WSAGetLastError()) {
    case k::X_WSAEWOULDBLOCK: return kSocketWouldBlock;
    case k::X_WSAETIMEDOUT: return kSocketTimedOut;
    default: return kSocketFailed;
  }
}

// Milliseconds as a signed 32-bit value: saturated above, NaN as INT32_MIN.
int32_t to_ms32(double ms) { return double_to_int32_saturating(ms); }

bool fd_set_has(const k::XFdSet& set, int32_t d) {
  for (uint32_t i = 0; i < set.fd_count; ++i)
    if (set.fd_array[i] == d) return true;
  return false;
}

}  // namespace

TcpSocket::TcpSocket() : cell_(static_cast<int32_t*>(std::malloc(sizeof(int32_t)))) {
  if (cell_ != nullptr) *cell_ = -1;
}

TcpSocket::~TcpSocket() {
  // Not virtual dispatch: a derived part is already gone here.
  TcpSocket::tcp_socket_close();
  std::free(cell_);
}

// Expects a closed socket, since a descriptor already in the cell is overwritten.
bool TcpSocket::tcp_socket_open() {
  if (cell_ == nullptr) return false;
  *cell_ = k::NetDll_socket(k::X_AF_INET, k::X_SOCK_STREAM, k::X_IPPROTO_TCP);
  if (*cell_ == -1) return false;
  uint32_t nonblocking = 1;
  k::NetDll_ioctlsocket(*cell_, k::X_FIONBIO, &nonblocking);
  return true;
}

bool TcpSocket::tcp_socket_listen(uint16_t port) {
  const int32_t d = descriptor();
  const int32_t one = 1;
  // Must come before bind, which is where address reuse is decided.
  if (k::NetDll_setsockopt(d, k::X_SOL_SOCKET, k::X_SO_REUSEADDR, &one, 4) == -1) return false;
  k::XSockAddrIn address;
  address.sin_family = uint16_t(k::X_AF_INET);
  address.sin_port = htons(port);
  address.sin_addr = htonl(INADDR_ANY);
  if (k::NetDll_bind(d, &address, int32_t(sizeof address)) == -1) return false;
  return k::NetDll_listen(d, kListenBacklog) != -1;
}

bool TcpSocket::tcp_socket_accept(TcpSocket** out_socket, uint8_t* address) {
  k::XSockAddrIn peer;
  int32_t length = int32_t(sizeof peer);
  const int32_t d = k::NetDll_accept(descriptor(), &peer, &length);
  // A non-blocking socket with no connection waiting also lands here, so false need not mean a
  // fault.
  if (d == -1) {
    *out_socket = nullptr;
    return false;
  }
  auto* socket = new (std::nothrow) TcpSocket();
  if (socket == nullptr || socket->cell_ == nullptr) {
    // Without an object the connection cannot be handed out: close it.
    delete socket;
    k::NetDll_closesocket(d);
    *out_socket = nullptr;
    return false;
  }
  *socket->cell_ = d;
  if (address != nullptr) {
    // Writes six bytes, port then address, both high byte first: port 8080 is stored as 1F 90.
    store_be16(address, ntohs(peer.sin_port));
    store_be32(address + 2, ntohl(peer.sin_addr));
  }
  *out_socket = socket;
  return true;
}

int32_t TcpSocket::tcp_socket_send(const void* buffer, int32_t length) {
  return socket_code(k::NetDll_send(descriptor(), buffer, length, 0));
}

int32_t TcpSocket::tcp_socket_recv(void* buffer, int32_t length) {
  return socket_code(k::NetDll_recv(descriptor(), buffer, length, 0));
}

int32_t TcpSocket::tcp_socket_set_blocking(bool blocking) {
  // FIONBIO takes 1 for non-blocking, the reverse of the argument.
  uint32_t nonblocking = blocking ? 0 : 1;
  return k::NetDll_ioctlsocket(descriptor(), k::X_FIONBIO, &nonblocking);
}

int32_t TcpSocket::tcp_socket_close() {
  // The -1 left in the cell makes a repeated close do nothing, as when the destructor follows an
  // explicit close.
  if (cell_ != nullptr && *cell_ != -1) {
    k::NetDll_shutdown(*cell_, k::X_SD_SEND);
    k::NetDll_shutdown(*cell_, k::X_SD_RECEIVE);
    k::NetDll_closesocket(*cell_);
    *cell_ = -1;
  }
  return 1;
}

void TcpSocket::network_lost() { tcp_socket_close(); }

int32_t SocketService::socket_poll(int32_t* out_indices, const PollEntry* entries, int32_t count, int32_t timeout) {
  const Timer timer;
  // The local array d has room for 16, so later entries are neither waited on nor reported.
  if (count > kPollEntryLimit) count = kPollEntryLimit;
  if (count < 0) count = 0;
  k::XFdSet read_set, write_set;
  int32_t d[kPollEntryLimit];
  for (int32_t i = 0; i < count; ++i) d[i] = entries[i].socket != nullptr ? entries[i].socket->descriptor() : -1;
  int32_t m = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (d[i] < 0) continue;
    const uint32_t e = entries[i].events;
    // Event value 2 asks for writing, 1 or 4 for reading. Entries on the same socket share one
    // place in each set.
    if ((e & 2u) && !fd_set_has(write_set, d[i]) && write_set.fd_count < uint32_t(kFdSetCapacity))
      write_set.fd_array[write_set.fd_count++] = d[i];
    if ((e & 5u) && !fd_set_has(read_set, d[i]) && read_set.fd_count < uint32_t(kFdSetCapacity))
      read_set.fd_array[read_set.fd_count++] = d[i];
    if (d[i] > m) m = d[i];
  }
  // Nothing to wait for: report the time as run out instead of spinning.
  if (read_set.fd_count == 0 && write_set.fd_count == 0) return kSocketTimedOut;

  k::XTimeVal wait;
  const bool unlimited = timeout == -1;
  if (timeout > 0) {
    // A timeout of 2500 becomes 2 seconds and 500000 microseconds.
    wait.tv_sec = timeout / 1000;
    wait.tv_usec = (timeout % 1000) * 1000;
  }
  for (;;) {
    // select overwrites the sets with its result, so each pass hands it fresh copies.
    k::XFdSet r = read_set, w = write_set;
    k::XTimeVal t = wait;
    const int32_t result = k::NetDll_select(m + 1, read_set.fd_count ? &r : nullptr,
                                            write_set.fd_count ? &w : nullptr, nullptr, unlimited ? nullptr : &t);
    if (result == -1) {
      // With the network layer gone no descriptor is usable, so the socket of each polled entry is
      // told.
      if (k::NetDll_WSAGetLastError() == k::X_WSANOTINITIALISED)
        for (int32_t i = 0; i < count; ++i)
          if (entries[i].socket != nullptr) entries[i].socket->network_lost();
      return 0;
    }
    int32_t j = 0;
    for (int32_t i = 0; i < count; ++i) {
      const bool ready = (read_set.fd_count && k::NetDll___WSAFDIsSet(d[i], &r)) ||
                         (write_set.fd_count && k::NetDll___WSAFDIsSet(d[i], &w));
      // out_indices needs room for as many entries as are polled, 16 at most.
      if (ready) out_indices[j++] = i;
    }
    if (j >= 1) return j;
    if (timeout == 0) return kSocketTimedOut;
    // Saturating the elapsed time keeps a very long wait from wrapping to a negative number and
    // missing the timeout.
    if (!unlimited && to_ms32(timer_elapsed_scaled_first(timer)) >= timeout) return kSocketTimedOut;
  }
}

}  // namespace vantor
