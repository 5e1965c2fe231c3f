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

}  // namespace
}  // namespace vantor
