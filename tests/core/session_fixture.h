// Test machines of a session in one process: each has its own context with
// a hand-driven tick, an object group named after the test game, and a
// creator that makes test games for it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/bases/kind_object.h"
#include "core/shared/message_handler.h"
#include "core/shared/object_group.h"
#include "core/shared/object_member.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/shared/shared_object.h"

namespace vantor::testing {

inline constexpr char kTestGameName[] = "test_game";

// Counts the handler's notifications.
class CountingListener : public ObjectListener {
 public:
  explicit CountingListener(int* count) : count_(count) {}
  void notify(Destructible* owner, MessageStream* stream) override { *count_ += 1; }

 private:
  int* count_;
};

// A game object with two watched byte members and one plain one; its shared
// object's members stand in the order ammo, health, colour.
class TestGame : public Destructible {
 public:
  TestGame();
  // Registers with the test game's base name; the id tells games apart.
  void register_as(int32_t slot, uint32_t id);

  uint8_t health = 0;
  uint8_t ammo = 0;
  uint8_t colour = 0;
  int notified = 0;
  SharedObject shared;
};

// Makes test games from creation payloads: the payload's value is the id.
class TestGameCreator : public MessageHandler {
 public:
  TestGameCreator();
  Destructible* create(const PeerDescriptor* payload, int32_t slot) override;

  // Answers null once when set.
  bool refuse = false;
  // Makes games without registering them.
  bool leave_unregistered = false;
  std::vector<std::unique_ptr<TestGame>> made;
};

class TestMachine {
 public:
  // A machine whose local slot is placed and present.
  explicit TestMachine(int32_t local_slot);
  ~TestMachine();
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  SessionManager* manager() { return context.manager; }

  SessionContext context;
  uint32_t now = 5000;
  std::unique_ptr<ObjectGroup> group;
  std::unique_ptr<TestGameCreator> creator;
};

PeerDescriptor test_payload(uint64_t id, const char* name);

}  // namespace vantor::testing
