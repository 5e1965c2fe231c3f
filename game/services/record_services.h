// The player records' view of the game: the data store's parameter block,
// definitions, upgrade costs, item definitions and rank table, the game
// object's mode word and flag bytes, and the running game's statistics.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "data/records/player_record_services.h"
#include "game/data/data_param_records.h"

namespace vantor {

// The block of the definition registry (the second keyed registry) whose id
// is `id`; the null handle when none is.
DataHandle* definition_handle_find(DataHandle* out, uint32_t id);
// The price of cost definition `cost_id` at `level` (from 0); 0 when no cost
// definition carries the id, the level is beyond its prices or the data is
// not loaded.
int32_t upgrade_cost(uint32_t cost_id, uint32_t level);
// The parameter block's rank threshold table, null while stale.
const ThresholdTable* params_rank_table_get();
// The level table's entry of the largest level whose threshold is at most
// the points; null while the table is stale or no entry qualifies.
const ThresholdEntry* params_pick_threshold_entry(int32_t points);

class GameRecordServices : public RecordServices {
 public:
  uint64_t time_now() override;
  // On the server's clock once the online services know it.
  uint64_t online_time_now() override;

  uint32_t game_mode_word() override;
  bool game_timer_flag() override;
  bool game_flag_byte() override;
  int32_t flow_state_id() override;

  std::optional<RecordParams> global_params() override;
  std::optional<uint32_t> params_table_levels(uint32_t table) override;
  std::vector<SlotRegistryEntry> definition_registry() override;
  std::optional<ProfileDefinition> definition_by_id(int32_t id) override;
  int32_t upgrade_cost(uint32_t cost_id, uint32_t level) override;
  void* definition_data(uint32_t id) override;
  int32_t rank_threshold_key(int32_t points) override;
  void rank_thresholds_fire(void* argument, int32_t old_key, int32_t new_key, void* context) override;
  std::vector<ItemDefinition> item_definitions() override;

  // The online records: the catalogue's best of an entry, a new best's
  // board row, the player's document into the catalogue.
  uint64_t catalogue_score_get(uint32_t table, int32_t entry) override;
  void catalogue_record_score(int32_t slot, uint32_t table, int32_t entry, uint64_t score) override;
  void catalogue_queue_document(const std::string& json_text, uint64_t online_id, int32_t flag) override;
  uint32_t level_board_id_get(uint32_t table, int32_t entry) override;
  void stats_write_score(int32_t user, uint32_t board, uint32_t table, int32_t entry, uint64_t score) override;
  // The record's progress documents to the service, for a player signed in
  // online.
  void stats_upload_record(const PlayerRecord& record) override;
  // The online services' id of the player (0 without them).
  uint64_t player_online_id() override;
  // The text to the user's friends, for a player signed in online.
  void stats_submit_text(int32_t slot, const std::string& text) override;
  // The identity block of the front end's user.
  std::optional<DataBlock128> active_user_record() override;

  // The statistics: the running game's record, its change words and the
  // progress entries' change words, and the award walk for slot 0.
  StatsRecord* run_statistics() override;
  void level_flags_or(uint32_t mask, uint32_t table, int32_t entry) override;
  void statistics_event_flags_or(uint32_t bits) override;
  void statistics_change_flags_or(uint32_t bits) override;
  void stats_merge(uint8_t* record_statistics, StatsRecord* run) override;
  void run_level_statistics_clear() override;
  void statistics_items_evaluate() override;
  void awards_after_load() override;

  void sound_volume_set_first(float volume) override;
  void sound_volume_set_second(float volume) override;
};

// The instance the title installs at start-up.
GameRecordServices& game_record_services();

}  // namespace vantor
