// Arbitrary reply bytes through the HTTP client's response reader: the
// header search, the status line, the header fields, the body by its
// content length or decoded from its chunks (sizes, extensions, trailers)
// into a bounded room, with and without a listener.
#include <cstddef>
#include <cstdint>

#include "net/http/http_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size < 1 || size > 20000) return 0;
  struct Listener : HttpListener {
    uint8_t on_header(uint32_t, uint8_t) override { return 1; }
    uint8_t on_data(const uint8_t*, uint32_t count) override { return count < 4000; }
  } listener;
  static uint8_t room[512];
  HttpConnection c;
  c.kind = data[0] % 3 == 0 ? 0 : 2;
  c.dest = room;
  c.dest_capacity = sizeof room;
  c.listener = data[0] & 0x80 ? &listener : nullptr;
  (void)http_read_response(&c, data + 1, uint32_t(size - 1));
  return 0;
}
