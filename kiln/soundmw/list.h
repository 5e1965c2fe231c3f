// Intrusive doubly linked lists: the middleware's records sit in the lists of
// their owners (a project's banks, a group's events, a category's events).
#pragma once

#include <cstdint>

namespace kiln::soundmw {

template <typename T>
struct ListLink {
  T* next = nullptr;
  T* prev = nullptr;
};

template <typename T, ListLink<T> T::*Link>
struct List {
  T* head = nullptr;
  T* tail = nullptr;
  uint32_t count = 0;
  // What at_from_last found last; an item put in front or taken out moves
  // the places, and forgets it. An appended one moves none.
  mutable T* last_found_ = nullptr;
  mutable uint32_t last_found_index_ = 0;

  bool empty() const { return count == 0; }
  void push_back(T* item) {
    ListLink<T>& l = item->*Link;
    l.next = nullptr;
    l.prev = tail;
    if (tail) {
      (tail->*Link).next = item;
    } else {
      head = item;
    }
    tail = item;
    ++count;
  }
  void push_front(T* item) {
    last_found_ = nullptr;
    ListLink<T>& l = item->*Link;
    l.prev = nullptr;
    l.next = head;
    if (head) {
      (head->*Link).prev = item;
    } else {
      tail = item;
    }
    head = item;
    ++count;
  }
  void remove(T* item) {
    last_found_ = nullptr;
    ListLink<T>& l = item->*Link;
    if (l.prev) {
      (l.prev->*Link).next = l.next;
    } else if (head == item) {
      head = l.next;
    } else {
      return;  // not in this list
    }
    if (l.next) {
      (l.next->*Link).prev = l.prev;
    } else {
      tail = l.prev;
    }
    l.next = l.prev = nullptr;
    --count;
  }
  static T* next(const T* item) { return (item->*Link).next; }
  // Item i in list order, or none.
  T* at(uint32_t i) const {
    T* p = head;
    while (p && i--) p = (p->*Link).next;
    return p;
  }
  // Item i as at() finds it, walked to from the nearest of the head, the
  // tail and the item this found last: asking for the same index again, or
  // a near one, walks only the gap. Its callers look into the list one at a
  // time, and every item walked over is a miss.
  T* at_from_last(uint32_t i) const {
    if (i >= count) return nullptr;
    T* p = head;
    uint32_t k = 0;
    uint32_t walk = i;
    const uint32_t from_tail = count - 1 - i;
    if (from_tail < walk) {
      p = tail;
      k = count - 1;
      walk = from_tail;
    }
    if (last_found_) {
      const uint32_t gap = last_found_index_ <= i ? i - last_found_index_ : last_found_index_ - i;
      if (gap < walk) {
        p = last_found_;
        k = last_found_index_;
      }
    }
    for (; p && k < i; ++k) p = (p->*Link).next;
    for (; p && k > i; --k) p = (p->*Link).prev;
    if (p) {
      last_found_ = p;
      last_found_index_ = i;
    }
    return p;
  }
  template <typename F>
  void for_each(F f) const {
    for (T* p = head; p;) {
      T* n = (p->*Link).next;
      f(p);
      p = n;
    }
  }
};

}  // namespace kiln::soundmw
