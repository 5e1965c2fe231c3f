/*
 * Keeps callbacks in a map guarded by one mutex and hands each unlock event to them in ascending
 * id order.
 */
#include "kiln/system/achievement_manager.h"

#include <vector>

namespace kiln::system {

uint64_t AchievementManager::RegisterNotificationCallback(NotificationCallback callback) {
  if (!callback) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  uint64_t id = next_id_++;
  // A wrapped counter yields 0, the answer for an empty callback, so that value is skipped.
  if (id == 0) id = next_id_++;
  callbacks_.emplace(id, std::move(callback));
  return id;
}

void AchievementManager::UnregisterCallback(uint64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  callbacks_.erase(id);
}

void AchievementManager::NotifyUnlocked(const AchievementEvent& event) {
  std::vector<NotificationCallback> to_call;
  {
    // The callbacks are copied here and run after the lock is dropped, so one may register or
    // unregister without deadlocking.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [id, cb] : callbacks_) to_call.push_back(cb);
  }
  for (const auto& cb : to_call) cb(event);
}

std::size_t AchievementManager::callback_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return callbacks_.size();
}

}  // namespace kiln::system
