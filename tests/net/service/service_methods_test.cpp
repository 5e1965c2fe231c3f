// The request methods' messages, byte for byte as the dispatcher sends
// them (its closing tag 0 last), and the request context they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_test_support.h"
#include "net/service/service_methods.h"
#include "support/tagged_bytes.h"

namespace vantor {
namespace {

using testing::FakeSend;
using testing::TaggedBytes;

class ServiceMethods : public ::testing::Test {
 protected:
  ServiceMethods() : send(net_make<FakeSend>()), dispatcher(send, 0) { proxy.dispatcher = &dispatcher; }

  std::vector<uint8_t> last() const { return send->sent.empty() ? std::vector<uint8_t>() : send->sent.back(); }
  static std::vector<uint8_t> header(uint8_t service, uint8_t method, const TaggedBytes& body) {
    TaggedBytes t;
    t.raw(service, 1).u8(method);
    t.bytes.insert(t.bytes.end(), body.bytes.begin(), body.bytes.end());
    t.tag(0);
    return t.bytes;
  }

  NetRef<FakeSend> send;
  NetRequestDispatcher dispatcher;
  NetServiceProxy proxy;
  NetRef<NetRequest> request;
};

TEST_F(ServiceMethods, IdListsTextsAndTheRequestContext) {
  const uint64_t ids[] = {1, 0xFFFFFFFFFFFFFFFFull, 0x0102030405060708ull};
  NetSerialValue* dest[3] = {};
  service21_m14_request(&request, &proxy, ids, 3, dest);
  TaggedBytes body;
  body.u64(1).absent().u64(0x0102030405060708ull);
  EXPECT_EQ(last(), header(21, 14, body));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->array_destination, dest);
  EXPECT_EQ(request->capacity, 3u);

  NetNamedServiceProxy named(&dispatcher, "names");
  service10_m6_request(&request, &named, 7, dest, 2, 3, nullptr);
  TaggedBytes plain;
  plain.u32(7).u16(2).u16(3);
  EXPECT_EQ(last(), header(10, 6, plain));
  service10_m6_request(&request, &named, 7, dest, 2, 3, std::string(200, 't').c_str());
  TaggedBytes texted;
  texted.u32(7).u16(2).u16(3).text(std::string(127, 't'));
  EXPECT_EQ(last(), header(10, 6, texted));

  service68_m2_request(&request, &proxy, ids, dest, 0);
  EXPECT_EQ(last(), header(68, 2, TaggedBytes()));
  send->refuse = true;
  service68_m2_request(&request, &proxy, ids, dest, 1);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->array_destination, nullptr);
  EXPECT_EQ(request->capacity, 0u);
}

TEST_F(ServiceMethods, RecordRequests) {
  record_write_request(&request, &dispatcher, nullptr, 0);
  EXPECT_EQ(last(), header(4, 1, TaggedBytes()));
  StatRecord row;
  row.slot = 3;
  row.id = 9;
  row.mode = 4;
  row.value = 1200;
  StatRecord* rows[] = {&row, &row};
  record_write_request(&request, &dispatcher, rows, 2);
  TaggedBytes two;
  two.u32(3).u64(9).u8(4).i64(1200).u32(3).u64(9).u8(4).i64(1200);
  EXPECT_EQ(last(), header(4, 1, two));

  NetSerialValue* dest[2] = {};
  record_page_request(&request, &dispatcher, 5, 11, dest, 2);
  TaggedBytes page;
  page.u32(5).u64(11).u32(2);
  EXPECT_EQ(last(), header(4, 4, page));
  EXPECT_EQ(request->destination, dest);
  record_page_request_b(&request, &dispatcher, 5, 11, dest, 2);
  EXPECT_EQ(last(), header(4, 5, page));
  record_ids_request(&request, &dispatcher, 5, nullptr, 0, dest);
  TaggedBytes only_a;
  only_a.u32(5);
  EXPECT_EQ(last(), header(4, 3, only_a));
  EXPECT_EQ(request->capacity, 0u);

  std::vector<uint8_t> big(5000, 0xAB);
  const uint64_t id = 77;
  testing::RecordingListener log;
  record_blob_request(&request, &dispatcher, &id, 1, big.data(), uint32_t(big.size()));
  TaggedBytes blob;
  blob.blob(std::vector<uint8_t>(4096, 0xAB)).u64(77);
  EXPECT_EQ(last(), header(6, 18, blob));
  EXPECT_EQ(log.count(2), 1u);
}

TEST_F(ServiceMethods, AMatrixOfTwoRecordClassesIsNotSent) {
  class WideRecord : public StatRecord {
   public:
    uint32_t value_size() const override { return 176; }
  };
  StatRecord narrow;
  WideRecord wide;
  StatRecordRef a(&narrow), b(&wide), c(&narrow);
  const uint64_t ids[] = {5};
  const uint32_t columns[] = {1, 2};
  NetSerialValue* dest[2] = {&a, &c};
  StatRecordRef* mixed[] = {&a, &b};
  testing::RecordingListener log;
  record_matrix_request(&request, &dispatcher, ids, columns, mixed, 2, 1, dest);
  EXPECT_TRUE(send->sent.empty());
  EXPECT_FALSE(request);
  EXPECT_EQ(log.count(2), 1u);
  StatRecordRef* same[] = {&a, &c};
  record_matrix_request(&request, &dispatcher, ids, columns, same, 2, 1, dest);
  TaggedBytes body;
  body.u32(1).u64(5).u32(2).u32(1).u32(2);
  EXPECT_EQ(last(), header(4, 11, body));
  EXPECT_EQ(request->capacity, 2u);
}

}  // namespace
}  // namespace vantor
