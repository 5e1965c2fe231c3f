// The program-wide listener list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/threads/broadcast_listener.h"

namespace vantor {
namespace {

// Logs its name and the message number, so one shared log shows both who was called and in what
// order.
class Recorder : public BroadcastListener {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void notify(uint32_t message) override {
    log_->push_back(name_ + std::to_string(message));
    if (late) {
      request_listener_add(late);
      // Cleared after the add, so the next message does not try to add the same listener again.
      late = nullptr;
    }
  }
  BroadcastListener* late = nullptr;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(BroadcastListeners, AddOnceRemoveFirstNotifyInOrder) {
  std::vector<std::string> log;
  Recorder a(&log, "a"), b(&log, "b"), c(&log, "c");
  EXPECT_TRUE(request_listener_add(&a));
  EXPECT_FALSE(request_listener_add(&a));
  EXPECT_TRUE(request_listener_add(&b));
  // c was never added, so the removal reports false and the count stays at 2.
  EXPECT_FALSE(pointer_list_remove(&c));
  EXPECT_EQ(request_listener_count(), 2u);
  // A listener appended during the walk hears the same message.
  b.late = &c;
  request_listener_notify(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5", "c5"}));
  EXPECT_TRUE(pointer_list_remove(&a));
  log.clear();
  request_listener_notify(6);
  EXPECT_EQ(log, (std::vector<std::string>{"b6", "c6"}));
  // The list outlives this test while the recorders are locals, so they have to be taken off
  // before they go out of scope.
  EXPECT_TRUE(pointer_list_remove(&b));
  EXPECT_TRUE(pointer_list_remove(&c));
  EXPECT_EQ(request_listener_count(), 0u);
}

}  // namespace
}  // namespace vantor
