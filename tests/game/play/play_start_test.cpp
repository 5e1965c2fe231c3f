// Play start over the played item's record (one that resolves, one that
// does not), the start requests, and enter play over the flow ids, the
// sign-in levels, the variant word and the progress entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/records/player_record_play.h"
#include "data/records/progress_tables.h"
#include "entities/participants/participant.h"
#include "game/data/data_records.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "platform/system/service_registry.h"
#include "script/host/script_host.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

namespace pc = play_constants;
using testing::SessionFixture;
using testing::Strings;

// start() runs only the play start, so a test that needs the entered state calls
// play_session_enter itself, and end() must follow, since nothing else here frees the session.
class PlayStartTest : public SessionFixture {
 protected:
  // Makes the session on the heap, because end() passes it to play_session_delete. The request is
  // a local that is gone on return. The check is an EXPECT since gtest's fatal asserts cannot be
  // used in a function that returns a value.
  PlaySessionObject* start(int32_t data_id, uint8_t start_flag = 0, int32_t entry = 3) {
    auto* s = new PlaySessionObject;
    PlayStartRequest request;
    request.data_id = data_id;
    request.entry_id = entry;
    request.start_flag = start_flag;
    EXPECT_EQ(play_session_start(s, &request), 1);
    return s;
  }
  // Teardown comes first because it still works on the session that the delete then takes. The
  // caller's pointer must not be used after this, so the checks that follow an end() look at
  // globals.
  void end(PlaySessionObject* s) {
    play_session_teardown(s);
    play_session_delete(s, 1);
  }
};

TEST_F(PlayStartTest, AResolvingItemNamesTheSessionRunsItsScriptAndGivesItsValues) {
  PlaySessionObject* s = start(int32_t(tools::kCoreItemA));
  EXPECT_EQ(s->name, tools::kSampleItemName);
  EXPECT_EQ(s->data_id, int32_t(tools::kCoreItemA));
  EXPECT_EQ(s->entry_id, 3);
  EXPECT_EQ(s->mode_id, tools::kSamplePlayMode);
  ASSERT_NE(s->sound_track, nullptr);
  EXPECT_STREQ(s->sound_track, tools::kSamplePlayTrack);
  EXPECT_EQ(s->threshold_top, tools::kSamplePlayThresholds[0]);
  EXPECT_EQ(s->threshold_middle, tools::kSamplePlayThresholds[1]);
  EXPECT_EQ(s->threshold_low, tools::kSamplePlayThresholds[2]);
  EXPECT_EQ(s->objective_mode, 0);
  EXPECT_EQ(s->open_flag, 1);
  EXPECT_EQ(s->start_flag, 0);
  // The context is registered and the item's script ran: its settings table
  // gave the round its rules.
  ASSERT_NE(s->script_context, nullptr);
  // The registry and the session hold the same pointer, which is why the slot has to be emptied
  // when the session goes.
  EXPECT_EQ(service_registry_get(game_service_slot), s->script_context);
  EXPECT_NE(service_registry_get(script_service_slot), nullptr);
  EXPECT_EQ(script_game_vars.game_mode, 2);
  EXPECT_EQ(script_game_vars.time_allowance, tools::kSamplePlaySeconds);
  EXPECT_EQ(s->delayed_spawn_pending, 0);
  end(s);
  // The session is gone by now, so what can be seen of the teardown is that both slots are empty.
  // A pointer left here would be found by the next play.
  EXPECT_EQ(service_registry_get(game_service_slot), nullptr);
  EXPECT_EQ(service_registry_get(script_service_slot), nullptr);
}

TEST_F(PlayStartTest, AnItemThatDoesNotResolveKeepsTheDefaults) {
  // No record under the key, and a key whose block is a plain table item.
  for (int32_t id : {int32_t(testing::kNoRecordId), int32_t(tools::kCoreItemB)}) {
    PlaySessionObject* s = start(id);
    EXPECT_EQ(s->name, "unnamed") << id;
    // The three defaults halve from one to the next: 1000000, 500000, 250000. An item without a
    // usable record must leave them as they are.
    EXPECT_EQ(s->threshold_top, 1000000u);
    EXPECT_EQ(s->threshold_middle, 500000u);
    EXPECT_EQ(s->threshold_low, 250000u);
    EXPECT_EQ(s->mode_id, 0);
    EXPECT_EQ(s->sound_track, nullptr);
    EXPECT_EQ(s->open_flag, 0);  // not written
    // The script context does not depend on the record: it is made even when there is no item to
    // take values from.
    EXPECT_NE(s->script_context, nullptr);
    end(s);
  }
}

TEST_F(PlayStartTest, RecordValuesAreCopiedAsTheyAre) {
  // A threshold of 0 in the record stays 0 and is not taken as missing, which would give the
  // default 250000. For the closed item an open flag of 0 alone would prove little, since an item
  // that does not resolve leaves 0 as well, so the threshold is checked beside it.
  const struct {
    uint32_t id;
    uint32_t low;
    uint8_t objective, open;
  } rows[] = {
      {testing::kZeroThresholdItem, 0, 1, 1},
      {testing::kClosedItem, tools::kSamplePlayThresholds[2], 0, 0},
  };
  for (const auto& r : rows) {
    PlaySessionObject* s = start(int32_t(r.id));
    EXPECT_EQ(s->threshold_low, r.low) << r.id;
    EXPECT_EQ(s->objective_mode, r.objective) << r.id;
    EXPECT_EQ(s->open_flag, r.open) << r.id;
    end(s);
  }
}

TEST_F(PlayStartTest, TheStartFlagPicksTheRequestAndTheRecordArmsTheDelayedSpawn) {
  ParticipantRecord peer;
  // The peer is among the participants while the start flag is 0, and the second start has flag 1
  // with no participants. A start that took the peer as the sign of a shared play would queue the
  // wrong request.
  play_state().participants[7] = &peer;
  records.records[0].set_u8(rec::one_shot_armed, 1);
  // Empties the job queue, so that the one body counted below is the one this start queued.
  test::clear_main_jobs();
  PlaySessionObject* local = start(int32_t(tools::kCoreItemA), 0);
  std::vector<std::string> bodies = test::queued_bodies();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(test::builder_of(bodies[0]), 8);
  EXPECT_EQ(local->delayed_spawn_pending, 1);
  end(local);

  // The map holds a pointer to a local record. The peer, the armed word and the queued job are all
  // taken back before the second start, which expects no pending spawn and a single new body.
  play_state().participants.clear();
  records.records[0].set_u8(rec::one_shot_armed, 0);
  test::clear_main_jobs();
  // A session's match marks its game begun.
  static int session_word = 0;
  // The word only lends its address: the fake services need some session object that is not null.
  services.session_object = &session_word;
  services.take();
  PlaySessionObject* shared = start(int32_t(tools::kCoreItemA), 1);
  const Strings calls = services.take();
  // Searches the whole list, so other calls and their order are left open here.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "session_start_once"), calls.end());
  services.session_object = nullptr;
  bodies = test::queued_bodies();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(test::builder_of(bodies[0]), 11);
  EXPECT_EQ(shared->start_flag, 1);
  EXPECT_EQ(shared->delayed_spawn_pending, 0);
  end(shared);
}

TEST_F(PlayStartTest, EnterPlayReportsThePlayByFlowAndSignInAndShowsTheIntro) {
  // Flow 2 at sign-in 3 reports presence and mode 5. At sign-in 2 presence is still reported but
  // the broadcast is dropped. Flow 4 never reports presence, and at sign-in 0 it reports nothing
  // at all. Flows 0 and 7 go the way of flow 1.
  const struct {
    uint32_t flow;
    uint32_t signin;
    bool presence;
    int32_t mode;  // -1: no broadcast
    bool intro;
  } rows[] = {
      {1, 3, true, 1, true},   {2, 3, true, 5, true},  {3, 3, true, 6, true},   {4, 3, false, 3, false},
      {5, 3, true, 1, true},   {6, 3, true, 2, false}, {0, 3, true, 1, true},   {7, 3, true, 1, true},
      {2, 2, true, -1, true},  {4, 0, false, -1, false},
  };
  for (const auto& r : rows) {
    reset_globals();
    flow_id = r.flow;
    services.signin_level = r.signin;
    // The service calls are emptied before the start and not again before the enter, so the list
    // compared below covers both: a start that reported something itself would fail the row.
    services.take();
    front.take();
    PlaySessionObject* s = start(int32_t(tools::kCoreItemA));
    // Drops the front end calls of the start, so that the first one seen below belongs to the
    // enter.
    front.take();
    EXPECT_EQ(play_session_enter(s), 1);
    // The lists are compared whole, so presence must come before the mode and nothing may stand
    // between or after them.
    Strings expected;
    if (r.presence) expected.push_back("presence 0");
    if (r.mode >= 0) expected.push_back("mode " + std::to_string(r.mode));
    EXPECT_EQ(services.take(), expected) << "flow " << r.flow << " sign-in " << r.signin;
    Strings ui = front.take();
    // This has to stop the test, since front() and back() on an empty list are undefined.
    ASSERT_FALSE(ui.empty());
    EXPECT_EQ(ui.front(), "text_panel");
    // Compares two truth values, so a row without an intro fails if the intro is shown last.
    EXPECT_EQ(ui.back() == "intro 3 1", r.intro) << "flow " << r.flow;
    EXPECT_EQ(phase(), kPhaseRunning);
    EXPECT_EQ(s->enter_flag, 0);
    EXPECT_EQ(s->enter_scale, 1.0f);
    EXPECT_EQ(s->bonus_value, tools::kSampleBonusValue);
    EXPECT_NE(play_field_shape.get(), nullptr);
    // The session only borrows the field that play_field_shape holds. Both must name the same
    // object, and the end of the play empties the holder.
    EXPECT_EQ(s->play_field, play_field_shape.get());
    EXPECT_EQ(services.tracks, Strings{std::string(tools::kSamplePlayTrack) + " 1"});
    // take() does not empty the track list, so it is cleared by hand or the next row would see two
    // tracks.
    services.tracks.clear();
    EXPECT_EQ(render_play_calls().focus_applied, 1u);
    end(s);
    EXPECT_EQ(play_field_shape.get(), nullptr);
  }
}

TEST_F(PlayStartTest, TheFieldsFirstWaveStartsWithNoRenderPassRunning) {
  // The second entry's field set-up primes the passes.
  for (int i = 0; i < 2; ++i) {
    PlaySessionObject* s = start(int32_t(tools::kCoreItemA));
    play_session_enter(s);
    end(s);
  }
  // The comparison also fixes the count: one first wave for each of the two plays, both with the
  // passes off.
  EXPECT_EQ(services.passes_at_first_wave, (std::vector<uint8_t>{0, 0}));
}

TEST_F(PlayStartTest, AVariantTwoPlaySuspendsItselfOnEntry) {
  for (uint32_t flow : {1u, 4u, 6u}) {
    reset_globals();
    flow_id = flow;
    game_object_get()->variant_word = 2;
    // Puts an action in the queue beforehand, so that the count of 0 below shows that the entry
    // emptied it.
    action_queue_append(action_queue_get(), 9, 0);
    PlaySessionObject* s = start(int32_t(tools::kCoreItemA));
    front.take();
    play_session_enter(s);
    EXPECT_EQ(phase(), kPhaseHeld) << flow;
    const Strings ui = front.take();
    // The event is the last call even in flow 1, where a plain play would end with the intro.
    EXPECT_EQ(ui.back(), "event 69") << flow;
    EXPECT_EQ(action_queue_count(action_queue_get()), 0);
    end(s);
  }
}

TEST_F(PlayStartTest, EnterPlayMarksThePlayedEntryAndSetsTheChoice) {
  PlayerRecord& r = records.records[0];
  r.set_i32(rec::selected_upgrade_entry, 2);  // choice a
  r.set_i32(rec::selected_profile_entry, 4);  // choice b
  r.set_u32(PlayerRecord::upgrade(5), 3);     // an option word of 3
  const struct {
    uint32_t id;
    int32_t table, item;
    bool marked;
    int32_t choice;
  } rows[] = {
      {tools::kCoreItemA, 0, 1, true, 2},
      {tools::kCoreItemA, 0, 99, false, 2},         // no such entry: the table stays, the choice is set
      {testing::kOptionItem, 0, 1, true, -1},       // the item does not offer the choice
      {testing::kNoRecordId, 0, 1, true, 2},        // no record to test: the choice stays
  };
  // Rebuilding the records wipes the choices and the option word, so each row writes them again
  // before the start. The reference r stays good because the records are rebuilt in place.
  for (const auto& row : rows) {
    reset_globals();
    record_set_construct(records);
    r.set_i32(rec::selected_upgrade_entry, 2);
    r.set_i32(rec::selected_profile_entry, 4);
    r.set_u32(PlayerRecord::upgrade(5), 3);
    selected_table = row.table;
    selected_item = row.item;
    PlaySessionObject* s = start(int32_t(row.id));
    play_session_enter(s);
    // Reads table 0, item 1 whatever the row selected. For item 99 this shows that a miss does not
    // mark a neighbour instead.
    const ProgressEntry e = progress_entry_get(r, 0, 1);
    EXPECT_EQ(e.u8(pent::extra_flag), row.marked ? 1 : 0) << row.id << " " << row.item;
    if (row.marked) {
      // The two references cross over: ref_a takes the profile entry (4) and ref_b the upgrade
      // entry (2).
      EXPECT_EQ(e.i32(pent::ref_a), 4);
      EXPECT_EQ(e.i32(pent::ref_b), 2);
    }
    EXPECT_EQ(script_game_vars.script_choice, row.choice) << row.id << " " << row.item;
    end(s);
  }
  // Without an option word of 1 or 3 the choice is not offered.
  reset_globals();
  // The rebuilt records have no option word of 3 any more. The item is the one that gave choice 2
  // above, so the -1 comes from the missing word alone.
  record_set_construct(records);
  r.set_i32(rec::selected_upgrade_entry, 2);
  PlaySessionObject* s = start(int32_t(tools::kCoreItemA));
  play_session_enter(s);
  EXPECT_EQ(script_game_vars.script_choice, -1);
  end(s);
}

TEST_F(PlayStartTest, TheShopsChosenItemGoesIntoThePlaySaveWhereThePlayItemBlocksIt) {
  PlayerRecord& r = records.records[0];
  const struct {
    uint32_t id;
    int32_t chosen;
    int32_t choice;
  } rows[] = {
      {tools::kCoreItemA, -1, 2},       // nothing chosen: the record's choice
      {tools::kCoreItemA, 4, 5},        // item 4 sets choice 5
      {tools::kCoreItemA, 1, 1},
      {testing::kOptionItem, 4, -1},    // the play item blocks the player's items
  };
  for (const auto& row : rows) {
    reset_globals();
    record_set_construct(records);
    // The record alone would give choice 2, so a result of 5 or 1 can only come from the chosen
    // item.
    r.set_i32(rec::selected_upgrade_entry, 2);
    r.set_u32(PlayerRecord::upgrade(5), 3);
    chosen_item_id = row.chosen;
    // A launch word of 0 keeps this a plain play. With the block launch mode the option would
    // replace the chosen item.
    script_game_vars.script_vars_word = 0;
    PlaySessionObject* s = start(int32_t(row.id));
    play_session_enter(s);
    // The local player joins after the start: the item waits for it.
    const Vec4 origin{0.0f, 0.0f, 0.0f, 1.0f};
    // The world owns it and frees it at the end of the play.
    play_state().entries[0].participant_link = new Participant(&origin, "player");
    play_chosen_item_apply();
    EXPECT_EQ(script_game_vars.script_choice, row.choice) << row.id << " " << row.chosen;
    // No row gives 7, so the value still standing after the second call shows that the item was
    // not applied again.
    script_game_vars.script_choice = 7;
    play_chosen_item_apply();
    EXPECT_EQ(script_game_vars.script_choice, 7) << "applied once";
    // The link goes before the end of the play, as the world frees the participant there and the
    // entry would be left pointing at it.
    play_state().entries[0].participant_link = nullptr;
    end(s);
  }
  // The chosen item is a global and the last row leaves 4 in it; -1 stands for nothing chosen.
  chosen_item_id = -1;
}

// A block the block menu launched brings its option in place of the shop's
// item, even where the play item would block the player's items.
TEST_F(PlayStartTest, ABlockLaunchesOptionGoesIntoThePlay) {
  // The shop's item is 1 in all rows and would give choice 1, so the first row, with option 4
  // giving 5, shows that the option wins. The last item gave -1 for the same item 4 when it came
  // from the shop.
  const struct {
    uint32_t id;
    int32_t option;
    int32_t choice;
  } rows[] = {{tools::kCoreItemA, 4, 5}, {tools::kCoreItemA, 1, 1}, {testing::kOptionItem, 4, 5}};
  for (const auto& row : rows) {
    reset_globals();
    record_set_construct(records);
    chosen_item_id = 1;
    // The option comes in through the same variable that the resulting choice goes out by, so it
    // has to be written before the start and the enter.
    script_game_vars.script_choice = row.option;
    script_game_vars.script_vars_word = kScriptLaunchModeBlock;
    PlaySessionObject* s = start(int32_t(row.id));
    play_session_enter(s);
    EXPECT_EQ(script_game_vars.script_vars_word, 0u) << "the launch word is spent";
    const Vec4 origin{0.0f, 0.0f, 0.0f, 1.0f};
    play_state().entries[0].participant_link = new Participant(&origin, "player");
    play_chosen_item_apply();
    EXPECT_EQ(script_game_vars.script_choice, row.choice) << row.id << " " << row.option;
    play_state().entries[0].participant_link = nullptr;
    end(s);
  }
  chosen_item_id = -1;
}

TEST_F(PlayStartTest, TheCameraFocusStaysWhenAnObjectivePlayHoldsTheRenderWorker) {
  // The focus is held back only when both conditions meet: kZeroThresholdItem has objective mode 1
  // and the worker is held. Either one alone still applies it once.
  const struct {
    uint32_t id;
    uint8_t hold;
    uint32_t applied;
  } rows[] = {{testing::kZeroThresholdItem, 1, 0}, {testing::kZeroThresholdItem, 0, 1}, {tools::kCoreItemA, 1, 1}};
  for (const auto& r : rows) {
    reset_globals();
    render_worker_hold = r.hold;
    PlaySessionObject* s = start(int32_t(r.id));
    play_session_enter(s);
    EXPECT_EQ(render_play_calls().focus_applied, r.applied) << r.id << " " << int(r.hold);
    // An item without a track starts none.
    EXPECT_EQ(services.tracks.size(), r.id == testing::kZeroThresholdItem ? 0u : 1u);
    services.tracks.clear();
    end(s);
  }
}

}  // namespace
}  // namespace vantor
