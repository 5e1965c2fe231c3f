// The participant: its timer table, construction and destruction through the
// participant services, the update's pulse and glow, the control step from a
// scripted pad, protection, the finders and the message registration.
#include "entities/participants/participant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_constants.h"
#include "core/shared/value_binding.h"
#include "data/records/player_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/participant_tracker.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/item_object.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_services_absent.h"
#include "support/floating_texts_view.h"
#include "render/hub/item_collector.h"
#include "render/hub/hub_item.h"
#include "render/resources/drawables.h"
#include "render/resources/shape_instance.h"
#include "render/passes/falloff_slots.h"
#include "sound/frontend/sound_triggers.h"
#include "platform/system/user_slot.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace pc = participant_constants;
namespace sc = session_constants;

// Answers the participant's questions from plain fields, so a test sets a field, runs a step and
// reads back what was written. Calls not overridden here fall to the absent-services base. The
// number of entries also acts as the participant count.
class FakeParticipantServices : public AbsentParticipantServices {
 public:
  int32_t participant_count() override { return int32_t(entries.size()); }
  // An index outside the table gives null, the same answer as an entry nobody holds.
  Participant* play_entry_participant(int32_t e) override {
    return e >= 0 && e < int32_t(entries.size()) ? entries[size_t(e)].participant : nullptr;
  }
  // Zeroing value_a marks the attach: the field starts at 7, so a test can tell an entry that was
  // taken from one that was never touched.
  void play_entry_attach(int32_t e, Participant* p) override {
    if (e < 0 || e >= int32_t(entries.size())) return;
    entries[size_t(e)].participant = p;
    entries[size_t(e)].value_a = 0.0f;
  }
  // The exit vectors are copied by value because the caller is a participant being destroyed,
  // whose own position and direction are gone once the call is over. The range check comes first,
  // so an index outside the table reads neither pointer.
  void play_entry_release(int32_t e, const Vec4* at, const Vec4* facing) override {
    if (e < 0 || e >= int32_t(entries.size())) return;
    Entry& entry = entries[size_t(e)];
    entry.participant = nullptr;
    entry.value_b = 0.0f;
    entry.exit_position = *at;
    entry.exit_direction = *facing;
    entry.released += 1;
  }
  uint8_t input_mode_flag() override { return alternate; }
  uint8_t overlay_active() override { return overlay; }
  void note_input_seen() override { input_seen = 1; }
  void travel_distance_add(float d) override { travel += d; }
  uint8_t play_single_record_test() override { return single; }
  const ParticipantParamLinks* participant_param_links() override { return &links; }
  uint8_t alternate_set_flag() override { return alternate_set; }
  uint8_t script_steering() override { return steering; }
  int32_t record_collected(const ParticipantRecord*) override { return anchor_collected; }
  bool team_anchor_departed(const ParticipantRecord* record) override { return record == departed; }
  int32_t record_team(const ParticipantRecord*) override { return 1; }
  int32_t shared_record_team() override { return 1; }
  int32_t team_member_count(int32_t) override { return members; }
  int32_t team_scan(int32_t) override { return ranked; }
  ParticipantRecord* peer_record_find(int32_t) override { return anchor; }
  int32_t entry_collected(int32_t) override { return entry_count; }
  void entry_collected_set(int32_t, int32_t count) override { entry_count = count; }
  // Reports are kept in call order, since the leaving test looks at the first pair after a
  // deletion.
  void record_set_collected(int32_t index, int32_t n) override { collected.push_back({index, n}); }
  // The three numbers are written even when item_available is false, so the return value alone
  // says whether they count.
  bool pending_item_find(uint32_t* kind, int32_t* a, int32_t* b) override {
    *kind = 5;
    *a = 3;
    *b = 2;
    return item_available;
  }
  // One-shot: taking the trigger clears it, so a pulse set by a test starts in the next update and
  // does not restart in those that follow.
  bool pulse_trigger_take() override {
    const bool t = pulse;
    pulse = false;
    return t;
  }

  struct Entry {
    Participant* participant = nullptr;
    // Both values start at a number that neither attach nor release writes, so a later 0 proves
    // the call was made.
    float value_a = 7.0f, value_b = 7.0f;
    Vec4 exit_position, exit_direction;
    int released = 0;
  };
  // Two entries by default. The looks tests resize this to one or two, because the count decides
  // between the kind's own look and a style from the colour table.
  std::vector<Entry> entries = std::vector<Entry>(2);
  uint8_t single = 0, alternate_set = 0, steering = 0;
  ParticipantParamLinks links{};
  ParticipantRecord* anchor = nullptr;
  // The record whose owner's member has departed.
  const ParticipantRecord* departed = nullptr;
  int32_t anchor_collected = 0, members = 0, ranked = 0, entry_count = 0;
  std::vector<std::pair<int32_t, int32_t>> collected;
  bool item_available = true;
  uint8_t alternate = 0, overlay = 0, input_seen = 0;
  float travel = 0.0f;
  bool pulse = false;
};

// Pads on the slots given: each control's value is set by the test; a slot
// left out (or unplugged) has no entry.
class ScriptedPads : public UserSlotSource {
 public:
  void pad_poll_all() override {}
  int32_t user_index_end() override { return 5; }
  const UserRecord* get_user_record(int32_t) override { return nullptr; }
  // The pointer goes into a std::map, whose elements stay where they are when other slots are
  // plugged or unplugged; only erasing this slot ends its life.
  const PadSlot* get_user_slot_entry(int32_t index) override {
    auto it = slots.find(index);
    return it == slots.end() ? nullptr : &it->second;
  }
  // The slot's own system_user_index selects the controls, which is why plug() stores the index in
  // the slot. A control the test never set reads as 0, because operator[] inserts a zero.
  float gamepad_control_value(const PadSlot& slot, int control) override {
    return controls[slot.system_user_index][control];
  }
  uint32_t platform_engagement_state() override { return 0; }

  void plug(int32_t index) { slots[index].system_user_index = index; }
  // Only the slot entry goes. The control values stay in their own map, so a pad plugged in again
  // would still report its last stick.
  void unplug(int32_t index) { slots.erase(index); }
  // Controls 0 and 1 are the pair that moves the participant in layout 0; the layout test uses
  // controls 2 and 3 for the other stick.
  void stick(int32_t index, float x, float y) {
    controls[index][0] = x;
    controls[index][1] = y;
  }
  std::map<int32_t, PadSlot> slots;
  std::map<int32_t, std::map<int, float>> controls;
};

// Runs participants against the fake services and the scripted pads, both of which live in the
// fixture. Tests make a participant, set its fields directly and call a single step function or
// update(), so one rule can be watched at a time.
class ParticipantTest : public test::WorldTest {
 protected:
  // Services and pads are installed before a test can make a participant, because the constructor
  // already attaches to its play entry through them.
  void SetUp() override {
    test::WorldTest::SetUp();
    participant_services_set(&ps);
    user_slot_source_set(&pads);
  }
  // The fixture's members die after this function, so the globals that point at them are taken
  // back here. The looks fixture also replaces the hub item sink and points grid waves at its own
  // definition, hence the sink's restoration and the clearing of the whole slot table.
  void TearDown() override {
    entity_hub_item_sink = &hub_add_item;
    for (auto& row : slot_table)
      for (GridWave& r : row) grid_wave_clear(&r);
    floating_texts_reset();
    user_slot_source_set(nullptr);
    participant_services_set(nullptr);
    test::WorldTest::TearDown();
  }
  // The spawn record and the init live on this stack frame, so the constructor must take what it
  // needs before it returns. The rising name number, from 100, keeps participants of one test
  // distinct. The caller gets a raw pointer.
  Participant* make(Vec4 at = Vec4{0, 0, 0, 1}, int32_t entry = 0, int32_t slot = 0) {
    const ParticipantSpawnRecord spawn{at};
    ParticipantInit init;
    init.spawn = &spawn;
    init.user_slot = slot;
    init.play_entry_index = entry;
    init.name_number = next_number++;
    return new Participant(init);
  }

  // A saved record with the control layout.
  const PlayerRecord* layout(uint32_t value) {
    // The same record is rewritten on each call, so a pointer returned earlier shows the newest
    // layout. The word is stored under rec::owner_tag, where the control step reads it.
    record->set_u32(rec::owner_tag, value);
    return record.get();
  }

  FakeParticipantServices ps;
  ScriptedPads pads;
  std::unique_ptr<PlayerRecord> record = std::make_unique<PlayerRecord>();
  int32_t next_number = 100;
};

// Fourteen slots share thirteen ids because slot 2 has none. Below the gap the id index equals the
// slot, above it the index is the slot minus one: slot 3 is id 2 and slot 13 is id 12. Mask bits
// follow the ids, so code that tests a bit must not use the slot number.
TEST(TimerTable, IdsSkipSlotTwoAndTheMaskFollowsTheSlots) {
  TimerTable t;
  timer_table_init(&t);
  ASSERT_EQ(t.ids.size(), 13u);
  EXPECT_EQ(t.ids[0], &t.slots[0]);
  EXPECT_EQ(t.ids[1], &t.slots[1]);
  EXPECT_EQ(t.ids[2], &t.slots[3]);
  EXPECT_EQ(t.ids[12], &t.slots[13]);
  struct Case {
    int slot;
    float value;
    uint32_t mask;
  };
  // Slot 3 sets bit 2, which is 0x4; slot 5 sets bit 4, which is 0x10; slot 13 sets bit 12, which
  // is 0x1000. A running slot 2 leaves the mask empty. A negative value and a NaN are not above
  // zero, so neither counts as running.
  const Case cases[] = {{2, 1.0f, 0u}, {0, 1.0f, 0x1u}, {3, 0.5f, 0x4u}, {5, 2.0f, 0x10u},
                        {13, 1.0f, 0x1000u}, {4, -1.0f, 0u}, {6, std::nanf(""), 0u}};
  for (const Case& c : cases) {
    timer_table_init(&t);
    t.slots[c.slot] = c.value;
    // Starting from all ones shows that the mask is built afresh and not merged into the old
    // value.
    uint32_t mask = 0xFFFFFFFFu;
    timer_mask_update(&t, &mask);
    EXPECT_EQ(mask, c.mask) << "slot " << c.slot;
  }
}

TEST_F(ParticipantTest, ConstructionLinksRegistersAttachesAndTakesItsEntry) {
  MethodTypeMap* map = static_map_get();
  Participant* a = make(Vec4{1, 2, 0, 1}, 0);
  // The size is taken after the first participant, which may add the message types to the map; the
  // second one must then leave the size alone.
  const size_t types = map->size();
  Participant* b = make(Vec4{5, 2, 0, 1}, 1);
  EXPECT_EQ(map->size(), types);  // the seven types are registered once
  for (const char* text : pc::kMessageKeyTexts) {
    // Message types are keyed by the bitwise complement of the text's CRC-32. A sender has to form
    // the key the same way or the lookup finds nothing.
    const uint32_t key = ~crc32_string(text);
    ASSERT_NE(map_find_value(map, &key), nullptr) << text;
  }
  const uint32_t timer_key = ~crc32_string(pc::kMessageKeyTexts[6]);
  // This message is open to machines that do not own the participant, so its type must not be
  // marked authority-only.
  EXPECT_EQ(map_find_value(map, &timer_key)->authority_only, 0);
  EXPECT_EQ(target_list().next->owner, a);  // oldest first
  EXPECT_EQ(target_list().next->next->owner, b);
  // Four replicated values: three vectors and the peer mask.
  ASSERT_EQ(a->shared.members.size(), 4u);
  int vectors = 0, words = 0;
  for (ObjectMember* m : a->shared.members) {
    vectors += m->type_key == ValueBindingVec4::class_type_key();
    words += m->type_key == ValueBindingU32::class_type_key();
  }
  EXPECT_EQ(vectors, 3);
  EXPECT_EQ(words, 1);
  EXPECT_NE(a->shared.key, sc::kNoObjectId);
  EXPECT_TRUE(object_is_local(&a->shared));
  EXPECT_EQ(a->protection_visible, 1);
  EXPECT_EQ(a->protection_time, pc::kSpawnProtection);
  EXPECT_EQ(a->sound_handle, kNullSoundHandle);
  // Masking with the three bits before comparing leaves other flags free to change without
  // breaking the test.
  EXPECT_EQ(a->flags & (kObjectParticipant | kSpawning | kObjectOwner), kObjectParticipant | kSpawning | kObjectOwner);
  EXPECT_EQ(ps.entries[0].participant, a);
  EXPECT_EQ(ps.entries[0].value_a, 0.0f);
  EXPECT_EQ(ps.entries[1].participant, b);
  EXPECT_EQ(a->shared.owner, static_cast<Destructible*>(a));

  // These values differ from the spawn position (1, 2), so the exit values checked below must come
  // from the participant's state at its destruction and not from its spawn record.
  a->position = Vec4{9, 8, 0, 1};
  a->surface_direction = Vec4{0, 1, 0, 0};
  delete a;
  EXPECT_EQ(ps.entries[0].participant, nullptr);
  EXPECT_EQ(ps.entries[0].value_b, 0.0f);
  EXPECT_EQ(ps.entries[0].exit_position.x, 9.0f);
  EXPECT_EQ(ps.entries[0].exit_direction.y, 1.0f);
  EXPECT_EQ(target_list().next->owner, b);
  // An entry outside the table is neither taken nor written.
  Participant* c = make(Vec4{0, 0, 0, 1}, 7);
  delete c;
  EXPECT_EQ(ps.entries[1].released, 0);
}

// Construction and destruction must both pass over the play entry. If a copy released an entry on
// its way out, it would clear the one a local participant may hold.
TEST_F(ParticipantTest, ACopyLeavesItsEntryAloneAndIsNotProtectedVisibly) {
  const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
  ParticipantInit init;
  init.spawn = &spawn;
  init.owner_peer = 3;  // not this machine's slot
  auto* copy = new Participant(init);
  EXPECT_FALSE(object_is_local(&copy->shared));
  EXPECT_EQ(copy->protection_visible, 0);
  EXPECT_EQ(ps.entries[0].participant, nullptr);
  delete copy;
  EXPECT_EQ(ps.entries[0].released, 0);
}

// A pulse started in an update already loses one step of its time and gains one step of level in
// that same update. The glow falls by a fixed amount per step down to 1, and the colour is the
// base colour times the lowered glow, so the glow has to step before the colour is formed.
TEST_F(ParticipantTest, PulseAndGlowStayInTheirBounds) {
  Participant* p = make();
  const float step = services.step_length();
  p->glow_level = 3.0f;
  p->base_colour[0] = 0.5f;
  ps.pulse = true;
  p->update();
  EXPECT_FLOAT_EQ(p->pulse_time, pc::kPulseLength - step);
  EXPECT_FLOAT_EQ(p->pulse_level, step * pc::kPulseRate);
  EXPECT_FLOAT_EQ(p->glow_level, 3.0f - step * pc::kGlowDecay);
  EXPECT_FLOAT_EQ(p->colour_c[0], 0.5f * p->glow_level);
  // Long enough for the pulse time to run out and for both levels to reach their lower bounds,
  // where they must rest exactly and not drift past.
  for (int i = 0; i < 600; ++i) p->update();
  EXPECT_EQ(p->glow_level, 1.0f);
  EXPECT_EQ(p->pulse_level, float(pc::kPulseLow));
  // At 60 steps a second 600 updates take ten seconds, so 100 seconds keeps the pulse running
  // throughout and the level is held at its upper bound.
  p->pulse_time = 100.0f;
  for (int i = 0; i < 600; ++i) p->update();
  EXPECT_EQ(p->pulse_level, float(pc::kPulseHigh));
}

// The step returns 1 only in the call where the timer reaches zero; a timer already at zero
// returns 0, so effects tied to the end run once. The clock stamp has a rule of its own and is
// left alone when the last stamp is too recent.
TEST_F(ParticipantTest, ACountdownRunsOutOnceAndStampsTheClock) {
  Participant* p = make();
  const float step = services.step_length();
  p->timers.slots[0] = step;
  // A stamp far in the past puts the first ending outside the spacing, so it must be replaced.
  p->last_timer_end = -1.0e9;
  EXPECT_EQ(countdown_step_and_stamp(&p->timers.slots[0], &p->last_timer_end), 1);
  EXPECT_EQ(p->timers.slots[0], 0.0f);
  EXPECT_GT(p->last_timer_end, -1.0e9);
  const double stamp = p->last_timer_end;
  EXPECT_EQ(countdown_step_and_stamp(&p->timers.slots[0], &p->last_timer_end), 0);
  // Half a step is less than one call takes off, so this timer ends at once. It ends right after
  // the first one, which shows that the return value reports an ending even when the stamp does
  // not move.
  p->timers.slots[1] = step / 2;
  EXPECT_EQ(countdown_step_and_stamp(&p->timers.slots[1], &p->last_timer_end), 1);
  EXPECT_EQ(p->last_timer_end, stamp);  // within the spacing the stamp stays
  p->timers.slots[3] = 1.0f;
  p->update();
  EXPECT_EQ(p->timer_mask, 0x4u);
}

// Variant v reads entry v - 1 of the name table. Numbers on either side of the range, here 0 and
// 4, must not index the table and give the player's name instead.
TEST(ParticipantDataName, VariantsOneToThreeAreFixedAndOthersFollowTheMode) {
  EXPECT_STREQ(participant_data_name(1), pc::kVariantDataNames[0]);
  EXPECT_STREQ(participant_data_name(3), pc::kVariantDataNames[2]);
  EXPECT_STREQ(participant_data_name(0), pc::kPlayerDataName);
  EXPECT_STREQ(participant_data_name(4), pc::kPlayerDataName);
}

TEST(ParticipantRecords, TheSavedSettingsSitInTheOptionBytes) {
  auto record = std::make_unique<PlayerRecord>();
  record->set_u8(rec::auto_aim_option, 1);
  EXPECT_EQ(profile_setting_byte_get(record.get()), 1);
  // A missing record reads as 0, so a slot without a saved record behaves as if the option were
  // off.
  EXPECT_EQ(profile_setting_byte_get(nullptr), 0);
  EXPECT_EQ(player_record_of_slot(0), nullptr);  // no record set installed
}

TEST(StickVector, DeadZoneAndBounds) {
  struct Case {
    float x, y, dz, ox, oy;
  };
  // (3, 4) has length 5 and is scaled to (0.6, 0.8), while vectors shorter than 1 keep their
  // length. The dead zone is exclusive: 0.2 against 0.25 gives zero, but exactly 0.25 passes
  // unchanged. A resting stick with a zero dead zone must give zero and not divide by its length.
  const Case cases[] = {{0, 0, 0.0f, 0, 0}, {3, 4, 0.5f, 0.6f, 0.8f}, {0.2f, 0, 0.25f, 0, 0},
                        {0.25f, 0, 0.25f, 0.25f, 0}, {0, -0.5f, 0.25f, 0, -0.5f}};
  for (const Case& c : cases) {
    Vec4 v;
    stick_vector_from_axes(&v, c.x, c.y, c.dz);
    EXPECT_FLOAT_EQ(v.x, c.ox) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(v.y, c.oy) << c.x << "," << c.y;
  }
}

TEST_F(ParticipantTest, TheControlLayoutPicksTheMovingStickAndALayoutBeyondTheTableKeepsTheFixedOnes) {
  pads.plug(0);
  enum Move { Still, AlongFirst, AlongSecond };
  struct Case {
    uint32_t layout;
    int control;  // the one control pushed
    Move move;
  };
  // Standard moves by the left stick, swapped by the right one; a layout
  // without a row moves by the left stick.
  const Case cases[] = {{0, 0, AlongFirst}, {0, 1, AlongSecond}, {0, 2, Still},      {0, 3, Still},
                        {1, 2, AlongFirst}, {1, 3, AlongSecond}, {1, 0, Still},      {1, 1, Still},
                        {4, 0, AlongFirst}, {7, 1, AlongSecond}, {7, 2, Still}};
  for (const Case& c : cases) {
    // Clearing first leaves just one control pushed, so a case cannot inherit the push of the one
    // before it.
    pads.controls[0].clear();
    pads.controls[0][c.control] = 1.0f;
    // A new participant per case starts from rest, since velocity and heading would otherwise
    // carry over and blur the Still cases.
    Participant* p = make();
    p->surface_direction = Vec4{1, 0, 0, 0};
    p->direction = Vec4{1, 0, 0, 0};
    const Vec4 axis{0, 0, 1, 0};
    // Play reads the word the Controls screen stores.
    record->set_u32(rec::owner_tag, c.layout);
    participant_control_step(p, record.get(), nullptr, &axis);
    const std::string what = "layout " + std::to_string(c.layout) + " control " + std::to_string(c.control);
    // The first axis is R, the second R turned a quarter about the field axis.
    switch (c.move) {
      case AlongFirst:
        // A positive push drives against the surface direction: with R = (1, 0, 0) the velocity
        // gets a negative x. The size is checked in the thrust test; only the direction matters
        // here.
        EXPECT_LT(p->velocity.x, 0.0f) << what;
        EXPECT_NEAR(p->velocity.y, 0.0f, 1e-6f) << what;
        break;
      case AlongSecond:
        EXPECT_NEAR(p->velocity.x, 0.0f, 1e-6f) << what;
        EXPECT_NE(p->velocity.y, 0.0f) << what;
        break;
      case Still:
        // Exact zeros are right here, where the moving cases need a tolerance: the idle stick must
        // add nothing at all, not merely a small amount.
        EXPECT_EQ(p->velocity.x, 0.0f) << what;
        EXPECT_EQ(p->velocity.y, 0.0f) << what;
        EXPECT_EQ(p->drive_level, 0.0f) << what;
        break;
    }
    delete p;
  }
}

TEST_F(ParticipantTest, APushedStickThrustsTurnsAndReleasedItDampsAndDecays) {
  pads.plug(0);
  Participant* p = make();
  p->surface_direction = Vec4{1, 0, 0, 0};
  // The facing differs from the line of thrust, so the push also has to turn the participant and
  // leave a heading angle other than zero.
  p->direction = Vec4{0, 1, 0, 0};
  const Vec4 axis{0, 0, 1, 0};
  pads.stick(0, 1.0f, 0.0f);
  participant_control_step(p, layout(0), nullptr, &axis);
  // Thrust is added first and damping applied after it in the same step, so from rest the speed is
  // the product of the two. Swapping the order would leave the bare thrust and fail the check
  // below.
  const float k = pc::kThrust * pc::kDamping;
  EXPECT_FLOAT_EQ(p->velocity.x, -k);
  EXPECT_EQ(p->drive_level, 1.0f);
  EXPECT_NE(p->heading_angle, 0.0f);
  // The fourth component tells copies on other machines that the target holds a real position.
  EXPECT_EQ(p->follow_target.w, 1.0f);
  EXPECT_EQ(ps.input_seen, 1);
  EXPECT_GT(ps.travel, 0.0f);
  // Boost and factor together.
  p->velocity = Vec4{};
  // Slot 0 exchanges the plain thrust for the boosted one, and slot 3 multiplies whichever is in
  // use. With both running the effects combine into one product, still damped once.
  p->timers.slots[0] = 1.0f;
  p->timers.slots[3] = 1.0f;
  participant_control_step(p, layout(0), nullptr, &axis);
  EXPECT_FLOAT_EQ(p->velocity.x, -pc::kThrustBoosted * pc::kThrustFactor * pc::kDamping);
  p->timers.slots[0] = p->timers.slots[3] = 0.0f;
  // Release: damping and turn decay.
  pads.stick(0, 0.0f, 0.0f);
  // With the stick at rest nothing is added, so one step multiplies the old speed by the damping
  // and the old heading by the turn decay.
  const float vx = p->velocity.x, heading = p->heading_angle;
  participant_control_step(p, layout(0), nullptr, &axis);
  EXPECT_FLOAT_EQ(p->velocity.x, vx * pc::kDamping);
  EXPECT_FLOAT_EQ(p->heading_angle, heading * pc::kTurnDecay);
  EXPECT_EQ(p->drive_level, 0.0f);
  EXPECT_EQ(p->last_move_vector.x, 0.0f);
  // Unplugged: the step does nothing at all.
  pads.unplug(0);
  const Vec4 before = p->velocity;
  // A missing pad is not the same as a centred stick: without an entry the step leaves before the
  // damping, so the velocity stays exactly as it was.
  participant_control_step(p, layout(0), nullptr, &axis);
  EXPECT_EQ(p->velocity.x, before.x);
}

TEST_F(ParticipantTest, TurningWithTheTrailTimerDropsATrailObjectEachIntervalAndTheScreenPositionFollows) {
  pads.plug(0);
  pads.stick(0, 1.0f, 0.0f);
  const Vec4 axis{0, 0, 1, 0};
  Participant* p = make(Vec4{2, 3, 0, 1});
  p->surface_direction = Vec4{1, 0, 0, 0};
  p->direction = Vec4{0, 1, 0, 0};
  // Counts hit waves by walking from the list head until a node without an owner, which is the
  // head itself.
  auto waves = [] {
    int n = 0;
    for (ObjectListNode* node = hit_wave_list.next; node->owner; node = node->next) ++n;
    return n;
  };
  const int before = waves();
  participant_control_step(p, layout(0), nullptr, &axis);
  EXPECT_EQ(waves(), before);  // slot 10 not running
  p->timers.slots[10] = 5.0f;
  // Slot 10 permits the trail and slot 11 spaces it. An interval of zero has already run out, so
  // the next turning step drops an object and refills slot 11.
  p->timers.slots[11] = 0.0f;
  // Scaling by ten makes the expected screen position easy to trace: (2, 3) becomes (20, 30). It
  // also shows that the control step changes a local participant's velocity but leaves its
  // position alone.
  participant_screen_projector = [](Vec4* out, const Vec4* at) {
    *out = Vec4{at->x * 10.0f, at->y * 10.0f, 0.0f, 1.0f};
    return true;
  };
  participant_control_step(p, layout(0), nullptr, &axis);
  // The projector is a global, so it is taken back before the first ASSERT, which would leave the
  // test on failure and keep the lambda installed for later tests.
  participant_screen_projector = nullptr;
  ASSERT_EQ(waves(), before + 1);
  // New waves go to the end of the list, so the node before the head is the one just dropped.
  auto* wave = static_cast<HitWave*>(hit_wave_list.previous->owner);
  EXPECT_EQ(wave->owner_link, p);
  EXPECT_EQ(wave->collection_mode, 0u);
  EXPECT_EQ(p->timers.slots[11], pc::kTrailInterval);
  EXPECT_EQ(player_screen_position.x, 20.0f);
  EXPECT_EQ(player_screen_position.y, 30.0f);
  participant_control_step(p, layout(0), nullptr, &axis);
  EXPECT_EQ(waves(), before + 1);  // the interval runs first
}

TEST_F(ParticipantTest, FreezeOverlayAndTheTurnInPlaceLayouts) {
  pads.plug(0);
  pads.stick(0, 1.0f, 0.0f);
  const Vec4 axis{0, 0, 1, 0};
  Participant* p = make();
  p->surface_direction = Vec4{1, 0, 0, 0};
  p->direction = Vec4{0, 1, 0, 0};
  // The control step cuts a long freeze down to one step length times kProtectHold and refreshes
  // the protection time, so the two run out together and 100 does not survive the call.
  p->timers.slots[kFreezeTimerSlot] = 100.0f;  // every participant frozen, long
  participant_control_step(p, layout(0), nullptr, &axis);
  EXPECT_EQ(p->velocity.x, 0.0f);
  EXPECT_EQ(p->protection_time, pc::kProtectHold);
  EXPECT_FLOAT_EQ(p->timers.slots[kFreezeTimerSlot], services.step_length() * pc::kProtectHold);
  p->timers.slots[kFreezeTimerSlot] = 0.0f;
  // The overlay blocks the thrust but not the reading of the pad, so input can be noted while the
  // participant stays where it is.
  ps.overlay = 1;
  participant_control_step(p, layout(0), nullptr, &axis);
  EXPECT_EQ(p->velocity.x, 0.0f);
  EXPECT_EQ(ps.input_seen, 1);  // the stick is still seen
  ps.overlay = 0;
  // Layout 5 in the alternate mode with a small stick: turn and brake only.
  ps.alternate = 1;
  pads.stick(0, 0.05f, 0.0f);
  // A starting speed of 1 makes the result equal to the brake factor itself. The follow target
  // must stay untouched, since this path leaves before the normal movement.
  p->velocity = Vec4{1, 0, 0, 0};
  const Vec4 follow = p->follow_target;
  participant_control_step(p, layout(5), nullptr, &axis);
  EXPECT_FLOAT_EQ(p->velocity.x, pc::kTurnBrake);
  EXPECT_EQ(p->follow_target.x, follow.x);
}

TEST_F(ParticipantTest, ACopyFollowsTheReplicatedPositionOnceItHasOne) {
  pads.plug(0);
  const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
  ParticipantInit init;
  init.spawn = &spawn;
  init.owner_peer = 2;
  auto* copy = new Participant(init);
  const Vec4 axis{0, 0, 1, 0};
  copy->follow_target = Vec4{10, 0, 0, 0};  // not yet a position
  participant_control_step(copy, layout(0), nullptr, &axis);
  EXPECT_EQ(copy->position.x, 0.0f);
  // Setting w to 1 turns the same vector into a usable target. The copy then covers a fixed
  // fraction of the gap per step, from 0 towards 10, and does not jump there.
  copy->follow_target.w = 1.0f;
  participant_control_step(copy, layout(0), nullptr, &axis);
  EXPECT_FLOAT_EQ(copy->position.x, 10.0f * pc::kFollowRate);
}

TEST_F(ParticipantTest, ProtectionBlinksInTenStepCycles) {
  Participant* p = make();
  const float step = services.step_length();
  // The extra half step keeps the count away from whole numbers. After the first step 0.5 minus
  // half a step is left, which times 60 is 29.5 and truncates to 29, so rounding cannot shift the
  // pattern by one.
  p->protection_time = 0.5f + 0.5f * step;
  ShapeInstance marker;
  p->named_part = &marker;
  std::vector<int> visible;
  for (int i = 0; i < 12; ++i) {
    participant_protection_step(p);
    visible.push_back(p->protection_visible);
    EXPECT_EQ(marker.visible, p->protection_visible);
  }
  // k = t * 60 counts down from 29: k mod 10 of 5 or more is hidden.
  const std::vector<int> want = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0};
  EXPECT_EQ(visible, want);
  p->protection_time = 0.0f;
  participant_protection_step(p);
  EXPECT_EQ(p->protection_visible, 0);
}

// k = time left after the step times the device's 60 steps a second.
TEST_F(ParticipantTest, TheBlinkCountsStepsAtTheDeviceStepRate) {
  struct Case {
    float left;
    int visible;
    int ticks;
  };
  // 0.125 gives 7.5, so 7 and hidden; 0.0625 gives 3.75, so 3 and visible; 0.078125 gives 4.6875,
  // so 4, visible and with a tick; 0.25 and 0.75 give 15 and 45, both hidden. The tick belongs to
  // remainder 4, not to the change of visibility: the second case also turns visible but stays
  // silent.
  const Case cases[] = {{0.125f, 0, 0}, {0.0625f, 1, 0}, {0.078125f, 1, 1}, {0.25f, 0, 0}, {0.75f, 0, 0}};
  Participant* p = make();
  const float step = services.step_length();
  // Static, so that the lambda below can count without a capture.
  static int ticks;
  sound_trigger_observer_set([](int32_t id) { ticks += id == pc::kProtectionTickSound; });
  for (const Case& c : cases) {
    ticks = 0;
    p->protection_time = c.left + step;
    participant_protection_step(p);
    // Adding and removing a step could round. This makes sure the time left is exactly the one the
    // case was worked out for.
    ASSERT_EQ(p->protection_time, c.left);
    EXPECT_EQ(p->protection_visible, c.visible) << c.left;
    EXPECT_EQ(ticks, c.ticks) << c.left;
  }
  sound_trigger_observer_set(nullptr);
}

TEST_F(ParticipantTest, TheFindersWalkOldestFirstAndSkipQueuedFrozenAndRemote) {
  // With no participants there is nothing to find, yet everybody counts as out of play, because
  // that test looks for a participant still in play and meets none.
  EXPECT_FALSE(target_any_live(false));
  EXPECT_EQ(target_find_lowest(false), nullptr);
  EXPECT_TRUE(participants_all_out_of_play());
  Participant* a = make(Vec4{0, 0, 0, 1}, 0);
  Participant* b = make(Vec4{10, 0, 0, 1}, 1);
  a->random_phase = 2.0f;
  b->random_phase = 1.0f;
  EXPECT_EQ(target_find_lowest(false), b);
  b->random_phase = 2.0f;
  EXPECT_EQ(target_find_lowest(false), a);  // ties keep the older
  EXPECT_EQ(target_find_nearest(a, false), b);
  // A freeze hides a participant from the nearest search only. The lowest search still accepts b:
  // it is found below while this timer is set.
  b->timers.slots[kFreezeTimerSlot] = 1.0f;
  EXPECT_EQ(target_find_nearest(a, false), nullptr);
  EXPECT_EQ(target_find_lowest(false), a);
  object_set_local(&a->shared, false);
  EXPECT_EQ(target_find_lowest(true), b);
  // Both phases are equal and a is older, so a would win an open search. That b gets the
  // protection shows that only local participants are considered.
  target_lowest_protect();
  EXPECT_EQ(b->protection_time, pc::kLowestProtection);
  b->flags |= kObjectQueued;
  // No local candidate is left: a is remote and b is queued. The open search still sees a, and so
  // does the out-of-play test, which asks about queued participants and not about local ones.
  EXPECT_FALSE(target_any_live(true));
  EXPECT_TRUE(target_any_live(false));
  EXPECT_FALSE(participants_all_out_of_play());
  a->flags |= kObjectQueued;
  EXPECT_TRUE(participants_all_out_of_play());
}

// The nearest search one participant at a time, every test asked.
WorldObject* nearest_plain(const WorldObject* seeker, bool require_local) {
  WorldObject* best = nullptr;
  float best_distance = 0.0f;
  const Vec4 s = seeker->position;
  for (ObjectListNode* node = target_list().next; node->owner; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    const float dx = p->position.x - s.x, dy = p->position.y - s.y, dz = p->position.z - s.z,
                dw = p->position.w - s.w;
    // The order of the additions matters: sums that differ in the last bit can change the winner,
    // so the real search has to add x, y, z and w in this order to agree.
    const float distance = dx * dx + dy * dy + dz * dz + dw * dw;
    const bool live = !(p->flags & kObjectQueued) && (!require_local || object_is_local(&p->shared));
    // Written as not above zero, so a NaN in the freeze slot counts as not frozen, the same as
    // zero or a negative value.
    if (live && !(p->timers.slots[kFreezeTimerSlot] > 0.0f) && p != seeker && (!best || best_distance > distance)) {
      best = p;
      best_distance = distance;
    }
  }
  return best;
}

TEST_F(ParticipantTest, TheNearestSearchAgreesWithThePlainOneOnSeededCrowds) {
  std::vector<Participant*> all;
  for (int i = 0; i < 6; ++i) all.push_back(make(Vec4{float(i), 0, 0, 1}, 0));
  // The fixed seed repeats the same raw numbers on each run, so a failing case number can be met
  // again.
  std::mt19937 random(20261228u);
  const float odd[] = {std::nanf(""), INFINITY, -INFINITY, 1e30f, -0.0f, 1e-30f};
  const auto coordinate = [&](int kind) {
    if (kind == 0) return float(int(random() % 5) - 2);  // ties
    if (kind == 1) return std::uniform_real_distribution<float>(-50.0f, 50.0f)(random);
    return odd[random() % 6];
  };
  const float freeze[] = {0.0f, 0.0f, 0.0f, 1.0f, -1.0f, std::nanf("")};
  int found = 0;
  for (int c = 0; c < 3000; ++c) {
    // One case in ten draws its coordinates from the odd values; the others alternate between
    // small whole numbers, which tie often, and spread-out ones. Separately, about one z in eight
    // is odd in any case.
    const int kind = c % 10 == 9 ? 2 : c % 2;
    for (Participant* p : all) {
      p->position = Vec4{coordinate(kind), coordinate(kind), coordinate(random() % 8 ? kind % 2 : 2), 1.0f};
      if (random() % 4 == 0) p->position.w = coordinate(kind);
      // Only the queued bit is set or cleared, so the participant's other flags survive all the
      // rounds.
      p->flags = random() % 5 == 0 ? (p->flags | kObjectQueued) : (p->flags & ~kObjectQueued);
      object_set_local(&p->shared, random() % 4 != 0);
      p->timers.slots[kFreezeTimerSlot] = freeze[random() % 6];
    }
    const Participant* seeker = all[random() % all.size()];
    if (c % 3 == 2) {
      // Near ties: the same offsets from the seeker in another order, whose
      // sums round apart only by the order they are added in.
      float o[4];
      for (float& v : o) v = std::uniform_real_distribution<float>(-3.0f, 3.0f)(random);
      for (Participant* p : all) {
        if (p == seeker) continue;
        std::shuffle(std::begin(o), std::end(o), random);
        p->position = Vec4{seeker->position.x + o[0], seeker->position.y + o[1], seeker->position.z + o[2],
                           seeker->position.w + o[3]};
      }
    }
    for (const bool local : {false, true}) {
      WorldObject* want = nearest_plain(seeker, local);
      ASSERT_EQ(target_find_nearest(seeker, local), want) << "case " << c << (local ? " local" : "");
      // Two searches that both find nobody also agree, so the hits are counted. More than 3000 of
      // the 6000 searches must find someone for the agreement to mean much.
      found += want != nullptr;
    }
  }
  EXPECT_GT(found, 3000);
}

TEST_F(ParticipantTest, LeavingClearsThePeerBitCreditsAndQueuesTheRemoval) {
  Participant* a = make(Vec4{0, 0, 0, 1}, 0);
  Participant* b = make(Vec4{10, 0, 0, 1}, 1);
  // Bit 0 stands for peer 0, a's own. Leaving with b's id must clear just that bit of the named
  // object, taking 0x1 to 0.
  b->peer_mask = 0x1;  // a's peer is slot 0
  const uint32_t b_id = b->shared.key;
  a->participant_leave(b_id);
  EXPECT_EQ(b->peer_mask, 0u);
  // Leaving only queues the object, so a can still be read here, while its session key is given up
  // at once.
  ASSERT_EQ(services.queued.size(), 1u);
  EXPECT_EQ(services.queued[0], a);
  EXPECT_EQ(a->shared.key, sc::kNoObjectId);  // unregistered
}

TEST_F(ParticipantTest, ACopyLeavesOnceItsOwnersMemberDeparted) {
  // Only the addresses of these buffers serve as record identities; the fake compares pointers and
  // reads nothing behind them.
  alignas(8) static unsigned char anchor[8], other[8];
  auto* gone = reinterpret_cast<ParticipantRecord*>(anchor);
  ps.departed = gone;
  struct Case {
    const char* name;
    int32_t owner_peer;  // 0: this machine's
    ParticipantRecord* team_anchor;
    bool leaves;
  };
  // Both conditions are needed: the participant must be a copy, and its anchor must be the
  // departed record. Each of the last three cases breaks one of them and must stay.
  const Case cases[] = {{"a copy of a departed member", 2, gone, true},
                        {"a local participant", 0, gone, false},
                        {"a copy without an anchor", 2, nullptr, false},
                        {"a copy whose member stays", 2, reinterpret_cast<ParticipantRecord*>(other), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.queued.clear();
    const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
    ParticipantInit init;
    init.spawn = &spawn;
    init.owner_peer = c.owner_peer;
    init.name_number = next_number++;
    auto* p = new Participant(init);
    Participant* mate = make(Vec4{10, 0, 0, 1}, 1);
    // Bit 2 is the departing copy's own peer, so a leave that named this object would clear it.
    mate->peer_mask = 0x4;
    p->team_anchor = c.team_anchor;
    p->update();
    const bool queued = std::find(services.queued.begin(), services.queued.end(), p) != services.queued.end();
    EXPECT_EQ(queued, c.leaves);
    EXPECT_EQ(p->shared.key == sc::kNoObjectId, c.leaves);
    EXPECT_EQ(mate->peer_mask, 0x4u);  // no object named: the peer bits stay
    // The anchor is only a stand-alone buffer, so it is dropped before the destructor could use it
    // as a record.
    p->team_anchor = nullptr;
    delete p;
    delete mate;
  }
  ps.departed = nullptr;
}

TEST_F(ParticipantTest, TheWallSlidesAndSoundsOnlyOnAFreshTouch) {
  Participant* p = make();
  p->velocity = Vec4{1, -1, 0, 0};
  const Vec4 wall{0, 1, 0, 0};
  p->on_contact(&wall);
  // The velocity runs into the wall with a dot product of -1 against its normal. Taking that part
  // out of (1, -1) leaves (1, 0), so the participant slides along the wall at its former sideways
  // speed.
  EXPECT_EQ(p->velocity.y, 0.0f);
  EXPECT_EQ(p->velocity.x, 1.0f);
  EXPECT_EQ(p->contact_counter, 2);
  p->velocity = Vec4{0, 1, 0, 0};  // moving away: unchanged
  p->on_contact(&wall);
  EXPECT_EQ(p->velocity.y, 1.0f);
}


// Two player styles and two colour styles, each with its part and its
// appearance block; the kind parameters carry the kind's own appearance.
class ParticipantLooksTest : public ParticipantTest {
 protected:
  void SetUp() override {
    ParticipantTest::SetUp();
    part.resource_name = "participant_part";
    for (int i = 0; i < 4; ++i) {
      // Each style carries its own number: the first colour's red is 1 to 4 and the appearance
      // lifetime 11 to 14, so one value read back tells which style was applied.
      const float v = float(i + 1);
      styles[i] = PlayerStyle{{v, 0, 0, 1}, {0, v, 0, 1}, {0, 0, v, 1}, {v, v, 0, 1}, {}, {}};
      appearance[i].enabled = 1;
      appearance[i].lifetime = 10.0f + v;
    }
    for (int i = 0; i < 4; ++i) {
      // Handles are filled in after the first loop, because assigning a whole PlayerStyle there
      // would overwrite them with empty ones.
      styles[i].part_resource = arena->add(&part);
      styles[i].appearance = arena->add(&appearance[i]);
    }
    // Table A holds styles 0 and 1, table B styles 2 and 3. A row of B is the colour number minus
    // one, so colour 2 means styles[3], with red 4 and lifetime 14.
    block.table_a = DataArray{styles, 2};
    block.table_b = DataArray{styles + 2, 2};
    services.style = arena->add(&block);
    kind_appearance.enabled = 1;
    // Far from the styles' 11 to 14, so the kind's own appearance cannot be mistaken for one of
    // them.
    kind_appearance.lifetime = 99.0f;
    params.name = "participant";
    params.scale = 1.0f;
    params.radius = 1.0f;
    params.attachment = arena->add(&kind_appearance);
    services.first["participant"] = arena->add(&params);
    section.turn_threshold = 0.125f;
    ps.links.participant = arena->add(&section);
    effects.effect_item_3 = arena->add(&spawn_item);
    effects.lifetime_bonus = 1.0f;
    ps.links.effects = arena->add(&effects);
    // Rows 0 and 2 take items.
    for (int row : {pc::kSpawnSlotRow, pc::kAppearSlotRow})
      for (GridWave& r : slot_table[row]) r.def = &wave;
    // The list is static so that the sink below needs no capture, which means it outlives a test
    // and must be emptied here.
    hub_items.clear();
    entity_hub_item_sink = [](const Vec4* at, const HubItemStyle* style, int32_t, int32_t) {
      hub_items.push_back({*at, style});
    };
  }
  // Gives -1 when there is no attachment or its strip has no style, a value none of the set
  // lifetimes can take.
  float lifetime_of(const Participant* p) {
    StripStyle* style = p->attachment ? strip_front_style(p->attachment) : nullptr;
    return style ? style->fields.lifetime : -1.0f;
  }

  struct HubCall {
    Vec4 at;
    const HubItemStyle* style;
  };
  static inline std::vector<HubCall> hub_items;
  PartDescription part;
  GridWaveDef wave;
  PlayerStyle styles[4];
  AttachmentParams appearance[4];
  StyleBlock block;
  AttachmentParams kind_appearance;
  KindParamRecord params{};
  ParticipantParams section{};
  ParticipantEffects effects{};
  HubItemStyle spawn_item;
};

TEST_F(ParticipantLooksTest, TheModeChoosesTheStyleAndTheAppearance) {
  struct Case {
    uint8_t single;
    int entries;
    int32_t player_index, colour_number;
    float colour0;      // colour set 0, red
    float lifetime;     // of the appearance applied
    size_t parts;
  };
  const Case cases[] = {
      {1, 2, 1, 1, 2.0f, 12.0f, 1},   // single-record: table A by player index
      {0, 2, 0, 2, 4.0f, 14.0f, 1},   // two participants: table B by colour number
      {0, 1, 0, 2, 1.0f, 99.0f, 0},   // one participant: the kind's colour and appearance
      {0, 2, 0, 0, 1.0f, 99.0f, 0},   // colour number 0: no style; the kind's set-up look stays
      {1, 2, 5, 1, 1.0f, -1.0f, 0},   // player index beyond table A (no kind data under the shared name)
  };
  for (const Case& c : cases) {
    ps.single = c.single;
    // The services report the table's size as the participant count, so this resize is what
    // switches between the kind's look and the colour table.
    ps.entries.resize(size_t(c.entries));
    const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
    ParticipantInit init;
    init.spawn = &spawn;
    init.player_index = c.player_index;
    init.colour_number = c.colour_number;
    init.name_number = next_number++;
    auto* p = new Participant(init);
    EXPECT_EQ(p->colour[0], c.colour0) << int(c.single) << c.entries << c.colour_number;
    EXPECT_EQ(lifetime_of(p), c.lifetime) << int(c.single) << c.entries << c.colour_number;
    EXPECT_EQ(p->drawable_parts.size(), c.parts) << int(c.single) << c.entries << c.colour_number;
    if (c.parts) { EXPECT_EQ(drawable_part_get(p->drawable_parts[0])->resource_name, part.resource_name); }
    delete p;
  }
}

TEST_F(ParticipantLooksTest, AStaleStyleHandleChangesNothingAndAStalePartKeepsTheParts) {
  services.style = arena->stale(&block);
  Participant* p = make();
  EXPECT_EQ(p->colour[0], 1.0f);
  EXPECT_EQ(lifetime_of(p), 99.0f);  // two participants, no style: the set-up look stays
  services.style = arena->add(&block);
  styles[2].part_resource = arena->stale(&part);
  // Colour number 1 is the first row of table B, which is styles[2]: red 3 must arrive although
  // that style's part handle is stale.
  p->colour_number = 1;
  participant_apply_colour_style(p);
  EXPECT_EQ(p->colour[0], 3.0f);  // the colours still apply
  EXPECT_TRUE(p->drawable_parts.empty());
  styles[2].part_resource = arena->add(&part);
  participant_apply_colour_style(p);
  participant_apply_colour_style(p);
  EXPECT_EQ(p->drawable_parts.size(), 1u);  // the old part goes first
}

TEST_F(ParticipantLooksTest, SetUpReadsTheSectionPointsTrackersAndPostsTheSpawnItems) {
  static const Vec4 origin{0, 0, 0, 1};
  // A tracker puts itself on the global list and has to unlink in its destructor, or the list
  // would keep a node inside freed memory. It must exist before the participant, whose set-up
  // hands itself to the trackers already listed.
  struct Tracker : Entity, ParticipantTracker {
    Tracker() : Entity(&origin, 2, "") { object_list_append(&tracker_list(), &tracker_link); }
    ~Tracker() override { object_list_unlink(&tracker_link); }
    void set_tracked_participant(WorldObject* p) override { tracked = p; }
    ObjectListNode tracker_link{this};
    WorldObject* tracked = nullptr;
  };
  auto* tracker = new Tracker;
  Participant* p = make(Vec4{3, 4, 0, 1});
  ASSERT_NE(p->params_block, nullptr);
  EXPECT_EQ(p->params_block[0], 0.125f);
  EXPECT_EQ(slot_table[pc::kSpawnSlotRow][0].active, 1);
  EXPECT_EQ(slot_table[pc::kSpawnSlotRow][0].centre.x, 3.0f);
  ASSERT_EQ(hub_items.size(), 1u);
  EXPECT_EQ(hub_items[0].style, &spawn_item);
  EXPECT_EQ(tracker->tracked, p);
  // A copy posts nothing and leaves the trackers alone.
  const ParticipantSpawnRecord spawn{Vec4{0, 0, 0, 1}};
  ParticipantInit init;
  init.spawn = &spawn;
  init.owner_peer = 3;
  new Participant(init);
  // The second wave slot would be the next one taken, so its staying inactive shows that the copy
  // posted nothing.
  EXPECT_EQ(slot_table[pc::kSpawnSlotRow][1].active, 0);
  EXPECT_EQ(hub_items.size(), 1u);
  EXPECT_EQ(tracker->tracked, p);
  // A stale section leaves the block null.
  ps.links.participant = arena->stale(&section);
  EXPECT_EQ(make()->params_block, nullptr);
}

TEST_F(ParticipantLooksTest, LeavingReportsTheShareAndTheFinalCount) {
  alignas(8) static unsigned char anchor[8];
  ps.anchor = reinterpret_cast<ParticipantRecord*>(anchor);
  struct Case {
    int32_t ranked, count, n;
  };
  // Shares of 3, 2 and 1 are reported as they are, and a ranking of 0 still reports 1, so the
  // reported number does not fall below one here.
  const Case cases[] = {{3, 1, 3}, {2, 1, 2}, {1, 1, 1}, {0, 1, 1}};
  ps.alternate_set = 1;
  for (const Case& c : cases) {
    Participant* p = make();
    ps.ranked = c.ranked;
    ps.entry_count = c.count;
    // Emptied just before the deletion, so the first pair below comes from the participant's
    // leaving and not from its construction.
    ps.collected.clear();
    delete p;
    ASSERT_FALSE(ps.collected.empty());
    EXPECT_EQ(ps.collected[0].second, c.n) << c.ranked;
    EXPECT_EQ(ps.entry_count, 1);
  }
  ps.alternate_set = 0;
  ps.single = 1;
  ps.anchor_collected = 5;
  struct Share {
    int32_t members;
    size_t messages;
  };
  // Two members give one floating text for the share. With no members there is nobody to share
  // with, so no text may appear.
  for (const Share& c : {Share{2, 1}, Share{0, 0}}) {
    floating_texts_reset();
    ps.members = c.members;
    Participant* p = make();
    EXPECT_EQ(p->team_anchor, ps.anchor);
    delete p;
    ASSERT_EQ(live_messages().size(), c.messages) << c.members;
    if (c.messages) {
      EXPECT_EQ(live_messages()[0].word, 1);  // the colour number
    }
  }
  ps.anchor = nullptr;
}

TEST_F(ParticipantLooksTest, AnEndedCountdownReappliesTheAppearanceOnlyWhenNoneRuns) {
  ps.entries.resize(1);  // one participant: the kind's appearance
  Participant* p = make();
  // Changed after construction, so the strip shows 99 until the appearance is applied again and 50
  // afterwards.
  kind_appearance.lifetime = 50.0f;
  const float step = services.step_length();
  p->timers.slots[0] = step / 2;
  // Slot 2 has no bit in the timer mask but still holds the appearance back, so the mask alone
  // cannot tell whether a countdown is running. The expiry sound does not wait for it.
  p->timers.slots[2] = 1.0f;  // the hold still runs
  static std::vector<int32_t> sounds;
  sounds.clear();
  sound_trigger_observer_set([](int32_t id) { sounds.push_back(id); });
  p->update();
  sound_trigger_observer_set(nullptr);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), pc::kTimerExpirySound), 1);
  EXPECT_EQ(lifetime_of(p), 99.0f);
  p->timers.slots[2] = 0.0f;
  p->timers.slots[1] = step / 2;
  p->timers.slots[4] = step / 2;  // two ending in one step
  p->update();
  EXPECT_EQ(lifetime_of(p), 50.0f);
  // The protection's end re-applies it too.
  kind_appearance.lifetime = 60.0f;
  p->protection_time = step / 2;
  participant_protection_step(p);
  EXPECT_EQ(lifetime_of(p), 60.0f);
}

TEST_F(ParticipantLooksTest, ThePendingItemIsPlacedOnceItsDelayFallsBelowZero) {
  Participant* p = make();
  // Counts the items among all entities by their type number, before any cast to the item's own
  // class.
  auto items = [] {
    int n = 0;
    const OwningObjectList& list = entity_list();
    for (ObjectListNode* node = list.next; node->owner; node = node->next)
      n += static_cast<Entity*>(node->owner)->entity_type == kItemObjectType;
    return n;
  };
  p->pending_item_armed = 1;
  p->pending_item_delay = 0.5f;
  // The delay goes 0.5, 0.25, 0.0, all exact in binary. The third call finds it at zero, where it
  // neither counts down nor places the item.
  for (int i = 0; i < 3; ++i) participant_pending_item_step(p, 0.25f);
  EXPECT_EQ(items(), 0);  // 0.0 is neither below nor above 0.0
  // Steps of 0.3 miss zero: 0.5 becomes 0.2 and then about -0.1, so the second call places the
  // item.
  p->pending_item_delay = 0.5f;
  participant_pending_item_step(p, 0.3f);
  EXPECT_EQ(items(), 0);
  participant_pending_item_step(p, 0.3f);
  ASSERT_EQ(items(), 1);
  const OwningObjectList& list = entity_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    auto* e = static_cast<Entity*>(node->owner);
    if (e->entity_type != kItemObjectType) continue;
    auto* item = static_cast<ItemObject*>(e);
    EXPECT_EQ(item->owner_link, p);
    EXPECT_EQ(item->item_kind, 5u);
    EXPECT_EQ(item->number_a, 2);
    EXPECT_EQ(item->number_b, 1);
  }
  participant_pending_item_step(p, 0.3f);  // armed stays set, the delay is spent
  EXPECT_EQ(items(), 1);
  p->pending_item_armed = 0;
  // One step would take this delay below zero, so only the cleared armed flag keeps a second item
  // from being placed.
  p->pending_item_delay = 0.1f;
  participant_pending_item_step(p, 0.3f);
  EXPECT_EQ(items(), 1);
}

TEST_F(ParticipantLooksTest, AScriptDrivenParticipantEndsSilentlyAfterItsLifetime) {
  Participant* p = make();
  p->script_driven = 1;
  // The target is the participant's own position, so there is no distance for the script to cover.
  p->script_target = p->position;
  ps.steering = 1;
  p->update();
  EXPECT_EQ(p->appear_effect_pending, 0);
  EXPECT_EQ(slot_table[pc::kAppearSlotRow][0].active, 1);
  // Far beyond the lifetime, so the age alone would end the participant. While the script steers
  // it must not, and the death sound stays enabled.
  p->script_age = 100.0f;
  p->update();  // steering: the age ends nothing
  EXPECT_TRUE(services.queued.empty());
  EXPECT_EQ(p->death_sound_enabled, 1);
  ps.steering = 0;  // free: beyond L + 1 it ends in this step
  p->update();
  // The sound is switched off in the same update that queues the removal, which is what makes this
  // ending silent.
  EXPECT_EQ(p->death_sound_enabled, 0);
  EXPECT_FALSE(services.queued.empty());
}

}  // namespace
}  // namespace vantor
