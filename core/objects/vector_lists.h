// Vectors used as small lists in which an entry stands at most once
// (listeners, children, live objects): kept in the order of their adding.
#pragma once

#include <algorithm>
#include <vector>

namespace vantor {

// Appends the item unless the list holds it already.
template <class T>
void list_add_once(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Takes the first entry equal to the item off the list, if there is one.
template <class T, class U>
void list_remove_first(std::vector<T>& list, const U& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace vantor
