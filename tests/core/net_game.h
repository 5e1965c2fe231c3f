// A networked test game: two watched byte members and a plain one, two
// remote methods of every plain and member signature (the second of each
// authority-only), and one arbitrated value. Each game keeps the context of
// the machine it was made on and tears its shared object down there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/session/arbitrated_value.h"
#include "core/shared/member_methods.h"
#include "core/shared/message_handler.h"
#include "core/shared/object_group.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_context.h"
#include "core/shared/shared_object.h"
#include "support/loopback_hub.h"

namespace vantor {
class SessionManager;
}

namespace vantor::testing {

inline constexpr char kNetGameName[] = "net_game";

// Makes a context current from the owner's destructor body until the owner's
// last member is gone.
class ContextHold {
 public:
  ContextHold() : home_(session_context_current()) {}
  ~ContextHold() {
    if (entered_) session_context_set(previous_);
  }
  void enter() {
    previous_ = session_context_set(home_);
    entered_ = true;
  }
  SessionContext* home() const { return home_; }

 private:
  SessionContext* home_;
  SessionContext* previous_ = nullptr;
  bool entered_ = false;
};

struct CallRecord {
  std::string method;
  std::vector<uint32_t> words;
  float real = 0.0f;
  std::vector<uint8_t> bytes;
  bool null_bytes = false;
};

class NetGame : public Destructible {
 public:
  NetGame();
  ~NetGame() override;
  // Registers under the game's base name; the id tells games apart. Ids
  // from kPrimaryIds on get a primary value: the slot holding it owns them.
  void register_as(int32_t slot, uint32_t id);
  static constexpr uint32_t kPrimaryIds = 1000;

  static void pair_open(Destructible* target, uint32_t a, uint32_t b);
  static void pair_owner(Destructible* target, uint32_t a, uint32_t b);
  static void int_open(Destructible* target, uint32_t v);
  static void int_owner(Destructible* target, uint32_t v);
  static void float_open(Destructible* target, float v);
  static void float_owner(Destructible* target, float v);
  static void bytes_open(Destructible* target, const uint8_t* data, uint32_t count);
  static void bytes_owner(Destructible* target, const uint8_t* data, uint32_t count);
  static void triple_open(Destructible* target, uint32_t a, uint32_t b, uint32_t c);
  static void triple_owner(Destructible* target, uint32_t a, uint32_t b, uint32_t c);
  static void none_open(Destructible* target);
  static void none_owner(Destructible* target);
  void word_open(uint32_t v);
  void word_owner(uint32_t v);
  void real_open(float v);
  void real_owner(float v);
  void slots_open(IdRecord slots);
  void slots_owner(IdRecord slots);

  static void acquired(Destructible* owner, uint32_t result);
  static void released(Destructible* owner, uint32_t result);

  // The method keys.
  static uint32_t key(const char* method);

  ContextHold hold;
  uint8_t health = 0;
  uint8_t ammo = 0;
  uint8_t colour = 0;
  std::vector<CallRecord> calls;
  int acquires = 0;
  int releases = 0;
  int created_notices = 0;
  ArbitratedValue* value = nullptr;
  SharedObject shared;
};

// Registers every method of the game once.
void net_game_register_methods();

// Makes games from creation payloads for the sender's slot; the payload's
// value is the id.
class NetGameCreator : public MessageHandler {
 public:
  NetGameCreator();
  Destructible* create(const PeerDescriptor* payload, int32_t slot) override;
  NetGame* game(size_t i) { return i < made.size() ? made[i].get() : nullptr; }

  std::vector<std::unique_ptr<NetGame>> made;
};

// The game's group; it remembers the owners it lost.
class NetGameGroup : public ObjectGroup {
 public:
  NetGameGroup() : ObjectGroup(kNetGameName) {}
  void owner_lost(Destructible* owner) override { lost.push_back(owner); }

  std::vector<Destructible*> lost;
};

// One machine's game side: the group of the game and its creator, made and
// torn down in the machine's context.
class GameSide {
 public:
  explicit GameSide(SessionContext* context);
  ~GameSide();

  SessionContext* context;
  std::unique_ptr<NetGameGroup> group;
  std::unique_ptr<NetGameCreator> creator;
};

PeerDescriptor net_game_payload(uint64_t id);

// A hub whose machines each have the game's group and creator.
struct NetWorld {
  explicit NetWorld(int machines);
  ~NetWorld();
  SessionManager* m(int i) { return hub.manager(i); }
  SessionContext* context(int i) { return &hub.machine(i).context; }
  // The i-th game the machine's creator made from a received creation.
  NetGame* received(int machine, size_t i = 0) { return sides[size_t(machine)]->creator->game(i); }
  // A game the machine makes from a payload, as the creation of a local object.
  NetGame* create(int machine, uint64_t id);
  // A game made and registered on the machine outside replication; the world keeps it.
  NetGame* make(int machine, int32_t slot, uint32_t id);
  std::vector<const WireRecord*> sent_by(int from, uint8_t type) const;

  LoopbackHub hub;
  std::vector<std::unique_ptr<GameSide>> sides;
  std::vector<std::unique_ptr<NetGame>> games;
};

}  // namespace vantor::testing
