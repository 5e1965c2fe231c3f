#include "platform/threads/broadcast_listener.h"

#include <algorithm>
#include <vector>

namespace vantor {

namespace {
std::vector<BroadcastListener*>& listeners() {
  static std::vector<BroadcastListener*> list;
  return list;
}
}  // namespace

bool request_listener_add(BroadcastListener* listener) {
  auto& list = listeners();
  if (std::find(list.begin(), list.end(), listener) != list.end()) return false;
  list.push_back(listener);
  return true;
}

bool pointer_list_remove(BroadcastListener* listener) {
  auto& list = listeners();
  auto it = std::find(list.begin(), list.end(), listener);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void request_listener_notify(uint32_t message) {
  auto& list = listeners();
  // Indexed, with the size read again after every call: a listener may add
  // another (or remove itself) while it is notified.
  for (size_t i = 0; i < list.size(); ++i) {
    if (BroadcastListener* l = list[i]) l->notify(message);
  }
}

uint32_t request_listener_count() { return uint32_t(listeners().size()); }

}  // namespace vantor
