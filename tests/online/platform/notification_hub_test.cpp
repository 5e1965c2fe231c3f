/*
 * Checks which listeners a post reaches and in what order, through listeners that write to one
 * shared log. The log is declared outside the inner scope because the listeners hold a plain
 * pointer to it and must die first.
 */
#include "online/platform/notification_hub.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

struct Seen {
  int who;
  uint32_t id;
};

class Recorder : public NotificationListener {
 public:
  Recorder(int who, std::vector<Seen>* log) : who_(who), log_(log) {}
  void on_notification(uint32_t id, uint32_t) override {
    log_->push_back({who_, id});
    // Deletes another listener in the middle of a delivery, then clears the pointer so that a
    // later notification cannot delete it twice.
    if (victim) {
      delete victim;
      victim = nullptr;
    }
  }
  Recorder* victim = nullptr;

 private:
  int who_;
  std::vector<Seen>* log_;
};

TEST(NotificationHub, DeliversByAreaInOrderAndForgetsDestroyedListeners) {
  std::vector<Seen> log;
  {
    Recorder a(1, &log), b(2, &log);
    notification_listener_register(&a, kNotifySystem | kNotifyOnline);
    notification_listener_register(&a, kNotifySystem);  // once per list
    notification_listener_register(&b, kNotifySystem);
    notification_hub_post(kNotifySystem, 10, 0);
    notification_hub_post(kNotifyOnline, 11, 0);
    notification_hub_post(kNotifyFriends, 12, 0);
    // Id 10 reaches a once, despite its double registration, and b; id 11 reaches a alone; id 12
    // reaches nobody.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].who, 1);
    EXPECT_EQ(log[1].who, 2);
    EXPECT_EQ(log[2].who, 1);
    EXPECT_EQ(log[2].id, 11u);

    // A listener destroyed during a post gets nothing more from it.
    auto* c = new Recorder(3, &log);
    notification_listener_register(c, kNotifySystem);
    a.victim = c;
    log.clear();
    notification_hub_post(kNotifySystem, 13, 0);
    // The first listener deletes c before c's turn, leaving the entries of a and b.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].who, 2);
  }
  log.clear();
  notification_hub_post(kNotifySystem | kNotifyOnline, 14, 0);
  EXPECT_TRUE(log.empty());
  notification_listener_register(nullptr, kNotifySystem);
  notification_listener_unregister(nullptr);
}

}  // namespace
}  // namespace vantor
