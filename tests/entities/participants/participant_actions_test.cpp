// The participant's special actions and their input, the team action, the
// choice and item steps, the play-record events, the multi-shot, the ring
// and spill handlers, and the look: colour, glow and world matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "entities/collectibles/collectible.h"
#include "entities/collectibles/constants.h"
#include "entities/entity/entity.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/action_target.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_fire.h"
#include "entities/participants/participant_records.h"
#include "render/api/render_objects.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"
#include "../record_fixture.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

namespace pc = participant_constants;
namespace cc = collectible_constants;

// record_sound is a free function with no context argument, so the ids it hears go to a global.
// The global outlives each test, and SetUp has to empty it or the counts would run on from the
// test before.
std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }
// Counts one id over the whole test so far, whatever else was heard between. An expectation late
// in a test therefore includes its earlier steps: two uses of the first special give 2, not 1.
int heard(int32_t id) { return int(std::count(g_sounds.begin(), g_sounds.end(), id)); }

// The world's factory: plain entities of the kind's number.
class Factory : public test::FakeWorldServices {
 public:
  // Keeps the heading beside the entity, as the ring test checks the two separately. A refusal
  // returns null before anything is recorded, so the made list holds real entities only.
  Entity* create_entity(int32_t kind, const Vec4* at, float heading) override {
    if (refuse) return nullptr;
    auto* e = new Entity(at, kind, "");
    made.push_back({e, heading});
    return e;
  }
  struct Made {
    Entity* entity;
    float heading;
  };
  // Holds plain pointers and owns nothing. Clearing it between cases only forgets the entities, so
  // that the next count starts from nought; it deletes none of them.
  std::vector<Made> made;
  bool refuse = false;
};

// Stands in for the object that the second special triggers. Each call is appended to the list, so
// comparing it with a list of one 4 proves both the mode and that the trigger came once.
class Special : public Entity, public SpecialActionTarget {
 public:
  explicit Special(const Vec4* at) : Entity(at, 2, "") {}
  void trigger_mode(int32_t mode) override { modes.push_back(mode); }
  std::vector<int32_t> modes;
};

class ActionsTest : public test::WorldTest {
 protected:
  // The order matters: the base sets up first, then the world, field and record services go in,
  // and only then is the participant made, so whatever its constructor asks for is answered by
  // these fakes.
  void SetUp() override {
    WorldTest::SetUp();
    world_services_set(&world);
    world.field = &field;
    participant_services_set(&records);
    g_sounds.clear();
    sound_trigger_observer_set(record_sound);
    const Vec4 at{0, 0, 0, 1};
    p = new Participant(&at, "");
    // Marks the participant as controlled on this machine. A newly made one is not, which the
    // drawing test uses to get a copy.
    object_set_local(&p->shared, true);
  }
  // The participant goes while its services are still installed. The observer and the record
  // services are then taken out before the fixture's members are destroyed, so no global is left
  // pointing at a dead records object.
  void TearDown() override {
    delete p;
    for (auto& m : world.made) m.entity = nullptr;
    sound_trigger_observer_set(nullptr);
    participant_services_set(nullptr);
    WorldTest::TearDown();
  }
  // Record 0, the one play_record returns for index 0 and for -1. The tests change it and read it
  // back directly, without going through the services.
  test::FakeRecord& own() { return records.records[0]; }

  Factory world;
  test::RecordServices records;
  Participant* p = nullptr;
};

TEST_F(ActionsTest, TheFirstSpecialFiresOncePerPressWithinItsCooldownAndStock) {
  own().special_stock = 3;
  struct Step {
    float value;
    float cooldown_before;  // -1 keeps it
    int uses_after;
    uint8_t latch_after;
  } steps[] = {
      {0.9f, -1, 1, 1},   // a press uses it
      {0.9f, -1, 1, 1},   // held: nothing more
      {0.5f, -1, 1, 0},   // at the threshold: released
      {0.9f, -1, 1, 1},   // during the cool-down: only the latch
      {0.9f, 0.0f, 1, 1},  // the cool-down ends while held: nothing
      {0.2f, -1, 1, 0},
      {0.9f, -1, 2, 1},
  };
  for (const Step& s : steps) {
    // Nought is a value a row needs to set, so the mark for leaving the cool-down alone has to be
    // negative.
    if (s.cooldown_before >= 0.0f) p->special_cooldown = s.cooldown_before;
    // The last argument is the first special's input; the middle one belongs to the second special
    // and, where choices are enabled, to the team action. Passing 0 there keeps those out of this
    // test.
    participant_special_input(p, 0.0f, s.value);
    EXPECT_EQ(records.special_uses, s.uses_after) << s.value;
    EXPECT_EQ(p->special_latch, s.latch_after) << s.value;
  }
  // Three in stock less the two uses, in the first and last rows. The press during the cool-down
  // and the one held past its end cost nothing.
  EXPECT_EQ(own().special_stock, 1);
  EXPECT_EQ(own().stocks.special_use_count, 2);
  // Stays at 1 after two uses, unlike the count on the line before: it tells that the special was
  // used, not how often.
  EXPECT_EQ(own().stocks.special_used, 1);
  EXPECT_EQ(heard(pc::kSpecialSound), 2);
  EXPECT_EQ(records.calls.back(), pc::kSpecialEvent);
  EXPECT_FALSE(object_list_empty(hit_wave_list));  // the blast
  // The list of hit waves is global, so the blasts made here have to be cleared or they would
  // still be listed when the next test runs.
  hit_wave_delete_all(&hit_wave_list);
}

// A press on an empty stock still costs something: it sounds, starts the full cool-down and sets
// the latch. Only the stock is left alone, at 0 and not at -1.
TEST_F(ActionsTest, AnEmptyStockRefusesWithItsSoundAndADisabledActionIsSkipped) {
  own().special_stock = 0;
  participant_special_input(p, 0.0f, 0.9f);
  EXPECT_EQ(heard(pc::kEmptyStockSound), 1);
  EXPECT_EQ(p->special_cooldown, pc::kSpecialCooldown);
  EXPECT_EQ(own().special_stock, 0);
  EXPECT_EQ(p->special_latch, 1);
  // Disabled: enable 0 and mask 0x2 set; the latch keeps its value.
  records.rule.special_flags = 0x2;
  // With the cool-down at nought it can't be the reason that the latch stays. The input of 0.1
  // would count as a release, so a latch still at 1 shows that the disabled action's input was not
  // looked at.
  p->special_cooldown = 0.0f;
  participant_special_input(p, 0.0f, 0.1f);
  EXPECT_EQ(p->special_latch, 1);
  records.rule.special_enable = 1;  // enabled whatever the flags
  participant_special_input(p, 0.0f, 0.1f);
  EXPECT_EQ(p->special_latch, 0);
}

TEST_F(ActionsTest, TheSecondSpecialWaitsForAReadyObjectAndTriggersItsMode) {
  // The latch is set only when the press takes effect. With no object, or a busy one, it stays 0,
  // so a button that is simply kept down works at the first call that finds the object ready,
  // without being let go first.
  records.rule.second_special_enable = 1;
  records.rule.second_special_mode = 4;
  own().stocks.second_special_stock = 1;
  participant_special_input(p, 0.9f, 0.0f);
  EXPECT_EQ(p->second_special_latch, 0);  // no special object
  const Vec4 at{0, 0, 0, 1};
  auto* special = new Special(&at);
  p->special_object = special;
  special->special_busy = 1;
  participant_special_input(p, 0.9f, 0.0f);
  EXPECT_EQ(p->second_special_latch, 0);  // taken as soon as it is ready
  special->special_busy = 0;
  special->special_ready = 1;
  // Raised beforehand so that the fall to 0 can be seen.
  track_level = 1.0f;
  participant_special_input(p, 0.9f, 0.0f);
  EXPECT_EQ(track_level, 0.0f) << "a local use pushes the track's level down";
  track_level = 0.0f;
  EXPECT_EQ(special->modes, std::vector<int32_t>{4});
  EXPECT_EQ(own().stocks.second_special_stock, 0);
  EXPECT_EQ(own().stocks.second_special_use_count, 1);
  EXPECT_EQ(records.second_uses, 1);
  EXPECT_EQ(heard(pc::kSecondSpecialSound), 1);
  // Cleared before the object is deleted, since the fixture deletes the participant later and it
  // must not hold a pointer to something gone.
  p->special_object = nullptr;
  delete special;
}

TEST_F(ActionsTest, TheTeamActionSpendsWholeUnitsOfTheChargeAndRunsItsTime) {
  records.rule.choice_enabled = 1;
  records.rule.team_action_duration = 2.0f;
  struct Case {
    int32_t most;
    size_t made;
    float left;
  } cases[] = {{5, 2, 0.5f}, {1, 1, 1.5f}};
  // A charge of 2.5 with units of 1 holds two whole units. With a limit of 5 both are spent and
  // 0.5 is left; with a limit of 1 a single unit goes and 1.5 is left. Each spent unit makes one
  // entity.
  for (const Case& c : cases) {
    records.rule.team_action_max = c.most;
    own().scale_value = 2.5f;
    own().stocks.scale_unit = 1.0f;
    own().stocks.team_spawn_kind = 7;
    // The rate doubles as the time left of a running action. Without this reset, and that of the
    // latch below, the second case would find the first one's action still running and its press
    // ignored.
    own().stocks.rate = 0.0f;
    p->team_action_latch = 0;
    world.made.clear();
    participant_special_input(p, 0.9f, 0.0f);
    EXPECT_EQ(world.made.size(), c.made);
    EXPECT_FLOAT_EQ(own().scale_value, c.left);
    EXPECT_FLOAT_EQ(own().stocks.rate, 2.0f);
    for (auto& m : world.made) {
      const float d = std::sqrt(m.entity->position.x * m.entity->position.x + m.entity->position.y * m.entity->position.y);
      // The participant stands at the origin, so an entity's distance from there is the ring's
      // radius. It grows with the number made: twice the factor for two entities, once for one.
      EXPECT_NEAR(d, float(c.made) * pc::kRingRadiusFactor, 1e-3f);
      EXPECT_EQ(m.entity->type_number, 7);
    }
  }
  // While it runs the presses are not looked at; the time counts down.
  participant_special_input(p, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(own().stocks.rate, 2.0f - world.step_length());
  EXPECT_EQ(p->team_action_latch, 1);
  // Below one unit: no action, the latch stays clear.
  own().stocks.rate = 0.0f;
  // Half a unit rounds down to none, so nothing is made although the press itself is valid.
  own().scale_value = 0.5f;
  p->team_action_latch = 0;
  world.made.clear();
  participant_special_input(p, 0.9f, 0.0f);
  EXPECT_TRUE(world.made.empty());
  EXPECT_EQ(p->team_action_latch, 0);
}

TEST_F(ActionsTest, TheChoiceStepsOncePerPressAndWraps) {
  records.rule.choice_enabled = 1;
  // Followed from index 0: down wraps to 4, holding it changes nothing, up wraps back to 0 with no
  // neutral row between, and 0.5 is not a press. Both pressed together leave the index where it
  // was. With a count of 0, down goes to -1, one below the count, and up returns to 0.
  struct Step {
    int32_t count;
    float down, up;
    int32_t index_after;
  } steps[] = {{5, 0.9f, 0.0f, 4}, {5, 0.9f, 0.0f, 4}, {5, 0.0f, 0.9f, 0}, {5, 0.5f, 0.5f, 0},
               {5, 0.9f, 0.9f, 0}, {0, 0.0f, 0.0f, 0},  {0, 0.9f, 0.0f, -1}, {0, 0.0f, 0.9f, 0}};
  for (const Step& s : steps) {
    records.rule.choice_count = s.count;
    participant_choice_step(p, s.down, s.up);
    EXPECT_EQ(own().stocks.choice_index, s.index_after) << s.down << " " << s.up;
  }
  // The shoulders step it.
  records.rule.choice_count = 3;
  // The table's last row leaves the up side pressed, so a neutral call comes first. The press
  // after it steps down from 0 and wraps to 2, the last of three.
  participant_shoulders(p, 0.0f, 0.0f);
  participant_shoulders(p, 0.9f, 0.0f);
  EXPECT_EQ(own().stocks.choice_index, 2);
}

TEST_F(ActionsTest, AnItemUseSpendsTheFirstStockOncePerPress) {
  // A negative stock in a lower slot must be passed over, not spent and not taken for the first.
  // Slot 5 is the first with something in it and goes from 2 to 1.
  own().stocks.item_stocks[3] = -2;
  own().stocks.item_stocks[5] = 2;
  participant_item_use(p);
  EXPECT_EQ(own().stocks.item_stocks[5], 1);
  EXPECT_EQ(own().stocks.item_stocks[3], -2);
  // Item use shares its latch with the first special. Its function takes no input value, so a
  // second call stands for the release, and the third is then refused by the cool-down alone.
  EXPECT_EQ(p->special_latch, 1);
  participant_item_use(p);  // only clears the latch
  EXPECT_EQ(own().stocks.item_stocks[5], 1);
  EXPECT_EQ(p->special_latch, 0);
  participant_item_use(p);  // within the cool-down
  EXPECT_EQ(own().stocks.item_stocks[5], 1);
}

TEST_F(ActionsTest, TheEventsAwardRecordZeroAndTheAccessorsFollowTheAnchor) {
  record_stock_a_award();
  record_special_stock_award();
  record_second_special_award();
  EXPECT_EQ(own().stock_a, 1);
  EXPECT_EQ(own().stock_a_highlight, 1.0f);
  EXPECT_EQ(own().special_stock, 1);
  EXPECT_EQ(own().special_stock_highlight, 1.0f);
  EXPECT_EQ(own().stocks.second_special_stock, 1);
  EXPECT_EQ(heard(pc::kStockASound), 1);
  // Heard twice, because the award of the second special plays the same sound as that of the
  // first.
  EXPECT_EQ(heard(pc::kSpecialStockSound), 2);
  play_end_with_fixed_score();
  EXPECT_EQ(own().score, int64_t(pc::kFixedEndScore));
  ASSERT_EQ(records.countdowns.size(), 1u);
  EXPECT_EQ(records.countdowns[0].reason, 2);
  participant_rate_set(p, 3.0f);
  EXPECT_EQ(own().stocks.rate, 3.0f);
  // With an anchor set, score and rate are read from and written to the anchor's record instead of
  // the participant's own. Record 0 keeps its rate of 3 meanwhile, which shows again once the
  // anchor is cleared.
  p->team_anchor = test::RecordServices::as_record(&records.records[2]);
  records.records[2].score = 77;
  EXPECT_EQ(participant_score_get(p), 77);
  participant_rate_set(p, 1.0f);
  EXPECT_EQ(records.records[2].stocks.rate, 1.0f);
  EXPECT_EQ(participant_rate_get(p), 1.0f);
  p->team_anchor = nullptr;
  EXPECT_EQ(participant_rate_get(p), 3.0f);
}

TEST_F(ActionsTest, TheScriptTargetRestartsTheScriptAge) {
  records.steering = 1;
  const Vec4 first{1, 2, 0, 1}, second{5, 6, 0, 1};
  participant_set_script_target(p, &first);
  // Aged by hand, so that the second target has something to reset; a fresh age of 0 would pass
  // without any restart.
  p->script_age = 4.0f;
  participant_set_script_target(p, &second);
  EXPECT_EQ(p->script_driven, 1);
  EXPECT_EQ(p->script_target.x, 5.0f);
  EXPECT_EQ(p->script_age, 0.0f);
  EXPECT_TRUE(p->flags & pc::kScriptSteeringFlag);
}

// Counts the large objects linked to this owner. The walk starts after the list's head and ends at
// the first node without an owner, which is how the object lists in these tests are walked.
size_t shots_of(const Participant* p) {
  size_t n = 0;
  for (const ObjectListNode* node = large_object_list().next; node->owner; node = node->next)
    n += node->owner->owner_link == p ? 1 : 0;
  return n;
}

TEST_F(ActionsTest, AMultiShotFiresOneToThreeShotsNamedFromItsBase) {
  // The count is held between 1 and 3: 0 still fires one shot and 7 fires three.
  struct Case {
    uint32_t count;
    size_t shots;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
  for (const Case& c : cases) {
    projectile_list_clear();
    WordAndRecord argument;
    argument.word = 40;
    argument.record.word = c.count;
    argument.record.first = p->position;
    argument.record.third = Vec4{1, 0, 0, 0};
    const float load = p->fire_load;
    p->participant_multi_shot(argument);
    EXPECT_EQ(shots_of(p), c.shots) << c.count;
    EXPECT_EQ(p->fired_flag, 1);
    // The load rises by the same amount for each message, however many shots it fired, so it is
    // compared with the value read just before the call.
    EXPECT_FLOAT_EQ(p->fire_load, load + pc::kMultiShotLoadRaise);
  }
  std::vector<std::string> names;
  // The last case's three shots are still listed, since the clearing comes at the start of a pass.
  // Their names end in the base plus the shot's place, 40, 41 and 42, in the order of the list.
  for (const ObjectListNode* node = large_object_list().next; node->owner; node = node->next) {
    const auto* shot = static_cast<const LargeWorldObject*>(node->owner);
    if (shot->shared) names.push_back(shot->shared->name);
  }
  ASSERT_EQ(names.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(names[i].substr(names[i].rfind('_') + 1), std::to_string(40 + i));
  projectile_list_clear();
}

TEST_F(ActionsTest, TheRingPlacesItsCountOnTheSideVectorTurnedAndMakesNoMoreThanTheLimit) {
  // The count is taken as signed: the word made from -3 is a huge unsigned number, yet it makes
  // nothing instead of being cut to the limit. A million is cut to the limit.
  struct Case {
    uint32_t count;
    size_t made;
  } cases[] = {{0, 0}, {uint32_t(-3), 0}, {1, 1}, {4, 4}, {1000000, size_t(pc::kMostPerMessage)}};
  for (const Case& c : cases) {
    world.made.clear();
    p->participant_spawn_ring(TwoWordsAndFloat{5, c.count, 10.0f});
    EXPECT_EQ(world.made.size(), c.made) << c.count;
  }
  // One: at angle 0 on the side vector (-z, 0, x) of the axis (0, 0, 1).
  world.made.clear();
  p->participant_spawn_ring(TwoWordsAndFloat{5, 1, 10.0f});
  ASSERT_EQ(world.made.size(), 1u);
  // The side vector of (0, 0, 1) is (-1, 0, 0), and the message's radius of 10 puts the only
  // entity at x = -10. At angle 0 its heading is the bare offset.
  EXPECT_NEAR(world.made[0].entity->position.x, -10.0f, 1e-4f);
  EXPECT_NEAR(world.made[0].heading, pc::kRingHeadingOffset, 1e-6f);
  // Multi-record play: every ring entity opposes; single-record and here: ours.
  EXPECT_EQ(world.made[0].entity->exemption, 2u);
  records.single = 1;
  world.made.clear();
  p->participant_spawn_ring(TwoWordsAndFloat{5, 1, 10.0f});
  EXPECT_EQ(world.made[0].entity->exemption, 1u);
  EXPECT_EQ(world.made[0].entity->flags & 0x8040u, 0x8040u);
  // A refused creation skips its slot.
  world.refuse = true;
  // All three creations return null here, and the handler has to get through them without touching
  // an entity.
  p->participant_spawn_ring(TwoWordsAndFloat{5, 3, 10.0f});
}

size_t collectibles() {
  size_t n = 0;
  for (const ObjectListNode* node = collectible_list().next; node->owner; node = node->next) ++n;
  return n;
}

TEST_F(ActionsTest, TheSpillThrowsCountCollectiblesOfOneValueWithConsecutiveSerials) {
  // The value grows with the amount to keep the number down: 5 is five of 1, 30 is ten of 3, 1000
  // is twenty of 50. The largest word would need far more than the limit, so the count is cut and
  // the value stays at 50.
  struct Case {
    uint32_t amount;
    size_t count;
    int32_t level;
  } cases[] = {{0, 0, 0}, {5, 5, 1}, {30, 10, 3}, {1000, 20, 50}, {0xFFFFFFFFu, size_t(pc::kMostPerMessage), 50}};
  for (const Case& c : cases) {
    collectible_list_clear();
    // The serial advances by one for each collectible and runs on between calls, so each case
    // starts it again from 0. The call after the loop leaves it alone and ends at the limit plus
    // 5.
    own().stocks.spill_serial = 0;
    p->participant_spill_values(FourWords{{0, c.amount, 3, 17}});
    EXPECT_EQ(collectibles(), c.count) << c.amount;
    EXPECT_EQ(own().stocks.spill_serial, int32_t(c.count));
    for (const ObjectListNode* node = collectible_list().next; node->owner; node = node->next) {
      const auto* k = static_cast<const Collectible*>(static_cast<const Entity*>(node->owner));
      EXPECT_EQ(k->level, c.level);
      EXPECT_FLOAT_EQ(k->collect_delay, cc::kArmingDelay);  // thrown
      EXPECT_FALSE(k->flags & kSpawning);
    }
  }
  // A second call goes on with the serials.
  p->participant_spill_values(FourWords{{0, 5, 0, 0}});
  EXPECT_EQ(own().stocks.spill_serial, int32_t(pc::kMostPerMessage) + 5);
  collectible_list_clear();
}

TEST_F(ActionsTest, TheColourComesFromTheKindDataWithAlphaOneAndAStaleHandleChangesNothing) {
  ParticipantKindData data{};
  // Each channel is multiplied by the intensity of 2 and is not cut at 1: 0.5 gives 1, 0.25 gives
  // 0.5 and 1 gives 2. The alpha of 0.3 is overwritten.
  data.red = 0.5f;
  data.green = 0.25f;
  data.blue = 1.0f;
  data.intensity = 2.0f;
  p->kind_data_copy = arena->add(&data);
  p->colour[3] = 0.3f;
  participant_colour_and_glow(p);
  EXPECT_FLOAT_EQ(p->colour[0], 1.0f);
  EXPECT_FLOAT_EQ(p->colour[1], 0.5f);
  EXPECT_FLOAT_EQ(p->colour[2], 2.0f);
  EXPECT_FLOAT_EQ(p->colour[3], 1.0f);
  p->kind_data_copy = arena->stale(&data);
  p->colour[0] = 9.0f;
  participant_colour_and_glow(p);
  EXPECT_EQ(p->colour[0], 9.0f);
}

TEST_F(ActionsTest, TheWorldMatrixKeepsTheHeadingAsRowZeroAndRaisesTheHeadingAngle) {
  for (float angle : {-1.0f, 0.0f, 0.7f, 2.5f}) {
    // Set afresh in each pass, because the call writes the raised angle back to the participant
    // and does not merely use it for the matrix.
    p->heading_angle = angle;
    p->direction = Vec4{0.6f, 0.8f, 0, 0};
    p->position = Vec4{3, 4, 0, 1};
    Mat44 m;
    participant_world_matrix(&m, p);
    EXPECT_EQ(p->heading_angle, std::max(angle, pc::kHeadingAngleFloor));
    EXPECT_NEAR(m.m[0][0], 0.6f, 1e-6f);
    EXPECT_NEAR(m.m[0][1], 0.8f, 1e-6f);
    EXPECT_NEAR(m.m[3][0], 3.0f, 1e-6f);
    EXPECT_NEAR(m.m[3][1], 4.0f, 1e-6f);
    // The roll turns the side and axis rows only, keeping them unit.
    EXPECT_NEAR(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2], 1.0f, 1e-5f);
  }
}

TEST_F(ActionsTest, ACopyIsDrawnWithItsRemoteAlphasAndGreyPartsAndTheFireFlagClears) {
  const Vec4 at{0, 0, 0, 1};
  auto* copy = new Participant(&at, "");
  PartDescription look;
  look.scale[0] = look.scale[1] = 1.0f;
  RenderObject part;
  part.part = &look;
  copy->drawable_parts.push_back(&part);
  // Three different values, 0.25, 0.5 and 0.75, so that a swapped channel would show when the
  // part's colours are compared.
  for (int i = 0; i < 3; ++i) copy->colour[i] = 0.25f * float(i + 1);
  Mat44 follower{};
  copy->matrix_followers.push_back(&follower);
  copy->fired_flag = 1;
  participant_draw(copy);
  EXPECT_EQ(copy->colour_c[3], pc::kRemoteAlphaA);
  EXPECT_EQ(copy->colour_d[3], pc::kRemoteAlphaB);
  EXPECT_EQ(copy->colour[3], pc::kFiringAlpha);
  // The part wears the first colour set; the grey level is its size.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(part.colour[i], copy->colour[i]) << i;
  EXPECT_EQ(part.size[0], pc::kFiringGrey);
  EXPECT_EQ(part.size[3], 1.0f);
  EXPECT_EQ(copy->fired_flag, 0);
  EXPECT_EQ(follower.m[3][3], 1.0f);  // the follower took the world matrix
  // The part lives on this test's stack, so the copy has to let go of it before it is deleted.
  copy->drawable_parts.clear();
  // One here keeps its colours; its flag clears too.
  p->fired_flag = 1;
  p->colour[3] = 0.25f;
  participant_draw(p);
  EXPECT_EQ(p->colour[3], 0.25f);
  EXPECT_EQ(p->fired_flag, 0);
  delete copy;
}

}  // namespace
}  // namespace vantor
