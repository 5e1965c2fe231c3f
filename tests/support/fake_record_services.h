// A settable stand-in for the services the player records use: clock,
// parameter block, definitions, catalogue and recorders of what was sent.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "data/records/player_record_statistics.h"
#include "support/request_doubles.h"
#include "support/neutral_record_services.h"

namespace vantor::test {

// Answers the queries from public fields that a test sets beforehand, and notes the outgoing calls
// in vectors, counters and flag words for the test to read afterwards. Construction installs the
// object as the record services, so the code under test reaches it without being handed it. Keep
// one alive at a time, because the destructor sets the installed services to null whichever
// instance is in place.
class FakeRecordServices : public NeutralRecordServices {
 public:
  // The builders run for real; their requests wait on the job list.
  TestRequestServices request_services_double;

  // Jobs left waiting by earlier code would otherwise show up in requests().
  FakeRecordServices() {
    record_services_set(this);
    clear_main_jobs();
  }
  ~FakeRecordServices() override {
    // Uninstalled before the members go, so that no later call reaches a destroyed object.
    record_services_set(nullptr);
    clear_main_jobs();
  }

  uint64_t time_now() override { return now; }
  // Zero means "same as now": with online_now 0 both clocks give 1'700'000'000, with online_now 5
  // this one gives 5.
  uint64_t online_time_now() override { return online_now ? online_now : now; }
  uint32_t game_mode_word() override { return mode_word; }
  bool game_timer_flag() override { return timer_flag; }
  bool game_flag_byte() override { return flag_byte; }
  int32_t flow_state_id() override { return flow_id; }
  std::optional<RecordParams> global_params() override { return params; }
  // A table with no entry answers nullopt, not 0; a test that wants a level count of 0 has to
  // enter it.
  std::optional<uint32_t> params_table_levels(uint32_t t) override {
    auto it = table_levels.find(t);
    if (it == table_levels.end()) return std::nullopt;
    return it->second;
  }
  std::vector<SlotRegistryEntry> definition_registry() override { return registry; }
  std::optional<ProfileDefinition> definition_by_id(int32_t id) override {
    auto it = definitions.find(id);
    if (it == definitions.end()) return std::nullopt;
    return it->second;
  }
  int32_t upgrade_cost(uint32_t cost_id, uint32_t level) override { return cost; }
  // An empty std::function throws when called, so without a rank_key every score maps to key 0.
  int32_t rank_threshold_key(int32_t points) override { return rank_key ? rank_key(points) : 0; }
  void rank_thresholds_fire(void*, int32_t old_key, int32_t new_key, void*) override {
    rank_fires.emplace_back(old_key, new_key);
  }
  // An absent entry and a stored 0 both read as 0. The lookup uses find, so asking adds nothing to
  // the map.
  uint64_t catalogue_score_get(uint32_t t, int32_t n) override {
    auto it = catalogue.find({t, n});
    return it == catalogue.end() ? 0 : it->second;
  }
  // Leaves the catalogue map alone: catalogue_score_get goes on answering what the test put there,
  // even after a higher score is recorded.
  void catalogue_record_score(int32_t, uint32_t t, int32_t n, uint64_t score) override { recorded_scores.push_back(score); }
  void catalogue_queue_document(const std::string& text, uint64_t, int32_t) override { queued_documents.push_back(text); }
  void stats_upload_record(const PlayerRecord&) override { ++uploads; }
  // Keeps the pair (t, n) and drops the score.
  void stats_write_score(int32_t, uint32_t, uint32_t t, int32_t n, uint64_t score) override {
    written_scores.push_back({t, n});
  }
  void stats_submit_text(int32_t, const std::string& text) override { submitted_texts.push_back(text); }
  std::optional<DataBlock128> active_user_record() override { return user_record; }
  void sound_volume_set_first(float v) override { volume_first = v; }
  void sound_volume_set_second(float v) override { volume_second = v; }
  // Points into this object, so what a caller writes lands in run_stats, and the pointer lasts as
  // long as the fake.
  StatsRecord* run_statistics() override { return &run_stats; }
  // Bits gather over calls: masks 1 and then 4 leave 5. The two other arguments are not kept.
  void level_flags_or(uint32_t mask, uint32_t, int32_t) override { level_flags |= mask; }
  void statistics_event_flags_or(uint32_t bits) override { event_flags |= bits; }
  void statistics_change_flags_or(uint32_t bits) override { change_flags |= bits; }
  void stats_merge(uint8_t*, StatsRecord*) override { ++merges; }
  void run_level_statistics_clear() override { ++level_stat_clears; }

  // The requests the builders queued, as (builder number, body), in order.
  std::vector<std::pair<int, std::string>> requests() const {
    // Built afresh from the waiting jobs at each call, so clear_requests() empties it and nothing
    // has to be kept in step.
    std::vector<std::pair<int, std::string>> out;
    for (const std::string& body : queued_bodies()) out.emplace_back(builder_of(body), body);
    return out;
  }
  void clear_requests() { clear_main_jobs(); }
  int count_requests(int kind) const {
    int n = 0;
    for (auto& r : requests()) n += r.first == kind;
    return n;
  }

  uint64_t now = 1'700'000'000;
  uint64_t online_now = 0;
  uint32_t mode_word = 1;
  bool timer_flag = false;
  bool flag_byte = false;
  int32_t flow_id = 0;
  // Present by default; reset it to test the path where there is no parameter block.
  std::optional<RecordParams> params = RecordParams{};
  std::map<uint32_t, uint32_t> table_levels;
  std::vector<SlotRegistryEntry> registry;
  std::map<int32_t, ProfileDefinition> definitions;
  int32_t cost = 0;
  std::function<int32_t(int32_t)> rank_key;
  std::vector<std::pair<int32_t, int32_t>> rank_fires;
  std::map<std::pair<uint32_t, int32_t>, uint64_t> catalogue;
  std::optional<DataBlock128> user_record;
  StatsRecord run_stats;

  std::vector<uint64_t> recorded_scores;
  std::vector<std::string> queued_documents;
  std::vector<std::string> submitted_texts;
  std::vector<std::pair<uint32_t, int32_t>> written_scores;
  int uploads = 0;
  int merges = 0;
  int level_stat_clears = 0;
  // Stays at -1 until a setter runs, which tells a volume set to 0 from one never set.
  float volume_first = -1, volume_second = -1;
  uint32_t level_flags = 0, event_flags = 0, change_flags = 0;
};

}  // namespace vantor::test
