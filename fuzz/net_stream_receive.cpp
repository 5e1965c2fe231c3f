// Arbitrary bytes from the service's side of the link, through the framed
// connection's receive path, the message pump and the message dispatch, with
// two requests waiting for their acknowledgements.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "kiln/kernel/net.h"
#include "net/service/net_context.h"
#include "core/network/net_memory.h"

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  static const bool started = [] {
    kiln::kernel::XWsaData wsa;
    return kiln::kernel::NetDll_WSAStartup(0x0202, &wsa) == 0;
  }();
  if (!started || size > 60000) return 0;
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0) return 0;
  struct Handler : NetMessageHandler {} handler;
  auto* ctx = new NetContext;
  net_context_set_handler(ctx, &handler);
  NetSockAddr peer;
  NetRef<NetStreamConnection> c = net_make<NetStreamConnection>(peer, ctx, uint8_t(0), uint8_t(0), 0xFFFFu, 0xFFFFu);
  tcp_transport_close(&c->socket);
  c->socket.socket = pair[0];
  c->state = kStreamConnected;
  net_time_now(&c->last_receive);
  net_time_now(&c->last_send);
  ctx->connection = c;
  net_context_create_dispatcher(ctx, NetRef<NetSendInterface>(c.get()));
  for (int i = 0; i < 2; ++i) {
    NetRef<OwningByteBuffer> m = net_make<OwningByteBuffer>(16u, uint8_t(1));
    request_write_header(m.get(), 21, 3);
    NetRef<NetRequest> r;
    dispatcher_submit_new(ctx->dispatcher, &r, m);
  }
  size_t sent = 0;
  while (sent < size) {
    const ssize_t n = ::send(pair[1], data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += size_t(n);
  }
  ::shutdown(pair[1], SHUT_WR);
  for (int i = 0; i < 4096 && ctx->connection && ctx->connection->state == kStreamConnected; ++i)
    net_context_message_pump(ctx);
  delete ctx;
  c.release();
  ::close(pair[1]);
  return 0;
}
