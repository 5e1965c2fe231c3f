// The swarm carrier and its members, the fuse and the bouncer: a swarm of
// eight kept and refilled one at a time, orphans that go quietly, the fuse
// lit by a kind-1 hit and ending itself with kind 3, the bouncer's four
// headings and its reflections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "entities/kinds/bouncer.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/fuse.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/swarm.h"
#include "kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

using SwarmTest = test::KindTest;

// Collects one carrier's members by walking the entity list up to the node with no owner, which
// marks its end. The type number is tested before the cast to SwarmMember, and the owner_link test
// leaves out the members of other carriers.
std::vector<SwarmMember*> members_of(const SwarmCarrier* c) {
  std::vector<SwarmMember*> out;
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next) {
    auto* e = static_cast<Entity*>(n->owner);
    if (e->type_number == kc::kSwarmMemberType && e->owner_link == c) out.push_back(static_cast<SwarmMember*>(e));
  }
  return out;
}

TEST_F(SwarmTest, ASwarmOfEightIsKeptAndRefilledOneAtATime) {
  const Vec4 at{0, 0, 0, 1};
  auto* c = new SwarmCarrier(&at);
  ASSERT_EQ(c->member_count, 8);
  std::vector<SwarmMember*> m = members_of(c);
  ASSERT_EQ(m.size(), 8u);
  for (SwarmMember* s : m) {
    EXPECT_TRUE(s->flags & kObjectHidden);
    EXPECT_EQ(s->hit_points, 6);
  }
  // Full: the period passes and nothing is made.
  const int period = int(std::ceil(kc::kSwarmRespawnPeriod * 60.0f)) + 1;
  // The period holds one step more than the refill time at 60 steps a second, so rounding cannot
  // leave the timer just short of running out.
  for (int i = 0; i < period; ++i) c->update();
  EXPECT_EQ(c->member_count, 8);
  world_object_delete(m[0], 1);
  world_object_delete(m[1], 1);
  EXPECT_EQ(c->member_count, 6);
  // Two places are free, yet one period fills one of them: the count goes from 6 to 7, and it
  // takes the second period below to reach 8.
  for (int i = 0; i < period; ++i) c->update();
  EXPECT_EQ(c->member_count, 7);
  std::vector<SwarmMember*> now = members_of(c);
  // The last entry is taken as the new member, which relies on new entities joining the entity
  // list at its end.
  SwarmMember* fresh = now.back();
  EXPECT_FALSE(fresh->flags & kSpawning);
  // The respawn offset lies in the surface plane (the field's normal is z).
  EXPECT_NEAR(fresh->position.z, 0.0f, 1e-4f);
  for (int i = 0; i < period; ++i) c->update();
  EXPECT_EQ(c->member_count, 8);
}

TEST_F(SwarmTest, MembersFlashDieAtTheSixthHitAndGoQuietlyWithoutTheirCarrier) {
  const Vec4 at{0, 0, 0, 1};
  auto* c = new SwarmCarrier(&at);
  SwarmMember* m = members_of(c)[0];
  const HitRecord plain{c, c, 0, 0}, shot{c, c, 1, 0};
  m->hit(&plain);
  EXPECT_EQ(m->flash, 0.0f);
  // With the hit above this makes five, so the six hit points are down to one and the member must
  // still be alive.
  for (int i = 0; i < 4; ++i) m->hit(&plain);
  EXPECT_FALSE(m->flags & kObjectQueued);
  m->hit(&shot);
  EXPECT_EQ(m->flash, 1.0f);
  EXPECT_EQ(m->hit_points, 0);
  EXPECT_TRUE(m->flags & kObjectQueued);
  m->update();
  EXPECT_NEAR(m->flash, 1.0f - kc::kSwarmMemberGreen, 1e-6f);
  // This member has taken no hit, so whatever ends it below comes from the loss of its carrier.
  // The two counts are read before the carrier is deleted, so a sound or kill from that deletion
  // would show as well.
  SwarmMember* orphan = members_of(c)[1];
  const size_t sounds = test::g_kind_sounds.size();
  const size_t kills = kinds.kills.size();
  world_object_delete(c, 1);
  EXPECT_EQ(orphan->owner_link, nullptr);
  const Vec4 v = orphan->velocity;
  orphan->update();
  EXPECT_TRUE(orphan->flags & kObjectQueued);
  EXPECT_EQ(orphan->velocity.x, v.x);
  EXPECT_EQ(test::g_kind_sounds.size(), sounds);  // no kill sound
  EXPECT_EQ(kinds.kills.size(), kills);  // no statistics
}

TEST_F(SwarmTest, TheCarriersSpeedSettlesTowardItsTargetAndARestingOneStaysAtRest) {
  const struct {
    Vec4 v;
  } cases[] = {{{10, 0, 0, 0}}, {{0, kc::kSwarmTargetSpeed, 0, 0}}, {{3, 4, 0, 0}}};
  for (const auto& c : cases) {
    // The function changes the vector in place, so it works on a copy. The third case has length 5
    // from its 3 and 4; the second is already at the target, where the expected change is zero.
    Vec4 v = c.v;
    const float l = v4_length(v);
    swarm_carrier_relax_speed(&v);
    EXPECT_NEAR(v4_length(v), l + (kc::kSwarmTargetSpeed - l) * kc::kSwarmSpeedRate, 1e-4f);
  }
  // A vector of length zero has no direction to scale along, and dividing by its length would give
  // NaN.
  Vec4 rest{};
  swarm_carrier_relax_speed(&rest);
  EXPECT_EQ(rest.x, 0.0f);
  EXPECT_FALSE(std::isnan(rest.y));
}

TEST_F(SwarmTest, AKindOneHitLightsTheFuseAndItEndsItselfWithKindThree) {
  const Vec4 at{0, 0, 0, 1};
  auto* f = new FuseEntity(&at);
  EXPECT_FLOAT_EQ(fuse_marker_factor(f), kc::kFuseDelay * kc::kFuseSpread * kc::kFuseMarkerFactor);
  const HitRecord light{f, f, 1, 0};
  f->hit(&light);
  EXPECT_FALSE(f->flags & kObjectQueued);
  EXPECT_EQ(f->fuse_lit, 1);
  int steps = 0;
  while (!(f->flags & kObjectQueued) && steps < 1000) {
    // The colour is spoilt before each step, so the comparison shows that the update writes it
    // anew each time.
    f->colour[0] = 0.0f;
    f->update();
    EXPECT_EQ(f->colour[0], kc::kFuseColour[0]);
    ++steps;
  }
  // The step sum reaches the delay after about delay x 60 steps.
  EXPECT_NEAR(steps, kc::kFuseDelay * 60.0f, 1.0f);
  ASSERT_FALSE(kinds.kills.empty());
  EXPECT_EQ(fuse_marker_factor(f), 0.0f);
  // Any other hit kind kills at once.
  for (uint32_t kind : {0u, 2u, 3u}) {
    auto* g = new FuseEntity(&at);
    const HitRecord r{g, g, kind, 0};
    g->hit(&r);
    EXPECT_TRUE(g->flags & kObjectQueued) << kind;
  }
}

TEST_F(SwarmTest, TheBouncersFourHeadingsAndItsReflections) {
  const Vec4 at{0, 0, 0, 1};
  std::vector<float> angles;
  for (int i = 0; i < 40; ++i) {
    auto* b = new BouncerEntity(&at);
    const float a = std::atan2(b->move_direction.y, b->move_direction.x) -
                    std::atan2(b->direction.y, b->direction.x);
    float k = (a - kc::kBouncerAngleOffset) / kc::kBouncerHeadingStep;
    // The eight added steps make the value positive first, because fmod keeps the sign of its
    // argument. Both -1 and 3 then come out as 3: fmod(7, 4) and fmod(11, 4).
    k = std::fmod(k + 8.0f, 4.0f);
    EXPECT_NEAR(k, std::round(k), 1e-3f);
    angles.push_back(std::round(k));
  }
  for (float k : {0.0f, 1.0f, 2.0f, 3.0f})
    EXPECT_NE(std::find(angles.begin(), angles.end(), std::fmod(k, 4.0f)), angles.end()) << k;
  auto* b = new BouncerEntity(&at);
  // The normal points to -x, so movement toward +x runs into the surface. For {1, 0} the dot
  // product with the normal is -1, and taking away twice that along the normal gives {-1, 0}.
  // Velocity and heading are tested against the normal separately.
  const Vec4 n{-1, 0, 0, 0};
  const struct {
    Vec4 velocity, heading, velocity_after, heading_after;
  } cases[] = {
      {{1, 0, 0, 0}, {1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}},
      {{-1, 0, 0, 0}, {1, 1, 0, 0}, {-1, 0, 0, 0}, {-1, 1, 0, 0}},  // moving away: only the heading
      {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // The contact changes both vectors in place, so each case sets both again.
    b->velocity = c.velocity;
    b->move_direction = c.heading;
    b->on_contact(&n);
    EXPECT_EQ(b->velocity.x, c.velocity_after.x);
    EXPECT_EQ(b->move_direction.x, c.heading_after.x);
    EXPECT_EQ(b->move_direction.y, c.heading_after.y);
  }
  const float angle = b->turn_angle;
  b->update();
  EXPECT_FLOAT_EQ(b->turn_angle, angle + kc::kBouncerTurnRate);
}

}  // namespace
}  // namespace vantor
