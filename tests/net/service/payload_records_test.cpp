// The payload and blob records against hand-made tagged runs: what each
// read stores, where a short or refused run stops, and the bytes a write
// sends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/net_test_support.h"
#include "net/service/payload_records.h"
#include "net/service/service_key.h"
#include "support/tagged_bytes.h"
#include "support/test_keys.h"

namespace vantor {
namespace {

using testing::TaggedBytes;

// Each call makes a new buffer, so a run that is read twice, such as inline0 further down, starts
// from its first byte both times.
NetRef<NetByteBuffer> buffer_of(const TaggedBytes& t) {
  return net_make<NetByteBuffer>(t.bytes.data(), uint32_t(t.bytes.size()), uint8_t(1));
}

// The values wrap at 256. In run_of(2000, 0) the byte at 1023 is 255, since 1023 = 3 * 256 + 255.
std::vector<uint8_t> run_of(uint32_t n, uint8_t first) {
  std::vector<uint8_t> v(n);
  for (uint32_t i = 0; i < n; ++i) v[i] = uint8_t(first + i);
  return v;
}

TEST(BlobRecords, ListReadsKeepWhatWasReadAndStopAtTheFirstFailure) {
  BlobListRecord whole;
  TaggedBytes t;
  // The order is kind, id, number of blobs, then the blobs. An empty blob counts as an entry with
  // length 0.
  t.u16(7).u64(0x1122334455667788ull).u16(2).blob({1, 2, 3}).blob({});
  ASSERT_TRUE(whole.read(buffer_of(t)));
  EXPECT_EQ(whole.kind, 7);
  EXPECT_EQ(whole.id, 0x1122334455667788ull);
  ASSERT_EQ(whole.blobs.count, 2u);
  EXPECT_EQ(std::vector<uint8_t>(whole.blobs.data[0].data, whole.blobs.data[0].data + 3),
            (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(whole.blobs.data[1].length, 0u);
  BlobListRecord copy(whole);
  EXPECT_EQ(copy.blobs.count, 2u);
  // The copy owns its own bytes; the two records must not share a blob's memory.
  EXPECT_NE(copy.blobs.data[0].data, whole.blobs.data[0].data);
  EXPECT_EQ(copy.blobs.data[0].data[2], 3);

  // The second blob is cut short: two values, the first filled.
  BlobListRecord cut;
  TaggedBytes c;
  // Three blobs are announced, and the second claims 5 bytes but brings one. Its entry is already
  // counted when its bytes fail to arrive, hence 2 entries with the last one empty. The third is
  // never reached.
  c.u16(1).u64(2).u16(3).blob({9}).tag(19).u32(5).raw(1, 1);
  EXPECT_FALSE(cut.read(buffer_of(c)));
  ASSERT_EQ(cut.blobs.count, 2u);
  EXPECT_EQ(cut.blobs.data[0].length, 1u);
  EXPECT_EQ(cut.blobs.data[1].length, 0u);

  BlobListRecord none;
  TaggedBytes n;
  n.u16(1).u64(2).u16(0);
  EXPECT_TRUE(none.read(buffer_of(n)));
  EXPECT_EQ(none.blobs.count, 0u);
  TaggedBytes refused;
  // The id is sent as a u32 where a u64 is due. The value would fit, but the tag has to match, so
  // the read fails.
  refused.u16(1).u32(2);
  EXPECT_FALSE(none.read(buffer_of(refused)));
}

TEST(BlobRecords, SettingPastTheEndFillsWithEmptyBlobs) {
  BlobArray a;
  NetBlob source;
  TaggedBytes t;
  t.blob({5, 6});
  ASSERT_TRUE(source.read(buffer_of(t)));
  // Setting index 3 in an empty array makes it 4 entries long, and 0 to 2 become empty blobs.
  // Setting an index that already exists replaces only that entry.
  blob_array_set(&a, 3, source);
  EXPECT_EQ(a.count, 4u);
  EXPECT_EQ(a.capacity, 4u);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(a.data[i].length, 0u);
  EXPECT_EQ(a.data[3].data[1], 6);
  blob_array_set(&a, 0, source);
  EXPECT_EQ(a.data[0].length, 2u);
  blob_array_clear(&a);
  EXPECT_EQ(a.data, nullptr);
}

TEST(PayloadRecords, ReadOrdersAndTheirFailures) {
  VersionedRecord v;
  TaggedBytes good, bad;
  good.u8(1).u64(3).u8(200).u32(4).u32(5);
  // A first value of 2 instead of 1 is refused at once. The id that follows is well formed and
  // still not stored, as the 0 below shows.
  bad.u8(2).u64(3);
  EXPECT_TRUE(v.read(buffer_of(good)));
  EXPECT_EQ(v.id, 3u);
  EXPECT_EQ(v.kind, 200u);
  EXPECT_EQ(v.value_b, 5u);
  VersionedRecord refused;
  EXPECT_FALSE(refused.read(buffer_of(bad)));
  EXPECT_EQ(refused.id, 0u);

  NetNamedDataRecord d;
  TaggedBytes big;
  // The 8-byte blob becomes a number with its high byte first, so a tail of 1, 2 gives 0x0102. For
  // the second blob data_length holds the full 2000.
  big.u64(8).text("name").blob({0, 0, 0, 0, 0, 0, 1, 2}).blob(run_of(2000, 0));
  EXPECT_TRUE(d.read(buffer_of(big)));
  EXPECT_EQ(d.id64.value, 0x0102u);
  EXPECT_EQ(d.data_length, 2000u);
  EXPECT_EQ(d.data[1023], uint8_t(1023));

  IdPairFlagsRecord p;
  TaggedBytes pf;
  pf.u64(1).u32(2).u32(3).u64(4).flag(true).flag(false).u32(6);
  EXPECT_TRUE(p.read(buffer_of(pf)));
  EXPECT_EQ(p.flag_a, 1);
  EXPECT_EQ(p.value_c, 6u);

  NamedValueRecord nv;
  TaggedBytes nvb;
  // The 80 characters are cut to 63 in the record, but the whole text is taken off the run;
  // otherwise the u32 behind it would not come out as 4.
  nvb.u64(9).text(std::string(80, 'x')).u32(4);
  EXPECT_TRUE(nv.read(buffer_of(nvb)));
  EXPECT_EQ(std::string(nv.name), std::string(63, 'x'));
  EXPECT_EQ(nv.value, 4u);

  IdNameRecord in;
  TaggedBytes inb;
  inb.u64(5).text("abcdefghijkl");
  EXPECT_TRUE(in.read(buffer_of(inb)));
  // The 12 characters are cut to 9, and the check runs on a copy, so it covers the copy
  // constructor as well.
  EXPECT_STREQ(IdNameRecord(in).name, "abcdefghi");
}

// The document service's two records: a description and a body read into
// the caller's room, never past it.
TEST(PayloadRecords, DocumentRecordsReadWhatFitsAndRefuseTheRest) {
  struct Case {
    const char* name;
    TaggedBytes bytes;
    bool description_read;
    std::string type_text;
    uint32_t size;
  };
  // The type is cut to 31 characters without failing the read. In the "no size" row the type
  // itself is readable, yet the record stays empty, so the text is not kept unless the size
  // follows.
  const Case descriptions[] = {
      {"whole", TaggedBytes().text("application/json").u32(42), true, "application/json", 42},
      {"long type cut", TaggedBytes().text(std::string(40, 't')).u32(7), true, std::string(31, 't'), 7},
      {"no size", TaggedBytes().text("application/json"), false, "", 0},
      {"size first", TaggedBytes().u32(7).text("a"), false, "", 0},
  };
  for (const Case& c : descriptions) {
    SCOPED_TRACE(c.name);
    DocumentDescription d;
    EXPECT_EQ(d.read(buffer_of(c.bytes)), c.description_read);
    EXPECT_EQ(std::string(d.type_text), c.type_text);
    EXPECT_EQ(d.size, c.size);
  }

  struct BodyCase {
    const char* name;
    TaggedBytes bytes;
    bool read;
    uint32_t received;
  };
  // A body of exactly 8 bytes still fits and one of 9 is refused whole, not cut. The fourth row
  // announces 8, which the room would hold, but brings only 2, so there it is the missing data
  // that makes it fail.
  const BodyCase bodies[] = {
      {"fits", TaggedBytes().blob(run_of(8, 1)), true, 8},
      {"shorter", TaggedBytes().blob(run_of(3, 1)), true, 3},
      {"longer than the room", TaggedBytes().blob(run_of(9, 1)), false, 0},
      {"announced past the data", TaggedBytes().tag(19).u32(8).raw(1, 2), false, 0},
      {"no blob", TaggedBytes().u32(8), false, 0},
  };
  for (const BodyCase& c : bodies) {
    SCOPED_TRACE(c.name);
    // One byte more than the record is told about. room[8] has to stay 0, and a write past the
    // room would be seen there.
    uint8_t room[9] = {};
    DocumentBody b;
    b.buffer = room;
    b.room = 8;
    EXPECT_EQ(b.read(buffer_of(c.bytes)), c.read);
    EXPECT_EQ(b.received, c.received);
    EXPECT_EQ(room[8], 0);
    if (c.read) {
      EXPECT_EQ(std::vector<uint8_t>(room, room + c.received), run_of(c.received, 1));
    }
  }
}

TEST(PayloadRecords, RecordListsHoldTheirCountOfRecords) {
  RecordListRecord empty;
  TaggedBytes zero;
  zero.u16(0);
  EXPECT_TRUE(empty.read(buffer_of(zero)));
  // A count of 0 still creates a list, just an empty one. A null pointer therefore means that
  // nothing was read, as the last check of this test shows.
  ASSERT_NE(empty.records, nullptr);
  EXPECT_EQ(empty.records->count, 0u);

  RecordListRecord list;
  TaggedBytes t;
  // The list is made with all 4 announced records before they are read. The third fails on a u32
  // id, so the first two are filled and the fourth keeps its initial values. This differs from the
  // blob list, which counts only the entries it reached.
  t.u16(4);
  t.u16(1).u64(10).u16(0);
  t.u16(2).u64(20).u16(1).blob({7});
  t.u16(3).u32(30);
  EXPECT_FALSE(list.read(buffer_of(t)));
  ASSERT_EQ(list.records->count, 4u);
  EXPECT_EQ(list.records->data[1].id, 20u);
  EXPECT_EQ(list.records->data[1].blobs.data[0].data[0], 7);
  EXPECT_EQ(list.records->data[3].id, 0u);

  RecordListRecord never;
  EXPECT_EQ(never.records, nullptr);
}

TEST(PayloadRecords, RequestRecordsReadAndWrite) {
  DetailRecord fresh;
  // The flag starts at 2, which neither 0 nor 1 can be mistaken for. Even a read that breaks off
  // before the flag changes it, to 0.
  EXPECT_EQ(fresh.flag_state, 2);
  DetailRecord d;
  TaggedBytes short_run;
  short_run.u32(1).u64(2);
  EXPECT_FALSE(d.read(buffer_of(short_run)));
  EXPECT_EQ(d.flag_state, 0);
  TaggedBytes whole;
  whole.u32(1).u64(2).u32(3).u32(4).flag(true).u64(5).text("hello");
  EXPECT_TRUE(d.read(buffer_of(whole)));
  EXPECT_EQ(d.flag_state, 1);
  // The first number on the wire lands in value_c.
  EXPECT_EQ(d.value_c, 1u);
  EXPECT_STREQ(d.text, "hello");

  TaggedBlobRecord tb;
  TaggedBytes tbb;
  tbb.flag(true).u64(6).text("id").text("label").blob(run_of(40, 1));
  EXPECT_TRUE(tb.read(buffer_of(tbb)));
  EXPECT_EQ(tb.blob_length, 40u);
  EXPECT_EQ(tb.blob[31], 32);
  EXPECT_EQ(tb.ident.id, 6u);

  ShortPairRecord sp;
  CountRecord cr;
  TaggedBytes spb, crb;
  spb.u16(0x1234).u32(9);
  crb.u32(12);
  EXPECT_TRUE(sp.read(buffer_of(spb)));
  EXPECT_TRUE(cr.read(buffer_of(crb)));
  EXPECT_EQ(sp.value16, 0x1234);
  EXPECT_EQ(cr.count, 12u);

  uint8_t target[4] = {};
  BlobTargetRecord bt;
  bt.target = target;
  // size goes in as the room, 4, and comes out as the length that was sent, 6. After a read it can
  // be larger than the target and is not the number of bytes to take from it.
  bt.size = sizeof target;
  TaggedBytes btb;
  btb.blob({1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(bt.read(buffer_of(btb)));
  EXPECT_EQ(bt.size, 6u);
  EXPECT_EQ(target[3], 4);

  StatRecord s;
  s.slot = 2;
  // An id with all bits set means no id and is sent as an absent value.
  s.id = 0xFFFFFFFFFFFFFFFFull;
  // The mode is sent as a single byte, so 256 goes out as 0.
  s.mode = 256;
  s.value = -2;
  NetByteBuffer out(64, 1);
  s.write(&out);
  TaggedBytes expected;
  expected.u32(2).absent().u8(0).i64(-2);
  EXPECT_EQ(std::vector<uint8_t>(out.data, out.write_pos), expected.bytes);

  StatRecord referenced;
  referenced.id = 44;
  // The reference takes over the record's id when it is made. A read through it fills the record
  // behind it and updates its own id, here from 44 to 55. Without a record the read fails.
  StatRecordRef ref(&referenced);
  EXPECT_EQ(ref.id, 44u);
  TaggedBytes inline0;
  inline0.u32(7).u32(0).u64(55).i64(100).u64(1).text("who").u32(3);
  EXPECT_TRUE(ref.read(buffer_of(inline0)));
  EXPECT_EQ(referenced.slot, 7u);
  EXPECT_EQ(ref.id, 55u);
  EXPECT_EQ(referenced.value, 100);
  StatRecordRef lone(nullptr);
  EXPECT_FALSE(lone.read(buffer_of(inline0)));
}

// The service query's reply: the code, the 160-byte block and the optional
// result record, as the readers hand them out; a reply of any other shape
// leaves the query as it was (a failed query: code 0).
TEST(PayloadRecords, TheServiceQueryReadsItsReplyWholeOrNothing) {
  const std::vector<uint8_t> block = run_of(160, 1);
  struct Case {
    const char* name;
    TaggedBytes reply;
    bool read;
    uint32_t code;
    bool record;
  };
  // In the "record cut" row the code and the block are both valid and only the record behind them
  // is short. The code is still 0 afterwards, so the parts are not stored one by one as they are
  // read. A block one byte too short or too long is refused.
  const Case cases[] = {
      {"with record", TaggedBytes().u32(700).blob(block).flag(true).u64(0x1122334455667788ull).u32(9), true, 700, true},
      {"without record", TaggedBytes().u32(701).blob(block).flag(false), true, 701, false},
      {"short block", TaggedBytes().u32(700).blob(run_of(159, 1)).flag(false), false, 0, false},
      {"long block", TaggedBytes().u32(700).blob(run_of(161, 1)).flag(false), false, 0, false},
      {"record cut", TaggedBytes().u32(700).blob(block).flag(true).u64(5), false, 0, false},
      {"no code", TaggedBytes().blob(block), false, 0, false},
  };
  for (const Case& c : cases) {
    ServiceQuery query;
    EXPECT_EQ(query.read(buffer_of(c.reply)), c.read) << c.name;
    EXPECT_EQ(reply_result_code(&query), c.code) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(reply_params_block(&query), reply_params_block(&query) + 160),
              c.read ? block : std::vector<uint8_t>(160, 0))
        << c.name;
    // The pointer is null when the reply's flag says that no record follows.
    const ServiceResultRecord* r = reply_record(&query);
    ASSERT_EQ(r != nullptr, c.record) << c.name;
    if (r) {
      EXPECT_EQ(r->value, 0x1122334455667788ull);
      EXPECT_EQ(r->word, 9u);
    }
  }
  // Nothing in flight is finished.
  ServiceQuery idle;
  EXPECT_EQ(idle.query_pending(), 0u);
}

TEST(ServiceKey, TheReaderImportsAKeyBlobAndRefusesOneTooLong) {
  const std::vector<uint8_t> blob = testing::test_public_key_blob();
  // The reader takes this length, and the copy made one byte longer further down is refused.
  ASSERT_EQ(blob.size(), 140u);
  auto* holder = new NetServiceKey();
  TaggedBytes t;
  t.blob(blob);
  EXPECT_TRUE(holder->key_reader.read(buffer_of(t)));
  EXPECT_EQ(holder->valid, 1);
  // A second import fails and clears the flag; the first key stays.
  EXPECT_FALSE(service_key_import(holder, blob.data(), uint32_t(blob.size())));
  // The two fields answer different questions: valid tells how the last import went, key.loaded
  // whether a key is held. After the failed second import they disagree.
  EXPECT_EQ(holder->valid, 0);
  EXPECT_EQ(holder->key.loaded, 1u);
  delete holder;

  NetServiceKey fresh;
  EXPECT_FALSE(service_key_import(&fresh, nullptr, 0));
  // An empty blob is no key (the crypto library would stop on it).
  TaggedBytes empty;
  empty.blob({});
  EXPECT_FALSE(fresh.key_reader.read(buffer_of(empty)));
  EXPECT_EQ(fresh.valid, 0);
  std::vector<uint8_t> longer = blob;
  longer.push_back(0);
  TaggedBytes l;
  l.blob(longer);
  testing::RecordingListener log;
  EXPECT_FALSE(fresh.key_reader.read(buffer_of(l)));
  EXPECT_EQ(fresh.key.loaded, 0u);
  EXPECT_EQ(log.count(2), 1u);
}

}  // namespace
}  // namespace vantor
