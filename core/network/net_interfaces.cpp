/*
 * Forwards session and member calls and answers for a null pointer itself: hash 0, a false send,
 * an emptied holder, or host word 1, which means not the host.
 */
#include "core/network/net_interfaces.h"

namespace vantor {

uint32_t peer_address_hash(const NetworkPeerAddress* address) { return address ? address->address_hash() : 0; }

uint32_t member_address_hash(NetworkMember* member) {
  if (!member) return 0;
  RefHolder address;
  member->peer_address_get(&address);
  // No address, or an object of another type, casts to null and hashes to 0. The hash is taken
  // before the release, which may end the object.
  const uint32_t hash = peer_address_hash(dynamic_cast<const NetworkPeerAddress*>(address.object));
  ref_release(&address);
  return hash;
}

void net_session_member_at(RefHolder* out, NetworkSession* session, int32_t index) {
  if (session) {
    session->member_at(out, index);
    return;
  }
  // The old reference goes first; once the pointer is null there is nothing left to release it by.
  ref_release(out);
  out->object = nullptr;
}

void net_session_add_listener(NetworkSession* session, NetworkSessionListener* listener) {
  if (session && listener) session->add_listener(listener);
}

void net_session_select_member(NetworkSession* session, int32_t index) {
  if (session) session->select_member(index);
}

void net_session_close(NetworkSession* session) {
  if (session) session->close();
}

bool session_send_all(NetworkSession* session, const uint8_t* data, uint32_t length, bool flag) {
  return session && session->send_all(data, length, flag);
}

uint32_t session_host_word(const NetworkSession* session) { return session ? session->host_role() : 1; }

}  // namespace vantor
