// Kind 48, the disguised splitter: the disguise a shell takes, its twenty
// hits that only flash, the split of a large shell into four small ones and
// of a small one into eight of the kind it passed for, and the kick that
// parts two shells on one spot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "entities/kinds/constants.h"
#include "entities/kinds/linked/disguised_splitter.h"
#include "entities/kinds/reach_lanes.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/kinds_fixture.h"
#include "platform/maths/random.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

// Shells are hit, killed or overlapped, and the results are read from three places: the shell
// list, the velocities, and a log of the entities a small shell asks the world to create. The last
// test compares the shells' separation with a simple list walk kept here as the reference. Both
// run from the same velocities and the same random seed, and must agree in every bit and in the
// number of random draws.
class MadeServices : public test::KindServices {
 public:
  // Returning null adds nothing to the world, so a release leaves only its log entries and the
  // shell count is not disturbed.
  Entity* create_entity(int32_t kind, const Vec4*, float heading) override {
    made.push_back({kind, heading});
    return nullptr;
  }
  struct Made {
    int32_t kind;
    float heading;
  };
  std::vector<Made> made;
};

class ShellTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    // This replaces the services the base SetUp has just installed, so it must come after it. The
    // new object needs its own field pointer as well.
    world_services_set(&made_services);
    made_services.field = &field;
  }
  static EntityKind48* shell(int32_t kind, int32_t mode, Vec4 at = {0, 0, 0, 1}) {
    return entity_kind48_setup(::operator new(sizeof(EntityKind48)), &at, kind, mode);
  }
  static size_t shells() {
    size_t n = 0;
    // The list closes on its head node, which has no owner. The walk stops there, and an empty
    // list gives 0.
    for (ObjectListNode* s = kind48_list().next; s->owner; s = s->next) ++n;
    return n;
  }
  MadeServices made_services;
};

TEST_F(ShellTest, AShellPassesForTheKindItMimics) {
  struct Case {
    int32_t kind;
    int32_t type;
    float outer;
  } cases[] = {{2, kc::kChaserType, kc::kShellOuterB}, {1, 18, kc::kShellOuterA}, {40, kc::kShellType, kc::kShellOuterB}};
  // A mimicked chaser or kind 1 gives the shell that kind's type number, while kind 40 leaves it
  // with the shell's own. The outer radius is the plain radius times the factor of the case, plus
  // a fixed offset.
  for (const Case& c : cases) {
    EntityKind48* s = shell(c.kind, 0);
    EXPECT_EQ(s->type_number, c.type) << c.kind;
    EXPECT_EQ(s->hit_points, kc::kShellHitsLarge);
    EXPECT_FLOAT_EQ(s->radius, kc::kShellRadius * kc::kShellSizeLarge);
    EXPECT_FLOAT_EQ(s->outer_radius, s->radius * c.outer + kc::kShellOuterOffset);
    world_object_delete(s, 1);
  }
}

TEST_F(ShellTest, TwentyHitsOnlyFlashAndTheNextSplitsALargeShellIntoFourSmallOnes) {
  EntityKind48* s = shell(2, 0);
  const HitRecord hit{s, s, 3, 0};
  // The hit points count the hits a shell survives: after exactly kShellHitsLarge of them it still
  // lives, and only the next one splits it.
  for (int i = 0; i < kc::kShellHitsLarge; ++i) s->hit(&hit);
  EXPECT_FALSE(s->flags & kObjectQueued);
  EXPECT_EQ(s->colour[0], kc::kShellFlashColour[0]);
  s->update();
  EXPECT_EQ(s->colour[0], kc::kShellColour[0]);  // the flash is over
  EXPECT_EQ(shells(), 1u);
  s->hit(&hit);
  EXPECT_TRUE(s->flags & kObjectQueued);
  // The dead shell is only queued and remains in the list until it is deleted, hence the extra 1.
  EXPECT_EQ(shells(), 1u + kc::kShellSmallShells);
  EXPECT_EQ(count_sound(kc::kShellSplitSound), 1);
  // New shells join at the end of the list, so the node before the head holds the last one made.
  const auto* small = static_cast<EntityKind48*>(static_cast<Entity*>(kind48_list().previous->owner));
  EXPECT_EQ(small->mode, 1);
  EXPECT_EQ(small->hit_points, kc::kShellHitsSmall);
  EXPECT_EQ(small->mimicked_kind, 2);
}

TEST_F(ShellTest, ASmallShellReleasesEightOfItsKindAtQuarterTurns) {
  EntityKind48* s = shell(2, 1);
  const HitRecord kill{s, s, 3, 0};
  // Calling kill directly skips the countdown of hit points.
  s->kill(&kill);
  ASSERT_EQ(made_services.made.size(), size_t(kc::kShellReleased));
  for (const MadeServices::Made& m : made_services.made) {
    EXPECT_EQ(m.kind, 2);
    // A heading that is a multiple of a quarter turn gives a whole number here; the tolerance
    // allows for float rounding.
    const float q = m.heading / kc::kShellQuarterTurn;
    EXPECT_NEAR(q, std::round(q), 1e-4f);
  }
  EXPECT_EQ(shells(), 1u);
}

TEST_F(ShellTest, TwoShellsOnOneSpotAreKickedApart) {
  EntityKind48* a = shell(2, 0);
  EntityKind48* b = shell(2, 0);
  a->velocity = b->velocity = Vec4{};
  // With equal positions there is no direction to push along, so a random kick must part the two.
  // The finite check would catch a division by the zero distance.
  b->position = a->position;
  a->separate();
  EXPECT_NE(a->velocity.x, 0.0f);
  EXPECT_NE(b->velocity.x, 0.0f);
  EXPECT_TRUE(std::isfinite(a->velocity.x));
  // Clearing the velocities removes the kicks. With b two units along +x, the signs then come from
  // the push alone: a goes to -x and b to +x.
  b->velocity = a->velocity = Vec4{};
  b->position = Vec4{a->position.x + 2.0f, a->position.y, a->position.z, 1.0f};
  a->separate();
  EXPECT_LT(a->velocity.x, 0.0f);
  EXPECT_GT(b->velocity.x, 0.0f);
}


// The separation as first written: a walk of the shells' list.
void plain_separate(EntityKind48* self) {
  // The order of the walk is part of the result, since each coincident pair takes the next draws
  // from the shared generator and float sums depend on their order.
  for (ObjectListNode* node = kind48_list().next; node->owner; node = node->next) {
    auto* other = static_cast<EntityKind48*>(static_cast<Entity*>(node->owner));
    if (other == self) continue;
    Vec4 d = v4_sub(other->position, self->position);
    const float d2 = v4_dot(d, d);
    const float reach = self->radius + other->radius;
    // Written as a negated less-than, the test also skips a pair whose distance is not a number.
    if (!(d2 < reach * reach)) continue;
    // This comes before the normalisation, so a zero vector is never normalised. The kick for self
    // is drawn first, then the one for the other shell.
    if (d2 < kc::kShellCoincidence) {
      Vec4 kick;
      random_vector(&kick, &game_random(), 1.0f);
      self->velocity = v4_add(self->velocity, kick);
      random_vector(&kick, &game_random(), 1.0f);
      other->velocity = v4_add(other->velocity, kick);
      continue;
    }
    const float len = vec4_normalize(&d);
    // The push grows with the overlap: at a reach of 4 and a distance of 3 it is 1 * gain * share.
    // Both shells get the same amount in opposite directions.
    const float push = (reach - len) * kc::kShellPushGain * kc::kShellPushShare;
    self->velocity = v4_sub(self->velocity, v4_mul(d, push));
    other->velocity = v4_add(other->velocity, v4_mul(d, push));
  }
}

TEST_F(ShellTest, SeparationsMatchTheListWalkBitForBit) {
  // Counts such as 7, 8 and 9 lie on either side of a full group of eight, and a single shell has
  // no neighbour at all. Many shells on a small spread give many overlaps.
  struct Case {
    uint32_t seed;
    int shells;
    float spread;
  } cases[] = {{1, 2, 4.0f},   {2, 12, 20.0f}, {3, 40, 60.0f}, {4, 70, 90.0f}, {5, 25, 6.0f},
               {6, 112, 30.0f}, {7, 300, 70.0f}, {8, 8, 3.0f},  {9, 9, 3.0f},  {10, 11, 5.0f},
               {11, 15, 6.0f},  {12, 18, 6.0f},  {13, 21, 8.0f}, {14, 23, 5.0f}, {15, 31, 9.0f},
               {16, 1, 1.0f},   {17, 5, 3.0f},   {18, 7, 2.0f},  {19, 3, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    // The layout has its own generator, so reseeding the game's generator for each comparison does
    // not change where later shells are placed.
    RandomMt19937 layout;
    mt19937_seed(&layout, c.seed);
    std::vector<EntityKind48*> all;
    auto add = [&] {
      // Off the plane too: every component takes part in the reach.
      Vec4 at{random_float_scaled(&layout, c.spread), random_float_scaled(&layout, c.spread),
              random_float_scaled(&layout, 2.0f), 1.0f + random_float_scaled(&layout, 1.0f)};
      // Some shells on the spot of an earlier one.
      if (!all.empty() && mt19937_next(&layout) % 5 == 0) at = all[mt19937_next(&layout) % all.size()]->position;
      // The low bit of the draw mixes large and small shells, so pairs are tested with different
      // radii.
      all.push_back(shell(2, int32_t(mt19937_next(&layout) & 1), at));
      all.back()->position.w = at.w;  // construction makes it 1
    };
    for (int i = 0; i < c.shells; ++i) add();
    for (int round = 0; round < 3; ++round) {
      // Shells leave and join between the rounds.
      if (round > 0) {
        // One shell goes and one comes, so the count stays the same while the membership changes.
        // Erasing keeps the remaining shells in order, and the new one goes to the end.
        const size_t gone = mt19937_next(&layout) % all.size();
        world_object_delete(all[gone], 1);
        all.erase(all.begin() + std::ptrdiff_t(gone));
        add();
      }
      // The walk changes velocities and no positions, so restoring these is enough to run the same
      // round again.
      std::vector<Vec4> start;
      for (EntityKind48* s : all) start.push_back(s->velocity);
      // Every run of a round starts from the same seed, for example 2 * 7 + 1 = 15 for seed 2 in
      // round 1, so that the kicks can match.
      mt19937_seed(&game_random(), c.seed * 7 + uint32_t(round));
      for (EntityKind48* s : all) plain_separate(s);
      std::vector<Vec4> want;
      for (EntityKind48* s : all) want.push_back(s->velocity);
      // The next draw shows how far the generator has advanced. A run that took more or fewer
      // draws would give a different value here.
      const uint32_t want_draw = mt19937_next(&game_random());
      // The scan eight at a time where the processor has it, and four.
      const bool eight = reach_lanes_eight;
      for (const bool lanes : {eight, false}) {
        SCOPED_TRACE(lanes ? "eight" : "four");
        reach_lanes_eight = lanes;
        for (size_t i = 0; i < all.size(); ++i) all[i]->velocity = start[i];
        mt19937_seed(&game_random(), c.seed * 7 + uint32_t(round));
        for (EntityKind48* s : all) s->separate();
        // The flag is restored before the checks because a failed ASSERT leaves the function at
        // once and would otherwise carry the narrow setting into later tests.
        reach_lanes_eight = eight;
        // Comparing bytes is stricter than comparing floats: it tells -0 from 0.
        for (size_t i = 0; i < all.size(); ++i)
          ASSERT_EQ(std::memcmp(&all[i]->velocity, &want[i], sizeof(Vec4)), 0) << round << " " << i;
        EXPECT_EQ(mt19937_next(&game_random()), want_draw);
      }
    }
    for (EntityKind48* s : all) world_object_delete(s, 1);
  }
}

}  // namespace
}  // namespace vantor
