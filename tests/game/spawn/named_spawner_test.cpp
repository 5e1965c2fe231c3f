// The named spawner's numbered spawns, the handler registry's one entry per handler
// and per key, the once-only module registrations and the eight-float
// object of a message.
#include <gtest/gtest.h>

#include <vector>

#include "core/session/session_context.h"
#include "core/shared/value_binding.h"
#include "data/formats/type_registry.h"
#include "entities/script_objects/listed_entities.h"
#include "game/spawn/named_spawner.h"
#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

Entity* handler_a(Spawner*, int32_t, int32_t) { return nullptr; }
Entity* handler_b(Spawner*, int32_t, int32_t) { return nullptr; }

TEST(Spawner, EachSpawnIsNumberedByTheCountSoFar) {
  auto* s = spawner_construct(::operator new(sizeof(Spawner)));
  EXPECT_EQ(s->spawn_count, 0);
  auto* a = dynamic_cast<ListedSpawner*>(spawner_spawn(s, 1, 2));
  auto* b = dynamic_cast<ListedSpawner*>(spawner_spawn(s, 1, 2));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->number, 0);
  EXPECT_EQ(b->number, 1);
  EXPECT_EQ(s->spawn_count, 2);
  spawner_send(s, 5);
  spawner_destroy(s, 1);
  world_object_delete(a, 1);
  world_object_delete(b, 1);
  handler_registry_release();
}

// The word members of a spawner.
std::vector<ValueBindingU32*> word_members(const Spawner* s) {
  std::vector<ValueBindingU32*> out;
  for (ObjectMember* m : s->members)
    if (auto* word = dynamic_cast<ValueBindingU32*>(m)) out.push_back(word);
  return out;
}

// The spawner made with the module's stamp (the first object of a fresh
// machine) carries its count as a watched word member; a later one has none.
TEST(Spawner, OnlyTheStampedSpawnerCarriesItsCount) {
  SessionContext machine;
  SessionContextScope scope(&machine);
  auto* stamped = spawner_construct(::operator new(sizeof(Spawner)));
  auto* later = spawner_construct(::operator new(sizeof(Spawner)));
  const std::vector<ValueBindingU32*> words = word_members(stamped);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->value_address(), &stamped->spawn_count);
  EXPECT_EQ(words[0]->flags & 0x01, 0x01);
  EXPECT_FALSE(words[0]->changed());
  stamped->spawn_count = 3;
  EXPECT_TRUE(words[0]->changed());
  EXPECT_TRUE(word_members(later).empty());
  spawner_destroy(later, 1);
  spawner_destroy(stamped, 1);
  handler_registry_release();
}

TEST(HandlerRegistry, OneEntryPerHandlerAndOneHandlerPerKey) {
  handler_registry_release();
  HandlerMap& map = handler_map();
  const uint32_t k1 = 11, k2 = 22;
  handler_register(&map, &handler_a, &k1, 0, "a", 1);
  handler_register(&map, &handler_a, &k2, 0, "a", 1);  // the same handler again
  EXPECT_EQ(handler_entry_list_get().size(), 1u);
  EXPECT_EQ(map.size(), 1u);
  handler_register(&map, &handler_b, &k1, 0, "b", 1);  // a taken key
  EXPECT_EQ(map.at(k1)->handler, &handler_a);
  EXPECT_EQ(handler_entry_create(&handler_a, &k2, 0, "a", 1), map.at(k1));
  handler_registry_release();
  EXPECT_TRUE(handler_entry_list_get().empty());
}

TEST(ModuleRegistrations, EachAddsItsDescriptorsOnce) {
  // The data's type install may have run them already: after the first
  // calls, calling again adds nothing.
  module_static_register_b();
  module_static_register_a();
  const uint32_t after = global_table_count();
  EXPECT_GE(after, 17u);
  module_static_register_b();
  module_static_register_a();
  EXPECT_EQ(global_table_count(), after);
}

TEST(Float8Object, TheEightFloatsAfterTheFirstWordOrZeros) {
  ByteWriter w;
  w.u32le(0xABCD);
  for (int i = 0; i < 8; ++i) w.f32le(float(i) + 0.5f);
  Float8Object* o = float8_object_create(nullptr, w.bytes());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->values[7], 7.5f);
  delete o;
  const std::vector<uint8_t> short_message(10, 1);
  float out[8];
  EXPECT_FALSE(float8_parse(nullptr, short_message, out));
  EXPECT_EQ(out[0], 0.0f);
}

}  // namespace
}  // namespace vantor
