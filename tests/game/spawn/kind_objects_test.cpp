#include "game/spawn/named_spawner.h"
#include "game/spawn/kind_objects.h"

#include <gtest/gtest.h>

#include <new>
#include <typeinfo>

#include "data/formats/type_registry.h"
#include "game/data/data_records.h"
#include "game/props/prop_templates.h"
#include "game/views/view_definitions.h"
#include "shapes/kind_definitions.h"

namespace vantor {
namespace {

class FixedKind : public KindSource {
 public:
  explicit FixedKind(int32_t k) : k_(k) {}
  int32_t kind() const override { return k_; }

 private:
  int32_t k_;
};

// Counts its destructions so ownership can be checked.
class Owned : public Destructible {
 public:
  explicit Owned(int* deaths) : deaths_(deaths) {}
  ~Owned() override { ++*deaths_; }

 private:
  int* deaths_;
};

class MadeKind3 : public KindObject {};
KindObject* make_kind3() { return new MadeKind3; }

TEST(KindObjects, FactoryMakesTheClassOfEachKindAndNullOtherwise) {
  kind3_maker_set(nullptr);
  struct Case {
    int32_t kind;
    const std::type_info* type;
  };
  const Case cases[] = {{0, &typeid(KindObject0)}, {1, &typeid(KindObject1)}, {2, &typeid(KindObject2)},
                        {3, nullptr},  // no maker installed
                        {4, &typeid(KindObject4)}, {5, &typeid(KindObject5)}, {6, nullptr},
                        {-1, nullptr},  {INT32_MIN, nullptr}};
  for (const Case& c : cases) {
    FixedKind source(c.kind);
    KindObject* o = kind_object_create(nullptr, &source);
    if (!c.type) {
      EXPECT_EQ(o, nullptr) << c.kind;
      continue;
    }
    ASSERT_NE(o, nullptr) << c.kind;
    EXPECT_EQ(typeid(*o), *c.type) << c.kind;
    EXPECT_EQ(o->flag, 0);
    EXPECT_EQ(o->owned, nullptr);
    kind_object_destroy(o, 1);
  }
  EXPECT_EQ(kind_object_create(nullptr, nullptr), nullptr);

  kind3_maker_set(&make_kind3);
  FixedKind three(3);
  KindObject* o = kind_object_create(nullptr, &three);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(typeid(*o), typeid(MadeKind3));
  delete_through_destructor(o);
  kind3_maker_set(nullptr);
}

TEST(KindObjects, DestroyDeletesTheOwnedObjectAndFreesOnlyWithBitZero) {
  int deaths = 0;
  // Bit 0 clear: destroyed in storage the caller keeps.
  alignas(KindObject4) unsigned char storage[sizeof(KindObject4)];
  auto* placed = new (storage) KindObject4;
  placed->owned = new Owned(&deaths);
  kind_object_destroy(placed, 0);
  EXPECT_EQ(deaths, 1);

  FixedKind one(1);
  KindObject* heap = kind_object_create(nullptr, &one);
  ASSERT_NE(heap, nullptr);
  heap->owned = new Owned(&deaths);
  kind_object_destroy(heap, 1);  // freed: the sanitizer build reports a leak otherwise
  EXPECT_EQ(deaths, 2);

  kind_object_destroy(nullptr, 1);
  delete_through_destructor(nullptr);
  auto* lone = new Owned(&deaths);
  delete_through_destructor(lone);
  EXPECT_EQ(deaths, 3);
}

TEST(KindObjects, WordBlockClearZeroesAllEightWords) {
  WordBlock b;
  for (uint32_t i = 0; i < 8; ++i) b.words[i] = 0xA5A50000u + i;
  word_block_clear(&b);
  for (uint32_t w : b.words) EXPECT_EQ(w, 0u);
  word_block_clear(nullptr);
}

TEST(KindObjects, ModuleListenerLeavesTheHubWhenDestroyed) {
  auto* heap = new ModuleNotificationListener;
  notification_listener_register(heap, kNotifySystem | kNotifyFriends);
  ASSERT_TRUE(notification_listener_registered(heap));
  notification_hub_post(kNotifySystem, 1, 2);  // nothing to do, nothing breaks
  module_listener_delete(heap, 1);

  alignas(ModuleNotificationListener) unsigned char storage[sizeof(ModuleNotificationListener)];
  auto* placed = new (storage) ModuleNotificationListener;
  notification_listener_register(placed, kNotifyOnline);
  module_listener_destruct(placed);
  EXPECT_FALSE(notification_listener_registered(placed));
  module_listener_delete(nullptr, 1);
  module_empty_operation(nullptr);
}

TEST(KindObjects, DescriptorsAreAddedOnlyOnce) {
  // The schema tests may have registered them already in this process.
  const uint32_t before = global_table_count();
  const bool first = type_descriptors_registered == 0;
  const bool shapes_first = kind_statics_registered == 0;
  const bool field_render_first = field_render_types_registered == 0;
  const uint32_t props = (prop_template_types_registered ? 0 : 4) + (view_definition_types_registered ? 0 : 2);
  const uint32_t factory = (module_static_registered_a ? 0 : 1) + (module_static_registered_b ? 0 : 16);
  module_descriptors_register();
  const uint32_t after = global_table_count();
  EXPECT_EQ(type_descriptors_registered, 1);
  EXPECT_EQ(kind_statics_registered, 1);
  if (first) {
    // The module's record types (the zone colours and the emitter data among them), the award records (the two bases, 32
    // kinds of progress, 11 rewards, the award and the set), the entity
    // records (22), the companions' (6), the participant's (5, and the award
    // records' 3), the effects' (7), the prop templates' (4), the view
    // definitions' (2), the entity factory module's own (17), and the
    // shapes' with them.
    EXPECT_EQ(after, before + 32 + 47 + 22 + 6 + 5 + 3 + 7 + props + factory +
                         (shapes_first ? kKindStaticCount : 0) +
                         (field_render_first ? kFieldRenderTypeCount : 0));
  }
  module_descriptors_register();
  EXPECT_EQ(global_table_count(), after);
}

}  // namespace
}  // namespace vantor
