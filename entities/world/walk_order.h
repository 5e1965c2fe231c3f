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

#include "platform/maths/cpu_lanes.h"

namespace vantor {

// Whether the world's walks (the objects' step, the entities', rewards' and
// fade objects' draws) run their three-operand build, where the processor
// has one: asked once; a test may turn it off to try the other.
inline bool walks_wide = cpu_has_avx2();

#if defined(__x86_64__)
// A walk in the three-operand encoding, which needs fewer copies between
// registers: the same operations in the same order. Walk, the walk's body,
// is in line in it.
template <auto Walk, class... Args>
[[gnu::target("avx2"), gnu::noinline]] void walk_wide(Args&&... args) {
  Walk(static_cast<Args&&>(args)...);
}
#endif

template <class T, uint32_t T::*Slot>
class WalkOrder {
 public:
  // Past the last slot stand this many empty ones, so that a read-ahead that
  // far past a walked slot needs no bound test.
  static constexpr std::size_t kAheadSlots = 16;

  WalkOrder() : slots_(kAheadSlots, nullptr) {}

  // Always inlined: every kind's constructor adds, some of them from two
  // constructors, and a call costs more than the add.
  [[gnu::always_inline]] void add(T* member) {
    const std::size_t slot = slot_count();
    member->*Slot = uint32_t(slot);
    slots_[slot] = member;
    slots_.push_back(nullptr);
    ++count_;
  }
  void remove(T* member) {
    // A member not in its slot was never added here: nothing to write.
    const std::size_t slot = member->*Slot;
    if (slot >= slots_.size() || slots_[slot] != member) return;
    slots_[slot] = nullptr;
    if (--count_ == 0 && depth_ == 0) slots_.resize(kAheadSlots);
  }
  std::size_t slot_count() const { return slots_.size() - kAheadSlots; }
  // The members in the slots, the empty slots not counted.
  std::size_t member_count() const { return count_; }
  // The member in the slot, null for an empty slot or one past the end.
  // Bounded by slot_count(), so that a caller's own bound test makes this one.
  T* member_at(std::size_t slot) const { return slot < slot_count() ? slots_[slot] : nullptr; }
  // The same, for a slot below slot_count() + kAheadSlots.
  T* member_near(std::size_t slot) const { return slots_[slot]; }
  // Every slot and the empty ones behind them: slot_count() + kAheadSlots.
  // Adding a member may move them.
  T* const* slots() const { return slots_.data(); }

  // Whether a walk begun now squeezes the slots: an outermost one, once the
  // gaps are one slot in kGapShare.
  bool walk_squeezes() const {
    const std::size_t slots = slot_count();
    const std::size_t gaps = slots - count_;
    return depth_ == 0 && gaps > 0 && gaps * kGapShare >= slots;
  }

  // visit(member) for every member in order; ahead(slot) first for each
  // slot the walk reaches, for its read-ahead hints. Give ahead always_inline:
  // a call that only asks for memory is dropped as doing nothing.
  // kSqueezeApart: the loop is built twice, with the squeeze and without,
  // and whether this walk squeezes is tested once rather than for every
  // member; for a walk whose visit is large enough to carry two copies.
  template <bool kSqueezeApart = false, class Visit, class Ahead>
  void walk(Visit&& visit, Ahead&& ahead) {
    // Squeezing rewrites the slot of every member behind a gap, and members
    // leave from the front: a few gaps are walked over instead, until they
    // are one slot in kGapShare.
    const std::size_t slots = slot_count();
    const bool squeeze = walk_squeezes();
    ++depth_;
    if constexpr (kSqueezeApart) {
      if (squeeze) walk_slots<kSqueezes>(slots, true, visit, ahead);
      else walk_slots<kKeeps>(slots, false, visit, ahead);
    } else {
      walk_slots<kAsks>(slots, squeeze, visit, ahead);
    }
    --depth_;
    if (count_ == 0 && depth_ == 0) slots_.resize(kAheadSlots);
  }

 private:
  static constexpr std::size_t kGapShare = 32;

  // How a walk's loop knows whether it squeezes.
  enum SqueezeForm { kAsks, kSqueezes, kKeeps };

  template <SqueezeForm kForm, class Visit, class Ahead>
  [[gnu::always_inline]] inline void walk_slots(std::size_t slots, bool asked, Visit& visit, Ahead& ahead) {
    const bool squeeze = kForm == kAsks ? asked : kForm == kSqueezes;
    // Only a visit can add a member and move the slots: the bound and the
    // slots are read again after each. The bound is the last slot's end,
    // which the vector's own end gives without a division.
    T* const* at = slots_.data();
    T* const* stop = at + slots;
    std::size_t write = 0;
    for (std::size_t read = 0; at + read < stop; ++read) {
      ahead(read);
      T* member = at[read];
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
      at = slots_.data();
      stop = at + slot_count();
    }
    // Every slot from write on is empty.
    if (squeeze) slots_.resize(write + kAheadSlots);
  }

  std::vector<T*> slots_;
  std::size_t count_ = 0;
  int depth_ = 0;
};

}  // namespace vantor
