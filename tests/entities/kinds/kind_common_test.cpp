// The operations the kinds share: the sound at the object and the plain
// deleting destructor, which frees the storage only when asked.
#include <gtest/gtest.h>

#include <new>

#include "entities/entity/entity.h"
#include "entities/kinds/kind_common.h"
#include "kinds_fixture.h"

namespace vantor {
namespace {

using KindCommonTest = test::KindTest;

bool in_entity_list(const Entity* e) {
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next)
    if (n->owner == e) return true;
  return false;
}

TEST_F(KindCommonTest, SoundPlaysTheKindsIdAtTheObject) {
  const Vec4 at{3, 4, 0, 1};
  Entity* e = new Entity(&at, 18, "");
  for (int32_t id : {12, 155}) kind_sound_at_position(e, id);
  kind_sound_157_at_position(e);
  EXPECT_EQ(test::g_kind_sounds, (std::vector<int32_t>{12, 155, 157}));
}

TEST_F(KindCommonTest, PlainDeleteFreesOnlyWithBitZero) {
  const Vec4 at{0, 0, 0, 1};
  alignas(Entity) unsigned char storage[sizeof(Entity)];
  Entity* in_place = new (storage) Entity(&at, 37, "");
  ASSERT_TRUE(in_entity_list(in_place));
  kind_plain_delete(in_place, 0);  // a free of this storage would be caught
  EXPECT_FALSE(in_entity_list(in_place));

  Entity* owned = new Entity(&at, 37, "");
  kind_plain_delete(owned, 1);  // the leak check sees it freed
  EXPECT_FALSE(in_entity_list(owned));
}

}  // namespace
}  // namespace vantor
