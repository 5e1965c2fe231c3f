// Hands whole session messages to the receive path of a manager that holds
// registered objects (a peer's, a local one with a primary value, one nobody
// owns), a group with a creator, plain and member methods and arbitrated
// values. The input is a run of frames {transport sender slot (signed byte),
// block length (u16 little-endian), block}; each block is copied into a
// buffer of exactly its size, so a read past it is caught.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/session/arbitrated_value.h"
#include "core/objects/hashes.h"
#include "core/shared/member_methods.h"
#include "core/shared/message_handler.h"
#include "core/shared/object_group.h"
#include "core/shared/object_member.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "sink_members.h"
#include "core/shared/shared_object.h"
#include "core/network/net_memory.h"

namespace {

using namespace vantor;

// Each input rebuilds the whole setting: a context whose clock the loop moves, a manager with
// three occupied slots of which slot 1 is local, a group with its creator, and three registered
// games. Every frame then goes through session_receive_message, followed by a manager step at a
// later time. The calls that messages can reach are the handlers of FuzzGame, which fold their
// arguments into sum, and FuzzCreator, which registers further games. Only the method
// registrations carry over from one input to the next.
constexpr char kGroupName[] = "fuzz_game";

using fuzz::SinkMember;

// Accepts what is sent and forgets it; member 0 hosts.
class SinkSession : public NetworkSession {
 public:
  SinkSession() {
    for (uint32_t i = 0; i < 3; ++i) ref_ptr_reset(&members[i], new SinkMember(0xF0 + i));
  }
  ~SinkSession() override {
    for (RefHolder& m : members) ref_release(&m);
  }
  int32_t member_count() const override { return 3; }
  // Any index outside 0 to 2 leaves the holder empty instead of reading past members; what it held
  // is released before the pointer is dropped.
  void member_at(RefHolder* out, int32_t i) override {
    if (i < 0 || i > 2) {
      ref_release(out);
      out->object = nullptr;
      return;
    }
    ref_ptr_assign(out, &members[i]);
  }
  void selected_member(RefHolder* out) override { member_at(out, 0); }
  int32_t local_member_index() const override { return 1; }
  int32_t state_word() const override { return 5; }
  uint32_t host_role() const override { return 1; }
  void add_listener(NetworkSessionListener*) override {}
  void select_member(int32_t) override {}
  void close() override {}
  // The answer depends on the length alone: 1280 bytes are accepted, 1281 refused.
  bool send_all(const uint8_t*, uint32_t length, bool) override { return length <= 1280; }
  RefHolder members[3];
};

class FuzzGame : public Destructible {
 public:
  FuzzGame() {
    // The members are given addresses of bytes inside this object, so a game has to stay where it
    // was built.
    object_attach_child(&shared, new ByteMember(&a, true));
    object_attach_child(&shared, new ByteMember(&b, true));
    object_attach_child(&shared, new ByteMember(&c, false));
    object_child_record_create(&shared, nullptr, nullptr, 0.5f);
  }
  // The cast holds because every owner registered in this target is a FuzzGame. sum is unsigned,
  // so it may wrap.
  static void int2(Destructible* t, uint32_t x, uint32_t y) { static_cast<FuzzGame*>(t)->sum += x + y; }
  static void one(Destructible* t, uint32_t x) { static_cast<FuzzGame*>(t)->sum += x; }
  static void real(Destructible* t, float) { static_cast<FuzzGame*>(t)->sum += 1; }
  // Reads all n bytes, so a count larger than the data behind d shows up as a bad read.
  static void bytes(Destructible* t, const uint8_t* d, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) static_cast<FuzzGame*>(t)->sum += d[i];
  }
  void word(uint32_t x) { sum += x; }
  void fraction(float) { sum += 1; }
  void table(IdRecord r) { sum += r.words[7]; }

  uint8_t a = 0, b = 0, c = 0;
  uint32_t sum = 0;
  // Declared after the bytes its children point at, so it is destroyed before them.
  SharedObject shared;
};

void register_methods() {
  // The fuzzer calls the entry point many times in one process; without this flag each input would
  // register the same seven methods again.
  static bool done = false;
  if (done) return;
  done = true;
  MethodTypeMap* map = static_map_get();
  uint32_t k = name_key("fuzz.int2");
  remote_method_register_int2(map, &FuzzGame::int2, &k, 0, "int2", 1);
  k = name_key("fuzz.one");
  remote_method_register_int(map, &FuzzGame::one, &k, 1, "one", 1);
  k = name_key("fuzz.real");
  remote_method_register_float(map, &FuzzGame::real, &k, 0, "real", 0);
  k = name_key("fuzz.bytes");
  remote_method_register_bytes(map, &FuzzGame::bytes, &k, 0, "bytes", 1);
  k = name_key("fuzz.word");
  member_method_register_a(map, member_method_reference<&FuzzGame::word>(), &k, 1, "word", 1);
  k = name_key("fuzz.fraction");
  member_method_register_b(map, member_method_reference<&FuzzGame::fraction>(), &k, 0, "fraction", 1);
  k = name_key("fuzz.table");
  member_method_register_c(map, member_method_reference<&FuzzGame::table>(), &k, 0, "table", 1);
}

const uint32_t kCreatorKey = CreationRecord::class_type_key();

class FuzzCreator : public MessageHandler {
 public:
  FuzzCreator() : MessageHandler(&kCreatorKey) {}
  Destructible* create(const PeerDescriptor* payload, int32_t slot) override {
    // Bounds what one input can allocate: the ninth request gets null, which the receive path has
    // to cope with.
    if (made.size() >= 8) return nullptr;
    made.push_back(std::make_unique<FuzzGame>());
    // The payload picks both the number and the last flag: 6 registers as 6 with false, 7 as 7
    // with true. It may also repeat a number already taken, such as 5 to 7 below.
    object_register_named(&made.back()->shared, made.back().get(), kGroupName, slot, uint32_t(payload->value),
                          (payload->value & 1) != 0);
    return made.back().get();
  }
  // Owns the games that create hands out as plain pointers; unique_ptr keeps their addresses fixed
  // when the vector grows.
  std::vector<std::unique_ptr<FuzzGame>> made;
};

}  // namespace

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  register_methods();
  uint32_t now = 100000;
  SessionContext context;
  // Captured by reference, so advancing now in the loop moves the context's clock.
  context.tick_ms = [&now] { return now; };
  SinkSession session;
  {
    // Opened first in this block, so the games, creator and group are destroyed while the scope is
    // still in place.
    SessionContextScope scope(&context);
    SessionManager* manager = session_manager_get();
    if (!manager) return 0;
    session_manager_attach_session(manager, &session);
    for (int32_t slot = 0; slot < 3; ++slot) {
      RefHolder member;
      session.member_at(&member, slot);
      session_manager_slot_occupied(manager, slot, slot == 1, &member);
    }
    manager->joined = 1;
    ObjectGroup group(kGroupName);
    FuzzCreator creator;
    group_add_handler(&group, &creator);
    FuzzGame remote, local, shared_by_none;
    object_register_named(&remote.shared, &remote, kGroupName, 0, 5, false);
    object_register_named(&local.shared, &local, kGroupName, 1, 6, true);
    object_register_named(&shared_by_none.shared, &shared_by_none, kGroupName, -1, 7, false);

    size_t at = 0;
    while (at + 3 <= size) {
      // The signed byte gives -128 to 127, so senders outside the three slots are tried too: FF is
      // -1.
      const int32_t sender = int8_t(data[at]);
      const size_t length = size_t(data[at + 1]) | (size_t(data[at + 2]) << 8);
      at += 3;
      // at never exceeds size here, so the subtraction cannot wrap. A frame claiming more than is
      // left ends the run; a length of 0 is still delivered as an empty block.
      if (length > size - at) break;
      std::vector<uint8_t> block(data + at, data + at + length);
      at += length;
      const uint32_t used = session_receive_message(block.data(), uint32_t(block.size()), sender);
      // Catches a wrong consumed count even when no byte past the block was touched.
      if (used > block.size()) __builtin_trap();
      now += 37;
      session_manager_step(manager);
    }
    session_manager_step_peers(manager);
    // Otherwise the created games would outlive the three local ones, since creator is destroyed
    // after them.
    creator.made.clear();
  }
  return 0;
}
