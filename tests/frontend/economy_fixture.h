// The profile entries' fixture: a toolkit, the active user's record set,
// and one entry definition {unlock 100 coins for 5 minutes, rush 30; level
// 1 for 200 coins, 10 minutes, rush 40; level 2 for 300, 20, rush 50}
// reached through the definition registry of the record services.
#pragma once

#include <array>

#include "data/formats/data_arena.h"
#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_wallet.h"
#include "data/records/profile_store.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/profile_entry_screen.h"
#include "game/data/data_records.h"
#include "game/data/data_store.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "platform/system/service_registry.h"
#include "script/script_game_vars.h"
#include "record_ui_fixture.h"
#include "support/fake_record_services.h"

namespace vantor::testing {

inline constexpr uint32_t kEntryDefinitionId = 77;
inline constexpr uint64_t kFixtureNow = 1'000'000;

class EntryRecordServices : public test::FakeRecordServices {
 public:
  EntryRecordServices() {
    levels_ = {{{0, {100, 5, 30}}, {1, {200, 10, 40}}, {2, {300, 20, 50}}}};
    record_.name_key = 9;
    record_.run_minutes = 5;
    record_.level_count = 3;
    record_.levels.records.data = levels_.data();
    record_.levels.records.count = uint32_t(levels_.size());
    ProfileDefinition def;
    def.run_minutes = 5;
    def.level_count = 3;
    def.levels = {{1, 10}, {2, 20}};
    definitions[int32_t(kEntryDefinitionId)] = def;
    now = kFixtureNow;
  }
  void* definition_data(uint32_t id) override { return id == kEntryDefinitionId ? &record_ : nullptr; }

 private:
  std::array<KeyedRecord16, 3> levels_{};
  ProfileDefinitionRecord record_{};
};

// A shared parameter block with the economy's terms, in slot 1 of a test
// arena while the object lives: consumables 5 to 30 rush, a refill of 5
// plays for 10 rush (badge 3), a continue for 4 rush over 10 seconds.
class EconomyParamsArena {
 public:
  EconomyParamsArena() {
    saved_arena_ = data_arena_get();
    saved_params_ = data_store().global_params;
    arena_.slots.assign(1, DataBlock{});
    arena_.slots[0].slot = 0;
    arena_.slots[0].data = &shared;
    shared_params_construct(&shared);
    shared.economy = EconomyParams{{5, 10, 15, 20, 25, 30}, 5, 10, 3, 4, 10};
    data_arena_set(&arena_);
    data_store().global_params = DataHandle{1, 1, 0};
  }
  ~EconomyParamsArena() {
    data_store().global_params = saved_params_;
    data_arena_set(saved_arena_);
  }
  SharedParams shared{};

 private:
  DataArena* saved_arena_ = nullptr;
  DataHandle saved_params_;
  DataArena arena_;
};

class EntryTest : public RecordUiTest {
 protected:
  void SetUp() override {
    RecordUiTest::SetUp();
    flow_globals_reset();
    selected_entry_index = 0;
    for (int i = 0; i < kProfileEntries; ++i) entry_set(i, 0, 0, 0);
  }
  void TearDown() override {
    ui_modal_clear();
    flow_globals_reset();
    RecordUiTest::TearDown();
  }
  uint8_t* entry(int i) { return record().at(PlayerRecord::profile(i)); }
  void entry_set(int i, uint32_t state, uint32_t level, uint64_t deadline) {
    store_be32(entry(i) + rec::pe_definition_id, kEntryDefinitionId);
    store_be32(entry(i) + rec::pe_state, state);
    store_be32(entry(i) + rec::pe_level, level);
    store_be64(entry(i) + rec::pe_deadline, deadline);
  }
  uint32_t state_of(int i) { return load_be32(entry(i) + rec::pe_state); }
  uint32_t level_of(int i) { return load_be32(entry(i) + rec::pe_level); }
  uint64_t deadline_of(int i) { return load_be64(entry(i) + rec::pe_deadline); }
  template <class T>
  static T* top() { return dynamic_cast<T*>(ui_modal_top()); }

  EntryRecordServices services;
  EconomyParamsArena economy;
};

// A play held by the front end: the play state cleared, a play session in
// the play-rules slot.
class HeldPlayTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    play_phase_block_reset();
    play_state_reset_global();
    script_game_vars = ScriptGameVars{};
    session = new PlaySessionObject;
    service_registry_set(play_rules_slot, session);
    hold();
  }
  void TearDown() override {
    service_registry_set(play_rules_slot, nullptr);
    delete session;
    play_phase_block_reset();
    play_state_reset_global();
    EntryTest::TearDown();
  }
  static void hold() { play_phase_block().play_phase = kPhaseHeld; }
  static int32_t phase() { return play_phase_block().play_phase.load(); }

  PlaySessionObject* session = nullptr;
};

}  // namespace vantor::testing
