// The walk order of the world objects against the walk of the list itself:
// the same members in the same order, whatever the visits add, delete or walk
// again on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "entities/world/world_object.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

using test::WorldTest;

const Vec4 kAt{100.0f, 50.0f, 7.0f, 0.0f};

struct Probe : WorldObject {
  explicit Probe(int32_t n) : WorldObject(&kAt, 2, nullptr), id(n) {}
  int32_t id;
};

struct Case {
  uint32_t seed;
  int initial;
  int add_percent;     // a visit adds one to three members
  int delete_percent;  // a visit deletes a member it is not inside of
  int nested_percent;  // a visit of the outer walk walks the members again
  int clear_percent;   // between walks the whole list is cleared
};

// Random edits to the members, drawn from the seed as the walk goes: walks
// that visit in another order draw other edits, and their logs part.
class Script {
 public:
  Script(const Case& c, bool by_order) : case_(c), by_order_(by_order), random_(c.seed) {}

  std::vector<int32_t> run() {
    for (int i = 0; i < case_.initial; ++i) add();
    for (int round = 0; round < 6; ++round) {
      walk();
      log_.push_back(-1);
      between_walks();
    }
    world_object_list_clear();
    live_.clear();
    return log_;
  }

  int nested_walks = 0, deletes_in_walk = 0, adds_in_walk = 0;

 private:
  int percent() { return int(random_() % 100); }

  void add() {
    // Bounded, so that a walk that keeps meeting new members ends.
    if (live_.size() >= 60 || next_id_ >= 1500) return;
    live_.push_back(new Probe(next_id_++));
  }

  // A member no walk is visiting.
  void delete_one() {
    std::vector<Probe*> free;
    for (Probe* p : live_)
      if (std::find(visiting_.begin(), visiting_.end(), p) == visiting_.end()) free.push_back(p);
    if (free.empty()) return;
    Probe* gone = free[random_() % free.size()];
    live_.erase(std::find(live_.begin(), live_.end(), gone));
    delete gone;
  }

  void visit(WorldObject* o) {
    Probe* p = static_cast<Probe*>(o);
    log_.push_back(p->id);
    visiting_.push_back(p);
    if (percent() < case_.add_percent) {
      const int n = 1 + int(random_() % 3);
      for (int i = 0; i < n; ++i) add();
      ++adds_in_walk;
    }
    if (percent() < case_.delete_percent) {
      delete_one();
      ++deletes_in_walk;
    }
    if (visiting_.size() < 2 && percent() < case_.nested_percent) {
      log_.push_back(-2);
      walk();
      log_.push_back(-3);
      ++nested_walks;
    }
    visiting_.pop_back();
  }

  void walk() {
    if (by_order_) {
      WorldWalkOrder& order = world_walk_order();
      order.walk([this](WorldObject* o) { visit(o); },
                 [&order](std::size_t slot) { world_walk_order_ahead(order, slot); });
      return;
    }
    for (ObjectListNode* node = world_object_list().next; node->owner; node = node->next) visit(node->owner);
  }

  void between_walks() {
    if (percent() < case_.clear_percent) {
      world_object_list_clear();
      live_.clear();
    }
    const int edits = int(random_() % 12);
    for (int i = 0; i < edits; ++i) {
      if (random_() % 2) add();
      else delete_one();
    }
  }

  Case case_;
  bool by_order_;
  std::mt19937 random_;
  std::vector<Probe*> live_;
  std::vector<Probe*> visiting_;
  std::vector<int32_t> log_;
  int32_t next_id_ = 0;
};

TEST_F(WorldTest, TheWalkOrderVisitsAsTheListWalkDoes) {
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0},       {2, 1, 0, 100, 0, 0},   {3, 12, 0, 0, 0, 0},     {4, 40, 25, 0, 0, 0},
      {5, 40, 0, 30, 0, 0},     {6, 40, 20, 20, 4, 0},  {7, 80, 10, 40, 3, 20},  {8, 5, 30, 10, 10, 50},
      {9, 50, 5, 60, 2, 0},    {10, 30, 25, 25, 8, 10}, {11, 60, 15, 35, 5, 30}, {12, 2, 40, 40, 20, 0},
  };
  int nested = 0, deletes = 0, adds = 0;
  for (const Case& c : cases) {
    Script plain(c, false), ordered(c, true);
    const std::vector<int32_t> expected = plain.run();
    EXPECT_EQ(ordered.run(), expected) << "seed " << c.seed;
    EXPECT_EQ(world_object_list().next, &world_object_list()) << "seed " << c.seed;
    nested += ordered.nested_walks;
    deletes += ordered.deletes_in_walk;
    adds += ordered.adds_in_walk;
  }
  // The table reaches every kind of edit during a walk.
  EXPECT_GT(nested, 10);
  EXPECT_GT(deletes, 50);
  EXPECT_GT(adds, 50);
}

// The walk order as it was first written, with no empty slots past the end
// and one loop that squeezes or not: the order's plain form.
template <class T, uint32_t T::*Slot>
class PlainWalkOrder {
 public:
  void add(T* member) {
    member->*Slot = uint32_t(slots_.size());
    slots_.push_back(member);
    ++count_;
  }
  void remove(T* member) {
    const std::size_t slot = member->*Slot;
    if (slot >= slots_.size() || slots_[slot] != member) return;
    slots_[slot] = nullptr;
    if (--count_ == 0 && depth_ == 0) slots_.clear();
  }
  std::size_t slot_count() const { return slots_.size(); }
  T* member_at(std::size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }
  template <class Visit, class Ahead>
  void walk(Visit&& visit, Ahead&& ahead) {
    const std::size_t gaps = slots_.size() - count_;
    const bool squeeze = depth_ == 0 && gaps > 0 && gaps * 32 >= slots_.size();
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
  std::vector<T*> slots_;
  std::size_t count_ = 0;
  int depth_ = 0;
};

struct Item {
  int32_t id;
  uint32_t slot = 0;
};

// One seeded run of edits and walks over an order, logging every visit,
// every read-ahead's member and, after each walk, every slot and member's
// slot: the order and its plain form must log the same. kApart: the
// order's walks test once whether they squeeze.
template <class Order, bool kNear, bool kApart = false>
class OrderRun {
 public:
  explicit OrderRun(uint32_t seed) : random_(seed) {}

  std::vector<int64_t> run(int initial, int rounds) {
    for (int i = 0; i < initial; ++i) add();
    for (int round = 0; round < rounds; ++round) {
      walk();
      log_state();
      const int edits = int(random_() % 40);
      for (int i = 0; i < edits; ++i) {
        if (random_() % 3) remove_one();
        else add();
      }
      if (random_() % 10 == 0)
        while (!live_.empty()) remove_one();
      log_state();
    }
    for (Item* item : live_) delete item;
    return log_;
  }

  int squeezes = 0, nested = 0;

 private:
  int percent() { return int(random_() % 100); }
  int64_t id_of(const Item* item) { return item ? item->id : -1; }

  void add() {
    if (live_.size() >= 300 || next_id_ >= 6000) return;
    Item* item = new Item{next_id_++};
    order_.add(item);
    live_.push_back(item);
  }

  // Any member but those being visited, most often from the front.
  void remove_one() {
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < live_.size(); ++i)
      if (std::find(visiting_.begin(), visiting_.end(), live_[i]) == visiting_.end()) free.push_back(i);
    if (free.empty()) return;
    const std::size_t pick = percent() < 50 ? free[random_() % std::min<std::size_t>(free.size(), 8)]
                                            : free[random_() % free.size()];
    Item* gone = live_[pick];
    live_.erase(live_.begin() + std::ptrdiff_t(pick));
    order_.remove(gone);
    delete gone;
  }

  void walk() {
    const std::size_t before = order_.slot_count();
    const auto visit = [this](Item* item) {
      log_.push_back(item->id);
      visiting_.push_back(item);
      if (percent() < 10)
        for (int n = int(random_() % 4); n > 0; --n) add();
      if (percent() < 15) remove_one();
      if (visiting_.size() < 2 && percent() < 3) {
        log_.push_back(-2);
        ++nested;
        walk();
        log_.push_back(-3);
      }
      visiting_.pop_back();
    };
    const auto ahead = [this](std::size_t slot) {
      for (std::size_t k : {std::size_t(1), std::size_t(4), std::size_t(8), std::size_t(16)}) {
        if constexpr (kNear) log_.push_back(id_of(order_.member_near(slot + k)));
        else log_.push_back(id_of(order_.member_at(slot + k)));
      }
    };
    if constexpr (kApart) order_.template walk<true>(visit, ahead);
    else order_.walk(visit, ahead);
    if (order_.slot_count() < before) ++squeezes;
  }

  void log_state() {
    log_.push_back(-4);
    log_.push_back(int64_t(order_.slot_count()));
    for (std::size_t s = 0; s < order_.slot_count() + 20; ++s) {
      log_.push_back(id_of(order_.member_at(s)));
      if constexpr (kNear) {
        if (s < order_.slot_count() + Order::kAheadSlots) {
          EXPECT_EQ(order_.slots()[s], order_.member_at(s)) << "slot " << s;
          EXPECT_EQ(order_.member_near(s), order_.member_at(s)) << "slot " << s;
        }
      }
    }
    for (const Item* item : live_) log_.push_back(int64_t(item->slot));
  }

  Order order_;
  std::mt19937 random_;
  std::vector<Item*> live_;
  std::vector<Item*> visiting_;
  std::vector<int64_t> log_;
  int32_t next_id_ = 0;
};

TEST(WalkOrderTest, TheOrderWalksAndKeepsItsSlotsAsItsPlainFormDoes) {
  int squeezes = 0, apart_squeezes = 0, nested = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const int initial = int(seed % 5 == 0 ? 0 : seed * 7 % 260);
    OrderRun<WalkOrder<Item, &Item::slot>, true> order(seed);
    OrderRun<WalkOrder<Item, &Item::slot>, true, true> apart(seed);
    OrderRun<PlainWalkOrder<Item, &Item::slot>, false> plain(seed);
    const std::vector<int64_t> expected = plain.run(initial, 12);
    EXPECT_EQ(order.run(initial, 12), expected) << "seed " << seed;
    EXPECT_EQ(apart.run(initial, 12), expected) << "seed " << seed << ", squeeze tested once";
    squeezes += order.squeezes;
    nested += order.nested;
    apart_squeezes += apart.squeezes;
  }
  // The table reaches squeezing walks and walks inside walks.
  EXPECT_GT(squeezes, 20);
  EXPECT_GT(apart_squeezes, 20);
  EXPECT_GT(nested, 10);
}

}  // namespace
}  // namespace vantor
