/*
 * Checks that a callback list calls its function on each listener, with or without an argument,
 * and that a listener added during the walk is reached too.
 */
#include "core/objects/callback_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

class Recorder : public LobbyServiceListener {
 public:
  void data_id_changed() override { events.push_back(1); }
  void member_time_stamp_behind(SessionMember* member) override { events.push_back(member ? 8 : -8); }
  void member_started_talking(SessionMember* member) override { events.push_back(member ? 9 : -9); }
  std::vector<int> events;
};

TEST(CallbackList, WalksElementsAddedDuringTheWalk) {
  Recorder a, b, late;
  std::vector<LobbyServiceListener*> listeners{&a, &b};
  // Static, so that the lambda can use them without a capture.
  static std::vector<LobbyServiceListener*>* grow = nullptr;
  static LobbyServiceListener* added = nullptr;
  grow = &listeners;
  added = &late;
  CallbackList<LobbyServiceListener, SessionMember*> list;
  list.elements = &listeners;
  list.function = [](LobbyServiceListener* l, SessionMember* m) {
    member_forward_1(l, m);
    // The first call grows the list from two to three and later calls leave it alone. The growth
    // may move the vector's storage, so the walk cannot keep an iterator across a call.
    if (grow->size() == 2) grow->push_back(added);
  };
  callback_list_each(&list);
  EXPECT_EQ(a.events, std::vector<int>{1});
  EXPECT_EQ(late.events, std::vector<int>{1});

  auto* member = reinterpret_cast<SessionMember*>(&a);  // only passed through
  list.function = &member_forward_8;
  callback_list_each_arg(&list, member);
  list.function = &member_forward_9;
  callback_list_each_arg(&list, static_cast<SessionMember*>(nullptr));
  // The 1 is from the first walk, 8 from the non-null member and -9 from the null one.
  EXPECT_EQ(b.events, (std::vector<int>{1, 8, -9}));

  CallbackList<LobbyServiceListener, SessionMember*> empty;
  callback_list_each(&empty);
}

}  // namespace
}  // namespace vantor
