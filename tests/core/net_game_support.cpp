/*
 * Turns each call that reaches a game into a CallRecord the test can read back, and builds the
 * games, creators and machine sides around it. Static handlers get the game as a Destructible and
 * member handlers pass themselves; both end in record or record_bytes. Games come from a creator
 * answering a payload, or from NetWorld::make, and the maker owns them. A game captures the
 * current session context while it is constructed, so the machine's context has to be current
 * before one is made.
 */
#include "net_game.h"

#include <cstring>
#include <string>

#include "core/objects/hashes.h"
#include "core/shared/object_member.h"

namespace vantor::testing {

namespace {

// The cast is unchecked: the target must be a NetGame, which holds because register_as names the
// game itself as owner.
NetGame* as_game(Destructible* target) { return static_cast<NetGame*>(target); }

void record(Destructible* target, const char* method, std::vector<uint32_t> words, float real = 0.0f) {
  CallRecord r;
  r.method = method;
  r.words = std::move(words);
  r.real = real;
  as_game(target)->calls.push_back(std::move(r));
}

// Copies the bytes, so the record does not depend on the caller's buffer. The count is kept in
// words even when data is null, so null with a count of 3 gives words {3}, no bytes and null_bytes
// set.
void record_bytes(Destructible* target, const char* method, const uint8_t* data, uint32_t count) {
  CallRecord r;
  r.method = method;
  r.null_bytes = data == nullptr;
  if (data) r.bytes.assign(data, data + count);
  r.words.push_back(count);
  as_game(target)->calls.push_back(std::move(r));
}

std::vector<uint32_t> slot_words(const IdRecord& slots) {
  return std::vector<uint32_t>(std::begin(slots.words), std::end(slots.words));
}

}  // namespace

// The prefix keeps the game's methods in a key space of their own: "int_open" is hashed as
// "net_game.int_open". The temporary string lives until name_key has returned.
uint32_t NetGame::key(const char* method) { return name_key((std::string("net_game.") + method).c_str()); }

void NetGame::pair_open(Destructible* t, uint32_t a, uint32_t b) { record(t, "pair_open", {a, b}); }
void NetGame::pair_owner(Destructible* t, uint32_t a, uint32_t b) { record(t, "pair_owner", {a, b}); }
void NetGame::int_open(Destructible* t, uint32_t v) { record(t, "int_open", {v}); }
void NetGame::int_owner(Destructible* t, uint32_t v) { record(t, "int_owner", {v}); }
// A float argument goes into real and leaves words empty, so a test has to look there for it.
void NetGame::float_open(Destructible* t, float v) { record(t, "float_open", {}, v); }
void NetGame::float_owner(Destructible* t, float v) { record(t, "float_owner", {}, v); }
void NetGame::bytes_open(Destructible* t, const uint8_t* d, uint32_t n) { record_bytes(t, "bytes_open", d, n); }
void NetGame::bytes_owner(Destructible* t, const uint8_t* d, uint32_t n) { record_bytes(t, "bytes_owner", d, n); }
void NetGame::triple_open(Destructible* t, uint32_t a, uint32_t b, uint32_t c) { record(t, "triple_open", {a, b, c}); }
void NetGame::triple_owner(Destructible* t, uint32_t a, uint32_t b, uint32_t c) { record(t, "triple_owner", {a, b, c}); }
void NetGame::none_open(Destructible* t) { record(t, "none_open", {}); }
void NetGame::none_owner(Destructible* t) { record(t, "none_owner", {}); }
void NetGame::word_open(uint32_t v) { record(this, "word_open", {v}); }
void NetGame::word_owner(uint32_t v) { record(this, "word_owner", {v}); }
void NetGame::real_open(float v) { record(this, "real_open", {}, v); }
void NetGame::real_owner(float v) { record(this, "real_owner", {}, v); }
void NetGame::slots_open(IdRecord slots) { record(this, "slots_open", slot_words(slots)); }
void NetGame::slots_owner(IdRecord slots) { record(this, "slots_owner", slot_words(slots)); }

void NetGame::acquired(Destructible* owner, uint32_t result) { as_game(owner)->acquires += 1; }
void NetGame::released(Destructible* owner, uint32_t result) { as_game(owner)->releases += 1; }

// Each NetGame constructor runs this, so the same keys are registered again for a second game. A
// key here must be built from the same name a test passes to NetGame::key, or the test will look
// up a different method.
void net_game_register_methods() {
  MethodTypeMap* map = static_map_get();
  const auto k = [](const char* name) { return NetGame::key(name); };
  // One variable serves all the registrations, which take its address, so it must be assigned anew
  // before each call. The argument after it is 0 for the open methods and 1 for the owner ones.
  uint32_t key = 0;
  key = k("pair_open");
  remote_method_register_int2(map, &NetGame::pair_open, &key, 0, "pair_open", 1);
  key = k("pair_owner");
  remote_method_register_int2(map, &NetGame::pair_owner, &key, 1, "pair_owner", 1);
  key = k("int_open");
  remote_method_register_int(map, &NetGame::int_open, &key, 0, "int_open", 0);
  key = k("int_owner");
  remote_method_register_int(map, &NetGame::int_owner, &key, 1, "int_owner", 1);
  key = k("float_open");
  remote_method_register_float(map, &NetGame::float_open, &key, 0, "float_open", 1);
  key = k("float_owner");
  remote_method_register_float(map, &NetGame::float_owner, &key, 1, "float_owner", 0);
  key = k("bytes_open");
  remote_method_register_bytes(map, &NetGame::bytes_open, &key, 0, "bytes_open", 1);
  key = k("bytes_owner");
  remote_method_register_bytes(map, &NetGame::bytes_owner, &key, 1, "bytes_owner", 1);
  key = k("triple_open");
  remote_method3_register(map, &NetGame::triple_open, &key, 0, "triple_open", 1);
  key = k("triple_owner");
  remote_method3_register(map, &NetGame::triple_owner, &key, 1, "triple_owner", 1);
  key = k("none_open");
  remote_method0_register(map, &NetGame::none_open, &key, 0, "none_open", 1);
  key = k("none_owner");
  remote_method0_register(map, &NetGame::none_owner, &key, 1, "none_owner", 1);
  key = k("word_open");
  // The member function is a template argument, so it is bound at compile time and the map
  // receives a reference made for that one method.
  member_method_register_a(map, member_method_reference<&NetGame::word_open>(), &key, 0, "word_open", 1);
  key = k("word_owner");
  member_method_register_a(map, member_method_reference<&NetGame::word_owner>(), &key, 1, "word_owner", 1);
  key = k("real_open");
  member_method_register_b(map, member_method_reference<&NetGame::real_open>(), &key, 0, "real_open", 1);
  key = k("real_owner");
  member_method_register_b(map, member_method_reference<&NetGame::real_owner>(), &key, 1, "real_owner", 1);
  key = k("slots_open");
  member_method_register_c(map, member_method_reference<&NetGame::slots_open>(), &key, 0, "slots_open", 1);
  key = k("slots_owner");
  member_method_register_c(map, member_method_reference<&NetGame::slots_owner>(), &key, 1, "slots_owner", 1);
}

NetGame::NetGame() {
  net_game_register_methods();
  // The members are given the addresses of the game's own fields. shared is declared after those
  // fields and is therefore destroyed before them. Games on different machines have to attach
  // their children in the same order to have the same layout.
  object_attach_child(&shared, new ByteMember(&health, true));
  object_attach_child(&shared, new ByteMember(&ammo, true));
  object_attach_child(&shared, new ByteMember(&colour, false));
  value = object_child_record_create(&shared, &NetGame::acquired, &NetGame::released, 1.0f);
  // The lambda captures nothing and finds its game through the owner argument, which is the one
  // passed in register_as.
  object_set_listener(&shared, [](Destructible* owner, MessageStream*) { as_game(owner)->created_notices += 1; });
}

// The body runs before any member is destroyed, so shared is torn down with the game's home
// context current. hold is the first member and so the last destroyed; its destructor then puts
// the previous context back. Moving hold below shared would restore the context too early.
NetGame::~NetGame() { hold.enter(); }

// Id 999 registers without a primary value, id 1000 with one.
void NetGame::register_as(int32_t slot, uint32_t id) {
  object_register_named(&shared, this, kNetGameName, slot, id, id >= kPrimaryIds);
}

namespace {
// Kept at namespace scope because the handler is given its address, which must not point at a
// local of the constructor.
const uint32_t kNetGameCreatorKey = CreationRecord::class_type_key();
}  // namespace

NetGameCreator::NetGameCreator() : MessageHandler(&kNetGameCreatorKey) {}

// The id is the low 32 bits of the payload's value, so 0x100000005 becomes 5. The creator keeps
// the game and hands out a plain pointer; that pointer stays good when made grows, because the
// vector moves the unique_ptr and not the game.
Destructible* NetGameCreator::create(const PeerDescriptor* payload, int32_t slot) {
  auto game = std::make_unique<NetGame>();
  game->register_as(slot, uint32_t(payload->value));
  made.push_back(std::move(game));
  return made.back().get();
}

// The scope comes first so that the group and the creator are both constructed in the machine's
// context.
GameSide::GameSide(SessionContext* machine_context) : context(machine_context) {
  SessionContextScope scope(context);
  group = std::make_unique<NetGameGroup>();
  creator = std::make_unique<NetGameCreator>();
  group_add_handler(group.get(), creator.get());
}

// The resets are explicit because members are destroyed after the body, when the scope has already
// ended. The creator goes first and takes its games with it while their group still exists.
GameSide::~GameSide() {
  SessionContextScope scope(context);
  creator.reset();
  group.reset();
}

PeerDescriptor net_game_payload(uint64_t id) {
  PeerDescriptor p;
  // Nine characters are copied, without the terminator.
  std::memcpy(p.head, "net pilot", 9);
  for (uint32_t i = 0; i < 4; ++i) p.data[i] = uint8_t(0xC0 + i);
  p.data_length = 4;
  p.value = id;
  return p;
}

NetWorld::NetWorld(int machines) : hub(machines) {
  for (int i = 0; i < machines; ++i) sides.push_back(std::make_unique<GameSide>(&hub.machine(i).context));
}

// Games made outside replication go before the sides, while their groups still exist. The hub is
// the first member and is destroyed last, so the contexts outlive both.
NetWorld::~NetWorld() {
  games.clear();
  sides.clear();
}

// The game is not added to games, so the caller must not delete it or expect the world to hold it
// there. A null result stays null through the cast.
NetGame* NetWorld::create(int machine, uint64_t id) {
  SessionContextScope scope(context(machine));
  const PeerDescriptor payload = net_game_payload(id);
  return static_cast<NetGame*>(object_create_from_payload(sides[size_t(machine)]->group.get(), &payload));
}

// The scope must precede the construction, since that is when the game captures its home context.
NetGame* NetWorld::make(int machine, int32_t slot, uint32_t id) {
  SessionContextScope scope(context(machine));
  games.push_back(std::make_unique<NetGame>());
  games.back()->register_as(slot, id);
  return games.back().get();
}

std::vector<const WireRecord*> NetWorld::sent_by(int from, uint8_t type) const {
  std::vector<const WireRecord*> out;
  for (const auto& r : hub.wire) {
    // An empty record is ruled out before its first byte is compared with the type. The pointers
    // refer into hub.wire, so read them before more traffic changes it.
    if (r.from == from && !r.bytes.empty() && r.bytes[0] == type) out.push_back(&r);
  }
  return out;
}

}  // namespace vantor::testing
