// The ten progress tables of a record: the 88-byte entries, their award tiers
// and points, best scores and their submission.
#pragma once

#include <cstdint>

#include "data/records/player_record.h"
#include "data/records/player_record_services.h"

namespace vantor {

inline constexpr int kProgressTables = 10;
// Tables 1 to 3 hold 20 entries each and the other seven 60: 3 * 20 + 7 * 60 = 480.
inline constexpr int kProgressEntriesTotal = 480;

// Offsets within a progress entry.
namespace pent {
// These offsets are the stored layout, so moving one makes existing records read wrongly.
inline constexpr size_t flags = 0;
inline constexpr size_t score = 8;
inline constexpr size_t score_extra = 16;
// All ones after progress_entry_init and 0 after progress_entry_clear, until
// progress_entry_stamp_online_time writes a time.
inline constexpr size_t online_stamp = 24;
// One byte, set to 1 by a new best score and back to 0 once its submission is done.
inline constexpr size_t submit_pending = 32;
inline constexpr size_t best_a = 40;
inline constexpr size_t best_b = 48;
inline constexpr size_t ratio_a = 56;
inline constexpr size_t ratio_b = 60;
inline constexpr size_t ratio_c = 64;
inline constexpr size_t result_count = 68;
inline constexpr size_t goal_a = 72;
inline constexpr size_t goal_b = 73;
inline constexpr size_t goal_c = 74;
// ref_a and ref_b start as 0xFFFFFFFF, which i32() reads as -1, the same value their getters give
// for a missing entry.
inline constexpr size_t ref_a = 76;
inline constexpr size_t ref_b = 80;
inline constexpr size_t extra_flag = 84;
}  // namespace pent

// Bits of the flags word. The setters keep tiers cumulative, so from 0 tier 1 is stored as 7, tier
// 2 as 6 and tier 3 as 4, and an entry with 7 adds to all three tier counts. kHasResult is
// independent of them.
inline constexpr uint32_t kTier1 = 1, kTier2 = 2, kTier3 = 4, kHasResult = 8;

// A view of one stored entry; null when the entry does not exist.
class ProgressEntry {
 public:
  ProgressEntry() = default;
  // The view does not own the bytes: it points into the record image and must not outlive it.
  explicit ProgressEntry(uint8_t* p) : p_(p) {}
  // Test this before using an accessor; they add an offset to the pointer with no null check.
  explicit operator bool() const { return p_ != nullptr; }
  uint8_t* data() const { return p_; }

  uint32_t flags() const { return load_be32(p_ + pent::flags); }
  // Const because the view itself does not change, only the bytes it points to.
  void set_flags(uint32_t v) const { store_be32(p_ + pent::flags, v); }
  uint64_t u64(size_t off) const { return load_be64(p_ + off); }
  void set_u64(size_t off, uint64_t v) const { store_be64(p_ + off, v); }
  float f32(size_t off) const { return load_be_f32(p_ + off); }
  void set_f32(size_t off, float v) const { store_be_f32(p_ + off, v); }
  int32_t i32(size_t off) const { return int32_t(load_be32(p_ + off)); }
  uint8_t u8(size_t off) const { return p_[off]; }
  void set_u8(size_t off, uint8_t v) const { p_[off] = v; }

 private:
  uint8_t* p_ = nullptr;
};

// Offset of a table in the record image, 0 for an id above 9.
size_t progress_table_offset(uint32_t table);
// Null for an id above 9. The count is then 0, so a loop over the count never touches the null
// pointer.
uint8_t* progress_table_get(PlayerRecord& record, uint32_t table);
uint32_t progress_table_count(uint32_t table);
ProgressEntry progress_entry_get(PlayerRecord& record, uint32_t table, int32_t entry);

// Getters with their out-of-range fallbacks.
uint8_t progress_entry_goal_a(PlayerRecord& r, uint32_t t, int32_t n);
uint64_t progress_entry_best_a(PlayerRecord& r, uint32_t t, int32_t n);
float progress_entry_ratio_b(PlayerRecord& r, uint32_t t, int32_t n);
int32_t progress_entry_ref_a(PlayerRecord& r, uint32_t t, int32_t n);
int32_t progress_entry_ref_b(PlayerRecord& r, uint32_t t, int32_t n);
uint8_t progress_entry_extra_flag(PlayerRecord& r, uint32_t t, int32_t n);
int progress_entry_tier1(PlayerRecord& r, uint32_t t, int32_t n);
int progress_entry_tier2(PlayerRecord& r, uint32_t t, int32_t n);
int progress_entry_tier3(PlayerRecord& r, uint32_t t, int32_t n);
int progress_entry_flag3(PlayerRecord& r, uint32_t t, int32_t n);
// goal_b, goal_c, ratio_a and ratio_c read as 0 until the result bit is set, whatever is stored;
// goal_a, best_a and ratio_b have no such condition.
int progress_entry_goal_b_done(PlayerRecord& r, uint32_t t, int32_t n);
int progress_entry_goal_c_done(PlayerRecord& r, uint32_t t, int32_t n);
float progress_entry_ratio_a_result(PlayerRecord& r, uint32_t t, int32_t n);
float progress_entry_ratio_c_result(PlayerRecord& r, uint32_t t, int32_t n);
uint64_t progress_entry_best_b_result(PlayerRecord& r, uint32_t t, int32_t n);

// Operations on an entry's flags word.
void progress_flags_set_tier1(uint8_t* flags);
// Takes the address of the flags word, which is also the entry's own address because pent::flags
// is 0; the level unlocks rely on that.
void progress_flags_set_tier2(uint8_t* flags);
void progress_flags_set_tier3(uint8_t* flags);
void progress_flags_set_result(uint8_t* flags);
int progress_flags_test_tier1(const uint8_t* flags);
int progress_flags_test_tier2(const uint8_t* flags);
int progress_flags_test_tier3(const uint8_t* flags);
int progress_flags_test_result(const uint8_t* flags);
void progress_flags_clear(uint8_t* flags);

// Table summaries.
uint32_t progress_table_points(PlayerRecord& r, uint32_t t);
uint32_t progress_table_count_tier1(PlayerRecord& r, uint32_t t);
uint32_t progress_table_count_tier2(PlayerRecord& r, uint32_t t);
uint32_t progress_table_count_tier3(PlayerRecord& r, uint32_t t);

// Initialisers and stamp.
void progress_entry_init(uint8_t* entry);
void progress_entry_clear(uint8_t* entry);
void progress_table_clear_first(PlayerRecord& r, uint32_t t);
void progress_entry_stamp_online_time(uint8_t* entry);

// Level unlocks.
void progress_table_unlock_all_levels(PlayerRecord& r, uint32_t t);
void progress_table_unlock_levels(PlayerRecord& r, uint32_t t, int32_t n);

// Best scores and their submission.
int progress_score_submit(uint8_t* entry, uint64_t score, uint64_t extra);
// Clears only the pending mark and keeps the score. A missing entry is ignored.
void progress_submit_done(PlayerRecord& r, uint32_t t, int32_t n);
int profile_submit_pending_scores(PlayerRecord& r);
uint64_t progress_entry_score(PlayerRecord& r, uint32_t t, int32_t n);

void data_block128_copy_out(const DataBlock128& block, uint8_t* destination, uint32_t* capacity);

}  // namespace vantor
