/*
 * Keeps three listener lists behind one lock and delivers posts to them on the posting thread. Bit
 * n of a mask selects list n for both registering and posting, so mask 5 means lists 0 and 2, and
 * higher bits are ignored. The lists hold plain pointers; a listener's destructor takes it out.
 */
#include "online/platform/notification_hub.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace vantor {

namespace {

constexpr int kAreaCount = 3;

struct NotificationHub {
  // Recursive because on_notification runs with the lock held and may itself register, unregister
  // or post.
  std::recursive_mutex lock;
  std::vector<NotificationListener*> lists[kAreaCount];
};

NotificationHub& notification_hub() {
  static NotificationHub* hub = new NotificationHub;  // outlives static listeners
  return *hub;
}

bool contains(const std::vector<NotificationListener*>& list, const NotificationListener* l) {
  return std::find(list.begin(), list.end(), l) != list.end();
}

}  // namespace

NotificationListener::~NotificationListener() { notification_listener_unregister(this); }

void notification_listener_register(NotificationListener* listener, uint32_t area_mask) {
  if (!listener) return;
  NotificationHub& hub = notification_hub();
  std::lock_guard<std::recursive_mutex> guard(hub.lock);
  for (int a = 0; a < kAreaCount; ++a)
    if ((area_mask >> a) & 1u && !contains(hub.lists[a], listener)) hub.lists[a].push_back(listener);
}

void notification_listener_unregister(NotificationListener* listener) {
  NotificationHub& hub = notification_hub();
  std::lock_guard<std::recursive_mutex> guard(hub.lock);
  for (auto& list : hub.lists) list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

bool notification_listener_registered(const NotificationListener* listener) {
  NotificationHub& hub = notification_hub();
  std::lock_guard<std::recursive_mutex> guard(hub.lock);
  for (const auto& list : hub.lists)
    if (contains(list, listener)) return true;
  return false;
}

// A listener in two selected lists is called twice.
void notification_hub_post(uint32_t area, uint32_t id, uint32_t param) {
  NotificationHub& hub = notification_hub();
  std::lock_guard<std::recursive_mutex> guard(hub.lock);
  for (int a = 0; a < kAreaCount; ++a) {
    if (!((area >> a) & 1u)) continue;
    // A copy is walked because a callback may change the list; the check against the live list
    // then skips listeners already removed, which may be destroyed.
    const std::vector<NotificationListener*> snapshot = hub.lists[a];
    for (NotificationListener* l : snapshot)
      if (contains(hub.lists[a], l)) l->on_notification(id, param);
  }
}

}  // namespace vantor
