/*
 * Builds the test games and the single machines that session tests run on. A machine's constructor
 * makes its context current before it fetches the manager, places the local slot and adds the
 * creator to the group. The creator then turns payloads into games it owns, so the pointers it
 * returns last only as long as the creator.
 */
#include "session_fixture.h"

#include <cstring>

namespace vantor::testing {

TestGame::TestGame() {
  object_attach_child(&shared, new ByteMember(&health, true));
  object_attach_child(&shared, new ByteMember(&ammo, true));
  object_attach_child(&shared, new ByteMember(&colour, false));
  shared.handler = new CountingListener(&notified);
}

void TestGame::register_as(int32_t slot, uint32_t id) {
  object_register_named(&shared, this, kTestGameName, slot, id, false);
}

namespace {
const uint32_t kCreatorKey = CreationRecord::class_type_key();
}  // namespace

TestGameCreator::TestGameCreator() : MessageHandler(&kCreatorKey) {}

Destructible* TestGameCreator::create(const PeerDescriptor* payload, int32_t slot) {
  if (refuse) {
    refuse = false;
    return nullptr;
  }
  auto game = std::make_unique<TestGame>();
  if (!leave_unregistered) game->register_as(slot, uint32_t(payload->value));
  made.push_back(std::move(game));
  return made.back().get();
}

TestMachine::TestMachine(int32_t local_slot) {
  context.tick_ms = [this] { return now; };
  SessionContextScope scope(&context);
  SessionManager* m = session_manager_get();
  m->local_slot = local_slot;
  // The unsigned cast turns a negative slot into a huge number, so one comparison keeps both -1
  // and 8 from writing a flag.
  if (uint32_t(local_slot) < 8) m->slot_present[local_slot] = 1;
  group = std::make_unique<ObjectGroup>(kTestGameName);
  creator = std::make_unique<TestGameCreator>();
  group_add_handler(group.get(), creator.get());
}

TestMachine::~TestMachine() {
  SessionContextScope scope(&context);
  // The creator goes before the group it was added to, while the context is still current.
  creator.reset();
  group.reset();
}

PeerDescriptor test_payload(uint64_t id, const char* name) {
  PeerDescriptor p;
  std::strncpy(reinterpret_cast<char*>(p.head), name, sizeof(p.head) - 1);
  for (uint32_t i = 0; i < 6; ++i) p.data[i] = uint8_t(0xA0 + i);
  p.data_length = 6;
  p.value = id;
  return p;
}

}  // namespace vantor::testing
