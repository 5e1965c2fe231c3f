// The alias store between the network context's thread, which loads it and
// tears it down, and a request thread, which resolves service names
// through it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "net/http/host_aliases.h"
#include "net/http/http_client.h"
#include "net/service/net_context.h"
#include "support/tagged_bytes.h"
#include "support/wait_until.h"

namespace vantor {
namespace {

class IdleTask : public NetThreadedTask {
 public:
  uint32_t run(void*) override { return 0; }
};

TEST(HostAliasThreads, RequestsResolveOnlyALoadedStoreAndKeepItPastTheContext) {
  testing::TaggedBytes t;
  t.u16(1).text("boards").u16(2).text("127.0.0.3").text("127.0.0.4");
  auto* ctx = new NetContext();
  std::atomic<bool> stop{false};
  std::atomic<int> resolved{0};
  std::atomic<int> wrong{0};
  std::thread requests([&] {
    IdleTask held;
    while (!stop.load()) {
      // A request takes the store the context publishes and keeps it once
      // it finds it loaded.
      if (!held.aliases) {
        IdleTask task;
        task.aliases = alias_store_current();
        if (task_aliases_ready(&task)) held.aliases = task.aliases;
        continue;
      }
      char host[256];
      std::strcpy(host, "boards");
      const bool ok = alias_resolve(&held, host);
      const std::string h = host;
      if (!ok || (h != "127.0.0.3" && h != "127.0.0.4")) wrong.fetch_add(1);
      resolved.fetch_add(1);
    }
  });
  ASSERT_TRUE(net_context_alias_message(
      ctx, net_make<NetByteBuffer>(t.bytes.data(), uint32_t(t.bytes.size()), uint8_t(1))));
  EXPECT_TRUE(wait_until([&] { return resolved.load() >= 20; }));
  delete ctx;
  const int at_teardown = resolved.load();
  EXPECT_TRUE(wait_until([&] { return resolved.load() >= at_teardown + 20; }));
  stop.store(true);
  requests.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_FALSE(alias_store_current());
}

}  // namespace
}  // namespace vantor
