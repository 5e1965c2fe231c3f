// What the player records need from the layers above them (game flow, the
// data store, the online services, the sound front end, statistics). The game
// registers one implementation at start-up; until then neutral answers apply
// (the system clock, no parameters, no definitions, nothing online).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

class PlayerRecord;
class StatsRecord;

// The shared parameter block's fields used by the records.
struct RecordParams {
  uint32_t charge_cap = 0;
  uint32_t initial_tokens = 0;
  uint32_t unlock_price[6] = {};
  uint32_t unlock_initial[6] = {};
  int32_t one_shot_price = 0;
  int32_t consumable_prices[6] = {};  // in rush
};

// A profile definition block (found by id in the definition registry).
struct ProfileDefinition {
  uint8_t mode = 0;
  uint32_t slot = 0;
  uint32_t run_minutes = 0;
  uint32_t level_count = 0;
  struct Level {
    uint32_t level = 0;
    uint32_t wait_minutes = 0;
  };
  std::vector<Level> levels;
};

// One entry of the definition registry as the slot reset walks it.
struct SlotRegistryEntry {
  uint32_t id = 0;  // 0 when the entry's handle is stale
  uint8_t mode = 0;
};

// An item definition as any_item_available sees it.
struct ItemDefinition {
  bool resolves = false;
  bool second_resolves = false;
  uint32_t bit_index = 0;
  uint8_t needs_unlock = 0;
};

// The 128-byte data block at the start of a user record.
struct DataBlock128 {
  uint8_t data[128] = {};
  uint32_t data_length = 0;
};

class RecordServices {
 public:
  virtual ~RecordServices() = default;

  // Clocks: calendar seconds, and the same corrected to the server's clock.
  virtual uint64_t time_now() = 0;
  virtual uint64_t online_time_now() = 0;

  // Game object.
  virtual uint32_t game_mode_word() = 0;
  virtual bool game_timer_flag() = 0;
  virtual bool game_flag_byte() = 0;
  virtual int32_t flow_state_id() = 0;

  // Data store.
  virtual std::optional<RecordParams> global_params() = 0;
  // Level count of the parameter sub-table of a progress table; nullopt while stale.
  virtual std::optional<uint32_t> params_table_levels(uint32_t table) = 0;
  virtual std::vector<SlotRegistryEntry> definition_registry() = 0;
  virtual std::optional<ProfileDefinition> definition_by_id(int32_t id) = 0;
  virtual int32_t upgrade_cost(uint32_t cost_id, uint32_t level) = 0;
  // The data of the block the definition registry holds under the id; null
  // when none does or its handle is stale.
  virtual void* definition_data(uint32_t id) = 0;
  // The parameter block's rank threshold table: the key of the entry picked
  // for the points (0 when none qualifies or the table is stale), and the
  // actions of the entries whose keys lie in (old_key, new_key].
  virtual int32_t rank_threshold_key(int32_t points) = 0;
  virtual void rank_thresholds_fire(void* argument, int32_t old_key, int32_t new_key, void* context) = 0;
  virtual std::vector<ItemDefinition> item_definitions() = 0;

  // Online services, catalogue and score writer.
  virtual uint64_t catalogue_score_get(uint32_t table, int32_t entry) = 0;
  virtual void catalogue_record_score(int32_t slot, uint32_t table, int32_t entry, uint64_t score) = 0;
  // Takes its own copy of the document.
  virtual void catalogue_queue_document(const std::string& json_text, uint64_t online_id, int32_t flag) = 0;
  virtual uint64_t player_online_id() = 0;
  virtual uint32_t level_board_id_get(uint32_t table, int32_t entry) = 0;
  virtual void stats_upload_record(const PlayerRecord& record) = 0;
  virtual void stats_write_score(int32_t user, uint32_t board, uint32_t table, int32_t entry, uint64_t score) = 0;
  virtual void stats_submit_text(int32_t slot, const std::string& text) = 0;
  // The user record of the user controlling the front end, if any.
  virtual std::optional<DataBlock128> active_user_record() = 0;

  // Sound front end.
  virtual void sound_volume_set_first(float volume) = 0;
  virtual void sound_volume_set_second(float volume) = 0;

  // Statistics of the running game.
  virtual StatsRecord* run_statistics() = 0;
  virtual void level_flags_or(uint32_t mask, uint32_t table, int32_t entry) = 0;
  virtual void statistics_event_flags_or(uint32_t bits) = 0;
  virtual void statistics_change_flags_or(uint32_t bits) = 0;
  virtual void stats_merge(uint8_t* record_statistics, StatsRecord* run) = 0;
  virtual void run_level_statistics_clear() = 0;
  // Resolves the parameter block's item list and evaluates it for player
  // slot 0; nothing while either handle is stale.
  virtual void statistics_items_evaluate() = 0;
  // A record was loaded: the award set is evaluated for slot 0.
  virtual void awards_after_load() = 0;
};

// The registered services (the neutral answers until the game registers its
// own).
RecordServices& record_services();
void record_services_set(RecordServices* services);

}  // namespace vantor
