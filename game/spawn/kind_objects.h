// The game services' kind factory and the small operations its classes and
// the module's notification listener share.
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"
#include "online/platform/notification_hub.h"

namespace vantor {

// An object that says which kind of object the factory makes for it.
class KindSource {
 public:
  virtual ~KindSource() = default;
  virtual int32_t kind() const = 0;
};

class KindObject0 : public KindObject {};
class KindObject1 : public KindObject {
 public:
  uint32_t words[2] = {};
};
class KindObject2 : public KindObject {};
class KindObject4 : public KindObject {
 public:
  uint32_t words[4] = {};
};
class KindObject5 : public KindObject {};

// Kind 3 is a front-end class; the front end installs its maker at start-up.
using KindObjectMaker = KindObject* (*)();
void kind3_maker_set(KindObjectMaker make);

// The factory argument is not used. Kinds 0 to 5 make their object; any
// other kind, a null source, a missing maker or no memory give null.
KindObject* kind_object_create(void* factory, const KindSource* source);
void kind_object_destroy(KindObject* object, uint32_t flags);
// Deletes any of the game's objects; null does nothing.
void delete_through_destructor(Destructible* object);

struct WordBlock {
  uint32_t words[8];
};
void word_block_clear(WordBlock* record);

class ModuleNotificationListener : public NotificationListener {
 public:
  void on_notification(uint32_t id, uint32_t param) override;
};
void module_listener_destruct(ModuleNotificationListener* listener);
void module_listener_delete(ModuleNotificationListener* listener, uint32_t flags);

// The operation the module's classes use where they have nothing to do.
void module_empty_operation(void* object);

}  // namespace vantor
