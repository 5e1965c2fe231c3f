// URL splitting with the host alias store: scheme URLs keep their host,
// service URLs take one of the hosts the alias message registered.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "net/core/net_basics.h"
#include "net/http/http_client.h"
#include "net/http/host_aliases.h"
#include "support/tagged_bytes.h"

namespace vantor {
namespace {

using testing::TaggedBytes;

// A task whose run ends at once. The tests never start it: they need only its aliases field, which
// url_split and alias_resolve look names up in.
class IdleTask : public NetThreadedTask {
 public:
  uint32_t run(void*) override { return 0; }
};

NetRef<NetByteBuffer> buffer_of(const TaggedBytes& t) {
  return net_make<NetByteBuffer>(t.bytes.data(), uint32_t(t.bytes.size()), uint8_t(1));
}

// The message holds a count of services, then for each one its name, a count of hosts and that
// many hosts. Here records has one host and boards has three.
TaggedBytes alias_message() {
  TaggedBytes t;
  t.u16(2);
  t.text("records").u16(1).text("127.0.0.2");
  t.text("boards").u16(3).text("127.0.0.3").text("127.0.0.4").text("127.0.0.5");
  return t;
}

TEST(UrlSplit, SchemeAndServiceUrls) {
  IdleTask task;
  task.aliases = net_make<NetAliasStore>();
  // Having a store is not enough: it counts as ready only once a message has been loaded into it.
  EXPECT_FALSE(task_aliases_ready(&task));
  ASSERT_TRUE(alias_store_load(task.aliases.get(), buffer_of(alias_message())));
  EXPECT_TRUE(task_aliases_ready(&task));
  const struct {
    std::string url;
    bool ok;
    std::string host;
    std::string path;
    uint32_t port;
  } cases[] = {
      {"http://example.test/a/b", true, "example.test", "/a/b", 80},
      {"https://example.test/a", true, "example.test", "/a", 443},
      {"http://example.test:8080/a", true, "example.test", "/a", 8080},
      {"https://example.test:8080/a", true, "example.test", "/a", 8080},
      {"http://" + std::string(383, 'h') + "/p", true, std::string(383, 'h'), "/p", 80},
      {"http://" + std::string(384, 'h') + "/p", false, "", "", 0},
      {"http://example.test", false, "", "", 0},
      {"http://example.test:0/a", false, "", "", 0},
      {"http://example.test:ab/a", false, "", "", 0},
      {"http://example.test/a:5", false, "", "", 0},
      {"records/save", true, "127.0.0.2", "/save", 80},
      {"records:9000/save", true, "127.0.0.2", "/save", 9000},
      {"unknown/x", false, "", "", 0},
  };
  for (const auto& c : cases) {
    char host[384] = {};
    const char* path = nullptr;
    uint32_t port = 0;
    // The host buffer's 384 bytes hold 383 characters and the terminator, so the host of 383
    // letters passes and the one of 384 fails. A port in the URL replaces the scheme's 80 or 443.
    ASSERT_EQ(url_split(&task, c.url.c_str(), host, &path, &port), c.ok) << c.url;
    if (!c.ok) continue;
    EXPECT_EQ(host, c.host) << c.url;
    EXPECT_EQ(path, c.path) << c.url;
    EXPECT_EQ(port, c.port) << c.url;
  }
  // A service with no hosts leaves the host empty, however long its name.
  for (const std::string& url : {std::string("unknown/x"), std::string(300, 's') + "/x"}) {
    char host[384];
    // The buffer starts full of x, so the empty string checked below can only come from url_split
    // clearing it, even on failure.
    std::memset(host, 'x', sizeof host - 1);
    host[sizeof host - 1] = '\0';
    const char* path = nullptr;
    uint32_t port = 0;
    EXPECT_FALSE(url_split(&task, url.c_str(), host, &path, &port)) << url;
    EXPECT_STREQ(host, "") << url;
  }
}

TEST(UrlSplit, ServicesSpreadOverTheirHostsAndNeedALoadedStore) {
  IdleTask task;
  char host[256];
  // alias_resolve works in place: the service name goes in and the host comes out of the same
  // buffer, so the name is copied in again before each call.
  std::strcpy(host, "boards");
  EXPECT_FALSE(alias_resolve(&task, host));
  EXPECT_STREQ(host, "");
  task.aliases = net_make<NetAliasStore>();
  std::strcpy(host, "boards");
  EXPECT_FALSE(alias_resolve(&task, host));
  TaggedBytes broken;
  // This message promises two hosts and holds one. The load fails and the store stays unready, but
  // a complete message can still be loaded into it afterwards.
  broken.u16(1).text("boards").u16(2).text("127.0.0.3");
  EXPECT_FALSE(alias_store_load(task.aliases.get(), buffer_of(broken)));
  EXPECT_FALSE(task_aliases_ready(&task));
  ASSERT_TRUE(alias_store_load(task.aliases.get(), buffer_of(alias_message())));
  // A loaded store refuses a second load, even of the same message.
  EXPECT_FALSE(alias_store_load(task.aliases.get(), buffer_of(alias_message())));
  std::set<std::string> seen;
  // The loop ends once three different hosts have turned up. The limit of 200 rounds makes a host
  // that is never picked fail the comparison below instead of looping forever.
  for (int i = 0; i < 200 && seen.size() < 3; ++i) {
    net_clock_advance(0.37f);
    std::strcpy(host, "boards");
    ASSERT_TRUE(alias_resolve(&task, host));
    seen.insert(host);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"127.0.0.3", "127.0.0.4", "127.0.0.5"}));
  void* slot = &task;
  ptr_clear(&slot);
  EXPECT_EQ(slot, nullptr);
}

}  // namespace
}  // namespace vantor
