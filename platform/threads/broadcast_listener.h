// The program-wide listener list: objects that want the broadcast message
// values the request module and the front end send.
#pragma once

#include <cstdint>

namespace vantor {

class BroadcastListener {
 public:
  virtual ~BroadcastListener() = default;
  virtual void notify(uint32_t message) = 0;
};

// Appends the listener unless it is listed already; true when appended.
bool request_listener_add(BroadcastListener* listener);
// Removes the first occurrence; true when one was found.
bool pointer_list_remove(BroadcastListener* listener);
// Notifies every listed listener, front to back; one appended by a listener
// during the walk is notified in the same walk.
void request_listener_notify(uint32_t message);
// Listeners listed now.
uint32_t request_listener_count();

}  // namespace vantor
