// The four players' saved records: the 46,080-byte big-endian record image,
// the set that holds them and the per-slot marks that drive saving.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bytes/byte_io.h"

namespace vantor {

inline constexpr size_t kRecordSize = 46080;
inline constexpr uint32_t kRecordFormatVersion = 14;
inline constexpr int kRecordSlots = 4;

// Offsets of the stored fields.
namespace rec {
inline constexpr size_t checksum = 0;
inline constexpr size_t format_version = 4;
inline constexpr size_t record_state = 8;
inline constexpr size_t sound_volume_second = 12;
inline constexpr size_t sound_volume_first = 16;
inline constexpr size_t unnamed_words = 20;
inline constexpr size_t credits = 32;
inline constexpr size_t last_table_points = 36;
inline constexpr size_t table_cursors = 40;  // 10 x 12
// The play counter is the first word of the cursor table.
inline constexpr size_t play_counter = table_cursors;
inline constexpr size_t cursor_size = 12;
inline constexpr size_t item_mask = 160;
inline constexpr size_t reward_mask = 164;
inline constexpr size_t profile_entries = 168;  // 6 x 32
inline constexpr size_t profile_entry_size = 32;
inline constexpr size_t selected_profile_entry = 360;
inline constexpr size_t upgrade_entries = 364;  // 6 x 8
inline constexpr size_t upgrade_entry_size = 8;
inline constexpr size_t selected_upgrade_entry = 412;
inline constexpr size_t one_shot_armed = 416;
inline constexpr size_t one_shot_fired = 417;
inline constexpr size_t progress_tables = 424;
inline constexpr size_t progress_entry_size = 88;
inline constexpr size_t fraction_list = 42664;  // 128 x 8
inline constexpr size_t fraction_count = 43688;
inline constexpr size_t rank_points = 43692;
inline constexpr size_t reserved_a = 43696;  // 560 bytes
inline constexpr size_t statistics = 44256;  // 656 bytes
inline constexpr size_t tokens = 44912;
inline constexpr size_t charges = 44916;
inline constexpr size_t charge_refill_time = 44920;
inline constexpr size_t pending_index = 44928;
inline constexpr size_t unlock_flags = 44932;  // 6 x 4
inline constexpr size_t unlocks_changed = 44956;
inline constexpr size_t tips_shown_mask = 44960;
// The front end's settings word: the options screen's six-way choice, the
// word the selection tables store and the control layout play steers by
// (the Controls screen stores standard 0 or swapped 1, as the join and the
// start-up do from the profile's movement-stick setting).
inline constexpr size_t owner_tag = 44964;
// The options screen's second and first checks (the first, front_flag_b, also
// switches pad rumble).
inline constexpr size_t front_flag_a = 44968;
inline constexpr size_t front_flag_b = 44969;
inline constexpr size_t day_stamp = 44976;
// The two view sliders.
inline constexpr size_t display_option_a = 44984;
inline constexpr size_t display_option_b = 44988;
inline constexpr size_t display_switches = 44992;
inline constexpr size_t option_extra = 44996;  // 52 bytes
// The play option kept in the option area.
inline constexpr size_t auto_aim_option = option_extra + 4;  // u8
inline constexpr size_t request_2_done = 45048;
inline constexpr size_t request_1_done = 45049;
// When the record was last written back (seconds of calendar time).
inline constexpr size_t last_saved = 45056;
// The six consumables: units held of each (signed words), the one chosen
// for the next play (-1: none) and whether their tiles show labels.
inline constexpr size_t consumable_counts = 45200;  // 6 x 4
inline constexpr size_t chosen_consumable = 45224;
inline constexpr size_t consumables_shown = 45228;

// Within a table cursor.
inline constexpr size_t cursor_reached_level = 0;
inline constexpr size_t cursor_selected_level = 4;
inline constexpr size_t cursor_flag = 8;

// Within a profile entry.
inline constexpr size_t pe_definition_id = 0;
inline constexpr size_t pe_level = 4;
inline constexpr size_t pe_deadline = 8;
inline constexpr size_t pe_expiry = 16;
inline constexpr size_t pe_state = 24;
inline constexpr size_t pe_seen = 28;
}  // namespace rec

inline constexpr int kFractionCapacity = 128;
inline constexpr int kProfileEntries = 6;
inline constexpr int kUpgradeEntries = 6;
inline constexpr int kUnlockWords = 6;

// One stored record image, accessed field by field in big-endian order.
class PlayerRecord {
 public:
  std::array<uint8_t, kRecordSize> bytes{};

  uint8_t* at(size_t off) { return bytes.data() + off; }
  const uint8_t* at(size_t off) const { return bytes.data() + off; }

  uint8_t u8(size_t off) const { return bytes[off]; }
  uint32_t u32(size_t off) const { return load_be32(at(off)); }
  int32_t i32(size_t off) const { return int32_t(u32(off)); }
  uint64_t u64(size_t off) const { return load_be64(at(off)); }
  float f32(size_t off) const { return load_be_f32(at(off)); }
  void set_u8(size_t off, uint8_t v) { bytes[off] = v; }
  void set_u32(size_t off, uint32_t v) { store_be32(at(off), v); }
  void set_i32(size_t off, int32_t v) { set_u32(off, uint32_t(v)); }
  void set_u64(size_t off, uint64_t v) { store_be64(at(off), v); }
  void set_f32(size_t off, float v) { store_be_f32(at(off), v); }

  static constexpr size_t cursor(uint32_t table) { return rec::table_cursors + rec::cursor_size * table; }
  static constexpr size_t profile(int i) { return rec::profile_entries + rec::profile_entry_size * size_t(i); }
  static constexpr size_t upgrade(int i) { return rec::upgrade_entries + rec::upgrade_entry_size * size_t(i); }
  static constexpr size_t unlock(int i) { return rec::unlock_flags + 4 * size_t(i); }
  static constexpr size_t fraction(int i) { return rec::fraction_list + 8 * size_t(i); }

  uint8_t* statistics() { return at(rec::statistics); }
  const uint8_t* statistics() const { return at(rec::statistics); }
};

struct PlayerRecordSet {
  uint32_t pending_mask = 0;
  std::array<PlayerRecord, kRecordSlots> records;
  uint8_t loaded[kRecordSlots] = {};
  uint8_t needs_owner_stamp[kRecordSlots] = {};
  uint8_t dirty[kRecordSlots] = {};
  // One byte per position kept for the storage the position's data is on.
  uint8_t storage[kRecordSlots] = {};
};

// Construction and destruction of the set.
void record_set_construct(PlayerRecordSet& set);
void record_set_destroy(PlayerRecordSet& set);
void profile_mark_dirty(PlayerRecordSet& set, int slot);
void profile_clear_dirty(PlayerRecordSet& set, int slot);

// The save data: constructs the set (four default records) in memory of
// sizeof(PlayerRecordSet) and returns it; the destructor body leaves the
// memory to the caller.
PlayerRecordSet* save_data_construct(void* memory);
void save_data_destruct(PlayerRecordSet* set);
// The program-wide set that game initialisation constructed (the one the
// profile-store registry slot holds); null before it and after shutdown.
PlayerRecordSet* player_record_set();
// The record of slot 0 to 3 (unchecked).
PlayerRecord* player_record_at(PlayerRecordSet* set, int32_t slot);
// The installed set's record of the slot; null outside 0..3 or without a set.
PlayerRecord* player_record_of_slot(int32_t slot);
void player_record_set_install(PlayerRecordSet* set);

// Default image, slot reset, checksum.
void profile_default_image(PlayerRecord& out);
void profile_slot_reset(PlayerRecordSet& set, int slot);
int profile_reset_all(PlayerRecordSet& set);
uint32_t profile_checksum_compute(std::span<const uint8_t> image);
void profile_checksum_store(PlayerRecord& record);
int profile_checksum_valid(const PlayerRecord& record);

// Why a stored image was refused, or Ok.
enum class RecordImageCheck { Ok, WrongSize, BadChecksum, WrongVersion, BadInvariant };
// Checks a stored image before it may replace a live record: size, checksum,
// version and the invariants every image the game writes holds.
RecordImageCheck record_image_check(std::span<const uint8_t> image);
// What a refusal means, for the log.
const char* record_image_check_text(RecordImageCheck check);

// Work done on the record of a slot that passed its checks after a load.
void profile_apply_loaded(PlayerRecord& record, int32_t slot);

// Rewrites the slot's record from the notice data block.
void record_update_from_block(PlayerRecordSet& set, int32_t slot, const void* block);

// Flushes: hand changed slots to the save scheduler.
void profile_slot_flush(PlayerRecordSet& set, int slot);
void profile_flush_pending(PlayerRecordSet& set);
// Stores the current time in the record's last-saved field.
void profile_record_stamp_time(PlayerRecord& record);
// Clears the position's storage byte (positions outside 0-3: nothing).
void profile_clear_storage_byte(PlayerRecordSet& set, int position);

}  // namespace vantor
