// The packed service record, the request dispatcher's pairing of requests
// with acknowledgements and replies, and the message dispatch by type.
#define LTM_DESC
#include <tomcrypt.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/net_test_support.h"
#include "net/service/net_context.h"

namespace vantor {
namespace {

using testing::FakeSend;
using testing::hex;

std::vector<uint8_t> tiger(const uint8_t* bytes, uint32_t length) {
  register_hash(&tiger_desc);
  std::vector<uint8_t> digest(24);
  unsigned long n = 24;
  hash_memory(find_hash("tiger"), bytes, length, digest.data(), &n);
  return digest;
}

TEST(ServiceRecord, PacksLittleEndianFieldsAndTheTigerCheckValue) {
  NetServiceRecord zero;
  uint8_t block[128];
  ASSERT_TRUE(service_record_pack(&zero, block));
  const uint8_t zeros[121] = {};
  EXPECT_EQ(hex(block, 124), hex(zeros, 121) + " 00 00 00");
  EXPECT_EQ(hex(block + 124, 4), hex(tiger(zeros, 121).data(), 4));
  EXPECT_EQ(std::memcmp(zero.check, block + 124, 4), 0);

  NetServiceRecord r;
  r.first_word = 0x01020304;
  r.byte = 0xAA;
  r.words[0] = 5;
  r.values[1] = 0x1122334455667788ull;
  std::memcpy(r.name, "ab", 2);
  r.tail[2] = 0x77;
  ASSERT_TRUE(service_record_pack(&r, block));
  EXPECT_EQ(hex(block, 9), "04 03 02 01 AA 05 00 00 00");
  EXPECT_EQ(hex(block + 25, 8), "88 77 66 55 44 33 22 11");
  EXPECT_EQ(hex(block + 33, 2), "61 62");
  EXPECT_EQ(block[123], 0x77);
  EXPECT_EQ(hex(block + 124, 4), hex(tiger(block, 121).data(), 4));
}

NetRef<NetByteBuffer> frame_body(const std::vector<uint8_t>& bytes) {
  return net_make<NetByteBuffer>(bytes.data(), uint32_t(bytes.size()), uint8_t(1));
}

std::vector<uint8_t> ack(uint64_t id, uint32_t status) {
  std::vector<uint8_t> b{0x0A};
  for (int i = 0; i < 8; ++i) b.push_back(uint8_t(id >> (8 * i)));
  b.push_back(0x08);
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(status >> (8 * i)));
  return b;
}

std::vector<uint8_t> reply(uint64_t id, uint32_t status) { return ack(id, status); }

NetRef<OwningByteBuffer> message() {
  NetRef<OwningByteBuffer> m = net_make<OwningByteBuffer>(16u, uint8_t(1));
  request_write_header(m.get(), 21, 3);
  return m;
}

TEST(RequestDispatcher, PairsAcknowledgementsInOrderAndRepliesById) {
  NetRef<FakeSend> send = net_make<FakeSend>();
  NetRequestDispatcher d(send, 0);
  NetRef<NetRequest> first, second;
  ASSERT_EQ(dispatcher_submit_new(&d, &first, message()), 0u);
  ASSERT_EQ(dispatcher_submit_new(&d, &second, message()), 0u);
  EXPECT_EQ(hex(send->sent[0]), "15 03 03 00");
  // The reply to the second comes before its acknowledgement: it is held.
  dispatcher_on_ack(&d, frame_body(ack(7, 200)));
  dispatcher_on_reply(&d, frame_body(reply(8, 0)));
  EXPECT_EQ(d.early_replies.count, 1u);
  dispatcher_on_ack(&d, frame_body(ack(8, 200)));
  EXPECT_EQ(second->state, kRequestCompleted);
  EXPECT_EQ(first->state, kRequestWaiting);
  EXPECT_EQ(d.by_id.count, 1u);
  dispatcher_on_reply(&d, frame_body(reply(7, 200)));
  EXPECT_EQ(first->state, kRequestFailed);
  EXPECT_EQ(first->result, 4u);
  EXPECT_EQ(d.by_id.count, 0u);
  // A reply to nothing while nothing waits is dropped.
  dispatcher_on_reply(&d, frame_body(reply(99, 0)));
  EXPECT_EQ(d.early_replies.count, 0u);
}

TEST(RequestDispatcher, FailedSendsAndTheDispatchersEndFailTheirRequests) {
  NetRef<FakeSend> send = net_make<FakeSend>();
  NetRef<NetRequest> refused, waiting;
  {
    NetRequestDispatcher d(send, 0);
    send->refuse = true;
    EXPECT_EQ(dispatcher_submit_new(&d, &refused, message()), 3u);
    EXPECT_EQ(refused->result, 3u);
    send->refuse = false;
    ASSERT_EQ(dispatcher_submit_new(&d, &waiting, message()), 0u);
  }
  EXPECT_EQ(waiting->state, kRequestFailed);
  EXPECT_EQ(waiting->result, 5u);
}

TEST(RequestDispatcher, AcknowledgementsEndRequestsByStatus) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint32_t state, result;
  };
  std::vector<uint8_t> with_result = ack(3, 0);
  with_result.insert(with_result.end(), {0x03, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00});
  const Case cases[] = {
      {ack(3, 0), kRequestCompleted, 0},
      {with_result, kRequestCompleted, 0},
      {ack(3, 17), kRequestFailed, 17},
      {{0x0A, 1, 2, 3, 4, 5, 6, 7, 8}, kRequestFailed, 4},
  };
  for (const Case& c : cases) {
    NetRef<NetRequest> r = net_make<NetRequest>();
    r->request_start(0.0f);
    request_read_ack(r.get(), frame_body(c.bytes));
    EXPECT_EQ(r->state, c.state);
    EXPECT_EQ(r->result, c.result);
  }
}

// Counts what reaches the handler.
struct Handler : NetMessageHandler {
  void message_op_1(uint64_t id, const char* name, uint8_t flag) override {
    ids.push_back(id);
    names.push_back(name);
    flags.push_back(flag);
  }
  void message_op_24(const IdValueRecord& r) override { counts.push_back(r.value); }
  void message_op_31() override { ++op31; }
  std::vector<uint64_t> ids;
  std::vector<std::string> names;
  std::vector<uint8_t> flags;
  std::vector<uint32_t> counts;
  int op31 = 0;
};

TEST(MessageDispatch, TypesReachTheirOperations) {
  NetContext ctx;
  Handler h;
  net_context_set_handler(&ctx, &h);
  // Type 4 with a missing name still calls, with the id read.
  net_message_dispatch(&ctx, frame_body({0x08, 4, 0, 0, 0, 0x0A, 9, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(h.ids.size(), 1u);
  EXPECT_EQ(h.ids[0], 9u);
  EXPECT_EQ(h.names[0], "");
  EXPECT_EQ(h.flags[0], 1);
  // Type 33: marker 1, two records, the second unreadable.
  net_message_dispatch(&ctx, frame_body({0x08, 33, 0, 0, 0, 0x03, 1, 0x08, 2, 0, 0, 0, 0x0A, 1, 0, 0, 0, 0, 0, 0, 0,
                                         0x08, 5, 0, 0, 0, 0x07}));
  EXPECT_EQ(h.counts, std::vector<uint32_t>{5});
  // A count far beyond the message ends with the message.
  net_message_dispatch(&ctx, frame_body({0x08, 33, 0, 0, 0, 0x03, 1, 0x08, 0xFF, 0xFF, 0xFF, 0x7F}));
  net_message_dispatch(&ctx, frame_body({0x08, 0xEC, 0x03, 0, 0, 0x03, 1}));
  EXPECT_EQ(h.op31, 1);
  // Types without an operation, and an unreadable type, change nothing.
  net_message_dispatch(&ctx, frame_body({0x08, 14, 0, 0, 0}));
  net_message_dispatch(&ctx, frame_body({0x07}));
  EXPECT_EQ(h.ids.size(), 1u);
}

TEST(MessageDispatch, TheServiceKeyAndAliasMessagesFillTheContext) {
  auto* ctx = new NetContext();
  // Three services' worth announced, one sent: refused, nothing published.
  net_message_dispatch(ctx, frame_body({0x08, 0xEE, 0x03, 0, 0, 0x06, 3, 0}));
  EXPECT_FALSE(alias_store_current());
  net_message_dispatch(ctx, frame_body({0x08, 0xEE, 0x03, 0, 0, 0x06, 1, 0, 0x10, 'a', 0, 0x06, 1, 0, 0x10, 'h', 0}));
  ASSERT_TRUE(ctx->alias_store);
  NetRef<NetAliasStore> published = alias_store_current();
  EXPECT_EQ(published.get(), ctx->alias_store.get());
  // A blob that is no key: the holder is made, the key not taken.
  net_message_dispatch(ctx, frame_body({0x08, 0xED, 0x03, 0, 0, 0x13, 0x08, 2, 0, 0, 0, 1, 2}));
  ASSERT_NE(ctx->key_holder, nullptr);
  EXPECT_EQ(ctx->key_holder->valid, 0);
  delete ctx;
  EXPECT_FALSE(alias_store_current());
  // The job's reference keeps the store readable after the context went.
  EXPECT_TRUE(published->ready.load());
  NetSharedString name;
  shared_string_assign_text(&name, "a");
  EXPECT_NE(published->table.find(name), nullptr);
  shared_string_release(&name);
}

// Without a connection the pump returns before the dispatcher's step.
TEST(MessagePump, AContextWithoutAConnectionLeavesTheDispatcherAlone) {
  NetContext ctx;
  net_context_create_dispatcher(&ctx, net_make<FakeSend>());
  ASSERT_NE(ctx.dispatcher, nullptr);
  NetRef<NetRequest> request;
  ASSERT_EQ(dispatcher_submit_new(ctx.dispatcher, &request, message()), 0u);
  dispatcher_on_ack(ctx.dispatcher, frame_body(ack(7, 200)));
  ASSERT_EQ(ctx.dispatcher->by_id.count, 1u);
  request->state = kRequestFailed;  // no longer waiting: the step would drop it
  net_context_message_pump(&ctx);
  EXPECT_EQ(ctx.dispatcher->by_id.count, 1u);
}

// A receive failure other than a lost link or a would-block is reported and
// leaves the connection up (here: no socket, -10).
TEST(StreamConnection, AnotherReceiveFailureIsReportedAndKeepsTheConnection) {
  NetSockAddr address;
  sockaddr_init_port0(&address);
  NetRef<NetStreamConnection> c = net_make<NetStreamConnection>(address, nullptr, uint8_t(0), uint8_t(0), 64u, 64u);
  ASSERT_TRUE(c);
  tcp_transport_close(&c->socket);
  c->state = kStreamConnected;
  testing::RecordingListener log;
  EXPECT_TRUE(stream_connection_receive_step(c.get()));
  EXPECT_EQ(c->state, kStreamConnected);
  EXPECT_EQ(log.count(1), 1u);
}

TEST(NetContextRelease, NotesTheReleaseAndDropsTheReference) {
  NetContext ctx;
  testing::RecordingListener log;
  NetRef<NetByteBuffer> kept = net_make<NetByteBuffer>(uint32_t(4), uint8_t(1));
  RefHolder holder;
  ref_ptr_reset(&holder, kept.get());
  ASSERT_EQ(kept->ref_count.load(), 2u);
  net_context_release(&ctx, &holder);
  EXPECT_EQ(kept->ref_count.load(), 1u);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].level, 0);
  EXPECT_EQ(log.records[0].line, 1203);
}

}  // namespace
}  // namespace vantor
