// TCP and UDP transports over the platform's non-blocking sockets, with the
// library's socket result codes: a count or 1 for success; -1 other error,
// -2 would block, -4 address not usable, -5 connection or network failure,
// -6 message too long, -7 bad destination, -8 interrupted, -9 invalid
// argument, -10 no socket, -11 not connected, -13 unreachable (poll).
#pragma once

#include <cstdint>

#include "net/core/net_address.h"

namespace vantor {

enum NetSocketResult : int32_t {
  kSockOk = 1,
  kSockError = -1,
  kSockWouldBlock = -2,
  kSockAddressUnusable = -4,
  kSockFailed = -5,
  kSockTooLong = -6,
  kSockBadDestination = -7,
  kSockInterrupted = -8,
  kSockInvalid = -9,
  kSockNoSocket = -10,
  kSockNotConnected = -11,
  kSockUnreachable = -13,
};

// Words for a socket result code, for the log.
const char* net_socket_result_text(int32_t result);

struct NetTcpTransport {
  int32_t socket = -1;
};

void tcp_transport_init(NetTcpTransport* t);
bool tcp_transport_open(NetTcpTransport* t, uint8_t blocking);
int32_t tcp_transport_connect(NetTcpTransport* t, NetSockAddr address);
bool tcp_transport_poll_connect(NetTcpTransport* t, int32_t* status);
int32_t tcp_send_forward(NetTcpTransport* t, const void* data, uint32_t length);
int32_t tcp_recv_forward(NetTcpTransport* t, void* buffer, uint32_t capacity);
void tcp_transport_close(NetTcpTransport* t);

int32_t tcp_socket_create(uint8_t blocking);
int32_t tcp_socket_connect(int32_t socket, uint32_t ipv4, uint16_t port);
bool tcp_socket_poll_connect(int32_t socket, int32_t* status);
bool net_socket_error_pending(int32_t socket);
int32_t tcp_socket_send(int32_t socket, const void* data, uint32_t length);
int32_t tcp_socket_recv(int32_t socket, void* buffer, uint32_t capacity);
bool net_socket_close(int32_t socket);

// The error tables, platform error number -> result code.
int32_t tcp_connect_error(int32_t error);
int32_t tcp_poll_error(int32_t error);
int32_t tcp_send_error(int32_t error, int32_t socket);
int32_t tcp_recv_error(int32_t error, int32_t socket);

class NetUdpTransport {
 public:
  NetUdpTransport() = default;
  virtual ~NetUdpTransport();
  NetUdpTransport(const NetUdpTransport&) = delete;
  NetUdpTransport& operator=(const NetUdpTransport&) = delete;
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }

  virtual bool udp_transport_open_family(uint16_t family, uint8_t blocking, uint8_t broadcast, uint8_t plain);
  virtual bool udp_transport_open(uint8_t blocking, uint8_t broadcast, uint8_t plain);
  virtual int32_t udp_transport_bind_family(uint16_t family, uint16_t port);
  virtual int32_t udp_transport_bind_port(uint16_t port);
  virtual int32_t udp_transport_send_to(NetSockAddr address, const void* data, uint32_t length);
  virtual int32_t udp_transport_receive_from(NetSockAddr* address, void* buffer, uint32_t capacity);
  virtual int32_t udp_transport_bind(NetSockAddr address);
  virtual bool udp_transport_close();

  int32_t socket = -1;
};

int32_t udp_socket_create(uint8_t blocking, uint8_t broadcast, uint8_t plain);
int32_t udp_socket_bind(int32_t* socket, uint32_t ipv4, uint16_t port);
int32_t udp_socket_send_to(int32_t socket, uint32_t ipv4, uint16_t port, const void* data, uint32_t length);
int32_t udp_socket_receive_from(int32_t socket, uint32_t* ipv4, uint16_t* port, void* buffer, uint32_t capacity);
bool udp_socket_close(int32_t* socket);

}  // namespace vantor
