// The platform's notification listeners. The hub, made on first use, keeps
// one listener list per notification area and hands each notification to
// the listeners of its area.
#pragma once

#include <cstdint>

namespace vantor {

// Areas of the area mask a listener registers for.
inline constexpr uint32_t kNotifySystem = 1;
inline constexpr uint32_t kNotifyOnline = 2;
inline constexpr uint32_t kNotifyFriends = 4;

class NotificationListener {
 public:
  NotificationListener() = default;
  NotificationListener(const NotificationListener&) = delete;
  NotificationListener& operator=(const NotificationListener&) = delete;
  // Leaves every list of the hub.
  virtual ~NotificationListener();
  virtual void on_notification(uint32_t id, uint32_t param) = 0;
};

// Adds the listener to the list of every area in the mask (once per list).
void notification_listener_register(NotificationListener* listener, uint32_t area_mask);
// Removes the listener from every list; a listener not registered is left alone.
void notification_listener_unregister(NotificationListener* listener);
// Delivers to the listeners of the area registered when the post starts; a
// listener removed by an earlier delivery of the same post is skipped.
void notification_hub_post(uint32_t area, uint32_t id, uint32_t param);
bool notification_listener_registered(const NotificationListener* listener);

}  // namespace vantor
