/*
 * Picks an entry by weight and, for an item outcome, makes a second weighted draw among the
 * record's flags that are still clear. Both draws work alike: sum the eligible weights, reduce a
 * generator value modulo that sum, then walk the candidates again, subtracting weights until the
 * remainder turns negative. Both walks must apply the same eligibility test, or the remainder
 * would no longer fit the sum. The remaining functions choose which table to draw from or turn a
 * result into text.
 */
#include "game/spawn/weighted_pick.h"

#include <cstdio>

#include "data/records/player_record.h"

namespace vantor {

namespace {

constexpr int kItemFlags = 6;
constexpr const char* kItemNames[kItemFlags] = {"Shield", "Magnet", "Boost", "Bomb", "Clone", "Slow"};
constexpr const char* kItemSuffix = " unlocked";
constexpr const char* kValueSuffix = " bonus";
constexpr const char* kFormats[5] = {"Nothing", "%s%s", "%d points", "%d%s", "%d credits"};

bool flag_clear(const PlayerRecord* record, uint32_t index) {
  return record->u32(PlayerRecord::unlock(int(index))) == 0;
}

bool any_flag_clear(const PlayerRecord* record) {
  for (uint32_t i = 0; i < kItemFlags; ++i) {
    if (flag_clear(record, i)) return true;
  }
  return false;
}

// Weights come from data files: a negative weight counts as 0, and sums run
// in 64 bits so they cannot wrap.
int64_t weight_of(int32_t w) { return w > 0 ? w : 0; }

}  // namespace

// Takes no, one or two values from the generator, depending on the table and the outcome, so a
// change to the early returns shifts every later draw from it.
void weighted_pick(PickResult* q, const PickTable* t, const PlayerRecord* p, RandomMt19937* g) {
  *q = PickResult{};
  if (!t || !p || t->entry_count <= 0 || !t->entries) return;
  const bool item_open = any_flag_clear(p);
  auto eligible = [&](const PickEntry& e) { return e.kind != kPickKindItem || item_open; };

  int64_t total = 0;
  for (int32_t i = 0; i < t->entry_count; ++i) {
    if (eligible(t->entries[i])) total += weight_of(t->entries[i].weight);
  }
  if (total == 0) return;
  // With weights 3, 0 and 5 the total is 8. A remainder of 3 becomes 0 after the first entry,
  // stays 0 after the second and drops to -5 at the third, which is chosen. A zero weight can
  // never turn it negative.
  int64_t r = int64_t(mt19937_next(g) % uint64_t(total));
  const PickEntry* chosen = nullptr;
  for (int32_t i = 0; i < t->entry_count && !chosen; ++i) {
    const PickEntry& e = t->entries[i];
    if (!eligible(e)) continue;
    r -= weight_of(e.weight);
    if (r < 0) chosen = &e;
  }
  if (!chosen) return;
  q->kind = chosen->kind;
  q->value = chosen->value;
  // The kind is already stored here, so an item outcome without a usable item keeps flag_index at
  // -1.
  if (chosen->kind != kPickKindItem || !t->items || t->item_count <= 0) return;

  // An item names a flag by index; one outside the six is never eligible.
  auto item_ok = [&](const PickItem& it) { return it.flag_index < kItemFlags && flag_clear(p, it.flag_index); };
  int64_t total2 = 0;
  for (int32_t i = 0; i < t->item_count; ++i) {
    if (item_ok(t->items[i])) total2 += weight_of(t->items[i].weight);
  }
  if (total2 == 0) return;
  int64_t s = int64_t(mt19937_next(g) % uint64_t(total2));
  for (int32_t i = 0; i < t->item_count; ++i) {
    const PickItem& it = t->items[i];
    if (!item_ok(it)) continue;
    s -= weight_of(it.weight);
    if (s < 0) {
      q->flag_index = int32_t(it.flag_index);
      return;
    }
  }
}

void weighted_pick(PickResult* q, const PickTable* t, const PlayerRecord* p) {
  weighted_pick(q, t, p, &game_random());
}

void weighted_pick_first(PickResult* q, const PickTable* pair, const PlayerRecord* p) {
  weighted_pick(q, pair, p);
}

void weighted_pick_second(PickResult* q, const PickTable* pair, const PlayerRecord* p) {
  weighted_pick(q, pair ? pair + 1 : nullptr, p);
}

bool item_flags_open_test(const int32_t* filter, const PlayerRecord* record) {
  // The record is read only in mode 1; a null filter counts as open.
  if (filter && *filter == 1) return any_flag_clear(record);
  return true;
}

void pick_result_describe(std::string* out, const PickResult& q) {
  char text[256] = {};
  switch (q.kind) {
    case 0:
      std::snprintf(text, sizeof text, "%s", kFormats[0]);
      break;
    case 1: {
      // An index outside the names, such as the -1 of an unresolved item, gives an empty name and
      // leaves just the suffix.
      const bool known = q.flag_index >= 0 && q.flag_index < kItemFlags;
      std::snprintf(text, sizeof text, kFormats[1], known ? kItemNames[q.flag_index] : "", kItemSuffix);
      break;
    }
    case 2:
      std::snprintf(text, sizeof text, kFormats[2], q.value);
      break;
    case 3:
      std::snprintf(text, sizeof text, kFormats[3], q.value, kValueSuffix);
      break;
    case 4:
      std::snprintf(text, sizeof text, kFormats[4], q.value);
      break;
    default:
      break;
  }
  out->assign(text);
}

}  // namespace vantor
