// The sample core data file: a shared parameter block with one parameter
// table, two table items, a named record, a named set, a mode slot, what
// the player records read (rank table, upgrade costs, two profile
// definitions and an item definition), the world pass parameters, the
// sample play-field definitions and the sample level's records, in the
// layout of the program's record types.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "sound/frontend/sound_content.h"
#include "tools/flsk_writer.h"
#include "tools/sample_companion.h"
#include "tools/sample_effects.h"
#include "tools/sample_fields.h"
#include "tools/sample_hints.h"
#include "tools/sample_level.h"
#include "tools/sample_participant.h"
#include "tools/sample_kinds.h"
#include "tools/sample_pickups.h"
#include "tools/sample_props.h"
#include "tools/sample_awards.h"
#include "tools/sample_scripts.h"
#include "tools/shape_definitions_writer.h"

namespace vantor::tools {

// The shared parameter block's file size: its handles, the wave kinds from
// byte 220, the tint block at 316, the result points from 320 and the zone
// colours at 344, the economy's prices and terms from 348, the companion
// block at 392, the award records' blocks at 396 and 400 and the rolling
// pair's trail at 404.
inline constexpr uint16_t kSharedParamsSize = 416;
inline constexpr uint16_t kSharedTrailAt = 404;
// The background track's two event names.
inline constexpr uint16_t kSharedTracksAt = 408;
// The rolling pair's trail: a warm and a pale colour blended, brightened,
// four particles a step thrown a little sideways at 2 to 6 units a second.
struct SampleTrail {
  float colour_a[4], colour_b[4], brightness;
  int32_t count;
  float spread, speed_min, speed_max;
};
inline constexpr SampleTrail kSampleTrail = {
    {1.0f, 0.6f, 0.2f, 1.0f}, {1.0f, 0.95f, 0.7f, 0.6f}, 0.8f, 4, 0.3f, 2.0f, 6.0f};

inline constexpr uint16_t kZoneColourBlockSize = 400;
inline constexpr uint16_t zone_colour_offset(int record, int colour) {
  constexpr uint16_t kColourAt[4] = {48, 80, 64, 0};
  return uint16_t(40 + 120 * record + kColourAt[colour]);
}
// Side 0 blue, side 1 red, the neutral set grey: colours 0 to 3 of each.
inline constexpr float kSampleZoneColours[3][4][4] = {
    {{0.2f, 0.4f, 1.0f, 1.0f}, {0.3f, 0.5f, 1.0f, 1.0f}, {0.2f, 0.3f, 0.8f, 1.0f}, {0.4f, 0.6f, 1.0f, 1.0f}},
    {{1.0f, 0.25f, 0.2f, 1.0f}, {1.0f, 0.4f, 0.3f, 1.0f}, {0.8f, 0.2f, 0.2f, 1.0f}, {1.0f, 0.5f, 0.4f, 1.0f}},
    {{0.7f, 0.7f, 0.7f, 1.0f}, {0.6f, 0.6f, 0.6f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}}};

struct CoreTypes {
  uint16_t u32, u8, text, s32, record, table_item, valued_item, params_table, secondary, kind_record, shared, named,
      named_set, mode_slot, threshold_entry, threshold_table, keyed16, profile, upgrade_cost, cost_list, item_def,
      f32, world_pass, rank_points, blur_axis, glow, combine, blur, axis_blur, param_set, play_item, level_group,
      front_params, zone_colours, trail;
  FieldTypes fields;
};

// A type of a writer by its name (0xFFFF when there is none).
inline uint16_t type_named(const FlskWriter& w, const std::string& name) {
  for (size_t i = 0; i < w.types.size(); ++i)
    if (w.types[i].name == name) return uint16_t(i);
  return 0xFFFF;
}

inline CoreTypes core_types(FlskWriter& w) {
  CoreTypes t;
  t.u32 = w.primitive("u32", 8, 4);
  t.u8 = w.primitive("u8", 6, 1);
  t.text = w.primitive("text", 12, 4);
  t.s32 = w.primitive("s32", 4, 4);
  t.record = w.add_type("Record", 3, 0, 0);
  t.table_item = w.add_type("TableItem", 3, 0, 8);
  w.base(t.table_item, t.record, 0);
  w.member(t.table_item, "first_value", t.u32, 0, 0);
  w.member(t.table_item, "second_value", t.u32, 4, 0);
  t.play_item = w.add_type("PlayItem", 3, 0, 104);
  w.base(t.play_item, t.table_item, 0);
  w.member(t.play_item, "name", t.text, 20, 0);
  w.member(t.play_item, "field_kind", t.text, 24, 0);
  w.member(t.play_item, "mode_id", t.s32, 28, 0);
  w.member(t.play_item, "sound_track", t.text, 32, 0);
  w.member(t.play_item, "threshold_top", t.u32, 36, 0);
  w.member(t.play_item, "threshold_middle", t.u32, 40, 0);
  w.member(t.play_item, "threshold_low", t.u32, 44, 0);
  w.member(t.play_item, "large", t.u8, 48, 0);
  w.member(t.play_item, "objective_mode", t.u8, 49, 0);
  w.member(t.play_item, "bonus", t.u8, 50, 0);
  w.member(t.play_item, "option_byte", t.u8, 51, 0);
  w.member(t.play_item, "closed", t.u8, 52, 0);
  w.member(t.play_item, "held_start", t.u8, 53, 0);
  w.member(t.play_item, "description", t.text, 56, 0);
  w.member(t.play_item, "row_a_limit", t.s32, 60, 0);
  w.member(t.play_item, "required_points", t.s32, 64, 0);
  w.member(t.play_item, "consumables", t.s32, 68, 0, 1);
  w.member(t.play_item, "scene_fallback", t.record, 84, 5);
  w.member(t.play_item, "scene", t.record, 92, 5);
  w.member(t.play_item, "excluded_entries", t.u32, 96, 0, 1);
  t.valued_item = w.add_type("ValuedItem", 3, 0, 12);
  w.member(t.valued_item, "item", t.table_item, 0, 5);
  w.member(t.valued_item, "first_value", t.u32, 4, 0);
  w.member(t.valued_item, "second_value", t.u32, 8, 0);
  t.params_table = w.add_type("ParamsTable", 3, 0, 20);
  w.base(t.params_table, t.record, 0);
  w.member(t.params_table, "first", t.u32, 0, 0);
  w.member(t.params_table, "simple_items", t.table_item, 4, 5, 1);
  w.member(t.params_table, "valued_items", t.valued_item, 12, 3, 1);
  t.secondary = w.add_type("SecondaryParams", 3, 0, 8);
  w.base(t.secondary, t.record, 0);
  w.member(t.secondary, "link_a", t.record, 0, 5);
  w.member(t.secondary, "link_b", t.record, 4, 5);
  t.kind_record = w.add_type("KindRecord", 3, 0, 60);
  for (int k = 0; k < 6; ++k) {
    w.member(t.kind_record, "kind" + std::to_string(k), t.u32, uint16_t(12 + 8 * k), 0);
    w.member(t.kind_record, "extra" + std::to_string(k), t.u32, uint16_t(16 + 8 * k), 0);
  }
  t.threshold_entry = w.add_type("ThresholdEntry", 3, 0, 8);
  w.member(t.threshold_entry, "key", t.s32, 0, 0);
  w.member(t.threshold_entry, "threshold", t.s32, 4, 0);
  t.threshold_table = w.add_type("ThresholdTable", 3, 0, 16);
  w.base(t.threshold_table, t.record, 0);
  w.member(t.threshold_table, "entries", t.threshold_entry, 8, 3, 1);
  t.upgrade_cost = w.add_type("UpgradeCost", 3, 0, 12);
  w.member(t.upgrade_cost, "id", t.u32, 0, 0);
  w.member(t.upgrade_cost, "prices", t.u32, 4, 0, 1);
  t.cost_list = w.add_type("UpgradeCostList", 3, 0, 8);
  w.base(t.cost_list, t.record, 0);
  w.member(t.cost_list, "costs", t.upgrade_cost, 0, 3, 1);
  t.f32 = w.primitive("f32", 10, 4);
  t.rank_points = w.add_type("RankPointsTable", 3, 0, 12);
  w.base(t.rank_points, t.record, 0);
  w.member(t.rank_points, "points", t.u32, 0, 0, 1);
  w.member(t.rank_points, "minimum", t.u32, 8, 0);
  t.world_pass = w.add_type("WorldPassParams", 3, 0, 40);
  w.base(t.world_pass, t.record, 0);
  w.member(t.world_pass, "kind", t.u32, 0, 0);
  w.member(t.world_pass, "lit_vertex_z", t.f32, 4, 0);
  w.member(t.world_pass, "lit_vertex_w", t.f32, 8, 0);
  w.member(t.world_pass, "light_w", t.f32, 12, 0);
  w.member(t.world_pass, "wide_first_x", t.f32, 24, 0);
  w.member(t.world_pass, "wide_first_y", t.f32, 28, 0);
  w.member(t.world_pass, "wide_second_x", t.f32, 32, 0);
  w.member(t.world_pass, "wide_second_y", t.f32, 36, 0);
  t.fields = field_types(w, t.u32, t.u8, t.f32, t.text);
  // A scene definition is a record a named link may name.
  w.base(t.fields.render_record, t.record, 0);
  t.shared = w.add_type("SharedParams", 3, 0, kSharedParamsSize);
  w.base(t.shared, t.record, 0);
  for (int i = 0; i < 4; ++i) w.member(t.shared, "table" + std::to_string(i), t.params_table, uint16_t(4 * i), 5);
  w.member(t.shared, "award_set", t.record, 16, 5);
  w.member(t.shared, "extra_link", t.record, 20, 5);
  w.member(t.shared, "secondary", t.secondary, 24, 5);
  w.member(t.shared, "kinds", t.kind_record, 28, 3);
  w.member(t.shared, "charge_cap", t.u32, 88, 0);
  w.member(t.shared, "initial_tokens", t.u32, 92, 0);
  w.member(t.shared, "one_shot_price", t.s32, 96, 0);
  w.member(t.shared, "rank_table", t.threshold_table, 100, 5);
  w.member(t.shared, "upgrade_costs", t.cost_list, 104, 5);
  w.member(t.shared, "world_pass", t.world_pass, 108, 5);
  w.member(t.shared, "field_render", t.fields.render_record, 112, 5);
  w.member(t.shared, "rank_points", t.rank_points, 200, 5);
  w.member(t.shared, "bonus_value", t.s32, 208, 0);
  w.member(t.shared, "bonus_lives", t.s32, 212, 0);
  w.member(t.shared, "bonus_time", t.f32, 216, 0);
  for (int k = 0; k < 24; ++k)
    w.member(t.shared, "falloff_kind" + std::to_string(k), t.fields.wave_def, uint16_t(220 + 4 * k), 5);
  w.member(t.shared, "tint_block", t.fields.vec3, 316, 5);
  w.member(t.shared, "result_base_points", t.s32, 320, 0);
  w.member(t.shared, "result_time_bonus", t.s32, 324, 0);
  w.member(t.shared, "result_time_threshold", t.f32, 328, 0);
  w.member(t.shared, "result_low_bonus", t.s32, 332, 0);
  w.member(t.shared, "result_middle_bonus", t.s32, 336, 0);
  w.member(t.shared, "result_top_bonus", t.s32, 340, 0);
  // The zone colours: three 120-byte records at bytes 40, 160 and 280, each
  // with its colours 0 to 3 at bytes 48, 80, 64 and 0.
  t.zone_colours = w.add_type("ZoneColourBlock", 3, 0, kZoneColourBlockSize);
  // Members in the order of their offsets.
  for (int r = 0; r < 3; ++r)
    for (int k : {3, 0, 2, 1})
      for (int i = 0; i < 4; ++i)
        w.member(t.zone_colours,
                 "side" + std::to_string(r) + "_colour" + std::to_string(k) + "_" + std::string(1, "xyzw"[i]), t.f32,
                 uint16_t(zone_colour_offset(r, k) + 4 * i), 0);
  w.member(t.shared, "zone_colours", t.zone_colours, 344, 5);
  for (int k = 0; k < 6; ++k)
    w.member(t.shared, "consumable_price" + std::to_string(k), t.s32, uint16_t(348 + 4 * k), 0);
  w.member(t.shared, "refill_amount", t.s32, 372, 0);
  w.member(t.shared, "refill_rush_price", t.s32, 376, 0);
  w.member(t.shared, "refill_badge_count", t.s32, 380, 0);
  w.member(t.shared, "continue_price", t.s32, 384, 0);
  w.member(t.shared, "continue_seconds", t.s32, 388, 0);
  t.trail = w.add_type("TrailParams", 3, 0, 52);
  w.base(t.trail, t.record, 0);
  // Members in the order of their offsets.
  for (int i = 0; i < 4; ++i) w.member(t.trail, std::string("colour_a_") + "xyzw"[i], t.f32, uint16_t(4 * i), 0);
  for (int i = 0; i < 4; ++i) w.member(t.trail, std::string("colour_b_") + "xyzw"[i], t.f32, uint16_t(16 + 4 * i), 0);
  w.member(t.trail, "brightness", t.f32, 32, 0);
  w.member(t.trail, "count", t.s32, 36, 0);
  w.member(t.trail, "spread", t.f32, 40, 0);
  w.member(t.trail, "speed_min", t.f32, 44, 0);
  w.member(t.trail, "speed_max", t.f32, 48, 0);
  w.member(t.shared, "trail", t.trail, kSharedTrailAt, 5);
  w.member(t.shared, "startup_track", t.text, kSharedTracksAt, 0);
  w.member(t.shared, "default_track", t.text, kSharedTracksAt + 4, 0);
  t.named = w.add_type("NamedRecord", 3, 0, 8);
  w.base(t.named, t.record, 0);
  w.member(t.named, "name", t.text, 0, 0);
  w.member(t.named, "disabled", t.u8, 4, 0);
  // The drawing hub's effect-set descriptions and their records.
  t.blur_axis = w.add_type("BlurAxisParams", 3, 0, 12);
  w.member(t.blur_axis, "sigma", t.f32, 0, 0);
  w.member(t.blur_axis, "step_scale", t.f32, 4, 0);
  w.member(t.blur_axis, "tap_spacing", t.f32, 8, 0);
  t.glow = w.add_type("GlowParams", 3, 0, 32);
  w.base(t.glow, t.record, 0);
  w.member(t.glow, "prepass_x", t.f32, 0, 0);
  w.member(t.glow, "prepass_y", t.f32, 4, 0);
  w.member(t.glow, "axis1", t.blur_axis, 8, 3);
  w.member(t.glow, "axis2", t.blur_axis, 20, 3);
  t.combine = w.add_type("CombineParams", 3, 0, 68);
  w.base(t.combine, t.record, 0);
  for (int i = 0; i < 4; ++i) w.member(t.combine, std::string("parameters1_") + "xyzw"[i], t.f32, uint16_t(4 * i), 0);
  for (int i = 0; i < 2; ++i) w.member(t.combine, std::string("parameters2_") + "xy"[i], t.f32, uint16_t(16 + 4 * i), 0);
  for (int i = 0; i < 4; ++i) w.member(t.combine, std::string("parameters3_") + "xyzw"[i], t.f32, uint16_t(24 + 4 * i), 0);
  w.member(t.combine, "blurred", t.u8, 40, 0);
  w.member(t.combine, "axis1", t.blur_axis, 44, 3);
  w.member(t.combine, "axis2", t.blur_axis, 56, 3);
  t.blur = w.add_type("BlurParams", 3, 0, 24);
  w.base(t.blur, t.record, 0);
  w.member(t.blur, "axis1", t.blur_axis, 0, 3);
  w.member(t.blur, "axis2", t.blur_axis, 12, 3);
  t.axis_blur = w.add_type("AxisBlurParams", 3, 0, 28);
  w.base(t.axis_blur, t.record, 0);
  w.member(t.axis_blur, "use_first_axis", t.u8, 0, 0);
  w.member(t.axis_blur, "from", t.blur_axis, 4, 3);
  w.member(t.axis_blur, "to", t.blur_axis, 16, 3);
  t.param_set = w.add_type("ParamSetSource", 3, 0, 24);
  w.base(t.param_set, t.record, 0);
  w.member(t.param_set, "flag_a", t.u8, 0, 0);
  w.member(t.param_set, "flag_b", t.u8, 1, 0);
  w.member(t.param_set, "glow", t.glow, 4, 5);
  w.member(t.param_set, "combine", t.combine, 8, 5);
  w.member(t.param_set, "axis_blur", t.axis_blur, 12, 5);
  w.member(t.param_set, "blur", t.blur, 16, 5);
  w.member(t.param_set, "combine2", t.combine, 20, 5);
  t.named_set = w.add_type("NamedSet", 3, 0, 20);
  w.base(t.named_set, t.record, 0);
  w.member(t.named_set, "names", t.text, 0, 0, 1);
  w.member(t.named_set, "first", t.param_set, 8, 5);
  w.member(t.named_set, "second", t.param_set, 12, 5);
  w.member(t.named_set, "detail_mode", t.s32, 16, 0);
  t.mode_slot = w.add_type("ModeSlot", 3, 0, 20);
  w.base(t.mode_slot, t.record, 0);
  w.member(t.mode_slot, "slot", t.u32, 0, 0);
  w.member(t.mode_slot, "target", t.table_item, 4, 5);
  w.member(t.mode_slot, "first_value", t.u32, 8, 0);
  w.member(t.mode_slot, "second_value", t.u32, 12, 0);
  w.member(t.mode_slot, "mode_mask", t.u32, 16, 0);
  t.keyed16 = w.add_type("KeyedRecord16", 3, 0, 16);
  w.member(t.keyed16, "key", t.u32, 0, 0);
  w.member(t.keyed16, "price", t.u32, 4, 0);
  w.member(t.keyed16, "wait_minutes", t.u32, 8, 0);
  w.member(t.keyed16, "rush_price", t.u32, 12, 0);
  t.profile = w.add_type("ProfileDefinition", 3, 0, 40);
  w.base(t.profile, t.record, 0);
  w.member(t.profile, "name_key", t.u32, 0, 0);
  w.member(t.profile, "mode", t.u8, 4, 0);
  w.member(t.profile, "slot", t.u32, 8, 0);
  w.member(t.profile, "run_minutes", t.u32, 12, 0);
  w.member(t.profile, "level_count", t.u32, 16, 0);
  w.member(t.profile, "levels", t.keyed16, 20, 3, 1);
  w.member(t.profile, "name", t.text, 28, 0);
  w.member(t.profile, "owned_text", t.text, 32, 0);
  w.member(t.profile, "locked_text", t.text, 36, 0);
  t.item_def = w.add_type("ItemDefinition", 3, 0, 32);
  w.base(t.item_def, t.mode_slot, 0);
  w.member(t.item_def, "bit_index", t.u32, 20, 0);
  w.member(t.item_def, "second", t.record, 24, 5);
  w.member(t.item_def, "needs_unlock", t.u8, 28, 0);
  t.level_group = w.add_type("LevelGroup", 3, 0, 12);
  w.base(t.level_group, t.table_item, 0);
  w.member(t.level_group, "level_count", t.s32, 8, 0);
  t.front_params = w.add_type("FrontendParams", 3, 0, 108);
  w.base(t.front_params, t.record, 0);
  {
    struct Member {
      const char* name;
      uint16_t at;
    } members[] = {{"spin_rate", 0},      {"highlight_r", 52},    {"highlight_g", 56},     {"highlight_b", 60},
                   {"base_r", 68},         {"base_g", 72},         {"base_b", 76},          {"plate_half_size", 84},
                   {"rim_width_low", 88},  {"rim_width_high", 92}, {"plate_depth", 96},     {"plate_param", 100},
                   {"plate_spread", 104}};
    for (const Member& m : members) w.member(t.front_params, m.name, t.f32, m.at, 0);
  }
  return t;
}

// Object keys of the sample core file, in table order (object index = key - 1).
enum CoreKey : uint32_t {
  kCoreShared = 1,
  kCoreTable = 2,
  kCoreItemA = 3,
  kCoreItemB = 4,
  kCoreNamed = 5,
  kCoreNamedSet = 6,
  kCoreModeSlot = 7,
  kCoreRanks = 8,
  kCoreCosts = 9,
  kCoreProfileA = 10,
  kCoreProfileB = 11,
  kCoreItemDef = 12,
  kCoreWorldPass = 13,
  kCoreFieldData = 14,
  kCoreFieldTable = 15,
  // After the level's, the participant's, the pickups' and the kinds' keys:
  // the default scene's parameter block and its field mesh style.
  kCoreSceneRecord = kKindLastKey + 1,
  kCoreMeshStyle = kKindLastKey + 2,
  // The effect links, the scatter and burst blocks and the kinds' effect
  // definitions.
  kCoreEffectFirst = kCoreMeshStyle + 1,
  // The play field's render block, its three style blocks and the default
  // falloff set, the grid waves and the mesh's tint colour.
  kCoreRenderBlock = kCoreEffectFirst + kSampleEffectObjectCount,
  kCoreFalloffSet = kCoreRenderBlock + 4,
  kCoreWaves = kCoreRenderBlock + 5,
  kCoreTint = kCoreWaves + 4,
  // A key no scene names (it held the default scene's overlay), and the
  // definition of the scene's props.
  kCoreSceneOverlay = kCoreTint + 1,
  kCorePropDef = kCoreTint + 2,
  // The team match's rank points.
  kCoreRankPoints = kCoreTint + 3,
  // The capture zones' colours.
  kCoreZoneColours = kCoreRankPoints + 1,
  // The companions' block, tuning, ability tables and effects.
  kCoreCompanion = kCoreZoneColours + 1,
  // The second table's contested level.
  kCoreCaptureItem = kCoreCompanion + kCompanionObjectCount,
  // The award records: their two slot blocks, seven behaviour records and
  // seven parts.
  kCoreAwardRecords = kCoreCaptureItem + 1,
  kCoreAwardLooks = kCoreAwardRecords + 1,
  // The rolling pair's trail.
  kCoreTrail = kCoreAwardLooks + 15,
  // The file's last object; files that extend the sample add theirs after it.
  kCoreLastKey = kCoreTrail,
};
// The default scene's props: two copies of the prop shape either side of
// the scene shape (list 0, drawn in play) and two one above the other at
// the left, in front of the view the front end draws its world through
// (list 1, drawn outside play). The sample's scenes name no overlay: the
// camera-facing quad stands over the world wherever it is put, and a panel
// of it read as a fault on every screen.
inline constexpr const char kSamplePropResource[] = "scene_prop";
inline SampleSceneExtras sample_scene_extras() {
  SampleSceneExtras e;
  const uint32_t def = kCorePropDef - 1;
  e.props[0] = {{def, {-40.0f, 0.0f, 0.0f}, {0, 0, 0}, {30, 30, 30}, {1.0f, 0.6f, 0.2f, 1.0f}},
                {def, {40.0f, 0.0f, 0.0f}, {0, 0, 180}, {30, 30, 30}, {1.0f, 0.6f, 0.2f, 1.0f}}};
  e.props[1] = {{def, {-368.0f, 60.0f, 300.0f}, {0, 0, 90}, {40, 40, 40}, {0.4f, 1.0f, 0.5f, 1.0f}},
                {def, {-368.0f, -60.0f, 300.0f}, {0, 0, -90}, {40, 40, 40}, {0.4f, 1.0f, 0.5f, 1.0f}}};
  return e;
}
// The mesh's tint colour.
inline constexpr float kSampleTint[3] = {0.9f, 0.7f, 0.2f};

// The front end's level catalogue (table 3 of the shared block, mode 3's):
// two level groups, the first of three small levels, the second of the
// large one and the grid's further levels (the items of the game modes and
// the sample's further plays, written after the catalogue), and the
// front-end parameter block. Only the sample data root's file carries
// them, after the file's last object.
inline constexpr uint32_t kCoreLevelTable = kCoreLastKey + 1;
inline constexpr uint32_t kCoreLevelGroups[2] = {kCoreLastKey + 2, kCoreLastKey + 3};
inline constexpr int kSampleFurtherLevels = 14;
inline constexpr int kSampleLevelCount = 4 + kSampleFurtherLevels;
inline constexpr int32_t kSampleGroupLevels[2] = {3, 1 + kSampleFurtherLevels};
inline constexpr uint32_t kCoreLevels[4] = {kCoreLastKey + 4, kCoreLastKey + 5, kCoreLastKey + 6, kCoreLastKey + 7};
inline constexpr uint8_t kSampleLevelLarge[4] = {0, 0, 0, 1};
inline constexpr uint32_t kCoreFrontParams = kCoreLastKey + 8;
// The kind record of the front end's sample model, after the catalogue.
inline constexpr uint32_t kCoreModelKind = kCoreFrontParams + 1;
// The hint table, after the catalogue.
inline constexpr uint32_t kCoreHintTable = kCoreModelKind + 1;
// The first key an extra played item of a test takes in the sample data
// root's file (past the front end's catalogue, the hints, the awards and
// the second level's scene).
// The award set's awards (one of each of the 31 kinds, then the mean) and
// the set, after the hints.
inline constexpr uint32_t kSampleAwardKinds = 31;
inline constexpr uint32_t kSampleAwardFirstKey = kCoreHintTable + 1;
inline constexpr uint32_t kSampleAwardSetKey = kSampleAwardFirstKey + kSampleAwardKinds + 1;
// The scene of the grid's second level, after the awards: its definition,
// its field mesh style, a key no scene names (it held the scene's overlay)
// and the named link the level's record names it through.
inline constexpr uint32_t kCoreItemScene = kSampleAwardSetKey + 1;
inline constexpr uint32_t kCoreItemSceneStyle = kSampleAwardSetKey + 2;
inline constexpr uint32_t kCoreItemSceneOverlay = kSampleAwardSetKey + 3;
inline constexpr uint32_t kCoreItemSceneLink = kSampleAwardSetKey + 4;
inline constexpr int kSampleSceneLevel = 1;
// The level's prop templates and view definitions, after the scene.
inline constexpr uint32_t kCorePropTemplates = kCoreItemSceneLink + 1;
inline constexpr uint32_t kCoreViewDefinitions = kCoreItemSceneLink + 2;
// The named data blocks the block-select menu lists beside the named
// records above: keyed names are shown in the language's text.
inline constexpr const char* kSampleBlockNames[] = {"TEXT_BLOCK_ARENA", "TEXT_BLOCK_GARDEN", "drill", "night_run",
                                                    "TEXT_BLOCK_TOWER"};
inline constexpr uint32_t kCoreBlockNames = kCoreViewDefinitions + 1;
// The items of each game mode, the team match's and the patterns' play,
// after the block names: the sample data root's file carries them,
// and a test's file takes them as extra items (rule_play_items). Mode n's
// item is this key + n.
inline constexpr uint32_t kSampleModeItemKey = kCoreBlockNames + uint32_t(std::size(kSampleBlockNames));
inline constexpr uint32_t kSampleTeamItemKey = kSampleModeItemKey + 8;
inline constexpr uint32_t kSamplePatternItemKey = kSampleTeamItemKey + 1;
// The grid's further plays after them, in the order of their names in
// sample_scripts.h: the seekers, the crowd, the guards, the named spawner
// and the held play.
inline constexpr uint32_t kSampleSeekersItemKey = kSamplePatternItemKey + 1;
inline constexpr uint32_t kSampleCrowdItemKey = kSampleSeekersItemKey + 1;
inline constexpr uint32_t kSampleGuardsItemKey = kSampleCrowdItemKey + 1;
inline constexpr uint32_t kSampleSpawnerItemKey = kSampleGuardsItemKey + 1;
inline constexpr uint32_t kSampleHeldItemKey = kSampleSpawnerItemKey + 1;
// What the UI's effect emitters post, after those items: their sparkle at
// six points round the emitter's anchor (screen units). The sparkle is a
// keyed style of the screen camera (projection 4) in the UI's draw group
// 6, where the screens' models are drawn, without the distance fade: it
// grows, then shrinks and dims over its track.
inline constexpr uint32_t kCoreEmitterData = kSampleHeldItemKey + 1;
inline constexpr uint32_t kCoreEmitterSparkle = kCoreEmitterData + 1;
inline constexpr float kSampleEmitterPoints[6][3] = {{-40.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f},  {0.0f, -30.0f, 0.0f},
                                                     {0.0f, 30.0f, 0.0f},  {-20.0f, 20.0f, 0.0f}, {20.0f, -20.0f, 0.0f}};
inline constexpr float kSampleSparkleSize = 24.0f;
inline constexpr int32_t kSampleSparkleProjection = 4;
inline constexpr int32_t kSampleSparkleGroup = 6;
inline constexpr float kSampleSparkleColour[3] = {1.0f, 0.95f, 0.7f};
inline constexpr char kSampleSparkleTexture[] = "parts/sparkle.png";
inline constexpr float kSampleSparkleKeys[3][9] = {
    {0.0f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f},
    {0.15f, 1.25f, 1.25f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f},
    {0.4f, 0.25f, 0.25f, 1.0f, 1.0f, 0.8f, 0.4f, 0.4f, 1.0f},
};
// The definitions of game mode 1 for the entries of slots 1 to 5 (profile
// A holds slot 0), after the emitters' objects of the sample data root's
// file.
inline constexpr int kSampleEntryProfileCount = 5;
inline constexpr uint32_t kCoreEntryProfiles = kCoreEmitterSparkle + 1;
inline constexpr uint32_t kSampleExtraItemKey = kCoreEntryProfiles + uint32_t(kSampleEntryProfileCount);
// The online game kinds the team and patterns items are played as (their
// mode words): an online session of a kind plays its item.
inline constexpr int32_t kSampleOnlineKinds[2] = {15, 13};
// The settings' particle detail mode: 2 keeps every spark.
inline constexpr int32_t kSampleDetailMode = 2;

// spin rate; highlight and base colour; half-size, rim low and high, depth,
// the pulse's parameter and spread.
inline constexpr float kSampleFrontParams[13] = {0.5f, 1.0f, 1.0f, 1.0f, 0.2f, 0.4f, 0.8f,
                                                 1.0f, 0.1f, 0.3f, 0.5f, 0.0f, 1.0f};

// The sample's played item (item A): its script's name, the track it plays,
// its mode id and award thresholds. Its field kind is empty, so the default
// field is built.
inline constexpr const char kSamplePlayTrack[] = "sample_track";
inline constexpr int32_t kSamplePlayMode = 2;
inline constexpr uint32_t kSamplePlayThresholds[3] = {3000, 2000, 1000};  // top, middle, low
// What enter play and the bonus event read of the shared block.
inline constexpr int32_t kSampleBonusValue = 500;
inline constexpr int32_t kSampleBonusLives = 1;
inline constexpr float kSampleBonusTime = 5.0f;
// A single play's result points: the base and the time bonus (under the
// threshold), then the low, middle and top bonuses.
inline constexpr int32_t kSampleResultPoints[5] = {100, 50, 25, 50, 100};
inline constexpr float kSampleResultTimeThreshold = 60.0f;

// The economy's sample terms: the consumables' rush prices, a refill's
// allowance, rush price and badge number, and the continue offer's rush
// price and seconds.
inline constexpr int32_t kSampleConsumablePrices[6] = {5, 8, 10, 12, 15, 20};
inline constexpr int32_t kSampleRefillAmount = 5;
inline constexpr int32_t kSampleRefillRushPrice = 10;
inline constexpr int32_t kSampleRefillBadgeCount = 5;
inline constexpr int32_t kSampleContinuePrice = 4;
inline constexpr int32_t kSampleContinueSeconds = 10;

// Values of the sample's shared parameter block that the player records read.
inline constexpr uint32_t kSampleChargeCap = 5;
inline constexpr uint32_t kSampleInitialTokens = 25;
inline constexpr int32_t kSampleOneShotPrice = 300;
inline constexpr uint32_t kSampleUnlockPrice(uint32_t k) { return 100 + k; }
inline constexpr uint32_t kSampleUnlockInitial(uint32_t k) { return k % 3 == 0 ? 1 : 0; }
// The rank table: {key, threshold}.
inline constexpr int32_t kSampleRanks[][2] = {{1, 0}, {2, 100}, {3, 250}, {4, 600}};
// A team match's rank points by place, and the least a player earns.
inline constexpr uint32_t kSampleRankPoints[] = {120, 80, 40};
inline constexpr uint32_t kSampleRankPointsMinimum = 10;
// Upgrade prices by level of the cost definitions 46..51.
inline const std::vector<std::vector<uint32_t>>& sample_upgrade_prices() {
  static const std::vector<std::vector<uint32_t>> prices = {
      {100, 250, 500}, {150, 300}, {80}, {200, 400, 800, 1600}, {60, 120}, {500}};
  return prices;
}
inline constexpr uint32_t kSampleFirstCostId = 46;

struct SampleProfile {
  uint32_t key;
  uint8_t mode;
  uint32_t slot, run_minutes, level_count;
  // Level 0 holds the unlock's price and finish-now price.
  std::vector<std::array<uint32_t, 4>> levels;  // level, price, waiting minutes, finish-now price
  // The keys of its name, its text once owned and how it opens.
  std::string name, owned_text, locked_text;
};
// The entries' texts: a name and a line on what it does for each slot; one
// line on how a locked one opens.
inline std::string sample_entry_name(uint32_t slot) { return "ENTRY_NAME_" + std::to_string(slot); }
inline std::string sample_entry_text(uint32_t slot) { return "ENTRY_TEXT_" + std::to_string(slot); }
inline constexpr const char kSampleEntryLockedText[] = "ENTRY_HOW_TO_UNLOCK";
inline const std::vector<SampleProfile>& sample_profiles() {
  static const std::vector<SampleProfile> profiles = {
      {kCoreProfileA, 0, 0, 30, 3, {{0, 40, 30, 4}, {1, 50, 10, 5}, {2, 90, 20, 9}, {3, 140, 40, 14}},
       sample_entry_name(0), sample_entry_text(0), kSampleEntryLockedText},
      {kCoreProfileB, 1, 1, 45, 2, {{0, 60, 45, 6}, {1, 70, 15, 7}, {2, 120, 25, 12}},
       sample_entry_name(1), sample_entry_text(1), kSampleEntryLockedText},
  };
  return profiles;
}
// The further entries' definitions, slot n + 1 each, dearer each.
inline std::vector<SampleProfile> sample_entry_profiles(uint32_t first_key) {
  std::vector<SampleProfile> out;
  for (uint32_t n = 0; n < uint32_t(kSampleEntryProfileCount); ++n) {
    const uint32_t slot = n + 1, step = 20 * n;
    out.push_back({first_key + n, 0, slot, 30 + 15 * n, 3,
                   {{0, 60 + step, 30 + 15 * n, 6 + 2 * n}, {1, 80 + step, 15, 8 + 2 * n},
                    {2, 130 + step, 25, 13 + 2 * n}, {3, 200 + step, 45, 20 + 2 * n}},
                   sample_entry_name(slot), sample_entry_text(slot), kSampleEntryLockedText});
  }
  return out;
}
// The item definition's unlock bit: the award within reach sets it.
inline constexpr uint32_t kSampleItemBit = uint32_t(kSampleAwardItemBit);

// The sample's world pass floats at bytes 4, 8, 12 and 24-36.
inline constexpr float kSampleWorldPass[7] = {0.5f, 0.25f, 1.0f, 0.75f, 2.0f, 0.25f, 1.0f};

// A played item's record: a table item with its name, field kind, mode,
// track, thresholds and option bytes.
struct SamplePlayItem {
  uint32_t key = kCoreItemA;
  uint32_t first_value = kCoreItemA * 10, second_value = kCoreItemA * 100;
  std::string name = kSampleItemName;
  std::string field_kind;
  int32_t mode = kSamplePlayMode;
  std::string track = kSamplePlayTrack;
  std::array<uint32_t, 3> thresholds = {kSamplePlayThresholds[0], kSamplePlayThresholds[1], kSamplePlayThresholds[2]};
  uint8_t objective = 0, option = 0, closed = 0;
  uint8_t large = 0, bonus = 0;
  // Non-zero: the play starts held, offering the consumables first.
  uint8_t held_start = 0;
  // What the item screens read: description key, badge row A limit, the
  // points needed and the consumable places (-1: none there).
  std::string description;
  int32_t row_a_limit = 0, required_points = 0;
  std::vector<int32_t> consumables;
  // The keys of the profile entries the item leaves out.
  std::vector<uint32_t> excluded_entries;
  // The object indices of the named links to its scene (none by default).
  uint32_t scene_fallback = kFieldNoObject, scene = kFieldNoObject;
};
inline SamplePlayItem sample_play_item() { return SamplePlayItem{}; }

// The grid's levels as the item screens show them: level 0 open to a new
// player, the later ones needing points; one allowed consumable each. The
// points are the table's award points (3, 2 or 1 a level by its best
// award), so the second level opens with any award on the first and each
// later one asks a little more of the levels before it.
inline constexpr const char kSampleLevelDescription[] = "LEVEL_DESCRIPTION";
inline constexpr int32_t kSampleLevelPoints[4] = {0, 1, 3, 5};
inline constexpr int32_t kSampleLevelRowALimit = 3;
inline constexpr int32_t kSampleLevelConsumables[3] = {-1, 2, -1};

// The field each level plays on: level 0 on the pyramid.
inline constexpr const char* kSampleLevelFieldKinds[4] = {"pyramid8", "box5", "diamond18", "disc9"};
// The last level blocks the player's items: the shop shows them blocked and
// its plays start without the chosen one.
inline constexpr int kSampleItemBlockingLevel = 3;
// It also leaves out the first profile entry (the key of its slot: the
// entry a new record holds).
inline constexpr uint32_t kSampleLevelExcludedEntry = 0;

inline void sample_level_item_fields(SamplePlayItem& level, int index) {
  level.field_kind = kSampleLevelFieldKinds[index];
  level.description = kSampleLevelDescription;
  level.row_a_limit = kSampleLevelRowALimit;
  level.required_points = kSampleLevelPoints[index];
  level.consumables.assign(std::begin(kSampleLevelConsumables), std::end(kSampleLevelConsumables));
  level.option = index == kSampleItemBlockingLevel ? 1 : 0;
  if (index == kSampleItemBlockingLevel) level.excluded_entries = {kSampleLevelExcludedEntry};
}

// The team match's hint.
inline constexpr const char kSampleTeamHint[] = "LEVEL_HINT_TEAM";

// The grid's further levels, after its first four: each item's key, the
// field it plays on (one of each kind no first level plays), its mode word
// (the kind the item screens name) and the key of its hint.
struct SampleFurtherLevel {
  uint32_t key;
  const char* field_kind;
  int32_t kind;
  const char* hint;
};
inline constexpr SampleFurtherLevel kSampleFurtherLevelTable[kSampleFurtherLevels] = {
    {kSampleModeItemKey + 0, "cylinder1", 0, "LEVEL_HINT_MODE_0"},
    {kSampleModeItemKey + 1, "sphere2", 1, "LEVEL_HINT_MODE_1"},
    {kSampleModeItemKey + 2, "torus3", 2, "LEVEL_HINT_MODE_2"},
    {kSampleModeItemKey + 3, "strip4", 3, "LEVEL_HINT_MODE_3"},
    {kSampleModeItemKey + 4, "capsule6", 4, "LEVEL_HINT_MODE_4"},
    {kSampleModeItemKey + 5, "band7", 5, "LEVEL_HINT_MODE_5"},
    {kSampleModeItemKey + 6, "domes10", 6, "LEVEL_HINT_MODE_6"},
    {kSampleModeItemKey + 7, "wall11", 7, "LEVEL_HINT_MODE_7"},
    {kSamplePatternItemKey, "ring12", kSampleOnlineKinds[1], "LEVEL_HINT_PATTERNS"},
    {kSampleSeekersItemKey, "rect13", 2, "LEVEL_HINT_SEEKERS"},
    {kSampleCrowdItemKey, "lens14", 2, "LEVEL_HINT_CROWD"},
    {kSampleGuardsItemKey, "cap15", 2, "LEVEL_HINT_GUARDS"},
    {kSampleSpawnerItemKey, "trapezoid16", 2, "LEVEL_HINT_SPAWNER"},
    {kSampleHeldItemKey, "hexagon17", 2, "LEVEL_HINT_HELD"},
};
// A further level: its own field, kind and hint; no points to open (the
// level before it opens it) and the first levels' badge limit and
// consumable places.
inline void further_level_fields(SamplePlayItem& item, const SampleFurtherLevel& level) {
  item.field_kind = level.field_kind;
  item.mode = level.kind;
  item.description = level.hint;
  item.row_a_limit = kSampleLevelRowALimit;
  item.consumables.assign(std::begin(kSampleLevelConsumables), std::end(kSampleLevelConsumables));
}
// The key of the grid's level i (0 to kSampleLevelCount - 1).
inline uint32_t sample_level_key(int i) {
  return i < 4 ? kCoreLevels[i] : kSampleFurtherLevelTable[i - 4].key;
}
// The item of a game mode, the team match's, the patterns' and the
// further plays: items (on the default field until a level's fields are
// given) that take no points to pass, so a round decided by its rule is
// not failed by its score.
inline SamplePlayItem rule_play_item(uint32_t key, const std::string& name) {
  SamplePlayItem item;
  item.key = key;
  item.first_value = key * 10;
  item.second_value = key * 100;
  item.name = name;
  item.thresholds = {0, 0, 0};
  return item;
}
// The items of the modes, the team match, the patterns play and the
// sample's further plays, in key order; the grid's further levels among
// them carry what the item screens read.
inline std::vector<SamplePlayItem> rule_play_items() {
  std::vector<SamplePlayItem> items;
  for (int mode = 0; mode < kSampleModeCount; ++mode) {
    items.push_back(rule_play_item(kSampleModeItemKey + uint32_t(mode), sample_mode_item_name(mode)));
    if (mode == 4) items.back().objective = 1;
  }
  items.push_back(rule_play_item(kSampleTeamItemKey, kSampleTeamItemName));
  items.back().objective = 1;
  items.back().mode = kSampleOnlineKinds[0];
  items.back().description = kSampleTeamHint;
  items.push_back(rule_play_item(kSamplePatternItemKey, kSamplePatternItemName));
  for (const char* name :
       {kSampleSeekersItemName, kSampleCrowdItemName, kSampleGuardsItemName, kSampleSpawnerItemName, kSampleHeldItemName})
    items.push_back(rule_play_item(items.back().key + 1, name));
  for (SamplePlayItem& item : items)
    for (const SampleFurtherLevel& level : kSampleFurtherLevelTable)
      if (level.key == item.key) further_level_fields(item, level);
  // The prepared start is held for its consumables before it plays.
  for (SamplePlayItem& item : items)
    if (item.key == kSampleHeldItemKey) item.held_start = 1;
  return items;
}
// The second table's third item: the contested level on the default field.
inline SamplePlayItem capture_play_item() {
  SamplePlayItem item;
  item.key = kCoreCaptureItem;
  item.first_value = item.key * 10;
  item.second_value = item.key * 100;
  item.name = kSampleCaptureItemName;
  return item;
}
// An extra played item that plays on the named sample field, with a key
// from kSampleExtraItemKey on (keys ascend: a test's items come last).
inline SamplePlayItem field_play_item(uint32_t key, const std::string& field_kind) {
  SamplePlayItem item;
  item.key = key;
  item.first_value = key * 10;
  item.second_value = key * 100;
  item.field_kind = field_kind;
  return item;
}

inline void profile_definition_object(FlskWriter& w, uint16_t profile, uint16_t keyed16, const SampleProfile& p) {
  auto& in = w.object_with_instance(p.key, profile, {{profile, 1, 0}, {keyed16, uint16_t(p.levels.size()), 0}});
  RecordBytes r;
  r.fixed.u32be(1000 + p.key);
  r.fixed.u8(p.mode); r.fixed.zeros(3);
  r.fixed.u32be(p.slot); r.fixed.u32be(p.run_minutes); r.fixed.u32be(p.level_count);
  r.array(1, 0, uint32_t(p.levels.size()));
  r.fixed.u32be(r.text(p.name));
  r.fixed.u32be(r.text(p.owned_text));
  r.fixed.u32be(r.text(p.locked_text));
  for (const auto& level : p.levels)
    for (uint32_t v : level) r.fixed.u32be(v);
  in.fixed = r.fixed.take();
  in.extra = std::move(r.extra);
}

inline void play_item_object(FlskWriter& w, uint16_t play_item, uint16_t s32, uint16_t u32,
                             const SamplePlayItem& item) {
  std::vector<FlskWriter::Segment> segments = {{play_item, 1, 0}};
  if (!item.consumables.empty()) segments.push_back({s32, uint16_t(item.consumables.size()), 0});
  const uint16_t excluded_segment = uint16_t(segments.size());
  if (!item.excluded_entries.empty()) segments.push_back({u32, uint16_t(item.excluded_entries.size()), 0});
  auto& in = w.object_with_instance(item.key, play_item, std::move(segments));
  ByteWriter b;
  b.u32be(item.first_value); b.u32be(item.second_value);
  b.zeros(12);
  const std::string texts[4] = {item.name, item.field_kind, item.track, item.description};
  uint32_t at[4];
  for (int i = 0; i < 4; ++i) {
    at[i] = uint32_t(in.extra.size());
    in.extra.insert(in.extra.end(), texts[i].begin(), texts[i].end());
    in.extra.push_back(0);
  }
  b.u32be(at[0]); b.u32be(at[1]);
  b.u32be(uint32_t(item.mode));
  b.u32be(at[2]);
  for (uint32_t threshold : item.thresholds) b.u32be(threshold);
  b.u8(item.large); b.u8(item.objective); b.u8(item.bonus); b.u8(item.option); b.u8(item.closed);
  b.u8(item.held_start);
  b.zeros(2);
  b.u32be(at[3]);
  b.u32be(uint32_t(item.row_a_limit));
  b.u32be(uint32_t(item.required_points));
  // The list: segment 1 from its first element, or no list.
  b.u16be(item.consumables.empty() ? 0 : 1); b.u16be(0); b.u32be(uint32_t(item.consumables.size()));
  b.zeros(8);
  b.u32be(item.scene_fallback);
  b.zeros(4);
  b.u32be(item.scene);
  b.u16be(item.excluded_entries.empty() ? 0 : excluded_segment); b.u16be(0);
  b.u32be(uint32_t(item.excluded_entries.size()));
  for (int32_t id : item.consumables) b.u32be(uint32_t(id));
  for (uint32_t key : item.excluded_entries) b.u32be(key);
  in.fixed = b.take();
}

// The level catalogue and the front-end parameter block, in key order
// after the sample level's objects.
inline void front_catalogue_objects(FlskWriter& w, const CoreTypes& t) {
  {
    constexpr uint16_t n = kSampleLevelCount;
    auto& in = w.object_with_instance(kCoreLevelTable, t.params_table,
                                      {{t.params_table, 1, 0}, {t.table_item, 2, 2}, {t.valued_item, n, 0}});
    ByteWriter b;
    b.u32be(1);
    b.u16be(1); b.u16be(0); b.u32be(2);  // simple items: the groups
    b.u16be(2); b.u16be(0); b.u32be(n);  // valued items: the levels
    for (uint32_t g : kCoreLevelGroups) b.u32be(g - 1);
    for (int i = 0; i < n; ++i) {
      const uint32_t k = sample_level_key(i);
      b.u32be(k - 1); b.u32be(k * 10); b.u32be(k * 100);
    }
    in.fixed = b.take();
  }
  for (int g = 0; g < 2; ++g) {
    auto& in = w.object_with_instance(kCoreLevelGroups[g], t.level_group, {{t.level_group, 1, 0}});
    ByteWriter b;
    b.u32be(kCoreLevelGroups[g] * 10); b.u32be(kCoreLevelGroups[g] * 100);
    b.u32be(uint32_t(kSampleGroupLevels[g]));
    in.fixed = b.take();
  }
  for (int i = 0; i < 4; ++i) {
    SamplePlayItem level;
    level.key = kCoreLevels[i];
    level.first_value = level.key * 10;
    level.second_value = level.key * 100;
    level.large = kSampleLevelLarge[i];
    level.name = kSampleLevelNames[i];
    sample_level_item_fields(level, i);
    if (i == kSampleSceneLevel) level.scene = kCoreItemSceneLink - 1;
    play_item_object(w, t.play_item, t.s32, t.u32, level);
  }
  {
    auto& in = w.object_with_instance(kCoreFrontParams, t.front_params, {{t.front_params, 1, 0}});
    ByteWriter b;
    const float* f = kSampleFrontParams;
    b.f32be(f[0]);
    b.zeros(48);
    b.f32be(f[1]); b.f32be(f[2]); b.f32be(f[3]);
    b.zeros(4);
    b.f32be(f[4]); b.f32be(f[5]); b.f32be(f[6]);
    b.zeros(4);
    for (int k = 7; k < 13; ++k) b.f32be(f[k]);
    in.fixed = b.take();
  }
}

// The hint table: its two lists, one after the other in one segment of
// entries, each entry's key and icon name in the text area.
inline void hint_table_object(FlskWriter& w, uint16_t text, uint32_t key) {
  const uint16_t entry = w.add_type("HintEntry", 3, 0, 8);
  w.member(entry, "text_key", text, 0, 0);
  w.member(entry, "icon_name", text, 4, 0);
  const uint16_t table = w.add_type("HintTable", 3, 0, 16);
  w.member(table, "first", entry, 0, 3, 1);
  w.member(table, "second", entry, 8, 3, 1);
  const uint32_t first = uint32_t(std::size(kSampleFirstHints)), second = uint32_t(std::size(kSampleSecondHints));
  auto& in = w.object_with_instance(key, table, {{table, 1, 0}, {entry, uint16_t(first + second), 0}});
  ByteWriter b;
  b.u16be(1); b.u16be(0); b.u32be(first);
  b.u16be(1); b.u16be(uint16_t(first)); b.u32be(second);
  std::vector<uint8_t> texts;
  auto put = [&](const char* s) {
    b.u32be(uint32_t(texts.size()));
    for (const char* c = s; *c != 0; ++c) texts.push_back(uint8_t(*c));
    texts.push_back(0);
  };
  for (const SampleHint& h : kSampleFirstHints) { put(h.key); put(h.icon); }
  for (const SampleHint& h : kSampleSecondHints) { put(h.key); put(h.icon); }
  in.fixed = b.take();
  in.extra = texts;
}

// The second level's scene: the default scene's shape and play props turned
// about and its other props on the other side; the level's record reaches
// it through a named link.
inline void item_scene_objects(FlskWriter& w, const CoreTypes& t, uint16_t named_link) {
  SampleSceneExtras extras = sample_scene_extras();
  for (SampleProp& p : extras.props[0]) std::swap(p.position[0], p.position[1]);
  for (SampleProp& p : extras.props[1]) p.position[0] = -p.position[0];
  scene_objects(w, t.fields, kCoreItemScene, kCoreItemSceneStyle, sample_mesh_style(), kCoreRenderBlock - 1, extras);
  // The key the scene's overlay took: an object without an instance.
  w.object(kCoreItemSceneOverlay, t.fields.overlay);
  auto& in = w.object_with_instance(kCoreItemSceneLink, named_link, {{named_link, 1, 0}});
  ByteWriter b;
  b.u32be(0);
  b.u32be(kCoreItemScene - 1);
  in.fixed = b.take();
  in.extra = {'i', 't', 'e', 'm', '_', 's', 'c', 'e', 'n', 'e', 0};
}

// The sample core file; tests add played items of their own (keys past the
// sample's objects).
// The sample data root's file also carries the front end's level catalogue
// (front_catalogue).
// One named record: its name in the object's extra bytes.
inline void named_record_object(FlskWriter& w, uint16_t named, uint32_t key, const std::string& name) {
  auto& in = w.object_with_instance(key, named, {{named, 1, 0}});
  ByteWriter b;
  b.u32be(0); b.u32be(0);
  in.fixed = b.take();
  in.extra.assign(name.begin(), name.end());
  in.extra.push_back(0);
}

inline FlskWriter core_file(uint32_t version = 1, const std::vector<SamplePlayItem>& extra_items = {},
                            bool front_catalogue = false) {
  FlskWriter w;
  w.version = version;
  const CoreTypes t = core_types(w);
  const LevelTypes level = level_types(w, t.record, t.text, t.u8, t.s32, t.f32, t.fields.vec3, t.named, t.fields.prop_def);
  const ParticipantTypes participant = participant_types(w, level, t.record, t.named, t.shared);
  w.member(t.shared, "appearance_effect", level.appearance, 116, 5);
  w.member(t.shared, "entity_defaults", level.entity_defaults, 120, 5);
  w.member(t.shared, "marker_defaults", level.marker_defaults, 124, 5);
  w.member(t.shared, "scene_default", t.fields.render_record, 128, 5);
  w.member(t.shared, "defeat_block", level.defeat_block, 204, 5);
  const EffectTypes effects = effect_types(w, t.record, t.named, t.f32, t.u32, t.s32);
  w.member(t.shared, "effect_links", effects.links, kSharedEffectLinksAt, 5);
  const CompanionFileTypes companion = companion_file_types(w, t.record, t.u32, t.s32, t.f32, level.hub_style);
  w.member(t.shared, "companion", companion.params, 392, 5);
  const uint16_t emitter = w.add_type("EmitterData", 3, 0, 12);
  w.base(emitter, t.record, 0);
  w.member(emitter, "effect", level.hub_style, 0, 5);
  w.member(emitter, "points", t.f32, 4, 0, 1);
  w.member(t.shared, "emitter_data", emitter, 148, 5);
  {
    auto& in = w.object_with_instance(kCoreShared, t.shared, {{t.shared, 1, 0}});
    ByteWriter b;
    // With the catalogue the grid's levels are also what play takes.
    b.u32be(front_catalogue ? kCoreLevelTable - 1 : 0xFFFFFFFF);         // table0
    b.u32be(0xFFFFFFFF); b.u32be(kCoreTable - 1);                        // table1, table2
    b.u32be(front_catalogue ? kCoreLevelTable - 1 : 0xFFFFFFFF);         // table3
    b.u32be(front_catalogue ? kSampleAwardSetKey - 1 : kCoreNamed - 1);  // award set
    b.u32be(0xFFFFFFFF);           // extra link
    b.u32be(0xFFFFFFFF);           // secondary
    b.zeros(12);
    for (uint32_t k = 0; k < 6; ++k) { b.u32be(kSampleUnlockPrice(k)); b.u32be(kSampleUnlockInitial(k)); }
    b.u32be(kSampleChargeCap);
    b.u32be(kSampleInitialTokens);
    b.u32be(uint32_t(kSampleOneShotPrice));
    b.u32be(kCoreRanks - 1);
    b.u32be(kCoreCosts - 1);
    b.u32be(kCoreWorldPass - 1);  // world pass
    b.u32be(kCoreSceneRecord - 1);  // the scene of mode 2 is the default one
    b.u32be(kLevelAppearance - 1);
    b.u32be(kLevelEntityDefaults - 1);
    b.u32be(kLevelMarkers - 1);
    b.u32be(kCoreSceneRecord - 1);  // the default scene
    write_shared_participant_links(b);  // 132 to 143
    b.u32be(kCoreEffectFirst - 1);      // effect links
    b.u32be(front_catalogue ? kCoreEmitterData - 1 : 0xFFFFFFFF);  // the effect emitters' data
    b.zeros(200 - 152);
    b.u32be(kCoreRankPoints - 1);
    b.u32be(kLevelDefeatBlock - 1);
    b.u32be(uint32_t(kSampleBonusValue));
    b.u32be(uint32_t(kSampleBonusLives));
    b.f32be(kSampleBonusTime);
    for (int32_t k = 0; k < 24; ++k) b.u32be(kCoreWaves - 1 + sample_wave_of_kind(k));
    b.u32be(kCoreTint - 1);
    b.u32be(uint32_t(kSampleResultPoints[0]));
    b.u32be(uint32_t(kSampleResultPoints[1]));
    b.f32be(kSampleResultTimeThreshold);
    for (int i = 2; i < 5; ++i) b.u32be(uint32_t(kSampleResultPoints[i]));
    b.u32be(kCoreZoneColours - 1);
    for (const int32_t price : kSampleConsumablePrices) b.u32be(uint32_t(price));
    b.u32be(uint32_t(kSampleRefillAmount));
    b.u32be(uint32_t(kSampleRefillRushPrice));
    b.u32be(uint32_t(kSampleRefillBadgeCount));
    b.u32be(uint32_t(kSampleContinuePrice));
    b.u32be(uint32_t(kSampleContinueSeconds));
    b.u32be(kCoreCompanion - 1);
    b.u32be(kCoreAwardRecords - 1);
    b.u32be(kCoreAwardLooks - 1);
    b.u32be(kCoreTrail - 1);
    for (const char* track : {kStartupTrack, kDefaultTrack}) {
      b.u32be(uint32_t(in.extra.size()));
      in.extra.insert(in.extra.end(), track, track + std::char_traits<char>::length(track) + 1);
    }
    in.fixed = b.take();
  }
  {
    // The local join's grid lists this table. With the catalogue it holds
    // the plays of several players only: the sample item, then the team
    // match and the capture play (a new record opens all three); the second
    // item, with no play of its own, is left out.
    const uint16_t n = 3;
    auto& in = w.object_with_instance(kCoreTable, t.params_table, {{t.params_table, 1, 0}, {t.table_item, n, 2}});
    ByteWriter b;
    b.u32be(1);
    b.u16be(1); b.u16be(0); b.u32be(n);  // simple items: segment 1
    b.u16be(0); b.u16be(0); b.u32be(0);  // no valued items
    b.u32be(kCoreItemA - 1);
    b.u32be(front_catalogue ? kSampleTeamItemKey - 1 : kCoreItemB - 1);
    b.u32be(kCoreCaptureItem - 1);

    in.fixed = b.take();
  }
  play_item_object(w, t.play_item, t.s32, t.u32, sample_play_item());
  {
    auto& in = w.object_with_instance(kCoreItemB, t.table_item, {{t.table_item, 1, 0}});
    ByteWriter b;
    b.u32be(kCoreItemB * 10); b.u32be(kCoreItemB * 100);
    in.fixed = b.take();
  }
  {
    named_record_object(w, t.named, kCoreNamed, "alpha");
  }
  {
    auto& in = w.object_with_instance(kCoreNamedSet, t.named_set, {{t.named_set, 1, 0}, {t.text, 1, 0}});
    ByteWriter b;
    b.u16be(1); b.u16be(0); b.u32be(1);
    b.u32be(0xFFFFFFFF); b.u32be(0xFFFFFFFF);  // no effect sets: the hub draws straight into the back buffer
    b.u32be(uint32_t(kSampleDetailMode));
    b.u32be(0);
    in.fixed = b.take();
    const std::string n = "render_base";
    in.extra.assign(n.begin(), n.end());
    in.extra.push_back(0);
  }
  {
    auto& in = w.object_with_instance(kCoreModeSlot, t.mode_slot, {{t.mode_slot, 1, 0}});
    ByteWriter b;
    b.u32be(2); b.u32be(kCoreItemA - 1); b.u32be(5); b.u32be(6); b.u32be(1);
    in.fixed = b.take();
  }
  {
    const uint16_t n = uint16_t(std::size(kSampleRanks));
    auto& in = w.object_with_instance(kCoreRanks, t.threshold_table,
                                      {{t.threshold_table, 1, 0}, {t.threshold_entry, n, 0}});
    ByteWriter b;
    b.zeros(8);
    b.u16be(1); b.u16be(0); b.u32be(n);
    for (const auto& r : kSampleRanks) { b.u32be(uint32_t(r[0])); b.u32be(uint32_t(r[1])); }
    in.fixed = b.take();
  }
  {
    const auto& prices = sample_upgrade_prices();
    uint16_t total = 0;
    for (const auto& p : prices) total = uint16_t(total + p.size());
    auto& in = w.object_with_instance(
        kCoreCosts, t.cost_list,
        {{t.cost_list, 1, 0}, {t.upgrade_cost, uint16_t(prices.size()), 0}, {t.u32, total, 0}});
    ByteWriter b;
    b.u16be(1); b.u16be(0); b.u32be(uint32_t(prices.size()));
    uint16_t first = 0;
    for (size_t i = 0; i < prices.size(); ++i) {
      b.u32be(kSampleFirstCostId + uint32_t(i));
      b.u16be(2); b.u16be(first); b.u32be(uint32_t(prices[i].size()));
      first = uint16_t(first + prices[i].size());
    }
    for (const auto& p : prices)
      for (uint32_t v : p) b.u32be(v);
    in.fixed = b.take();
  }
  for (const SampleProfile& p : sample_profiles()) profile_definition_object(w, t.profile, t.keyed16, p);
  {
    auto& in = w.object_with_instance(kCoreItemDef, t.item_def, {{t.item_def, 1, 0}});
    ByteWriter b;
    b.u32be(3); b.u32be(kCoreItemA - 1); b.u32be(5); b.u32be(6); b.u32be(1);  // its mode slot
    b.u32be(kSampleItemBit); b.u32be(kCoreItemB - 1); b.u8(1); b.zeros(3);
    in.fixed = b.take();
  }
  {
    auto& in = w.object_with_instance(kCoreWorldPass, t.world_pass, {{t.world_pass, 1, 0}});
    ByteWriter b;
    const float* f = kSampleWorldPass;
    b.u32be(0);
    b.f32be(f[0]); b.f32be(f[1]); b.f32be(f[2]);
    b.zeros(8);
    b.f32be(f[3]); b.f32be(f[4]); b.f32be(f[5]); b.f32be(f[6]);
    in.fixed = b.take();
  }
  field_objects(w, t.fields, kCoreFieldTable, kCoreFieldData);
  add_sample_level(w, level, t.text, kCoreEffectFirst + kEffectPieceTuningOffset);
  add_sample_participant(w, level, participant, t.text);
  add_sample_pickups(w, level, t.text);
  add_sample_kinds(w, level, t.text);
  scene_objects(w, t.fields, kCoreSceneRecord, kCoreMeshStyle, sample_mesh_style(), kCoreRenderBlock - 1,
                sample_scene_extras());
  effect_objects(w, effects, level.piece_tuning, kCoreEffectFirst);
  static_assert(kCoreFalloffSet == kCoreRenderBlock + 4 && kCoreWaves == kCoreFalloffSet + 1);
  field_style_objects(w, t.fields, kCoreRenderBlock, kCoreWaves);
  {
    auto& in = w.object_with_instance(kCoreTint, t.fields.vec3, {{t.fields.vec3, 1, 0}});
    ByteWriter b;
    for (float f : kSampleTint) b.f32be(f);
    in.fixed = b.take();
  }
  w.object(kCoreSceneOverlay, t.fields.overlay);
  prop_def_object(w, t.fields, kCorePropDef,
                  {kSamplePropResource, kSamplePropFile, "shared/glow.png", "shared/line.png"});
  {
    const uint32_t n = uint32_t(std::size(kSampleRankPoints));
    auto& in = w.object_with_instance(kCoreRankPoints, t.rank_points, {{t.rank_points, 1, 0}, {t.u32, uint16_t(n), 0}});
    ByteWriter b;
    b.u16be(1); b.u16be(0); b.u32be(n);
    b.u32be(kSampleRankPointsMinimum);
    for (uint32_t v : kSampleRankPoints) b.u32be(v);
    in.fixed = b.take();
  }
  {
    auto& in = w.object_with_instance(kCoreZoneColours, t.zone_colours, {{t.zone_colours, 1, 0}});
    ByteWriter b;
    b.zeros(kZoneColourBlockSize);
    std::vector<uint8_t> bytes = b.take();
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) store_be32(&bytes[zone_colour_offset(r, k) + 4 * size_t(i)],
                                               std::bit_cast<uint32_t>(kSampleZoneColours[r][k][i]));
    in.fixed = bytes;
  }
  add_sample_companion(w, companion, kCoreCompanion);
  play_item_object(w, t.play_item, t.s32, t.u32, capture_play_item());
  add_award_records(w, level, participant, kCoreAwardRecords);
  {
    auto& in = w.object_with_instance(kCoreTrail, t.trail, {{t.trail, 1, 0}});
    ByteWriter b;
    const SampleTrail& k = kSampleTrail;
    for (float v : k.colour_a) b.f32be(v);
    for (float v : k.colour_b) b.f32be(v);
    b.f32be(k.brightness);
    b.u32be(uint32_t(k.count));
    b.f32be(k.spread);
    b.f32be(k.speed_min);
    b.f32be(k.speed_max);
    in.fixed = b.take();
  }
  if (front_catalogue) {
    front_catalogue_objects(w, t);
    write_kind_params(w, level, t.text, kCoreModelKind, sample_model_kind());
    hint_table_object(w, t.text, kCoreHintTable);
    const AwardTypes awards = award_types(w, t.record, t.s32, t.u32, t.f32, t.u8);
    const uint32_t set = sample_award_objects(w, awards, kSampleAwardFirstKey, kCoreLevels[0] - 1);
    // The shared block's link names the set by its place.
    if (set != kSampleAwardSetKey - 1 || sample_award_kinds().size() != kSampleAwardKinds) w.objects.clear();
    item_scene_objects(w, t, level.named_link);
    const PropTableTypes props = prop_table_types(w, t.u32, t.u8, t.f32, t.text, level.vec4);
    prop_template_object(w, props, kCorePropTemplates);
    view_definition_object(w, props, kCoreViewDefinitions);
    uint32_t key = kCoreBlockNames;
    for (const char* name : kSampleBlockNames) named_record_object(w, t.named, key++, name);
  }
  if (front_catalogue) {
    for (const SamplePlayItem& item : rule_play_items()) play_item_object(w, t.play_item, t.s32, t.u32, item);
    auto& in = w.object_with_instance(kCoreEmitterData, emitter, {{emitter, 1, 0}, {t.f32, 18, 0}});
    ByteWriter b;
    b.u32be(kCoreEmitterSparkle - 1);
    b.u16be(1); b.u16be(0); b.u32be(18);  // the points: segment 1 from its first float
    for (const auto& point : kSampleEmitterPoints)
      for (float v : point) b.f32be(v);
    in.fixed = b.take();
    auto& sparkle = w.object_with_instance(kCoreEmitterSparkle, level.keyed_style,
                                           {{level.keyed_style, 1, 0}, {level.key_frame, 3, 0}});
    RecordBytes r;
    // Size, lifetime (-1: its track's), projection, depth, group, no fade.
    r.floats({kSampleSparkleSize, kSampleSparkleSize, 1.0f, -1.0f});
    r.fixed.i32be(kSampleSparkleProjection);
    r.fixed.i32be(1);
    r.fixed.i32be(kSampleSparkleGroup);
    r.fixed.u8(0);
    r.fixed.zeros(3);
    for (float v : kSampleSparkleColour) r.fixed.f32be(v);
    r.fixed.u32be(r.text(kSampleSparkleTexture));
    r.fixed.f32be(1.0f);
    r.array(1, 0, 3);
    for (const auto& key : kSampleSparkleKeys)
      for (float v : key) r.fixed.f32be(v);
    sparkle.fixed = r.fixed.take();
    sparkle.extra = std::move(r.extra);
    for (const SampleProfile& p : sample_entry_profiles(kCoreEntryProfiles))
      profile_definition_object(w, t.profile, t.keyed16, p);
  }
  for (const SamplePlayItem& item : extra_items) play_item_object(w, t.play_item, t.s32, t.u32, item);
  return w;
}

// The sample data root's core file: the core file with the front end's
// level catalogue.
inline FlskWriter sample_core_file() { return core_file(1, {}, true); }

}  // namespace vantor::tools
