/*
 * Builds a Kind3Object once in the caller's storage and once through the factory's installed
 * maker.
 */
#include "frontend/model/kind3_object.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "game/spawn/kind_objects.h"

namespace vantor {
namespace {

class Kind3Source : public KindSource {
 public:
  int32_t kind() const override { return 3; }
};

TEST(Kind3Object, IsWhatTheFactoryMakesOnceInstalled) {
  alignas(Kind3Object) unsigned char storage[sizeof(Kind3Object)];
  KindObject* placed = kind3_object_construct(storage);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->owned, nullptr);
  // The storage is on the stack, so flag 0 is passed here; the factory's object below gets 1.
  kind_object_destroy(placed, 0);
  EXPECT_EQ(kind3_object_construct(nullptr), nullptr);

  kind3_maker_set(&kind3_object_create);
  Kind3Source source;
  KindObject* made = kind_object_create(nullptr, &source);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(typeid(*made), typeid(Kind3Object));
  kind_object_destroy(made, 1);
  // The installed maker would outlive this test, so it is taken out again.
  kind3_maker_set(nullptr);
}

}  // namespace
}  // namespace vantor
