// Arbitrary bits as the session's control messages (join request, join
// reply, member record, member list) arriving on the host's link or on a
// stranger's, with the session hosting or joining. The first byte picks the
// kind, the link, the session's role and state and whether the stranger's
// link runs under the session's key; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/core/net_address.h"
#include "net/core/net_records.h"
#include "net/net_constants.h"
#include "net/p2p/net_session.h"
#include "net/p2p/secure_endpoint.h"
#include "core/network/net_memory.h"

namespace {

using namespace vantor;

class SinkLink : public NetEventSource {
 public:
  explicit SinkLink(NetRef<NetPeerAddress> peer) : NetEventSource(std::move(peer)) {}
  bool connection_send(NetRef<NetPayload>, uint8_t) override { return true; }
  bool connection_receive(NetRef<NetPayload>*) override { return false; }
  uint32_t connection_status() override { return status; }
  void connection_close() override { status = 4; }
  void connection_abort() override { status = 4; }
  uint32_t status = 2;
};

NetRef<NetPeerAddress> peer_of(uint8_t last) {
  XnAddr x;
  x.bytes[0] = 127;
  x.bytes[3] = last;
  x.bytes[kXnAddrEthernetOffset] = 2;
  x.bytes[kXnAddrEthernetOffset + 5] = last;
  return net_make<NetPeerAddress>(x, uint16_t(1000));
}

NetRef<NetEventSource> link_to(uint8_t last, uint8_t key) {
  NetRef<NetPeerAddress> peer = peer_of(last);
  NetRef<NetEventSource> link = net_make<SinkLink>(peer);
  kiln::kernel::XNKID kid{};
  kid.ab[0] = key;
  link->set_endpoint(net_make<NetSecureAddr>(peer, &kid));
  return link;
}

}  // namespace

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace nc = net_constants;
  if (size < 1 || size > 4096) return 0;
  const uint8_t control = data[0];
  std::vector<uint8_t> bits(data + 1, data + size);

  NetRef<NetSession> s = net_make<NetSession>();
  s->own_address = peer_of(1);
  NetRef<NetEventSource> host = link_to(2, 0);
  NetRef<NetEventSource> stranger = link_to(3, (control & 0x80) ? 0x77 : 0);
  s->host_link = host;
  s->self_link = link_to(1, 0);
  NetRef<NetMemberRecord> own = member_record_factory_get()->make_record();
  NetRef<NetMemberRecord> other = member_record_factory_get()->make_record();
  member_set_link(own.get(), s->self_link);
  member_set_link(other.get(), host);
  s->member_records.append(own);
  s->member_records.append(other);
  s->role = (control >> 3) & 1;
  s->state = 1 + ((control >> 4) % 5);

  const uint8_t kind = uint8_t(nc::kKindJoinRequest + (control & 3));
  NetRef<NetPayload> p = net_make<NetPayload>(kind, bits.empty() ? nullptr : bits.data(), uint32_t(bits.size()),
                                              uint8_t(1), nullptr, 0u);
  (void)session_handle_message(s.get(), NetDelivery{p, (control & 4) ? stranger : host});
  session_teardown(s.get());
  return 0;
}
