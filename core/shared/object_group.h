// A named group of shared objects: every object registered with the group's
// name as its base name joins it, so the objects of one kind for the eight
// slots form one group. The group also files its message handlers (the
// creators among them) by type key, and the session manager finds it by key.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "core/bases/kind_object.h"
#include "core/session/rate_meter.h"
#include "core/session/session_constants.h"

namespace vantor {

class MessageHandler;
class MessageStream;
class SharedObject;

using HandlerMap = std::map<uint32_t, MessageHandler*>;

class ObjectGroup : public Destructible {
 public:
  // Keyed by the whole name; the name field keeps its first 32 characters.
  // The group registers itself with the session manager.
  explicit ObjectGroup(const char* name);
  // group_destruct: leaves the session manager; handlers and children are
  // not the group's to delete.
  ~ObjectGroup() override;

  // A slot emptied and one of the group's objects lost its owner there.
  virtual void owner_lost(Destructible* owner) {}

  // The name as stored: up to 32 characters, not terminated at 32.
  std::string_view name_view() const;

  HandlerMap handlers;
  uint32_t group_key;
  std::vector<SharedObject*> children;
  char name[session_constants::kGroupNameSize];
  RateMeter meter;
};

// The deleting destructor.
void group_delete(ObjectGroup* group, uint32_t flags);

// Appends an object unless it is null or already a child.
void object_add_child(ObjectGroup* group, SharedObject* object);
// The child at the index (taken unsigned), or null.
SharedObject* replicated_class_value_at(const ObjectGroup* group, uint32_t index);
// Removes that very object when it is a child; later children move down.
void group_remove_child(ObjectGroup* group, const SharedObject* object);
// Files the handler under its type key unless one is filed there already.
uint8_t group_add_handler(ObjectGroup* group, MessageHandler* handler);
// 0 when the key holds a handler already; otherwise the handler is filed
// (also over an empty entry) and the answer is 1.
uint8_t map_insert_if_absent(HandlerMap* map, uint32_t key, MessageHandler* value);
// Appends the non-null owners of the children, in child order.
void group_collect_owners(const ObjectGroup* group, std::vector<Destructible*>* out);
void object_group_owner_lost(ObjectGroup* group, const SharedObject* object);

// The message path of creation: the serial and the type key, then the
// creation data for the handler filed under the key, which makes the game
// object for the sender's slot. The shared object the game object registered
// takes the record, the serial and the type key. Answers the game object,
// or null with nothing of a record left.
Destructible* replicated_class_create_from_message(ObjectGroup* group, MessageStream* reader, int32_t sender);

// A fixed record of zeros shared by the layer's classes.
const RateMeter* static_record_get(const void* object);
// The empty body of operations that do nothing.
void noop_operation();

}  // namespace vantor
