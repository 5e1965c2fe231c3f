/*
 * Checks the fixed-size node pool together with the linked list that borrows from it. A push takes
 * a node from the pool and is refused when only one is left, clearing the list gives its nodes
 * back, and unlinking the head hands the node to the caller instead. The pool's free count shows
 * after each path that no node was lost.
 */
#include <gtest/gtest.h>

#include "platform/threads/node_pool.h"

namespace vantor {
namespace {

struct TestNode {
  TestNode* next;
  TestNode* prev;
  int value;
};

TEST(PooledList, PoolKeepsItsLastFreeNode) {
  struct Case {
    int capacity;
    int lent;
  };
  // capacity → nodes lent before push_back refuses
  const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {5, 4}};
  for (const Case& c : cases) {
    NodePool<TestNode> pool;
    node_pool_construct(pool, c.capacity);
    PooledList<TestNode> list;
    list.pool = &pool;
    for (int i = 0; i < c.lent; ++i) {
      TestNode* n = pooled_list_push_back(list);
      ASSERT_NE(n, nullptr);
      n->value = i;
    }
    // Both are null for capacity 1, where the very first push is refused.
    TestNode* head = list.head;
    TestNode* tail = list.tail;
    EXPECT_EQ(pooled_list_push_back(list), nullptr) << c.capacity;
    // A refused push leaves the list exactly as it was.
    EXPECT_EQ(list.count, c.lent);
    EXPECT_EQ(list.head, head);
    EXPECT_EQ(list.tail, tail);
    EXPECT_EQ(pool.free_count, 1);
    if (tail) {
      EXPECT_EQ(tail->next, nullptr);
    }

    int expect = 0;
    for (TestNode* n = list.head; n; n = n->next) EXPECT_EQ(n->value, expect++);
    EXPECT_EQ(expect, c.lent);
    pooled_list_clear(list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    // Clearing returns the lent nodes to the one that stayed free: for capacity 5 that is 4 + 1.
    EXPECT_EQ(pool.free_count, c.capacity);
  }
}

TEST(PooledList, UnlinkHeadKeepsLinksConsistent) {
  NodePool<TestNode> pool;
  node_pool_construct(pool, 4);
  PooledList<TestNode> list;
  list.pool = &pool;
  TestNode* a = pooled_list_push_back(list);
  TestNode* b = pooled_list_push_back(list);
  EXPECT_EQ(pooled_list_unlink_head(list), a);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(list.head, b);
  EXPECT_EQ(b->prev, nullptr);
  EXPECT_EQ(pooled_list_unlink_head(list), b);
  EXPECT_EQ(list.tail, nullptr);
  EXPECT_EQ(pooled_list_unlink_head(list), nullptr);
  // Unlinked nodes are still out of the pool, so the caller returns them: 2 free + 2 returned = 4.
  node_pool_return(pool, a);
  node_pool_return(pool, b);
  EXPECT_EQ(pool.free_count, 4);
}

}  // namespace
}  // namespace vantor
