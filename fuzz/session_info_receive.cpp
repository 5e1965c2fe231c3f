// A peer's bytes as a platform session's replicated members and as the
// argument of the host-moved call: every read stops at the message's end.
#include <cstddef>
#include <cstdint>

#include "online/platform/platform_session.h"
#include "online/platform/session_replication.h"

namespace {
int g_calls = 0;
void count(vantor::SessionInfo) { ++g_calls; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  static PlatformSession* session = new PlatformSession;
  MessageStream r = MessageStream::reader(data, size);
  SessionInfo info;
  (void)stream_read_session_info(&info, &r);
  ReplicatedNonce nonce(&session->nonce);
  ReplicatedHostAddress address(reinterpret_cast<HostAddressKind::Value*>(session->info.host_address));
  ReplicatedKey key(reinterpret_cast<KeyKind::Value*>(session->info.key_exchange_key));
  ReplicatedSessionId id(reinterpret_cast<SessionIdKind::Value*>(session->info.session_id));
  ObjectMember* members[] = {&nonce, &address, &key, &id};
  r = MessageStream::reader(data, size);
  for (int pass = 0; pass < 2; ++pass)
    for (ObjectMember* m : members) m->read(&r, pass == 0);
  const uint32_t call_key = 0x5EED;
  ReplicatedCall call(&count, &call_key, 1, "fuzz", 1);
  r = MessageStream::reader(data, size);
  (void)call.invoke(nullptr, &r);
  return 0;
}
