/*
 * Answers the player records' questions about the game by forwarding each to the data store, the
 * game object, the running statistics or the online services. The class adds no data members of
 * its own, so what its methods return follows the state of those owners at the moment of the call.
 * Parameter lookups go through shared_params and then resolve a handle inside the block, and
 * either step may come back null. Absent data is reported as an empty optional, a null pointer or
 * 0, depending on the method. The free functions at the top hold the lookups that the methods of
 * like name wrap.
 */
#include "game/services/record_services.h"

#include <cstring>

#include "game/flow/award_check.h"
#include "game/flow/constants.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "game/data/data_store.h"
#include "game/flow/game_object.h"
#include "game/scoring/stats_record.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "online/catalogue/record_catalogue.h"
#include "online/leaderboards/leaderboard_tasks.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "platform/threads/timer.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"
#include "sound/frontend/sound_track.h"

namespace vantor {

namespace {

// Asked for at each use, with no pointer to the block kept between calls. The result can be null,
// so every caller tests it before reading a field.
const SharedParams* shared_params() { return static_cast<const SharedParams*>(global_params_get()); }

// The find's return value is not needed here, as h itself receives the handle. Callers must test
// for null, which is how an unknown id shows.
const ProfileDefinitionRecord* profile_definition(uint32_t id) {
  DataHandle h;
  definition_handle_find(&h, id);
  return static_cast<const ProfileDefinitionRecord*>(data_handle_resolve(h));
}

}  // namespace

DataHandle* definition_handle_find(DataHandle* out, uint32_t id) { return data_handle_find_by_id_alt(out, id); }

int32_t upgrade_cost(uint32_t cost_id, uint32_t level) {
  const SharedParams* p = shared_params();
  const auto* list = p ? static_cast<const UpgradeCostList*>(data_handle_resolve(p->upgrade_costs)) : nullptr;
  if (!list || !list->costs.data) return 0;
  const auto* costs = static_cast<const UpgradeCost*>(list->costs.data);
  // The first definition with the id decides; a later one with the same id is never reached.
  for (uint32_t i = 0; i < list->costs.count; ++i) {
    if (costs[i].id != cost_id) continue;
    const auto* prices = static_cast<const uint32_t*>(costs[i].prices.data);
    // With three prices, level 2 gives the third and level 3 gives 0. A caller cannot tell a level
    // priced at 0 from one that has no price.
    return prices && level < costs[i].prices.count ? int32_t(prices[level]) : 0;
  }
  return 0;
}

const ThresholdTable* params_rank_table_get() {
  const SharedParams* p = shared_params();
  return p ? static_cast<const ThresholdTable*>(data_handle_resolve(p->rank_table)) : nullptr;
}

const ThresholdEntry* params_pick_threshold_entry(int32_t points) {
  const ThresholdTable* table = params_rank_table_get();
  return table != nullptr ? threshold_entry_pick(table, points) : nullptr;
}

// The vantor:: is needed: the member hides the free function of the same name, and an unqualified
// call would call itself without end.
uint64_t GameRecordServices::time_now() { return uint64_t(vantor::time_now()); }

uint64_t GameRecordServices::online_time_now() {
  const OnlineServices* online = online_services_existing();
  // The local clock is handed in along with the online time state, and alone is the answer while
  // no online services exist.
  return online ? vantor::online_time_now(online->online_time, time_now()) : time_now();
}

uint32_t GameRecordServices::game_mode_word() { return game_object_get()->option_word; }
// Any non-zero byte counts as set, not just 1.
bool GameRecordServices::game_timer_flag() {
  return game_object_get()->flag_bytes[flow_constants::kRecordTimerFlagByte] != 0;
}
bool GameRecordServices::game_flag_byte() { return game_object_get()->flag_bytes[flow_constants::kRecordFlagByte] != 0; }
int32_t GameRecordServices::flow_state_id() { return int32_t(flow_state_id_get()); }

void GameRecordServices::sound_volume_set_first(float volume) { vantor::sound_volume_set_first(volume); }
void GameRecordServices::sound_volume_set_second(float volume) { vantor::sound_volume_set_second(volume); }

// The award set in use, as the per-step check walks it.
void GameRecordServices::awards_after_load() { player_award_lines_collect(0); }
void GameRecordServices::statistics_items_evaluate() { player_award_lines_collect(0); }

void GameRecordServices::level_flags_or(uint32_t mask, uint32_t table, int32_t entry) {
  progress_change_mark(mask, table, entry);
}
// Event bits and change bits go into the same word, so its reader cannot tell which of the two
// calls set a bit.
void GameRecordServices::statistics_event_flags_or(uint32_t bits) { flags_or_into(bits, &stats_change_word); }
void GameRecordServices::statistics_change_flags_or(uint32_t bits) { flags_or_into(bits, &stats_change_word); }
void GameRecordServices::run_level_statistics_clear() { progress_change_words_clear(); }

std::optional<RecordParams> GameRecordServices::global_params() {
  const SharedParams* p = shared_params();
  // An empty result means the block is not there, which differs from a block whose prices are 0.
  if (!p) return std::nullopt;
  RecordParams out;
  out.charge_cap = p->charge_cap;
  out.initial_tokens = p->initial_tokens;
  for (uint32_t i = 0; i < 6; ++i) {
    out.unlock_price[i] = record_kind_value_get(&p->kinds, i);
    out.unlock_initial[i] = p->kinds.pairs[i].extra;
  }
  out.one_shot_price = p->one_shot_price;
  for (int i = 0; i < 6; ++i) out.consumable_prices[i] = p->economy.consumable_prices[i];
  return out;
}

// An empty result means there is no such table, while 0 means a table without items.
std::optional<uint32_t> GameRecordServices::params_table_levels(uint32_t table) {
  const ParamsTable* t = params_table_get(table);
  if (!t) return std::nullopt;
  return t->item_vector.size();
}

std::vector<SlotRegistryEntry> GameRecordServices::definition_registry() {
  std::vector<SlotRegistryEntry> out;
  const DataEntryList& list = data_store().lists[3];
  for (int32_t i = 0; i < list.count; ++i) {
    const auto* record = static_cast<const ProfileDefinitionRecord*>(list.entries[i].record);
    // An entry without a record is still listed, with mode 0, so position i here stays position i
    // of the store's list.
    out.push_back(SlotRegistryEntry{data_handle_block_id(list.entries[i].handle), record ? record->mode : uint8_t(0)});
  }
  return out;
}

std::optional<ProfileDefinition> GameRecordServices::definition_by_id(int32_t id) {
  const ProfileDefinitionRecord* r = profile_definition(uint32_t(id));
  if (!r) return std::nullopt;
  ProfileDefinition def;
  def.mode = r->mode;
  def.slot = r->slot;
  def.run_minutes = r->run_minutes;
  def.level_count = r->level_count;
  const auto* levels = static_cast<const KeyedRecord16*>(r->levels.records.data);
  // The null test sits in the loop condition: a definition without level records comes back with
  // an empty list, though level_count still holds the record's own figure.
  for (uint32_t i = 0; levels && i < r->levels.records.count; ++i)
    def.levels.push_back(ProfileDefinition::Level{levels[i].key, levels[i].words[1]});
  return def;
}

int32_t GameRecordServices::upgrade_cost(uint32_t cost_id, uint32_t level) { return vantor::upgrade_cost(cost_id, level); }

// Gives out the resolved address untyped, unlike definition_by_id, which copies the fields into a
// value the caller owns.
void* GameRecordServices::definition_data(uint32_t id) {
  DataHandle h;
  return data_handle_resolve(*definition_handle_find(&h, id));
}

int32_t GameRecordServices::rank_threshold_key(int32_t points) {
  const ThresholdEntry* e = params_pick_threshold_entry(points);
  // 0 stands both for a table that does not resolve and for points that reach no entry.
  return e ? e->key : 0;
}

void GameRecordServices::rank_thresholds_fire(void* argument, int32_t old_key, int32_t new_key, void* context) {
  // Without the table the change of key passes unreported; nothing is kept here to fire it later.
  if (const ThresholdTable* table = params_rank_table_get())
    threshold_entries_fire(table, argument, old_key, new_key, context);
}

std::vector<ItemDefinition> GameRecordServices::item_definitions() {
  std::vector<ItemDefinition> out;
  for (uint32_t i = 0; i < global_handle_table_count(); ++i) {
    DataHandle h;
    global_handle_table_get(&h, i);
    ItemDefinition item;
    // A handle that does not resolve leaves the item at its defaults.
    if (const auto* r = static_cast<const ItemDefinitionRecord*>(data_handle_resolve(h))) {
      item.resolves = true;
      item.second_resolves = data_handle_resolve(r->second) != nullptr;
      item.bit_index = r->bit_index;
      item.needs_unlock = r->needs_unlock;
    }
    // Pushed whether or not the handle resolved, so an item's index in the result equals its index
    // in the handle table.
    out.push_back(item);
  }
  return out;
}

StatsRecord* GameRecordServices::run_statistics() { return current_stats_get(); }

uint64_t GameRecordServices::catalogue_score_get(uint32_t table, int32_t entry) {
  RecordCatalogue* catalogue = get_record_catalogue();
  return catalogue ? entry_local_value(catalogue, int32_t(table), entry) : 0;
}

void GameRecordServices::catalogue_record_score(int32_t slot, uint32_t table, int32_t entry, uint64_t score) {
  catalogue_request_entry(get_record_catalogue(), slot, int32_t(table), entry, score);
}

void GameRecordServices::catalogue_queue_document(const std::string& json_text, uint64_t online_id, int32_t flag) {
  JsonDocument document;
  json_document_new_empty(document);
  // Text that does not parse is dropped without a sign to the caller, and no import job is posted.
  if (!json_document_parse(document, json_text.c_str(), json_text.size())) return;
  // Compared with 0 before narrowing: a flag of 256 cast straight to a byte would turn into 0.
  post_import_job(get_record_catalogue(), document, online_id, uint8_t(flag != 0));
}

uint32_t GameRecordServices::level_board_id_get(uint32_t table, int32_t entry) {
  return leaderboard_board_id(int32_t(table), entry);
}

void GameRecordServices::stats_write_score(int32_t user, uint32_t board, uint32_t table, int32_t entry,
                                           uint64_t score) {
  submit_score(user, board, int32_t(table), entry, int64_t(score));
}
void GameRecordServices::stats_upload_record(const PlayerRecord& record) {
  OnlineServices* services = online_services_existing();
  // The services are tested first, so the sign-in level is not asked for without them. Only level
  // 3 goes on to the upload; otherwise the call does nothing.
  if (!services || user_signin_level(online_game_services().active_user_slot()) != 3) return;
  // The document is only read from the record.
  online_progress_upload(services, const_cast<PlayerRecord*>(&record));
}

uint64_t GameRecordServices::player_online_id() {
  const OnlineServices* online = online_services_existing();
  return online ? online->online_id.value : 0;
}

void GameRecordServices::stats_submit_text(int32_t slot, const std::string& text) {
  if (!online_services_existing() || user_signin_level(online_game_services().active_user_slot()) != 3) return;
  send_friends_message(slot, text);
}

std::optional<DataBlock128> GameRecordServices::active_user_record() {
  // The slot is loaded once, so the block and its length below come from the same user.
  const UserRecord* user = get_user_record(play_phase_block().active_user_slot.load());
  if (!user) return std::nullopt;
  DataBlock128 block;
  // Copies the full fixed size whatever the identity's length, so the source block must be at
  // least as large as block.data; data_length says how much of it counts.
  std::memcpy(block.data, user->identity.block, sizeof block.data);
  block.data_length = user->identity.length;
  return block;
}

void GameRecordServices::stats_merge(uint8_t* record_statistics, StatsRecord* run) {
  // A null run is passed on as a null data pointer, as data() must not be called on it.
  vantor::stats_merge(record_statistics, run ? run->data() : nullptr);
}

GameRecordServices& game_record_services() {
  // Built on the first call and kept until the program ends, so the reference may be held.
  static GameRecordServices services;
  return services;
}

}  // namespace vantor
