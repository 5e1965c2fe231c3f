// The script spawner's budget, drift and removal, and the teleporter pads:
// serials, one-way links, the carry with heading and motion turned by the
// pads' relative frames, no bounce-back, the arm and disarm sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/kinds/action_target.h"
#include "entities/kinds/constants.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/constants.h"
#include "entities/script_objects/script_spawner.h"
#include "entities/script_objects/teleporter.h"
#include "sound/frontend/sound_triggers.h"
#include "../record_fixture.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

namespace so = script_object_constants;

// Steps spawners and teleporter pads by hand, one update() call at a time, and reads the results
// from the objects' own fields, from the kinds requested of a fake services object and from the
// sound ids gathered here. The fixture empties the id list and installs both recorders before a
// test's objects are built. A test places the participant first and steps the pad or spawner
// afterwards, since the reaction comes in that update().
std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }
int heard(int32_t id) { return int(std::count(g_sounds.begin(), g_sounds.end(), id)); }

// Makes nothing: a request is noted by its kind and answered with null. The length of kinds
// therefore counts requests, not entities.
class Factory : public test::FakeWorldServices {
 public:
  Entity* create_entity(int32_t kind, const Vec4* at, float) override {
    kinds.push_back(kind);
    return nullptr;
  }
  std::vector<int32_t> kinds;
};

class ScriptObjectsTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world.field = &field;
    world_services_set(&world);
    // The list outlives a test, so ids left by the one before must go before the observer starts
    // adding.
    g_sounds.clear();
    sound_trigger_observer_set(record_sound);
  }
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    WorldTest::TearDown();
  }
  static Participant* local(Vec4 at) { return test::participant_here(at); }
  Factory world;
};

// With an interval of 0.5 and steps of 1/60, three spawns take about 90 steps, so the limit of 200
// only stops a spawner that never finishes. A budget of 0 is stored as kUnlimitedSpawns.
TEST_F(ScriptObjectsTest, ASpawnerSpawnsEachIntervalUntilItsBudgetIsSpent) {
  const Vec4 at{0, 0, 0, 1};
  auto* s = new ScriptSpawner(&at, 12, 3, 0.5f, 0.0f);
  EXPECT_EQ(s->spawns_left, 3);
  EXPECT_EQ(spawner_find_by_serial(s->serial), s);
  const float step = world.step_length();
  std::vector<int> spawn_steps;
  for (int i = 1; i <= 200 && !(s->flags & kObjectQueued); ++i) {
    const size_t before = world.kinds.size();
    s->update();
    if (world.kinds.size() > before) spawn_steps.push_back(i);
  }
  ASSERT_EQ(spawn_steps.size(), 3u);  // a kind that makes nothing still counts
  EXPECT_TRUE(s->flags & kObjectQueued);
  // The first spawn is the step whose timer first goes below 0.0: the summed
  // steps have passed the interval (30 steps of 1/60 reach it, at most).
  EXPECT_GE(float(spawn_steps[0]) * step, 0.5f - 1e-6f);
  EXPECT_LE(spawn_steps[0], 31);
  // One step of slack: time carried past the first interval can bring the second spawn after 29
  // steps instead of 30.
  EXPECT_GE(spawn_steps[1] - spawn_steps[0], 29);
  EXPECT_EQ(world.kinds[0], 12);
  auto* endless = new ScriptSpawner(&at, 12, 0, 1.0f, 0.0f);
  EXPECT_EQ(endless->spawns_left, so::kUnlimitedSpawns);
  EXPECT_EQ(endless->serial, s->serial + 1);
}

// From rest, a drift of 2.0 gives 2.0 * kDriftDamping after one step: the push is not scaled by
// the distance of 10, and damping follows it. The 10 second interval keeps spawns out of these
// steps.
TEST_F(ScriptObjectsTest, ASpawnerDriftsTowardTheNearestParticipantAndIsDampedEvenWhenOnIt) {
  const Vec4 at{0, 0, 0, 1};
  auto* s = new ScriptSpawner(&at, 12, 5, 10.0f, 2.0f);
  s->update();
  EXPECT_EQ(s->velocity.x, 0.0f);  // nobody in play: no drift
  Participant* p = local(Vec4{10, 0, 0, 1});
  s->update();
  EXPECT_NEAR(s->velocity.x, 2.0f * so::kDriftDamping, 1e-5f);
  // At zero distance there is no direction to drift in, so the velocity of 1 gains nothing but is
  // still damped. The spawner's current position is copied because the step before may have moved
  // it.
  p->position = s->position;
  s->velocity = Vec4{1, 0, 0, 0};
  s->update();
  EXPECT_NEAR(s->velocity.x, so::kDriftDamping, 1e-5f);
  delete p;
}

// The result of a link speaks for the first serial only: an unknown source gives false, while an
// unknown destination gives true and clears the partner.
TEST_F(ScriptObjectsTest, PadsHaveConsecutiveSerialsAndLinkOneWay) {
  const Vec4 a_at{0, 0, 0, 1}, b_at{50, 0, 0, 1};
  auto* a = new Teleporter(&a_at);
  auto* b = new Teleporter(&b_at);
  EXPECT_EQ(b->serial, a->serial + 1);
  EXPECT_EQ(a->flags & so::kTeleporterFlags, so::kTeleporterFlags);
  EXPECT_TRUE(teleporter_link(a->serial, b->serial));
  EXPECT_EQ(a->partner, b);
  EXPECT_EQ(b->partner, nullptr);
  EXPECT_TRUE(teleporter_link(b->serial, b->serial));  // a pad may lead to itself
  EXPECT_EQ(b->partner, b);
  EXPECT_TRUE(teleporter_link(b->serial, 9999));  // a missing pad unlinks
  EXPECT_EQ(b->partner, nullptr);
  EXPECT_FALSE(teleporter_link(9999, a->serial));
  EXPECT_EQ(teleporter_find_by_serial(9999), nullptr);
  delete b;
  EXPECT_EQ(a->partner, nullptr);  // a deleted partner is forgotten
}

// The pads are linked both ways, so a carry back is possible and only the partner's disarmed state
// prevents it. The participant starts at -100, clear of both, so that the first step can arm them.
TEST_F(ScriptObjectsTest, AnArmedPadCarriesTheParticipantToItsPartnerTurnedAndNotBack) {
  const Vec4 a_at{0, 0, 0, 1}, b_at{50, 0, 0, 1};
  auto* a = new Teleporter(&a_at);
  auto* b = new Teleporter(&b_at);
  b->direction = Vec4{0, 1, 0, 0};  // the partner turned a quarter about z
  a->direction = Vec4{1, 0, 0, 0};
  teleporter_link(a->serial, b->serial);
  teleporter_link(b->serial, a->serial);
  Participant* p = local(Vec4{-100, 0, 0, 1});
  a->update();
  b->update();
  EXPECT_EQ(a->active, 1);
  EXPECT_EQ(b->active, 1);
  EXPECT_EQ(heard(so::kArmSound), 2);
  // The heading equals the first pad's +x, so it must come out as the partner's +y, and the
  // velocity (3, 0, 0) as (0, 3, 0). Protection is zeroed so that the value read later can only
  // come from the carry.
  p->position = Vec4{0.5f, 0, 0, 1};
  p->direction = Vec4{1, 0, 0, 0};
  p->velocity = Vec4{3, 0, 0, 0};
  p->protection_time = 0.0f;
  a->update();
  EXPECT_FLOAT_EQ(p->position.x, 50.0f);
  EXPECT_NEAR(p->direction.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p->direction.y, 1.0f, 1e-5f);
  EXPECT_NEAR(p->velocity.y, 3.0f, 1e-5f);
  EXPECT_EQ(p->protection_time, so::kArrivalProtection);
  EXPECT_EQ(b->arrival, p);
  EXPECT_EQ(heard(so::kArrivalSound), 1);
  EXPECT_EQ(a->active, 0);
  // On the partner: it stays disarmed and sends nothing back.
  for (int i = 0; i < 120; ++i) {
    b->update();
    a->update();
  }
  EXPECT_FLOAT_EQ(p->position.x, 50.0f);
  EXPECT_EQ(b->active, 0);
  EXPECT_EQ(heard(so::kDisarmSound), 2);
  // Moved clear: the partner re-arms after the delay, once.
  p->position = Vec4{200, 0, 0, 1};
  // A base count, not a fixed number: the first pad was stepped in the loop above with nobody on
  // it and may have armed again.
  int arms = heard(so::kArmSound);
  for (int i = 0; i < 120; ++i) b->update();
  EXPECT_EQ(b->active, 1);
  EXPECT_EQ(heard(so::kArmSound), arms + 1);
  EXPECT_EQ(b->arrival, nullptr);
  delete p;
}

// Does nothing when triggered, so a change to its position or special_placed comes from the carry.
class Special : public Entity, public SpecialActionTarget {
 public:
  explicit Special(const Vec4* at) : Entity(at, 15, "special") {}
  void trigger_mode(int32_t) override {}
};

// A carried participant's special object is put near it, off by no more
// than the radius on each axis, unless its state is 4.
TEST_F(ScriptObjectsTest, ACarriedParticipantsSpecialObjectIsPutNearIt) {
  const float r = kind_constants::kSpecialReplaceRadius;
  // State 0 is moved from -900 to around 500 and has special_placed cleared; state 4 keeps both.
  // Each pass deletes what it made, so the second one meets only its own pads.
  for (const uint32_t state : {0u, 4u}) {
    const Vec4 a_at{0, 0, 0, 1}, b_at{500, 0, 0, 1}, far{-900, 0, 0, 1};
    auto* a = new Teleporter(&a_at);
    auto* b = new Teleporter(&b_at);
    teleporter_link(a->serial, b->serial);
    teleporter_link(b->serial, a->serial);
    Participant* p = local(Vec4{-100, 0, 0, 1});
    auto* special = new Special(&far);
    special->special_state = state;
    special->special_placed = 1;
    p->special_object = special;
    a->update();
    b->update();
    p->position = Vec4{0.5f, 0, 0, 1};
    a->update();
    ASSERT_FLOAT_EQ(p->position.x, 500.0f);
    if (state == 4) {
      EXPECT_EQ(special->position.x, far.x);
      EXPECT_EQ(special->special_placed, 1);
    } else {
      EXPECT_LE(std::fabs(special->position.x - 500.0f), r);
      EXPECT_LE(std::fabs(special->position.y), r);
      EXPECT_LE(std::fabs(special->position.z), r);
      EXPECT_EQ(special->position.w, 1.0f);
      EXPECT_EQ(special->special_placed, 0);
    }
    p->special_object = nullptr;
    delete p;
    world_object_delete(special, 1);
    world_object_delete(a, 1);
    world_object_delete(b, 1);
  }
}

// The two flags act separately. Without kCanCarry the participant stays at 0.5 though the pad is
// spent; with it but without kFullCarry the position changes, while the arrival record and its
// sound are left out.
TEST_F(ScriptObjectsTest, AParticipantThatCannotBeCarriedOnlyDisarmsThePad) {
  const Vec4 a_at{0, 0, 0, 1}, b_at{50, 0, 0, 1};
  auto* a = new Teleporter(&a_at);
  auto* b = new Teleporter(&b_at);
  teleporter_link(a->serial, b->serial);
  teleporter_link(b->serial, a->serial);
  a->update();
  b->update();
  Participant* p = local(Vec4{0.5f, 0, 0, 1});
  p->flags &= ~so::kCanCarry;
  a->update();
  EXPECT_FLOAT_EQ(p->position.x, 0.5f);
  EXPECT_EQ(a->active, 0);
  // Carried without bit 0x2: no arrival, no protection.
  p->flags |= so::kCanCarry;
  p->flags &= ~so::kFullCarry;
  p->position = Vec4{-100, 0, 0, 1};
  // The refused carry left the pad disarmed; these steps with the participant far off let it arm
  // again for the carry below.
  for (int i = 0; i < 2; ++i) a->update();
  p->position = Vec4{0.5f, 0, 0, 1};
  a->update();
  EXPECT_FLOAT_EQ(p->position.x, 50.0f);
  EXPECT_EQ(b->arrival, nullptr);
  EXPECT_EQ(heard(so::kArrivalSound), 0);
  delete p;
}

// The arrival is set directly, with no carry. The last update() checks that the pad can still be
// stepped once that participant is gone.
TEST_F(ScriptObjectsTest, APadForgetsAnArrivalThatIsDestroyed) {
  const Vec4 at{0, 0, 0, 1};
  auto* a = new Teleporter(&at);
  Participant* p = local(at);
  a->arrival = p;
  delete p;
  EXPECT_EQ(a->arrival, nullptr);
  a->update();
}

}  // namespace
}  // namespace vantor
