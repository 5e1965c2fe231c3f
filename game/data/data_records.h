// Record types of the game's data files that the data services read, their
// default constructors and destructors, and their registration with the
// program schema.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "entities/participants/participant_records.h"
#include "entities/world/kind_params.h"
#include "game/data/data_store.h"

namespace vantor {

// List 0: a named record that may be disabled.
struct NamedDataRecord {
  const char* name;
  uint8_t disabled;
};

// List 1: a named record that links to another block.
struct NamedHandleRecord {
  const char* name;
  DataHandle target;
};

// The two table values every item of a parameter table carries.
struct TableItem {
  uint32_t first_value;
  uint32_t second_value;
};

struct ValuedItem {
  DataHandle item;
  uint32_t first_value;
  uint32_t second_value;
};

// A played item: a table item (found by its key) with what a play reads of
// it at start, at the field build and at enter play.
struct PlayItemRecord {
  TableItem item;
  uint32_t reserved[3];
  const char* name;        // the item's name: its script's name
  const char* field_kind;  // the play field's shape-kind name; empty: default
  int32_t mode_id;
  const char* sound_track;  // the background track's event name
  uint32_t threshold_top;
  uint32_t threshold_middle;
  uint32_t threshold_low;
  uint8_t objective_mode;
  uint8_t option_byte;  // non-zero: the player's option choice is not offered
  uint8_t closed;       // 0: the item is open
  uint8_t large;        // the level covers 2 x 2 cells of the level grid
  uint8_t bonus;        // the level is numbered in the bonus series
  uint8_t held_start;   // the play starts held: the consumables are offered first
  // What the item screens show and check.
  const char* description;  // the description's text key; empty: none
  int32_t row_a_limit;      // above 5: badge row A shows its fixed text
  int32_t required_points;  // the table points the item needs
  DataArray consumables;    // int32_t ids, -1 where a place has none
  // The keys (slots) of the profile entries the item leaves out: owned or
  // unlockable, they are shown as excluded and cannot be chosen for it.
  DataArray excluded_entries;  // uint32_t keys
  // The scene built behind the menus while the item is chosen: the scene
  // link names a link to the scene definition; the fallback link names a
  // link to a link to it.
  DataHandle scene_fallback;
  DataHandle scene;
};

// A group of levels of a parameter table: how many levels it holds.
struct LevelGroupRecord {
  TableItem item;
  int32_t level_count;
};

// List 5: a parameter table and the item vector built at start-up.
struct ParamsTable {
  uint32_t first;
  DataArray simple_items;  // DataHandle elements
  uint32_t reserved[2];
  DataArray valued_items;  // ValuedItem elements
  HandleVector item_vector;
};

// List 7: a named set.
struct NamedSet {
  DataArray names;  // const char* elements
  uint32_t reserved[2];
  DataHandle first;
  DataHandle second;
  // The settings' particle detail mode: 0 and 1 thin the sparks out, 2-4
  // give them all; any other value leaves the detail factor as it is.
  int32_t detail_mode;
};

struct ModeSlotRecord {
  uint32_t slot;
  DataHandle target;
  uint32_t first_value;
  uint32_t second_value;
  uint32_t mode_mask;
};

struct KindPair {
  uint32_t value;
  uint32_t extra;
};

// Six kind pairs after a three-word head.
struct KindRecord {
  uint32_t head[3];
  KindPair pairs[6];
};

// One entry of the shared block's vector list: a vector and the rest of
// the entry, 120 bytes in all.
struct VectorListEntry {
  float vector[4];
  uint32_t rest[26];
};

struct VectorList {
  DataArray entries;  // VectorListEntry elements
};

// The shared parameter block. The kind pairs are the six unlocks' {price,
// initial unlock word}.
// The economy's prices and terms: the six consumables' rush prices, the
// allowance a refill gives, the refill's rush price and its badge number, the
// continue offer's rush price and its seconds.
struct EconomyParams {
  int32_t consumable_prices[6];
  int32_t refill_amount;
  int32_t refill_rush_price;
  int32_t refill_badge_count;
  int32_t continue_price;
  int32_t continue_seconds;
};

struct SharedParams {
  DataHandle tables[4];
  DataHandle award_set;
  DataHandle extra_link;
  DataHandle secondary;
  KindRecord kinds;
  DataHandle vector_list;
  uint32_t charge_cap;
  uint32_t initial_tokens;
  int32_t one_shot_price;
  DataHandle rank_table;     // ThresholdTable
  DataHandle rank_points;    // RankPointsTable
  DataHandle upgrade_costs;  // UpgradeCostList
  DataHandle world_pass;  // the world batch pass's WorldPassParams
  DataHandle field_render;  // the play field's FieldRenderRecord (scene mode 2)
  DataHandle scene_default;  // the default scene's FieldRenderRecord (scene mode 0)
  EntityParamLinks entity;
  ParticipantParamLinks participant;
  DataHandle effect_links;  // EffectParamLinks
  DataHandle instanced_params;  // the instanced passes' InstancedRenderParams
  // What enter play and the bonus event read: the bonus value a play starts
  // with, the lives and the seconds a bonus event gives.
  int32_t bonus_value;
  int32_t bonus_lives;
  float bonus_time;
  // The play field's grid-wave kinds (GridWaveDef), and the tint colour of
  // the mesh's tint items (a Vec3).
  DataHandle falloff_kinds[24];
  DataHandle tint_block;
  // The points of a single play's results: the base points, the bonus of a
  // play whose session time stays under the time threshold, and the bonus
  // of the highest tier the score reached.
  int32_t result_base_points;
  int32_t result_time_bonus;
  float result_time_threshold;
  int32_t result_low_bonus;
  int32_t result_middle_bonus;
  int32_t result_top_bonus;
  DataHandle zone_colours;  // ZoneColourBlock
  EconomyParams economy;
  DataHandle companion;  // CompanionParams
  DataHandle trail;      // the rolling pair's TrailParams
  DataHandle emitter_data;  // EmitterDataRecord: what the UI's effect emitters post
  // The background track's event names: the one the sound layer starts
  // with, and the one a caller gets when it asks for the default.
  const char* startup_track;
  const char* default_track;
};

// What the UI's effect emitters post: the effect object of each emission
// (a hub item style) and the points they post at, three floats a point.
struct EmitterDataRecord {
  DataHandle effect;
  DataArray points;  // float elements: x, y, z of each point
};

// The capture zones' colours: for side 0, side 1 and the neutral set, the
// four colours (red, green, blue, alpha) a zone takes.
struct ZoneColourBlock {
  float colours[3][4][4];
};

// 16-byte records found by their first word.
struct KeyedRecord16 {
  uint32_t key;
  uint32_t words[3];
};
struct KeyedRecordList {
  DataArray records;  // KeyedRecord16 elements
};

// A profile definition (the second keyed registry, list 3): which game mode
// uses it, the profile entry it owns and its levels {level, price, waiting
// minutes, finish-now price}, and the keys of the texts the shop shows of
// it: its name, what it does once owned and how it opens while locked
// (empty: none given).
struct ProfileDefinitionRecord {
  uint32_t name_key;
  uint8_t mode;
  uint32_t slot;
  uint32_t run_minutes;
  uint32_t level_count;
  KeyedRecordList levels;
  const char* name;
  const char* owned_text;
  const char* locked_text;

  // The entry's slot is also the companion it brings into play (0xFFFFFFFF
  // for none): one companion kind per profile entry.
  uint32_t companion_kind() const { return slot; }
};

// The price of an upgrade at each level.
struct UpgradeCost {
  uint32_t id;
  DataArray prices;  // uint32_t elements, by level
};
struct UpgradeCostList {
  DataArray costs;  // UpgradeCost elements
};

// The rank points of a team match: the points of each place (the best
// first) and the least any player earns.
struct RankPointsTable {
  DataArray points;  // uint32_t elements, by place
  uint32_t minimum;
};

// An item of the global handle table: a mode slot whose block also names
// the item's bit, a block that must be loaded, and whether it needs unlocking.
struct ItemDefinitionRecord {
  ModeSlotRecord mode_slot;
  uint32_t bit_index;
  DataHandle second;
  uint8_t needs_unlock;
};

struct SecondaryParams {
  DataHandle link_a;
  DataHandle link_b;
};

// The effect tuning blocks the shared parameter block links to: the
// scatters' (EffectScatterParams), the bursts' (EffectBurstParams), the
// effect parameter record and the particles' tuning.
struct EffectParamLinks {
  DataHandle scatter;
  DataHandle burst;
  DataHandle params;     // EffectParams
  DataHandle particles;  // ParticleTuning
};

// Records whose second handle applies in variant 2.
struct ModeLinks {
  DataHandle normal;
  DataHandle variant;
};

// The front end's parameter block: the menu drum's spin rate and what the
// front-end plate is drawn with.
struct FrontendParams {
  float spin_rate;
  float highlight_colour[3];  // the plate at pulse 1
  float base_colour[3];       // the plate at pulse 0
  float plate_half_size;
  float rim_width_low;
  float rim_width_high;
  float plate_depth;
  float plate_param;
  float plate_spread;
};

class DataHandler {
 public:
  virtual ~DataHandler() = default;
  virtual uint32_t handle(uint32_t a, uint32_t b) = 0;
  uint32_t id = 0;
};

struct HandlerTable {
  DataArray handlers;  // DataHandler* elements
};

// A record of up to four distinct ids.
struct IdSetRecord {
  uint32_t loaded[5];
  int32_t count;
  uint32_t ids[4];
};
void id_set4_add(IdSetRecord* record, uint32_t id);

// Construct and destroy operations (null addresses are left alone).
void named_record_construct(void* address);
void named_handle_record_construct(void* address);
void params_table_construct(void* address);
void params_table_destroy(void* address);
void named_set_construct(void* address);
void mode_slot_record_construct(void* address);
void shared_params_construct(void* address);
void secondary_params_construct(void* address);
void id_set_construct(void* address);

// Descriptors of the record types, registered as the game services' group.
TypeDescriptor* named_record_descriptor();
// "Record", the root of every record type, and "NamedLink", the named
// record of the second registry.
TypeDescriptor* record_root_descriptor();
TypeDescriptor* named_link_descriptor();
TypeDescriptor* params_table_descriptor();
TypeDescriptor* shared_params_descriptor();
TypeDescriptor* emitter_data_descriptor();
TypeDescriptor* world_pass_params_descriptor();
TypeDescriptor* named_set_descriptor();
// The drawing hub's effect-set descriptions and their records.
TypeDescriptor* blur_axis_params_descriptor();
TypeDescriptor* glow_params_descriptor();
TypeDescriptor* combine_params_descriptor();
TypeDescriptor* blur_params_descriptor();
TypeDescriptor* axis_blur_params_descriptor();
TypeDescriptor* param_set_source_descriptor();
TypeDescriptor* mode_slot_record_descriptor();
TypeDescriptor* profile_definition_descriptor();
TypeDescriptor* item_definition_descriptor();
TypeDescriptor* play_item_descriptor();
TypeDescriptor* level_group_descriptor();
// 0 until module_descriptors_register has run.
extern uint8_t type_descriptors_registered;
// Adds the game services' descriptors to the program's table once, in their
// static order; later calls do nothing.
void module_descriptors_register();
// Installs that registration as group 5; call before the first schema acquisition.
void data_record_types_install();

}  // namespace vantor
