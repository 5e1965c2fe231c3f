// The loopback test service of the online link as a program, for runs by
// hand: it listens on 127.0.0.1 at the given port (21020 by default, the
// remap of the title server's port 1020) and serves until interrupted.
#define LTM_DESC
#include <tomcrypt.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/loopback_service.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

uint32_t tiger4(const uint8_t* bytes, uint32_t length) {
  register_hash(&tiger_desc);
  uint8_t digest[24];
  unsigned long n = sizeof digest;
  hash_memory(find_hash("tiger"), bytes, length, digest, &n);
  uint32_t v;
  std::memcpy(&v, digest, 4);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const long port = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 21020;
  if (port <= 0 || port > 65535) {
    std::fprintf(stderr, "usage: %s [port]\n", argv[0]);
    return 2;
  }
  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  vantor::testing::LoopbackService service(&tiger4, uint16_t(port));
  std::printf("loopback service on 127.0.0.1:%u\n", service.port());
  std::fflush(stdout);
  uint32_t clients = 0;
  while (!g_stop) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto seen = service.seen();
    if (seen.clients != clients) {
      clients = seen.clients;
      std::printf("client %u: hello %s\n", clients, seen.hello_valid ? "valid" : "refused");
      std::fflush(stdout);
    }
  }
  return 0;
}
