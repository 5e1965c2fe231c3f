// The play session object: construction and destruction, the accessors,
// the team match events (peers' out-of-range values dropped), the team
// progress and the stage-count text.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "core/objects/hashes.h"
#include "core/text/message_texts.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"
#include <lua.hpp>

#include "core/bases/entity_script_bridge.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/entity/entity.h"
#include "script/host/entity_bridge.h"
#include "game/scoring/event_channels.h"
#include "game/play/play_constants.h"
#include "game/spawn/entity_factory.h"
#include "game/world/removal_queue.h"
#include "platform/threads/broadcast_listener.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

namespace pc = play_constants;
using testing::SessionFixture;
using testing::Strings;

// The receivers are run members (a table {in_run = true}): they keep no
// loop sound.
struct RunMemberTable {
  // The table is left on top of the Lua stack on purpose, because the next ScriptedEntity built on
  // this state takes it from there. One table serves one entity, so a test that builds a second
  // one must push another table first.
  RunMemberTable() {
    state = luaL_newstate();
    lua_newtable(state);
    lua_pushboolean(state, 1);
    lua_setfield(state, -2, "in_run");
    entity_script_bridge_set(&script_entity_bridge());
  }
  // The bridge pointer is set globally rather than per state, so it is reset here to keep a later
  // test from finding one that this fixture installed.
  ~RunMemberTable() {
    entity_script_bridge_set(nullptr);
    lua_close(state);
  }
  lua_State* state;
};

class PlaySessionTest : public SessionFixture {
 protected:
  // Entities declared as locals in a test body are destroyed before the fixture, so the Lua state
  // they were built on is still open at that point.
  RunMemberTable run_member_table;
};

const Vec4 kOrigin{0.0f, 0.0f, 0.0f, 1.0f};

// Sums the entries of channels A, B and C. Channel D is not part of the count, so a change there
// would go unnoticed by the tests that compare it.
size_t channel_entries() {
  return event_channel(EventChannel::A).size() + event_channel(EventChannel::B).size() +
         event_channel(EventChannel::C).size();
}

TEST_F(PlaySessionTest, ASessionStartsWithItsDefaultsAndUndoesWhatItsConstructionDid) {
  // Taken as a baseline, since the count need not be zero before the session exists. The checks
  // below are relative to it: one more while the session lives, the same again after its deletion.
  const uint32_t listeners = request_listener_count();
  // Set to a nonzero value beforehand, so the 0 expected at the end of the test must have been
  // written during the session's construction, life or deletion.
  end_countdown_hold = 1;
  auto* s = new PlaySessionObject;
  EXPECT_EQ(s->name, "");
  EXPECT_EQ(s->threshold_top, 1000000u);
  EXPECT_EQ(s->threshold_middle, 500000u);
  EXPECT_EQ(s->threshold_low, 250000u);
  EXPECT_EQ(s->seconds_left_shown, 11);
  EXPECT_EQ(s->delayed_spawn_timer, pc::kFieldScale);
  EXPECT_EQ(s->pending_bonus_time, 0.0f);
  EXPECT_EQ(s->mode_id, 0);
  EXPECT_EQ(s->sound_track, nullptr);
  EXPECT_EQ(s->script_context, nullptr);
  EXPECT_EQ(s->play_field, nullptr);
  EXPECT_EQ(s->team_receiver, nullptr);
  for (ParticipantRecord* p : s->participants) EXPECT_EQ(p, nullptr);
  EXPECT_NE(s->participant_spawner, nullptr);
  // An assertion rather than an expectation, because the next two checks dereference the link.
  ASSERT_NE(s->shared_link, nullptr);
  EXPECT_EQ(s->shared_link->owner, s);
  EXPECT_NE(s->shared_link->flags & session_constants::kFlagReplicating, 0);
  EXPECT_EQ(s->stats_object.constructed, 1);
  // The input handler is the session's, and the session is listed.
  EXPECT_EQ(front.take(), Strings{"handler"});
  EXPECT_EQ(front.object, s);
  EXPECT_EQ(request_listener_count(), listeners + 1);
  // The three team events, each under the complement of its name's CRC.
  MethodTypeMap* map = static_map_get();
  for (const char* name : {pc::kObjectiveEventName, pc::kTeamHitEventName, pc::kTeamStageEventName}) {
    // The lookup takes the address of its key, so the complemented CRC has to be held in a named
    // variable.
    const uint32_t id = ~crc32_string(name);
    ASSERT_NE(map_find_value(map, &id), nullptr) << name;
  }
  // Counted once the first session has made its registrations. The same number is expected with a
  // second session alive and again after both are gone, so entries are neither doubled by another
  // session nor withdrawn by a deletion.
  const size_t entries = channel_entries();

  // A second session while the first lives registers nothing again.
  auto* second = new PlaySessionObject;
  EXPECT_EQ(channel_entries(), entries);
  play_session_delete(second, 1);

  play_session_delete(s, 1);
  // The earlier take() emptied the record, so these are only the later calls: the second session's
  // handler going in, its removal, then the first session's removal.
  EXPECT_EQ(front.take(), (Strings{"handler", "handler_removed", "handler_removed"}));
  EXPECT_EQ(front.routine, nullptr);
  EXPECT_EQ(request_listener_count(), listeners);
  EXPECT_EQ(end_countdown_hold, 0);
  EXPECT_EQ(channel_entries(), entries);
}

TEST_F(PlaySessionTest, AccessorsKeepTheTeamTablesAndTheThresholdTiers) {
  PlaySessionObject s;
  stage_size_set(&s, 1, 9, 42);
  EXPECT_EQ(stage_size_get(&s, 1, 9), 42);
  // Each team's row holds ten stages, so team 1, stage 9 lies at 1 * 10 + 9 = 19 from the start.
  // Stage 9 is the last valid index.
  EXPECT_EQ(&s.stage_size[1][9] - &s.stage_size[0][0], 19);  // team-major
  team_remaining_set(&s, 1, 3);
  team_stage_set(&s, 0, 4);
  team_stage_count_set(&s, 1, 7);
  EXPECT_EQ(team_remaining_get(&s, 1), 3);
  EXPECT_EQ(team_stage_get(&s, 0), 4);
  EXPECT_EQ(team_stage_count_get(&s, 1), 7);
  // Tiers 0, 1 and 2 go from the lowest threshold to the highest. A tier outside that range, on
  // either side, gets the top one.
  for (const auto& [tier, expected] : std::vector<std::pair<int32_t, uint32_t>>{
           {0, 250000}, {1, 500000}, {2, 1000000}, {3, 1000000}, {-1, 1000000}})
    EXPECT_EQ(award_threshold_get(&s, tier), expected) << tier;
  EXPECT_EQ(objective_any_done(&s), 0);
  // One team's flag is enough for the query to answer 1.
  s.objective_done[1] = 1;
  EXPECT_EQ(objective_any_done(&s), 1);
}

// Queuing the script's current entity for removal leaves the session no
// pointer to it; queuing another entity keeps it.
TEST_F(PlaySessionTest, QueuingTheCurrentEntityForRemovalClearsIt) {
  PlaySessionObject s;
  // The session is a local, so the slot must be emptied again before the test returns, or the
  // registry would keep the address of a dead object.
  service_registry_set(play_rules_slot, &s);
  auto* current = new ScriptedEntity(&kOrigin, run_member_table.state);
  lua_newtable(run_member_table.state);  // the construction took the first table
  lua_pushboolean(run_member_table.state, 1);
  lua_setfield(run_member_table.state, -2, "in_run");
  auto* other = new ScriptedEntity(&kOrigin, run_member_table.state);
  s.team_receiver = current;
  // The other entity goes first, while the pointer is still set. In the reverse order the pointer
  // would already be null and this half of the rule would not be tested.
  entity_queue_removal(other);
  EXPECT_EQ(s.team_receiver, current);
  // The pointer must be cleared at the moment of queuing. The check comes before the flush, so
  // clearing it only when the queue is processed would fail here.
  entity_queue_removal(current);
  EXPECT_EQ(s.team_receiver, nullptr);
  entity_removal_flush();
  service_registry_set(play_rules_slot, nullptr);
}

TEST_F(PlaySessionTest, ObjectiveEventsSetTheOnlineEndAndAnnounceOnlyTheFirstTime) {
  PlaySessionObject s;
  ScriptedEntity receiver(&kOrigin, run_member_table.state);
  s.team_receiver = &receiver;
  script_game_vars.limited_respawn = 1;
  // A first event with flag 0 announces nothing but starts the online end.
  on_objective_message(&s, 0, 1);
  EXPECT_EQ(script_game_vars.online_end_started, 1);
  EXPECT_TRUE(live_messages().empty());
  // The same team's event with flag 1 still announces nothing, because the end was already started
  // by the event before it. It does leave the team's objective marked as done.
  on_objective_message(&s, 1, 1);
  EXPECT_TRUE(live_messages().empty());
  EXPECT_EQ(s.objective_done[1], 1);

  // Putting the end back to not started lets the next event count as the first one again. Team 0's
  // event then produces the single message, and team 1's event right after it adds no second.
  script_game_vars.online_end_started = 0;
  on_objective_message(&s, 1, 0);  // the local team (record 0's team 0)
  on_objective_message(&s, 1, 1);
  ASSERT_EQ(live_messages().size(), 1u);
  EXPECT_EQ(live_messages()[0].text, get_message_text(pc::kTextObjectiveOurs));
  // A peer's team outside 0 and 1 changes nothing.
  script_game_vars.online_end_started = 0;
  // The value 2 is the first one past the two teams, and 0xFFFFFFFF would be -1 if read as signed,
  // so both ends of a range check are covered. The flag was reset above so that an accepted event
  // would show.
  on_objective_message(&s, 1, 2);
  on_objective_message(&s, 1, 0xFFFFFFFFu);
  EXPECT_EQ(script_game_vars.online_end_started, 0);
}

TEST_F(PlaySessionTest, TeamHitsCountDownWhatRemainsAndTellTheLocalSidesReceiver) {
  PlaySessionObject s;
  ScriptedEntity receiver(&kOrigin, run_member_table.state);
  s.team_remaining[0] = 1;
  // The count goes from 1 to 0 although there is no receiver, so the handler has to cope with a
  // null pointer and still update the team's count.
  on_team_hit_message(&s, 0, 7);  // no receiver yet
  EXPECT_EQ(s.team_remaining[0], 0);
  on_team_hit_message(&s, 0, 8);
  EXPECT_EQ(s.team_remaining[0], 0);  // stays at 0
  s.team_receiver = &receiver;
  receiver.spawn_timer = 0.0f;  // spawned in: hits flash it
  on_team_hit_message(&s, 0, 9);
  EXPECT_EQ(receiver.counter_b, 2);
  // Reset so that a hit passed on by mistake in the next two calls would show. Team 5 lies outside
  // the two-team tables and must be dropped before it is used as an index.
  receiver.counter_b = 0;
  on_team_hit_message(&s, 1, 10);  // the other side: not told
  on_team_hit_message(&s, 5, 11);
  EXPECT_EQ(receiver.counter_b, 0);
}

TEST_F(PlaySessionTest, StageEventsOfTheOtherTeamAnnounceTheStagesLeft) {
  ParticipantRecord peer;
  // The entry points at a local record, which is why the participants are cleared at the end of
  // the test. With record 0 on team 0, team 1 is the other side here.
  play_state().participants[1] = &peer;  // single-record play
  const struct {
    int32_t count;
    uint32_t stage;
    const char* text;  // null: no announcement
    int32_t sound;     // -1: none
  } rows[] = {
      {5, 4, "one", 182}, {5, 2, "419 3", 180}, {12, 0, "419 12", -1}, {5, 5, nullptr, -1}, {5, 9, nullptr, -1},
  };
  for (const auto& r : rows) {
    // A new session per row keeps team state from carrying over. The messages and sounds live
    // outside the session, so they are cleared by hand.
    PlaySessionObject s;
    s.team_stage_count[1] = r.count;
    s.stage_size[1][r.stage] = 6;
    floating_texts_reset();
    clear_sounds();
    on_team_stage_message(&s, 1, r.stage, 3);
    EXPECT_EQ(s.team_stage[1], int32_t(r.stage));
    // The remaining count is taken from the size stored for the new stage, 6, and not from the
    // event's last value, 3.
    EXPECT_EQ(s.team_remaining[1], 6);
    if (r.text) {
      ASSERT_EQ(live_messages().size(), 1u) << r.stage;
      char expected[256];
      // Only "one" and null are told apart in the row's text. For any other text the expected
      // message is rebuilt from count and stage, so the digits written in the row are not
      // compared.
      if (std::string(r.text) == "one") {
        std::snprintf(expected, sizeof expected, "%s", get_message_text(pc::kTextOneStageLeft));
      } else {
        stage_count_text_format(expected, sizeof expected, get_message_text(pc::kTextStagesLeft),
                                r.count - int32_t(r.stage));
      }
      EXPECT_EQ(live_messages()[0].text, expected);
    } else {
      EXPECT_TRUE(live_messages().empty()) << r.count << " " << r.stage;
    }
    EXPECT_EQ(sounds(), r.sound < 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{uint32_t(r.sound)});
  }
  // After an objective is done, or for the local team, nothing is announced.
  PlaySessionObject s;
  ScriptedEntity receiver(&kOrigin, run_member_table.state);
  s.team_receiver = &receiver;
  s.team_stage_count[1] = 5;
  // Team 0 being done is enough to silence the stage event of team 1. The second call is for the
  // local team, which has no announcement but does reach the receiver.
  s.objective_done[0] = 1;
  floating_texts_reset();
  on_team_stage_message(&s, 1, 2, 3);
  on_team_stage_message(&s, 0, 2, 4);
  EXPECT_TRUE(live_messages().empty());
  EXPECT_EQ(receiver.stages_left, 0);  // its one stage ended
  // Out-of-range peer values leave every field alone.
  on_team_stage_message(&s, 1, 10, 5);
  // Stage 10 is one past a row of ten and team 2 one past the two teams. Team 1 therefore keeps
  // stage 2 from the accepted event above.
  on_team_stage_message(&s, 2, 1, 5);
  EXPECT_EQ(s.team_stage[1], 2);
  play_state().participants.clear();
}

TEST_F(PlaySessionTest, TheStageCountTextTakesOneIntegerAndStaysInItsBuffer) {
  const struct {
    const char* format;
    size_t size;
    const char* out;
  } rows[] = {
      {"%d stages left", 64, "7 stages left"}, {"left: %i", 64, "left: 7"},  {"%d of %d", 64, "7 of %d"},
      {"%s and %n", 64, "%s and %n"},          {"100%% %d", 64, "100% 7"},    {"%d stages left", 6, "7 sta"},
      {"%", 64, "%"},                           {nullptr, 64, ""},
  };
  // Only the first integer conversion is replaced, so a second %d is copied as it stands. %s and
  // %n are copied too, since acting on them would need a pointer argument that is not there. A
  // size of 6 leaves five characters and the terminator, giving "7 sta", and a null format gives
  // an empty string.
  for (const auto& r : rows) {
    char out[64];
    // Filling the buffer leaves no zero byte in it, so the comparison depends on the terminator
    // that the function writes itself.
    std::memset(out, 'x', sizeof out);
    stage_count_text_format(out, r.size, r.format, 7);
    EXPECT_STREQ(out, r.out) << (r.format ? r.format : "null");
  }
}

TEST_F(PlaySessionTest, TeamProgressIsTheShareOfTheStagesDone) {
  PlaySessionObject s;
  s.team_stage_count[0] = 3;
  s.stage_size[0][0] = 10;
  s.stage_size[0][1] = 20;
  s.stage_size[0][2] = 30;
  s.team_stage[0] = 1;
  s.team_remaining[0] = 5;
  // The sizes add up to 10 + 20 + 30 = 60. In stage 1 the 5 still remaining count in place of that
  // stage's 20, and stage 2 adds its full 30, so 35 of 60 are left and the progress is about
  // 0.417.
  EXPECT_NEAR(team_progress_fraction(&s, 0), 1.0f - 35.0f / 60.0f, 1e-6f);
  // In the last stage with nothing remaining, 0 of 60 is left, and the result is exactly 1.
  s.team_stage[0] = 2;
  s.team_remaining[0] = 0;
  EXPECT_EQ(team_progress_fraction(&s, 0), 1.0f);
  // Stages of no size while something remains: no division by zero.
  s.team_stage_count[1] = 2;
  s.team_remaining[1] = 4;
  EXPECT_EQ(team_progress_fraction(&s, 1), 0.0f);
}

TEST_F(PlaySessionTest, TheLocalTeamsObjectiveIsMarkedAndSentThroughItsChannel) {
  PlaySessionObject s;
  // Team 2 has no slot in the objective table, so marking must leave both flags at 0 rather than
  // write past them.
  play_state().records[0].team = 2;
  objective_mark_local_team(&s);
  EXPECT_EQ(objective_any_done(&s), 0);
  play_state().records[0].team = 1;
  objective_mark_local_team(&s);
  EXPECT_EQ(s.objective_done[1], 1);

  // Outside single-record play nothing is sent.
  objective_message_send(&s);
  EXPECT_EQ(script_game_vars.online_end_started, 0);
  ParticipantRecord peer;
  play_state().participants[1] = &peer;
  objective_message_send(&s);  // applied here as on every machine
  EXPECT_EQ(script_game_vars.online_end_started, 1);
  EXPECT_EQ(s.objective_done[1], 1);
  play_state().participants.clear();
}

TEST_F(PlaySessionTest, AScriptsSpawnEventMakesTheEntityOnArrivalAndAShortOneNothing) {
  PlaySessionObject s;
  entity_kinds_register();
  // The walk ends at the node whose owner is null, which serves as the list's end marker.
  auto entities = [] {
    size_t n = 0;
    for (ObjectListNode* node = entity_list().next; node->owner; node = node->next) ++n;
    return n;
  };
  const size_t before = entities();
  const Vec4 at{5, 6, 7, 1};
  EXPECT_TRUE(play_spawn_event_post(&s, &at, 45));  // applied here as on every machine
  ASSERT_EQ(entities(), before + 1);
  Entity* made = nullptr;
  // Keeps the last node's owner, which relies on new entities being added at the end of the list.
  for (ObjectListNode* node = entity_list().next; node->owner; node = node->next)
    made = static_cast<Entity*>(node->owner);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->position.x, 5.0f);
  EXPECT_EQ(made->position.z, 7.0f);
  EXPECT_FALSE(play_spawn_event_post(nullptr, &at, 45));
  const uint32_t id = ~crc32_string(pc::kSpawnEventName);
  NamedEntry* entry = map_find_value(static_map_get(), &id);
  ASSERT_NE(entry, nullptr);
  // The full payload is a Vec4 of 16 bytes followed by two 4-byte words. With 20 bytes the last
  // word is absent, and the handler must create nothing from the part that did arrive.
  std::vector<uint8_t> shortened(20, 0);  // one word short of the 24 bytes
  MessageStream reader = MessageStream::reader(shortened.data(), shortened.size());
  entry->invoke(&s, &reader);
  EXPECT_EQ(entities(), before + 1);
  // Deleted only after the last count, which still includes it, and before the kind table is
  // cleared.
  delete made;
  entity_kind_table_clear();
}

TEST_F(PlaySessionTest, ReceivedEventsAreDroppedWhenShortOrMeantForAnotherObject) {
  PlaySessionObject s;
  const uint32_t id = ~crc32_string(pc::kTeamStageEventName);
  NamedEntry* entry = map_find_value(static_map_get(), &id);
  ASSERT_NE(entry, nullptr);
  s.team_stage_count[0] = 4;
  // The bytes are passed by value so that they outlive the reader that points into them. The
  // returned room is what was left unread; 0 means the whole message was consumed, which has to
  // hold for dropped events too, or leftover bytes would be taken for the next message.
  auto deliver = [&](Destructible* target, std::vector<uint8_t> bytes) {
    MessageStream reader = MessageStream::reader(bytes.data(), bytes.size());
    entry->invoke(target, &reader);
    return reader.room();
  };
  // Team 1, stage 2, value 3, little-endian.
  const std::vector<uint8_t> good = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  EXPECT_EQ(deliver(&s, good), 0u);
  EXPECT_EQ(s.team_stage[1], 2);
  EXPECT_EQ(deliver(&s, {1, 0, 0, 0, 3, 0, 0, 0}), 0u);  // short: consumed, dropped
  EXPECT_EQ(s.team_stage[1], 2);
  EXPECT_EQ(deliver(&s, {1, 0, 0, 0, 10, 0, 0, 0, 3, 0, 0, 0}), 0u);  // stage 10
  EXPECT_EQ(s.team_stage[1], 2);
  // The handler receives a general base pointer, so it has to establish that the target is a
  // session before touching team fields. Stage 3 is a valid value, so applying it to the session
  // by mistake would change the 2 checked below.
  SharedObject other;  // no session behind it
  deliver(&other, {1, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0});
  deliver(nullptr, {1, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0});
  EXPECT_EQ(s.team_stage[1], 2);
}

// Keeps the bytes a send hands to the local application.
class CapturingHandle : public EventHandle {
 public:
  // The copy is made before the base call, because reading moves the position forward and the
  // unread range would then be gone. The base call still runs, so the registered function is
  // invoked as usual.
  bool apply(MessageStream* reader) override {
    bytes.assign(reader->begin + reader->position, reader->begin + reader->end);
    return EventHandle::apply(reader);
  }
  std::vector<uint8_t> bytes;
};

// Global because the handlers are plain functions whose addresses serve as event keys, so they
// cannot capture a local.
struct Heard {
  std::vector<uint32_t> words;
} g_heard;
void heard_a(Destructible*, uint8_t flag, uint32_t team) { g_heard.words = {flag, team}; }
void heard_b(Destructible*, uint32_t team, uint32_t value) { g_heard.words = {team, value}; }
void heard_c(Destructible*, uint32_t team, uint32_t stage, uint32_t value) { g_heard.words = {team, stage, value}; }
// The floats are kept as bit patterns, so the comparison is exact; -2.0f, for example, must come
// back as 0xC0000000.
void heard_d(Destructible*, const Vec4& v, uint32_t argument, uint32_t time) {
  g_heard.words = {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z),
                   std::bit_cast<uint32_t>(v.w), argument, time};
}

TEST_F(PlaySessionTest, EventPayloadsAreLittleEndianAndReadBackWhole) {
  PlaySessionObject owner;
  // Each row gives the bytes on the wire and the words the handler should hear. In channel A the
  // flag takes a single byte with no padding after it, 5 bytes in all, and in channel C 258 is
  // 0x0102 and so goes out as 2, 1, 0, 0.
  const struct {
    EventChannel channel;
    std::function<bool(EventHandle*)> send;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> words;
  } rows[] = {
      {EventChannel::A, [](EventHandle* h) { return event_send_a(h, 1, 0x01020304u); }, {1, 4, 3, 2, 1},
       {1, 0x01020304u}},
      {EventChannel::B, [](EventHandle* h) { return event_send_b(h, 1, 0xA0B0C0D0u); },
       {1, 0, 0, 0, 0xD0, 0xC0, 0xB0, 0xA0}, {1, 0xA0B0C0D0u}},
      {EventChannel::C, [](EventHandle* h) { return event_send_c(h, 0, 9, 258); },
       {0, 0, 0, 0, 9, 0, 0, 0, 2, 1, 0, 0}, {0, 9, 258}},
      {EventChannel::D, [](EventHandle* h) { return event_send_d(h, Vec4{1.0f, -2.0f, 0.5f, 0.0f}, 7, 0x01020304u); },
       {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F, 0, 0, 0, 0, 7, 0, 0, 0, 4, 3, 2, 1},
       {0x3F800000u, 0xC0000000u, 0x3F000000u, 0, 7, 0x01020304u}},
  };
  for (const auto& r : rows) {
    CapturingHandle h;
    h.channel = r.channel;
    h.kind = 1;  // any key but the null one
    h.owner_stamp = &owner;
    // The key must be the function whose parameters match the channel, since the payload is
    // decoded and passed on according to the channel.
    h.event_key = r.channel == EventChannel::A   ? reinterpret_cast<const void*>(&heard_a)
                  : r.channel == EventChannel::B ? reinterpret_cast<const void*>(&heard_b)
                  : r.channel == EventChannel::C ? reinterpret_cast<const void*>(&heard_c)
                                                 : reinterpret_cast<const void*>(&heard_d);
    g_heard.words.clear();
    EXPECT_TRUE(r.send(&h));
    EXPECT_EQ(h.bytes, r.bytes);
    EXPECT_EQ(g_heard.words, r.words);
  }
  // A null handle sends nothing; one without a stamp consumes and calls nothing.
  EventHandle null_handle;
  // A null object gives a null handle even though an owner and a function are supplied, and the
  // send reports this by returning false.
  event_handle_a(&null_handle, nullptr, &owner, &heard_a);
  EXPECT_FALSE(event_send_a(&null_handle, 1, 1));
  CapturingHandle unstamped;
  unstamped.kind = 1;
  unstamped.event_key = reinterpret_cast<const void*>(&heard_a);
  g_heard.words.clear();
  // The payload is still built and handed to apply, as the captured size shows. Only the call to
  // the function is left out when there is no stamp.
  event_send_a(&unstamped, 1, 1);
  EXPECT_TRUE(g_heard.words.empty());
  EXPECT_EQ(unstamped.bytes.size(), kEventPayloadA);
}

}  // namespace
}  // namespace vantor
