// A plain datagram socket on a loopback address at a port of its own: it
// sends secure-socket datagrams (the link's kind byte first) as any other
// process on that address could, and makes the junk such a process sends.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace vantor::testing {

class ForgingSocket {
 public:
  // On 127.0.0.(ip & 0xFF) for an ip in host order; port() is 0 when no
  // port could be had.
  explicit ForgingSocket(uint32_t host_ip);
  ~ForgingSocket();
  ForgingSocket(const ForgingSocket&) = delete;
  ForgingSocket& operator=(const ForgingSocket&) = delete;
  void send(uint32_t to_ip, uint16_t to_port, const std::vector<uint8_t>& bytes) const;
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// A data datagram of the link (kind 1) with a body of 0 to 1,400 random bytes.
std::vector<uint8_t> junk_data_datagram(std::mt19937& draw);
// The link's "no link" answer, and a set-up under a key id of the forger's.
std::vector<uint8_t> forged_no_link();
std::vector<uint8_t> forged_set_up();

}  // namespace vantor::testing
