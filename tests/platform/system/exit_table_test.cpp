// A first-use object: built once at its first use, however many threads ask
// at once, released by the thunk it registered, and built again by a use
// after that.
#include "platform/system/exit_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vantor {
namespace {

std::atomic<int> built{0}, released{0};

struct Counted {
  Counted() { built.fetch_add(1); }
  ~Counted() { released.fetch_add(1); }
  int value = 7;
};

constinit FirstUseObject<Counted> g_counted("counted");

TEST(FirstUseObject, BuiltOnceAtFirstUseReleasedByItsThunkAndBuiltAgain) {
  EXPECT_FALSE(g_counted.built());
  EXPECT_EQ(g_counted.peek(), nullptr);
  const size_t pending = exit_thunks_pending();
  std::vector<Counted*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &g_counted.get(); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(built.load(), 1);
  for (Counted* c : seen) EXPECT_EQ(c, g_counted.peek());
  EXPECT_EQ(g_counted.get().value, 7);
  EXPECT_EQ(exit_thunks_pending(), pending + 1);

  exit_thunks_run();
  EXPECT_EQ(released.load(), 1);
  EXPECT_FALSE(g_counted.built());
  g_counted.get().value = 9;
  EXPECT_EQ(built.load(), 2);
  EXPECT_EQ(g_counted.get().value, 9);
  exit_thunks_run();
  EXPECT_EQ(released.load(), 2);
}

}  // namespace
}  // namespace vantor
