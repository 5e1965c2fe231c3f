// The records of the title's data that the participant reads through the
// shared parameter block: its section, the style block with the player and
// colour styles, and the effects block. Their types are registered with the
// data store's schema.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "entities/style_block.h"
#include "entities/world/kind_params.h"

namespace vantor {

// A participant's kind data: the kind data block, then the colour its
// kind gives colour set 0 (red, green, blue, scaled by the intensity), and
// its glow (colour, intensity, size).
struct ParticipantKindData {
  KindDataBlock block;
  float red, green, blue, intensity;
  float glow_red, glow_green, glow_blue, glow_intensity;
  float glow_size;
};
inline constexpr char kParticipantKindDataType[] = "ParticipantKindData";

// The participant section: the part the participant reads starts 28 bytes
// in, with the turn threshold (a squared length) first.
struct ParticipantParams {
  const char* name;
  uint8_t disabled;
  uint32_t head_words[4];
  float turn_threshold;
};
static_assert(offsetof(ParticipantParams, turn_threshold) == 28);

struct ParticipantEffects {
  DataHandle effect_item_1;  // drawing-hub items
  DataHandle effect_item_2;
  DataHandle effect_item_3;  // the hub item of a new participant
  float lifetime_bonus;
};

// What an award gives a participant while its timed value runs: a glow
// at least this bright and protection for at least this long.
struct AwardBehaviourRecord {
  float glow_level = 1.0f;
  float protection_time = 0.0f;
};

// The award records by slot: the behaviour block's slots name
// AwardBehaviourRecords, the look block's the PartDescription every
// drawable part of the participant takes.
inline constexpr int32_t kAwardRecordSlots = 7;
struct AwardRecordBlock {
  DataHandle slots[kAwardRecordSlots];
};
struct AwardLookBlock {
  DataHandle slots[kAwardRecordSlots];
};

// The participant's links of the shared parameter block.
struct ParticipantParamLinks {
  DataHandle participant;  // ParticipantParams
  DataHandle style;        // StyleBlock (world_services().style_block())
  DataHandle effects;      // ParticipantEffects
  DataHandle participant_record_handle;  // AwardRecordBlock
  DataHandle participant_parts_handle;   // AwardLookBlock
};

// The fields of a participant's play record that its actions, handlers and
// events keep (the record's other fields are reached through RecordRefs).
inline constexpr int32_t kItemStockCount = 52;
struct ParticipantStocks {
  uint8_t special_used = 0;
  int32_t special_use_count = 0;
  int32_t second_special_use_count = 0;
  int32_t second_special_stock = 0;
  int32_t choice_index = 0;
  int32_t item_stocks[kItemStockCount] = {};
  float rate = 0.0f;         // seconds left of a running team action
  float scale_unit = 1.0f;   // the team-action charge one unit costs
  uint32_t team_spawn_kind = 0;
  int32_t value_c = 0;
  int32_t spill_serial = 0;
};

// One play record as the participant code sees it: every pointer is null
// when there is no record.
struct RecordRefs {
  ParticipantStocks* stocks = nullptr;
  int64_t* score = nullptr;
  int64_t* score_b = nullptr;
  int32_t* stock_a = nullptr;
  float* stock_a_highlight = nullptr;
  int32_t* special_stock = nullptr;
  float* special_stock_highlight = nullptr;
  float* scale_value = nullptr;
  int32_t* shot_stock = nullptr;  // the carried count
  int32_t* pool_count = nullptr;
  int32_t* collected_count = nullptr;
  int32_t* collect_milestone = nullptr;
  int32_t* team = nullptr;
  // The record's divisor of the shortfall meter; 0 before its first count.
  int32_t* record_divisor = nullptr;
};

// The game variables of the round that the participant code reads.
struct ParticipantRules {
  int32_t special_enable = 0;
  uint32_t special_flags = 0;
  int32_t second_special_enable = 0;
  int32_t second_special_mode = 0;
  uint8_t choice_enabled = 0;
  int32_t choice_count = 0;
  int32_t team_action_max = 0;
  float team_action_duration = 0.0f;
  int32_t shot_limit = 0;
  uint8_t shot_stock_enabled = 0;
  uint8_t play_mode_team_pool = 0;
};

}  // namespace vantor
