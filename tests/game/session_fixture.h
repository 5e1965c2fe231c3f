// A play session's surroundings for the session tests: a game root with the
// sample core data (and the test's own played items) and the sample
// scripts, the player records, the registry, a front end and flow services
// that record what the play asks of them, and every global a play touches
// put back around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "core/bases/play_owned_objects.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "entities/kind_play_steps.h"
#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/flow_services_absent.h"
#include "game/flow/game_object.h"
#include "game/play/play_field.h"
#include "game/play/play_phase.h"
#include "game/play/play_front_end_absent.h"
#include "game/scoring/play_results.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "online/services/play_reports.h"
#include "platform/maths/random.h"
#include "platform/system/service_registry.h"
#include "support/floating_texts_view.h"
#include "render/passes/play_passes.h"
#include "render/passes/render_workers.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"
#include "sound/frontend/sound_layer.h"
#include "support/request_doubles.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"
#include "tools/sample_scripts.h"

namespace vantor::testing {

using Strings = std::vector<std::string>;

// Each override appends a line to calls in the order the play makes them, so a test can compare a
// whole sequence at once. The two online notices and the state word clears are counted instead and
// do not appear in that sequence.
class SessionFrontEnd : public AbsentPlayFrontEnd {
 public:
  void front_end_pause_open() override { calls.push_back("pause_open"); }
  void action_dispatch_event(int32_t event) override { calls.push_back("event " + std::to_string(event)); }
  void resume_panel_open() override { calls.push_back("resume_panel"); }
  void ui_overlay_stage_reset() override { calls.push_back("overlay_reset"); }
  // Keeps the pair the play hands over so that route can call it later, as the UI would. A null
  // routine is logged as "handler_removed", which lets a test tell an uninstall from an install.
  void ui_input_handler_set(void* o, UiHandlerRoutine r) override {
    object = o;
    routine = r;
    calls.push_back(r ? "handler" : "handler_removed");
  }
  void text_panel_create_empty() override { calls.push_back("text_panel"); }
  // The float is left out of the record: entry 3 with flag 1 gives "intro 3 1" whatever its value.
  void play_intro_panel_show(int32_t entry, uint8_t flag, float) override {
    calls.push_back("intro " + std::to_string(entry) + " " + std::to_string(flag));
  }
  void end_screen_open() override { calls.push_back("end_screen"); }
  void play_notice_show() override { calls.push_back("play_notice"); }
  void online_alone_notice() override { ++alone; }
  void online_team_empty_notice() override { ++team_empty; }
  void action_callbacks_register() override { calls.push_back("callbacks"); }
  void action_table_invoke(int32_t action, int32_t argument) override {
    calls.push_back("action " + std::to_string(action) + " " + std::to_string(argument));
  }
  // Counted apart from calls, so a test that compares exact sequences need not list these clears.
  void action_state_word_clear() override { ++word_clears; }
  void ui_overlay_show(int32_t kind) override { calls.push_back("overlay " + std::to_string(kind)); }
  void frontend_header_show() override { calls.push_back("header"); }

  // Routes an event the way the UI manager hands it to its input handler.
  int32_t route(uint32_t flags, int32_t count = 0, float time = 0.0f) {
    UiInputEvent e;
    ui_event_set(e, flags, count, time);
    // With no routine installed the result is -1, so a test can route an event after the handler
    // is removed without calling through a null pointer.
    return routine ? routine(object, nullptr, 1, &e) : -1;
  }
  // The calls since the last look, then forgets them.
  Strings take() {
    Strings out;
    out.swap(calls);
    return out;
  }

  Strings calls;
  void* object = nullptr;
  UiHandlerRoutine routine = nullptr;
  int word_clears = 0;
  uint32_t alone = 0;
  uint32_t team_empty = 0;
};

// The queries answer from the public fields, which a test sets before the step that reads them;
// the actions append to calls. Track starts and the pass samples have lists of their own, which
// take leaves alone.
class SessionFlowServices : public AbsentFlowServices {
 public:
  void friends_list_refresh(int32_t user) override { calls.push_back("friends " + std::to_string(user)); }
  uint32_t user_signin_level(int32_t) override { return signin_level; }
  // Samples the active render passes at the moment of the call. Reading them after the play
  // returns could show a later value.
  void field_falloff_first_start() override { passes_at_first_wave.push_back(render_passes_active_get()); }
  void platform_play_presence(int32_t slot) override { calls.push_back("presence " + std::to_string(slot)); }
  void user_slots_send_mode(int32_t mode) override { calls.push_back("mode " + std::to_string(mode)); }
  // The restart flag follows the name, so track "a" with restart 1 is stored as "a 1". An empty
  // name still leaves an entry, with a leading space.
  void sound_track_start(const char* name, uint8_t restart) override {
    tracks.push_back(std::string(name) + " " + std::to_string(restart));
  }
  void platform_request_after_play(int32_t slot) override {
    calls.push_back("after_play " + std::to_string(slot));
  }
  void online_session_end() override { calls.push_back("session_end"); }
  void* online_session_object() override { return session_object; }
  void session_leave(void*) override { calls.push_back("session_leave"); }
  uint8_t session_layer_enough_members(int32_t, int32_t) override { return enough_members; }
  uint8_t session_object_flag_bit11(void*) override { return flag_bit11; }
  void session_time_broadcast(void*) override { calls.push_back("time_broadcast"); }
  void session_start_once(void*) override { calls.push_back("session_start_once"); }
  float session_clock_seconds() override { return clock; }
  uint8_t session_end_flag_get(void*) override { return session_ending; }
  uint32_t session_layer_member_count() override { return members; }
  // The cast back from void* holds because member_list is filled with ParticipantRecord pointers.
  // A pointer to any other type put there would be read as a record.
  ParticipantRecord* session_member_participant(void* member) override {
    return static_cast<ParticipantRecord*>(member);
  }
  void session_participants_sync(ParticipantRecord**) override { calls.push_back("participants_sync"); }
  // The number is cut to a whole one, towards zero: 12.9 is recorded as 12, so tests cannot tell
  // fractions apart here.
  void message_element_show(const char* text, float number, uint8_t style, uint8_t title) override {
    calls.push_back(std::string("message ") + text + " " + std::to_string(int(number)) + " " + std::to_string(style) +
                    " " + std::to_string(title));
  }
  // The members are the participant records themselves.
  std::vector<void*> session_members() override { return member_list; }
  // member_states runs parallel to member_list: entry i is the state of member i, so a test fills
  // both to the same length. A member that is not in the list reads as state 0.
  uint32_t session_member_state(void* member) override {
    for (size_t i = 0; i < member_list.size(); ++i)
      if (member_list[i] == member) return member_states[i];
    return 0;
  }
  // Names come from the position in member_list, so the first record is "player 0" and reordering
  // the list renames the players. A record outside the list gets an empty name.
  std::string participant_member_name(const ParticipantRecord* record) override {
    for (size_t i = 0; i < member_list.size(); ++i)
      if (member_list[i] == record) return "player " + std::to_string(i);
    return {};
  }
  Strings take() {
    Strings out;
    out.swap(calls);
    return out;
  }

  Strings calls;
  Strings tracks;
  std::vector<uint8_t> passes_at_first_wave;
  uint32_t signin_level = 0;
  void* session_object = nullptr;
  uint8_t enough_members = 0;
  uint8_t flag_bit11 = 0;
  float clock = 0.0f;
  uint8_t session_ending = 0;
  uint32_t members = 0;
  std::vector<void*> member_list;
  std::vector<uint32_t> member_states;
};

// The core file's played items the session tests add past the sample's.
// Well past them, so the sample's own keys can grow.
inline constexpr uint32_t kZeroThresholdItem = tools::kSampleExtraItemKey + 100, kClosedItem = kZeroThresholdItem + 1,
                          kOptionItem = kZeroThresholdItem + 2, kNoScriptItem = kZeroThresholdItem + 3;
inline constexpr uint32_t kNoRecordId = 999;

// Each item changes just the fields its case is about and keeps the sample defaults for the rest.
// The keys run from kZeroThresholdItem to three above it and must differ from those of the rule
// items, because SetUp puts both sets into one core file.
inline std::vector<tools::SamplePlayItem> session_test_items() {
  tools::SamplePlayItem zero;
  zero.key = kZeroThresholdItem;
  zero.thresholds = {0, 0, 0};
  zero.track = "";
  zero.objective = 1;
  tools::SamplePlayItem closed;
  closed.key = kClosedItem;
  closed.closed = 1;
  tools::SamplePlayItem option;
  option.key = kOptionItem;
  option.option = 1;
  tools::SamplePlayItem no_script;
  no_script.key = kNoScriptItem;
  no_script.name = "no_such_play.lvl";
  return {zero, closed, option, no_script};
}

// SetUp builds the data root and points the globals at this object's members; TearDown takes those
// pointers back before the members are destroyed. A test then brackets its play with open_play and
// close_play, and reads what happened from front, services and sounds.
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before anything is loaded or installed, so the test does not depend on what earlier
    // tests in the process left behind.
    reset_globals();
    ASSERT_TRUE(test::game_root_mount(dir.path()));
    std::vector<tools::SamplePlayItem> items = tools::rule_play_items();
    for (const tools::SamplePlayItem& item : session_test_items()) items.push_back(item);
    // The core file and the script have to be on disk before data_start below, which loads from
    // the mounted root.
    const std::vector<uint8_t> core = tools::core_file(1, items).write();
    dir.write("data/core.flsk", core);
    for (const tools::ScriptFile& f : tools::sample_script_files())
      if (f.path == "scripts/sample_play.lua") dir.write(f.path, f.text);
    ASSERT_TRUE(data_start());
    // The registry is made once and is not destroyed in TearDown, so later tests in the process
    // share it. That is why TearDown checks that the slots are empty.
    if (!service_registry) service_registry_create();
    record_set_construct(records);
    player_record_set_install(&records);
    profile_store_register(&records);
    play_front_end_set(&front);
    flow_services_set(&services);
    state_manager_construct(manager);
    // The manager gets a plain state owned by the fixture, and is published through state_manager
    // only once it is complete.
    manager.current = &current;
    state_manager = &manager;
  }
  void TearDown() override {
    // A slot left set would hand the next test a stale service. After open_play, a test that skips
    // close_play is reported here, since play_rules_slot still holds its session.
    for (uint32_t slot : {game_service_slot, play_rules_slot, script_service_slot})
      EXPECT_EQ(service_registry_get(slot), nullptr) << "slot " << slot << " left set";
    // The state is a member of the fixture and not the manager's to dispose of, so it is unhooked
    // before the manager is destroyed.
    manager.current = nullptr;
    state_manager_destroy(manager);
    state_manager = nullptr;
    // These globals point at members of this fixture. GoogleTest builds a new fixture object for
    // each test, so a pointer left here would dangle once this one is gone.
    flow_services_set(nullptr);
    play_front_end_set(nullptr);
    profile_store_register(nullptr);
    player_record_set_install(nullptr);
    data_stop();
    test::game_root_unmount();
    reset_globals();
    // Has to follow reset_globals, which publishes this fixture's sound layer again. In the other
    // order the global would keep pointing at a destroyed member.
    sound_layer_published = nullptr;
    sound_game_side_reset();
    test::clear_main_jobs();
  }
  // Called at both ends of a test, so it must work before the data is loaded and after it is
  // stopped. A new global that a play changes needs its reset here, or its value carries over into
  // the next test.
  void reset_globals() {
    play_phase_block_reset();
    // The title seeds the game's generator at start; the appear burst draws from it.
    mt19937_seed(&game_random(), 1);
    play_state().participants.clear();
    play_state_reset_global();
    script_game_vars = ScriptGameVars{};
    flow_globals_reset();
    action_queue_clear(action_queue_get());
    // Triggers are marked only while a layer is published; this one never
    // starts a worker.
    sound_game_side_reset();
    sound_layer_published = &sound_layer;
    // Clears the two lists that take does not empty. The calls lists are left as they are, so a
    // test that calls this midway still finds its earlier calls.
    services.tracks.clear();
    services.passes_at_first_wave.clear();
    floating_texts_reset();
    render_play_calls_clear();
    last_play_results_free();
    play_owned_objects_clear();
    play_field_kind_name.clear();
    camera_focus = Vec4{};
    render_worker_hold = 0;
    end_countdown_hold = 0;
    // The game object outlives the test, so the fields a play reads are put back one by one;
    // fields not named here keep their values.
    GameObject* game = game_object_get();
    game->variant_word = 0;
    game->direct_start = 0;
    for (uint8_t& b : game->flag_bytes) b = 0;
  }

  // Sets the phase the play runs in.
  void set_phase(int32_t p) { play_phase_block().play_phase = p; }
  int32_t phase() const { return play_phase_block().play_phase.load(); }
  // A started and entered session, registered as the state holds it.
  PlaySessionObject* open_play(int32_t data_id, uint8_t start_flag = 0) {
    // The caller owns the returned session and gives it back through close_play.
    auto* s = new PlaySessionObject;
    PlayStartRequest request;
    request.data_id = data_id;
    request.entry_id = 0;
    request.start_flag = start_flag;
    play_session_start(s, &request);
    // Registered between start and enter: code that enter runs can find the session through the
    // slot, while during start the slot does not hold it yet.
    service_registry_set(play_rules_slot, s);
    play_session_enter(s);
    return s;
  }
  // The state's exit.
  void close_play(PlaySessionObject* s) {
    // The slot still names the session during teardown and deletion, so code they run can look it
    // up. It is emptied last, and s must not be used after this call.
    play_session_teardown(s);
    play_session_delete(s, 1);
    service_registry_set(play_rules_slot, nullptr);
  }
  // The ids triggered since the last clear, in id order.
  static std::vector<uint32_t> sounds() {
    std::vector<uint32_t> out;
    // The table holds a mark per id, not a count: ids 7, 3 and 7 triggered in that order come back
    // as {3, 7}.
    for (uint32_t id = 0; id < uint32_t(kSoundIdCount); ++id)
      if (sound_trigger_tables.triggered[id]) out.push_back(id);
    return out;
  }
  // Call this between two steps to see the second step's sounds alone; marks otherwise add up from
  // the start of the test.
  static void clear_sounds() {
    for (uint8_t& t : sound_trigger_tables.triggered) t = 0;
  }

  test::TempDir dir;
  SoundLayer sound_layer;
  test::TestRequestServices request_services_double;
  PlayerRecordSet records;
  SessionFrontEnd front;
  SessionFlowServices services;
  GameStateManager manager;
  GameState current;
};

}  // namespace vantor::testing
