// The request methods' messages, byte for byte as the dispatcher sends
// them (its closing tag 0 last), and the request context they leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/net_test_support.h"
#include "net/service/service_methods.h"
#include "support/tagged_bytes.h"

namespace vantor {
namespace {

using testing::FakeSend;
using testing::TaggedBytes;

// Puts the proxy on a dispatcher whose sender only keeps the messages, so a test can compare the
// last one byte for byte and then look at the request left behind.
class ServiceMethods : public ::testing::Test {
 protected:
  ServiceMethods() : send(net_make<FakeSend>()), dispatcher(send, 0) { proxy.dispatcher = &dispatcher; }

  // back() on an empty vector is undefined, so an empty message stands for nothing sent.
  std::vector<uint8_t> last() const { return send->sent.empty() ? std::vector<uint8_t>() : send->sent.back(); }
  // The service number goes out as one bare byte, whereas the method is a tagged u8. The body
  // follows, and tag 0 closes the message.
  static std::vector<uint8_t> header(uint8_t service, uint8_t method, const TaggedBytes& body) {
    TaggedBytes t;
    t.raw(service, 1).u8(method);
    t.bytes.insert(t.bytes.end(), body.bytes.begin(), body.bytes.end());
    t.tag(0);
    return t.bytes;
  }

  // The order matters: the dispatcher is built from send, so send has to be declared first. The
  // proxy keeps a plain pointer to the dispatcher, which is declared before it and so is destroyed
  // after it.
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
  // The second id has all bits set and is sent as absent, so the receiver still counts three
  // entries.
  body.u64(1).absent().u64(0x0102030405060708ull);
  EXPECT_EQ(last(), header(21, 14, body));
  ASSERT_TRUE(request);
  // The request holds the caller's own array, not a copy, so the array has to live for as long as
  // the request uses it.
  EXPECT_EQ(request->array_destination, dest);
  EXPECT_EQ(request->count, 3u);

  NetNamedServiceProxy named(&dispatcher, "names");
  // Without a text the message simply ends after the two numbers. This differs from
  // net_call_s10_m7, which sends an absent value in that place.
  service10_m6_request(&request, &named, 7, dest, 2, 3, nullptr);
  TaggedBytes plain;
  plain.u32(7).u16(2).u16(3);
  EXPECT_EQ(last(), header(10, 6, plain));
  service10_m6_request(&request, &named, 7, dest, 2, 3, std::string(200, 't').c_str());
  TaggedBytes texted;
  // A text of 200 characters is cut to 127 before it is sent.
  texted.u32(7).u16(2).u16(3).text(std::string(127, 't'));
  EXPECT_EQ(last(), header(10, 6, texted));

  // An empty id list still produces a message, with nothing between the header and the closing
  // tag.
  service68_m2_request(&request, &proxy, ids, dest, 0);
  EXPECT_EQ(last(), header(68, 2, TaggedBytes()));
  send->refuse = true;
  // A refused send still hands back a request, but without output and with count 0, although one
  // entry was asked for.
  service68_m2_request(&request, &proxy, ids, dest, 1);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->array_destination, nullptr);
  EXPECT_EQ(request->count, 0u);
}

// The remote call stubs and the service-21 methods: their bytes after the
// header and the output room they leave on the request.
TEST_F(ServiceMethods, CallStubsSendTheirPayloadsAndTheirOutputRoom) {
  class Word : public NetRequestValue {
   public:
    uint32_t value_size() const override { return 16; }
    bool write(NetByteBuffer* buffer) const override { return bytebuffer_write_u32(buffer, 0xABCD); }
  };
  const Word word;
  // The value the fifth method hands the message to (its first operation
  // after the destructor).
  class Reader : public NetRequestValue {
   public:
    // Writes a 9 where a read would be expected. If that byte turns up in the message, the method
    // has called read() on the outgoing buffer. write() returns false, so it adds nothing.
    bool read(NetRef<NetByteBuffer> buffer) override { return bytebuffer_write_u8(buffer.get(), 9); }
    bool write(NetByteBuffer*) const override { return false; }
  } reader;
  const uint64_t values[] = {3, 4};
  const uint8_t bytes[40] = {1, 2, 3, 4, 5};
  NetSerialValue* out[2] = {};
  NetNamedServiceProxy named(&dispatcher, "a name longer than fifteen");
  // The proxy keeps at most 15 characters of its name.
  EXPECT_STREQ(named.name, "a name longer t");
  const struct {
    const char* name;
    // The call is stored and runs only in the loop below. It captures by reference, so every row
    // works on the same request and output array.
    std::function<void()> call;
    uint8_t service, method;
    TaggedBytes body;
    NetSerialValue** output;
    uint32_t room;
  } cases[] = {
      {"s21 m12", [&] { service21_m12_request(&request, &proxy, word, word, 5); }, 21, 12,
       TaggedBytes().u32(0xABCD).u32(5).u32(0xABCD), nullptr, 0},
      {"s21 m3", [&] { service21_m3_request(&request, &proxy, word); }, 21, 3, TaggedBytes().u32(0xABCD), nullptr, 0},
      {"s21 m5", [&] { service21_m5_request(&request, &proxy, 2, 0, 2, reader, out); }, 21, 5,
       TaggedBytes().u32(2).u32(0).u32(2).u8(9), out, 2},
      {"s12 m6", [&] { net_call_s12_m6(&request, &proxy, out); }, 12, 6, TaggedBytes(), out, 1},
      {"s21 m1", [&] { net_call_s21_m1(&request, &proxy, word, out); }, 21, 1, TaggedBytes().u32(0xABCD), out, 1},
      {"s8 m3", [&] { net_call_s8_m3(&request, &proxy, word); }, 8, 3, TaggedBytes().u32(0xABCD), nullptr, 0},
      {"s8 m1 none", [&] { net_call_s8_m1(&request, &proxy, values, out, 0); }, 8, 1, TaggedBytes(), out, 0},
      {"s8 m1 two", [&] { net_call_s8_m1(&request, &proxy, values, out, 2); }, 8, 1, TaggedBytes().u64(3).u64(4), out,
       2},
      {"s8 m5", [&] { net_call_s8_m5(&request, &proxy); }, 8, 5, TaggedBytes(), nullptr, 0},
      {"s10 m7 no text", [&] { net_call_s10_m7(&request, &named, nullptr, out); }, 10, 7, TaggedBytes().absent(), out,
       1},
      {"s10 m7 long text", [&] { net_call_s10_m7(&request, &named, std::string(200, 'n').c_str(), out); }, 10, 7,
       TaggedBytes().text(std::string(127, 'n')), out, 1},
      {"s68 m1", [&] { net_call_s68_m1(&request, &proxy, NetBlob32(bytes, 5)); }, 68, 1,
       TaggedBytes().u64(0).blob({1, 2, 3, 4, 5}), nullptr, 0},
      {"s68 m1 cut blob", [&] { net_call_s68_m1(&request, &proxy, NetBlob32(bytes, 40)); }, 68, 1,
       TaggedBytes().u64(0).blob(std::vector<uint8_t>(bytes, bytes + 32)), nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The request is reused from row to row, so each stub has to set both the output and the room
    // anew. After "s21 m1" leaves out and 1, "s8 m3" must bring them back to null and 0.
    c.call();
    EXPECT_EQ(last(), header(c.service, c.method, c.body));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->array_destination, c.output);
    EXPECT_EQ(request->count, c.room);
  }
  // A refused send leaves a request that was never started and no output.
  send->refuse = true;
  net_call_s12_m6(&request, &proxy, out);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->array_destination, nullptr);
}

TEST(Blob32, ConstructionAndReadKeepTheThirtyTwoByteBound) {
  const uint8_t bytes[40] = {9};
  EXPECT_EQ(NetBlob32(bytes, 40).length, 32u);
  // With no source the length is kept, here 5, and the data stays zero.
  const NetBlob32 empty(nullptr, 5);
  EXPECT_EQ(empty.length, 5u);
  EXPECT_EQ(empty.data[0], 0);
  // The flag has to come first, so a blob without it is refused. The constructor cuts the length
  // to 32, but a read does not: a 40-byte blob is accepted and length reads 40.
  const struct {
    const char* name;
    TaggedBytes bytes;
    bool read;
    uint8_t present;
    uint32_t length;
  } cases[] = {
      {"flag and blob", TaggedBytes().flag(true).blob({7, 8}), true, 1, 2},
      {"a blob without its flag", TaggedBytes().blob({7, 8}), false, 0, 32},
      {"a long blob", TaggedBytes().flag(false).blob(std::vector<uint8_t>(40, 7)), true, 0, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NetBlob32 b;
    EXPECT_EQ(b.read(net_make<NetByteBuffer>(c.bytes.bytes.data(), uint32_t(c.bytes.bytes.size()), uint8_t(1))),
              c.read);
    EXPECT_EQ(b.present, c.present);
    EXPECT_EQ(b.length, c.length);
  }
}

TEST_F(ServiceMethods, RecordRequests) {
  // No rows and a null list are allowed and still send a message with an empty body.
  record_write_request(&request, &dispatcher, nullptr, 0);
  EXPECT_EQ(last(), header(4, 1, TaggedBytes()));
  StatRecord row;
  row.slot = 3;
  row.id = 9;
  row.mode = 4;
  row.value = 1200;
  // The same record stands in the list twice and is written twice; entries are not merged.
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
  // The page requests keep their output in destination, not in array_destination as the methods
  // above do.
  EXPECT_EQ(request->destination, dest);
  // Takes the same arguments and sends the same body as the request above; only the method number
  // differs, 5 instead of 4.
  record_page_request_b(&request, &dispatcher, 5, 11, dest, 2);
  EXPECT_EQ(last(), header(4, 5, page));
  record_ids_request(&request, &dispatcher, 5, nullptr, 0, dest);
  TaggedBytes only_a;
  only_a.u32(5);
  EXPECT_EQ(last(), header(4, 3, only_a));
  EXPECT_EQ(request->count, 0u);

  std::vector<uint8_t> big(5000, 0xAB);
  const uint64_t id = 77;
  testing::RecordingListener log;
  // The 5000 bytes are cut to 4096, which is logged once, and the message is sent all the same. On
  // the wire the blob comes before the id, the reverse of the argument order.
  record_blob_request(&request, &dispatcher, &id, 1, big.data(), uint32_t(big.size()));
  TaggedBytes blob;
  blob.blob(std::vector<uint8_t>(4096, 0xAB)).u64(77);
  EXPECT_EQ(last(), header(6, 18, blob));
  EXPECT_EQ(log.count(2), 1u);
}

TEST_F(ServiceMethods, AMatrixOfTwoRecordClassesIsNotSent) {
  class WideRecord : public StatRecord {
   public:
    // This size is the only thing WideRecord overrides, so it is what sets the two kinds of record
    // apart here.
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
  // The records of one matrix must all be of the same kind. The mix is turned down before anything
  // is sent, so no request is made at all, unlike a send that is refused.
  record_matrix_request(&request, &dispatcher, ids, columns, mixed, 2, 1, dest);
  EXPECT_TRUE(send->sent.empty());
  EXPECT_FALSE(request);
  EXPECT_EQ(log.count(2), 1u);
  StatRecordRef* same[] = {&a, &c};
  record_matrix_request(&request, &dispatcher, ids, columns, same, 2, 1, dest);
  TaggedBytes body;
  // One id, 5, then two columns, 1 and 2, each list behind its own count. The request expects 1 *
  // 2 = 2 results, which is the size dest needs.
  body.u32(1).u64(5).u32(2).u32(1).u32(2);
  EXPECT_EQ(last(), header(4, 11, body));
  EXPECT_EQ(request->count, 2u);
}

}  // namespace
}  // namespace vantor
