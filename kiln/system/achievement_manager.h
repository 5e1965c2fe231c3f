#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace kiln::system {

struct AchievementEvent {
  uint32_t achievement_id = 0;
  std::string name;
  std::string description;
  uint32_t gamerscore = 0;
};

// Achievement unlock notices for whoever listens; thread-safe.
class AchievementManager {
 public:
  using NotificationCallback = std::function<void(const AchievementEvent&)>;

  // Never returns 0.
  uint64_t RegisterNotificationCallback(NotificationCallback callback);
  // Unknown ids are ignored.
  void UnregisterCallback(uint64_t id);
  // Runs every registered callback on the calling thread.
  void NotifyUnlocked(const AchievementEvent& event);
  std::size_t callback_count() const;

 private:
  mutable std::mutex mutex_;
  uint64_t next_id_ = 1;
  std::map<uint64_t, NotificationCallback> callbacks_;
};

}  // namespace kiln::system
