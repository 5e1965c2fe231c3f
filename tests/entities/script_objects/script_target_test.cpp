// The script target: a group's announcement, warning and expiry reported
// once, the hidden spawn, the edge shrinking in the last second, the hit
// report with its player, and no report without the script service.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/kinds/kinds_fixture.h"
#include "entities/script_objects/constants.h"
#include "entities/script_objects/script_target.h"

namespace vantor {
namespace {

namespace so = script_object_constants;

// Takes script targets through spawning, expiry and hits, and judges them by their fields and by
// the script calls and sounds the kind fixture records. Group reports depend on counters that
// outlive a single target, so they are reset before each test, and again for each row where one
// test runs several groups. Targets passed to the stepping helper together are updated in turn
// within a step, so members of a group age side by side.
class TargetTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    script_target_reset_counters();
  }
  static ScriptTarget* target(int32_t id, float alpha = 1.0f) {
    const Vec4 at{0, 0, 0, 1}, colour{0.5f, 0.25f, 1.0f, alpha};
    return script_target_setup(script_target_allocate(), &at, &colour, id);
  }
  // Steps the targets by t seconds in steps of the services' length.
  static void run(std::initializer_list<ScriptTarget*> targets, float t) {
    for (float s = 0.0f; s < t; s += 1.0f / 60.0f)
      for (ScriptTarget* x : targets) x->update();
  }
};

// A group reports when its id is above the highest reported so far, counting from 0 after a reset.
// After 4, another 4 or a 3 stays silent and a 5 reports again; 0 and -1 never report. Silent
// targets are still queued for removal.
TEST_F(TargetTest, AGroupIsAnnouncedWarnedAndReportedExpiredOnce) {
  struct Case {
    int32_t first, second;  // the groups' ids, spawned one after the other
    int reports;            // expiry reports in all
  } cases[] = {{4, 4, 1}, {4, 3, 1}, {4, 5, 2}, {0, -1, 0}};
  for (const Case& c : cases) {
    script_target_reset_counters();
    kinds.script_calls.clear();
    test::g_kind_sounds.clear();
    ScriptTarget* a = target(c.first);
    ScriptTarget* b = target(c.first);
    run({a, b}, so::kTargetLife + 0.1f);
    ScriptTarget* d = target(c.second);
    run({d}, so::kTargetLife + 0.1f);
    EXPECT_TRUE(a->flags & kObjectQueued) << c.first;
    EXPECT_TRUE(d->flags & kObjectQueued) << c.second;
    EXPECT_EQ(int(kinds.script_calls.size()), c.reports) << c.first << " " << c.second;
    EXPECT_EQ(count_sound(so::kTargetExpirySound), c.reports);
    EXPECT_EQ(count_sound(so::kTargetAnnounceSound), c.reports);
    EXPECT_EQ(count_sound(so::kTargetWarningSound), c.reports);
    if (c.reports) {
      EXPECT_EQ(kinds.script_calls[0], std::string(so::kTargetExpiredFunction) + " 4");
    }
    for (ScriptTarget* x : {a, b, d}) world_object_delete(x, 1);
  }
}

// The alpha passed in works as a switch: 0.0 sets kTargetHidden, and the stored colours then hold
// 1.0 instead. Whether a target is hidden must therefore be read from its flag, not from its
// colour.
TEST_F(TargetTest, AClearAlphaHidesTheTargetAndItsColoursCarryFullAlpha) {
  ScriptTarget* t = target(1, 0.0f);
  EXPECT_TRUE(t->flags & so::kTargetHidden);
  EXPECT_TRUE(t->flags & kSpawning);
  EXPECT_EQ(t->colour[3], 1.0f);
  EXPECT_EQ(t->colour_d[0], 0.5f);
  EXPECT_EQ(t->base_colour.w, 1.0f);
  ScriptTarget* u = target(1);
  EXPECT_FALSE(u->flags & so::kTargetHidden);
  EXPECT_NE(t->pulse_phase, u->pulse_phase);
  EXPECT_GE(t->pulse_phase, 0.0f);
  EXPECT_LT(t->pulse_phase, 1.0f);
}

TEST_F(TargetTest, TheEdgeShrinksWithTheLastSecond) {
  ScriptTarget* t = target(1);
  // Read before post_update(), which sets the pulsing scale itself. With a life of 0.5 the outer
  // radius is half of z * kTargetEdgeFactor, and at 0.0 it is exactly 0.0.
  const float z = t->scale_z;
  t->life = 0.5f;
  t->post_update();
  EXPECT_FLOAT_EQ(t->outer_radius, z * so::kTargetEdgeFactor * 0.5f);
  t->life = 0.0f;
  t->post_update();
  EXPECT_EQ(t->outer_radius, 0.0f);
  EXPECT_FLOAT_EQ(t->scale_z, std::fabs(std::sin(t->pulse_phase * so::kTargetPulseRate)) *
                                  so::kTargetPulseAmplitude + so::kTargetSize);
}

// The call carries the group id and the owner's play_entry_index, or -1 without an owner. A hit of
// kind 0, or scripts that are not ready, suppress the call, yet the target is queued for removal
// in every row.
TEST_F(TargetTest, AHitTellsTheScriptsTheGroupAndThePlayer) {
  Participant* p = participant(Vec4{5, 0, 0, 1});
  p->play_entry_index = 2;
  struct Case {
    WorldObject* owner;
    uint32_t kind;
    bool ready;
    const char* report;  // null: none
  } cases[] = {
      {p, 3, true, "OnTargetHit 7 2"},
      {nullptr, 3, true, "OnTargetHit 7 -1"},
      {p, 0, true, nullptr},
      {p, 3, false, nullptr},
  };
  for (const Case& c : cases) {
    kinds.scripts_ready = c.ready;
    kinds.script_calls.clear();
    ScriptTarget* t = target(7);
    const HitRecord record{c.owner, c.owner, c.kind, 0};
    t->hit(&record);
    EXPECT_TRUE(t->flags & kObjectQueued);
    if (c.report) {
      ASSERT_EQ(kinds.script_calls.size(), 1u);
      EXPECT_EQ(kinds.script_calls[0], c.report);
    } else {
      EXPECT_TRUE(kinds.script_calls.empty());
    }
    world_object_delete(t, 1);
  }
}

// Expiry waits for the service: the target is neither queued nor heard while scripts are not
// ready, and the first update() after they are completes it.
TEST_F(TargetTest, WithoutTheScriptServiceAnExpiredTargetStays) {
  kinds.scripts_ready = false;
  ScriptTarget* t = target(2);
  run({t}, so::kTargetLife + 0.1f);
  EXPECT_FALSE(t->flags & kObjectQueued);
  EXPECT_EQ(count_sound(so::kTargetExpirySound), 0);
  kinds.scripts_ready = true;
  t->update();
  EXPECT_TRUE(t->flags & kObjectQueued);
}

}  // namespace
}  // namespace vantor
