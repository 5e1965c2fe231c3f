// The base of the game objects that carry a name and enter the program-wide
// object list while they live: every one is a listener of that list's
// notifications.
#pragma once

#include <cstdint>
#include <string>

#include "core/bases/kind_object.h"
#include "platform/threads/broadcast_listener.h"

namespace vantor {

class RegisteredObject : public Destructible, public BroadcastListener {
 public:
  RegisteredObject() = default;
  ~RegisteredObject() override = default;
  // What the list's notifier hands every listed object; nothing by default.
  void notify(uint32_t message) override {}

  std::string name;
};

}  // namespace vantor
