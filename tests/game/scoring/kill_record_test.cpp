// The kill booking: its gates, the counters, the points by victim type with
// the team scaling and the x5 bonus, the two milestones with their sounds
// and texts, the points popup and the accumulator.
#include "game/scoring/kill_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "entities/participants/participant.h"
#include "game/scoring/stats_record.h"
#include "platform/system/service_registry.h"
#include "../play_test_support.h"
#include "support/floating_texts_view.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {
namespace {

namespace so = stat_off;

// The sounds are collected in a global because the observer is a plain function and has no fixture
// to write to. reset() clears the list for each fresh state.
std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }

// An entity whose kill value the test can set. It serves both as the victim and as the source of a
// hit, since the points and the bonus each depend on that value.
class Victim : public Entity {
 public:
  Victim(const Vec4* p, int32_t type) : Entity(p, type, "") {}
  int32_t kill_score_value() const override { return value; }
  int32_t value = 0;
};

// The two depths differ by 5 - 2 = 3, the fade expected of the messages and the popup below.
constexpr Vec4 kOwnerAt{0.0f, 0.0f, 5.0f, 1.0f};
constexpr Vec4 kVictimAt{3.0f, 0.0f, 2.0f, 1.0f};

class KillRecordTest : public testing::PlayFixture {
 public:
  void SetUp() override {
    PlayFixture::SetUp();
    saved_registry = service_registry;
    service_registry = nullptr;  // no script list: the notification is skipped
    sound_trigger_observer_set(record_sound);
    reset();
  }
  // A fresh play state, mode 4, one record and one entry, a type-1 owner.
  void reset() {
    play_state_reset_global();
    g_sounds.clear();
    floating_texts_reset();
    // There may be no current stats record, so the pointer is checked before it is cleared.
    if (StatsRecord* s = current_stats_get()) stats_reset(s->data());
    PlayState& ps = play_state();
    ps.settings.game_mode() = 4;
    ps.records[0].level = 1;  // the team scan's n
    // Both thresholds lie far above the scores booked here, even the 1,000,000 of type 59, so no
    // milestone is reached unless a test lowers them.
    ps.records[0].threshold_a() = 1000000000;
    ps.records[0].threshold_b() = 1000000000;
    owner.type_number = 1;
    // This sets the flag that the gate test calls bit 11; without it the owner's kills are not
    // booked.
    object_set_local(&owner.shared, true);
    owner.player_index = 0;
    owner.play_entry_index = 0;
    owner.colour_number = 3;
    // No source, the fixture's own participant as owner, and cause 1, which passes the gate on the
    // cause. Each test starts from this accepted hit and changes what it needs.
    hit = HitRecord{nullptr, &owner, 1, 0};
  }
  void TearDown() override {
    // The observer is removed so that sounds from later tests do not end up in this list.
    sound_trigger_observer_set(nullptr);
    service_registry = saved_registry;
    floating_texts_reset();
    PlayFixture::TearDown();
  }
  ParticipantRecord& record() { return play_state().records[0]; }
  PlayEntry& entry() { return play_state().entries[0]; }
  // The offset is in bytes, four for each kind: kind 9 lies 36 bytes past the start of the table.
  uint32_t stats_kills(int32_t kind) { return stats_word(current_stats_get()->data(), so::kills_by_kind + 4 * size_t(kind)); }
  // The score a kill of this victim books from a zero score.
  int64_t booked(int32_t type, int32_t value = 0) {
    // Both scores are zeroed so that the result is this one kill's points. The tallies and kill
    // counts are not cleared and keep growing from call to call.
    record().score = 0;
    entry().entry_score() = 0;
    Victim v(&kVictimAt, type);
    v.value = value;
    kill_record_stats(&hit, &v);
    // With a valid entry index, the entry and the record must be credited with the same amount.
    EXPECT_EQ(entry().entry_score(), record().score) << type;
    return record().score;
  }

  ServiceRegistry* saved_registry = nullptr;
  Participant owner{&kOwnerAt, ""};
  HitRecord hit;
};

TEST_F(KillRecordTest, TheGatesBookNothing) {
  Victim v(&kVictimAt, 17);
  // An Entity but not a Participant, for the case in which the owner is of the wrong class.
  Victim other_type(&kOwnerAt, 9);
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers; what they change is
    // passed in instead.
    void (*arrange)(KillRecordTest&, Entity& not_a_participant);
  };
  const Case cases[] = {
      {"cause 0", [](KillRecordTest& t, Entity&) { t.hit.kind = 0; }},
      {"cause 2", [](KillRecordTest& t, Entity&) { t.hit.kind = 2; }},
      {"cause 4", [](KillRecordTest& t, Entity&) { t.hit.kind = 4; }},
      {"no owner", [](KillRecordTest& t, Entity&) { t.hit.owner = nullptr; }},
      {"an owner that is no participant", [](KillRecordTest& t, Entity& e) { t.hit.owner = &e; }},
      {"a participant of another type", [](KillRecordTest& t, Entity&) { t.owner.type_number = 2; }},
      {"bit 11 clear", [](KillRecordTest& t, Entity&) { object_set_local(&t.owner.shared, false); }},
      {"mode 1", [](KillRecordTest&, Entity&) { play_state().settings.game_mode() = 1; }},
      {"mode 3", [](KillRecordTest&, Entity&) { play_state().settings.game_mode() = 3; }},
      {"mode 8", [](KillRecordTest&, Entity&) { play_state().settings.game_mode() = 8; }},
      {"mode 2 at its limit", [](KillRecordTest&, Entity&) {
         play_state().settings.game_mode() = 2;
         play_state().settings.mode2_value() = 1.0f;
         // Mode 2 is closed when the value equals its limit, not just below it. The next tests
         // open it with 2 against 1.
         play_state().settings.mode2_limit() = 1.0f;
       }},
      {"mode 0 without stock or entries", [](KillRecordTest& t, Entity&) {
         play_state().settings.game_mode() = 0;
         t.record().stock_a() = 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the state that would book the kill, so the single change it makes is
    // what closes the gate.
    reset();
    c.arrange(*this, other_type);
    kill_record_stats(&hit, &v);
    // The row at index kLocalPlayers follows the rows of the entries and holds the overall count
    // for each type.
    EXPECT_EQ(play_state().tallies[play_constants::kLocalPlayers][17], 0u);
    // Kind 9 is the kind id of the victim's type 17.
    EXPECT_EQ(stats_kills(9), 0u);
    EXPECT_EQ(record().score, 0);
    EXPECT_TRUE(live_labels().empty());
  }
  reset();
  kill_record_stats(nullptr, &v);
  kill_record_stats(&hit, nullptr);
  EXPECT_EQ(record().score, 0);
}

TEST_F(KillRecordTest, TheLockedTargetIsDroppedBeforeTheModeTest) {
  Victim v(&kVictimAt, 17);
  // Mode 1 books no kill, so a target cleared under it shows that the target is dropped before the
  // mode is tested.
  play_state().settings.game_mode() = 1;
  owner.aim_target = &v;
  kill_record_stats(&hit, &v);
  EXPECT_EQ(owner.aim_target, &v);  // no auto-aim: kept
  // With the flag set, the same call clears the target because it is the victim that was just
  // killed.
  owner.player_setting_flag = 1;
  kill_record_stats(&hit, &v);
  EXPECT_EQ(owner.aim_target, nullptr);
  EXPECT_EQ(record().score, 0);
}

TEST_F(KillRecordTest, TheModesThatLetTheOwnerScore) {
  PlayState& ps = play_state();
  ps.settings.game_mode() = 2;
  ps.settings.mode2_value() = 2.0f;
  ps.settings.mode2_limit() = 1.0f;
  EXPECT_TRUE(killer_may_score(&owner));
  for (int32_t mode : {4, 5, 6, 7}) {
    ps.settings.game_mode() = mode;
    EXPECT_TRUE(killer_may_score(&owner)) << mode;
  }
  ps.settings.game_mode() = 0;
  // In mode 0 one unit of stock is enough by itself; the entries matter when the stock is zero.
  record().stock_a() = 1;
  EXPECT_TRUE(killer_may_score(&owner));
  record().stock_a() = 0;
  record().entry_count = 1;
  // The record now lists entry 0, but that entry is neither present nor linked to a participant,
  // so the owner may not score yet.
  record().entry_index[0] = 0;
  EXPECT_FALSE(killer_may_score(&owner));
  entry().present() = 1;
  EXPECT_TRUE(killer_may_score(&owner));
  entry().present() = 0;
  entry().participant_link = &owner;
  EXPECT_TRUE(killer_may_score(&owner));
  // A linked participant counts only while it is not queued, so the flag closes the gate again
  // with the link still in place.
  owner.flags |= kObjectQueued;
  EXPECT_FALSE(killer_may_score(&owner));
  owner.flags &= ~kObjectQueued;
  // The owner belongs to the fixture and is destroyed with it, so the play state must not keep a
  // pointer to it.
  entry().participant_link = nullptr;
}

TEST_F(KillRecordTest, BasePointsByVictimType) {
  struct Row {
    int32_t type, value, chain;
    int64_t score;
  };
  // Some types depend on more than their number. Type 22 rises from 75 to 125 with a value of 1,
  // type 3 pays 4500 for 11 and 6000 for 12, and type 24 goes by the entry's chain count, with
  // zero and negative chains both giving 100. Type 41 books its own value, rounded down to a
  // multiple of 5 and not below zero, so 123 gives 120.
  const Row rows[] = {
      {17, 0, 0, 10},       {12, 0, 0, 25},      {2, 0, 0, 50},      {80, 0, 0, 50},       {27, 0, 0, 75},
      {22, 0, 0, 75},       {22, 1, 0, 125},     {9, 0, 0, 100},     {45, 0, 0, 150},      {52, 0, 0, 200},
      {54, 0, 0, 250},      {11, 0, 0, 350},     {20, 0, 0, 500},    {61, 0, 0, 1000},     {55, 0, 0, 2000},
      {3, 11, 0, 4500},     {3, 12, 0, 6000},    {3, 0, 0, 100},     {3, -3, 0, 100},      {24, 0, 7, 2500},
      {24, 0, 2, 400},      {24, 0, 0, 100},     {24, 0, -4, 100},   {41, 123, 0, 120},    {41, -50, 0, 0},
      {59, 0, 0, 1000000},  {59, 1, 0, 5000},    {69, 0, 0, 0},      {5, 0, 0, 0},         {81, 0, 0, 0},
  };
  for (const Row& r : rows) {
    // The chain is set for each row because booked() clears the scores but not the chain.
    entry().chain_count() = r.chain;
    EXPECT_EQ(booked(r.type, r.value), r.score) << "type " << r.type << " value " << r.value;
  }
}

TEST_F(KillRecordTest, ScalingTheBonusAndTheOverride) {
  // p = 7 books 5, p = 4 nothing.
  EXPECT_EQ(booked(41, 7), 5);
  EXPECT_EQ(booked(41, 4), 0);
  // The level multiplies the base points: the 10 of type 17 becomes 20.
  record().level = 2;
  EXPECT_EQ(booked(17), 20);
  // An empty team scan: the counters move, the score does not.
  record().level = 0;
  floating_texts_reset();
  // Earlier calls may have raised the tally, so the test compares against the count taken here.
  const uint32_t before = play_state().tallies[play_constants::kLocalPlayers][9];
  EXPECT_EQ(booked(9), 0);
  EXPECT_EQ(play_state().tallies[play_constants::kLocalPlayers][9], before + 1);
  EXPECT_TRUE(live_labels().empty());
  record().level = 1;

  struct Source {
    int32_t type, value;
    int64_t factor;
  };
  const Source sources[] = {{24, 0, 5}, {3, 0, 5}, {15, 1, 5}, {15, 2, 5}, {15, 3, 1},
                            {5, 1, 5},  {5, 0, 1}, {17, 0, 1}};
  for (const Source& s : sources) {
    Victim source(&kOwnerAt, s.type);
    source.value = s.value;
    hit.source = &source;
    // The victim is worth 50, so a source that earns the bonus books 250. For type 15 the values 1
    // and 2 earn it and 3 does not; type 5 needs a value above zero.
    EXPECT_EQ(booked(2), 50 * s.factor) << "source type " << s.type << " value " << s.value;
    // Type 59 is never multiplied.
    EXPECT_EQ(booked(59), 1000000) << s.type;
    // The source lives only for this pass of the loop, so the hit must not keep its address.
    hit.source = nullptr;
  }
  EXPECT_EQ(live_labels().back().text, "1,000,000");  // grouped
}

// The bonus against its plain rule, the source taken as an entity first,
// over every type number and kill value, and for sources that are no
// entity at all (never a bonus, whatever their type).
TEST_F(KillRecordTest, TheBonusGoesByTheSourceEntitysTypeAndValue) {
  // The ranges start below zero and run past the types and values that earn the bonus, so a lookup
  // without bounds checks or a loose comparison would show up.
  for (int32_t type = -1; type <= 81; ++type) {
    for (int32_t value = -1; value <= 2; ++value) {
      Victim source(&kOwnerAt, type);
      source.value = value;
      hit.source = &source;
      const bool bonus = type == 24 || type == 3 || (type == 15 && (value == 1 || value == 2)) ||
                         (type == 5 && value > 0);
      EXPECT_EQ(booked(2), bonus ? 250 : 50) << "type " << type << " value " << value;
    }
    // A WorldObject that is not an Entity has no kill value to ask for, so even types 24 and 3
    // must book the plain 50.
    WorldObject plain(&kOwnerAt, type, "");
    hit.source = &plain;
    EXPECT_EQ(booked(2), 50) << "plain object of type " << type;
    hit.source = nullptr;
  }
}

TEST_F(KillRecordTest, CountersByEntryTypeAndKind) {
  PlayState& ps = play_state();
  Victim v14(&kVictimAt, 14), v24(&kVictimAt, 24), v17(&kVictimAt, 17);
  kill_record_stats(&hit, &v14);
  // One kill is counted in several places: the row of the owner's entry, the overall row, the
  // record's count by type, and the stats by kind.
  EXPECT_EQ(ps.tallies[0][14], 1u);
  EXPECT_EQ(ps.tallies[play_constants::kLocalPlayers][14], 1u);
  EXPECT_EQ(record().type_kills[14], 1);
  EXPECT_EQ(stats_kills(8), 1u);  // type 14 counts as kind 8
  // Type 14 is left out of the general kill count although its own counters move.
  EXPECT_EQ(record().kill_count(), 0);
  kill_record_stats(&hit, &v24);  // its count byte clear
  EXPECT_EQ(record().kill_count(), 0);
  v24.value = 1;
  kill_record_stats(&hit, &v24);
  EXPECT_EQ(record().kill_count(), 1);
  // Both type 24 kills count under kind 16, although just the second, with its value set, raised
  // the general count.
  EXPECT_EQ(stats_kills(16), 2u);

  // An entry outside 0..3 skips its own counter and the entry score.
  owner.play_entry_index = 6;
  const int64_t score = record().score;
  kill_record_stats(&hit, &v17);
  EXPECT_EQ(ps.tallies[play_constants::kLocalPlayers][17], 1u);
  for (int i = 0; i < play_constants::kLocalPlayers; ++i) EXPECT_EQ(ps.tallies[i][17], 0u) << i;
  // The record is still credited with the 10 points of type 17; only what belongs to the entry is
  // skipped.
  EXPECT_EQ(record().score, score + 10);
  EXPECT_EQ(record().kill_count(), 2);
}

TEST_F(KillRecordTest, MilestonesSoundsTextsAndThePopup) {
  record().threshold_a() = 100;
  record().threshold_b() = 200;
  // 250 points pass both thresholds, 100 and 200, in a single kill.
  Victim v(&kVictimAt, 54);  // 250
  kill_record_stats(&hit, &v);
  EXPECT_EQ(record().stock_a(), 1);
  EXPECT_EQ(record().stock_b(), 1);
  // A threshold grows tenfold when it is reached: 100 becomes 1000 and 200 becomes 2000.
  EXPECT_EQ(record().threshold_a(), 1000);
  EXPECT_EQ(record().threshold_b(), 2000);
  EXPECT_EQ(record().milestone_float_a(), 1.0f);
  EXPECT_EQ(record().milestone_float_b(), 1.0f);
  // The order matters too: the first milestone's sound 55 comes before the second's 54, and the
  // texts follow the same order.
  EXPECT_EQ(g_sounds, (std::vector<int32_t>{55, 54}));
  const std::vector<FloatingTextView> m = live_messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].text, get_message_text(48));
  EXPECT_EQ(m[1].text, get_message_text(49));
  EXPECT_EQ(m[0].position.z, kOwnerAt.z);
  EXPECT_EQ(m[0].fade, kOwnerAt.z - kVictimAt.z);
  EXPECT_EQ(m[0].word, 3);
  const std::vector<FloatingTextView> p = live_labels();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text, "250");
  // The points appear where the victim was, while the milestone messages above take the owner's
  // position.
  EXPECT_EQ(p[0].position.x, kVictimAt.x);
  EXPECT_EQ(p[0].fade, kOwnerAt.z - kVictimAt.z);
  EXPECT_EQ(p[0].value, 1.0f);
  EXPECT_EQ(p[0].word, 3);

  // The tenth milestone leaves the stock at nine; the threshold still grows.
  record().stock_a() = 9;
  record().threshold_a() = 1;
  play_state().settings.milestone_disable() = 0x2;
  g_sounds.clear();
  floating_texts_reset();
  kill_record_stats(&hit, &v);
  EXPECT_EQ(record().stock_a(), 9);
  // The score is now 500, far above 10, yet the threshold grows just one step, from 1 to 10: a
  // milestone is taken at most once per kill.
  EXPECT_EQ(record().threshold_a(), 10);
  EXPECT_EQ(record().stock_b(), 1);
  // The sound and the message still come when the stock is full and cannot rise.
  EXPECT_EQ(g_sounds, (std::vector<int32_t>{55}));
  EXPECT_EQ(live_messages().size(), 1u);

  // The popup is suppressed by its byte and for type 80.
  floating_texts_reset();
  play_state().settings.popup_suppress() = 1;
  kill_record_stats(&hit, &v);
  // The byte is cleared again so that the type 80 kill is judged by its type alone.
  play_state().settings.popup_suppress() = 0;
  Victim drifter(&kVictimAt, 80);
  kill_record_stats(&hit, &drifter);
  EXPECT_TRUE(live_labels().empty());
}

TEST_F(KillRecordTest, TheAccumulatorTakesTheScoreOverItsDivisor) {
  play_state().settings.accumulate() = 1;
  play_state().settings.accumulate_divisor() = 4;
  record().points_accumulator() = 0.0f;
  // The kill books its full 100 points; the accumulator gets 100 / 4 = 25 besides, without
  // reducing the score.
  EXPECT_EQ(booked(9), 100);
  EXPECT_EQ(record().points_accumulator(), 25.0f);
}

TEST(KindIdTable, TypeNumbersToKindIds) {
  // Numbers inside the range that have no kind, such as 5 and 46, give 0, and so do -1 and 81
  // outside it. Kind 0 therefore means no kind, and the lookup must check its bounds at both ends.
  const int32_t rows[][2] = {{2, 2},   {3, 5},   {4, 14},  {6, 3},   {14, 8},  {17, 9},  {18, 1}, {21, 11},
                             {29, 19}, {41, 29}, {45, 33}, {53, 36}, {59, 41}, {65, 46}, {69, 50}, {80, 51},
                             {5, 0},   {25, 0},  {46, 0},  {57, 0},  {70, 0},  {1, 0},   {0, 0},  {81, 0},
                             {-1, 0}};
  for (const auto& r : rows) EXPECT_EQ(kind_id_for_type_number(r[0]), r[1]) << r[0];
}

}  // namespace
}  // namespace vantor
