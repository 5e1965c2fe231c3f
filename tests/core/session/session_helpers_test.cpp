// The online-services helpers: the id list, the record writers' order, the
// start of a request, the finished-request rule, the companion of a ready
// context, the counter block and the text records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/session/game_session.h"
#include "core/network/net_memory.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "../session_layer_fixture.h"
#include "support/neutral_session_services.h"

namespace vantor {
namespace {

using testing::SessionWorld;

// Logs each typed write as "kind:value", so one vector comparison checks both the order and the
// content. Every write reports success, so a record writer is never cut short by a failed one.
class RecordingWriter : public NetTypedWriter {
 public:
  bool write_u32(uint32_t v) override { return add("u32:" + std::to_string(v)); }
  bool write_u64(uint64_t v) override { return add("u64:" + std::to_string(v)); }
  bool write_blob(const void* data, uint32_t length) override {
    // Only the length and the first byte are logged. An empty blob logs 0 for the byte, and data
    // is not read.
    return add("blob:" + std::to_string(length) + ":" + std::to_string(length ? *static_cast<const uint8_t*>(data) : 0));
  }
  bool write_text(const char* text, uint32_t limit) override {
    return add("text:" + std::string(text) + ":" + std::to_string(limit));
  }
  bool add(std::string s) {
    out.push_back(std::move(s));
    return true;
  }
  std::vector<std::string> out;
};

TEST(OnlineHelpers, TheIdListStartsWithTheLocalIdAndSkipsEmptyIds) {
  test::NeutralOnlineRecord services;
  services.local_online_id = 77;
  EXPECT_EQ(online_ids_build(&services, {}), 1u);
  EXPECT_EQ(services.ids, std::vector<uint64_t>({77}));
  std::vector<TextRecord128> records(4);
  records[0].user_id = 5;
  records[2].user_id = 9;
  records[3].user_id = 0;
  // records[1] keeps its default id and records[3] has an explicit 0; both are skipped, so the
  // count is the local id plus two. The list is rebuilt on each call: 77 from the first build does
  // not appear twice.
  EXPECT_EQ(online_ids_build(&services, records), 3u);
  EXPECT_EQ(services.ids, std::vector<uint64_t>({77, 5, 9}));
  EXPECT_FALSE(online_services_has_records(&services));
  services.records.push_back(records[0]);
  EXPECT_TRUE(online_services_has_records(&services));
}

TEST(OnlineHelpers, RecordWritersKeepTheirOrder) {
  RecordingWriter w;
  NetPairRecord pair{3, 4};
  net_pair_write(&pair, &w);
  EXPECT_EQ(w.out, std::vector<std::string>({"u32:3", "u32:4"}));
  w.out.clear();
  NetProfileRecord p;
  p.data[0] = 0x51;
  p.data_length = 300;  // longer than the block: the block alone goes out
  p.base_words[0] = 1;
  p.base_words[1] = 2;
  p.word = 6;
  p.block16[0] = 0x16;
  p.block8[0] = 0x08;
  std::strcpy(p.text, "name");
  p.words[0] = 7;
  p.words[1] = 8;
  for (int i = 0; i < 8; ++i) p.values[i] = uint64_t(100 + i);
  net_profile_write(&p, &w);
  // The blobs show their first bytes in decimal: 0x51 is 81, 0x16 is 22 and 0x08 is 8. The length
  // field still goes out as 300 although its blob is capped at 128 bytes.
  std::vector<std::string> expected = {"blob:128:81", "u32:300", "u32:1", "u32:2", "u32:6", "blob:16:22",
                                       "blob:8:8", "text:name:32", "u32:7", "u32:8"};
  for (int i = 0; i < 8; ++i) expected.push_back("u64:" + std::to_string(100 + i));
  EXPECT_EQ(w.out, expected);
}

// Logs the steps of a request start in the order they are called. The request belongs to this
// object through made, while callers get a bare pointer, and the request's log_ points back into
// log, so neither may be used after the owner is gone.
class RecordingOwner : public NetRequestOwner {
 public:
  class Request : public NetRequestObject {
   public:
    explicit Request(std::vector<std::string>* log) : log_(log) {}
    void build() override { log_->push_back("build"); }
    void start() override { log_->push_back("start"); }
    std::vector<std::string>* log_;
  };
  NetRequestObject* request_create() override {
    // Logged before the refusal, so a failed creation still shows up as an attempt.
    log.push_back("create");
    if (refuse) return nullptr;
    made = std::make_unique<Request>(&log);
    return made.get();
  }
  void platform_part_set_up() override { log.push_back("set_up"); }
  // The word is logged as it stands at the call, which proves that it was set before configure
  // ran.
  void configure() override { log.push_back("configure:" + std::to_string(config_word)); }
  bool socket_address_set() override { return address; }
  std::vector<std::string> log;
  std::unique_ptr<Request> made;
  bool refuse = false;
  bool address = false;
};

TEST(OnlineHelpers, ARequestStartsOnceAndTheFirstStartSetsThePlatformPartUp) {
  RecordingOwner refused;
  refused.refuse = true;
  net_request_start(&refused);
  // A refused creation still sets up and configures the platform part; only build and start, which
  // need the object, are left out.
  EXPECT_EQ(refused.log, std::vector<std::string>({"create", "set_up", "configure:5517"}));
  EXPECT_EQ(refused.request, nullptr);

  RecordingOwner owner;
  net_request_start(&owner);
  // The second call finds the request already there and adds nothing, so the expected log holds
  // each step once.
  net_request_start(&owner);
  EXPECT_EQ(owner.log, std::vector<std::string>({"create", "set_up", "configure:5517", "build", "start"}));
  NetStatusRequest request{0, 1};
  net_socket_ready_mark(&owner, &request);
  EXPECT_EQ(request.status, 1);
  // Status 1 moves to 3 only once the owner reports that its socket address is set; the earlier
  // call left it alone.
  owner.address = true;
  net_socket_ready_mark(&owner, &request);
  EXPECT_EQ(request.status, 3);
}

// Hands out its companion in any state, so the check for readiness has to come from
// net_context_companion itself. The address of state serves as a companion that is not null and
// easy to recognise.
class Context : public NetContextState {
 public:
  uint32_t net_context_state() const override { return state; }
  void* companion_get() override { return &state; }
  uint32_t state = 0;
};

TEST(OnlineHelpers, SmallServices) {
  // The companion of a ready context only.
  NetMember holder;
  EXPECT_EQ(net_context_companion(&holder), nullptr);
  Context context;
  holder.context = &context;
  // 3 is tried as well as the lower values to show that the state must be exactly 2, not 2 or
  // more.
  for (uint32_t state : {0u, 1u, 3u}) {
    context.state = state;
    EXPECT_EQ(net_context_companion(&holder), nullptr) << state;
  }
  context.state = 2;
  EXPECT_EQ(net_context_companion(&holder), &context.state);
  // The counter block is made once with 100.
  uint32_t* counter = counter_block_get();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(*counter, 100u);
  *counter = 101;
  // The same block comes back with the 101 written above, so a later call does not set it to 100
  // again.
  EXPECT_EQ(counter_block_get(), counter);
  EXPECT_EQ(*counter_block_get(), 101u);
  // The poison word lands in the first word.
  uint8_t block[8] = {};
  net_object_poison_call(block);
  // Bytes 0 and 3 are the two ends of a four-byte word. The expected values depend on the
  // machine's byte order and would change places under the opposite one.
  EXPECT_EQ(block[0], 0xEF);
  EXPECT_EQ(block[3], 0xDE);
  // The two text records from the six texts.
  test::NeutralOnlineRecord services;
  // Starts from a value other than 0, so the check below proves that the initialiser clears it.
  services.setup_word = 9;
  online_text_records_init(&services);
  EXPECT_EQ(services.setup_word, 0u);
  EXPECT_STREQ(services.text_record_a.texts[0], "title=vantor");
  EXPECT_STREQ(services.text_record_a.texts[2], "platform=desktop");
  EXPECT_STREQ(services.text_record_b.texts[2], "channel=main");
  uint32_t size = 0;
  EXPECT_EQ(online_status_block(&services, &size), services.status_block);
  EXPECT_EQ(size, 24u);
  EXPECT_EQ(online_part_address(&services), &services.component);
  // One call updates both the record and a mirror that is read without the record; the two must
  // agree.
  online_set_front_state(&services, 18);
  EXPECT_EQ(services.front_state, 18u);
  EXPECT_EQ(online_front_state_mirror(), 18u);
  EXPECT_EQ(online_services_raise_request(&services), 1u);
  EXPECT_EQ(services.request_byte, 1);
  // A component from the network allocator, all zero, deleted through the base.
  auto* component = new OnlineComponent;
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->values_b[7], 0u);
  online_component_delete(component, 1);
}

TEST(OnlineHelpers, AFinishedRequestCompletesOnceTheLobbyIsReady) {
  SessionWorld w(1);
  // Makes machine 0's context the current one for the calls below. Declared after the world, it is
  // destroyed first and so never outlives the context it points to.
  SessionContextScope scope(w.context(0));
  OnlineSessionRecord& services = w.side(0).online;
  // Any value but 0 would do: it makes a cleared word distinguishable from an untouched one.
  services.request_word = 5;
  NetStatusRequest request{0, 1};
  // No lobby: nothing changes.
  online_request_finished(&services, &request);
  EXPECT_EQ(request.status, 1);
  EXPECT_EQ(services.request_word, 5u);
  // A lobby that is not ready yet: still nothing.
  w.create_session(0, 1);
  online_request_finished(&services, &request);
  EXPECT_EQ(request.status, 1);
  // Ready (placed, present, synchronised as host): state 3 and the word cleared.
  w.host_sees_members();
  w.run(1);
  // Stops the test here if the lobby is not ready, since the completion checked next depends on
  // it.
  ASSERT_TRUE(session_lobby_is_ready(w.session(0)));
  online_request_finished(&services, &request);
  EXPECT_EQ(request.status, 3);
  EXPECT_EQ(services.request_word, 0u);
  // A request in state 2 clears the word even without a ready lobby.
  w.side(0).services.last_a->ready_answer = false;
  // The completion above cleared the word, so it is set again to make the next clearing visible.
  services.request_word = 5;
  NetStatusRequest done{0, 2};
  online_request_finished(&services, &done);
  // Unlike the request that came in with status 1, this one keeps its status: 2 does not become 3,
  // and only the word changes.
  EXPECT_EQ(done.status, 2);
  EXPECT_EQ(services.request_word, 0u);
}

}  // namespace
}  // namespace vantor
