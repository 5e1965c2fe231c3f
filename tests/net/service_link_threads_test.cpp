// The framed link to a loopback test service: the preamble and hello, the
// ready frame, requests acknowledged and answered, and the ways a link
// ends (an error word, a silent service, a closed one, a frame too short).
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "kiln/kernel/net.h"
#include "net/net_test_support.h"
#include "net/service/net_context.h"
#include "platform/system/startup.h"
#include "support/loopback_service.h"

namespace vantor {
namespace {

using testing::hex;
using testing::LoopbackService;
using testing::ServiceReply;

// A value the reply fills: one tagged u32.
struct Word : NetSerialValue {
  // A reply value whose read succeeds only when the buffer holds a readable tagged u32. The
  // answered request below shows the result: payload bytes 08 2A 00 00 00 leave 42 in value.
  bool read(NetRef<NetByteBuffer> b) override { return bytebuffer_read_u32(b.get(), &value); }
  uint32_t value = 0;
};

class ServiceLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(net_startup());
    // The context connects to port 1020, and the remap sends that to whatever port the loopback
    // service was given, so the remap has to be in place before connect().
    remap_ = "1000:0,1020:" + std::to_string(service_.port());
    ASSERT_TRUE(kiln::kernel::NetSetPortRemap(remap_.c_str()));
    // The link times are shared by the whole process and some tests shorten them, so they start
    // from their defaults here and a 0.2 receive limit cannot carry over into the next test.
    net_link_times() = NetLinkTimes{};
    context_ = new NetContext;
  }
  void TearDown() override {
    // The context owns the live connection, so it goes while the network is still started; the
    // port remap is then put back for other tests.
    delete context_;
    kiln::kernel::NetSetPortRemap("1000:21000,1020:21020,80:21080");
    net_shutdown();
  }

  void connect() {
    NetServiceRecord record;
    record.first_word = 0x01020304;
    record.values[1] = 0xABCDEF;
    // Seven bytes take in the terminating zero after the six letters.
    std::memcpy(record.name, "player", 7);
    params_.word_a = 5;
    params_.word_b = 6;
    ASSERT_TRUE(service_record_pack(&record, params_.record));
    NetSockAddr address;
    sockaddr_set_ipv4(&address, htonl(0x7F000001));
    address.port = 1020;
    ASSERT_TRUE(net_context_start(context_, address, &params_));
    // The dispatcher sends through the context's connection, so it can be made only after
    // net_context_start has created that connection.
    net_context_create_dispatcher(context_, NetRef<NetSendInterface>(context_->connection.get()));
  }

  // Pumps first, then asks, then sleeps a millisecond, so the limit counts rounds and the real
  // wait is at least that long. The sleep gives the service side time to act. The condition is
  // asked once more after the last sleep.
  bool pump_until(const std::function<bool()>& done, int limit_ms = 5000) {
    for (int i = 0; i < limit_ms; ++i) {
      net_context_message_pump(context_);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  NetRef<OwningByteBuffer> request(uint8_t service, uint8_t method, uint32_t argument) {
    NetRef<OwningByteBuffer> message = net_make<OwningByteBuffer>(64u, uint8_t(1));
    request_write_header(message.get(), service, method);
    bytebuffer_write_u32(message.get(), argument);
    return message;
  }

  LoopbackService service_{&testing::tiger_check_value};
  std::string remap_;
  NetContext* context_ = nullptr;
  NetConnectParams params_;
};

TEST_F(ServiceLink, TheServiceSeesThePreambleAndTheHelloThenTheContextIsReady) {
  connect();
  ASSERT_TRUE(pump_until([&] { return context_->net_context_state() == kNetContextReady; }));
  const LoopbackService::Seen seen = service_.seen();
  EXPECT_EQ(hex(seen.preamble), "C8 00 00 00 FF FF 00 00");
  ASSERT_EQ(seen.hello.size(), 144u);
  EXPECT_TRUE(seen.hello_valid);
  uint8_t expected[160];
  ASSERT_EQ(stream_hello_frame(params_, expected, sizeof expected), 144u);
  EXPECT_EQ(hex(seen.hello), hex(expected, 144));
  // The leading length does not count itself: 0x8C is 140, and with its own 4 bytes the frame has
  // the 144 bytes checked above.
  EXPECT_EQ(hex(seen.hello.data(), 6), "8C 00 00 00 00 07");
  EXPECT_EQ(context_->dispatcher->session_id, 0x1122334455667788ull);
}

TEST_F(ServiceLink, RequestsAreAcknowledgedAndAnswered) {
  // Three tagged u32 values: 1, 1 and 42. The third is the one that ends up in word.
  const std::vector<uint8_t> payload = {0x08, 0x01, 0, 0, 0, 0x08, 0x01, 0, 0, 0, 0x08, 0x2A, 0, 0, 0};
  // The three methods cover three ways a request can end: acknowledged then answered, answered at
  // once, and refused by the status in its acknowledgement.
  service_.set_reply(21, 3, ServiceReply{ServiceReply::kAckThenReply, 0, payload});
  service_.set_reply(21, 4, ServiceReply{ServiceReply::kImmediate, 0, {0x08, 0x09, 0, 0, 0}});
  service_.set_reply(21, 5, ServiceReply{ServiceReply::kAckStatus, 17, {}});
  connect();
  ASSERT_TRUE(pump_until([&] { return context_->net_context_state() == kNetContextReady; }));

  Word word;
  NetSerialValue* out[1] = {&word};
  NetRef<NetRequest> answered, immediate, refused;
  ASSERT_EQ(dispatcher_submit_new(context_->dispatcher, &answered, request(21, 3, 99)), 0u);
  // The request keeps a pointer to out, which points on to word, so both must live until the
  // request is over. The destination is set before the next pump.
  answered->array_destination = out;
  answered->count = 1;
  ASSERT_EQ(dispatcher_submit_new(context_->dispatcher, &immediate, request(21, 4, 1)), 0u);
  ASSERT_EQ(dispatcher_submit_new(context_->dispatcher, &refused, request(21, 5, 2)), 0u);
  ASSERT_TRUE(pump_until([&] {
    return answered->state != kRequestWaiting && immediate->state != kRequestWaiting &&
           refused->state != kRequestWaiting;
  }));
  EXPECT_EQ(answered->state, kRequestCompleted);
  EXPECT_EQ(answered->result, 0u);
  EXPECT_EQ(word.value, 42u);
  EXPECT_EQ(immediate->state, kRequestCompleted);
  EXPECT_TRUE(immediate->reply);
  EXPECT_EQ(refused->state, kRequestFailed);
  // Status 17 in the acknowledgement ends the request by itself and becomes its result; no reply
  // follows.
  EXPECT_EQ(refused->result, 17u);
  const auto requests = service_.seen().requests;
  // The length 0x0A counts what follows it: 1 byte of mode, 1 of service, 2 of method, 5 of
  // argument and 1 of end tag. The argument 99 shows as 63.
  ASSERT_EQ(requests.size(), 3u);
  // Length, mode, service 21, the tagged method, the tagged argument, the end tag.
  EXPECT_EQ(hex(requests[0]), "0A 00 00 00 00 15 03 03 08 63 00 00 00 00");
  EXPECT_EQ(context_->dispatcher->by_id.count, 0u);
}

TEST_F(ServiceLink, AnErrorWordIsKeptAndTheLinkStays) {
  connect();
  ASSERT_TRUE(pump_until([&] { return context_->net_context_state() == kNetContextReady; }));
  service_.send_error_word(77);
  ASSERT_TRUE(pump_until([&] { return net_context_error_code(context_) == 77; }));
  // An error word is information and not an end: the code can be read from the context while the
  // state stays ready.
  EXPECT_EQ(context_->net_context_state(), kNetContextReady);
}

TEST_F(ServiceLink, TheLinkEndsWhenTheServiceClosesGoesSilentOrSendsAShortFrame) {
  struct Case {
    const char* name;
    std::function<void(LoopbackService&)> act;
  };
  const Case cases[] = {
      {"closed", [](LoopbackService& s) { s.close_client(); }},
      {"silent", [](LoopbackService& s) { s.go_silent(); }},
      // A frame of one byte cannot hold its mode and its message type.
      {"short frame", [](LoopbackService& s) { s.send_raw({0x01, 0, 0, 0, 0x00, 0x05, 0x05}); }},
  };
  for (const Case& c : cases) {
    // A closed link is not reused: every case starts from a new context, while the same service
    // takes the next connection.
    delete context_;
    context_ = new NetContext;
    // Shortened before connecting so that the silent case ends well inside the pump limit.
    net_link_times().receive = 0.2f;
    connect();
    ASSERT_TRUE(pump_until([&] { return context_->net_context_state() == kNetContextReady; })) << c.name;
    c.act(service_);
    EXPECT_TRUE(pump_until([&] { return context_->net_context_state() == kStreamClosed; })) << c.name;
    // The code stays 0 because none of these endings sent an error word.
    EXPECT_EQ(net_context_error_code(context_), 0u) << c.name;
  }
}

TEST_F(ServiceLink, KeepAlivesFlowBothWays) {
  net_link_times().keep_alive = 0.02f;
  service_.set_keep_alive_ms(10);
  connect();
  ASSERT_TRUE(pump_until([&] { return context_->net_context_state() == kNetContextReady; }));
  EXPECT_TRUE(pump_until([&] { return service_.seen().keep_alives >= 2; }));
  EXPECT_EQ(context_->net_context_state(), kNetContextReady);
}

TEST_F(ServiceLink, AConnectToNoServiceEndsClosed) {
  const std::string remap = "1000:0,1020:" + std::to_string(uint32_t(1));
  // Replaces the mapping made in SetUp, so port 1020 now leads to port 1, where no service is
  // expected to listen.
  ASSERT_TRUE(kiln::kernel::NetSetPortRemap(remap.c_str()));
  connect();
  // The start inside connect() still succeeds; the failed connection shows up later, as the closed
  // state seen while pumping.
  EXPECT_TRUE(pump_until([&] { return context_->net_context_state() == kStreamClosed; }));
}

}  // namespace
}  // namespace vantor
