/*
 * Maintains a group's child list and handler map, and turns a received creation message into a
 * game object. The destructor clears both containers without deleting what they point to, so
 * children and handlers must outlive their use here. Creation reads the serial and type key, finds
 * the handler, reads the record, makes the game object and then looks up the shared object
 * registered for it. Only that shared object takes over the record.
 */
#include "core/shared/object_group.h"

#include <cstring>
#include <new>

#include "core/objects/hashes.h"
#include "core/objects/vector_lists.h"
#include "core/shared/message_handler.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_member.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/shared/shared_object.h"

namespace vantor {

namespace sc = session_constants;

// The key is made from the whole name while the field is cut at its size, so two names that differ
// only after the cut look alike in name_view.
ObjectGroup::ObjectGroup(const char* group_name) : group_key(name_key(group_name)) {
  rate_meter_init(&meter);
  std::memset(name, 0, sizeof(name));
  // The field keeps at most its size of characters and no terminator then.
  if (group_name) std::memcpy(name, group_name, strnlen(group_name, sizeof(name)));
  // Registration comes last, when key, name and meter are already set. Without a session manager
  // the group is built but not registered.
  if (SessionManager* manager = session_manager_get()) registry_register_group(manager, this);
}

ObjectGroup::~ObjectGroup() {
  if (SessionManager* manager = session_context_current()->manager) registry_remove_group(manager, this);
  children.clear();
  children.shrink_to_fit();
  handlers.clear();
}

// The scan is bounded because a name that fills the field has no terminator.
std::string_view ObjectGroup::name_view() const { return std::string_view(name, strnlen(name, sizeof(name))); }

void group_delete(ObjectGroup* group, uint32_t flags) { destroy_with_flags(group, flags); }

void object_add_child(ObjectGroup* group, SharedObject* object) {
  if (object) list_add_once(group->children, object);
}

// A negative index converts to a huge one, so -1 also answers null.
SharedObject* replicated_class_value_at(const ObjectGroup* group, uint32_t index) {
  return index < group->children.size() ? group->children[index] : nullptr;
}

void group_remove_child(ObjectGroup* group, const SharedObject* object) {
  list_remove_first(group->children, object);
}

// The key is read from the handler now; changing its type_key later does not move the entry.
uint8_t group_add_handler(ObjectGroup* group, MessageHandler* handler) {
  if (!handler) return 0;
  return map_insert_if_absent(&group->handlers, handler->type_key, handler);
}

uint8_t map_insert_if_absent(HandlerMap* map, uint32_t key, MessageHandler* value) {
  // try_emplace leaves an existing entry alone and points at it, so one lookup serves all three
  // cases: new key, filled entry, empty entry.
  auto [it, inserted] = map->try_emplace(key, value);
  if (inserted) return 1;
  if (it->second) return 0;
  // An empty entry does not keep a later handler out.
  it->second = value;
  return 1;
}

void group_collect_owners(const ObjectGroup* group, std::vector<Destructible*>* out) {
  if (!out) return;
  for (SharedObject* child : group->children) {
    // The list is appended to, not cleared first, and an owner shared by two children appears
    // twice.
    if (child && child->owner) out->push_back(child->owner);
  }
}

void object_group_owner_lost(ObjectGroup* group, const SharedObject* object) { group->owner_lost(object->owner); }

CreationRecord* MessageHandler::creation_read(MessageStream* reader) {
  if (!reader->need(sc::kPayloadWireSize)) return nullptr;
  auto* record = new (std::nothrow) CreationRecord(nullptr);
  if (!record) {
    // The payload is stepped over even without a record, so the reader ends up past it.
    reader->skip(sc::kPayloadWireSize);
    return nullptr;
  }
  creation_record_read(record, reader, true);
  return record;
}

Destructible* replicated_class_create_from_message(ObjectGroup* group, MessageStream* reader, int32_t sender) {
  const uint32_t serial = reader->read_u32();
  const uint32_t type_key = reader->read_u32();
  if (reader->failed()) return nullptr;
  auto found = group->handlers.find(type_key);
  MessageHandler* creator = found == group->handlers.end() ? nullptr : found->second;
  if (!creator) return nullptr;
  CreationRecord* record = creator->creation_read(reader);
  // The record may be null here; deleting null does nothing, so one branch covers both failures.
  if (!record || reader->failed()) {
    delete record;
    return nullptr;
  }
  Destructible* game = creator->create(creation_record_payload(record), sender);
  SessionManager* manager = session_manager_get();
  SharedObject* shared = game && manager ? registry_find_by_owner(manager, game) : nullptr;
  if (!shared) {
    delete record;
    return nullptr;
  }
  // From here the record belongs to the shared object and must not be deleted in this function.
  object_set_identity(shared, record, type_key, serial);
  shared->flags |= sc::kFlagFullState;
  return game;
}

const RateMeter* static_record_get(const void* object) {
  static const RateMeter record{};
  return &record;
}

void noop_operation() {}

}  // namespace vantor
