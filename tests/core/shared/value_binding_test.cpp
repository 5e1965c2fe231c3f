// Value bindings of a word, a float and a 64-bit word: tags, the wire form
// and reads.
#include "core/shared/value_binding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

namespace sc = session_constants;

TEST(ValueBindings, TagsWireFormAndReads) {
  uint32_t word = 0x0A0B0C0D;
  float real = -1.5f;
  ValueBindingU32* w = named_event_init(::operator new(sizeof(ValueBindingU32)), &word, 1);
  ValueBindingFloat* f = value_binding_float_init(::operator new(sizeof(ValueBindingFloat)), &real, 0);
  EXPECT_EQ(w->type_key, hash_string_65599(sc::kValueBindingU32TypeName));
  EXPECT_EQ(ValueBindingU32(&word, false).type_key, w->type_key);
  EXPECT_NE(f->type_key, w->type_key);
  EXPECT_NE(f->type_key, ByteMember::class_type_key());
  EXPECT_EQ(w->flags, sc::kMemberWatched);
  EXPECT_EQ(f->flags, 0);
  EXPECT_EQ(w->value_address(), &word);
  EXPECT_FALSE(w->changed());

  // Little-endian; three bytes of room take nothing and still advance by 4.
  uint8_t buffer[8] = {};
  MessageStream out = MessageStream::writer(buffer, sizeof(buffer));
  w->write(&out);
  f->write(&out);
  EXPECT_EQ(load_le32(buffer), 0x0A0B0C0Du);
  EXPECT_EQ(load_le_f32(buffer + 4), -1.5f);
  uint8_t three[3] = {7, 7, 7};
  MessageStream small = MessageStream::writer(three, sizeof(three));
  w->write(&small);
  EXPECT_EQ(small.position, 4u);
  EXPECT_EQ(three[0], 7);

  // A consuming read changes nothing; an applying read stores the value,
  // its copy and the received bit; a short read fails and stores nothing.
  store_le32(buffer, 99);
  store_le_f32(buffer + 4, 2.0f);
  MessageStream consume = MessageStream::reader(buffer, sizeof(buffer));
  w->read(&consume, false);
  EXPECT_EQ(consume.position, 4u);
  EXPECT_EQ(word, 0x0A0B0C0Du);
  EXPECT_EQ(w->flags & sc::kMemberSendPending, 0);
  MessageStream apply = MessageStream::reader(buffer, sizeof(buffer));
  w->read(&apply, true);
  f->read(&apply, true);
  EXPECT_EQ(word, 99u);
  EXPECT_EQ(w->copy, 99u);
  EXPECT_EQ(real, 2.0f);
  EXPECT_NE(f->flags & sc::kMemberSendPending, 0);
  EXPECT_FALSE(f->changed());
  MessageStream shorter = MessageStream::reader(buffer, 3);
  w->read(&shorter, true);
  EXPECT_TRUE(shorter.failed());
  EXPECT_EQ(word, 99u);

  // A float that stays NaN is no change; a new value is one until sent.
  real = std::nanf("");
  f->acknowledge();
  EXPECT_FALSE(f->changed());
  real = 3.0f;
  EXPECT_TRUE(f->changed());
  delete w;
  delete f;
}

TEST(ValueBindings, SixtyFourBitWordsTravelWholeOrNotAtAll) {
  int64_t score = -2;
  NamedU64Event* v = named_u64_event_init(::operator new(sizeof(NamedU64Event)), &score, 1);
  EXPECT_EQ(v->type_key, hash_string_65599(sc::kNamedU64EventTypeName));
  EXPECT_EQ(v->flags, sc::kMemberWatched);
  EXPECT_EQ(v->copy, -2);
  uint8_t buffer[8] = {};
  MessageStream out = MessageStream::writer(buffer, sizeof(buffer));
  v->write(&out);
  EXPECT_EQ(load_le64(buffer), uint64_t(-2));
  uint8_t seven[7] = {7, 7, 7, 7, 7, 7, 7};
  MessageStream small = MessageStream::writer(seven, sizeof(seven));
  v->write(&small);
  EXPECT_EQ(small.position, 8u);
  EXPECT_EQ(seven[0], 7);

  store_le64(buffer, 0x0102030405060708u);
  MessageStream consume = MessageStream::reader(buffer, sizeof(buffer));
  v->read(&consume, false);
  EXPECT_EQ(consume.position, 8u);
  EXPECT_EQ(score, -2);
  EXPECT_EQ(v->copy, -2);
  MessageStream shorter = MessageStream::reader(buffer, 7);
  v->read(&shorter, true);
  EXPECT_TRUE(shorter.failed());
  EXPECT_EQ(score, -2);
  EXPECT_EQ(v->flags & sc::kMemberSendPending, 0);
  MessageStream apply = MessageStream::reader(buffer, sizeof(buffer));
  v->read(&apply, true);
  EXPECT_EQ(score, 0x0102030405060708);
  EXPECT_EQ(v->copy, 0x0102030405060708);
  EXPECT_NE(v->flags & sc::kMemberSendPending, 0);
  EXPECT_FALSE(v->changed());
  delete v;
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// The vector binding: sixteen little-endian bytes; a short read leaves the
// field, the copy and the flags alone and fails the stream.
TEST(ValueBindings, VectorsAndShortReads) {
  Vec4 v{1.0f, 2.0f, 3.0f, 4.0f};
  ValueBindingVec4* b = value_binding_vec4_init(::operator new(sizeof(ValueBindingVec4)), &v, 1);
  uint8_t buffer[16];
  MessageStream w = MessageStream::writer(buffer, sizeof buffer);
  b->write(&w);
  EXPECT_EQ(load_le32(buffer + 12), 0x40800000u);
  const uint8_t next[16] = {0, 0, 0x80, 0xBF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  MessageStream skip = MessageStream::reader(next, 16);
  b->read(&skip, false);
  EXPECT_EQ(skip.position, 16u);
  EXPECT_EQ(v.x, 1.0f);
  MessageStream apply = MessageStream::reader(next, 16);
  b->read(&apply, true);
  EXPECT_EQ(v.x, -1.0f);
  EXPECT_EQ(b->copy.x, -1.0f);
  const uint8_t flags = b->flags;
  MessageStream cut = MessageStream::reader(next, 15);
  v.x = 5.0f;
  b->read(&cut, true);
  EXPECT_TRUE(cut.failed());
  EXPECT_EQ(v.x, 5.0f);
  EXPECT_EQ(b->copy.x, -1.0f);
  EXPECT_EQ(b->flags, flags);
  uint32_t word = 3;
  ValueBindingU32 u(&word, false);
  MessageStream cut4 = MessageStream::reader(next, 3);
  u.read(&cut4, true);
  EXPECT_TRUE(cut4.failed());
  EXPECT_EQ(word, 3u);
  EXPECT_EQ(value_binding_source(&u), &word);
  delete b;
  const uint32_t record[8] = {0, 0, 0, 0, 0, 6, 7, 4000000000u};
  std::string text;
  EXPECT_EQ(format_three_words(text, record), "6 7 4000000000");
}

}  // namespace
}  // namespace vantor
