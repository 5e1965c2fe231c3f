/*
 * Puts a fake world in place of the process-wide one for each test and takes it away again. SetUp
 * installs the arena, the services, the play field, the definition cache and the game data root,
 * and TearDown runs the world's own exit clean-up before it removes them. The fake services answer
 * name lookups from the test's maps and log the calls they get. Arena blocks hold plain pointers,
 * so a test must keep its records alive while their handles are in use.
 */
#include "world_fixture.h"

#include "entities/entity/entity.h"
#include "entities/rewards/reward_object.h"

#include "entities/exit_clear.h"
#include "platform/system/service_registry.h"
#include "support/game_root.h"

namespace vantor::test {

TestArena::TestArena() : previous_(data_arena_get()) {
  arena_.slots.reserve(256);
  data_arena_set(&arena_);
}
TestArena::~TestArena() { data_arena_set(previous_); }

DataHandle TestArena::add(void* record) {
  DataBlock block;
  block.serial = 1;
  block.data = record;
  block.slot = uint32_t(arena_.slots.size());
  arena_.slots.push_back(block);
  // The size is read after the push, so the handle's first number is one more than the block's
  // slot: the first record has slot 0 and handle number 1.
  return DataHandle{uint32_t(arena_.slots.size()), 1, 0};
}

DataHandle TestArena::stale(void* record) {
  DataHandle h = add(record);
  // The handle was made with serial 1, so a block serial of 2 no longer matches it.
  arena_.slots.back().serial = 2;
  return h;
}

DataHandle* FakeWorldServices::data_handle_find(DataHandle* out, const char* name) {
  auto it = name ? first.find(name) : first.end();
  *out = it == first.end() ? DataHandle{} : it->second;
  return out;
}

DataHandle* FakeWorldServices::data_handle_find_second(DataHandle* out, const char* name) {
  auto it = name ? second.find(name) : second.end();
  *out = it == second.end() ? DataHandle{} : it->second;
  return out;
}

void FakeWorldServices::kill_record_stats(const HitRecord* record, Entity* victim) {
  // The source is copied out now because the record may be gone when the test reads kills.
  kills.push_back({record, victim, record ? record->source : nullptr});
}

void FakeWorldServices::entity_queue_removal(WorldObject* object) {
  // The flag makes a repeated request do nothing, so an object is queued once.
  if (object->flags & kObjectQueued) return;
  object->flags |= kObjectQueued;
  queued.push_back(object);
}

void FakeWorldServices::obstacle_contacts(Vec4* position, Vec4* contact, float, ObstacleVisitor& visitor) {
  ++obstacle_walks;
  // Copied before the loop, because a touching obstacle overwrites *contact.
  contacts_given.push_back(*contact);
  for (FakeObstacle& o : obstacles) {
    if (!o.touches) continue;
    *position = o.push_to;
    *contact = o.normal;
    // Only its address travels: the entity layer never looks inside.
    visitor.contact(reinterpret_cast<ScriptProp*>(&o), o.armed);
  }
}

void WorldTest::SetUp() {
  arena = std::make_unique<TestArena>();
  services.field = &field;
  world_services_set(&services);
  play_field_shape = &field;
  if (!service_registry) service_registry_create();
  definition_cache_create(&cache);
  service_registry->slots[menu_service_slot] = &cache;
  ASSERT_TRUE(test::game_root_mount(root.path()));
}

void WorldTest::TearDown() {
  // Runs while the cache, services and field are still installed.
  world_exit_clear();
  definition_cache_destroy(&cache);
  service_registry->slots[menu_service_slot] = nullptr;
  test::game_root_unmount();
  play_field_shape = nullptr;
  world_services_set(nullptr);
  arena.reset();
}

void WorldTest::document(const std::string& name, const std::string& text) { root.write("objects/" + name + ".xml", text); }

int32_t listed_reward_units() {
  int32_t units = 0;
  // The list head is the node without an owner, so an empty list gives 0.
  for (const ObjectListNode* n = reward_list().next; n->owner; n = n->next)
    units += static_cast<const RewardObject*>(n->owner)->value;
  return units;
}

size_t listed_rewards() {
  size_t count = 0;
  for (const ObjectListNode* n = reward_list().next; n->owner; n = n->next) ++count;
  return count;
}

}  // namespace vantor::test
