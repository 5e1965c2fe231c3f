// Hits, hazard contacts and the defeat of a participant on one machine: what
// is absorbed and what is passed to the kill, the hitter's fate, and the
// defeat's steps as the participant services see them.
#include "entities/participants/participant_defeat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/session/session_constants.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_services_absent.h"
#include "entities/entity/entity_draw.h"
#include "platform/maths/random.h"
#include "render/api/scene_view.h"
#include "render/hub/item_collector.h"
#include "render/hub/item_styles.h"
#include "render/passes/falloff_slots.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace pc = participant_constants;
namespace sc = session_constants;

// Each override notes its call in a counter or list, or answers from a field the test sets. The
// fixture registers this object by address once, so assigning a fresh DefeatServices to it between
// rows clears the records and answers while the registration stays valid.
class DefeatServices : public AbsentParticipantServices {
 public:
  int32_t participant_count() override { return int32_t(entries.size()); }
  Participant* play_entry_participant(int32_t e) override {
    return e >= 0 && e < int32_t(entries.size()) ? entries[size_t(e)] : nullptr;
  }
  void play_entry_attach(int32_t e, Participant* p) override {
    if (e >= 0 && e < int32_t(entries.size())) entries[size_t(e)] = p;
  }
  void play_entry_release(int32_t e, const Vec4*, const Vec4*) override {
    if (e >= 0 && e < int32_t(entries.size())) entries[size_t(e)] = nullptr;
  }
  uint8_t alternate_set_flag() override { return alternate; }
  void credit_kill() override { credits += 1; }
  void defeat_feedback(int32_t user_slot) override { felt.push_back(user_slot); }
  uint8_t defeat_mode_flag() override { return defeat_mode; }
  uint8_t play_mode_team_pool() override { return team_pool; }
  void defeat_entry_write(int32_t entry, const Vec4* position, const Vec4*) override {
    entry_writes.push_back(entry);
    last_position = *position;
  }
  void defeat_record_count(int32_t record) override { counted.push_back(record); }
  // The take is counted whatever it yields, so a test can tell a pool that gave nothing from a
  // pool that was not asked.
  int32_t defeat_pool_take(int32_t) override {
    pool_takes += 1;
    return drop;
  }
  void defeat_stats_add(int32_t type) override { stats.push_back(type); }
  void all_down_flag_set() override { all_down += 1; }
  void hit_absorbed_set(int32_t record) override { absorbed.push_back(record); }
  void absorb_kill_count(int32_t record) override { absorb_kills.push_back(record); }
  void hazard_states_after_defeat(ScriptProp*) override { hazard_switches += 1; }
  void script_list_call(const char* name) override { calls.push_back(name); }
  // Numbered and plain calls share one list, a call with 7 being kept as the name followed by
  // ":7". Comparing the whole list therefore also catches an extra call or one of the wrong kind.
  void script_list_call_number(const char* name, int32_t n) override {
    calls.push_back(std::string(name) + ":" + std::to_string(n));
  }

  std::vector<Participant*> entries = std::vector<Participant*>(2);
  uint8_t alternate = 0, defeat_mode = 0, team_pool = 0;
  int32_t drop = 0;
  int credits = 0, pool_takes = 0, all_down = 0, hazard_switches = 0;
  std::vector<int32_t> entry_writes, counted, stats, absorbed, absorb_kills, felt;
  std::vector<std::string> calls;
  Vec4 last_position;
};

// A hitter that keeps the records its kill operation gets.
class Hitter : public Entity {
 public:
  // The base constructor may leave kHitterCounted set, so that bit is taken out before the row's
  // flags are put in; the other bits it set are kept. kAt is static, which lets its address go to
  // the base before this object's own members exist.
  Hitter(int32_t type, uint32_t hit_flags) : Entity(&kAt, type, "") { flags = (flags & ~pc::kHitterCounted) | hit_flags; }
  // The record is copied so that it can be read after the caller's is gone. Entity's own kill is
  // not run, so a hitter found in the removal queue got there by another way than this call.
  void kill(const HitRecord* record) override { kills.push_back(*record); }
  static constexpr Vec4 kAt{40, 0, 0, 1};
  std::vector<HitRecord> kills;
};

// A global because the sound observer is a plain function with no place for state; SetUp empties
// it for each test, and the row loops that count sounds empty it again.
std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }

struct HubCall {
  Vec4 at;
  float colour[3];
};
std::vector<HubCall> g_hub;
// The cast is unchecked and holds only for items whose style is a KeyedItemStyle, as the effect of
// these tests is. Position and colour are copied, since the pointers belong to the caller.
void record_hub(const Vec4* at, const HubItemStyle* style, int32_t, int32_t) {
  const auto* keyed = static_cast<const KeyedItemStyle*>(style);
  g_hub.push_back({*at, {keyed->base_colour[0], keyed->base_colour[1], keyed->base_colour[2]}});
}

int count(const std::vector<int32_t>& v, int32_t x) { return int(std::count(v.begin(), v.end(), x)); }

// The participant services, the sound observer and the hub sink are process-wide, so SetUp
// replaces them once the base fixture stands, and TearDown puts them back before the base goes and
// ps is destroyed.
class DefeatTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    participant_services_set(&ps);
    g_sounds.clear();
    g_hub.clear();
    sound_trigger_observer_set(record_sound);
    entity_hub_item_sink = record_hub;
  }
  void TearDown() override {
    // The slot table outlives the test. One test points a slot's def at a local variable, so the
    // slots are cleared before another test can meet them.
    for (auto& row : slot_table)
      for (GridWave& r : row) grid_wave_clear(&r);
    entity_hub_item_sink = &hub_add_item;
    sound_trigger_observer_set(nullptr);
    participant_services_set(nullptr);
    test::WorldTest::TearDown();
  }
  // An unprotected participant of entry `entry`.
  Participant* make(int32_t entry = 0) {
    const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
    ParticipantInit init;
    init.spawn = &spawn;
    init.play_entry_index = entry;
    init.player_index = entry;
    init.name_number = next_number++;
    auto* p = new Participant(init);
    // Cleared after construction, so a row is guarded only by what it sets itself.
    p->protection_time = 0.0f;
    return p;
  }
  // Looks for the object's address in the removal queue, for hitters as well as participants. A
  // new object may get the address of a deleted one, so the row loops that use this empty the
  // queue first; otherwise an earlier row's entry could pass for this row's.
  bool defeated(const WorldObject* p) const {
    for (WorldObject* q : services.queued)
      if (q == p) return true;
    return false;
  }

  DefeatServices ps;
  int32_t next_number = 300;
};

// Each row lands one hit under one guard and also checks the outcomes that must stay away. A
// cooldown or script drive ignores the hit; protection absorbs it; a companion absorbs it unless a
// participant is credited, and then the hit kills. The hitter's fate is read in two places:
// x.kills for a kill, services.queued for a plain removal.
TEST_F(DefeatTest, HitsAreIgnoredAbsorbedOrPassedToTheKill) {
  enum Guard { kNone, kCooldown, kProtected, kScript, kCompanion };
  enum Credit { kSelf, kOtherParticipant, kNoOwner };
  struct Row {
    const char* name;
    Guard guard;
    Credit credit;
    bool null_source;
    uint32_t hitter_flags;
    bool dies, absorbs, hitter_killed, hitter_queued;
  };
  const Row rows[] = {
      {"cooldown", kCooldown, kSelf, false, pc::kHitterCounted, false, false, false, false},
      {"script-driven", kScript, kSelf, false, pc::kHitterCounted, false, false, false, false},
      {"unprotected", kNone, kSelf, false, pc::kHitterCounted, true, false, false, false},
      {"protected, counted hitter", kProtected, kSelf, false, pc::kHitterCounted, false, true, true, false},
      {"protected, spared hitter", kProtected, kSelf, false, pc::kHitterCounted | pc::kHitterSpared, false, true,
       false, false},
      {"protected, removable hitter", kProtected, kSelf, false, pc::kHitterRemovable, false, true, false, true},
      {"protected, null source", kProtected, kNoOwner, true, 0, false, true, false, false},
      {"companion, hitter credited", kCompanion, kSelf, false, 0, false, true, false, false},
      {"companion, nobody credited", kCompanion, kNoOwner, false, 0, false, true, false, false},
      {"companion, participant credited", kCompanion, kOtherParticipant, false, 0, true, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    services.queued.clear();
    ps = DefeatServices{};
    g_sounds.clear();
    Participant* p = make(0);
    Participant* other = make(1);
    Hitter x(7, r.hitter_flags);
    if (r.guard == kCooldown) p->special_cooldown = 1.0f;
    if (r.guard == kProtected) p->protection_time = 1.0f;
    if (r.guard == kScript) p->script_driven = 1;
    // Far enough ahead that the deadline cannot pass while the row runs.
    if (r.guard == kCompanion) p->companion_deadline = 1.0e9f;
    WorldObject* owner = r.credit == kSelf ? static_cast<WorldObject*>(&x)
                         : r.credit == kOtherParticipant ? static_cast<WorldObject*>(other)
                                                         : nullptr;
    const HitRecord hit{r.null_source ? nullptr : &x, owner, 2, 0};
    p->hit(&hit);
    EXPECT_EQ(defeated(p), r.dies);
    EXPECT_EQ(ps.counted.size(), r.dies ? 1u : 0u);
    EXPECT_EQ(ps.absorbed.size(), r.absorbs ? 1u : 0u);
    EXPECT_EQ(count(g_sounds, pc::kAbsorbSound), r.absorbs ? 1 : 0);
    ASSERT_EQ(x.kills.size(), r.hitter_killed ? 1u : 0u);
    EXPECT_EQ(ps.absorb_kills.size(), r.hitter_killed ? 1u : 0u);
    if (r.hitter_killed) {
      // The roles turn round: the participant that absorbed the hit is both source and owner of
      // the hitter's kill, and the hit's kind, 2, is handed on. The 7 in the event is the hitter's
      // type number.
      EXPECT_EQ(x.kills[0].source, p);
      EXPECT_EQ(x.kills[0].owner, p);
      EXPECT_EQ(x.kills[0].kind, 2u);
      EXPECT_EQ(ps.calls, (std::vector<std::string>{std::string(pc::kAbsorbKillEvent) + ":7"}));
    }
    EXPECT_EQ(defeated(&x), r.hitter_queued);
    if (r.dies) { EXPECT_EQ(ps.calls, (std::vector<std::string>{pc::kHitDeathEvent})); }
    if (!r.dies && !r.hitter_killed) { EXPECT_TRUE(ps.calls.empty()); }
    delete other;
    delete p;
  }
}

// The three guards leave the participant alive with no event call. The alternate set flag does not
// save it: the last row still dies, and only the hazards' switch of state is left out.
TEST_F(DefeatTest, AnArmedHazardDefeatsOnlyAnUnguardedParticipant) {
  struct Row {
    const char* name;
    float cooldown, protection;
    uint8_t script, alternate;
    bool dies;
    int switches;
  };
  const Row rows[] = {{"cooldown", 1.0f, 0.0f, 0, 0, false, 0}, {"protected", 0.0f, 1.0f, 0, 0, false, 0},
                      {"script-driven", 0.0f, 0.0f, 1, 0, false, 0}, {"unguarded", 0.0f, 0.0f, 0, 0, true, 1},
                      {"unguarded, alternate set", 0.0f, 0.0f, 0, 1, true, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    services.queued.clear();
    ps = DefeatServices{};
    ps.alternate = r.alternate;
    Participant* p = make(0);
    p->special_cooldown = r.cooldown;
    p->protection_time = r.protection;
    p->script_driven = r.script;
    // Moving at (-1, 0, 0) against a wall normal of (1, 0, 0) heads straight into the wall, so a
    // survivor's x can only reach 0 or more if the contact changed it.
    p->velocity = Vec4{-1, 0, 0, 0};
    const Vec4 wall{1, 0, 0, 0};
    participant_hazard_contact(p, &wall, nullptr);
    EXPECT_EQ(defeated(p), r.dies);
    EXPECT_EQ(ps.hazard_switches, r.switches);
    EXPECT_EQ(ps.calls, r.dies ? std::vector<std::string>{pc::kHazardDeathEvent} : std::vector<std::string>{});
    // The ordinary contact reaction slides it along the wall instead.
    if (!r.dies) { EXPECT_GE(p->velocity.x, 0.0f); }
    delete p;
  }
}

// The three counts hang on different things. The kill's reward needs a source and a participant as
// owner, the credit needs only the participant owner, and the statistics need a source and an
// owner of either kind. Hence a kill without a source still credits, and one by an entity still
// adds its type to the statistics.
TEST_F(DefeatTest, TheDefeatIsRecordedShownCountedAndSentToEveryMachine) {
  enum Instigator { kNobody, kParticipant, kEntity };
  struct Row {
    const char* name;
    Instigator instigator;
    bool with_source;
    int rewards;  // the kill's statistics and reward ran
    int credits;  // the defeated call named a participant here
    int stats;
  };
  const Row rows[] = {{"by another participant", kParticipant, true, 1, 1, 1},
                      {"by an entity", kEntity, true, 0, 0, 1},
                      {"by a hazard", kNobody, true, 0, 0, 0},
                      {"without a source", kParticipant, false, 0, 1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    services.queued.clear();
    services.kills.clear();
    ps = DefeatServices{};
    g_sounds.clear();
    Participant* p = make(0);
    Participant* q = make(1);
    Hitter x(7, 0);
    WorldObject* owner = r.instigator == kParticipant ? static_cast<WorldObject*>(q)
                         : r.instigator == kEntity   ? static_cast<WorldObject*>(&x)
                                                     : nullptr;
    p->position = Vec4{3, 4, 0, 1};
    // Set back to idle in each row, or the command left by the row before would satisfy the check
    // after the kill.
    scene_view()->envelope_state = kSceneEnvelopeIdle;
    const HitRecord hit{r.with_source ? &x : nullptr, owner, 2, 0};
    p->kill(&hit);
    // The defeat's command starts its scene effect.
    EXPECT_EQ(int32_t(scene_view()->envelope_state), pc::kDefeatSceneCommand);
    EXPECT_EQ(ps.entry_writes, std::vector<int32_t>{0});
    EXPECT_EQ(ps.counted, std::vector<int32_t>{0});
    EXPECT_EQ(count(g_sounds, pc::kDefeatSound), 1);
    EXPECT_EQ(int(services.kills.size()), r.rewards);
    EXPECT_EQ(ps.credits, r.credits);
    EXPECT_EQ(int(ps.stats.size()), r.stats);
    if (r.stats) { EXPECT_EQ(ps.stats[0], owner->type_number); }
    EXPECT_TRUE(defeated(p));  // by the defeated call, not by the kill
    EXPECT_EQ(p->shared.key, sc::kNoObjectId);
    EXPECT_EQ(count(g_sounds, 4), 0);
    // q still stands in entry 1.
    EXPECT_EQ(ps.all_down, 0);
    delete q;
    delete p;
  }
}

// A copy of the seeded generator is stepped by the draws expected, and the next numbers of both
// are compared. For a drop of 9 the copy skips two, so both should give the third number; for 0
// and -2 both should give the first. The pool is asked once in all three cases.
TEST_F(DefeatTest, TheDropDrawsTwoNumbersOnlyWhenSomethingIsDropped) {
  for (int32_t drop : {0, -2, 9}) {
    SCOPED_TRACE(drop);
    ps = DefeatServices{};
    ps.team_pool = 1;
    ps.drop = drop;
    Participant* p = make(0);
    // Seeded after the participant is made, so that numbers drawn by its construction do not
    // count.
    mt19937_seed(&game_random(), 11);
    RandomMt19937 expected = game_random();
    if (drop > 0) {
      mt19937_next(&expected);
      mt19937_next(&expected);
    }
    const HitRecord hit{nullptr, nullptr, 2, 0};
    p->kill(&hit);
    EXPECT_EQ(ps.pool_takes, 1);
    EXPECT_EQ(mt19937_next(&game_random()), mt19937_next(&expected));
    delete p;
  }
  ps = DefeatServices{};
  Participant* p = make(0);
  const HitRecord hit{nullptr, nullptr, 2, 0};
  p->kill(&hit);
  EXPECT_EQ(ps.pool_takes, 0);  // not a team-pool mode
  delete p;
}

// The effect is reached through two handles, the links' to the block and the block's to the
// effect, and a stale one at either step drops the effect but not the marker. Defeat mode does the
// reverse, and a zero appear_effect_pending drops both. The level, the feedback and the all-down
// flag are expected in every row.
TEST_F(DefeatTest, TheEffectTheMarkerTheLevelAndTheAllDownFlag) {
  KeyedItemStyle effect;
  effect.base_colour[0] = 0.25f;
  DefeatBlock block{arena->add(&effect)};
  DefeatBlock stale_effect{arena->stale(&effect)};
  services.links_set = true;
  const GridWaveDef marker{};
  struct Row {
    const char* name;
    DataHandle defeat_block;
    uint8_t effect_enabled, defeat_mode;
    bool shown, marked;
  };
  const Row rows[] = {{"shown", arena->add(&block), 1, 0, true, true},
                      {"disabled", arena->add(&block), 0, 0, false, false},
                      {"defeat mode", arena->add(&block), 1, 1, true, false},
                      {"stale block", arena->stale(&block), 1, 0, false, true},
                      {"stale effect", arena->add(&stale_effect), 1, 0, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (auto& row : slot_table)
      for (GridWave& f : row) grid_wave_clear(&f);
    slot_table[pc::kDefeatMarkerRow][0].def = &marker;
    services.links.defeat_block = r.defeat_block;
    ps = DefeatServices{};
    ps.defeat_mode = r.defeat_mode;
    g_hub.clear();
    Participant* p = make(0);
    p->appear_effect_pending = r.effect_enabled;
    p->position = Vec4{5, 6, 0, 1};
    track_level = 1.0f;
    const HitRecord hit{nullptr, nullptr, 2, 0};
    p->kill(&hit);
    ASSERT_EQ(g_hub.size(), r.shown ? 1u : 0u);
    if (r.shown) {
      EXPECT_EQ(g_hub[0].at.x, 5.0f);
      EXPECT_EQ(g_hub[0].colour[0], 0.25f);
    }
    EXPECT_EQ(slot_table[pc::kDefeatMarkerRow][0].active, r.marked ? 1 : 0);
    if (r.marked) {
      EXPECT_EQ(slot_table[pc::kDefeatMarkerRow][0].centre.y, 6.0f);
    }
    EXPECT_EQ(track_level, 0.0f);  // owned here
    EXPECT_EQ(ps.felt, std::vector<int32_t>{p->user_slot}) << "its player feels it";
    EXPECT_EQ(ps.all_down, 1);      // the only participant
    delete p;
  }
}

}  // namespace
}  // namespace vantor
