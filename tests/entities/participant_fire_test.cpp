// The participants' firing: the fan and its pairs with their sounds, the copy
// filter, the neighbour shots, the shot spawn's counting and cue, the aim
// step's controls and auto-aim, and the fire call's gates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/session/session_manager.h"
#include "data/records/player_record.h"
#include "entities/entity/entity.h"
#include "entities/entity/radius_objects.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_fire.h"
#include "entities/participants/participant_fire_services.h"
#include "entities/participants/participant_fire_services_absent.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_services_absent.h"
#include "entities/style_block.h"
#include "platform/maths/random.h"
#include "platform/maths/strip.h"
#include "platform/maths/vector_math.h"
#include "platform/system/user_slot.h"
#include "render/api/scene_view.h"
#include "sound/frontend/sound_triggers.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace pc = participant_constants;

std::vector<int32_t> g_sounds;
void note_sound(int32_t id) { g_sounds.push_back(id); }

// The answers are read from the fields at each call, so a test can change one between two steps.
// The sound variant stays 0, which lets the plain fan's sound be expected as kFireSoundBase
// itself.
class FakeServices : public AbsentParticipantServices {
 public:
  uint8_t play_single_record_test() override { return single; }
  float game_time() override { return time; }
  uint8_t input_mode_flag() override { return alternate; }
  uint8_t overlay_active() override { return overlay; }
  int32_t sound_variant(int32_t) override { return 0; }
  uint8_t play_mode_team_pool() override { return team_pool; }
  uint8_t single = 0, alternate = 0, overlay = 0, team_pool = 0;
  float time = 0.0f;
};

// Serves as the item and shot counters as well as the switches. The item counts are handed out by
// address, so firing spends straight from carried and pool and the tests read the result there;
// one pair of counters stands for any record index.
class FakeFire : public AbsentParticipantFireServices {
 public:
  int32_t game_mode() override { return mode; }
  int32_t shot_gate_limit() override { return limit; }
  uint8_t fire_blocked() override { return blocked; }
  uint8_t fire_needs_zone() override { return needs_zone; }
  uint8_t play_mode_shared_pool() override { return shared_pool; }
  float view_angle() override { return pc::kAxisTurnAngle; }
  bool shot_record_present() override { return true; }
  int32_t shot_gate_count() override { return fired; }
  void shot_gate_count_set(int32_t count) override { fired = count; }
  void first_shot_time_set(float t) override { first_time = t; }
  int32_t* carried_count(int32_t) override { return &carried; }
  int32_t* pool_count(int32_t) override { return &pool; }
  // The pool counts only while it is shared, and a negative one pulls the sum down: 1 carried with
  // a pool of -3 gives -2, which must not fire.
  int32_t play_carried_available(int32_t) override { return carried + (shared_pool ? pool : 0); }
  void play_record_bank(int32_t record) override { banked.push_back(record); }
  void power_shot_mark(int32_t) override { marked += 1; }

  int32_t mode = 0, limit = 0, fired = 0, carried = 0, pool = 0, marked = 0;
  uint8_t blocked = 0, needs_zone = 0, shared_pool = 0;
  float first_time = -1.0f;
  std::vector<int32_t> banked;
};

// One pad, at index 0; other indices, and index 0 while unplugged, give null. A control asked for
// is noted in order before its value is looked up, and one absent from the map reads 0, so tests
// can check which controls the aim step polls as well as what it does with them.
class Pads : public UserSlotSource {
 public:
  void pad_poll_all() override {}
  int32_t user_index_end() override { return 5; }
  const UserRecord* get_user_record(int32_t) override { return nullptr; }
  const PadSlot* get_user_slot_entry(int32_t index) override { return index == 0 && plugged ? &slot : nullptr; }
  float gamepad_control_value(const PadSlot&, int control) override {
    reads.push_back(control);
    auto it = controls.find(control);
    return it == controls.end() ? 0.0f : it->second;
  }
  uint32_t platform_engagement_state() override { return 0; }
  PadSlot slot;
  bool plugged = true;
  std::map<int, float> controls;
  std::vector<int> reads;
};

// The axis is fixed at z, so this gives the expected turn only while the field's normal is z too.
// The seeded test changes the normal and uses vec4_rotated instead.
Vec4 rotated(const Vec4& v, float angle) {
  const Vec4 axis{0, 0, 1, 0};
  Mat44 r;
  rotation_from_axis_angle(&r, &axis, angle);
  Vec4 out;
  vec4_transform_mat4(&out, &v, &r);
  return out;
}

void expect_vec(const Vec4& a, const Vec4& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
  EXPECT_NEAR(a.w, b.w, 1e-5f) << what;
}

// Three process-wide sources point at members of this fixture, and a sound observer fills
// g_sounds. They are set after the base is up and taken out in reverse order before it goes, so
// none is left pointing at a destroyed member.
class FireTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    play_prepare_grids();
    participant_services_set(&ps);
    participant_fire_services_set(&fire);
    user_slot_source_set(&pads);
    sound_trigger_observer_set(&note_sound);
    g_sounds.clear();
  }
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    user_slot_source_set(nullptr);
    participant_fire_services_set(nullptr);
    participant_services_set(nullptr);
    test::WorldTest::TearDown();
  }
  // An owner_peer of 0 gives a participant that this machine owns; the tests pass 3 for a copy.
  // The velocity is cleared so that a shot's velocity is its launch times its speed with nothing
  // added, unless a test sets one.
  Participant* make(int32_t owner_peer = 0) {
    const ParticipantSpawnRecord spawn{Vec4{100, 100, 0, 1}};
    ParticipantInit init;
    init.spawn = &spawn;
    init.owner_peer = owner_peer;
    init.name_number = next_number++;
    Participant* p = new Participant(init);
    p->surface_direction = Vec4{1, 0, 0, 0};
    p->velocity = Vec4{};
    return p;
  }
  Entity* entity(float x, float y, int32_t type = 46, uint32_t flags = 0) {
    const Vec4 at{x, y, 0, 1};
    Entity* e = new Entity(&at, type, "");
    e->flags |= flags;
    return e;
  }
  // The walk ends at the node whose owner is null. Tests index the result by firing order, so they
  // rely on the list keeping shots in the order they were made.
  static std::vector<LargeWorldObject*> shots() {
    std::vector<LargeWorldObject*> out;
    const OwningObjectList& list = large_object_list();
    for (ObjectListNode* n = list.next; n->owner; n = n->next) out.push_back(static_cast<LargeWorldObject*>(n->owner));
    return out;
  }
  // shots() returns a copy, so deleting a shot cannot pull the node out from under the walk.
  static void clear_shots() {
    for (LargeWorldObject* s : shots()) delete s;
  }

  FakeServices ps;
  FakeFire fire;
  Pads pads;
  int32_t next_number = 300;
};

// Three bits shape the fan: 0x2 widens it from three shots to seven, and 0x20 and 0x40 each append
// a pair, so 0x62 gives 7 + 2 + 2 = 11. The load follows the fan's width alone and the pairs add
// nothing to it, while any of the three bits changes the sound.
TEST_F(FireTest, TheFanPatternsAndPairsMakeTheirShotsLoadAndSounds) {
  struct Case {
    uint32_t pattern;
    std::vector<int32_t> variants;
    float load;
    int32_t sound;
  };
  const Case cases[] = {
      {0x0, {0, 3, 0}, pc::kLoadStepSpread3, pc::kFireSoundBase},
      {0x2, {0, 3, 0, 3, 3, 0, 0}, pc::kLoadStepSpread7, pc::kFanSound},
      {0x20, {0, 3, 0, 0, 0}, pc::kLoadStepSpread3, pc::kFanSound},
      {0x40, {0, 3, 0, 0, 0}, pc::kLoadStepSpread3, pc::kFanSound},
      {0x62, {0, 3, 0, 3, 3, 0, 0, 0, 0, 0, 0}, pc::kLoadStepSpread7, pc::kFanSound},
      {0x1001, {0, 3, 0}, pc::kLoadStepSpread3, pc::kFireSoundBase},  // other bits are not read
  };
  Participant* p = make();
  for (const Case& c : cases) {
    clear_shots();
    g_sounds.clear();
    p->fire_load = 0.0f;
    p->fired_flag = 0;
    WordAndThreeVectors m;
    m.word = c.pattern;
    m.first = Vec4{5, 6, 0, 1};
    m.second = Vec4{0.5f, 0, 0, 0};
    m.third = Vec4{0, 1, 0, 0};
    p->participant_fire_spread(m);
    EXPECT_EQ(p->fired_flag, 1);
    const auto made = shots();
    ASSERT_EQ(made.size(), c.variants.size()) << c.pattern;
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i]->variant, c.variants[i]) << c.pattern << " shot " << i;
      EXPECT_EQ(made[i]->owner_link, p);
      const float speed = c.variants[i] == 3 ? pc::kSpeedCentre : pc::kSpeedOuter;
      EXPECT_FLOAT_EQ(made[i]->speed, speed * pc::kShotSpeedFactor);
    }
    EXPECT_FLOAT_EQ(p->fire_load, c.load) << c.pattern;
    ASSERT_EQ(g_sounds.size(), 1u) << c.pattern;
    EXPECT_EQ(g_sounds[0], c.sound) << c.pattern;
  }
  clear_shots();
  delete p;
}

// Checks direction by position in the list: 0 to 6 are the fan with the unturned aim at 1, 7 and 8
// the rear pair, 9 and 10 the side pair. Each velocity should be the base plus speed times launch.
// For the rear pair both parts are turned round, so the base (0.5, 0.25) enters as (-0.5, -0.25).
TEST_F(FireTest, TheFanLaunchesAlongTheRotatedAimAndThePairsBackAndAside) {
  Participant* p = make();
  WordAndThreeVectors m;
  m.word = 0x62;
  m.first = Vec4{5, 6, 0, 1};
  m.second = Vec4{0.5f, 0.25f, 0, 0};
  m.third = Vec4{0, 1, 0, 0};
  p->participant_fire_spread(m);
  const auto made = shots();
  ASSERT_EQ(made.size(), 11u);
  const Vec4& aim = m.third;
  const Vec4 back{-aim.x, -aim.y, -aim.z, -aim.w};
  const Vec4 launches[11] = {rotated(aim, pc::kSpreadAngles[0]), aim,
                             rotated(aim, pc::kSpreadAngles[1]), rotated(aim, pc::kSpreadAngles[2]),
                             rotated(aim, pc::kSpreadAngles[3]), rotated(aim, pc::kSpreadAngles[4]),
                             rotated(aim, pc::kSpreadAngles[5]), rotated(back, pc::kSpreadAngles[0]),
                             rotated(back, pc::kSpreadAngles[1]), rotated(aim, pc::kSideAngle),
                             rotated(aim, 1.0f)};
  for (int i = 0; i < 11; ++i) {
    // The rear pair flies from the negated base velocity.
    const float sign = (i == 7 || i == 8) ? -1.0f : 1.0f;
    const float k = made[size_t(i)]->speed;
    const Vec4 expected{sign * m.second.x + k * launches[i].x, sign * m.second.y + k * launches[i].y,
                        sign * m.second.z + k * launches[i].z, sign * m.second.w + k * launches[i].w};
    expect_vec(made[size_t(i)]->velocity, expected, "shot velocity");
  }
  clear_shots();
  delete p;
}

// Bit for bit, any NaN matching any NaN.
bool same_float(float a, float b) {
  // NaN is unequal even to itself and has many bit patterns, so it is settled before the bytes are
  // compared. The bytes then tell -0 from 0, which == would not.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Rebuilds the expected list of shots for 300 seeded inputs with vec4_rotated and compares bits,
// not nearness, so even a change in the order of float operations inside the fan can fail it. The
// seed is fixed, so a failing k fails again on the next run.
TEST_F(FireTest, TheFanTurnsAsTheLibrarysRotationOnSeededAimsAndAxes) {
  Participant* p = make();
  RandomMt19937 rng;
  mt19937_seed(&rng, 61);
  // Each of the four special values comes up about once in 14 draws, an ordinary number in the
  // other ten. 1.0e30 is finite, but the product of two such values overflows a float to infinity.
  // The returns are all float because the lambda's type is deduced from them and they must agree.
  auto any = [&](float scale) {
    switch (mt19937_next(&rng) % 14) {
      case 0: return 0.0f;
      case 1: return -0.0f;
      case 2: return std::numeric_limits<float>::quiet_NaN();
      case 3: return 1.0e30f;
      default: return random_float_scaled(&rng, scale);
    }
  };
  static constexpr uint32_t kPatterns[] = {0x0, 0x2, 0x20, 0x40, 0x22, 0x42, 0x60, 0x62};
  const Vec4 kept_normal = field.normal;
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    clear_shots();
    // The field's axis need not be of unit length here: the turn's products
    // are compared, not a rotation's meaning.
    field.normal = Vec4{any(1.0f), any(1.0f), any(1.0f), any(1.0f)};
    WordAndThreeVectors m;
    m.word = kPatterns[mt19937_next(&rng) % std::size(kPatterns)];
    m.first = Vec4{random_float_scaled(&rng, 400.0f), random_float_scaled(&rng, 400.0f), 0.0f, 1.0f};
    m.second = Vec4{any(5.0f), any(5.0f), any(5.0f), any(1.0f)};
    m.third = Vec4{any(2.0f), any(2.0f), any(2.0f), any(1.0f)};
    p->participant_fire_spread(m);
    const Vec4 axis = field.normal;
    const Vec4& aim = m.third;
    const Vec4 back{-aim.x, -aim.y, -aim.z, -aim.w};
    const Vec4 base_back{-m.second.x, -m.second.y, -m.second.z, -m.second.w};
    struct Want {
      Vec4 launch, base;
    };
    std::vector<Want> want;
    const bool seven = (m.word & pc::kPatternSeven) != 0;
    // An entry of -1 stands for the unturned aim and the others index kSpreadAngles. The aim is
    // copied and not turned by a zero angle, since a turn could alter its bits. The three-shot fan
    // takes the first three entries, which gives angle 0, the aim, angle 1.
    const int fan[7] = {0, -1, 1, 2, 3, 4, 5};
    for (int i = 0; i < (seven ? 7 : 3); ++i)
      want.push_back({fan[i] < 0 ? aim : vec4_rotated(aim, axis, pc::kSpreadAngles[fan[i]]), m.second});
    if (m.word & pc::kPatternRear) {
      want.push_back({vec4_rotated(back, axis, pc::kSpreadAngles[0]), base_back});
      want.push_back({vec4_rotated(back, axis, pc::kSpreadAngles[1]), base_back});
    }
    if (m.word & pc::kPatternSide) {
      want.push_back({vec4_rotated(aim, axis, pc::kSideAngle), m.second});
      want.push_back({vec4_rotated(aim, axis, pc::kSideAngleSecond), m.second});
    }
    const auto made = shots();
    ASSERT_EQ(made.size(), want.size());
    for (size_t i = 0; i < made.size(); ++i) {
      const float speed = made[i]->speed;
      const Vec4& l = want[i].launch;
      const Vec4& b = want[i].base;
      const Vec4 v{b.x + l.x * speed, b.y + l.y * speed, b.z + l.z * speed, b.w + l.w * speed};
      EXPECT_TRUE(same_float(made[i]->velocity.x, v.x) && same_float(made[i]->velocity.y, v.y) &&
                  same_float(made[i]->velocity.z, v.z) && same_float(made[i]->velocity.w, v.w))
          << "shot " << i;
    }
  }
  field.normal = kept_normal;
  clear_shots();
  delete p;
}

// A copy fires when the mask has the bit of the local slot: slot 1 needs 0x2 and is refused by
// 0x1. Slot -1 is accepted by 0x80, and slot 33 lies beyond the 32 bits, so it fires nothing even
// with all of them set. A refused call still sets fired_flag but leaves load and sounds alone.
TEST_F(FireTest, ACopyFiresOnlyForTheMachinesItsPeerMaskNames) {
  SessionManager* manager = session_manager_get();
  ASSERT_NE(manager, nullptr);
  const int32_t saved = manager->local_slot;
  Participant* copy = make(3);
  ASSERT_FALSE(object_is_local(&copy->shared));
  struct Case {
    int32_t local;
    uint32_t mask;
    size_t shots;
  };
  const Case cases[] = {{1, 0x1, 0}, {1, 0x2, 3}, {-1, 0, 0}, {-1, 0x80, 3}, {33, 0xFFFFFFFF, 0}, {0, 0x1, 3}};
  for (const Case& c : cases) {
    clear_shots();
    g_sounds.clear();
    manager->local_slot = c.local;
    copy->peer_mask = c.mask;
    copy->fired_flag = 0;
    copy->fire_load = 0.0f;
    WordAndThreeVectors m;
    m.third = Vec4{1, 0, 0, 0};
    copy->participant_fire_spread(m);
    EXPECT_EQ(copy->fired_flag, 1);
    EXPECT_EQ(shots().size(), c.shots) << c.local << " " << c.mask;
    EXPECT_EQ(copy->fire_load, c.shots ? pc::kLoadStepSpread3 : 0.0f);
    // A copy's own fan sounds the remote fire sound.
    EXPECT_EQ(g_sounds.size(), c.shots ? 1u : 0u);
    if (c.shots) {
      EXPECT_EQ(g_sounds[0], pc::kRemoteFireSound);
    }
  }
  manager->local_slot = saved;
  clear_shots();
  delete copy;
}

// No more than two shots are made, however many objects qualify: the third case offers three and
// gets two. The sound does not depend on finding a target; it is heard once even in the first
// case, where there is nobody to shoot at.
TEST_F(FireTest, NeighbourShotsTakeTheFirstTwoEligibleObjectsOfTheVisitedCells) {
  Participant* p = make();
  p->position = Vec4{100, 100, 0, 1};
  p->velocity = Vec4{0.25f, 0, 0, 0};
  struct Case {
    std::vector<Vec4> at;
    std::vector<uint32_t> flags;
    size_t shots;
  };
  const Case cases[] = {
      {{}, {}, 0},
      {{Vec4{120, 100, 0, 1}}, {0}, 1},
      {{Vec4{120, 100, 0, 1}, Vec4{90, 110, 0, 1}, Vec4{130, 120, 0, 1}}, {0, 0, 0}, 2},
      // Ruled out by their flags.
      {{Vec4{120, 100, 0, 1}, Vec4{121, 100, 0, 1}, Vec4{122, 100, 0, 1}}, {0x1, 0x2, 0x8000}, 0},
      // Anywhere in a visited cell, not only within the reach.
      {{Vec4{159, 100, 0, 1}}, {0}, 1},
      // Outside the visited cells.
      {{Vec4{400, 100, 0, 1}}, {0}, 0},
      // At the participant's own position: a zero launch, still a shot.
      {{Vec4{100, 100, 0, 1}}, {0}, 1},
  };
  for (const Case& c : cases) {
    clear_shots();
    g_sounds.clear();
    std::vector<Entity*> made;
    for (size_t i = 0; i < c.at.size(); ++i) made.push_back(entity(c.at[i].x, c.at[i].y, 46, c.flags[i]));
    participant_fire_at_neighbours(p);
    ASSERT_EQ(g_sounds.size(), 1u);
    EXPECT_EQ(g_sounds[0], pc::kFanSound);
    const auto fired = shots();
    EXPECT_EQ(fired.size(), c.shots);
    for (LargeWorldObject* s : fired) {
      EXPECT_EQ(s->variant, pc::kNeighbourVariant);
      EXPECT_FLOAT_EQ(s->speed, pc::kSpeedCentre * pc::kShotSpeedFactor);
      EXPECT_EQ(s->owner_link, p);
    }
    for (Entity* e : made) delete e;
  }
  clear_shots();
  delete p;
}

TEST_F(FireTest, NeighbourSearchWrapsFromTheLastColumnToTheFirst) {
  Participant* p = make();
  p->position = Vec4{1020, 100, 0, 1};  // column 31; the square reaches column 0
  Entity* e = entity(10, 100);
  participant_fire_at_neighbours(p);
  const auto fired = shots();
  ASSERT_EQ(fired.size(), 1u);
  // Far away in space, so the direction is normalised.
  const Vec4& v = fired[0]->velocity;
  const float k = fired[0]->speed;
  // The object is found across the seam, but the direction is the plain difference: 10 - 1020 =
  // -1010, which normalises to -1, so the shot flies back through the field and not over the edge.
  EXPECT_NEAR(v.x, -k, 1e-4f);
  delete e;
  clear_shots();
  delete p;
}

// The spawn raises the count itself, once for a shot whose owner is a participant of this machine.
// It does not hold the limit: with a limit of 250 the count still runs on to 280, and refusing to
// fire is left to participant_fire.
TEST_F(FireTest, TheSpawnCountsLocalShotsAndCuesTheLimitedShotsMode) {
  Participant* p = make();
  ps.time = 12.5f;
  const Vec4 at{1, 2, 0, 1}, zero{}, launch{1, 0, 0, 0};
  participant_shot_spawn(p, &at, &zero, &launch, 0, 1, 1.0f);
  EXPECT_EQ(fire.fired, 1);
  EXPECT_EQ(fire.first_time, 12.5f);
  ps.time = 20.0f;
  participant_shot_spawn(p, &at, &zero, &launch, 0, 1, 1.0f);
  EXPECT_EQ(fire.fired, 2);
  EXPECT_EQ(fire.first_time, 12.5f);  // the first shot's time stays
  // No owner, an owner of another type, a copy: made and linked, not counted.
  Entity* other = entity(0, 0);
  Participant* copy = make(3);
  EXPECT_EQ(participant_shot_spawn(nullptr, &at, &zero, &launch, 0, 1, 1.0f)->owner_link, nullptr);
  EXPECT_EQ(participant_shot_spawn(other, &at, &zero, &launch, 0, 1, 1.0f)->owner_link, other);
  EXPECT_EQ(participant_shot_spawn(copy, &at, &zero, &launch, 0, 1, 1.0f)->owner_link, copy);
  EXPECT_EQ(fire.fired, 2);

  // Limit 250: a cue at 200, 100, 90 ... 10, 0 and -10, -20 past the limit.
  fire.mode = pc::kLimitedShotsMode;
  fire.limit = 250;
  fire.fired = 0;
  std::vector<int32_t> cued;
  for (int32_t shot = 1; shot <= 280; ++shot) {
    g_sounds.clear();
    participant_shot_spawn(p, &at, &zero, &launch, 0, 1, 1.0f);
    if (!g_sounds.empty()) {
      EXPECT_EQ(g_sounds[0], pc::kLimitedShotsSound);
      // The count starts at 0, so after shot n it is n and 250 - n are left: shot 50 cues at 200,
      // shot 250 at 0 and shot 280, the last, at -30. Nothing is heard at 150.
      cued.push_back(250 - shot);
    }
  }
  const std::vector<int32_t> expected = {200, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, -10, -20, -30};
  EXPECT_EQ(cued, expected);
  delete other;
  delete copy;
  clear_shots();
  delete p;
}

// The style block of the shared parameter block, with table A.
class StyledServices : public test::FakeWorldServices {
 public:
  const StyleBlock* style_block() override { return &block; }
  StyleBlock block;
};

// Colour and style have separate conditions. Single-record play is enough for the colour, even
// with index 2 or -1; the style also needs an index inside the two-entry table and a handle there
// that resolves. Without single-record play neither is given.
TEST_F(FireTest, SingleRecordPlayDressesTheShotInTheOwnersColourAndStyle) {
  StyledServices styled;
  // The replacement shares the fixture's field, so shots are still made in the same play field. It
  // is a local, and the fixture's services have to be set again before it goes out of scope.
  styled.field = &field;
  world_services_set(&styled);
  AttachmentParams params;
  params.enabled = 1;
  params.lifetime = 1.0f;
  params.width_start = params.width_end = 1.0f;
  PlayerStyle styles[2] = {};
  styles[1].appearance = arena->add(&params);
  styled.block.table_a = DataArray{styles, 2};
  Participant* p = make();
  p->colour[0] = 0.25f;
  p->colour[1] = 0.5f;
  p->colour[2] = 0.75f;
  const Vec4 at{1, 2, 0, 1}, zero{}, launch{1, 0, 0, 0};
  struct Case {
    uint8_t single;
    int32_t player_index;
    bool coloured, styled;
  };
  const Case cases[] = {{0, 1, false, false}, {1, 1, true, true}, {1, 2, true, false}, {1, -1, true, false},
                        {1, 0, true, false}};  // entry 0's handle is null
  for (const Case& c : cases) {
    ps.single = c.single;
    p->player_index = c.player_index;
    LargeWorldObject* shot = participant_shot_spawn(p, &at, &zero, &launch, 0, 0, 1.0f);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->colour_d[0] == 0.25f && shot->colour_d[2] == 0.75f, c.coloured) << c.player_index;
    EXPECT_EQ(shot->attachment != nullptr, c.styled) << int(c.single) << " " << c.player_index;
    delete shot;
  }
  delete p;
  world_services_set(&services);
}

// Resetting means copying reset_value over value, here 1.5 over 5. Slot 1 gets a value of its own
// to show that the spawn leaves the neighbouring slot alone. The scene view is shared, so both
// slots are saved and written back.
TEST_F(FireTest, TheSpawnResetsTheSceneSlotOfItsCommand) {
  SceneView& scene = *scene_view();
  const SceneCommandSlot saved[2] = {scene.command_slots[0], scene.command_slots[1]};
  scene.command_slots[0].value = 5.0f;
  scene.command_slots[0].reset_value = 1.5f;
  scene.command_slots[1].value = 7.0f;
  const Vec4 at{1, 2, 0, 1}, zero{}, launch{1, 0, 0, 0};
  participant_shot_spawn(nullptr, &at, &zero, &launch, 0, 1, 1.0f);
  EXPECT_EQ(scene.command_slots[0].value, 1.5f);
  EXPECT_EQ(scene.command_slots[1].value, 7.0f);
  scene.command_slots[0] = saved[0];
  scene.command_slots[1] = saved[1];
  clear_shots();
}

class AimTest : public FireTest {
 protected:
  void SetUp() override {
    FireTest::SetUp();
    set = new PlayerRecordSet();
  }
  void TearDown() override {
    delete set;
    FireTest::TearDown();
  }
  // It is the same record 0 at every call, so a second call rewrites the layout and option of the
  // first. The aim step takes the control layout from the word rec::owner_tag.
  PlayerRecord* record(uint32_t layout, uint8_t auto_aim) {
    PlayerRecord* r = player_record_at(set, 0);
    r->set_u32(rec::owner_tag, layout);
    r->set_u8(rec::auto_aim_option, auto_aim);
    return r;
  }
  // The centre shot flies along the aim: its launch is the velocity over
  // the speed (the participant stands still).
  static Vec4 centre_launch() {
    const auto made = shots();
    // Index 1 is the unturned shot of the fan. With fewer than two shots a zero vector comes back,
    // which fails the comparison with a real aim instead of reading past the end.
    if (made.size() < 2) return Vec4{};
    const LargeWorldObject* s = made[1];
    return Vec4{s->velocity.x / s->speed, s->velocity.y / s->speed, s->velocity.z / s->speed,
                s->velocity.w / s->speed};
  }
  PlayerRecordSet* set = nullptr;
  const Vec4 axis{0, 0, 1, 0};
};

// Each case pushes one control and expects both the aim and the exact list of controls polled,
// repeats included. A push on a control that the layout does not aim with fires nothing, though
// the same list is read. A push of 0.8 gives an aim 0.8 long: the length is kept, not normalised.
TEST_F(AimTest, TheLayoutRowPicksTheAimControlsAndTriggersAndOtherLayoutsKeepTheDefaults) {
  const Vec4 forward{1, 0, 0, 0};
  const Vec4 side = rotated(forward, pc::kAxisTurnAngle);
  // Aim y, aim x, A, B, the shoulders, B again.
  const std::vector<int> standard{3, 2, 8, 9, 11, 11, 10, 10, 9};
  const std::vector<int> swapped{1, 0, 9, 8, 11, 11, 10, 10, 8};
  struct Case {
    uint32_t layout;
    uint8_t alternate;
    uint32_t reserved;
    int pushed;  // the one control held at 0.8
    bool fires;
    Vec4 aim;
    const std::vector<int>* reads;
  };
  const Vec4 along_side{0.8f * side.x, 0.8f * side.y, 0.8f * side.z, 0.0f};
  const Vec4 against_forward{-0.8f, 0, 0, 0};
  const Case cases[] = {
      {0, 0, 0, 3, true, along_side, &standard},  // the right stick aims
      {0, 0, 0, 2, true, against_forward, &standard},
      {0, 0, 0, 1, false, {}, &standard},
      {1, 0, 0, 1, true, along_side, &swapped},  // swapped: the left stick aims
      {1, 0, 0, 0, true, against_forward, &swapped},
      {1, 0, 0, 3, false, {}, &swapped},
      {4, 0, 0, 3, true, along_side, &standard},  // beyond the table: the defaults
      {7, 0, 0, 3, true, along_side, &standard},
      {1, 1, 0, 3, true, along_side, &standard},  // the fixed controls of the alternate mode
      {1, 0, 1, 3, true, along_side, &standard},  // a pad entry with its first word set
  };
  for (const Case& c : cases) {
    clear_shots();
    pads.controls.clear();
    pads.controls[c.pushed] = 0.8f;
    pads.reads.clear();
    ps.alternate = c.alternate;
    pads.slot.reserved = c.reserved;
    Participant* p = make();
    // The word the Controls screen stores.
    PlayerRecord* r = record(0, 0);
    r->set_u32(rec::owner_tag, c.layout);
    participant_aim_step(p, 0, r, &axis);
    const std::string what = "layout " + std::to_string(c.layout) + " control " + std::to_string(c.pushed);
    EXPECT_EQ(pads.reads, *c.reads) << what;
    if (c.fires) {
      ASSERT_EQ(shots().size(), 3u) << what;
      expect_vec(centre_launch(), c.aim, "aim");
    } else {
      EXPECT_TRUE(shots().empty()) << what;
    }
    delete p;
  }
  clear_shots();
}

TEST_F(AimTest, AStickBelowTheDeadZoneOrTheOverlayFiresNothingWithoutAutoAim) {
  pads.controls[3] = pc::kAimDeadZone * 0.5f;
  Participant* p = make();
  participant_aim_step(p, 0, record(0, 0), &axis);
  EXPECT_TRUE(shots().empty());
  pads.controls[3] = 1.0f;
  ps.overlay = 1;
  participant_aim_step(p, 0, record(0, 0), &axis);
  EXPECT_TRUE(shots().empty());
  // The aim hold lets nothing fire while above its threshold, and runs down.
  ps.overlay = 0;
  p->aim_hold_timer = 1.0f;
  participant_aim_step(p, 0, record(0, 0), &axis);
  EXPECT_TRUE(shots().empty());
  EXPECT_FLOAT_EQ(p->aim_hold_timer, 1.0f - services.step_length());
  delete p;
}

TEST_F(AimTest, AutoAimKeepsItsTargetAndSearchesTheNearestEligibleOne) {
  Participant* p = make();
  ps.overlay = 1;  // the stick is ignored, auto-aim still fires
  // From the participant at (100, 100) the distances are 60 to far, 30 to near, about 1.4 to never
  // and 2 to excluded. The last two are closer but ruled out, one by type and one by flag, so near
  // wins.
  Entity* far = entity(160, 100);
  Entity* near = entity(100, 130);
  Entity* never = entity(101, 101, pc::kAimNeverType);
  Entity* excluded = entity(100, 102, 46, 0x200);
  participant_aim_step(p, 0, record(0, 1), &axis);
  EXPECT_EQ(p->player_setting_flag, 1);
  EXPECT_EQ(p->aim_target, near);
  expect_vec(centre_launch(), Vec4{0, 1, 0, 0}, "aim at the nearest");
  // A nearer one now: the kept target stays while live and in range.
  Entity* nearer = entity(110, 100);
  participant_aim_step(p, 0, record(0, 1), &axis);
  EXPECT_EQ(p->aim_target, near);
  // Queued for removal: the search finds the nearer one.
  near->flags |= kObjectQueued;
  participant_aim_step(p, 0, record(0, 1), &axis);
  EXPECT_EQ(p->aim_target, nearer);
  // Type 59 counts even with excluded flags.
  Entity* special = entity(103, 100, pc::kAimAlwaysType, kObjectQueued | 0x40);
  p->aim_target = nullptr;
  participant_aim_step(p, 0, record(0, 1), &axis);
  EXPECT_EQ(p->aim_target, special);
  // Out of the keep range: dropped and searched again.
  special->flags = 0x1;
  special->type_number = 46;
  nearer->position = Vec4{100 + 200, 100, 0, 1};
  p->aim_target = nearer;
  participant_aim_step(p, 0, record(0, 1), &axis);
  // Only far is left to find: near is queued, special has lost the type that exempted it and
  // carries a flag that rules it out, and nearer now stands 200 away.
  EXPECT_EQ(p->aim_target, far);
  // Aiming by stick drops the target.
  ps.overlay = 0;
  pads.controls[3] = 1.0f;
  participant_aim_step(p, 0, record(0, 1), &axis);
  EXPECT_EQ(p->aim_target, nullptr);
  for (Entity* e : {far, near, never, excluded, nearer, special}) delete e;
  clear_shots();
  delete p;
}

// Both stand 20 away. A later candidate has to be strictly nearer to replace the best so far, so
// the cell order decides.
TEST_F(AimTest, EqualDistancesKeepTheFirstInCellOrder) {
  Participant* p = make();
  Entity* first = entity(100, 80);   // row of y 80 is visited first
  Entity* second = entity(100, 120);
  ps.overlay = 1;
  participant_aim_step(p, 0, record(0, 1), &axis);
  EXPECT_EQ(p->aim_target, first);
  delete first;
  delete second;
  clear_shots();
  delete p;
}

// Countdowns run for a copy and for a frozen participant, but neither polls the pad or fires, even
// with the stick full over and auto-aim on.
TEST_F(AimTest, ACopyOrALockedParticipantOnlyRunsItsCountdowns) {
  const float step = services.step_length();
  pads.controls[3] = 1.0f;
  Participant* copy = make(3);
  Participant* locked = make();
  locked->timers.slots[kFreezeTimerSlot] = 1.0f;
  for (Participant* p : {copy, locked}) {
    p->timers.slots[pc::kCountdownSlot1] = 1.0f;
    p->timers.slots[pc::kCountdownSlot2] = 0.5f;
    participant_aim_step(p, 0, record(0, 1), &axis);
    EXPECT_FLOAT_EQ(p->timers.slots[pc::kCountdownSlot1], 1.0f - step);
    EXPECT_FLOAT_EQ(p->timers.slots[pc::kCountdownSlot2], 0.5f - step);
  }
  EXPECT_TRUE(shots().empty());
  EXPECT_TRUE(pads.reads.empty());
  // Without a pad entry the step ends before the countdowns.
  pads.plugged = false;
  Participant* p = make();
  p->timers.slots[pc::kCountdownSlot1] = 1.0f;
  participant_aim_step(p, 0, record(0, 1), &axis);
  EXPECT_EQ(p->timers.slots[pc::kCountdownSlot1], 1.0f);
  delete p;
  delete copy;
  delete locked;
}

TEST_F(AimTest, TheExtraShotClockAndTheTeamPoolBank) {
  Participant* p = make();
  const float step = services.step_length();
  // The window is open for 5 and the clock has half a step left, so the first step runs it out,
  // fires at the neighbour and sets it to a full period. The second step finds the clock still
  // running, and the total stays at 1. The idle stick and auto-aim switched off keep the ordinary
  // fan out of the count.
  p->timers.slots[pc::kExtraShotWindowSlot] = 5.0f;
  p->extra_shot_clock = step * 0.5f;
  Entity* e = entity(120, 100);
  participant_aim_step(p, 0, record(0, 0), &axis);
  EXPECT_EQ(shots().size(), 1u);  // one neighbour shot
  EXPECT_EQ(p->extra_shot_clock, pc::kExtraShotPeriod);
  participant_aim_step(p, 0, record(0, 0), &axis);
  EXPECT_EQ(shots().size(), 1u);
  // Both pool modes and a shoulder: record 0's carried items are banked.
  ps.team_pool = fire.shared_pool = 1;
  participant_aim_step(p, 0, record(0, 0), &axis);
  EXPECT_TRUE(fire.banked.empty());
  pads.controls[pc::kLeftShoulder] = 0.5f;
  participant_aim_step(p, 0, record(0, 0), &axis);
  EXPECT_EQ(fire.banked, std::vector<int32_t>{-1});
  fire.shared_pool = 0;
  participant_aim_step(p, 0, record(0, 0), &axis);
  EXPECT_EQ(fire.banked.size(), 1u);
  delete e;
  clear_shots();
  delete p;
}

TEST_F(AimTest, FireGatesAndTheItemsEachShotSpends) {
  Participant* p = make();
  const Vec4 aim{0, 1, 0, 0};
  // Clears before firing, so the answer concerns this call alone, and leaves the new shots
  // standing for a later count.
  auto fires = [&] {
    clear_shots();
    participant_fire(p, &aim);
    return !shots().empty();
  };
  EXPECT_TRUE(fires());
  fire.blocked = 1;
  EXPECT_FALSE(fires());
  // The zone rule replaces the block.
  fire.needs_zone = 1;
  EXPECT_FALSE(fires());
  Entity* zone = entity(105, 100);
  zone->radius = 4.5f;
  // The node lives on the stack while the zone list is global, so it is unlinked as soon as the
  // check is done. fire.blocked is still 1 here: being inside a zone is what decides.
  ObjectListNode zone_node{zone};
  object_list_append(&script_zone_list(), &zone_node);
  EXPECT_TRUE(fires());  // 5 < 4.5 + the participant's radius
  object_list_unlink(&zone_node);
  fire.needs_zone = 0;
  fire.blocked = 0;
  // The limited-shots mode: only below the limit.
  fire.mode = pc::kLimitedShotsMode;
  fire.limit = 10;
  fire.fired = 10;
  EXPECT_FALSE(fires());
  fire.fired = 9;
  EXPECT_TRUE(fires());
  fire.mode = 0;

  // Spending items: carried first, then the shared pool; never with
  // nothing, or less than nothing, available.
  p->timer_mask = pc::kWeaponSpendsItems;
  struct Case {
    uint8_t shared;
    int32_t carried, pool;
    bool fires;
    int32_t carried_after, pool_after;
  };
  // One firing costs three items. With 2 carried and a shared pool of 6, the 2 go first and the
  // pool pays 1, leaving 5. Unshared, the pool keeps its 6 and the shots are made although one
  // item is missing. With 1 carried and -3 in the shared pool, -2 are available, so nothing fires
  // and both stay.
  const Case cases[] = {
      {1, 2, 6, true, 0, 5}, {0, 2, 6, true, 0, 6}, {0, 5, 0, true, 2, 0}, {1, 0, 2, true, 0, 0},
      {0, 0, 0, false, 0, 0}, {1, 0, -3, false, 0, -3}, {1, 1, -3, false, 1, -3},
  };
  for (const Case& c : cases) {
    fire.shared_pool = c.shared;
    fire.carried = c.carried;
    fire.pool = c.pool;
    EXPECT_EQ(fires(), c.fires) << c.carried << " " << c.pool;
    EXPECT_EQ(fire.carried, c.carried_after) << c.carried << " " << c.pool;
    EXPECT_EQ(fire.pool, c.pool_after) << c.carried << " " << c.pool;
  }
  // The fire call carries the weapon word: bit 0x20 adds the side pair.
  p->timer_mask = 0x20;
  EXPECT_TRUE(fires());
  EXPECT_EQ(shots().size(), 5u);
  // A power timer marks the shot's record.
  p->timers.slots[pc::kPowerTimerSlot2] = 1.0f;
  EXPECT_EQ(fire.marked, 0);
  fires();
  // The weapon word still holds 0x20, which makes five shots, yet the mark is set once for the
  // whole call.
  EXPECT_EQ(fire.marked, 1);
  delete zone;
  clear_shots();
  delete p;
}

}  // namespace
}  // namespace vantor
