// The wider remote member method families: their payload bytes, the refusal
// of a short payload before anything is decoded, and a send that applies
// the same bytes here.
#include "core/shared/member_method_families.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "core/shared/value_binding.h"
#include "../net_game.h"

namespace vantor {
namespace {

namespace sc = session_constants;

// Serialises one argument into a message-sized buffer and returns only the bytes written.
// written() also counts bytes that found no room, so the copy stays within the buffer only while
// the family's payload fits in kMessageBufferSize.
template <typename Family>
std::vector<uint8_t> payload(const typename Family::Argument& a) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  Family::write(&w, a);
  return std::vector<uint8_t>(buffer, buffer + w.written());
}

// Builds expected bytes by shifting out the lowest byte first, whatever the host's own order:
// 0x01020304 becomes 04 03 02 01.
std::vector<uint8_t> le(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> out;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
  return out;
}

// Encodes, decodes and encodes again, comparing bytes rather than arguments, so the argument types
// need no equality operator. A failed ASSERT here leaves only this helper; the calling test goes
// on with its next family.
template <typename Family>
void round_trip(const typename Family::Argument& a, const std::vector<uint8_t>& golden) {
  const std::vector<uint8_t> bytes = payload<Family>(a);
  ASSERT_EQ(bytes.size(), Family::kPayloadSize);
  EXPECT_EQ(bytes, golden);
  MessageStream r = MessageStream::reader(bytes.data(), bytes.size());
  typename Family::Argument back{};
  ASSERT_TRUE(Family::read(&r, &back));
  EXPECT_EQ(payload<Family>(back), golden);
  // One byte short: refused whole.
  MessageStream shorter = MessageStream::reader(bytes.data(), bytes.size() - 1);
  // Both sides start value-initialised, so equal payloads show that the refused read stored no
  // field, not even the leading ones whose bytes were all present.
  typename Family::Argument untouched{};
  EXPECT_FALSE(Family::read(&shorter, &untouched));
  EXPECT_EQ(payload<Family>(untouched), payload<Family>(typename Family::Argument{}));
}

TEST(MemberMethodFamilies, PayloadsAreLittleEndianInParameterOrder) {
  round_trip<WordsFloatFamily>(TwoWordsAndFloat{0x01020304u, 7u, 1.0f}, le({0x01020304u, 7u, 0x3F800000u}));
  round_trip<WordRefFamily>(0x01020304u, {0x04, 0x03, 0x02, 0x01});
  round_trip<Words4Family>(FourWords{{1, 2, 3, 0xFFFFFFFFu}}, le({1, 2, 3, 0xFFFFFFFFu}));
  WordAndThreeVectors v{9, Vec4{1, 2, 3, 4}, Vec4{-1, 0, 0, 1}, Vec4{0.5f, 0, 0, 0}};
  // One word and three vectors of four floats make 13 words, 52 bytes, with no padding between the
  // vectors.
  round_trip<WordVectorsFamily>(v, le({9, 0x3F800000u, 0x40000000u, 0x40400000u, 0x40800000u, 0xBF800000u, 0, 0,
                                       0x3F800000u, 0x3F000000u, 0, 0, 0}));
  // The record puts its own word ahead of the same 52 bytes, so the golden payload is 4 + 52 = 56
  // bytes. The inner part comes from the family checked just above.
  WordAndRecord rec{5, v};
  std::vector<uint8_t> golden = le({5});
  const std::vector<uint8_t> inner = payload<WordVectorsFamily>(v);
  golden.insert(golden.end(), inner.begin(), inner.end());
  round_trip<WordRecordFamily>(rec, golden);
  // The single float of the existing family: 1.0 is 00 00 80 3F.
  EXPECT_EQ(le({0x3F800000u}), (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F}));
}

TEST(ValueBindingVec4, SixteenBytesXYZWAndAShortStreamStoresNothing) {
  Vec4 live{1.0f, 2.0f, -1.0f, 0.5f};
  ValueBindingVec4 binding(&live, true);
  EXPECT_FALSE(binding.changed());
  uint8_t buffer[32];
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  binding.write(&w);
  const std::vector<uint8_t> golden = le({0x3F800000u, 0x40000000u, 0xBF800000u, 0x3F000000u});
  ASSERT_EQ(w.written(), 16u);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 16), golden);
  Vec4 copy{};
  ValueBindingVec4 other(&copy, true);
  // One byte less than the 16 needed. The first three floats are all there, yet x must stay 0, so
  // the length has to be checked before the first store.
  MessageStream shorter = MessageStream::reader(golden.data(), 15);
  other.read(&shorter, true);
  EXPECT_TRUE(shorter.failed());
  EXPECT_EQ(copy.x, 0.0f);
  MessageStream r = MessageStream::reader(golden.data(), golden.size());
  other.read(&r, true);
  EXPECT_EQ(copy.y, 2.0f);
  EXPECT_EQ(copy.w, 0.5f);
  // An applied read also becomes the baseline that changed() compares with; otherwise a value just
  // received would at once count as a local change.
  EXPECT_FALSE(other.changed());
  // The baseline z is -1.0 from the read above, so a NaN in its place has to be noticed as a
  // change.
  copy.z = std::nanf("");
  EXPECT_TRUE(other.changed());
}

// The words one by one, as first written.
void plain_vectors_write(MessageStream* w, const WordAndThreeVectors& a) {
  w->write_u32(a.word);
  for (const Vec4* v : {&a.first, &a.second, &a.third})
    for (float f : {v->x, v->y, v->z, v->w}) w->write_f32(f);
}
// Reference reader. The length of the whole payload is checked first: 4 + 48 = 52 bytes, or 56
// with the leading word, so a short stream leaves the record as it was. The leading word is
// consumed but not handed back.
bool plain_vectors_read(MessageStream* r, WordAndThreeVectors* a, bool with_word) {
  if (!r->need(with_word ? 56 : 52)) return false;
  if (with_word) (void)r->read_u32();
  a->word = r->read_u32();
  for (Vec4* v : {&a->first, &a->second, &a->third}) {
    if (!r->need(16)) continue;
    v->x = r->read_f32();
    v->y = r->read_f32();
    v->z = r->read_f32();
    v->w = r->read_f32();
  }
  return true;
}
// Turns the floats into their bit patterns, because a NaN never compares equal to itself and the
// seeded records may hold NaNs.
std::vector<uint32_t> words_of(const WordAndThreeVectors& a) {
  std::vector<uint32_t> out{a.word};
  for (const Vec4* v : {&a.first, &a.second, &a.third})
    for (float f : {v->x, v->y, v->z, v->w}) out.push_back(std::bit_cast<uint32_t>(f));
  return out;
}

TEST(MemberMethodFamilies, TheVectorRecordsMatchTheWordByWordFormsOnSeededStreams) {
  // The fixed seed gives the same streams on each run, so the round number in a failure's trace is
  // enough to find the case again.
  std::mt19937 rng(94);
  auto record = [&] {
    WordAndThreeVectors a;
    a.word = uint32_t(rng());
    for (Vec4* v : {&a.first, &a.second, &a.third})
      for (float* f : {&v->x, &v->y, &v->z, &v->w}) *f = std::bit_cast<float>(uint32_t(rng()));  // NaNs too
    return a;
  };
  for (int k = 0; k < 3000; ++k) {
    SCOPED_TRACE(k);
    const WordAndThreeVectors a = record();
    const bool with_word = rng() % 2 == 0;
    // Writing: any room, after any bytes already written, into no buffer at all.
    const size_t size = rng() % 72, before = rng() % 8;
    const bool no_buffer = rng() % 10 == 0;
    // The writers are given at most 71 of these 80 bytes. The 0xA5 filling beyond that shows a
    // store past the end, and within it shows bytes that should have been skipped.
    std::vector<uint8_t> got(80, 0xA5), want(80, 0xA5);
    MessageStream wg = MessageStream::writer(no_buffer ? nullptr : got.data(), size);
    MessageStream ww = MessageStream::writer(no_buffer ? nullptr : want.data(), size);
    for (size_t i = 0; i < before; ++i) {
      wg.write_u8(uint8_t(i));
      ww.write_u8(uint8_t(i));
    }
    if (with_word) {
      // Flipping the lowest bit makes the leading word differ from the record's own word, so
      // writing them in the wrong order or writing one of them twice cannot pass.
      WordRecordFamily::write(&wg, WordAndRecord{a.word ^ 1u, a});
      ww.write_u32(a.word ^ 1u);
    } else {
      WordVectorsFamily::write(&wg, a);
    }
    plain_vectors_write(&ww, a);
    ASSERT_EQ(got, want);
    // The position is compared as well as the bytes, since it moves on even when nothing is
    // stored, for want of room or of a buffer.
    ASSERT_EQ(wg.position, ww.position);
    ASSERT_EQ(wg.overflowed(), ww.overflowed());
    // Reading: any length, after any bytes, of a stream that may have failed.
    std::vector<uint8_t> bytes(rng() % 72);
    for (uint8_t& b : bytes) b = uint8_t(rng());
    MessageStream rg = MessageStream::reader(bytes.data(), bytes.size());
    MessageStream rw = MessageStream::reader(bytes.data(), bytes.size());
    // Up to 5 bytes, which can be more than the stream holds. The result is ignored on purpose:
    // both readers get the same request and must go on alike from whatever state it leaves.
    const size_t skip = rng() % 6;
    (void)rg.skip(skip);
    (void)rw.skip(skip);
    if (rng() % 8 == 0) {
      rg.fail();
      rw.fail();
    }
    // Both sides start from the same random record, not a zeroed one, so a refused read that
    // changes even one field on one side shows up in the comparison.
    WordAndThreeVectors back_got = record(), back_want = back_got;
    bool read_got;
    if (with_word) {
      // The record is loaded with the shared starting value because the family reads into r, and
      // r.record is copied back whether or not the read succeeds.
      WordAndRecord r{0, back_got};
      read_got = WordRecordFamily::read(&rg, &r);
      back_got = r.record;
    } else {
      read_got = WordVectorsFamily::read(&rg, &back_got);
    }
    const bool read_want = plain_vectors_read(&rw, &back_want, with_word);
    ASSERT_EQ(read_got, read_want);
    ASSERT_EQ(words_of(back_got), words_of(back_want));
    ASSERT_EQ(rg.position, rw.position);
    ASSERT_EQ(rg.failed(), rw.failed());
  }
}

// Each handler appends the word it was given, so got shows which calls arrived and in what order.
class Receiver : public Destructible {
 public:
  void on_vectors(const WordAndThreeVectors& a) { got.push_back(a.word); }
  void on_ref(const uint32_t& a) { got.push_back(a); }
  std::vector<uint32_t> got;
  SharedObject shared;
};

TEST(MemberMethodFamilies, ASendAppliesTheSameBytesHereAndANullMessageDoesNothing) {
  testing::NetWorld w(1);
  MethodTypeMap* map = static_map_get();
  const uint32_t k1 = name_key("families.vectors"), k2 = name_key("families.ref");
  // The 1 after the key makes on_vectors authority-only; on_ref is registered with 0. The checks
  // after object_set_local depend on this difference.
  member_method_register<WordVectorsFamily>(map, member_method_reference<&Receiver::on_vectors>(), &k1, 1, "v", 1);
  member_method_register<WordRefFamily>(map, member_method_reference<&Receiver::on_ref>(), &k2, 0, "r", 1);
  Receiver r;
  object_register_named(&r.shared, &r, "families", 0, 1, false);
  ASSERT_TRUE(object_is_local(&r.shared));
  MemberCallMessage<WordVectorsFamily> m;
  member_call_message_make<WordVectorsFamily>(&m, &r.shared, &r, member_method_reference<&Receiver::on_vectors>());
  EXPECT_EQ(m.kind, k1);
  // The handler runs before the send returns: got is checked below without any network step in
  // between.
  EXPECT_TRUE(member_call_send<WordVectorsFamily>(&m, WordAndThreeVectors{42}));
  MemberCallMessage<WordRefFamily> n;
  member_call_message_make<WordRefFamily>(&n, &r.shared, &r, member_method_reference<&Receiver::on_ref>());
  EXPECT_TRUE(member_call_send<WordRefFamily>(&n, 7u));
  EXPECT_EQ(r.got, (std::vector<uint32_t>{42, 7}));
  // Another owner, or an authority-only method where the object is a copy.
  Receiver other;
  // n still holds the valid message made above, so a refused make has to overwrite the kind with
  // kNoKey and not merely leave the message alone.
  member_call_message_make<WordRefFamily>(&n, &r.shared, &other, member_method_reference<&Receiver::on_ref>());
  EXPECT_EQ(n.kind, sc::kNoKey);
  // From here the object counts as a copy on this machine, which changes what can be made for the
  // authority-only method.
  object_set_local(&r.shared, false);
  member_call_message_make<WordVectorsFamily>(&m, &r.shared, &r, member_method_reference<&Receiver::on_vectors>());
  EXPECT_EQ(m.kind, sc::kNoKey);
  // A message without a key is refused and 43 never reaches the handler, which is why got still
  // has two entries at the end.
  EXPECT_FALSE(member_call_send<WordVectorsFamily>(&m, WordAndThreeVectors{43}));
  member_call_message_make<WordRefFamily>(&n, &r.shared, &r, member_method_reference<&Receiver::on_ref>());
  EXPECT_EQ(n.kind, k2);  // not authority-only: any machine
  EXPECT_EQ(r.got.size(), 2u);
  // r is destroyed before w, so the object is taken out of the registry here, while both still
  // exist.
  object_unregister(&r.shared);
}

}  // namespace
}  // namespace vantor
