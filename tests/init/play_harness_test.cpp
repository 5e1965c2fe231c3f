// The world's per-step life in the running title, through its own frame:
// overlapping entities of one type drift apart as the entity worker's runs
// between frames push them, a new entity fades in before it moves, and an
// entity that reaches a participant touches it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/entity_worker.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "support/play_harness.h"
#include "tools/sample_level.h"

namespace vantor {
namespace {

// Asks for the first grid query every step and notes its motion vector at
// the start and at the end of each step.
class Drifter : public Entity {
 public:
  explicit Drifter(const Vec4& at) : Entity(&at, 40, "") { radius = 10.0f; }
  void update() override {
    entity_refresh_cell_and_shape(this);
    entity_grid_query_job(this, radius, 1.0f);
    at_update.push_back(velocity);
  }
  void post_update() override { at_end.push_back(velocity); }
  std::vector<Vec4> at_update, at_end;
};

class Fader : public Entity {
 public:
  explicit Fader(const Vec4& at) : Entity(&at, 41, tools::kSampleDrone) {}
  void update() override { ++updates; }
  void on_spawn_complete() override { ++completions; }
  int updates = 0;
  int completions = 0;
};

class Target : public Participant {
 public:
  explicit Target(const Vec4& at) : Participant(&at, "") {}
  void on_touched(WorldObject* toucher) override { touchers.push_back(toucher); }
  std::vector<WorldObject*> touchers;
};

float distance(const WorldObject* a, const WorldObject* b) {
  const float dx = a->position.x - b->position.x, dy = a->position.y - b->position.y;
  return std::sqrt(dx * dx + dy * dy);
}

bool same(const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

TEST(PlayHarness, OverlappingEntitiesDriftApartByTheWorkersRunsBetweenFrames) {
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  auto* a = new Drifter(Vec4{-4.0f, 0.0f, 0.0f, 1.0f});
  auto* b = new Drifter(Vec4{4.0f, 0.0f, 0.0f, 1.0f});
  const float start = distance(a, b);
  play.frames(12);
  entity_job_finish();  // the last frame's run is back before we read
  EXPECT_EQ(play.state.steps, 12);
  EXPECT_GT(distance(a, b), start);
  EXPECT_LT(a->velocity.x, 0.0f);
  EXPECT_GT(b->velocity.x, 0.0f);
  ASSERT_EQ(a->at_update.size(), 12u);
  // Within a step nothing changes the motion; between steps the worker does.
  int changes = 0;
  for (size_t i = 0; i < a->at_update.size(); ++i) {
    EXPECT_TRUE(same(a->at_update[i], a->at_end[i])) << i;
    if (i > 0) changes += !same(a->at_update[i], a->at_end[i - 1]);
  }
  EXPECT_GT(changes, 0);
  EXPECT_TRUE(same(a->at_update[0], Vec4{}));  // nothing ran before the first step
  play.stop();
}

TEST(PlayHarness, ANewEntityFadesInOverItsSpawnDurationThenMoves) {
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  auto* e = new Fader(Vec4{-20.0f, 0.0f, 0.0f, 1.0f});
  entity_apply_kind_params(e);
  e->flags |= kSpawning;
  e->velocity = Vec4{30.0f, 0.0f, 0.0f, 0.0f};
  const float duration = e->spawn_duration;
  ASSERT_EQ(duration, tools::sample_kinds()[0].fade);
  const int fade_steps = int(std::ceil(duration / flow_constants::kFixedStep));
  const float x0 = e->position.x;
  play.frames(fade_steps - 1);
  EXPECT_TRUE(e->flags & kSpawning);
  EXPECT_EQ(e->position.x, x0);
  EXPECT_EQ(e->updates, 0);
  EXPECT_GT(e->spawn_fraction, 0.9f);
  EXPECT_LT(e->spawn_fraction, 1.0f);
  // The rounding of the summed steps decides whether one more is needed.
  int more = 0;
  while ((e->flags & kSpawning) && more < 3) {
    play.frame();
    ++more;
  }
  EXPECT_LE(more, 2);
  EXPECT_EQ(e->completions, 1);
  EXPECT_EQ(e->spawn_fraction, 1.0f);
  EXPECT_EQ(e->updates, 1);  // the fade's last update already runs the kind's
  const float x1 = e->position.x;
  EXPECT_GT(x1, x0);
  play.frames(1);
  EXPECT_EQ(e->updates, 2);
  EXPECT_EQ(e->completions, 1);
  EXPECT_GT(e->position.x, x1);
  play.stop();
}

TEST(PlayHarness, AnEntityThatReachesAParticipantTouchesIt) {
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  auto* target = new Target(Vec4{10.0f, 0.0f, 0.0f, 1.0f});
  target->flags |= kObjectParticipant;
  target->radius = 4.0f;
  const Vec4 at{-10.0f, 0.0f, 0.0f, 1.0f};
  auto* toucher = new Entity(&at, 42, "");
  toucher->flags |= kObjectTouchA;
  toucher->radius = 4.0f;
  toucher->velocity = Vec4{60.0f, 0.0f, 0.0f, 0.0f};
  play.frames(11);  // one unit a step: within reach on about the twelfth
  EXPECT_TRUE(target->touchers.empty());
  play.frames(2);
  ASSERT_FALSE(target->touchers.empty());
  EXPECT_EQ(target->touchers[0], toucher);
  play.stop();
}

}  // namespace
}  // namespace vantor
