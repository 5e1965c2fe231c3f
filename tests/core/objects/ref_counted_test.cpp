/*
 * Checks single-threaded reference counting through RefHolder, and the name hash read back from a
 * MessageHandler. Each Counted object adds 1 to an int owned by its test when it is destroyed, so
 * that int must outlive the object.
 */
#include "core/objects/ref_counted.h"

#include <gtest/gtest.h>

#include "core/objects/hashes.h"
#include "core/shared/message_handler.h"

namespace vantor {
namespace {

class Counted : public RefCounted {
 public:
  explicit Counted(int* destroyed) : destroyed_(destroyed) {}
  ~Counted() override { *destroyed_ += 1; }

 private:
  int* destroyed_;
};

TEST(RefRelease, Protocol) {
  RefHolder empty;
  ref_release(&empty);
  EXPECT_EQ(empty.object, nullptr);

  int destroyed = 0;
  auto* object = new Counted(&destroyed);
  EXPECT_EQ(object->ref_count.load(), 0u);
  // Brace-initialising a holder takes no reference, so the count is set by hand to match the three
  // holders below.
  object->ref_count = 3;
  RefHolder a{object}, b{object}, c{object};
  ref_release(&a);
  EXPECT_EQ(object->ref_count.load(), 2u);
  EXPECT_EQ(a.object, object);  // only the last release clears its holder
  EXPECT_EQ(destroyed, 0);
  // Drops the count from 2 to 1, so the object lives until c lets go.
  ref_release_second(nullptr, &b);
  EXPECT_EQ(destroyed, 0);
  ref_release(&c);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(c.object, nullptr);
}

TEST(RefHolders, AssignAndResetTakeTheNewReferenceFirst) {
  int destroyed = 0;
  auto* a = new Counted(&destroyed);
  auto* b = new Counted(&destroyed);
  RefHolder x, y;
  ref_ptr_reset(&x, a);
  EXPECT_EQ(a->ref_count.load(), 1u);
  // Releasing first would take the count from 1 to 0 and destroy the object being stored; taking
  // first goes 1, 2, 1.
  ref_ptr_reset(&x, a);  // the same object again survives
  EXPECT_EQ(a->ref_count.load(), 1u);
  EXPECT_EQ(destroyed, 0);
  ref_ptr_reset(&y, b);
  ref_ptr_assign(&x, &y);  // a's last reference goes
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(x.object, b);
  EXPECT_EQ(b->ref_count.load(), 2u);
  ref_ptr_assign(&x, &x);
  EXPECT_EQ(b->ref_count.load(), 2u);
  ref_ptr_reset(&x, nullptr);
  EXPECT_EQ(x.object, nullptr);
  ref_release(&y);
  EXPECT_EQ(destroyed, 2);
}

TEST(HandlerKey, ReadsTheKeptNameHash) {
  const uint32_t member_key = hash_string_65599("session_member");
  MessageHandler handler(&member_key);
  uint32_t key = 0;
  handler_key_get(&key, &handler);
  EXPECT_EQ(key, hash_string_65599("session_member"));
  // 'a' is 97 and 'b' is 98: 97 * 65599 + 98 = 6363201.
  EXPECT_EQ(hash_string_65599("ab"), 6363201u);
}

}  // namespace
}  // namespace vantor
