// Pick tables: one outcome chosen by weight; kind 1 stands for one of the
// player record's six item flags and is offered only while one is clear.
#pragma once

#include <cstdint>
#include <string>

#include "platform/maths/random.h"

namespace vantor {

class PlayerRecord;

struct PickEntry {
  int32_t kind = 0;
  int32_t weight = 0;
  int32_t value = 0;
};

struct PickItem {
  uint32_t flag_index = 0;  // 0..5
  int32_t weight = 0;
};

struct PickTable {
  const PickItem* items = nullptr;
  int32_t item_count = 0;
  const PickEntry* entries = nullptr;
  int32_t entry_count = 0;
};

struct PickResult {
  int32_t kind = 0;
  int32_t value = 0;
  int32_t flag_index = -1;
};

// The item-flag outcome.
inline constexpr int32_t kPickKindItem = 1;

// Draws from the given generator (the game passes game_random).
void weighted_pick(PickResult* result, const PickTable* table, const PlayerRecord* record,
                   RandomMt19937* generator);
void weighted_pick(PickResult* result, const PickTable* table, const PlayerRecord* record);
// The pairs are a first table directly followed by a second one.
void weighted_pick_first(PickResult* result, const PickTable* pair, const PlayerRecord* record);
void weighted_pick_second(PickResult* result, const PickTable* pair, const PlayerRecord* record);
// Mode 1: true while one of the record's item flags is clear; other modes true.
bool item_flags_open_test(const int32_t* filter, const PlayerRecord* record);
void pick_result_describe(std::string* out, const PickResult& result);

}  // namespace vantor
