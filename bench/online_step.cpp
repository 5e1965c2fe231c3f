// The online step with the network started (title address ready) and an
// idle, connected and ready link to the service: the cost per fixed step.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "net/p2p/net_singleton.h"
#include "online/services/online_services.h"
#include "platform/system/startup.h"

namespace {

using namespace vantor;

void BM_OnlineStepConnectedIdle(benchmark::State& state) {
  net_startup();
  kiln::kernel::NetSetPortRemap("1000:0");
  kiln::kernel::NetSetTitleAddressPolls(0);
  OnlineServices* services = get_online_services();
  NetSettings settings;
  net_singleton_start(services->net_singleton, &settings);
  net_singleton_poll_title_address(services->net_singleton);
  // pair[0] becomes the connection's end; pair[1] is held open here and never read or written, so
  // the link stays silent without the end of file that closing the peer would give.
  int pair[2];
  ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair);
  services->net_context = new NetContext;
  services->record.network.context = services->net_context;
  NetContext* ctx = services->net_context;
  NetSockAddr peer;
  NetRef<NetStreamConnection> c = net_make<NetStreamConnection>(peer, ctx, uint8_t(0), uint8_t(0), 0xFFFFu, 0xFFFFu);
  // The close has to come before the next line overwrites the descriptor; after it, the close
  // would hit pair[0] instead.
  tcp_transport_close(&c->socket);
  c->socket.socket = pair[0];
  c->state = kStreamConnected;
  // Nothing arrives from the peer, so the receive time is set far beyond any run's length, and the
  // two stamps below start from the present.
  net_link_times().receive = 1.0e9f;
  net_time_now(&c->last_receive);
  net_time_now(&c->last_send);
  ctx->connection = c;
  net_context_create_dispatcher(ctx, NetRef<NetSendInterface>(c.get()));
  ctx->ready = 1;
  services->notifications_suspended = 0;
  services->online_mode = 1;
  for (auto _ : state) online_services_step(services);
  // Read before the teardown, since ctx is the same context that services holds.
  state.counters["context_state"] = double(ctx->net_context_state());
  c.release();
  online_services_delete(services);
  ::close(pair[1]);
}
BENCHMARK(BM_OnlineStepConnectedIdle);

}  // namespace
