/*
 * Creates, resets, checks and flushes the fixed-size player records held in a PlayerRecordSet. A
 * record starts from a default image, is filled for a new player by a reset, and gets its checksum
 * just before the save scheduler is asked to write it. Clock, definitions, parameters and uploads
 * come through a replaceable RecordServices object, with a neutral one standing in until another
 * is set. Changes reach storage through two marks: a dirty byte for each slot, which a flush
 * requires, and a pending mask, which picks the slots for profile_flush_pending.
 */
#include "data/records/player_record.h"

#include <chrono>
#include <cstring>
#include <new>

#include "core/objects/hashes.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_services.h"
#include "data/records/player_record_statistics.h"
#include "data/records/progress_tables.h"
#include "data/requests/json_requests.h"
#include "data/records/save_scheduler.h"

namespace vantor {

namespace {
uint64_t system_seconds() {
  auto t = std::chrono::system_clock::now().time_since_epoch();
  return uint64_t(std::chrono::duration_cast<std::chrono::seconds>(t).count());
}

// Before the game registers its own: the system clock, no parameters, no
// definitions, nothing online.
class NoRecordServices final : public RecordServices {
 public:
  uint64_t time_now() override { return system_seconds(); }
  uint64_t online_time_now() override { return time_now(); }
  uint32_t game_mode_word() override { return 1; }
  bool game_timer_flag() override { return false; }
  bool game_flag_byte() override { return false; }
  int32_t flow_state_id() override { return 0; }
  // An empty result makes profile_slot_reset fall back to a default RecordParams.
  std::optional<RecordParams> global_params() override { return std::nullopt; }
  // With no level count, profile_apply_loaded leaves the table's cursor as it was loaded.
  std::optional<uint32_t> params_table_levels(uint32_t table) override { return std::nullopt; }
  std::vector<SlotRegistryEntry> definition_registry() override { return {}; }
  std::optional<ProfileDefinition> definition_by_id(int32_t id) override { return std::nullopt; }
  int32_t upgrade_cost(uint32_t cost_id, uint32_t level) override { return 0; }
  void* definition_data(uint32_t id) override { return nullptr; }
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
  void stats_merge(uint8_t* record_statistics, StatsRecord* run) override {}
  void run_level_statistics_clear() override {}
  void statistics_items_evaluate() override {}
  void awards_after_load() override {}
};
NoRecordServices g_neutral_services;
// Both pointers are borrowed: nothing here deletes what they point to, so the objects must outlive
// their use.
RecordServices* g_services = nullptr;
PlayerRecordSet* g_save_data = nullptr;

void write_header_defaults(PlayerRecord& r) {
  r.set_u32(rec::format_version, kRecordFormatVersion);
  r.set_f32(rec::sound_volume_second, 1.0f);
  r.set_f32(rec::sound_volume_first, 1.0f);
  for (int i = 0; i < 3; ++i) r.set_u32(rec::unnamed_words + 4 * size_t(i), 0);
  r.set_i32(rec::credits, 0);
  r.set_u32(rec::last_table_points, 0);
  for (uint32_t t = 0; t < 10; ++t) {
    size_t c = PlayerRecord::cursor(t);
    r.set_u32(c + rec::cursor_reached_level, record_const::kNewRecordReachedLevels[t]);
    // Level 0 is selected when the table starts with a reached level above 0; otherwise the
    // selection is -1.
    r.set_i32(c + rec::cursor_selected_level, record_const::kNewRecordReachedLevels[t] > 0 ? 0 : -1);
    r.set_u8(c + rec::cursor_flag, 0);
  }
  r.set_i32(rec::selected_profile_entry, -1);
  r.set_i32(rec::selected_upgrade_entry, -1);
  r.set_u8(rec::one_shot_armed, 0);
  r.set_u8(rec::one_shot_fired, 0);
}
}  // namespace

// Setting null brings the neutral services back, so callers can use the reference without a test.
RecordServices& record_services() { return g_services ? *g_services : g_neutral_services; }
void record_services_set(RecordServices* services) { g_services = services; }

// The dirty, loaded and storage bytes of the slots are not touched here.
void record_set_construct(PlayerRecordSet& set) {
  set.pending_mask = 0;
  for (auto& r : set.records) profile_default_image(r);
}

void record_set_destroy(PlayerRecordSet& set) {
  for (int i = kRecordSlots - 1; i >= 0; --i) empty_function_b(set.records[size_t(i)].statistics());
}

void profile_mark_dirty(PlayerRecordSet& set, int slot) {
  if (slot >= 0 && slot < kRecordSlots) set.dirty[slot] = 1;
}
void profile_clear_dirty(PlayerRecordSet& set, int slot) {
  if (slot >= 0 && slot < kRecordSlots) set.dirty[slot] = 0;
}

PlayerRecordSet* save_data_construct(void* memory) {
  if (!memory) return nullptr;
  // The object is built in the caller's memory, which must be large enough and suitably aligned.
  // save_data_destruct ends the object but does not free that memory.
  auto* set = new (memory) PlayerRecordSet;
  record_set_construct(*set);
  return set;
}

void save_data_destruct(PlayerRecordSet* set) {
  if (!set) return;
  record_set_destroy(*set);
  set->~PlayerRecordSet();
}

PlayerRecordSet* player_record_set() { return g_save_data; }
void player_record_set_install(PlayerRecordSet* set) { g_save_data = set; }
// The set must not be null and the slot must be in range; player_record_of_slot tests both and
// answers null instead.
PlayerRecord* player_record_at(PlayerRecordSet* set, int32_t slot) { return &set->records[size_t(slot)]; }
PlayerRecord* player_record_of_slot(int32_t slot) {
  PlayerRecordSet* set = player_record_set();
  if (!set || slot < 0 || slot >= kRecordSlots) return nullptr;
  return &set->records[size_t(slot)];
}

void profile_default_image(PlayerRecord& r) {
  // Clearing comes first because the steps after it write the values that are not zero, such as a
  // definition id of -1 and a level of 1.
  r.bytes.fill(0);
  write_header_defaults(r);
  r.set_u32(rec::record_state, 0);
  r.set_u32(rec::item_mask, 0);
  r.set_u32(rec::reward_mask, 0);
  for (int i = 0; i < kProfileEntries; ++i) {
    size_t p = PlayerRecord::profile(i);
    r.set_i32(p + rec::pe_definition_id, -1);
    r.set_u32(p + rec::pe_level, 1);
  }
  for (int i = 0; i < kUpgradeEntries; ++i) {
    r.set_u32(PlayerRecord::upgrade(i), 0);
    r.set_u32(PlayerRecord::upgrade(i) + 4, 1);
  }
  for (uint32_t t = 0; t < 10; ++t) {
    // The tables differ in length, so each one's own count bounds the walk over its entries.
    uint8_t* table = progress_table_get(r, t);
    for (uint32_t n = 0; n < progress_table_count(t); ++n) progress_entry_init(table + rec::progress_entry_size * n);
  }
  stats_record_construct(r.statistics());
  r.set_i32(rec::pending_index, -1);
  r.set_f32(rec::display_option_a, 1.0f);
  r.set_f32(rec::display_option_b, 1.0f);
  for (int i = 0; i < 4; ++i) r.set_u8(rec::display_switches + size_t(i), 1);
}

// Rebuilds the slot as a new player's record: default image first, then profile entries from the
// registry, then starting amounts from the global parameters. The dirty byte is left alone, so a
// caller that wants the result saved must mark the slot.
void profile_slot_reset(PlayerRecordSet& set, int slot) {
  if (slot < 0 || slot >= kRecordSlots) return;
  RecordServices& s = record_services();
  PlayerRecord& r = set.records[size_t(slot)];
  PlayerRecord fresh;
  profile_default_image(fresh);
  r = fresh;
  set.loaded[slot] = 0;
  set.needs_owner_stamp[slot] = 0;
  write_header_defaults(r);
  // State 2 tells a reset record from a bare default image, which holds 0.
  r.set_u32(rec::record_state, 2);

  uint32_t mode = s.game_mode_word();
  for (const SlotRegistryEntry& e : s.definition_registry()) {
    // The two mode numberings are one apart: game mode 2 takes registry entries of mode 1, and
    // game mode 1 those of mode 0. Under another game mode no entry is assigned.
    bool qualifies = (mode == 2 && e.mode == 1) || (mode == 1 && e.mode == 0);
    if (qualifies) profile_entry_assign(r, int32_t(e.id));
  }
  // Runs after the assignments, so each entry ends with state 0 whatever they left in it.
  for (int i = 0; i < kProfileEntries; ++i) r.set_u32(PlayerRecord::profile(i) + rec::pe_state, 0);
  r.set_u32(rec::reward_mask, 0);
  stats_reset(r.statistics());
  progress_table_clear_first(r, 0);
  for (int i = 0; i < kFractionCapacity; ++i) {
    r.set_u32(PlayerRecord::fraction(i), 0);
    r.set_f32(PlayerRecord::fraction(i) + 4, 0.0f);
  }
  r.set_u32(rec::fraction_count, 0);

  RecordParams params = s.global_params().value_or(RecordParams{});
  r.set_u32(rec::tokens, params.initial_tokens);
  r.set_u32(rec::charges, params.charge_cap);
  bool any_unlock = false;
  for (int i = 0; i < kUnlockWords; ++i) {
    r.set_u32(PlayerRecord::unlock(i), params.unlock_initial[i]);
    // One nonzero starting word is enough to raise unlocks_changed below.
    any_unlock = any_unlock || params.unlock_initial[i] != 0;
  }
  r.set_i32(rec::pending_index, -1);
  // A new player starts with no coins: the header's credits stay 0 and the
  // first coins come from finished levels.
  r.set_u32(rec::tips_shown_mask, 0);
  r.set_u8(rec::unlocks_changed, any_unlock ? 1 : 0);
  r.set_u8(rec::front_flag_b, s.game_flag_byte() ? 1 : 0);
  r.set_u8(rec::front_flag_a, 0);
  r.set_u32(rec::owner_tag, 0);
  r.set_u8(rec::request_2_done, 0);
  r.set_u8(rec::request_1_done, 0);
}

int profile_reset_all(PlayerRecordSet& set) {
  for (int slot = 0; slot < kRecordSlots; ++slot) {
    // The slots are only marked here; writing them out is left to a later flush.
    set.dirty[slot] = 1;
    profile_slot_reset(set, slot);
  }
  return 1;
}

uint32_t profile_checksum_compute(std::span<const uint8_t> image) {
  // The CRC leaves out the first four bytes and takes the rest of a full record. The span's own
  // length is not consulted, so the image must hold kRecordSize bytes.
  return crc32_compute(image.data() + 4, uint32_t(kRecordSize - 4));
}

void profile_checksum_store(PlayerRecord& record) {
  // A later change to the covered bytes makes this value stale, so it is stored as the last step
  // before a save.
  record.set_u32(rec::checksum, profile_checksum_compute(record.bytes));
}

int profile_checksum_valid(const PlayerRecord& record) {
  return record.u32(rec::checksum) == profile_checksum_compute(record.bytes) ? 1 : 0;
}

RecordImageCheck record_image_check(std::span<const uint8_t> image) {
  // The size test must come first, as the checksum and the field reads below assume a full image.
  // Testing the checksum before the version reports a damaged image as a mismatch and not as an
  // unknown version.
  if (image.size() != kRecordSize) return RecordImageCheck::WrongSize;
  if (load_be32(image.data() + rec::checksum) != profile_checksum_compute(image)) return RecordImageCheck::BadChecksum;
  if (load_be32(image.data() + rec::format_version) != kRecordFormatVersion) return RecordImageCheck::WrongVersion;
  // A valid checksum is no guard against an edited save: the values every
  // operation relies on must hold as well.
  if (load_be32(image.data() + rec::fraction_count) > uint32_t(kFractionCapacity)) return RecordImageCheck::BadInvariant;
  for (size_t off : {rec::selected_profile_entry, rec::selected_upgrade_entry}) {
    int32_t v = int32_t(load_be32(image.data() + off));
    // -1 passes because it is the value a new record starts with.
    if (v < -1 || v >= kProfileEntries) return RecordImageCheck::BadInvariant;
  }
  for (int i = 0; i < kProfileEntries; ++i) {
    // States 0 to 4 pass; the comparison is unsigned, so a negative value fails too.
    if (load_be32(image.data() + PlayerRecord::profile(i) + rec::pe_state) > 4) return RecordImageCheck::BadInvariant;
  }
  return RecordImageCheck::Ok;
}

const char* record_image_check_text(RecordImageCheck check) {
  switch (check) {
    case RecordImageCheck::Ok: return "good";
    case RecordImageCheck::WrongSize: return "wrong size";
    case RecordImageCheck::BadChecksum: return "checksum mismatch";
    case RecordImageCheck::WrongVersion: return "unknown format version";
    case RecordImageCheck::BadInvariant: return "values out of range";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

// Brings a loaded record in line with the current game and passes its contents on: cursors are
// limited, scores submitted, volumes applied and requests sent.
void profile_apply_loaded(PlayerRecord& r, int32_t slot) {
  RecordServices& s = record_services();
  for (uint32_t t = 0; t < 10; ++t) {
    std::optional<uint32_t> levels = s.params_table_levels(t);
    if (!levels) continue;
    uint32_t last = *levels - 1;
    size_t c = PlayerRecord::cursor(t) + rec::cursor_reached_level;
    // The reached level is lowered to the table's last index and never raised: with 20 levels a
    // stored 25 becomes 19, while 7 stays.
    if (last < r.u32(c)) r.set_u32(c, last);
  }
  // The record is uploaded only if the submit call reports true.
  if (profile_submit_pending_scores(r)) s.stats_upload_record(r);
  s.sound_volume_set_second(r.f32(rec::sound_volume_second));
  s.sound_volume_set_first(r.f32(rec::sound_volume_first));
  // Requests 1 and 2 go out on each load until their done bytes are set, which does not happen
  // here. Request 3 goes out every time.
  if (r.u8(rec::request_1_done) == 0) json_request_build_1(slot);
  if (r.u8(rec::request_2_done) == 0) json_request_build_2(slot);
  json_request_build_3();
  s.run_level_statistics_clear();
}

void record_update_from_block(PlayerRecordSet& set, int32_t slot, const void* block) {
  // What the block carries into the record is not defined yet; the record
  // counts as changed, so the flush that follows saves it.
  if (block) profile_mark_dirty(set, slot);
}

void profile_slot_flush(PlayerRecordSet& set, int slot) {
  if (slot < 0 || slot >= kRecordSlots || set.dirty[slot] == 0) return;
  // The checksum must be in the image before the save begins, so that it matches the bytes being
  // written. The dirty byte is not cleared here.
  profile_checksum_store(set.records[size_t(slot)]);
  // The pending bit goes only once the write really started; a deferred save
  // is flushed again by the scheduler's step.
  if (save_scheduler_begin_save(save_scheduler(), slot)) set.pending_mask &= ~(1u << slot);
}

void profile_flush_pending(PlayerRecordSet& set) {
  for (int slot = 0; slot < kRecordSlots; ++slot) {
    // Both marks are needed: a pending slot that is not dirty is passed over and keeps its bit.
    // Slot 1, for example, is tested with bit value 2.
    if ((set.pending_mask & (1u << slot)) && set.dirty[slot]) profile_slot_flush(set, slot);
  }
}

void profile_record_stamp_time(PlayerRecord& record) {
  // This changes bytes the checksum covers, so an image stamped after profile_checksum_store needs
  // its checksum stored again.
  record.set_u64(rec::last_saved, record_services().time_now());
}

void profile_clear_storage_byte(PlayerRecordSet& set, int position) {
  if (position >= 0 && position < kRecordSlots) set.storage[position] = 0;
}

}  // namespace vantor
