// The per-step walks over the participants and the world objects, and the
// props as the per-object update's obstacles: the mode gate, the list order
// and the armed byte through the game's world services.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/participants/participant.h"
#include "entities/world/world_update.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"
#include "game/flow/game_object.h"
#include "game/props/script_prop.h"
#include "game/services/world_services_game.h"
#include "game/world/world_walks.h"
#include "../play_test_support.h"
#include "script/script_game_vars.h"

namespace vantor {
namespace {

class TestProp : public ScriptProp {
 public:
  bool collide_sphere(Vec4* centre, Vec4* normal, float radius) override {
    ++tests;
    if (!touches) return false;
    centre->x += 1.0f;
    *normal = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
    return true;
  }
  int tests = 0;
  bool touches = true;
};

TEST(PropGate, TheModeDecidesWhetherTheSphereIsTested) {
  struct Case {
    const char* name;
    int32_t mode;
    float delay;
    bool tested;
  };
  const Case cases[] = {
      {"shown and solid", 0, 0.0f, true},
      {"blinking without a delay", 1, 0.0f, false},
      {"blinking with a delay", 1, 0.5f, true},
      {"blinking with a NaN delay", 1, NAN, true},
      {"hidden", 2, 0.5f, false},
      {"any other mode", 3, 0.5f, false},
      {"negative mode", -1, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProp prop;
    prop.mode = c.mode;
    prop.delay_timer = c.delay;
    Vec4 centre{5.0f, 0.0f, 0.0f, 1.0f}, normal{9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_EQ(prop_collide_sphere(&prop, &centre, &normal, 1.0f), c.tested);
    EXPECT_EQ(prop.tests, c.tested ? 1 : 0);
    EXPECT_EQ(centre.x, c.tested ? 6.0f : 5.0f);
    EXPECT_EQ(normal.x, c.tested ? 0.0f : 9.0f);
  }
  // The override state leaves the gate alone.
  TestProp hidden;
  prop_set_override_state(&hidden, 2);
  Vec4 centre{}, normal{};
  EXPECT_TRUE(prop_collide_sphere(&hidden, &centre, &normal, 1.0f));
  EXPECT_EQ(hidden.override_state, 2);
}

class Recorder : public ObstacleVisitor {
 public:
  void contact(ScriptProp* obstacle, uint8_t armed) override {
    props.push_back(obstacle);
    armed_bytes.push_back(armed);
  }
  std::vector<ScriptProp*> props;
  std::vector<uint8_t> armed_bytes;
};

TEST(PropObstacles, TheGameServicesWalkThePropsInCreationOrder) {
  {
    // No props: nothing is visited, and the props made next are walked.
    Recorder none;
    Vec4 position{0.0f, 0.0f, 0.0f, 1.0f}, contact{};
    game_world_services().obstacle_contacts(&position, &contact, 2.0f, none);
    EXPECT_TRUE(none.props.empty());
  }
  TestProp solid, blinking, unarmed, apart;
  solid.contact_armed = 1;
  blinking.mode = 1;  // activity 0.0: not solid now
  blinking.contact_armed = 1;
  apart.touches = false;
  Recorder recorder;
  Vec4 position{0.0f, 0.0f, 0.0f, 1.0f}, contact{};
  game_world_services().obstacle_contacts(&position, &contact, 2.0f, recorder);
  ASSERT_EQ(recorder.props.size(), 2u);
  EXPECT_EQ(recorder.props[0], &solid);
  EXPECT_EQ(recorder.armed_bytes[0], 1);
  EXPECT_EQ(recorder.props[1], &unarmed);
  EXPECT_EQ(recorder.armed_bytes[1], 0);
  EXPECT_EQ(blinking.tests, 0);
  EXPECT_EQ(apart.tests, 1);
  EXPECT_EQ(position.x, 2.0f);  // both pushes seen in turn
}

// The services' answer without a call against asking them, over a seeded
// run of props made and ended in any order: the answer is "maybe" exactly
// when a prop that always touches is visited, and the ring a walk takes
// before the run answers the same at every step. Services without a ring
// always say "maybe".
TEST(PropObstacles, TheAnswerWithoutACallIsWhetherTheWalkVisitsAny) {
  const AbsentWorldServices none;
  EXPECT_TRUE(none.obstacles_maybe());
  EXPECT_TRUE(none.obstacle_ring().maybe());
  WorldServices& services = game_world_services();
  const ObstacleRing ring = services.obstacle_ring();
  std::vector<TestProp*> live;
  std::mt19937 rng(0xB0B);
  const auto check = [&](int step) {
    Recorder recorder;
    Vec4 position{0.0f, 0.0f, 0.0f, 1.0f}, contact{};
    services.obstacle_contacts(&position, &contact, 2.0f, recorder);
    EXPECT_EQ(services.obstacles_maybe(), !recorder.props.empty()) << "step " << step;
    EXPECT_EQ(ring.maybe(), services.obstacles_maybe()) << "step " << step;
    EXPECT_EQ(recorder.props.size(), live.size()) << "step " << step;
  };
  check(-1);
  for (int step = 0; step < 200; ++step) {
    if (live.empty() || rng() % 3 != 0) {
      live.push_back(new TestProp);
    } else {
      const std::size_t at = rng() % live.size();
      delete live[at];
      live.erase(live.begin() + std::ptrdiff_t(at));
    }
    check(step);
    if (step == 120) {
      prop_list_clear();
      live.clear();
      check(step);
    }
  }
  for (TestProp* prop : live) delete prop;
  live.clear();
  check(200);
}

class Stepped : public WorldObject {
 public:
  Stepped(uint32_t f) : WorldObject(&kAt, 3, "") { flags = f; }
  void update() override { ++updates; }
  void on_contact(const Vec4*) override { ++contacts; }
  void kill(const HitRecord* r) override { kills.push_back(r->kind); }
  int updates = 0;
  int contacts = 0;
  std::vector<uint32_t> kills;
  static constexpr Vec4 kAt{0.0f, 0.0f, 0.0f, 1.0f};
};

class SteppedParticipant : public Participant {
 public:
  SteppedParticipant(uint32_t f) : Participant(&kAt, "") { flags = f; }
  void update() override { ++updates; }
  int updates = 0;
  static constexpr Vec4 kAt{0.0f, 0.0f, 0.0f, 1.0f};
};

class WalksTest : public testing::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    world_services_set(&game_world_services());
  }
  void TearDown() override {
    world_services_set(nullptr);
    script_game_vars = ScriptGameVars{};
    PlayFixture::TearDown();
  }
};

TEST_F(WalksTest, TheWorldWalkSkipsQueuedAndParticipantStyleObjects) {
  Stepped plain(0), queued(kObjectQueued), participant_style(kObjectParticipant);
  world_objects_step(nullptr, 0.1f);
  EXPECT_EQ(plain.updates, 1);
  EXPECT_EQ(queued.updates, 0);
  EXPECT_EQ(participant_style.updates, 0);
}

// The walk takes the services' obstacle ring once and asks it for every
// object: over a seeded run of props made and ended between steps, each
// walked object meets every live prop once a step and none once they are
// gone.
TEST_F(WalksTest, TheWorldWalkMeetsThePropsLiveAtEachStep) {
  Stepped asking(0), not_asking(kObjectNoObstacleTest);
  std::vector<TestProp*> live;
  std::mt19937 rng(0x94);
  for (int step = 0; step < 60; ++step) {
    if (live.empty() || rng() % 3 != 0) {
      live.push_back(new TestProp);
      live.back()->touches = rng() % 2 != 0;
    } else {
      const std::size_t at = rng() % live.size();
      delete live[at];
      live.erase(live.begin() + std::ptrdiff_t(at));
    }
    if (step % 7 == 6) {
      prop_list_clear();
      live.clear();
    }
    int touching = 0;
    for (TestProp* prop : live) touching += prop->touches;
    const int contacts = asking.contacts;
    world_objects_step(nullptr, 0.1f);
    for (TestProp* prop : live) EXPECT_EQ(prop->tests, 1) << "step " << step;
    for (TestProp* prop : live) prop->tests = 0;
    EXPECT_EQ(asking.contacts - contacts, touching) << "step " << step;
    EXPECT_EQ(not_asking.contacts, 0) << "step " << step;
  }
  for (TestProp* prop : live) delete prop;
}

TEST_F(WalksTest, TheParticipantWalkStandsWhilePlayIsSuspended) {
  struct Case {
    const char* name;
    int32_t phase;
    int expected;
  };
  const Case cases[] = {
      {"running", kPhaseRunning, 1},
      {"paused", kPhasePaused, 0},
      {"held", kPhaseHeld, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_phase(c.phase);
    SteppedParticipant live(kObjectParticipant), queued(kObjectParticipant | kObjectQueued);
    participants_step(nullptr, 0.1f);
    EXPECT_EQ(live.updates, c.expected);
    EXPECT_EQ(queued.updates, 0);
  }
}

TEST_F(WalksTest, AnArmedPropDefeatsAParticipantStyleObjectThroughTheUpdate) {
  TestProp prop;
  prop.contact_armed = 1;
  Stepped participant_style(kObjectParticipant), ordinary(0);
  world_object_update(&participant_style, 0.1f);
  world_object_update(&ordinary, 0.1f);
  ASSERT_EQ(participant_style.kills.size(), 1u);
  EXPECT_EQ(participant_style.kills[0], 2u);
  EXPECT_EQ(participant_style.contacts, 0);
  EXPECT_TRUE(ordinary.kills.empty());
  EXPECT_EQ(ordinary.contacts, 1);
}

TEST_F(WalksTest, TheModeWordAndTheNullToucherFlagComeFromTheGame) {
  game_object_get()->display_mode = 2;
  script_game_vars.null_toucher_flag = 1;
  EXPECT_EQ(world_services().game_mode_word(), 2u);
  EXPECT_EQ(world_services().null_toucher_flag(), 1);
}

}  // namespace
}  // namespace vantor
