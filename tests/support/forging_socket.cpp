/*
 * Opens a bare UDP socket on a given address, sends raw datagrams from it and builds the bytes to
 * send, with the kind in the first byte.
 */
#include "support/forging_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantor::testing {

ForgingSocket::ForgingSocket(uint32_t host_ip) {
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(host_ip);
  socklen_t length = sizeof a;
  // The zeroed address asks for port 0, so the system picks a free one and getsockname reads it
  // back. On failure port_ stays 0.
  if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port_ = ntohs(a.sin_port);
}

ForgingSocket::~ForgingSocket() {
  if (fd_ >= 0) ::close(fd_);
}

void ForgingSocket::send(uint32_t to_ip, uint16_t to_port, const std::vector<uint8_t>& bytes) const {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(to_ip);
  to.sin_port = htons(to_port);
  (void)::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

std::vector<uint8_t> junk_data_datagram(std::mt19937& draw) {
  // A remainder of 0 gives the kind byte alone, 1400 gives 1,401 bytes.
  std::vector<uint8_t> junk(1 + draw() % 1401);
  junk[0] = 0x01;
  for (size_t k = 1; k < junk.size(); ++k) junk[k] = uint8_t(draw());
  return junk;
}

std::vector<uint8_t> forged_no_link() { return {0x05}; }

std::vector<uint8_t> forged_set_up() { return {0x02, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7}; }

}  // namespace vantor::testing
