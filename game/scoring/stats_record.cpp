/*
 * Counts events into a statistics record and later folds that record into another. The feeding
 * functions change whichever record they are given; stats_merge adds the sums, raises the maxima,
 * marks in the change word what the source held and resets the source last, so the same play is
 * not counted twice. The progress change words are separate and are only addressed, marked and
 * cleared here.
 */
#include "game/scoring/stats_record.h"

#include <new>

#include "online/platform/platform_stats.h"

namespace vantor {

namespace so = stat_off;

uint32_t stats_change_word = 0;
uint32_t play_item_mask_a = 0;
uint32_t play_item_mask_b = 0;

namespace {

StatsRecord* g_current = nullptr;

// Tables 0 and 4-9 keep 60 words each, tables 1-3 20 each: 480 words.
constexpr uint32_t kProgressTables = 10;
constexpr int32_t kWideTableEntries = 60;
constexpr int32_t kNarrowTableEntries = 20;
uint32_t g_progress_changes[7 * kWideTableEntries + 3 * kNarrowTableEntries] = {};

int32_t table_entries(uint32_t table) { return table >= 1 && table <= 3 ? kNarrowTableEntries : kWideTableEntries; }

uint32_t element(const uint8_t* s, size_t array, int32_t i) { return stats_word(s, array + 4 * size_t(i)); }

// The index is checked before the address is formed, so a bad index changes nothing. A zero or
// negative n still reaches stats_word_add but gives the result 0, so 0 alone does not prove that
// the index was bad.
int add_element(uint8_t* s, size_t array, int32_t size, int32_t index, int32_t n) {
  if (index < 0 || index >= size) return 0;
  stats_word_add(s, array + 4 * size_t(index), uint32_t(n));
  return n > 0 ? 1 : 0;
}

uint32_t nonzero_count(const uint8_t* s, size_t array, int32_t size) {
  uint32_t n = 0;
  for (int32_t i = 0; i < size; ++i)
    if (element(s, array, i) != 0) ++n;
  return n;
}

// Element i of the source's array into the target's; a positive source
// element sets the two bits and the count of non-zero target elements
// raises the counting field. True for a positive source element.
bool merge_element(uint8_t* t, const uint8_t* s, size_t array, int32_t size, int32_t i, uint32_t bits,
                   size_t count_field) {
  const uint32_t v = element(s, array, i);
  stats_word_add(t, array + 4 * size_t(i), v);
  // The value has been added already. A source word with the top bit set counts as negative here,
  // so it goes into the target but marks no bit and leaves the count field alone.
  if (int32_t(v) <= 0) return false;
  stats_change_word |= bits;
  const uint32_t n = nonzero_count(t, array, size);
  // The count field never falls here: 3 non-zero elements against a stored 5 leave 5, while 6
  // raise it to 6.
  if (n > stats_word(t, count_field)) stats_word_set(t, count_field, n);
  return true;
}

void sum(uint8_t* t, const uint8_t* s, size_t field, uint32_t bit) {
  const uint32_t v = stats_word(s, field);
  stats_word_add(t, field, v);
  if (v != 0) stats_change_word |= bit;
}

}  // namespace

void flags_or_into(uint32_t bits, uint32_t* word) {
  if (word) *word |= bits;
}

// The words of all tables lie in one array, so the sizes of the preceding tables are summed. Table
// 4, entry 5 gives 60 + 3 * 20 + 5 = 125; table 9, entry 59 gives 479, the last word.
uint32_t* level_flag_word_address(uint32_t table, int32_t entry) {
  if (table >= kProgressTables || entry < 0 || entry >= table_entries(table)) return nullptr;
  uint32_t first = 0;
  for (uint32_t t = 0; t < table; ++t) first += uint32_t(table_entries(t));
  return &g_progress_changes[first + uint32_t(entry)];
}

void progress_change_mark(uint32_t bits, uint32_t table, int32_t entry) {
  flags_or_into(bits, level_flag_word_address(table, entry));
}

void progress_change_words_clear() {
  for (uint32_t& word : g_progress_changes) word = 0;
}

StatsRecord* current_stats_get() {
  if (g_current) return g_current;
  g_current = new (std::nothrow) StatsRecord;
  if (g_current) stats_record_construct(g_current->data());
  return g_current;
}

void stats_merge(uint8_t* t, uint8_t* s) {
  if (!s) return;
  sum(t, s, so::uses_a, 0x1);
  sum(t, s, so::uses_b, 0x2);
  const uint32_t best_a = stats_word(s, so::best_a);
  if (best_a > stats_word(t, so::best_a)) stats_word_set(t, so::best_a, best_a);
  // The bit tells that the source held a value, not that the target rose: 3 against a stored 7
  // leaves 7 and still sets 0x4.
  if (best_a != 0) stats_change_word |= 0x4;
  const uint32_t level = stats_word(s, so::best_level);
  if (level != 1 && level > stats_word(t, so::best_level)) stats_word_set(t, so::best_level, level);
  if (level != 0) stats_change_word |= 0x8;
  const uint64_t score = load_be64(s + so::best_score);
  if (score > load_be64(t + so::best_score)) {
    store_be64(t + so::best_score, score);
    platform_stat_post(score);
  }
  if (score != 0) stats_change_word |= 0x10;
  sum(t, s, so::tally_c, 0x20);
  sum(t, s, so::tally_d, 0x400);
  sum(t, s, so::tally_e, 0x800);
  // Kills and deaths go element by element, kills first.
  for (int32_t i = 0; i < kStatsKinds; ++i) {
    // 0x1040 is two bits, 0x1000 and 0x40; kind 12 adds 0x80 when its source kills are positive.
    // merge_element must stay left of the && or the other kinds would not be merged at all.
    if (merge_element(t, s, so::kills_by_kind, kStatsKinds, i, 0x1040, so::kinds_killed) && i == 12)
      stats_change_word |= 0x80;
    merge_element(t, s, so::deaths_by_kind, kStatsKinds, i, 0x2100, so::kinds_died_to);
  }
  for (int32_t i = 0; i < kStatsScriptTallies; ++i)
    merge_element(t, s, so::script_tallies, kStatsScriptTallies, i, 0x4200, so::script_tallies_set);
  for (int32_t i = 0; i < kStatsPlayItems; ++i) {
    const uint32_t a = element(s, so::play_item_tallies_a, i);
    stats_word_add(t, so::play_item_tallies_a + 4 * size_t(i), a);
    if (a != 0) play_item_mask_a |= uint32_t(i);
    const uint32_t b = element(s, so::play_item_tallies_b, i);
    stats_word_add(t, so::play_item_tallies_b + 4 * size_t(i), b);
    if (b != 0) play_item_mask_b |= uint32_t(i);
  }
  const uint8_t sticky = s[so::sticky_flag];
  // Only a source of exactly 1 sets the target, and a merge never clears it again; another
  // non-zero value just marks the bit.
  if (t[so::sticky_flag] == 0 && sticky == 1) t[so::sticky_flag] = 1;
  if (sticky != 0) stats_change_word |= 0x8000;
  const float real = load_be_f32(s + so::best_real);
  if (real > load_be_f32(t + so::best_real)) store_be_f32(t + so::best_real, real);
  if (real > 0.0f) stats_change_word |= 0x10000;
  stats_reset(s);
}

int stats_add_uses_a(uint8_t* s, uint32_t n) {
  stats_word_add(s, so::uses_a, n);
  return 1;
}

int stats_add_uses_b(uint8_t* s, uint32_t n) {
  stats_word_add(s, so::uses_b, n);
  return 1;
}

int stats_raise_best_level(uint8_t* s, uint32_t v) {
  // A stored 0 stays 0 for v = 1 but becomes 2 for v = 2; v = 0 always fails the second test.
  if (v == 1 || v <= stats_word(s, so::best_level)) return 0;
  stats_word_set(s, so::best_level, v);
  return 1;
}

int stats_add_kill(uint8_t* s, int32_t index, int32_t n) {
  return add_element(s, so::kills_by_kind, kStatsKinds, index, n);
}
int stats_add_death(uint8_t* s, int32_t index, int32_t n) {
  return add_element(s, so::deaths_by_kind, kStatsKinds, index, n);
}
int stats_add_script_tally(uint8_t* s, int32_t index, int32_t n) {
  return add_element(s, so::script_tallies, kStatsScriptTallies, index, n);
}

void stats_raise_best_a(uint8_t* s, uint32_t count) {
  if (count > stats_word(s, so::best_a)) stats_word_set(s, so::best_a, count);
}

}  // namespace vantor
