// A network session of two machines over one stream socket, for tests that
// run each machine in its own process. Each network message travels
// length-framed: u32 little-endian length of what follows, the type byte,
// the flag byte, then the payload. Member 0 is the host, member 1 the client.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network/net_interfaces.h"

namespace vantor::testing {

class StreamSession;

class StreamMember : public NetworkMember {
 public:
  StreamMember(StreamSession* session, bool remote, uint32_t hash);
  ~StreamMember() override;
  void peer_address_get(RefHolder* out) override;
  bool send(const uint8_t* data, uint32_t length, bool flag) override;

  StreamSession* session;
  bool remote;
  RefHolder address;
};

class StreamSession : public NetworkSession {
 public:
  // Takes the connected socket; the peer occupies peer_slot.
  StreamSession(int socket, int32_t local_index, int32_t peer_slot);
  ~StreamSession() override;

  int32_t member_count() const override { return 2; }
  void member_at(RefHolder* out, int32_t index) override;
  void selected_member(RefHolder* out) override { member_at(out, 0); }
  int32_t local_member_index() const override { return local_index_; }
  int32_t state_word() const override { return closed_ ? 0 : 5; }
  uint32_t host_role() const override { return local_index_ == 0 ? 0 : 1; }
  void add_listener(NetworkSessionListener* listener) override { listeners_.push_back(listener); }
  void select_member(int32_t index) override {}
  void close() override;
  bool send_all(const uint8_t* data, uint32_t length, bool flag) override;

  // Waits up to timeout_ms for bytes and hands every whole message to the
  // message handlers; false once the peer has closed.
  bool poll(int timeout_ms);
  bool closed() const { return closed_; }
  bool write_frame(const uint8_t* data, uint32_t length, bool flag);

 private:
  int socket_;
  int32_t local_index_;
  int32_t peer_slot_;
  bool closed_ = false;
  RefHolder members_[2];
  std::vector<uint8_t> pending_;
  std::vector<NetworkSessionListener*> listeners_;
};

// A listening socket bound to the address on a port the system picks; -1
// on failure.
int stream_listen(const char* address, uint16_t* port);
// The next connection within the time, or -1.
int stream_accept(int listener, int timeout_ms);
// A connection from local_address to address:port, or -1.
int stream_connect(const char* local_address, const char* address, uint16_t port);

}  // namespace vantor::testing
