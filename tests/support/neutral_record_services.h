// The player records' services with nothing behind them: the system clock,
// no parameters, no definitions, nothing online. A test's double overrides
// only what it looks at.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/player_record_services.h"

namespace vantor::test {

// Lookups answer with an empty optional, an empty list, null or 0, and the recording calls drop
// what they are given. Code under test that dereferences run_statistics() or definition_data()
// without a null check needs a double that overrides them.
class NeutralRecordServices : public RecordServices {
 public:
  // Whole seconds since the system clock's epoch, the fraction cut off: 10.9 s gives 10. It is
  // wall time, so it can jump when the machine's clock is set; a test that compares times should
  // override it.
  uint64_t time_now() override {
    const auto t = std::chrono::system_clock::now().time_since_epoch();
    return uint64_t(std::chrono::duration_cast<std::chrono::seconds>(t).count());
  }
  // Goes through the virtual time_now(), so a double that overrides only that one moves both
  // clocks together.
  uint64_t online_time_now() override { return time_now(); }
  // The one fixed answer here that is not zero, false or empty.
  uint32_t game_mode_word() override { return 1; }
  bool game_timer_flag() override { return false; }
  bool game_flag_byte() override { return false; }
  int32_t flow_state_id() override { return 0; }
  std::optional<RecordParams> global_params() override { return std::nullopt; }
  std::optional<uint32_t> params_table_levels(uint32_t table) override { return std::nullopt; }
  std::vector<SlotRegistryEntry> definition_registry() override { return {}; }
  std::optional<ProfileDefinition> definition_by_id(int32_t id) override { return std::nullopt; }
  // Every level of every upgrade costs 0, so a test about spending has to override this.
  int32_t upgrade_cost(uint32_t cost_id, uint32_t level) override { return 0; }
  void* definition_data(uint32_t id) override { return nullptr; }
  // The same key for all points: going from 10 to 5000 gives 0 both times, so keys compared
  // through this never show a threshold crossed.
  int32_t rank_threshold_key(int32_t points) override { return 0; }
  void rank_thresholds_fire(void* argument, int32_t old_key, int32_t new_key, void* context) override {}
  std::vector<ItemDefinition> item_definitions() override { return {}; }
  uint64_t catalogue_score_get(uint32_t table, int32_t entry) override { return 0; }
  void catalogue_record_score(int32_t slot, uint32_t table, int32_t entry, uint64_t score) override {}
  void catalogue_queue_document(const std::string& json_text, uint64_t online_id, int32_t flag) override {}
  uint64_t player_online_id() override { return 0; }
  uint32_t level_board_id_get(uint32_t table, int32_t entry) override { return 0; }
  void stats_upload_record(const PlayerRecord& record) override {}
  void stats_write_score(int32_t user, uint32_t board, uint32_t table, int32_t entry, uint64_t score) override {}
  void stats_submit_text(int32_t slot, const std::string& text) override {}
  std::optional<DataBlock128> active_user_record() override { return std::nullopt; }
  void sound_volume_set_first(float volume) override {}
  void sound_volume_set_second(float volume) override {}
  StatsRecord* run_statistics() override { return nullptr; }
  void level_flags_or(uint32_t mask, uint32_t table, int32_t entry) override {}
  void statistics_event_flags_or(uint32_t bits) override {}
  void statistics_change_flags_or(uint32_t bits) override {}
  // Leaves the record's statistics bytes as they were and does not read run, which may be null as
  // run_statistics() returns it.
  void stats_merge(uint8_t* record_statistics, StatsRecord* run) override {}
  void run_level_statistics_clear() override {}
  void statistics_items_evaluate() override {}
  void awards_after_load() override {}
};

}  // namespace vantor::test
