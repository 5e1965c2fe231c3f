// The network-side object and the clean-up list: one object and one
// registration however often it is asked for, the growth of the list's
// storage, and the single run at exit that releases everything newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/network/net_memory.h"
#include "core/network/net_side.h"

namespace vantor {
namespace {

std::vector<std::string>* g_events = nullptr;
bool g_init_answer = true;

class CountedSide : public NetSideObject {
 public:
  CountedSide() { g_events->push_back("made"); }
  ~CountedSide() override { g_events->push_back("destroyed"); }
  bool net_side_init() override { return g_init_answer; }
};

NetSideObject* make_side() { return new CountedSide; }
void other_release() { g_events->push_back("other"); }
void second_release() { g_events->push_back("second"); }

// Every test starts with nothing made and ends after the list ran.
class NetSideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events = &events;
    g_init_answer = true;
    net_teardown_reopen();
    net_singleton_maker_set(&make_side);
  }
  void TearDown() override {
    net_teardown_run();
    net_teardown_reopen();
    net_singleton_maker_set(nullptr);
    g_events = nullptr;
  }
  std::vector<std::string> events;
};

TEST_F(NetSideTest, TheVectorDoublesOrGrowsByTheRequestAndKeepsItsEntriesWhenRefused) {
  NetWordVector v;
  const std::vector<uint32_t> capacities = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (size_t i = 0; i < capacities.size(); ++i) {
    const CleanupRoutine r = (i % 2) ? &other_release : &second_release;
    ASSERT_TRUE(net_word_vector_push(&v, &r));
    EXPECT_EQ(v.capacity, capacities[i]) << i;
    EXPECT_EQ(v.size, i + 1);
  }
  NetWordVector four;
  ASSERT_TRUE(cleanup_list_grow(&four, 4));
  EXPECT_EQ(four.capacity, 4u);
  ASSERT_TRUE(cleanup_list_grow(&four, 10));
  EXPECT_EQ(four.capacity, 14u);
  // A refused allocation leaves the entries where they were.
  net_alloc_fail_next(1);
  EXPECT_FALSE(cleanup_list_grow(&v, 1));
  EXPECT_EQ(v.capacity, 16u);
  EXPECT_EQ(v.data[8], &second_release);
  net_free(v.data);
  net_free(four.data);
}

TEST_F(NetSideTest, OneObjectOneRegistrationAndOneRunNewestFirst) {
  NetSideObject* first = net_singleton_get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(net_singleton_get(), first);
  EXPECT_EQ(net_singleton_peek(), first);
  CleanupList* list = cleanup_list_get();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cleanup_list_get(), list);
  // The list's own release, then the object's; each routine once.
  ASSERT_EQ(list->entries.size, 2u);
  EXPECT_EQ(list->entries.data[0], &cleanup_list_release);
  EXPECT_EQ(list->entries.data[1], &net_singleton_release);
  cleanup_list_append(list, &other_release);
  cleanup_list_append(list, &other_release);
  cleanup_list_append(list, &second_release);
  EXPECT_EQ(list->entries.size, 4u);
  EXPECT_EQ(events, std::vector<std::string>({"made"}));

  net_teardown_run();
  EXPECT_EQ(events, std::vector<std::string>({"made", "second", "other", "destroyed"}));
  EXPECT_EQ(net_singleton_peek(), nullptr);
  // After the run nothing is made or registered again, and a second run is
  // nothing.
  EXPECT_EQ(net_singleton_get(), nullptr);
  EXPECT_EQ(cleanup_list_get(), nullptr);
  net_teardown_run();
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(NetSideTest, FailuresAnswerNull) {
  // No maker: nothing.
  net_singleton_maker_set(nullptr);
  EXPECT_EQ(net_singleton_get(), nullptr);
  // A failed initialisation destroys the new object and registers nothing.
  net_singleton_maker_set(&make_side);
  g_init_answer = false;
  EXPECT_EQ(net_singleton_get(), nullptr);
  EXPECT_EQ(events, std::vector<std::string>({"made", "destroyed"}));
  // The teardown with nothing made does nothing.
  net_singleton_release();
  EXPECT_EQ(events.size(), 2u);
  // A list whose allocation is refused is null; the next call makes one.
  net_alloc_fail_next(1);
  EXPECT_EQ(cleanup_list_get(), nullptr);
  EXPECT_NE(cleanup_list_get(), nullptr);
}

}  // namespace
}  // namespace vantor
