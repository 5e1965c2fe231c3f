// Hands arbitrary bytes to the receive side of the shared objects: a creation
// message through a group's creator, the refresh of an existing object, its
// member entries and a creation payload. Byte 0 is the entry count, byte 1
// the sender's slot; the rest is the message body. No read may pass the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/shared/message_handler.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_group.h"
#include "core/shared/object_member.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/shared/shared_object.h"
#include "core/network/net_memory.h"

namespace {

using namespace vantor;

constexpr char kGroupName[] = "fuzz_game";

class FuzzGame : public Destructible {
 public:
  FuzzGame() {
    object_attach_child(&shared, new ByteMember(&a, true));
    object_attach_child(&shared, new ByteMember(&b, true));
    object_attach_child(&shared, new ByteMember(&c, false));
  }
  uint8_t a = 0, b = 0, c = 0;
  SharedObject shared;
};

const uint32_t kCreatorKey = CreationRecord::class_type_key();

class FuzzCreator : public MessageHandler {
 public:
  FuzzCreator() : MessageHandler(&kCreatorKey) {}
  Destructible* create(const PeerDescriptor* payload, int32_t slot) override {
    made.push_back(std::make_unique<FuzzGame>());
    object_register_named(&made.back()->shared, made.back().get(), kGroupName, slot, uint32_t(payload->value),
                          false);
    return made.back().get();
  }
  std::vector<std::unique_ptr<FuzzGame>> made;
};

void check(const MessageStream& s) {
  if (s.position > s.end) __builtin_trap();
}

}  // namespace

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t count = data[0];
  const int32_t sender = int8_t(data[1]);
  const uint8_t* body = data + 2;
  const size_t length = size - 2;

  SessionContext context;
  SessionContextScope scope(&context);
  SessionManager* manager = session_manager_get();
  if (!manager) return 0;
  manager->local_slot = 1;
  manager->slot_present[0] = manager->slot_present[1] = 1;
  {
    ObjectGroup group(kGroupName);
    FuzzCreator creator;
    group_add_handler(&group, &creator);
    PeerDescriptor seed_payload;
    seed_payload.value = 0xFFFFFFFFu;
    FuzzGame existing;
    object_register_named(&existing.shared, &existing, kGroupName, 0, 0xFFFFFFFEu, false);
    object_set_creation(&existing.shared, new CreationRecord(&seed_payload), kCreatorKey);

    MessageStream create = MessageStream::reader(body, length);
    (void)create.read_u32();
    if (Destructible* made = replicated_class_create_from_message(&group, &create, sender)) {
      if (SharedObject* shared = registry_find_by_owner(manager, made)) object_read_members(shared, &create, count);
    }
    check(create);

    MessageStream refresh = MessageStream::reader(body, length);
    (void)refresh.read_u32();
    object_header_read(&existing.shared, &refresh, count);
    check(refresh);

    MessageStream entries = MessageStream::reader(body, length);
    object_read_members(&existing.shared, &entries, count);
    check(entries);

    MessageStream payload = MessageStream::reader(body, length);
    CreationRecord record(nullptr);
    creation_record_read(&record, &payload, (count & 1) != 0);
    check(payload);

    // What was received goes out again within its own measure.
    uint8_t out[1280];
    MessageStream writer = MessageStream::writer(out, sizeof(out));
    object_write_state(&existing.shared, &writer);
    if (writer.written() > sizeof(out)) __builtin_trap();
  }
  return 0;
}
