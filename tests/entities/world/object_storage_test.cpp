// The world slabs: objects and arrays of one size lie side by side in the
// order they were made, a freed slot is the next one handed out, and
// storage from elsewhere goes back where it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "entities/world/constants.h"
#include "entities/world/object_storage.h"
#include "entities/world/world_object.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

namespace wc = world_constants;
using test::WorldTest;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Sizes no other storage of the program uses, so the slabs start empty.
TEST(WorldStorage, OneSizesSlotsFollowEachOtherInTheOrderTaken) {
  const std::size_t sizes[] = {wc::kStorageLargestSlot - 3 * wc::kStorageGrain + 1,
                               wc::kStorageLargestSlot - 5 * wc::kStorageGrain, 16 * 301 + 7};
  for (std::size_t bytes : sizes) {
    const std::size_t slot = (bytes + wc::kStorageGrain - 1) / wc::kStorageGrain * wc::kStorageGrain;
    std::vector<void*> taken;
    for (int i = 0; i < 40; ++i) taken.push_back(world_storage_take(bytes));
    for (size_t i = 0; i < taken.size(); ++i) {
      EXPECT_TRUE(world_storage_in_slab(taken[i])) << bytes;
      EXPECT_EQ(address(taken[i]) % 16, 0u) << bytes;
      std::memset(taken[i], int(i), bytes);  // the whole slot is usable
      // Within a chunk the next slot follows at once; a new chunk may lie anywhere.
      if (i > 0 && address(taken[i]) / wc::kStorageChunkBytes == address(taken[i - 1]) / wc::kStorageChunkBytes) {
        EXPECT_EQ(address(taken[i]), address(taken[i - 1]) + slot) << bytes << " slot " << i;
      }
    }
    // The slot given back last is the first handed out again.
    world_storage_give(taken[7]);
    world_storage_give(taken[3]);
    EXPECT_EQ(world_storage_take(bytes), taken[3]) << bytes;
    EXPECT_EQ(world_storage_take(bytes), taken[7]) << bytes;
    // Last taken first back, so a second run in this process is handed the
    // same slots in the same order.
    for (auto p = taken.rbegin(); p != taken.rend(); ++p) world_storage_give(*p);
  }
}

// Enough slots of two sizes, taken in turn, to fill chunks of several
// regions: each slot whole and apart from every other.
TEST(WorldStorage, SlotsOverManyChunksNeverOverlap) {
  const std::size_t sizes[] = {wc::kStorageLargestSlot - 7 * wc::kStorageGrain, 16 * 517};
  const std::size_t chunks = 20;
  std::vector<std::pair<std::uintptr_t, std::size_t>> spans;
  std::vector<void*> taken;
  for (std::size_t round = 0; round < chunks * wc::kStorageChunkBytes / sizes[0]; ++round) {
    for (std::size_t bytes : sizes) {
      void* p = world_storage_take(bytes);
      ASSERT_TRUE(world_storage_in_slab(p)) << bytes;
      std::memset(p, int(round), bytes);
      spans.emplace_back(address(p), bytes);
      taken.push_back(p);
    }
  }
  std::sort(spans.begin(), spans.end());
  for (size_t i = 1; i < spans.size(); ++i) EXPECT_GE(spans[i].first, spans[i - 1].first + spans[i - 1].second);
  for (void* p : taken) world_storage_give(p);
}

// Takes and gives of many sizes in a seeded order, each size in a chunk
// of its own, against the plain rule: a size hands out the slot it was
// given last, else one never handed out before; what the slabs did not
// hand out is never taken for theirs.
TEST(WorldStorage, SeededTakesAndGivesOfManySizesFollowThePlainRule) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    // Sizes near the largest slot that no other test takes, so each starts a chunk.
    std::vector<std::size_t> sizes;
    for (std::size_t k = 0; k < 48; ++k)
      sizes.push_back(wc::kStorageLargestSlot - (100 + 48 * (seed - 1) + k) * wc::kStorageGrain);
    std::map<std::size_t, std::vector<void*>> given;  // the plain free lists
    std::vector<std::pair<void*, std::size_t>> held;
    std::set<void*> seen;
    std::vector<void*> heap;
    for (int step = 0; step < 4000; ++step) {
      const unsigned pick = rng() % 8;
      if (pick < 4 || held.empty()) {
        const std::size_t bytes = sizes[rng() % sizes.size()];
        void* p = world_storage_take(bytes);
        ASSERT_TRUE(world_storage_in_slab(p)) << seed << " step " << step;
        std::vector<void*>& free_list = given[bytes];
        if (!free_list.empty()) {
          ASSERT_EQ(p, free_list.back()) << seed << " step " << step;
          free_list.pop_back();
        } else {
          ASSERT_TRUE(seen.insert(p).second) << seed << " step " << step;
        }
        held.emplace_back(p, bytes);
      } else if (pick < 7) {
        const std::size_t at = rng() % held.size();
        const auto [p, bytes] = held[at];
        held.erase(held.begin() + std::ptrdiff_t(at));
        world_storage_give(p);
        given[bytes].push_back(p);
      } else {
        void* p = ::operator new(64 + rng() % 512);
        EXPECT_FALSE(world_storage_in_slab(p)) << seed << " step " << step;
        heap.push_back(p);
        if (heap.size() > 8) {
          world_storage_give(heap.front());
          heap.erase(heap.begin());
        }
      }
    }
    for (void* p : heap) world_storage_give(p);
    for (const auto& [p, bytes] : held) world_storage_give(p);
  }
}

TEST(WorldStorage, StorageTheSlabsDidNotHandOutGoesBackToTheHeap) {
  struct Case {
    const char* name;
    void* storage;
    bool in_slab;
  };
  const Case cases[] = {
      {"from operator new", ::operator new(256), false},
      {"larger than a slab's slot", world_storage_take(wc::kStorageLargestSlot + 1), false},
      {"the smallest slot", world_storage_take(1), true},
      {"an empty request", world_storage_take(0), true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.storage, nullptr) << c.name;
    EXPECT_EQ(world_storage_in_slab(c.storage), c.in_slab) << c.name;
    world_storage_give(c.storage);  // the sanitizer build checks where it went
  }
  world_storage_give(nullptr);
}

TEST_F(WorldTest, AWorldObjectAndItsPartArraysLiveInTheSlabs) {
  const Vec4 at{0, 0, 0, 1};
  for (const bool plain : {true, false}) {
    // Made by new, or by a set-up on storage taken from the slabs.
    WorldObject* o = plain ? new WorldObject(&at, 3, nullptr)
                           : world_object_init(world_storage_take(sizeof(WorldObject)), &at, 3, nullptr);
    for (int i = 0; i < 3; ++i) {
      ObjectPart part;
      object_part_init(&part);
      part.part_word = i;
      o->primary_parts.push_back(part);
    }
    EXPECT_TRUE(world_storage_in_slab(o)) << plain;
    EXPECT_TRUE(world_storage_in_slab(o->primary_parts.data())) << plain;
    EXPECT_EQ(o->primary_parts[2].part_word, 2) << plain;
    void* where = o;
    world_object_delete(o, 1);
    // Its slot is the next of its size.
    void* next = world_storage_take(sizeof(WorldObject));
    EXPECT_EQ(next, where) << plain;
    world_storage_give(next);
  }
  // An object on storage from the heap goes back to the heap.
  WorldObject* heap = world_object_init(::operator new(sizeof(WorldObject)), &at, 3, nullptr);
  EXPECT_FALSE(world_storage_in_slab(heap));
  world_object_delete(heap, 1);
}

// The walks' hints read the next members at every place of a list,
// including its ends (the sanitizer build checks every read).
TEST_F(WorldTest, TheWalkHintsReadOnlyLiveMembersAtEveryPlaceOfTheList) {
  const Vec4 at{0, 0, 0, 1};
  int already = 0;
  for (const ObjectListNode* node = world_object_list().next; node->owner; node = node->next) ++already;
  for (int members = 1; members <= 4; ++members) {
    std::vector<WorldObject*> made;
    for (int i = 0; i < members; ++i) {
      made.push_back(new WorldObject(&at, 3 + i, nullptr));
      if (i % 2) made.back()->primary_parts.resize(size_t(i));
    }
    // A member ended before the walk has left the list.
    if (members > 2) {
      world_object_delete(made[1], 1);
      made.erase(made.begin() + 1);
    }
    int visited = 0;
    for (const ObjectListNode* node = world_object_list().next; node->owner; node = node->next) {
      world_walk_ahead(node);
      world_walk_ahead_flags(node);
      object_walk_ahead(node, 12);
      ++visited;
    }
    EXPECT_EQ(visited, already + int(made.size())) << members;
    for (WorldObject* o : made) world_object_delete(o, 1);
  }
}

// What the searches over many objects read of each (the flags, the radius
// and the position) lies on one line for an object that starts on a line or
// a quarter or half way along one, and with it the type, the draw's and the
// spawn submit's first tests and the claim for one that starts on a line or
// a quarter along. Before, the flags and the position lay on two lines
// wherever the object started.
TEST_F(WorldTest, TheSearchesReadAsFewLinesOfAnObjectAsItsStartAllows) {
  const Vec4 at{0, 0, 0, 1};
  WorldObject* o = new WorldObject(&at, 3, nullptr);
  using Members = std::vector<std::pair<const void*, std::size_t>>;
  const Members searched = {{&o->flags, sizeof o->flags},
                            {&o->radius, sizeof o->radius},
                            {&o->position, sizeof o->position}};
  Members claimed = searched;
  claimed.insert(claimed.end(), {{&o->type_number, sizeof o->type_number},
                                 {&o->draw_disabled, 1},
                                 {&o->no_secondary_parts, 1},
                                 {&o->spawn_effect_done, 1},
                                 {&o->owner_link, sizeof o->owner_link}});
  const auto lines = [o](const Members& members, std::size_t start) {
    std::set<std::size_t> at;
    for (const auto& [member, bytes] : members) {
      const std::size_t from = start + (address(member) - address(o));
      at.insert(from / 64);
      at.insert((from + bytes - 1) / 64);
    }
    return at.size();
  };
  // Where in a line the object starts; the lines of the searched members,
  // and of those with the type and the claim.
  const struct {
    std::size_t start, searched, claimed;
  } cases[] = {{0, 1, 1}, {16, 1, 1}, {32, 1, 2}, {48, 2, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(lines(searched, c.start), c.searched) << c.start;
    EXPECT_EQ(lines(claimed, c.start), c.claimed) << c.start;
  }
  world_object_delete(o, 1);
}

// The draw's read-ahead asks for an object from its start to its part
// arrays' end pointer, and for a part from its definition part to its part
// word: whatever the draw reads lies there.
TEST_F(WorldTest, TheDrawReadsOnlyWhatItsReadAheadAsksFor) {
  const Vec4 at{0, 0, 0, 1};
  WorldObject* o = new WorldObject(&at, 3, nullptr);
  const std::uintptr_t end = address(&o->primary_parts) + 2 * sizeof(void*);
  const std::pair<const char*, std::pair<const void*, std::size_t>> drawn[] = {
      {"local_matrix", {&o->local_matrix, sizeof o->local_matrix}},
      {"flags", {&o->flags, sizeof o->flags}},
      {"type_number", {&o->type_number, sizeof o->type_number}},
      {"spawn_fraction", {&o->spawn_fraction, sizeof o->spawn_fraction}},
      {"scale", {&o->scale_x, 3 * sizeof(float)}},
      {"draw_options", {&o->draw_options, sizeof o->draw_options}},
      {"colour_c", {&o->colour_c, sizeof o->colour_c}},
      {"colour_d", {&o->colour_d, sizeof o->colour_d}},
      {"outline_point_count", {&o->outline_point_count, sizeof o->outline_point_count}},
      {"outline_points", {&o->outline_points, sizeof o->outline_points}},
      {"draw_disabled", {&o->draw_disabled, 1}},
      {"no_secondary_parts", {&o->no_secondary_parts, 1}},
      {"kind_params", {&o->kind_params, sizeof o->kind_params}},
      {"definition", {&o->definition, sizeof o->definition}},
  };
  for (const auto& [name, member] : drawn) {
    EXPECT_GE(address(member.first), address(o)) << name;
    EXPECT_LE(address(member.first) + member.second, end) << name;
  }
  ObjectPart part;
  const std::uintptr_t first = address(&part.definition_part), last = address(&part.part_word);
  const std::pair<const char*, std::pair<const void*, std::size_t>> part_drawn[] = {
      {"own_colour_c", {&part.own_colour_c, 1}},
      {"own_colour_d", {&part.own_colour_d, 1}},
      {"part_visible", {&part.part_visible, 1}},
      {"spinning", {&part.spinning, 1}},
      {"part_colour_c", {&part.part_colour_c, sizeof part.part_colour_c}},
      {"part_colour_d", {&part.part_colour_d, sizeof part.part_colour_d}},
  };
  for (const auto& [name, member] : part_drawn) {
    EXPECT_GE(address(member.first), first) << name;
    EXPECT_LE(address(member.first) + member.second, last) << name;
  }
  world_object_delete(o, 1);
}

}  // namespace
}  // namespace vantor
