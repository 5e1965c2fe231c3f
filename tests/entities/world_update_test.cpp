// The per-object update: part spin, the spawn fade, colour modes, motion,
// the play-field and obstacle contacts, target touches, and the matrix with
// everything placed at it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/participants/participant.h"
#include "entities/world/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_update.h"
#include "platform/maths/cpu_lanes.h"
#include "platform/maths/strip.h"
#include "render/api/render_objects.h"
#include "render/camera/projection.h"
#include "render/resources/constants.h"
#include "render/resources/drawables.h"
#include "render/resources/shape_instance.h"
#include "platform/maths/random.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "shapes/rounded_solid_kind.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace wc = world_constants;
using test::WorldTest;

constexpr float kDt = 0.25f;

class Probe : public WorldObject {
 public:
  explicit Probe(const Vec4& at, int32_t type = 3) : WorldObject(&at, type, "") {}
  void update() override { log.push_back("update"); }
  void update_after_move() override { log.push_back("after_move"); }
  void post_update() override { log.push_back("post"); }
  Mat44* compute_matrix(Mat44* result) override {
    log.push_back("matrix");
    if (!own_matrix) return WorldObject::compute_matrix(result);
    *result = matrix;
    return result;
  }
  void transform_changed() override { log.push_back("transform"); }
  void on_contact(const Vec4* c) override {
    log.push_back("contact");
    contacts.push_back(*c);
    contact_addresses.push_back(c);
  }
  void on_spawn_complete() override { log.push_back("spawned"); }
  void kill(const HitRecord* r) override {
    log.push_back("killed");
    kills.push_back(*r);
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const std::string& s : log) n += s == what;
    return n;
  }

  std::vector<std::string> log;
  std::vector<Vec4> contacts;
  std::vector<const Vec4*> contact_addresses;
  std::vector<HitRecord> kills;
  bool own_matrix = false;
  Mat44 matrix;
};

class Target : public Participant {
 public:
  explicit Target(const Vec4& at) : Participant(&at, "") {}
  void on_touched(WorldObject* toucher) override { touchers.push_back(toucher); }
  std::vector<WorldObject*> touchers;
};

const Vec4 kOrigin{0.0f, 0.0f, 0.0f, 1.0f};

class UpdateTest : public WorldTest {
 protected:
  void TearDown() override {
    world_time_scale = 1.0f;
    WorldTest::TearDown();
  }
};

TEST_F(UpdateTest, SpinningPartsTurnAndWrapPastAFullTurn) {
  const float w = wc::kSpinWrap;
  struct Case {
    const char* name;
    float angle, rate, expected;
  };
  const Case cases[] = {
      {"turns", 1.0f, 2.0f, 1.5f},
      {"past the wrap", 6.0f, 2.0f, 6.5f - w},
      {"below minus the wrap comes back positive", -6.0f, -2.0f, 6.5f - w},
      {"exactly the wrap stays", w - 0.5f * w, 2.0f * w, w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe object(kOrigin);
    ObjectPart part, still;
    object_part_init(&part);
    object_part_init(&still);
    part.spinning = 1;
    part.spin_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    part.spin_angle = c.angle;
    part.spin_rate = c.rate;
    still.spin_rate = 3.0f;  // not spinning: left alone
    object.primary_parts = {part, still};
    world_object_update(&object, kDt);
    EXPECT_FLOAT_EQ(object.primary_parts[0].spin_angle, c.expected);
    Mat44 expected;
    rotation_from_axis_angle(&expected, &part.spin_axis, object.primary_parts[0].spin_angle);
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) EXPECT_EQ(object.primary_parts[0].spin_matrix.m[r][k], expected.m[r][k]);
    EXPECT_EQ(object.primary_parts[1].spin_angle, 0.0f);
    EXPECT_EQ(object.primary_parts[1].spin_matrix.m[0][1], 0.0f);
  }
}

// The update leaves out the part walk of an object whose parts it found
// still; settings turning spins on and off, emptied part lists and updates in
// a seeded order must leave every part as the plain walk of every part does.
TEST_F(UpdateTest, SkippedSpinWalksLeaveThePartsAsTheFullWalk) {
  DefinitionPart named[3];
  for (int i = 0; i < 3; ++i) named[i].name = "p" + std::to_string(i);
  const char* names[] = {"p0", "P1", "p2", "none"};
  const float rates[] = {0.0f, 90.0f, -720.0f, 1.0e-3f};
  const auto plain_spin = [](std::vector<ObjectPart>& parts, float dt) {
    for (ObjectPart& part : parts) {
      if (!part.spinning) continue;
      float angle = std::fma(part.spin_rate, dt, part.spin_angle);
      if (std::fabs(angle) > wc::kSpinWrap) angle = std::fabs(angle) - wc::kSpinWrap;
      part.spin_angle = angle;
      rotation_from_axis_angle(&part.spin_matrix, &part.spin_axis, angle);
    }
  };
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    WorldObject object(&kOrigin, 3, "");
    object.primary_parts.resize(3);
    for (int i = 0; i < 3; ++i) {
      object_part_init(&object.primary_parts[size_t(i)]);
      object.primary_parts[size_t(i)].definition_part = &named[i];
    }
    for (int step = 0; step < 40; ++step) {
      const uint32_t op = random() % 8;
      bool walked = false;
      if (op < 2) {
        PartSetting settings[2]{};
        for (PartSetting& s : settings) {
          s.name = names[random() % 4];
          s.spin_axis[random() % 3] = 1.0f;
          s.spin_rate = rates[random() % 4];
        }
        KindParamRecord record{};
        record.scale = 1.0f;
        record.part_settings = DataArray{settings, uint32_t(1 + random() % 2)};
        object_apply_params(&object, &record);
      } else if (op == 2 && random() % 4 == 0) {
        object.primary_parts.clear();
      } else {
        std::vector<ObjectPart> expected(object.primary_parts.begin(), object.primary_parts.end());
        const float dt = 0.01f + float(random() % 50) * 0.01f;
        plain_spin(expected, dt);
        world_object_update(&object, dt);
        walked = true;
        ASSERT_EQ(object.primary_parts.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
          const ObjectPart& part = object.primary_parts[i];
          EXPECT_EQ(std::memcmp(&part.spin_angle, &expected[i].spin_angle, sizeof(float)), 0) << step << " " << i;
          EXPECT_EQ(std::memcmp(&part.spin_matrix, &expected[i].spin_matrix, sizeof(Mat44)), 0) << step << " " << i;
        }
      }
      bool spins = false;
      for (const ObjectPart& part : object.primary_parts) spins |= part.spinning != 0;
      if (spins) {
        EXPECT_EQ(object.parts_may_spin, 1) << step;
      }
      // A walk leaves the byte exact.
      if (walked) {
        EXPECT_EQ(object.parts_may_spin, spins ? 1 : 0) << step;
      }
    }
  }
}

TEST_F(UpdateTest, SpawnFadeRunsToItsDurationAndEndsOnce) {
  struct Case {
    const char* name;
    bool spawning;
    float duration, time_before, dt;
    float time, fraction;
    bool still_spawning;
    int completions;  // also the kind updates of the fade's last update
  };
  const Case cases[] = {
      {"no time yet", true, 0.5f, 0.0f, 0.0f, 0.0f, wc::kSpawnFractionLow, true, 0},
      {"half way", true, 0.5f, 0.0f, 0.25f, 0.25f, 0.5f, true, 0},
      {"reaches the duration exactly", true, 0.5f, 0.25f, 0.25f, 0.5f, wc::kSpawnFractionHigh, false, 1},
      {"passes the duration", true, 0.5f, 0.4f, 0.25f, 0.5f, wc::kSpawnFractionHigh, false, 1},
      {"zero duration ends at once", true, 0.0f, 0.0f, 1.0f / 60.0f, 0.0f, wc::kSpawnFractionHigh, false, 1},
      {"not spawning", false, 0.5f, 0.1f, 0.25f, 0.1f, 0.75f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe object(kOrigin);
    if (c.spawning) object.flags |= kSpawning;
    object.spawn_duration = c.duration;
    object.spawn_time = c.time_before;
    object.spawn_fraction = 0.75f;
    world_object_update(&object, c.dt);
    EXPECT_FLOAT_EQ(object.spawn_time, c.time);
    EXPECT_FLOAT_EQ(object.spawn_fraction, c.fraction);
    EXPECT_EQ((object.flags & kSpawning) != 0, c.still_spawning);
    EXPECT_EQ(object.count("spawned"), c.completions);
    EXPECT_EQ(object.count("update"), c.still_spawning ? 0 : 1);
    EXPECT_EQ(object.count("post"), 1);  // also while spawning
  }
}

TEST_F(UpdateTest, TheFadesEndRestoresTheKindColourWithItsAlpha) {
  KindParamRecord record{};
  const float b[4] = {0.2f, 0.3f, 0.9f, 0.4f};
  for (int i = 0; i < 4; ++i) record.colour_b[i] = b[i];
  struct Case {
    const char* name;
    bool resolves;
    int32_t colour_mode;
    float expected[4];
  };
  const Case cases[] = {
      {"restored", true, 0, {0.2f, 0.3f, 0.9f, 0.4f}},
      {"unresolved handle keeps the colour", false, 0, {0.6f, 0.6f, 0.6f, 0.6f}},
      {"a colour mode overwrites it at once", true, 1,
       {wc::kColourModeGrey1, wc::kColourModeGrey1, wc::kColourModeGrey1, wc::kColourModeGrey1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe object(kOrigin);
    object.kind_params = c.resolves ? arena->add(&record) : arena->stale(&record);
    object.flags |= kSpawning;
    object.spawn_duration = 0.1f;
    object.colour_mode = c.colour_mode;
    for (float& f : object.colour_b) f = 0.6f;
    world_object_update(&object, kDt);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(object.colour_b[i], c.expected[i]);
    EXPECT_EQ(object.count("spawned"), 1);
  }
}

TEST_F(UpdateTest, ColourModesForceAGreyOnAllFourColours) {
  const int32_t modes[] = {0, 1, 2, 3, -1, INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MIN + 2};
  for (int32_t mode : modes) {
    SCOPED_TRACE(mode);
    Probe object(kOrigin);
    object.colour_mode = mode;
    object.flags |= kSpawning;  // applies while spawning too
    object.spawn_duration = 10.0f;
    const float own[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 4; ++i) object.colour[i] = object.colour_b[i] = object.colour_c[i] = object.colour_d[i] = own[i];
    world_object_update(&object, kDt);
    for (int i = 0; i < 4; ++i) {
      const float want = mode == 1 ? wc::kColourModeGrey1 : mode == 2 ? wc::kColourModeGrey2 : own[i];
      EXPECT_EQ(object.colour[i], want);
      EXPECT_EQ(object.colour_b[i], want);
      EXPECT_EQ(object.colour_c[i], want);
      EXPECT_EQ(object.colour_d[i], want);
    }
  }
}

// A kind whose world object is not its first base: its step is reached
// through the table's adjusting entry, with the kind itself as this.
class Ledger {
 public:
  virtual ~Ledger() = default;
  virtual void note() {}
  uint64_t entries[3] = {};
};

class LedgerProbe : public Ledger, public Probe {
 public:
  explicit LedgerProbe(const Vec4& at) : Probe(at) {}
  void update() override {
    Probe::update();
    seen.push_back(this);
  }
  std::vector<const LedgerProbe*> seen;
};

TEST_F(UpdateTest, EachKindsOwnStepRunsOnItselfInTheWalkAndAlone) {
  Probe plain(kOrigin);
  auto* ledger = new LedgerProbe(Vec4{5.0f, 0.0f, 0.0f, 1.0f});
  ASSERT_NE(static_cast<void*>(static_cast<WorldObject*>(ledger)), static_cast<void*>(ledger));
  world_object_update(&plain, kDt);
  world_object_update(ledger, kDt);
  world_objects_update(kDt);
  EXPECT_EQ(plain.count("update"), 2);
  EXPECT_EQ(ledger->count("update"), 2);
  ASSERT_EQ(ledger->seen.size(), 2u);
  EXPECT_EQ(ledger->seen[0], ledger);
  EXPECT_EQ(ledger->seen[1], ledger);
  delete ledger;
}

TEST_F(UpdateTest, MotionWithTheTimeScaleTheModeFactorAndWithoutThem) {
  struct Case {
    const char* name;
    uint32_t flags;
    float scale;
    uint32_t mode;
    float dx;  // velocity.x 60 over the step
    int after_move;
  };
  const float plain = 60.0f * kDt;
  const Case cases[] = {
      {"ordinary", 0, 1.0f, 0, plain, 0},
      {"time scale", 0, 0.5f, 0, plain * 0.5f, 0},
      {"mode 2", 0, 0.5f, 2, plain * 0.5f * wc::kMode2MotionFactor, 0},
      {"mode 1 is ordinary", 0, 0.5f, 1, plain * 0.5f, 0},
      {"participant-style ignores both", kObjectParticipant, 0.0f, 2, plain, 0},
      {"free motion ignores both", kObjectFreeMotion, 0.0f, 2, plain, 0},
      {"after move", kObjectAfterMove, 1.0f, 0, plain, 1},
      {"spawning stands", kSpawning | kObjectAfterMove, 1.0f, 0, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe object(kOrigin);
    object.flags = c.flags;
    object.spawn_duration = 10.0f;
    object.velocity = Vec4{60.0f, 40.0f, 0.0f, 0.0f};
    world_time_scale = c.scale;
    services.mode_word = c.mode;
    world_object_update(&object, kDt);
    EXPECT_FLOAT_EQ(object.position.x, c.dx);
    EXPECT_FLOAT_EQ(object.position.y, c.dx * 40.0f / 60.0f);
    EXPECT_EQ(object.position.w, 1.0f);
    EXPECT_EQ(object.previous_position.x, object.position.x);
    EXPECT_EQ(object.count("after_move"), c.after_move);
  }
}

// The move against its plain form, component by component, bit for bit:
// seeded positions and velocities (signed zeros, tiny, huge and infinite
// values among them) under each sort of motion, both modes and two time
// scales, with no field to settle onto.
TEST_F(UpdateTest, TheMoveMatchesItsPlainFormBitForBit) {
  services.field = nullptr;
  const float dt = 1.0f / 60.0f;
  uint32_t state = 31415u;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  const float special[] = {0.0f, -0.0f, 1e-30f, -3e30f, INFINITY, -1.5f};
  const auto value = [&] {
    const uint32_t k = next();
    if (k % 5 == 0) return special[next() % 6];
    return float(int32_t(next() % 20001u) - 10000) * 3e-2f;
  };
  for (const uint32_t motion : {0u, uint32_t(kObjectParticipant), uint32_t(kObjectFreeMotion)}) {
    for (const uint32_t mode : {0u, 2u}) {
      for (const float scale : {1.0f, 0.37f}) {
        for (int i = 0; i < 200; ++i) {
          SCOPED_TRACE(testing::Message() << "flags " << motion << ", mode " << mode << ", scale " << scale
                                          << ", case " << i);
          Probe object(kOrigin);
          object.flags = motion;
          object.position = Vec4{value(), value(), value(), value()};
          object.velocity = Vec4{value(), value(), value(), value()};
          const float* p = &object.position.x;
          const float* v = &object.velocity.x;
          float want[4];
          for (int k = 0; k < 4; ++k) {
            if (motion != 0) {
              want[k] = p[k] + v[k] * dt;
              continue;
            }
            float d = (v[k] * dt) * scale;
            if (mode == 2) d *= wc::kMode2MotionFactor;
            want[k] = p[k] + d;
          }
          world_time_scale = scale;
          services.mode_word = mode;
          world_object_update(&object, dt);
          EXPECT_EQ(std::memcmp(&object.position, want, sizeof want), 0);
        }
      }
    }
  }
}

TEST_F(UpdateTest, OperationsRunInStepOrder) {
  Probe object(Vec4{995.0f, 0.0f, 0.0f, 1.0f});
  object.flags = kObjectAfterMove;
  object.radius = 10.0f;
  world_object_update(&object, kDt);
  const std::vector<std::string> expected = {"update", "after_move", "post", "contact", "matrix", "transform"};
  EXPECT_EQ(object.log, expected);
  EXPECT_EQ(object.surface_normal.z, 1.0f);
  EXPECT_EQ(object.surface_index, 0);
}

TEST_F(UpdateTest, FieldAndObstacleContactsByTheFlags) {
  struct Case {
    const char* name;
    uint32_t flags;
    bool field, obstacles;
  };
  const Case cases[] = {
      {"both", 0, true, true},
      {"no field contact", kObjectNoFieldContact, false, false},
      {"free motion still meets the field", kObjectNoFieldContact | kObjectFreeMotion, true, false},
      {"no obstacle test", kObjectNoObstacleTest, true, false},
  };
  services.obstacles = {test::FakeObstacle{true, 0, {990.0f, 5.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f}},
                        test::FakeObstacle{false, 0, {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.obstacle_walks = 0;
    Probe object(Vec4{995.0f, 0.0f, 0.0f, 1.0f});
    object.flags = c.flags;
    object.radius = 10.0f;
    world_object_update(&object, kDt);
    EXPECT_EQ(services.obstacle_walks, c.obstacles ? 1 : 0);
    ASSERT_EQ(object.contacts.size(), size_t(c.field) + size_t(c.obstacles));
    size_t i = 0;
    if (c.field) {
      EXPECT_EQ(object.contacts[i].x, -1.0f);  // the right-hand wall pushes back
      ++i;
    }
    if (c.obstacles) {
      EXPECT_EQ(object.contacts[i].y, 1.0f);
    }
    // One contact vector serves every test.
    if (object.contact_addresses.size() == 2) {
      EXPECT_EQ(object.contact_addresses[0], object.contact_addresses[1]);
    }
    EXPECT_FLOAT_EQ(object.position.x, c.field || c.obstacles ? 990.0f : 995.0f);
  }
}

TEST_F(UpdateTest, ArmedObstaclesDefeatOnlyParticipantStyleObjects) {
  struct Case {
    const char* name;
    uint32_t flags;
    uint8_t armed;
    bool killed;
  };
  const Case cases[] = {
      {"participant on an armed obstacle", kObjectParticipant, 1, true},
      {"participant on a harmless one", kObjectParticipant, 0, false},
      {"ordinary object on an armed one", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.obstacles = {test::FakeObstacle{true, c.armed, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};
    Probe object(kOrigin);
    object.flags = c.flags;
    world_object_update(&object, kDt);
    EXPECT_EQ(object.count("killed"), c.killed ? 1 : 0);
    EXPECT_EQ(object.count("contact"), c.killed ? 0 : 1);
    if (c.killed) {
      EXPECT_EQ(object.kills[0].source, nullptr);
      EXPECT_EQ(object.kills[0].owner, nullptr);
      EXPECT_EQ(object.kills[0].kind, 2u);
    }
  }
}

TEST_F(UpdateTest, TargetTouchesAndTheNullToucher) {
  enum Expect { kNone, kSelf, kNull };
  struct Case {
    const char* name;
    uint32_t flags;
    uint32_t target_flags;
    int32_t type;
    uint8_t null_flag;
    float distance;
    Expect expect;
  };
  const uint32_t touches = kObjectTouchA | kObjectTouchB;
  const Case cases[] = {
      {"just touching counts", touches, 0, 3, 0, 15.0f, kSelf},
      {"apart", touches, 0, 3, 0, 15.5f, kNone},
      {"no-touch flag", touches | kObjectNoTouch, 0, 3, 0, 1.0f, kNone},
      {"without 0x4", kObjectTouchB, 0, 3, 0, 1.0f, kNone},
      {"without 0x100", kObjectTouchA, 0, 3, 0, 1.0f, kNone},
      {"spawning at entry, even as the fade ends", touches | kSpawning, 0, 3, 0, 1.0f, kNone},
      {"queued target", touches, kObjectQueued, 3, 0, 1.0f, kNone},
      {"type 59 with the flag", touches, 0, 59, 1, 1.0f, kNull},
      {"type 59 without it", touches, 0, 59, 0, 1.0f, kSelf},
      {"another type with the flag", touches, 0, 3, 1, 1.0f, kSelf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target target(Vec4{100.0f, 0.0f, 0.0f, 1.0f});
    target.radius = 5.0f;
    target.flags = c.target_flags;
    Probe object(Vec4{100.0f - c.distance, 0.0f, 0.0f, 1.0f}, c.type);
    object.flags = c.flags;
    object.spawn_duration = 0.0f;
    object.radius = 10.0f;
    services.null_toucher = c.null_flag;
    world_object_update(&object, kDt);
    if (c.expect == kNone) {
      EXPECT_TRUE(target.touchers.empty());
    } else {
      ASSERT_EQ(target.touchers.size(), 1u);
      EXPECT_EQ(target.touchers[0], c.expect == kSelf ? &object : nullptr);
    }
  }
  services.null_toucher = 0;
}

// Moves and shrinks the object touching it, when asked to.
class PushingTarget : public Participant {
 public:
  explicit PushingTarget(const Vec4& at) : Participant(&at, "") {}
  void on_touched(WorldObject* toucher) override {
    ++touches;
    if (push != 0.0f) {
      toucher->position.x += push;
      toucher->radius *= 0.5f;
    }
  }
  int touches = 0;
  float push = 0.0f;
};

// The touches of the target list the plain way, one component at a time,
// from the object as it is at each target: a hit on each pushing target
// (in list order), the position and radius moved as the pushes move them.
std::vector<int> plain_touches(Vec4* at, float* radius) {
  std::vector<int> want;
  for (const ObjectListNode* node = target_list().next; node->owner; node = node->next) {
    const WorldObject* t = node->owner;
    auto* pushing = dynamic_cast<const PushingTarget*>(t);
    int hit = 0;
    if (!(t->flags & kObjectQueued)) {
      const float dx = t->position.x - at->x, dy = t->position.y - at->y, dz = t->position.z - at->z,
                  dw = t->position.w - at->w;
      const float d2 = dx * dx + dy * dy + dz * dz + dw * dw;
      const float r = *radius + t->radius;
      if (r * r >= d2) {
        hit = 1;
        if (pushing && pushing->push != 0.0f) {
          at->x += pushing->push;
          *radius *= 0.5f;
        }
      }
    }
    if (pushing) want.push_back(hit);
  }
  return want;
}

TEST_F(UpdateTest, TargetTouchesMatchTheirPlainFormOnSeededCases) {
  services.field = nullptr;
  uint32_t state = 27182u;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  // Small whole numbers meet exactly at the reach; the rest are fine steps
  // and a few that do not compare.
  const auto coordinate = [&] {
    const uint32_t k = next() % 8;
    if (k == 0) return float(int32_t(next() % 13u) - 6);
    if (k == 1) return next() % 2 ? INFINITY : NAN;
    return float(int32_t(next() % 4001u) - 2000) * 7e-3f;
  };
  const auto reach = [&] { return next() % 2 ? float(next() % 7u) : float(next() % 3001u) * 3e-3f; };
  const uint32_t touches = kObjectTouchA | kObjectTouchB;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    std::vector<std::unique_ptr<PushingTarget>> targets;
    for (int k = 0; k < 6; ++k) {
      targets.push_back(std::make_unique<PushingTarget>(Vec4{}));
      PushingTarget& t = *targets.back();
      t.position = Vec4{coordinate(), coordinate(), coordinate(), next() % 4 ? 1.0f : coordinate()};
      t.radius = reach();
      if (next() % 6 == 0) t.flags |= kObjectQueued;
      if (next() % 4 == 0) t.push = float(int32_t(next() % 9u) - 4) * 0.75f;
    }
    Probe object(kOrigin);
    object.flags = touches;
    object.spawn_duration = 0.0f;
    object.position = Vec4{float(int32_t(next() % 9u) - 4), coordinate(), float(int32_t(next() % 9u) - 4), 1.0f};
    if (object.position.y == 0.0f) object.position.y = 0.5f;  // keeps its sign through the move
    object.radius = reach();
    // The plain form: one component at a time, from the object as it is at
    // each target.
    Vec4 at = object.position;
    float radius = object.radius;
    const std::vector<int> want = plain_touches(&at, &radius);
    world_object_update(&object, kDt);
    ASSERT_EQ(want.size(), targets.size());
    for (size_t k = 0; k < targets.size(); ++k) EXPECT_EQ(targets[k]->touches, want[k]) << "target " << k;
    EXPECT_EQ(std::memcmp(&object.position, &at, sizeof at), 0);
    EXPECT_EQ(std::memcmp(&object.radius, &radius, sizeof radius), 0);
  }
}

// Targets at the very edge of reach, four to seven of them: each radius set
// from the distance the plain sum gives, then a step either way or none,
// so a sum in another order or a strict test tells.
TEST_F(UpdateTest, TargetTouchesAtTheEdgeOfReachMatchTheirPlainForm) {
  services.field = nullptr;
  uint32_t state = 31415u;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  // Whole numbers (exact sums, some of them squares) or fine fractions.
  const auto offset = [&](bool whole) {
    return whole ? float(int32_t(next() % 13u) - 6) : float(int32_t(next() % 20001u) - 10000) * 7.3e-4f;
  };
  const uint32_t touches = kObjectTouchA | kObjectTouchB;
  int edge_touches = 0;
  for (int i = 0; i < 4000; ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    Probe object(kOrigin);
    object.flags = touches;
    object.spawn_duration = 0.0f;
    object.position = Vec4{float(next() % 50u) + 0.5f, -float(next() % 50u) - 0.25f, float(next() % 7u) + 1.0f, 1.0f};
    object.radius = float(next() % 4u) + (next() % 2 ? 0.0f : 0.37f);
    const bool whole = next() % 2 == 0;
    std::vector<std::unique_ptr<PushingTarget>> targets;
    const int count = 4 + int(next() % 4u);
    for (int k = 0; k < count; ++k) {
      targets.push_back(std::make_unique<PushingTarget>(Vec4{}));
      PushingTarget& t = *targets.back();
      const Vec4& at = object.position;
      t.position = Vec4{at.x + offset(whole), at.y + offset(whole), at.z + offset(whole),
                        next() % 4 ? 1.0f + offset(whole) : 1.0f};
      const float dx = t.position.x - at.x, dy = t.position.y - at.y, dz = t.position.z - at.z,
                  dw = t.position.w - at.w;
      t.radius = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw) - object.radius;
      if (const uint32_t nudge = next() % 3; nudge != 0) t.radius = std::nextafter(t.radius, nudge == 1 ? -1e9f : 1e9f);
      if (next() % 8 == 0) t.flags |= kObjectQueued;
      if (next() % 8 == 0) t.push = 0.5f;
    }
    // The plain form, one component at a time.
    Vec4 at = object.position;
    float radius = object.radius;
    const std::vector<int> want = plain_touches(&at, &radius);
    world_object_update(&object, kDt);
    ASSERT_EQ(want.size(), targets.size());
    for (size_t k = 0; k < targets.size(); ++k) {
      EXPECT_EQ(targets[k]->touches, want[k]) << "target " << k;
      edge_touches += want[k];
    }
    EXPECT_EQ(std::memcmp(&object.position, &at, sizeof at), 0);
  }
  EXPECT_GT(edge_touches, 4000);
}

TEST_F(UpdateTest, TheMatrixAndWhatHangsOnIt) {
  Probe object(Vec4{10.0f, 20.0f, 0.0f, 1.0f});
  object.own_matrix = true;
  mat44_identity(&object.matrix);
  object.matrix.m[3][0] = 7.0f, object.matrix.m[3][1] = 8.0f, object.matrix.m[3][2] = 9.0f;
  AttachmentParams params;
  params.enabled = 1;
  params.offset[0] = 1.0f;
  object.set_attachment(params);
  ASSERT_NE(object.attachment, nullptr);
  const Mat44 placement = object.matrix;
  auto* entry = new ShapeInstance;
  entry->world_matrix = placement;
  entry->world_matrix.m[3][0] = 100.0f;
  object.render_entries.push_back(entry);

  world_object_update(&object, kDt);
  EXPECT_EQ(object.local_matrix.m[3][0], 7.0f);
  EXPECT_EQ(object.local_matrix.m[3][2], 9.0f);
  // The strip keeps its own copy, moved to its offset along the first row.
  EXPECT_EQ(object.attachment->head.placement.m[3][0], 8.0f);
  EXPECT_EQ(object.local_matrix.m[3][0], 7.0f);
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(entry->second_matrix.m[r][k], placement.m[r][k]);
  EXPECT_EQ(entry->world_matrix.m[3][0], 100.0f);  // its own placement stays
}

// A rounded solid play field (the kind busy levels play on), registered
// as the play field too, so the orientation helper asks it.
struct SolidField {
  struct Deleter {
    void operator()(ShapedKind* s) const { kind_base_delete(s, 1); }
  };
  explicit SolidField(uint32_t kind) {
    KindDefinition d;
    d.kind = kind;
    d.scale = 1.0f;
    const float values[4] = {30.0f, 20.0f, 15.0f, 4.0f};
    for (int i = 0; i < 4; ++i) d.kind_values[i] = values[i];
    shape.reset(create_kind(&d, 1.0f));
  }
  std::unique_ptr<ShapedKind, Deleter> shape;
};

// Empty runs compare equal without asking memcmp, which takes no null.
bool same_bits(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

// What one object's update does to it on a closed field, the plain way: the
// move, the settle, the field's normal there and the frame from a fresh
// question of the registered field.
struct PlainBody {
  Vec4 position, direction, velocity, normal;
  int32_t hint = -1;
  Mat44 matrix;
  void step(ShapedKind* field, float dt) {
    float* p = &position.x;
    const float* v = &velocity.x;
    for (int i = 0; i < 4; ++i) p[i] += (v[i] * dt) * world_time_scale;
    field->place_on_surface(&position, &direction, &velocity, nullptr, &hint, 0.0f);
    field->surface_normal_at(&normal, &position, &hint);
    orientation_from_direction(&matrix, &position, &direction, &hint);
  }
};

// The field's answer kept between questions (the update's normal, the frame,
// the next step's still bodies) gives what asking again gives, bit for bit,
// over seeded bodies still and moving, and a new field is asked afresh. The
// still bodies turn between steps, some drift too little to move, some are
// moved and asked the field's normal between two steps, and some stand where
// the settle moves them out of the part that settled them, so the normal and
// the hint come from a second search.
TEST_F(UpdateTest, TheKeptFieldNormalGivesWhatAskingTheFieldGives) {
  SolidField first(8), second(18);
  mt19937_seed(&game_random(), 94);
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  std::vector<std::unique_ptr<Probe>> bodies;
  std::vector<PlainBody> plain;
  ShapedKind* field = first.shape.get();
  services.field = field;
  play_field_shape = field;
  for (int i = 0; i < 60; ++i) {
    auto body = std::make_unique<Probe>(Vec4{draw() * 40.0f, draw() * 30.0f, draw() * 25.0f, 1.0f});
    // A third stand still, so their next steps ask at the same point.
    if (i % 3 != 0) body->velocity = Vec4{draw() * 20.0f, draw() * 20.0f, draw() * 20.0f, 0.0f};
    else if (i % 2 != 0) body->velocity = Vec4{draw() * 1e-12f, draw() * 1e-12f, draw() * 1e-12f, 0.0f};
    plain.push_back({body->position, body->direction, body->velocity, {}, body->surface_index, {}});
    bodies.push_back(std::move(body));
  }
  const size_t drawn = bodies.size();
  const RegionSet& parts = static_cast<RoundedSolidKind*>(field)->region_set;
  for (int tries = 0; tries < 100000 && bodies.size() < drawn + 12; ++tries) {
    const Vec4 at{draw() * 40.0f, draw() * 30.0f, draw() * 25.0f, 1.0f};
    Vec4 n, m, p = at, q = at;
    int32_t settled_by = -1;
    region_set_normal_at(&n, &parts, &at, &settled_by);
    int32_t left = settled_by;
    region_set_surface_point(&parts, &p, &n, &settled_by);
    region_set_settle_normal(&parts, &q, &n, &left, &m);
    if (left == settled_by) continue;
    auto body = std::make_unique<Probe>(at);
    plain.push_back({body->position, body->direction, body->velocity, {}, body->surface_index, {}});
    bodies.push_back(std::move(body));
  }
  ASSERT_EQ(bodies.size(), drawn + 12);
  int rested = 0;
  for (int step = 0; step < 8; ++step) {
    if (step == 5) {
      field = second.shape.get();
      services.field = field;
      play_field_shape = field;
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
      Probe& body = *bodies[i];
      const bool still = i % 3 == 0 || i >= drawn;
      if (still) {
        body.direction = plain[i].direction = Vec4{draw(), draw(), draw(), 0.0f};
        // A kind may write the normal between steps: the kept one comes back.
        if (step % 2 == 1) body.surface_normal = Vec4{draw(), draw(), draw(), 0.0f};
        if (step == 3 && i % 9 == 0) {
          body.position.z += 0.5f;
          plain[i].position.z += 0.5f;
          Vec4 kept, asked;
          object_field_normal(&kept, &body, field);
          field->surface_normal_at(&asked, &plain[i].position, &plain[i].hint);
          EXPECT_TRUE(same_bits(&kept, &asked, sizeof(Vec4)));
        }
      }
      world_object_update(&body, kDt);
      plain[i].step(field, kDt);
      if (i >= drawn && step == 0) {
        EXPECT_EQ(body.field_settle_still, 0);
      }
      if (still && body.field_settle_still) ++rested;
      EXPECT_TRUE(same_bits(&body.position, &plain[i].position, sizeof(Vec4)));
      EXPECT_TRUE(same_bits(&body.direction, &plain[i].direction, sizeof(Vec4)));
      EXPECT_TRUE(same_bits(&body.velocity, &plain[i].velocity, sizeof(Vec4)));
      EXPECT_TRUE(same_bits(&body.surface_normal, &plain[i].normal, sizeof(Vec4)));
      EXPECT_EQ(body.surface_index, plain[i].hint);
      EXPECT_TRUE(same_bits(&body.local_matrix, &plain[i].matrix, sizeof(Mat44)));
      Mat44 built;
      body.compute_matrix(&built);
      EXPECT_TRUE(same_bits(&built, &plain[i].matrix, sizeof(Mat44)));
    }
  }
  // The still bodies came to rest and took the kept settle.
  EXPECT_GT(rested, 40);
  play_field_shape = &this->field;
  services.field = &this->field;
}

// A walk's answers, asked once, step every object as asking the services
// for each does: seeded bodies moving and still, spawning, participant-style
// and free, on no field and on a solid one, in both modes.
TEST_F(UpdateTest, AWalksAnswersStepObjectsAsAskingEveryTimeDoes) {
  SolidField solid(8);
  mt19937_seed(&game_random(), 7);
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  const uint32_t motions[] = {0u, uint32_t(kObjectParticipant), uint32_t(kObjectFreeMotion), uint32_t(kSpawning)};
  for (ShapedKind* field : {static_cast<ShapedKind*>(nullptr), solid.shape.get()}) {
    services.field = field;
    play_field_shape = field;
    for (const uint32_t mode : {0u, 2u}) {
      SCOPED_TRACE(testing::Message() << "field " << (field != nullptr) << ", mode " << mode);
      services.mode_word = mode;
      world_time_scale = mode == 2 ? 0.37f : 1.0f;
      std::vector<std::unique_ptr<Probe>> plain, walked;
      for (int i = 0; i < 40; ++i) {
        const Vec4 at{draw() * 40.0f, draw() * 30.0f, draw() * 25.0f, 1.0f};
        const Vec4 velocity{draw() * 20.0f, draw() * 20.0f, draw() * 20.0f, i % 5 == 0 ? draw() : 0.0f};
        const uint32_t flags = motions[i % 4];
        const float duration = 0.3f + draw() * 0.2f;
        for (auto* set : {&plain, &walked}) {
          set->push_back(std::make_unique<Probe>(at));
          Probe& body = *set->back();
          if (i % 3 != 0) body.velocity = velocity;
          body.flags = flags;
          body.spawn_duration = duration;
        }
      }
      for (int step = 0; step < 6; ++step) {
        WorldWalkAnswers answers;
        for (size_t i = 0; i < plain.size(); ++i) {
          world_object_update(plain[i].get(), kDt);
          world_object_update(walked[i].get(), kDt, answers);
        }
        for (size_t i = 0; i < plain.size(); ++i) {
          SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
          const Probe &a = *plain[i], &b = *walked[i];
          EXPECT_TRUE(same_bits(&a.position, &b.position, sizeof(Vec4)));
          EXPECT_TRUE(same_bits(&a.direction, &b.direction, sizeof(Vec4)));
          EXPECT_TRUE(same_bits(&a.velocity, &b.velocity, sizeof(Vec4)));
          EXPECT_TRUE(same_bits(&a.surface_normal, &b.surface_normal, sizeof(Vec4)));
          EXPECT_EQ(a.surface_index, b.surface_index);
          EXPECT_EQ(a.flags, b.flags);
          EXPECT_TRUE(same_bits(&a.local_matrix, &b.local_matrix, sizeof(Mat44)));
          EXPECT_EQ(a.log, b.log);
        }
      }
    }
  }
  world_time_scale = 1.0f;
  services.mode_word = 0;
  play_field_shape = &this->field;
  services.field = &this->field;
}

// A body that keeps the base frame.
class BaseFrameBody : public WorldObject {
 public:
  explicit BaseFrameBody(const Vec4& at) : WorldObject(&at, 3, "") {}
};

// The world's walk, which asks the field, the mode and the frame's field
// before its first object, steps seeded bodies as stepping each alone does:
// with no field, a solid one and a bounded flat one (some bodies at its
// edge), in both modes, with the frame's field the settle's or another,
// with an obstacle that every body asking meets or none; half the bodies
// keep the base frame. The obstacles are handed the same contact vectors.
TEST_F(UpdateTest, TheWorldsWalkStepsBodiesAsSteppingEachAloneDoes) {
  SolidField solid(8), other(18);
  const uint32_t motions[] = {0u, uint32_t(kObjectParticipant), uint32_t(kObjectFreeMotion), uint32_t(kSpawning)};
  ShapedKind* const flat = &this->field;
  for (ShapedKind* field : {static_cast<ShapedKind*>(nullptr), solid.shape.get(), flat}) {
    for (ShapedKind* frame_field : {field, other.shape.get()}) {
      for (const uint32_t mode : {0u, 2u}) {
        for (const bool obstacle : {false, true}) {
          SCOPED_TRACE(testing::Message() << "field " << (field != nullptr) << ", frame's field "
                                          << (frame_field == field) << ", mode " << mode << ", obstacle " << obstacle);
          services.field = field;
          play_field_shape = frame_field;
          services.mode_word = mode;
          world_time_scale = mode == 2 ? 0.37f : 1.0f;
          services.obstacles.clear();
          if (obstacle)
            services.obstacles.push_back(
                test::FakeObstacle{true, 0, {4.0f, -3.0f, 2.0f, 1.0f}, {0.6f, 0.0f, 0.8f, 0.0f}});
          struct End {
            Vec4 position, direction, velocity, normal;
            int32_t hint;
            uint32_t flags;
            Mat44 matrix;
            std::vector<std::string> log;
          };
          // Form 2: the walk in its other build.
          std::vector<End> ends[3];
          std::vector<Vec4> given[3];
          const bool wide = walks_wide;
          for (int form = 0; form < 3; ++form) {
            walks_wide = form == 2 ? !wide && cpu_has_avx2() : wide;
            services.contacts_given.clear();
            mt19937_seed(&game_random(), 7 + mode);
            const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
            std::vector<std::unique_ptr<WorldObject>> bodies;
            for (int i = 0; i < 40; ++i) {
              const Vec4 at{draw() * 40.0f, draw() * 30.0f, draw() * 25.0f, 1.0f};
              if (i % 2) bodies.push_back(std::make_unique<BaseFrameBody>(at));
              else bodies.push_back(std::make_unique<Probe>(at));
              WorldObject& body = *bodies.back();
              if (i % 3 != 0)
                body.velocity = Vec4{draw() * 20.0f, draw() * 20.0f, draw() * 20.0f, i % 5 == 0 ? draw() : 0.0f};
              body.flags = motions[i % 4] & ~uint32_t(kObjectParticipant);
              // These keep the settle's answer to the frame.
              if (i % 4 == 1) body.flags |= kObjectNoFieldContact | kObjectNoObstacleTest;
              // These meet the flat field's edge.
              if (i % 5 == 4) {
                body.position.x = 995.0f;
                body.radius = 10.0f;
              }
              body.spawn_duration = 0.3f + draw() * 0.2f;
            }
            for (int step = 0; step < 6; ++step) {
              if (form == 0)
                for (auto& body : bodies) world_object_update(body.get(), kDt);
              else
                world_objects_update(kDt);
            }
            for (auto& body : bodies) {
              const auto* probe = dynamic_cast<const Probe*>(body.get());
              ends[form].push_back(End{body->position, body->direction, body->velocity, body->surface_normal,
                                       body->surface_index, body->flags, body->local_matrix,
                                       probe ? probe->log : std::vector<std::string>{}});
            }
            given[form] = services.contacts_given;
          }
          walks_wide = wide;
          for (int form = 1; form < 3; ++form) {
            SCOPED_TRACE(form);
            ASSERT_EQ(given[0].size(), given[form].size());
            EXPECT_TRUE(same_bits(given[0].data(), given[form].data(), given[0].size() * sizeof(Vec4)));
            ASSERT_EQ(ends[0].size(), ends[form].size());
            for (size_t i = 0; i < ends[0].size(); ++i) {
              SCOPED_TRACE(i);
              const End &a = ends[0][i], &b = ends[form][i];
              EXPECT_TRUE(same_bits(&a.position, &b.position, sizeof(Vec4)));
              EXPECT_TRUE(same_bits(&a.direction, &b.direction, sizeof(Vec4)));
              EXPECT_TRUE(same_bits(&a.velocity, &b.velocity, sizeof(Vec4)));
              EXPECT_TRUE(same_bits(&a.normal, &b.normal, sizeof(Vec4)));
              EXPECT_EQ(a.hint, b.hint);
              EXPECT_EQ(a.flags, b.flags);
              EXPECT_TRUE(same_bits(&a.matrix, &b.matrix, sizeof(Mat44)));
              EXPECT_EQ(a.log, b.log);
            }
          }
        }
      }
    }
  }
  services.obstacles.clear();
  world_time_scale = 1.0f;
  services.mode_word = 0;
  play_field_shape = &this->field;
  services.field = &this->field;
}

// What an object finds of the walk's answers as it steps.
class WalkReader : public WorldObject {
 public:
  explicit WalkReader(const Vec4& at) : WorldObject(&at, 3, "") {}
  void update() override {
    seen.push_back(world_walk_steady ? *world_walk_steady : WorldWalkSteady{});
    walking.push_back(world_walk_steady != nullptr);
  }
  std::vector<WorldWalkSteady> seen;
  std::vector<bool> walking;
};

// The kinds' steps take the walk's answers for the services' own: inside
// the walk they are what the services answer, outside there are none.
TEST_F(UpdateTest, TheWalksAnswersAreTheServicesOnlyWhileItWalks) {
  SolidField solid(8);
  WalkReader a(kOrigin), b(Vec4{3.0f, 0.0f, 0.0f, 1.0f});
  for (ShapedKind* field : {solid.shape.get(), static_cast<ShapedKind*>(nullptr)}) {
    services.field = field;
    world_objects_update(kDt);
    EXPECT_EQ(world_walk_steady, nullptr);
    world_object_update(&a, kDt);
    for (WalkReader* r : {&a, &b}) {
      ASSERT_FALSE(r->seen.empty());
      const WorldWalkSteady& s = r->seen.front();
      EXPECT_TRUE(r->walking.front());
      EXPECT_EQ(s.services, &world_services());
      EXPECT_EQ(s.step, world_services().step_length());
      EXPECT_EQ(s.field, field);
    }
    EXPECT_EQ(a.walking.size(), 2u);
    EXPECT_FALSE(a.walking.back());
    a.seen.clear(), a.walking.clear(), b.seen.clear(), b.walking.clear();
  }
  services.field = &this->field;
}

// Bits the same, or both a NaN: the sanitizer build orders NaN operands
// differently.
bool same_floats(const float* a, const float* b, int n) {
  for (int i = 0; i < n; ++i)
    if (!(std::isnan(a[i]) && std::isnan(b[i])) && std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return false;
  return true;
}

// The frame from the kept normal is orientation_from_normal's, bit for bit,
// over seeded headings and normals: unit, long, short enough to stay as
// they are, zero, and some that overflow.
TEST_F(UpdateTest, TheFrameFromTheKeptNormalIsOrientationFromNormals) {
  SolidField solid(8);
  ShapedKind* field = solid.shape.get();
  services.field = field;
  play_field_shape = field;
  ASSERT_EQ(play_field_shape_registered(), static_cast<ShapeVectorSource*>(field));
  uint32_t state = 16180u;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  const float special[] = {0.0f, -0.0f, 1e-4f, -3e20f, 7e19f, INFINITY, 1.0f, -1.0f};
  const auto value = [&] {
    if (next() % 6 == 0) return special[next() % 8];
    return float(int32_t(next() % 20001u) - 10000) * 1e-3f;
  };
  Probe object(kOrigin);
  for (int i = 0; i < 2000; ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    object.position = Vec4{value(), value(), value(), value()};
    object.direction = Vec4{value(), value(), value(), value()};
    object.field_normal = Vec4{value(), value(), value(), value()};
    object.field_normal_at = object.position;
    object.field_normal_hint = object.surface_index;
    object.field_normal_serial = field->shape_serial;
    Mat44 got, want;
    object_world_matrix_build(&got, &object);
    orientation_from_normal(&want, &object.position, &object.direction, &object.field_normal);
    EXPECT_TRUE(same_floats(&got.m[0][0], &want.m[0][0], 16));
  }
  play_field_shape = &this->field;
  services.field = &this->field;
}

// An object of a kind that keeps the base frame, and its twin whose frame
// is asked through its table as every other kind's is.
class StandardFrame : public WorldObject {
 public:
  explicit StandardFrame(const Vec4& at) : WorldObject(&at, 3, "") {}
};
class AskedFrame : public WorldObject {
 public:
  explicit AskedFrame(const Vec4& at) : WorldObject(&at, 3, "") {}
  Mat44* compute_matrix(Mat44* result) override { return WorldObject::compute_matrix(result); }
};

// The walk's own build of the base frame gives what asking the object for
// it gives, bit for bit: seeded twins moving and still, with the settling
// field registered (the kept normal) and with another one registered (the
// field asked afresh), and on no field.
TEST_F(UpdateTest, TheBaseFrameBuiltInTheWalkIsTheOneTheObjectBuilds) {
  SolidField first(8), second(18);
  mt19937_seed(&game_random(), 31);
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  std::vector<std::unique_ptr<StandardFrame>> walked;
  std::vector<std::unique_ptr<AskedFrame>> asked;
  for (int i = 0; i < 48; ++i) {
    const Vec4 at{draw() * 40.0f, draw() * 30.0f, draw() * 25.0f, 1.0f};
    const Vec4 velocity{draw() * 20.0f, draw() * 20.0f, draw() * 20.0f, 0.0f};
    walked.push_back(std::make_unique<StandardFrame>(at));
    asked.push_back(std::make_unique<AskedFrame>(at));
    if (i % 3 != 0) walked.back()->velocity = asked.back()->velocity = velocity;
  }
  int kept = 0;
  for (int step = 0; step < 9; ++step) {
    ShapedKind* settling = step < 6 ? first.shape.get() : nullptr;
    services.field = settling;
    play_field_shape = step % 3 == 2 ? second.shape.get() : first.shape.get();
    WorldWalkAnswers answers;
    for (size_t i = 0; i < walked.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
      StandardFrame& a = *walked[i];
      AskedFrame& b = *asked[i];
      world_object_update(&a, kDt, answers);
      world_object_update(&b, kDt);
      if (settling && play_field_shape.get() == settling && a.field_normal_serial == settling->shape_serial) ++kept;
      EXPECT_TRUE(same_floats(&a.local_matrix.m[0][0], &b.local_matrix.m[0][0], 16));
      EXPECT_TRUE(same_bits(&a.position, &b.position, sizeof(Vec4)));
      EXPECT_TRUE(same_bits(&a.direction, &b.direction, sizeof(Vec4)));
      EXPECT_EQ(a.surface_index, b.surface_index);
    }
  }
  EXPECT_GT(kept, 100);
  play_field_shape = &this->field;
  services.field = &this->field;
}

// A bounded field whose normal leans with the point: a frame built from
// the normal before the walls moved the body shows.
class LeaningField : public ShapedKindDefault {
 public:
  LeaningField() : ShapedKindDefault(30.0f, 20.0f, 10.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4* p, int32_t* hint) override {
    *out = Vec4{p->x * 0.03f, p->y * -0.02f, 1.0f, 0.0f};
    *hint = 0;
    return out;
  }
};

// The walk's frame just after the settle is the one the object builds after
// everything that may move it: seeded twins on a closed field and on a
// bounded one, kept in by its walls, pushed by obstacles and moved by the
// targets they touch, and with another field registered.
TEST_F(UpdateTest, TheFrameAfterContactsAndTouchesIsTheOneTheObjectBuilds) {
  SolidField solid(8);
  LeaningField bounded;
  mt19937_seed(&game_random(), 57);
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  std::vector<std::unique_ptr<PushingTarget>> targets;
  for (int k = 0; k < 6; ++k) {
    targets.push_back(std::make_unique<PushingTarget>(Vec4{draw() * 30.0f, draw() * 20.0f, draw() * 15.0f, 1.0f}));
    targets.back()->radius = 9.0f + 6.0f * draw();
    targets.back()->push = k % 3 == 2 ? 0.0f : draw() * 3.0f;
    if (k == 4) targets.back()->flags |= kObjectQueued;
  }
  const uint32_t touch = kObjectTouchA | kObjectTouchB;
  const uint32_t kinds[] = {touch, touch, 0u, kObjectNoFieldContact | touch, kObjectNoObstacleTest,
                            kObjectFreeMotion | kObjectNoFieldContact};
  std::vector<std::unique_ptr<StandardFrame>> walked;
  std::vector<std::unique_ptr<AskedFrame>> asked;
  for (int i = 0; i < 60; ++i) {
    const Vec4 at{draw() * 28.0f, draw() * 18.0f, draw() * 14.0f, 1.0f};
    walked.push_back(std::make_unique<StandardFrame>(at));
    asked.push_back(std::make_unique<AskedFrame>(at));
    const float radius = 1.0f + 5.0f * std::fabs(draw());
    const Vec4 velocity{draw() * 30.0f, draw() * 30.0f, draw() * 30.0f, 0.0f};
    for (WorldObject* o : {static_cast<WorldObject*>(walked.back().get()), static_cast<WorldObject*>(asked.back().get())}) {
      o->flags = kinds[i % 6];
      o->radius = radius;
      if (i % 4 != 0) o->velocity = velocity;
    }
  }
  for (int step = 0; step < 12; ++step) {
    ShapedKind* settling = step < 6 ? solid.shape.get() : static_cast<ShapedKind*>(&bounded);
    services.field = settling;
    play_field_shape = step == 11 ? solid.shape.get() : settling;
    services.obstacles.clear();
    if (step % 3 == 1)
      services.obstacles.push_back(test::FakeObstacle{
          true, 0, {draw() * 25.0f, draw() * 15.0f, draw() * 10.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f}});
    WorldWalkAnswers answers;
    for (size_t i = 0; i < walked.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
      StandardFrame& a = *walked[i];
      AskedFrame& b = *asked[i];
      world_object_update(&a, kDt, answers);
      world_object_update(&b, kDt);
      EXPECT_TRUE(same_floats(&a.local_matrix.m[0][0], &b.local_matrix.m[0][0], 16));
      EXPECT_TRUE(same_bits(&a.position, &b.position, sizeof(Vec4)));
      EXPECT_TRUE(same_bits(&a.radius, &b.radius, sizeof(float)));
    }
  }
  int moved = 0;
  for (const auto& t : targets)
    if (t->push != 0.0f) moved += t->touches;
  EXPECT_GT(moved, 40);
  play_field_shape = &this->field;
  services.field = &this->field;
}

class DrawableTest : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    saved_camera = free_camera_matrix;
    description.offset[0] = 2.0f, description.offset[1] = 3.0f, description.offset[2] = 4.0f;
    description.scale[0] = 5.0f, description.scale[1] = 6.0f, description.scale[2] = 7.0f;
  }
  void TearDown() override {
    free_camera_matrix = saved_camera;
    UpdateTest::TearDown();
  }
  Mat44 saved_camera;
  PartDescription description;
};

TEST_F(DrawableTest, PartFramesByTheAnchorSwitch) {
  struct Case {
    const char* name;
    uint8_t anchor_switch;
    Vec4 direction;
    Vec4 side;
    Vec4 translation;
    float half_width, half_height;
  };
  const float a = wc::kDrawableAnchor, k = resource_constants::kSpriteScaleFactor;
  const Case cases[] = {
      {"at the part's anchor", 0, {1, 0, 0, 0}, {0, -1, 0, 0}, {12.0f, 17.0f, 34.0f, 1.0f}, 0.0f, 0.0f},
      {"side normalised", 0, {2, 0, 0, 0}, {0, -1, 0, 0}, {14.0f, 17.0f, 34.0f, 1.0f}, 0.0f, 0.0f},
      {"a short side stays as it is", 0, {1e-7f, 0, 0, 0}, {0, -1e-7f, 0, 0},
       {10.0f + 2e-7f, 20.0f - 3e-7f, 34.0f, 1.0f}, 0.0f, 0.0f},
      {"at the anchor constant, resized", 1, {1, 0, 0, 0}, {0, -1, 0, 0}, {10.0f + a, 20.0f, 30.0f, 1.0f},
       wc::kDrawableSizeXY * 2.0f * k * 5.0f, wc::kDrawableSizeXY * 3.0f * k * 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe object(kOrigin);
    object.position = Vec4{10.0f, 20.0f, 30.0f, 1.0f};
    object.direction = c.direction;
    object.surface_normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    object.scale_x = 2.0f, object.scale_y = 3.0f, object.scale_z = 4.0f;
    RenderObject* part = render_object_create(&description);
    object.drawable_parts.push_back(part);
    object_place_drawables(&object, c.anchor_switch);
    const Mat44& m = part->matrix;
    EXPECT_FLOAT_EQ(m.m[0][0], c.direction.x);
    EXPECT_FLOAT_EQ(m.m[1][0], c.side.x);
    EXPECT_FLOAT_EQ(m.m[1][1], c.side.y);
    EXPECT_FLOAT_EQ(m.m[1][2], c.side.z);
    EXPECT_EQ(m.m[2][2], 1.0f);
    EXPECT_FLOAT_EQ(m.m[3][0], c.translation.x);
    EXPECT_FLOAT_EQ(m.m[3][1], c.translation.y);
    EXPECT_FLOAT_EQ(m.m[3][2], c.translation.z);
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(part->half_width, c.half_width);
    EXPECT_FLOAT_EQ(part->half_height, c.half_height);
  }
}

TEST_F(DrawableTest, OverridePartsAnchorAndCullingFollowsTheCamera) {
  PartDescription other;
  other.offset[0] = -1.0f;
  Probe object(kOrigin);
  object.position = Vec4{10.0f, 20.0f, 30.0f, 1.0f};
  object.direction = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  object.surface_normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  RenderObject* part = render_object_create(&description);
  render_object_apply_def(part, &other);
  object.drawable_parts.push_back(part);
  struct Case {
    float camera_forward_z;
    uint8_t culled;
  };
  const Case cases[] = {{-1.0f, 0}, {1.0f, 1}, {0.0f, 1}, {NAN, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera_forward_z);
    free_camera_matrix.m[2][0] = free_camera_matrix.m[2][1] = free_camera_matrix.m[2][3] = 0.0f;
    free_camera_matrix.m[2][2] = c.camera_forward_z;
    object_place_drawables(&object, 0);
    EXPECT_EQ(part->culled, c.culled);
    EXPECT_EQ(part->matrix.m[3][0], 9.0f);
  }
  // Without any part nothing is resized.
  part->part = nullptr;
  render_object_apply_def(part, nullptr);
  const float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  drawable_set_scale(part, v);
  EXPECT_EQ(part->half_width, 0.0f);
}

// A body that is given a colour mode, an attachment, render entries and
// drawable parts, and has them taken away, at seeded steps: in its own step
// or between steps, each the way the game gives it.
class Giver : public WorldObject {
 public:
  Giver(const Vec4& at, uint32_t seed, const PartDescription* part) : WorldObject(&at, 3, ""), part_(part) {
    mt19937_seed(&random_, seed);
  }
  void update() override { change(); }
  // One seeded change, or none.
  void change() {
    switch (mt19937_next(&random_) % 12) {
      case 0: {
        const int32_t modes[] = {0, 1, 2, 3};
        colour_mode = modes[mt19937_next(&random_) % 4];
        step_extras_maybe = 1;
        break;
      }
      case 1: {
        AttachmentParams params;
        params.enabled = mt19937_next(&random_) % 2;
        params.offset[0] = 1.0f;
        set_attachment(params);
        break;
      }
      case 2:
        render_entries.push_back(new ShapeInstance);
        step_extras_maybe = 1;
        break;
      case 3:
        if (!render_entries.empty()) {
          delete render_entries.back();
          render_entries.pop_back();
        }
        break;
      case 4:
        drawable_parts.push_back(render_object_create(part_));
        step_extras_maybe = 1;
        break;
      case 5:
        if (!drawable_parts.empty()) {
          render_object_schedule_removal(drawable_parts.back());
          drawable_parts.pop_back();
        }
        break;
      default:
        break;
    }
  }

 private:
  const PartDescription* part_;
  RandomMt19937 random_;
};

// Givers whose kinds have a post_update, a frame or a transform_changed of
// their own, each counted.
class PostGiver : public Giver {
 public:
  using Giver::Giver;
  void post_update() override { ++calls; }
  int calls = 0;
};
class FrameGiver : public Giver {
 public:
  using Giver::Giver;
  Mat44* compute_matrix(Mat44* result) override {
    ++calls;
    WorldObject::compute_matrix(result);
    result->m[0][3] = float(calls);
    return result;
  }
  int calls = 0;
};
class TransformGiver : public Giver {
 public:
  using Giver::Giver;
  void transform_changed() override { ++calls; }
  int calls = 0;
};

// The colour modes and what hangs on the frame, left out for objects that
// have none, and the base's post_update, frame and transform_changed left
// to the step's own, against the full step, which looks at the extras for
// every object and calls every operation through its table (both held so):
// the same colours, frames, entry frames, part frames, strip placements and
// calls, bit for bit, over seeded givers.
TEST_F(DrawableTest, TheStepsExtrasLeftOutMatchTheFullStepOnSeededGivers) {
  struct End {
    float colours[4][4];
    Mat44 matrix;
    std::vector<Mat44> hung;
    int calls;
  };
  std::vector<End> ends[2];
  Mat44 wiped;
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) wiped.m[r][k] = -7.0f;
  for (int form = 0; form < 2; ++form) {
    std::vector<std::unique_ptr<Giver>> bodies;
    for (uint32_t i = 0; i < 24; ++i) {
      const float f = float(i);
      const Vec4 at{f * 3.0f, 20.0f - f, 5.0f, 1.0f};
      if (i % 4 == 0) bodies.push_back(std::make_unique<Giver>(at, 11 + i, &description));
      if (i % 4 == 1) bodies.push_back(std::make_unique<PostGiver>(at, 11 + i, &description));
      if (i % 4 == 2) bodies.push_back(std::make_unique<FrameGiver>(at, 11 + i, &description));
      if (i % 4 == 3) bodies.push_back(std::make_unique<TransformGiver>(at, 11 + i, &description));
      bodies.back()->velocity = Vec4{1.0f + f, -2.0f, 0.5f * f, 0.0f};
      bodies.back()->direction = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
    }
    for (int step = 0; step < 30; ++step) {
      for (auto& body : bodies) {
        // Given between steps too; the entries' frames wiped, so that only
        // a step that writes them leaves them right.
        if (step % 3 == 2) body->change();
        for (ShapeInstance* entry : body->render_entries) entry->second_matrix = wiped;
        if (form == 0) {
          body->step_extras_maybe = 1;
          body->kind_steps = kOwnPostUpdate | kOwnFrame | kOwnTransformChanged;
        }
      }
      world_objects_update(kDt);
      for (auto& body : bodies) {
        End end;
        std::memcpy(end.colours[0], body->colour, sizeof end.colours[0]);
        std::memcpy(end.colours[1], body->colour_b, sizeof end.colours[1]);
        std::memcpy(end.colours[2], body->colour_c, sizeof end.colours[2]);
        std::memcpy(end.colours[3], body->colour_d, sizeof end.colours[3]);
        end.matrix = body->local_matrix;
        for (ShapeInstance* entry : body->render_entries) end.hung.push_back(entry->second_matrix);
        for (RenderObject* part : body->drawable_parts) end.hung.push_back(part->matrix);
        if (body->attachment) end.hung.push_back(body->attachment->head.placement);
        end.calls = 0;
        if (auto* b = dynamic_cast<PostGiver*>(body.get())) end.calls = b->calls;
        if (auto* b = dynamic_cast<FrameGiver*>(body.get())) end.calls = b->calls;
        if (auto* b = dynamic_cast<TransformGiver*>(body.get())) end.calls = b->calls;
        ends[form].push_back(end);
      }
    }
  }
  ASSERT_EQ(ends[0].size(), ends[1].size());
  size_t hung = 0;
  long calls = 0;
  for (size_t i = 0; i < ends[0].size(); ++i) {
    SCOPED_TRACE(i);
    const End &a = ends[0][i], &b = ends[1][i];
    EXPECT_TRUE(same_bits(a.colours, b.colours, sizeof a.colours));
    EXPECT_TRUE(same_bits(&a.matrix, &b.matrix, sizeof(Mat44)));
    EXPECT_EQ(a.calls, b.calls);
    ASSERT_EQ(a.hung.size(), b.hung.size());
    EXPECT_TRUE(same_bits(a.hung.data(), b.hung.data(), a.hung.size() * sizeof(Mat44)));
    hung += a.hung.size();
    calls += a.calls;
  }
  EXPECT_GT(hung, 500u);
  EXPECT_GT(calls, 1000);
}

}  // namespace
}  // namespace vantor
