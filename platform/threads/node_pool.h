// A fixed pool of list nodes and the doubly linked lists that borrow from it.
// Node types carry `next` and `prev` links first.
#pragma once

#include <cstdint>

namespace vantor {

template <class Node>
struct NodePool {
  NodePool() = default;
  ~NodePool() { delete[] base; }
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  Node* base = nullptr;
  Node* free_head = nullptr;
  int32_t capacity = 0;
  int32_t free_count = 0;
};

template <class Node>
struct PooledList {
  Node* head = nullptr;
  Node* tail = nullptr;
  int32_t count = 0;
  NodePool<Node>* pool = nullptr;
};

template <class Node>
void node_pool_construct(NodePool<Node>& pool, int32_t count) {
  pool.base = new Node[count]();
  for (int32_t i = 0; i < count; ++i) {
    pool.base[i].next = i + 1 < count ? &pool.base[i + 1] : nullptr;
    pool.base[i].prev = i > 0 ? &pool.base[i - 1] : nullptr;
  }
  pool.free_head = count > 0 ? pool.base : nullptr;
  pool.capacity = count;
  pool.free_count = count;
}

// Frees the nodes and clears the pool's words (an exit thunk's work; the
// pool's destructor then has nothing left to free).
template <class Node>
void node_pool_release(NodePool<Node>& pool) {
  delete[] pool.base;
  pool.base = nullptr;
  pool.free_head = nullptr;
  pool.capacity = 0;
  pool.free_count = 0;
}

// Puts a node back at the front of the free list.
template <class Node>
void node_pool_return(NodePool<Node>& pool, Node* node) {
  node->prev = nullptr;
  node->next = pool.free_head;
  if (pool.free_head) pool.free_head->prev = node;
  pool.free_head = node;
  ++pool.free_count;
}

// The pool's first free node, unlinked; nullptr when the pool is down to its
// last free node (which it never lends).
template <class Node>
Node* node_pool_lend(NodePool<Node>& pool) {
  if (pool.free_count < 2) return nullptr;
  Node* node = pool.free_head;
  pool.free_head = node->next;
  if (pool.free_head) pool.free_head->prev = nullptr;
  node->next = node->prev = nullptr;
  --pool.free_count;
  return node;
}

// Appends a node from the pool, or returns nullptr and leaves the list as it
// was when the pool lends none.
template <class Node>
Node* pooled_list_push_back(PooledList<Node>& list) {
  Node* node = node_pool_lend(*list.pool);
  if (!node) return nullptr;
  if (list.tail) {
    list.tail->next = node;
    node->prev = list.tail;
  } else {
    list.head = node;
  }
  ++list.count;
  list.tail = node;
  return node;
}

// Prepends a node from the pool, or returns nullptr and leaves the list as it
// was when the pool lends none.
template <class Node>
Node* pooled_list_push_front(PooledList<Node>& list) {
  Node* node = node_pool_lend(*list.pool);
  if (!node) return nullptr;
  if (list.head) {
    list.head->prev = node;
    node->next = list.head;
  } else {
    list.tail = node;
  }
  list.head = node;
  ++list.count;
  return node;
}

// Unlinks the head node (its links cleared), or returns nullptr when empty.
template <class Node>
Node* pooled_list_unlink_head(PooledList<Node>& list) {
  Node* node = list.head;
  if (!node) return nullptr;
  if (node == list.tail) {
    list.head = list.tail = nullptr;
  } else {
    list.head = node->next;
    list.head->prev = nullptr;
  }
  --list.count;
  node->next = node->prev = nullptr;
  return node;
}

template <class Node>
void pooled_list_append_node(PooledList<Node>& list, Node* node) {
  node->next = nullptr;
  node->prev = list.tail;
  if (list.tail) list.tail->next = node;
  else list.head = node;
  list.tail = node;
  ++list.count;
}

// Gives every node back to the pool; the nodes' contents are left as they are.
template <class Node>
void pooled_list_clear(PooledList<Node>& list) {
  Node* node = list.head;
  while (node) {
    Node* next = node->next;
    node_pool_return(*list.pool, node);
    node = next;
  }
  list.head = list.tail = nullptr;
  list.count = 0;
}

// Unlinks the tail node and gives it back to the pool.
template <class Node>
void pooled_list_pop_back(PooledList<Node>& list) {
  Node* node = list.tail;
  if (!node) return;
  if (node == list.head) {
    list.head = list.tail = nullptr;
  } else {
    list.tail = node->prev;
    list.tail->next = nullptr;
  }
  --list.count;
  node_pool_return(*list.pool, node);
}

// Unlinks the head node and gives it back to the pool.
template <class Node>
void pooled_list_pop_front(PooledList<Node>& list) {
  if (Node* node = pooled_list_unlink_head(list)) node_pool_return(*list.pool, node);
}

// Takes the node at a 0-based position out of the list and gives it back to
// the pool; nullptr (nothing changed) when the position is past the end.
template <class Node>
Node* pooled_list_remove_at(PooledList<Node>& list, int32_t position) {
  if (position < 0) return nullptr;
  Node* node = list.head;
  for (int32_t i = 0; node && i < position; ++i) node = node->next;
  if (!node) return nullptr;
  if (node == list.head) {
    pooled_list_pop_front(list);
  } else if (node == list.tail) {
    pooled_list_pop_back(list);
  } else {
    node->prev->next = node->next;
    node->next->prev = node->prev;
    --list.count;
    node_pool_return(*list.pool, node);
  }
  return node;
}

}  // namespace vantor
