// A small non-blocking TCP service over the platform's socket exports: open,
// listen, accept, send, receive, blocking switch, close, and a poll over up to
// 16 sockets. Results: >= 0 a count, -1 failure, -2 would block, -3 timed out.
#pragma once

#include <cstdint>

namespace vantor {

constexpr int32_t kSocketFailed = -1;
constexpr int32_t kSocketWouldBlock = -2;
constexpr int32_t kSocketTimedOut = -3;

class SocketBase {
 public:
  virtual ~SocketBase() = default;
};

class TcpSocket : public SocketBase {
 public:
  TcpSocket();
  ~TcpSocket() override;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // A non-blocking IPv4 stream socket.
  virtual bool tcp_socket_open();
  // Reuse-address, bind to any address on port, listen with a backlog of 8.
  virtual bool tcp_socket_listen(uint16_t port);
  // A new socket for a pending connection, or null and false. address (32
  // bytes) gets the peer's port and IPv4 address, both in network order.
  virtual bool tcp_socket_accept(TcpSocket** out_socket, uint8_t* address);
  virtual int32_t tcp_socket_send(const void* buffer, int32_t length);
  // 0 when the peer closed the connection.
  virtual int32_t tcp_socket_recv(void* buffer, int32_t length);
  virtual int32_t tcp_socket_set_blocking(bool blocking);
  // Shuts both directions and closes; harmless when there is no socket.
  virtual int32_t tcp_socket_close();
  // Told when a poll finds the network stopped; closes.
  virtual void network_lost();

  int32_t descriptor() const { return cell_ != nullptr ? *cell_ : -1; }

 private:
  int32_t* cell_;
};

struct PollEntry {
  TcpSocket* socket;
  uint32_t events;  // bits 0 and 2 readable, bit 1 writable
};

class SocketService {
 public:
  virtual ~SocketService() = default;
  // Waits until any entry is readable or writable; writes their indices in
  // entry order and returns how many. timeout in ms: 0 no wait, -1 no limit.
  // -3 when the time ran out, 0 after a failed wait. Only the first 16
  // entries are polled.
  virtual int32_t socket_poll(int32_t* out_indices, const PollEntry* entries, int32_t count, int32_t timeout);
};

}  // namespace vantor
