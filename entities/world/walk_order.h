// The members of an intrusive list kept again in an array, in the list's
// order, for the walks that run over every member each step: a walk of the
// list waits on memory for every node, a walk of the array can ask for the
// members several places ahead. A member keeps its slot (Slot); leaving
// leaves a null slot, and once the gaps are many the outermost walk squeezes
// the slots together as it goes. A walk visits the members added while it
// runs, as a list walk does, and skips those that left before it reached
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor {

template <class T, uint32_t T::*Slot>
class WalkOrder {
 public:
  void add(T* member) {
    member->*Slot = uint32_t(slots_.size());
    slots_.push_back(member);
    ++count_;
  }
  void remove(T* member) {
    // A member not in its slot was never added here: nothing to write.
    const std::size_t slot = member->*Slot;
    if (slot >= slots_.size() || slots_[slot] != member) return;
    slots_[slot] = nullptr;
    if (--count_ == 0 && depth_ == 0) slots_.clear();
  }
  std::size_t slot_count() const { return slots_.size(); }
  // The member in the slot, null for an empty slot or one past the end.
  T* member_at(std::size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }

  // visit(member) for every member in order; ahead(slot) first for each
  // slot the walk reaches, for its read-ahead hints. Give ahead always_inline:
  // a call that only asks for memory is dropped as doing nothing.
  template <class Visit, class Ahead>
  void walk(Visit&& visit, Ahead&& ahead) {
    // Squeezing rewrites the slot of every member behind a gap, and members
    // leave from the front: a few gaps are walked over instead, until they
    // are one slot in kGapShare.
    const std::size_t gaps = slots_.size() - count_;
    const bool squeeze = depth_ == 0 && gaps > 0 && gaps * kGapShare >= slots_.size();
    ++depth_;
    std::size_t write = 0;
    for (std::size_t read = 0; read < slots_.size(); ++read) {
      ahead(read);
      T* member = slots_[read];
      if (!member) continue;
      if (squeeze) {
        if (write != read) {
          slots_[write] = member;
          slots_[read] = nullptr;
          member->*Slot = uint32_t(write);
        }
        ++write;
      }
      visit(member);
    }
    if (squeeze) slots_.resize(write);
    --depth_;
    if (count_ == 0 && depth_ == 0) slots_.clear();
  }

 private:
  static constexpr std::size_t kGapShare = 32;
  std::vector<T*> slots_;
  std::size_t count_ = 0;
  int depth_ = 0;
};

}  // namespace vantor
