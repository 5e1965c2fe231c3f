// A kept list: empty at every call, with the room of the calls before it on
// the thread; a call within a call, and another thread, get lists of their
// own, and the holder's items stay as they were.
#include "platform/system/kept_list.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vantor {
namespace {

struct OuterTag;
struct OtherTag;

TEST(KeptList, EachCallStartsEmptyWithTheRoomKeptAndACallWithinHasItsOwn) {
  const int* room = nullptr;
  for (int call = 0; call < 4; ++call) {
    KeptList<int, OuterTag> list;
    std::vector<int>& items = list.items();
    EXPECT_TRUE(items.empty()) << call;
    if (call > 0) {
      // The room of the call before, not a list made anew.
      EXPECT_GE(items.capacity(), 100u) << call;
      EXPECT_EQ(items.data(), room) << call;
    }
    for (int i = 0; i < 100; ++i) items.push_back(call * 1000 + i);
    room = items.data();
    {
      // Within the call: a list of its own, the holder's left alone.
      KeptList<int, OuterTag> inner;
      EXPECT_NE(&inner.items(), &items);
      EXPECT_TRUE(inner.items().empty());
      inner.items().push_back(-1);
      // Another tag's list is its own as well.
      KeptList<int, OtherTag> other;
      EXPECT_TRUE(other.items().empty());
      other.items().push_back(-2);
    }
    ASSERT_EQ(items.size(), 100u) << call;
    EXPECT_EQ(items.front(), call * 1000) << call;
    EXPECT_EQ(items.back(), call * 1000 + 99) << call;
  }
  // Another thread, while this one holds its list.
  KeptList<int, OuterTag> held;
  held.items().push_back(5);
  const std::vector<int>* const here = &held.items();
  std::thread([&] {
    KeptList<int, OuterTag> there;
    EXPECT_NE(&there.items(), here);
    EXPECT_TRUE(there.items().empty());
    there.items().assign(3, 9);
  }).join();
  ASSERT_EQ(held.items().size(), 1u);
  EXPECT_EQ(held.items()[0], 5);
}

}  // namespace
}  // namespace vantor
