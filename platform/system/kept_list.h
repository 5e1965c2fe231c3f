// A list that a routine fills afresh at every call, kept with its room from
// one call to the next on the same thread: made anew each frame, it grew
// again from nothing each time. Tag tells the routines' lists apart. A call
// begun while another on the thread holds the list (from within it) gets a
// list of its own for that call.
#pragma once

#include <vector>

namespace vantor {

template <class T, class Tag>
class KeptList {
 public:
  KeptList() : taken_(!store().in_use) {
    if (!taken_) return;
    store().in_use = true;
    store().items.clear();
  }
  ~KeptList() {
    if (taken_) store().in_use = false;
  }
  KeptList(const KeptList&) = delete;
  KeptList& operator=(const KeptList&) = delete;

  // Empty at the start of the call.
  std::vector<T>& items() { return taken_ ? store().items : own_; }

 private:
  struct Store {
    std::vector<T> items;
    bool in_use = false;
  };
  static Store& store() {
    static thread_local Store kept;
    return kept;
  }

  bool taken_;
  std::vector<T> own_;
};

}  // namespace vantor
