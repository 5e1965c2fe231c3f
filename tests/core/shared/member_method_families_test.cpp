// The wider remote member method families: their payload bytes, the refusal
// of a short payload before anything is decoded, and a send that applies
// the same bytes here.
#include "core/shared/member_method_families.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "core/shared/value_binding.h"
#include "../net_game.h"

namespace vantor {
namespace {

namespace sc = session_constants;

template <typename Family>
std::vector<uint8_t> payload(const typename Family::Argument& a) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  Family::write(&w, a);
  return std::vector<uint8_t>(buffer, buffer + w.written());
}

std::vector<uint8_t> le(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> out;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
  return out;
}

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
  typename Family::Argument untouched{};
  EXPECT_FALSE(Family::read(&shorter, &untouched));
  EXPECT_EQ(payload<Family>(untouched), payload<Family>(typename Family::Argument{}));
}

TEST(MemberMethodFamilies, PayloadsAreLittleEndianInParameterOrder) {
  round_trip<WordsFloatFamily>(TwoWordsAndFloat{0x01020304u, 7u, 1.0f}, le({0x01020304u, 7u, 0x3F800000u}));
  round_trip<WordRefFamily>(0x01020304u, {0x04, 0x03, 0x02, 0x01});
  round_trip<Words4Family>(FourWords{{1, 2, 3, 0xFFFFFFFFu}}, le({1, 2, 3, 0xFFFFFFFFu}));
  WordAndThreeVectors v{9, Vec4{1, 2, 3, 4}, Vec4{-1, 0, 0, 1}, Vec4{0.5f, 0, 0, 0}};
  round_trip<WordVectorsFamily>(v, le({9, 0x3F800000u, 0x40000000u, 0x40400000u, 0x40800000u, 0xBF800000u, 0, 0,
                                       0x3F800000u, 0x3F000000u, 0, 0, 0}));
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
  MessageStream shorter = MessageStream::reader(golden.data(), 15);
  other.read(&shorter, true);
  EXPECT_TRUE(shorter.failed());
  EXPECT_EQ(copy.x, 0.0f);
  MessageStream r = MessageStream::reader(golden.data(), golden.size());
  other.read(&r, true);
  EXPECT_EQ(copy.y, 2.0f);
  EXPECT_EQ(copy.w, 0.5f);
  EXPECT_FALSE(other.changed());
  copy.z = std::nanf("");
  EXPECT_TRUE(other.changed());
}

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
  member_method_register<WordVectorsFamily>(map, member_method_reference<&Receiver::on_vectors>(), &k1, 1, "v", 1);
  member_method_register<WordRefFamily>(map, member_method_reference<&Receiver::on_ref>(), &k2, 0, "r", 1);
  Receiver r;
  object_register_named(&r.shared, &r, "families", 0, 1, false);
  ASSERT_TRUE(object_is_local(&r.shared));
  MemberCallMessage<WordVectorsFamily> m;
  member_call_message_make<WordVectorsFamily>(&m, &r.shared, &r, member_method_reference<&Receiver::on_vectors>());
  EXPECT_EQ(m.kind, k1);
  EXPECT_TRUE(member_call_send<WordVectorsFamily>(&m, WordAndThreeVectors{42}));
  MemberCallMessage<WordRefFamily> n;
  member_call_message_make<WordRefFamily>(&n, &r.shared, &r, member_method_reference<&Receiver::on_ref>());
  EXPECT_TRUE(member_call_send<WordRefFamily>(&n, 7u));
  EXPECT_EQ(r.got, (std::vector<uint32_t>{42, 7}));
  // Another owner, or an authority-only method where the object is a copy.
  Receiver other;
  member_call_message_make<WordRefFamily>(&n, &r.shared, &other, member_method_reference<&Receiver::on_ref>());
  EXPECT_EQ(n.kind, sc::kNoKey);
  object_set_local(&r.shared, false);
  member_call_message_make<WordVectorsFamily>(&m, &r.shared, &r, member_method_reference<&Receiver::on_vectors>());
  EXPECT_EQ(m.kind, sc::kNoKey);
  EXPECT_FALSE(member_call_send<WordVectorsFamily>(&m, WordAndThreeVectors{43}));
  member_call_message_make<WordRefFamily>(&n, &r.shared, &r, member_method_reference<&Receiver::on_ref>());
  EXPECT_EQ(n.kind, k2);  // not authority-only: any machine
  EXPECT_EQ(r.got.size(), 2u);
  object_unregister(&r.shared);
}

}  // namespace
}  // namespace vantor
