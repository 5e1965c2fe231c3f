/*
 * Wraps the platform's IPv4 stream and datagram sockets and turns its error numbers into the kSock
 * result codes, so callers test one set of negative values. The transport methods unpack a
 * NetSockAddr and pass its word and port to free functions that make the platform calls. A TCP
 * link goes through open, connect, polls until it is writable, then send and receive; a UDP one is
 * opened, bound where a port is wanted, then used. A handle of -1 means no socket, and closing a
 * transport puts it back.
 */
#include "net/transport.h"

#include <arpa/inet.h>

#include "kiln/kernel/net.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace kk = kiln::kernel;
namespace nc = net_constants;

namespace {
// The port comes in host order and is swapped here; ipv4 goes in untouched, so it must already be
// in the order sin_addr holds. udp_socket_receive_from does the reverse.
kk::XSockAddrIn platform_address(uint32_t ipv4, uint16_t port) {
  kk::XSockAddrIn a;
  a.sin_family = uint16_t(kk::X_AF_INET);
  a.sin_port = htons(port);
  a.sin_addr = ipv4;
  return a;
}

bool set_nonblocking(int32_t s, uint8_t blocking) {
  // FIONBIO takes 1 for non-blocking, the opposite of the parameter: blocking 0 gives arg 1.
  uint32_t arg = blocking ? 0 : 1;
  return kk::NetDll_ioctlsocket(s, kk::X_FIONBIO, &arg) == 0;
}

bool in_set(int32_t s, kk::XFdSet* set) { return kk::NetDll___WSAFDIsSet(s, set) != 0; }
}  // namespace

const char* net_socket_result_text(int32_t result) {
  switch (result) {
    case kSockError: return "a socket error";
    case kSockWouldBlock: return "it would block";
    case kSockAddressUnusable: return "the address cannot be used";
    case kSockFailed: return "the connection or the network failed";
    case kSockTooLong: return "the message is too long";
    case kSockBadDestination: return "a bad destination";
    case kSockInterrupted: return "interrupted";
    case kSockInvalid: return "an invalid argument";
    case kSockNoSocket: return "the socket is closed";
    case kSockNotConnected: return "not connected";
    case kSockUnreachable: return "unreachable";
    // Counts land here too: 0 or 512 reads as no error, while a negative code without a case, such
    // as -3, reads as unknown.
    default: return result >= 0 ? "no error" : "an unknown socket result";
  }
}

// For a non-blocking connect, 10035 becomes kSockWouldBlock: the attempt is under way and has to
// be polled rather than given up.
int32_t tcp_connect_error(int32_t e) {
  switch (e) {
    case 10004: return kSockInterrupted;
    case 10022: return kSockInvalid;
    case 10035: return kSockWouldBlock;
    case 10040: return kSockTooLong;
    case 10050: case 10051: case 10053: case 10054: case 10060: case 10065: return kSockFailed;
    default: return kSockError;
  }
}

// Differs from the connect table: 10022 gives no socket here instead of an invalid argument, and
// 10051 and 10065 are told apart as unreachable instead of falling under kSockFailed.
int32_t tcp_poll_error(int32_t e) {
  switch (e) {
    case 10004: return kSockInterrupted;
    case 10022: return kSockNoSocket;
    case 10050: case 10053: case 10054: case 10060: return kSockFailed;
    case 10051: case 10065: return kSockUnreachable;
    case 10057: return kSockNotConnected;
    default: return kSockError;
  }
}

int32_t tcp_send_error(int32_t e, int32_t s) {
  switch (e) {
    case 10004: return kSockInterrupted;
    case 10022: case 10039: case 10047: case 10049: return kSockBadDestination;
    case 10035: return kSockWouldBlock;
    case 10040: return kSockTooLong;
    case 10050: case 10051: case 10053: case 10054: case 10060: case 10061: case 10065: return kSockFailed;
    // The number alone does not tell a broken link from one not yet up, so the socket is asked: a
    // pending exception gives kSockFailed, otherwise kSockNotConnected.
    case 10057: return net_socket_error_pending(s) ? kSockFailed : kSockNotConnected;
    default: return kSockError;
  }
}

// The connect table, but for a socket that is not connected.
int32_t tcp_recv_error(int32_t e, int32_t s) {
  if (e == 10057) return net_socket_error_pending(s) ? kSockFailed : kSockNotConnected;
  return tcp_connect_error(e);
}

void tcp_transport_init(NetTcpTransport* t) { t->socket = -1; }

// Replaces whatever handle t holds, so an open transport has to be closed first. A failed open
// leaves -1.
bool tcp_transport_open(NetTcpTransport* t, uint8_t blocking) {
  t->socket = tcp_socket_create(blocking);
  return t->socket != -1;
}

int32_t tcp_transport_connect(NetTcpTransport* t, NetSockAddr address) {
  return tcp_socket_connect(t->socket, sockaddr_word(&address), sockaddr_get_port(&address));
}

bool tcp_transport_poll_connect(NetTcpTransport* t, int32_t* status) {
  *status = 1;
  return tcp_socket_poll_connect(t->socket, status);
}

int32_t tcp_send_forward(NetTcpTransport* t, const void* data, uint32_t length) {
  return tcp_socket_send(t->socket, data, length);
}

int32_t tcp_recv_forward(NetTcpTransport* t, void* buffer, uint32_t capacity) {
  return tcp_socket_recv(t->socket, buffer, capacity);
}

// NetTcpTransport has no destructor, so its owner must call this. The handle becomes -1 even when
// the close fails, so a second call does nothing.
void tcp_transport_close(NetTcpTransport* t) {
  if (!net_socket_close(t->socket)) NET_LOG(2, nc::kChannelTransport, "tcp_transport_close: the close failed");
  t->socket = -1;
}

int32_t tcp_socket_create(uint8_t blocking) {
  const int32_t s = kk::NetDll_socket(kk::X_AF_INET, kk::X_SOCK_STREAM, kk::X_IPPROTO_TCP);
  if (s == kk::X_INVALID_SOCKET) return -1;
  if (!set_nonblocking(s, blocking)) {
    kk::NetDll_closesocket(s);
    return -1;
  }
  return s;
}

int32_t tcp_socket_connect(int32_t s, uint32_t ipv4, uint16_t port) {
  const kk::XSockAddrIn a = platform_address(ipv4, port);
  if (kk::NetDll_connect(s, &a, int32_t(sizeof a)) >= 0) return kSockOk;
  return tcp_connect_error(kk::NetDll_WSAGetLastError());
}

// Asks with a zero timeout, so it returns at once. A select that itself fails counts as a pending
// error, which send and receive then report as kSockFailed.
bool net_socket_error_pending(int32_t s) {
  kk::XFdSet except;
  except.fd_count = 1;
  except.fd_array[0] = s;
  const kk::XTimeVal zero{};
  if (kk::NetDll_select(0, nullptr, nullptr, &except, &zero) < 0) return true;
  return in_set(s, &except);
}

// A non-blocking connect shows success as a writable socket and failure in the exception set. The
// return value covers the first and status the second: false with status 1 is still pending, false
// with a negative status has failed.
bool tcp_socket_poll_connect(int32_t s, int32_t* status) {
  *status = 1;
  kk::XFdSet write, except;
  write.fd_count = except.fd_count = 1;
  write.fd_array[0] = except.fd_array[0] = s;
  const kk::XTimeVal zero{};
  const int32_t r = kk::NetDll_select(0, nullptr, &write, &except, &zero);
  const bool connected = r >= 0 && in_set(s, &write);
  if (r >= 0 && in_set(s, &except)) *status = tcp_poll_error(kk::NetDll_WSAGetLastError());
  return connected;
}

int32_t tcp_socket_send(int32_t s, const void* data, uint32_t length) {
  if (s == -1) return kSockNoSocket;
  int32_t ignored;
  // A writable socket passes on the first test. One that is not writable is refused here if an
  // exception is pending; otherwise send runs and reports why, for example kSockWouldBlock on a
  // full send buffer.
  if (!tcp_socket_poll_connect(s, &ignored) && net_socket_error_pending(s)) return kSockFailed;
  const int32_t n = kk::NetDll_send(s, data, int32_t(length), 0);
  // The count can be below length on a non-blocking stream, so the caller has to keep the unsent
  // rest.
  if (n >= 0) return n;
  return tcp_send_error(kk::NetDll_WSAGetLastError(), s);
}

int32_t tcp_socket_recv(int32_t s, void* buffer, uint32_t capacity) {
  if (s == -1) return kSockNoSocket;
  int32_t ignored;
  if (!tcp_socket_poll_connect(s, &ignored) && net_socket_error_pending(s)) return kSockFailed;
  const int32_t n = kk::NetDll_recv(s, buffer, int32_t(capacity), 0);
  // Zero is passed on as a count: on a stream it means that the peer has closed its sending side,
  // while a link with no data waiting gives kSockWouldBlock.
  if (n >= 0) return n;
  return tcp_recv_error(kk::NetDll_WSAGetLastError(), s);
}

bool net_socket_close(int32_t s) {
  if (s == -1) return true;
  const int32_t r = kk::NetDll_closesocket(s);
  if (r == 0) return true;
  if (r == -1) NET_LOG(1, nc::kChannelTransport, "net_socket_close: error %d", kk::NetDll_WSAGetLastError());
  else NET_LOG(1, nc::kChannelTransport, "net_socket_close: the close failed");
  return false;
}

NetUdpTransport::~NetUdpTransport() { udp_socket_close(&socket); }

bool NetUdpTransport::udp_transport_open(uint8_t blocking, uint8_t broadcast, uint8_t plain) {
  return udp_transport_open_family(kFamilyIpv4, blocking, broadcast, plain);
}

bool NetUdpTransport::udp_transport_open_family(uint16_t family, uint8_t blocking, uint8_t broadcast, uint8_t plain) {
  // A second open is refused and the socket in use stays as it is.
  if (socket != -1) {
    NET_LOG(2, nc::kChannelTransport, "udp transport: already open");
    return false;
  }
  const int32_t d = udp_socket_create(blocking, broadcast, plain);
  if (d < 0) {
    NET_LOG(2, nc::kChannelTransport, "udp transport: no socket");
    return false;
  }
  socket = d;
  return true;
}

int32_t NetUdpTransport::udp_transport_bind_port(uint16_t port) { return udp_transport_bind_family(kFamilyIpv4, port); }

// Binds to the family's any-address, so the socket is not tied to one local interface.
int32_t NetUdpTransport::udp_transport_bind_family(uint16_t family, uint16_t port) {
  NetSockAddr any, address;
  sockaddr_set_any(&any, family);
  sockaddr_copy_with_port(&address, &any, port);
  return udp_transport_bind(address);
}

int32_t NetUdpTransport::udp_transport_bind(NetSockAddr address) {
  return udp_socket_bind(&socket, sockaddr_word(&address), sockaddr_get_port(&address));
}

int32_t NetUdpTransport::udp_transport_send_to(NetSockAddr address, const void* data, uint32_t length) {
  return udp_socket_send_to(socket, sockaddr_word(&address), sockaddr_get_port(&address), data, length);
}

int32_t NetUdpTransport::udp_transport_receive_from(NetSockAddr* address, void* buffer, uint32_t capacity) {
  NetSockAddr source;
  sockaddr_reset(&source);
  uint32_t ipv4 = 0;
  uint16_t port = 0;
  const int32_t r = udp_socket_receive_from(socket, &ipv4, &port, buffer, capacity);
  // A kSockFailed result also writes the source the platform gave, so the caller can match the
  // failure to a peer. Other errors leave *address as it was.
  if (r >= 0 || r == kSockFailed) {
    NetSockAddr from;
    sockaddr_set_ipv4(&from, ipv4);
    sockaddr_assign_with_port(address, &from, port);
  }
  return r;
}

bool NetUdpTransport::udp_transport_close() { return udp_socket_close(&socket); }

int32_t udp_socket_create(uint8_t blocking, uint8_t broadcast, uint8_t plain) {
  // Either flag selects plain UDP; with both 0 the socket uses the platform's VDP protocol.
  // Broadcast 1 with plain 0 is therefore UDP.
  const int32_t protocol = broadcast || plain ? kk::X_IPPROTO_UDP : kk::X_IPPROTO_VDP;
  const int32_t s = kk::NetDll_socket(kk::X_AF_INET, kk::X_SOCK_DGRAM, protocol);
  if (s == kk::X_INVALID_SOCKET) return -1;
  if (broadcast) {
    const int32_t one = 1;
    if (kk::NetDll_setsockopt(s, kk::X_SOL_SOCKET, kk::X_SO_BROADCAST, &one, 4) != 0) {
      kk::NetDll_closesocket(s);
      return -1;
    }
  }
  if (!set_nonblocking(s, blocking)) {
    kk::NetDll_closesocket(s);
    return -1;
  }
  return s;
}

int32_t udp_socket_bind(int32_t* socket, uint32_t ipv4, uint16_t port) {
  if (*socket == -1) return kSockNoSocket;
  const kk::XSockAddrIn a = platform_address(ipv4, port);
  if (kk::NetDll_bind(*socket, &a, int32_t(sizeof a)) == 0) return kSockOk;
  // Read before the logging and the close below, either of which may replace the last error.
  const int32_t e = kk::NetDll_WSAGetLastError();
  // The port the machine sees (a privileged one is remapped) and the
  // system's own words for why, so a port already taken is plain.
  const uint16_t host_port = kk::NetRemapPort(port);
  if (host_port != port)
    NET_LOG(1, nc::kChannelTransport, "udp socket: port %u (the title's port %u) cannot be bound: %s", host_port,
            port, kk::NetErrorText(e));
  else
    NET_LOG(1, nc::kChannelTransport, "udp socket: port %u cannot be bound: %s", port, kk::NetErrorText(e));
  // A failed bind costs the socket: it is closed and the caller's handle becomes -1, so trying
  // another port needs a fresh open first.
  kk::NetDll_closesocket(*socket);
  *socket = -1;
  return e == 10013 || e == 10048 || e == 10049 ? kSockAddressUnusable : kSockError;
}

int32_t udp_socket_send_to(int32_t s, uint32_t ipv4, uint16_t port, const void* data, uint32_t length) {
  if (s == -1) return kSockNoSocket;
  const kk::XSockAddrIn a = platform_address(ipv4, port);
  const int32_t n = kk::NetDll_sendto(s, data, int32_t(length), 0, &a, int32_t(sizeof a));
  if (n >= 0) return n;
  const int32_t e = kk::NetDll_WSAGetLastError();
  switch (e) {
    case 10004: return kSockInterrupted;
    case 10022: case 10039: case 10047: case 10049: return kSockBadDestination;
    case 10035: return kSockWouldBlock;
    case 10040: return kSockTooLong;
    case 10050: case 10051: case 10053: case 10054: case 10060: case 10065:
      NET_LOG(0, nc::kChannelTransport, "udp_socket_send_to: error %d", e);
      return kSockFailed;
    default: return kSockError;
  }
}

int32_t udp_socket_receive_from(int32_t s, uint32_t* ipv4, uint16_t* port, void* buffer, uint32_t capacity) {
  if (s == -1) return kSockNoSocket;
  // Zeroed, so the failure path below reports address 0 and port 0 if the platform filled nothing
  // in.
  kk::XSockAddrIn from{};
  int32_t from_length = int32_t(sizeof from);
  const int32_t n = kk::NetDll_recvfrom(s, buffer, int32_t(capacity), 0, &from, &from_length);
  if (n >= 0) {
    *port = ntohs(from.sin_port);
    *ipv4 = from.sin_addr;
    return n;
  }
  const int32_t e = kk::NetDll_WSAGetLastError();
  switch (e) {
    case 10004: return kSockInterrupted;
    case 10022: return kSockInvalid;
    case 10035: return kSockWouldBlock;
    case 10040: return kSockTooLong;
    case 10050: case 10051: case 10053: case 10054: case 10060: case 10065:
      NET_LOG(0, nc::kChannelTransport, "udp_socket_receive_from: error %d", e);
      *port = ntohs(from.sin_port);
      *ipv4 = from.sin_addr;
      return kSockFailed;
    default: return kSockError;
  }
}

// Success or not, the handle is -1 afterwards, so a later bind, send or receive returns
// kSockNoSocket.
bool udp_socket_close(int32_t* socket) {
  if (*socket == -1) return true;
  const bool ok = kk::NetDll_closesocket(*socket) == 0;
  *socket = -1;
  return ok;
}

}  // namespace vantor
