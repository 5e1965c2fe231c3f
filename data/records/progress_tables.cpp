/*
 * Finds, reads and updates progress entries inside the record's byte image, where numbers are kept
 * big-endian. Access by entry number runs through one bounds-checked lookup that gives a null view
 * for a bad pair, which the getters turn into a fallback value. Functions taking a raw entry or
 * flags pointer check nothing, so the caller must pass an existing one. A new best score marks its
 * entry as pending, a later pass hands pending entries to the online service, and the mark stays
 * until the submission is reported done.
 */
#include "data/records/progress_tables.h"

#include "data/records/player_record_statistics.h"

#include <algorithm>
#include <cstring>

namespace vantor {

// Each table starts where the one stored before it ends, at 88 bytes an entry: table 0 takes 60 *
// 88 = 5280 bytes, so table 2 starts at 424 + 5280 = 5704. The formula continues behind table 1:
// 5280 * 4 - 10136 = 10984 = 9224 + 20 * 88. No table starts at 0, which leaves 0 free to mean a
// bad id.
size_t progress_table_offset(uint32_t table) {
  // Tables 1..3 are stored out of id order: 0, 2, 3, 1, then 4..9.
  switch (table) {
    case 0: return 424;
    case 2: return 5704;
    case 3: return 7464;
    case 1: return 9224;
    default: break;
  }
  if (table <= 9) return 5280 * table - 10136;
  return 0;
}

uint8_t* progress_table_get(PlayerRecord& record, uint32_t table) {
  size_t off = progress_table_offset(table);
  return off ? record.at(off) : nullptr;
}

uint32_t progress_table_count(uint32_t table) {
  if (table > 9) return 0;
  return (table >= 1 && table <= 3) ? 20 : 60;
}

ProgressEntry progress_entry_get(PlayerRecord& record, uint32_t table, int32_t entry) {
  uint8_t* t = progress_table_get(record, table);
  if (!t || entry < 0 || uint32_t(entry) >= progress_table_count(table)) return ProgressEntry();
  return ProgressEntry(t + rec::progress_entry_size * size_t(entry));
}

namespace {
// Runs f only on an existing entry, so the getters' lambdas can read without a null test of their
// own.
template <typename T, typename F>
T entry_or(PlayerRecord& r, uint32_t t, int32_t n, T fallback, F f) {
  ProgressEntry e = progress_entry_get(r, t, n);
  return e ? f(e) : fallback;
}
bool has_result(const ProgressEntry& e) { return (e.flags() & kHasResult) != 0; }
}  // namespace

uint8_t progress_entry_goal_a(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<uint8_t>(r, t, n, 0, [](auto e) { return e.u8(pent::goal_a); });
}
uint64_t progress_entry_best_a(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<uint64_t>(r, t, n, 0, [](auto e) { return e.u64(pent::best_a); });
}
float progress_entry_ratio_b(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<float>(r, t, n, 0.0f, [](auto e) { return e.f32(pent::ratio_b); });
}
int32_t progress_entry_ref_a(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<int32_t>(r, t, n, -1, [](auto e) { return e.i32(pent::ref_a); });
}
int32_t progress_entry_ref_b(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<int32_t>(r, t, n, -1, [](auto e) { return e.i32(pent::ref_b); });
}
uint8_t progress_entry_extra_flag(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<uint8_t>(r, t, n, 0, [](auto e) { return e.u8(pent::extra_flag); });
}
int progress_entry_tier1(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<int>(r, t, n, 0, [](auto e) { return int(e.flags() & 1); });
}
int progress_entry_tier2(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<int>(r, t, n, 0, [](auto e) { return int((e.flags() >> 1) & 1); });
}
int progress_entry_tier3(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<int>(r, t, n, 0, [](auto e) { return int((e.flags() >> 2) & 1); });
}
int progress_entry_flag3(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<int>(r, t, n, 0, [](auto e) { return int((e.flags() >> 3) & 1); });
}
int progress_entry_goal_b_done(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<int>(r, t, n, 0, [](auto e) { return int(has_result(e) && e.u8(pent::goal_b)); });
}
int progress_entry_goal_c_done(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<int>(r, t, n, 0, [](auto e) { return int(has_result(e) && e.u8(pent::goal_c)); });
}
float progress_entry_ratio_a_result(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<float>(r, t, n, 0.0f, [](auto e) { return has_result(e) ? e.f32(pent::ratio_a) : 0.0f; });
}
float progress_entry_ratio_c_result(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<float>(r, t, n, 0.0f, [](auto e) { return has_result(e) ? e.f32(pent::ratio_c) : 0.0f; });
}
// Table 2 returns the stored value unconditionally; elsewhere the result bit and goal_c must both
// be set, or the answer is 0.
uint64_t progress_entry_best_b_result(PlayerRecord& r, uint32_t t, int32_t n) {
  return entry_or<uint64_t>(r, t, n, 0, [t](auto e) -> uint64_t {
    if (t == 2) return e.u64(pent::best_b);
    return (has_result(e) && e.u8(pent::goal_c)) ? e.u64(pent::best_b) : 0;
  });
}

// Setting a tier also sets those with higher numbers and clears nothing: flags 8 become 12 with
// tier 3, then 15 with tier 1.
void progress_flags_set_tier1(uint8_t* f) { store_be32(f, load_be32(f) | 7); }
void progress_flags_set_tier2(uint8_t* f) { store_be32(f, load_be32(f) | 6); }
void progress_flags_set_tier3(uint8_t* f) { store_be32(f, load_be32(f) | 4); }
void progress_flags_set_result(uint8_t* f) { store_be32(f, load_be32(f) | 8); }
int progress_flags_test_tier1(const uint8_t* f) { return int(load_be32(f) & 1); }
int progress_flags_test_tier2(const uint8_t* f) { return int((load_be32(f) >> 1) & 1); }
int progress_flags_test_tier3(const uint8_t* f) { return int((load_be32(f) >> 2) & 1); }
int progress_flags_test_result(const uint8_t* f) { return int((load_be32(f) >> 3) & 1); }
void progress_flags_clear(uint8_t* f) { store_be32(f, 0); }

namespace {
// Every n below the count has an entry, so flags() needs no null test; an id above 9 sums to 0.
template <typename F>
uint32_t table_sum(PlayerRecord& r, uint32_t t, F f) {
  uint32_t sum = 0;
  for (uint32_t n = 0; n < progress_table_count(t); ++n)
    sum += f(progress_entry_get(r, t, int32_t(n)).flags());
  return sum;
}
}  // namespace

// Only the best tier scores, so the bits are tested from tier 1 onwards: flags 7 give 3 points,
// not 3 + 2 + 1. A full 60-entry table reaches 180.
uint32_t progress_table_points(PlayerRecord& r, uint32_t t) {
  return table_sum(r, t, [](uint32_t f) -> uint32_t { return (f & 1) ? 3 : (f & 2) ? 2 : (f & 4) ? 1 : 0; });
}
uint32_t progress_table_count_tier1(PlayerRecord& r, uint32_t t) {
  return table_sum(r, t, [](uint32_t f) { return f & 1; });
}
uint32_t progress_table_count_tier2(PlayerRecord& r, uint32_t t) {
  return table_sum(r, t, [](uint32_t f) { return (f >> 1) & 1; });
}
uint32_t progress_table_count_tier3(PlayerRecord& r, uint32_t t) {
  return table_sum(r, t, [](uint32_t f) { return (f >> 2) & 1; });
}

void progress_entry_init(uint8_t* entry) {
  std::memset(entry, 0, rec::progress_entry_size);
  store_be64(entry + pent::online_stamp, ~uint64_t(0));
  store_be32(entry + pent::ref_a, 0xFFFFFFFFu);
  store_be32(entry + pent::ref_b, 0xFFFFFFFFu);
}

// Differs from a freshly initialised entry only in the stamp, 0 instead of all ones, so the stamp
// must be written after the init.
void progress_entry_clear(uint8_t* entry) {
  progress_entry_init(entry);
  store_be64(entry + pent::online_stamp, 0);
}

void progress_table_clear_first(PlayerRecord& r, uint32_t t) {
  if (uint8_t* table = progress_table_get(r, t)) progress_entry_clear(table);
}

void progress_entry_stamp_online_time(uint8_t* entry) {
  store_be64(entry + pent::online_stamp, record_services().online_time_now());
}

namespace {
// A table without parameters counts as 0 levels, so the unlocks below flag nothing in it.
uint32_t params_levels(uint32_t t) { return record_services().params_table_levels(t).value_or(0); }
}  // namespace

void progress_table_unlock_all_levels(PlayerRecord& r, uint32_t t) {
  uint32_t levels = std::min(params_levels(t), progress_table_count(t));
  for (uint32_t n = 0; n < levels; ++n) progress_flags_set_tier1(progress_entry_get(r, t, int32_t(n)).data());
}

// n is a count of levels, while the cursor holds an index. With n = 5 and a stored 2, both cursor
// fields become 4 and entries 0 to 4 get tier 1, if the table has that many levels. A stored 7
// would stay 7, since the reached level never drops here.
void progress_table_unlock_levels(PlayerRecord& r, uint32_t t, int32_t n) {
  if (t > 9) return;
  // Compared unsigned: n = 0 gives 0xFFFFFFFF, past any stored level.
  size_t c = PlayerRecord::cursor(t);
  uint32_t reached = std::max(uint32_t(n - 1), r.u32(c + rec::cursor_reached_level));
  r.set_u32(c + rec::cursor_reached_level, reached);
  r.set_u32(c + rec::cursor_selected_level, reached);
  int32_t count = std::min(n, int32_t(params_levels(t)));
  count = std::min(count, int32_t(progress_table_count(t)));
  for (int32_t i = 0; i < count; ++i) progress_flags_set_tier1(progress_entry_get(r, t, i).data());
}

// Only a strictly higher score counts: an equal one returns 0 and leaves the stored extra as it
// was. On a new best both values change together, so the extra belongs to the score beside it.
int progress_score_submit(uint8_t* entry, uint64_t score, uint64_t extra) {
  if (score <= load_be64(entry + pent::score)) return 0;
  store_be64(entry + pent::score, score);
  store_be64(entry + pent::score_extra, extra);
  entry[pent::submit_pending] = 1;
  return 1;
}

void progress_submit_done(PlayerRecord& r, uint32_t t, int32_t n) {
  if (ProgressEntry e = progress_entry_get(r, t, n)) e.set_u8(pent::submit_pending, 0);
}

// Submitting does not clear the pending mark; progress_submit_done does, so another run before
// then writes the same scores again. Returns 1 if any entry was pending.
int profile_submit_pending_scores(PlayerRecord& r) {
  RecordServices& s = record_services();
  int any = 0;
  for (uint32_t t = 0; t < kProgressTables; ++t) {
    for (uint32_t n = 0; n < progress_table_count(t); ++n) {
      ProgressEntry e = progress_entry_get(r, t, int32_t(n));
      if (!e.u8(pent::submit_pending)) continue;
      any = 1;
      s.stats_write_score(0, s.level_board_id_get(t, int32_t(n)), t, int32_t(n), e.u64(pent::score));
    }
  }
  return any;
}

// A non-zero catalogue score wins even when the record's own is higher; the record is read only
// when the catalogue gives 0.
uint64_t progress_entry_score(PlayerRecord& r, uint32_t t, int32_t n) {
  uint64_t online = record_services().catalogue_score_get(t, n);
  if (online) return online;
  ProgressEntry e = progress_entry_get(r, t, n);
  return e ? e.u64(pent::score) : 0;
}

// capacity carries the room in and the usable length out, so it is read before being overwritten.
// Copying needs room for the full 128 bytes even when the data is shorter: length 40 with room for
// 64 sets capacity to 40 and copies nothing.
void data_block128_copy_out(const DataBlock128& block, uint8_t* destination, uint32_t* capacity) {
  uint32_t given = *capacity;
  // A length above 128 is damage; never copy more than the block holds.
  uint32_t length = std::min<uint32_t>(block.data_length, 128);
  *capacity = length;
  if (given >= 128 && length != 0) std::memcpy(destination, block.data, length);
}

}  // namespace vantor
