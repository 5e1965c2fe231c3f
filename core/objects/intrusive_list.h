// Doubly linked lists whose nodes carry their own `next` and `prev` links:
// a node is on at most one list at a time, and off every list both links
// are null. The lists never own their nodes.
#pragma once

namespace vantor {

template <typename T>
struct IntrusiveList {
  T* first = nullptr;
  T* last = nullptr;

  bool empty() const { return first == nullptr; }
};

// A node of a list, or {null, list} for the end.
template <typename T>
struct IntrusiveListPosition {
  T* node = nullptr;
  IntrusiveList<T>* list = nullptr;
};

template <typename T>
IntrusiveListPosition<T> intrusive_list_find(IntrusiveList<T>* list, const T* node) {
  for (T* n = list->first; n; n = n->next) {
    if (n == node) return {n, list};
  }
  return {nullptr, list};
}

template <typename T>
void intrusive_list_append(IntrusiveList<T>* list, T* node) {
  node->next = nullptr;
  node->prev = list->last;
  if (list->last) {
    list->last->next = node;
  } else {
    list->first = node;
  }
  list->last = node;
}

// Links a node that is on no list in front of `before`, a node of the list.
template <typename T>
void intrusive_list_insert_before(IntrusiveList<T>* list, T* before, T* node) {
  node->next = before;
  node->prev = before->prev;
  if (before->prev) {
    before->prev->next = node;
  } else {
    list->first = node;
  }
  before->prev = node;
}

// Unlinks a node known to be on the list and clears its links.
template <typename T>
void intrusive_list_unlink(IntrusiveList<T>* list, T* node) {
  if (node->next) {
    node->next->prev = node->prev;
  } else {
    list->last = node->prev;
  }
  if (node->prev) {
    node->prev->next = node->next;
  } else {
    list->first = node->next;
  }
  node->next = nullptr;
  node->prev = nullptr;
}

// Unlinks the node at the position and answers the position that followed it.
template <typename T>
IntrusiveListPosition<T> intrusive_list_erase(IntrusiveList<T>* list, IntrusiveListPosition<T> position) {
  if (!position.node) return {nullptr, list};
  T* following = position.node->next;
  intrusive_list_unlink(list, position.node);
  return {following, list};
}

// Unlinks a node when it is on the list; true when it was.
template <typename T>
bool intrusive_list_remove(IntrusiveList<T>* list, T* node) {
  auto position = intrusive_list_find(list, node);
  if (!position.node) return false;
  intrusive_list_erase(list, position);
  return true;
}

// Unlinks every node, first to last; the nodes are only detached.
template <typename T>
void intrusive_list_clear(IntrusiveList<T>* list) {
  while (list->first) intrusive_list_unlink(list, list->first);
}

}  // namespace vantor
