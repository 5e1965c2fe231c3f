// What the session layer and the network library's session call on each
// other. The library links core/, so the interfaces live here: its session
// and member connections derive from NetworkSession and NetworkMember, and
// it calls the game's listeners and message handler. The library wraps the
// bytes of a session message in its own network message (the type byte 30)
// and unwraps received ones, so this side sees bytes, a length and a flag.
#pragma once

#include <cstdint>

#include "core/objects/ref_counted.h"

namespace vantor {

// An object the network session tells about its own changes; a listener
// keeps the answer of a change it does not follow.
class NetworkSessionListener {
 public:
  virtual ~NetworkSessionListener() = default;
  // Before the session stores a new state word.
  virtual void session_state_changed(int32_t old_state, int32_t new_state) {}
  // Before the session stores a new host-role word (0: this machine hosts).
  virtual void host_role_changed(uint32_t host_role) {}
  // A member the session has admitted, once the members agree on it; the
  // holder (a NetworkMember) is the listener's to release.
  virtual void member_admitted(RefHolder* member) { ref_release(member); }
  // A member whose link went, after the session let it go; the holder (a
  // NetworkMember) is the listener's to release.
  virtual void member_departed(RefHolder* member) { ref_release(member); }
};

// A listener that also receives the session's network messages and whose
// periodic and per-peer work the library runs.
class NetworkMessageHandler : public NetworkSessionListener {
 public:
  // One received network message: its type byte and the bytes of its payload
  // (the byte buffer, else the bit set). sender_slot is the peer slot the
  // library places the sending connection in, -1 when it cannot place it.
  // True when the type was the handler's own.
  virtual bool on_message(uint8_t type, const uint8_t* data, uint32_t length, int32_t sender_slot) { return false; }
  // The same with the address hash of the member the message came from, for
  // a transport that knows it (0 when it does not).
  virtual bool on_message_from(uint8_t type, const uint8_t* data, uint32_t length, int32_t sender_slot,
                               uint32_t sender_hash) {
    return on_message(type, data, length, sender_slot);
  }
  // The handler's periodic work; the online services' step runs it on every
  // fifteenth step while the network context is ready.
  virtual void periodic_work() {}
  // The per-peer work: peers whose deadline has passed leave.
  virtual void step_peers() {}
};

// A peer's network address; the hash keys the game session's slot table.
class NetworkPeerAddress : public RefCounted {
 public:
  virtual uint32_t address_hash() const = 0;
};

// An address that is nothing but its hash.
class FixedPeerAddress : public NetworkPeerAddress {
 public:
  explicit FixedPeerAddress(uint32_t hash) : hash_(hash) {}
  uint32_t address_hash() const override { return hash_; }

 private:
  uint32_t hash_;
};

// 0 for no address.
uint32_t peer_address_hash(const NetworkPeerAddress* address);

// One member of a network session: a remote machine's connection, or this
// machine's own entry.
class NetworkMember : public RefCounted {
 public:
  // The holder ends holding the member's address with a reference of its own.
  virtual void peer_address_get(RefHolder* out) = 0;
  // Sends the bytes to this member as one network message; flag picks the
  // payload form (set: the bit set). False when the library refused it.
  virtual bool send(const uint8_t* data, uint32_t length, bool flag) = 0;
};

// The hash of the member's address; 0 for none.
uint32_t member_address_hash(NetworkMember* member);

// The network library's session as the session layer uses it. The session
// manager does not count references to it.
class NetworkSession {
 public:
  virtual ~NetworkSession() = default;
  virtual int32_t member_count() const = 0;
  // The holder ends holding member i with a reference, or null.
  virtual void member_at(RefHolder* out, int32_t index) = 0;
  // The selected member (the host), the same way.
  virtual void selected_member(RefHolder* out) = 0;
  virtual int32_t local_member_index() const = 0;
  // At least 2 while messages may be sent.
  virtual int32_t state_word() const = 0;
  // 0 on the machine that hosts the session.
  virtual uint32_t host_role() const = 0;
  virtual void add_listener(NetworkSessionListener* listener) = 0;
  virtual void select_member(int32_t index) = 0;
  virtual void close() = 0;
  // Sends the bytes to every other member; false when refused.
  virtual bool send_all(const uint8_t* data, uint32_t length, bool flag) = 0;
};

void net_session_member_at(RefHolder* out, NetworkSession* session, int32_t index);
void net_session_add_listener(NetworkSession* session, NetworkSessionListener* listener);
void net_session_select_member(NetworkSession* session, int32_t index);
void net_session_close(NetworkSession* session);
bool session_send_all(NetworkSession* session, const uint8_t* data, uint32_t length, bool flag);
// The host-role word; non-zero (not the host) without a session.
uint32_t session_host_word(const NetworkSession* session);

}  // namespace vantor
