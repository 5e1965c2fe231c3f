// The sample level: kind parameter records and kind data blocks of two test
// kinds, their sub-records (the kind's shape, its kill effect, the marker
// styles and the draw parameters), the entity links of the shared parameter
// block, and one object definition document per kind. The core data file carries
// the records; the documents go under "objects/" of the game data root.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "tools/flsk_writer.h"
#include "tools/shape_definitions_writer.h"

namespace vantor::tools {

struct LevelTypes {
  uint16_t f32, vec3, vec4, named_link, prop_def, entry_description, part_description, part_setting,
      part_group, attachment, kind_params, kind_data, appearance, entity_defaults, marker_defaults, model,
      hub_style, keyed_style, draw_params, burst, defeat_block, piece_tuning, key_frame, shader_style, aged_style,
      pulse_style;
};

// Types of the level's records; base ids are the core file's Record, text,
// u8, s32, f32, Vec3, NamedRecord and PropItemDef types.
inline LevelTypes level_types(FlskWriter& w, uint16_t record, uint16_t text, uint16_t u8, uint16_t s32,
                              uint16_t f32, uint16_t vec3, uint16_t named, uint16_t prop_def) {
  LevelTypes t;
  t.f32 = f32;
  t.vec3 = vec3;
  t.vec4 = w.add_type("Vec4", 3, 0, 16);
  const char* axes[4] = {"x", "y", "z", "w"};
  for (int i = 0; i < 4; ++i) w.member(t.vec4, axes[i], t.f32, uint16_t(4 * i), 0);
  t.named_link = w.add_type("NamedLink", 3, 0, 8);
  w.base(t.named_link, record, 0);
  w.member(t.named_link, "name", text, 0, 0);
  w.member(t.named_link, "target", record, 4, 5);
  // An entry's resource is a prop definition, as a scene's props are: the
  // scene set-up requests the kinds' entries with the scene's own props.
  t.prop_def = prop_def;
  t.entry_description = w.add_type("EntryDescription", 3, 0, 68);
  w.member(t.entry_description, "entry_label", text, 0, 0);
  w.member(t.entry_description, "entry_resource", t.prop_def, 4, 5);
  w.member(t.entry_description, "entry_offset", t.vec3, 12, 3);
  w.member(t.entry_description, "entry_angles", t.vec3, 24, 3);
  w.member(t.entry_description, "entry_scale", t.vec3, 36, 3);
  w.member(t.entry_description, "entry_colour", t.vec4, 48, 3);
  w.member(t.entry_description, "entry_param", t.f32, 64, 0);
  t.part_description = w.add_type("PartDescription", 3, 0, 48);
  w.member(t.part_description, "resource_name", text, 0, 0);
  w.member(t.part_description, "offset", t.vec3, 4, 3);
  w.member(t.part_description, "scale", t.vec3, 16, 3);
  w.member(t.part_description, "colour", t.vec4, 28, 3);
  w.member(t.part_description, "param", t.f32, 44, 0);
  t.part_setting = w.add_type("PartSetting", 3, 0, 60);
  w.member(t.part_setting, "name", text, 0, 0);
  w.member(t.part_setting, "spin_axis", t.vec3, 4, 3);
  w.member(t.part_setting, "spin_rate", t.f32, 16, 0);
  w.member(t.part_setting, "own_colour_c", u8, 20, 0);
  w.member(t.part_setting, "part_colour_c", t.vec4, 24, 3);
  w.member(t.part_setting, "own_colour_d", u8, 40, 0);
  w.member(t.part_setting, "part_colour_d", t.vec4, 44, 3);
  t.part_group = w.add_type("PartGroup", 3, 0, 16);
  w.member(t.part_group, "names", text, 0, 0, 1);
  w.member(t.part_group, "more_names", text, 8, 0, 1);
  t.attachment = w.add_type("AttachmentParams", 3, 0, 52);
  w.base(t.attachment, record, 0);
  w.member(t.attachment, "enabled", u8, 0, 0);
  w.member(t.attachment, "offset", t.vec3, 4, 3);
  const char* floats[7] = {"lifetime", "width_start", "width_end", "alpha_start", "alpha_end", "min_spacing",
                           "phase_rate"};
  for (int i = 0; i < 7; ++i) w.member(t.attachment, floats[i], t.f32, uint16_t(16 + 4 * i), 0);
  w.member(t.attachment, "keys", t.vec4, 44, 3, 1);
  t.model = w.add_type("ModelRecord", 3, 0, 8);
  w.base(t.model, record, 0);
  uint16_t u32 = 0xFFFF;
  for (size_t i = 0; i < w.types.size(); ++i)
    if (w.types[i].name == "u32") u32 = uint16_t(i);
  w.member(t.model, "key", u32, 0, 0);
  w.member(t.model, "side_sign", t.f32, 4, 0);
  t.hub_style = w.add_type("HubItemStyle", 3, 0, 32);
  w.base(t.hub_style, record, 0);
  w.member(t.hub_style, "size", t.vec3, 0, 3);
  w.member(t.hub_style, "lifetime", t.f32, 12, 0);
  w.member(t.hub_style, "projection_mode", s32, 16, 0);
  w.member(t.hub_style, "depth_mode", s32, 20, 0);
  w.member(t.hub_style, "draw_layer", s32, 24, 0);
  w.member(t.hub_style, "distance_fade", u8, 28, 0);
  t.key_frame = w.add_type("ItemKeyFrame", 3, 0, 36);
  w.member(t.key_frame, "time", t.f32, 0, 0);
  w.member(t.key_frame, "scale", t.vec3, 4, 3);
  w.member(t.key_frame, "colour", t.vec3, 16, 3);
  w.member(t.key_frame, "alpha", t.f32, 28, 0);
  w.member(t.key_frame, "colour_weight", t.f32, 32, 0);
  t.keyed_style = w.add_type("KeyedItemStyle", 3, 0, 60);
  w.base(t.keyed_style, t.hub_style, 0);
  w.member(t.keyed_style, "base_colour", t.vec3, 32, 3);
  w.member(t.keyed_style, "texture_name", text, 44, 0);
  w.member(t.keyed_style, "key_rate", t.f32, 48, 0);
  w.member(t.keyed_style, "keys", t.key_frame, 52, 3, 1);
  t.shader_style = w.add_type("ShaderItemStyle", 3, 0, 48);
  w.base(t.shader_style, t.hub_style, 0);
  w.member(t.shader_style, "params", t.vec4, 32, 3);
  t.aged_style = w.add_type("AgedShaderItemStyle", 3, 0, 44);
  w.base(t.aged_style, t.hub_style, 0);
  w.member(t.aged_style, "params", t.vec3, 32, 3);
  t.pulse_style = w.add_type("PulseItemStyle", 3, 0, 56);
  w.base(t.pulse_style, t.hub_style, 0);
  const char* pulse_floats[6] = {"pulse_param", "ramp_rate", "wobble_rate", "ramp_start", "ramp_end",
                                 "wobble_amplitude"};
  for (int i = 0; i < 6; ++i) w.member(t.pulse_style, pulse_floats[i], t.f32, uint16_t(32 + 4 * i), 0);
  t.draw_params = w.add_type("PieceDrawParams", 3, 0, 12);
  w.base(t.draw_params, record, 0);
  w.member(t.draw_params, "draw_param_0", t.f32, 0, 0);
  w.member(t.draw_params, "draw_param_1", t.f32, 4, 0);
  w.member(t.draw_params, "draw_param_2", t.f32, 8, 0);
  t.burst = w.add_type("BurstEffect", 3, 0, 40);
  w.base(t.burst, record, 0);
  w.member(t.burst, "count", s32, 0, 0);
  w.member(t.burst, "speed", t.f32, 4, 0);
  w.member(t.burst, "colour", t.vec4, 8, 3);
  w.member(t.burst, "second_colour", t.vec4, 24, 3);
  t.kind_params = w.add_type("KindParamRecord", 3, 0, 148);
  w.base(t.kind_params, named, 0);
  const char* scalars[4] = {"spawn_fade_length", "radius", "scale", "kind_value"};
  for (int i = 0; i < 4; ++i) w.member(t.kind_params, scalars[i], t.f32, uint16_t(8 + 4 * i), 0);
  w.member(t.kind_params, "colour_c", t.vec4, 24, 3);
  w.member(t.kind_params, "colour_d", t.vec4, 40, 3);
  w.member(t.kind_params, "colour_b", t.vec4, 64, 3);
  w.member(t.kind_params, "outer_factor", t.f32, 80, 0);
  w.member(t.kind_params, "piece_draw_params", t.draw_params, 84, 5);
  w.member(t.kind_params, "attachment", t.attachment, 92, 5);
  w.member(t.kind_params, "marker_shape", t.hub_style, 100, 5);
  w.member(t.kind_params, "marker_style", t.keyed_style, 108, 5);
  w.member(t.kind_params, "entry_descriptions", t.entry_description, 116, 3, 1);
  w.member(t.kind_params, "part_descriptions", t.part_description, 124, 3, 1);
  w.member(t.kind_params, "part_settings", t.part_setting, 132, 3, 1);
  w.member(t.kind_params, "part_groups", t.part_group, 140, 3, 1);
  t.kind_data = w.add_type("KindDataBlock", 3, 0, 72);
  w.base(t.kind_data, t.named_link, 0);
  w.member(t.kind_data, "heading_mode", s32, 12, 0);
  w.member(t.kind_data, "effect_object", t.burst, 64, 5);
  t.appearance = w.add_type("AppearanceEffect", 3, 0, 4);
  w.base(t.appearance, record, 0);
  w.member(t.appearance, "default_fade_length", t.f32, 0, 0);
  t.piece_tuning = w.add_type("PieceTuning", 3, 0, 16);
  w.base(t.piece_tuning, record, 0);
  const char* piece_floats[4] = {"piece_spread", "piece_depth", "piece_spin_range", "piece_fade_exponent"};
  for (int i = 0; i < 4; ++i) w.member(t.piece_tuning, piece_floats[i], t.f32, uint16_t(4 * i), 0);
  t.entity_defaults = w.add_type("EntityDefaults", 3, 0, 8);
  w.base(t.entity_defaults, record, 0);
  w.member(t.entity_defaults, "piece_draw_params", t.draw_params, 0, 5);
  w.member(t.entity_defaults, "piece_tuning", t.piece_tuning, 4, 5);
  t.marker_defaults = w.add_type("MarkerDefaults", 3, 0, 80);
  w.base(t.marker_defaults, record, 0);
  w.member(t.marker_defaults, "shape", t.hub_style, 64, 5);
  w.member(t.marker_defaults, "style", t.keyed_style, 72, 5);
  t.defeat_block = w.add_type("DefeatBlock", 3, 0, 8);
  w.base(t.defeat_block, record, 0);
  w.member(t.defeat_block, "effect", t.keyed_style, 0, 5);
  return t;
}

inline constexpr uint32_t kNoObject = 0xFFFFFFFF;
inline constexpr uint16_t kNoSegment = 0xFFFF;

// The fixed bytes of an instance and its variable data (texts).
struct RecordBytes {
  ByteWriter fixed;
  std::vector<uint8_t> extra;
  uint32_t text(const std::string& s) {
    const uint32_t at = uint32_t(extra.size());
    extra.insert(extra.end(), s.begin(), s.end());
    extra.push_back(0);
    return at;
  }
  void floats(std::initializer_list<float> values) {
    for (float v : values) fixed.f32be(v);
  }
  void array(uint16_t segment, uint16_t first, uint32_t count) {
    fixed.u16be(count ? segment : kNoSegment);
    fixed.u16be(first);
    fixed.u32be(count);
  }
  void handle(uint32_t object_index) { fixed.u32be(object_index); fixed.zeros(4); }
};

struct SampleSetting {
  std::string name;
  std::array<float, 3> axis;
  float rate;
  uint8_t own_c;
  std::array<float, 4> colour_c;
  uint8_t own_d;
  std::array<float, 4> colour_d;
};

struct SampleEntry {
  std::string label;  // empty: no label
  uint32_t resource;  // object key of the render resource, 0 for none
  std::array<float, 3> offset, angles, scale;
  std::array<float, 4> colour;
  float param;
};

struct SamplePart {
  std::string resource_name;
  std::array<float, 4> colour;
};

struct SampleKind {
  std::string name;
  float fade, radius, scale, value;
  std::array<float, 4> colour_c, colour_d, colour_b;
  float outer;
  uint32_t attachment;  // object key, 0 for none
  std::vector<SampleEntry> entries;
  std::vector<SamplePart> parts;
  std::vector<SampleSetting> settings;
  std::vector<std::vector<std::string>> groups;  // one name list each (the second list stays empty)
  uint32_t shape;       // kind data's shape: object key, 0 for none
  int32_t heading_mode;
  uint32_t effect;        // kind data's effect object: object key, 0 for none
  uint32_t marker_shape;  // object keys, 0 for none
  uint32_t marker_style;
  uint32_t draw_params;
};

// Object keys of the level, after the core file's.
enum LevelKey : uint32_t {
  kLevelDroneParams = 16,
  kLevelSpinnerParams = 17,
  kLevelDroneData = 18,
  kLevelSpinnerData = 19,
  kLevelDroneAttachment = 20,
  kLevelResource = 21,
  kLevelAppearance = 22,
  kLevelEntityDefaults = 23,
  kLevelMarkers = 24,
  kLevelShape = 25,
  kLevelMarkerShape = 26,
  kLevelMarkerStyle = 27,
  kLevelDrawParams = 28,
  kLevelBurst = 29,
  kLevelDropperParams = 30,
  kLevelReplicatorParams = 31,
  kLevelDropperData = 32,
  kLevelReplicatorData = 33,
  // The shared block's defeat block and its effect record.
  kLevelDefeatBlock = 34,
  kLevelDefeatEffect = 35,
  // The shots' kind parameters: the five looks and the settled shot.
  kLevelShotParamsFirst = 36,
  kLevelShotParamsEnd = kLevelShotParamsFirst + 6,
  // The marker styles of the other kinds: an aged one and a pulse one.
  kLevelMarkerAged = kLevelShotParamsEnd,
  kLevelMarkerPulse,
  kLevelLast = kLevelMarkerPulse,
};

// The kill effect of the first kind, the draw parameters of the entity
// defaults and the marker styles' values.
inline constexpr int32_t kSampleBurstCount = 24;
inline constexpr float kSampleBurstSpeed = 50.0f;
// The kill burst's two colours (red, green, blue, brightness): from orange
// to a dimmer yellow.
inline constexpr float kSampleBurstColour[4] = {1.0f, 0.5f, 0.25f, 1.0f};
inline constexpr float kSampleBurstSecondColour[4] = {1.0f, 0.85f, 0.4f, 0.75f};
inline constexpr float kSampleDrawParams[3] = {1.5f, 0.5f, 0.25f};
inline constexpr float kSampleMarkerColour[3] = {0.5f, 1.0f, 0.75f};
inline constexpr char kSampleMarkerTexture[] = "parts/marker.png";
// The markers: drawn this size, a keyed track of three keys (time, scale,
// colour, alpha, colour weight) over the keyed marker's life, the shader
// marker's four values, the aged marker's three, the pulse marker's six
// (pulse value, ramp and wobble rates, ramp limits, wobble amplitude) and
// the life of the others.
inline constexpr float kSampleMarkerSize = 4.0f;
inline constexpr float kSampleMarkerKeys[3][9] = {
    {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f},
    {0.05f, 1.5f, 1.5f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 0.5f},
    {0.1f, 0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f, 1.0f},
};
inline constexpr float kSampleShaderMarker[4] = {1.0f, 0.5f, 0.25f, 1.0f};
inline constexpr float kSampleAgedMarker[3] = {0.5f, 0.5f, 1.0f};
inline constexpr float kSamplePulseMarker[6] = {0.5f, 2.0f, 12.0f, 0.25f, 1.0f, 0.5f};
inline constexpr float kSampleMarkerLife = 0.1f;
// The defeat effect's colour and texture.
inline constexpr float kSampleDefeatColour[3] = {1.0f, 0.25f, 0.125f};
inline constexpr char kSampleDefeatTexture[] = "shared/glow.png";

inline constexpr char kSampleDrone[] = "sample_drone";
inline constexpr char kSampleSpinner[] = "sample_spinner";
// The factory kinds' data names.
inline constexpr char kSampleDropper[] = "dropper";
inline constexpr char kSampleReplicator[] = "replicator";
inline constexpr char kSampleResourceName[] = "sample_glow";
// The drone's entry: its resource name, the shape file that builds it and
// the two textures requested for it.
inline constexpr const char* kSampleResourceTexts[4] = {kSampleResourceName, kSamplePropFile, "shared/glow.png",
                                                         "shared/line.png"};
inline constexpr float kSampleDefaultFade = 0.75f;

// The shots' looks: each name is both the kind parameter record's and the
// definition document's.
inline constexpr const char* kSampleShotNames[6] = {"shot_v0", "shot_v1", "shot_m1", "shot_m2", "shot_m4",
                                                    "shot_rest"};

inline const std::vector<SampleKind>& sample_shot_kinds() {
  static const std::vector<SampleKind> kinds = [] {
    std::vector<SampleKind> out;
    for (const char* name : kSampleShotNames) {
      out.push_back({name, 0.0f, 1.0f, 1.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1}, {1.0f, 1.0f, 1.0f, 1},
                     {1.0f, 1.0f, 1.0f, 1}, 1.0f, 0, {}, {}, {}, {}, 0, 0, 0, 0, 0, kLevelDrawParams});
    }
    return out;
  }();
  return kinds;
}

// The factory kinds' parts: two pictures, so their parts form two batches.
inline constexpr const char* kSamplePartTextures[2] = {"parts/part_core.png", "parts/part_rim.png"};
inline std::vector<SamplePart> sample_factory_parts() {
  return {{kSamplePartTextures[0], {1.0f, 1.0f, 1.0f, 1.0f}}, {kSamplePartTextures[1], {1.0f, 0.9f, 0.6f, 1.0f}}};
}

inline const std::vector<SampleKind>& sample_kinds() {
  static const std::vector<SampleKind> kinds = {
      {kSampleDrone, 0.5f, 10.0f, 2.0f, 3.0f, {0.9f, 0.2f, 0.1f, 0.3f}, {0.1f, 0.8f, 0.3f, 0.6f},
       {0.2f, 0.3f, 0.9f, 0.4f}, 1.5f, kLevelDroneAttachment,
       {{"glow", kLevelResource, {4, 0, 2}, {90, 0, 0}, {2, 2, 2}, {1, 0.5f, 0.5f, 1}, 0.25f}},
       {{kSamplePartTextures[0], {1, 1, 1, 1}}},
       {{"Hull", {0, 0, 1}, 90.0f, 1, {0.5f, 0.5f, 0.5f, 1}, 0, {1, 1, 1, 1}}},
       {{"core"}}, kLevelShape, 1, kLevelBurst, kLevelMarkerShape, kLevelMarkerStyle, 0},
      {kSampleSpinner, 0.0f, 6.0f, 1.0f, 2.0f, {0.3f, 0.3f, 0.3f, 1}, {0.7f, 0.7f, 0.2f, 0.9f},
       {0.6f, 0.1f, 0.6f, 1}, 2.0f, 0, {}, {}, {}, {}, 0, 0, 0, kLevelMarkerAged, 0, kLevelDrawParams},
      // Sized as the kinds size themselves; drawn with the level's shape. The
      // dropper trails the drone's strip.
      {kSampleDropper, 0.5f, 8.0f, 1.0f, 1.0f, {1.0f, 0.8f, 0.2f, 1}, {1.0f, 0.6f, 0.1f, 1},
       {1.0f, 0.9f, 0.5f, 1}, 1.0f, kLevelDroneAttachment, {}, sample_factory_parts(), {}, {}, kLevelShape, 1, 0, 0,
       0, kLevelDrawParams},
      {kSampleReplicator, 0.5f, 6.0f, 1.0f, 1.0f, {0.25f, 1.0f, 0.0f, 1}, {0.2f, 0.8f, 0.2f, 1},
       {0.5f, 1.0f, 0.5f, 1}, 1.0f, 0, {}, sample_factory_parts(), {}, {}, kLevelShape, 0, 0, 0, 0,
       kLevelDrawParams},
  };
  return kinds;
}

inline void write_kind_params(FlskWriter& w, const LevelTypes& t, uint16_t text_type, uint32_t key,
                              const SampleKind& k) {
  std::vector<FlskWriter::Segment> segs = {{t.kind_params, 1, 0}};
  uint16_t next = 1, seg_entries = 0, seg_parts = 0, seg_settings = 0, seg_groups = 0, seg_names = 0;
  size_t name_count = 0;
  for (const auto& g : k.groups) name_count += g.size();
  auto add = [&](uint16_t type, size_t count, uint16_t* seg) {
    if (!count) return;
    segs.push_back({type, uint16_t(count), 0});
    *seg = next++;
  };
  add(t.entry_description, k.entries.size(), &seg_entries);
  add(t.part_description, k.parts.size(), &seg_parts);
  add(t.part_setting, k.settings.size(), &seg_settings);
  add(t.part_group, k.groups.size(), &seg_groups);
  add(text_type, name_count, &seg_names);
  auto& in = w.object_with_instance(key, t.kind_params, segs);
  RecordBytes b;
  b.fixed.u32be(b.text(k.name));
  b.fixed.u8(0);
  b.fixed.zeros(3);
  b.floats({k.fade, k.radius, k.scale, k.value});
  for (float v : k.colour_c) b.fixed.f32be(v);
  for (float v : k.colour_d) b.fixed.f32be(v);
  b.fixed.zeros(8);
  for (float v : k.colour_b) b.fixed.f32be(v);
  b.fixed.f32be(k.outer);
  b.handle(k.draw_params ? k.draw_params - 1 : kNoObject);
  b.handle(k.attachment ? k.attachment - 1 : kNoObject);
  b.handle(k.marker_shape ? k.marker_shape - 1 : kNoObject);
  b.handle(k.marker_style ? k.marker_style - 1 : kNoObject);
  b.array(seg_entries, 0, uint32_t(k.entries.size()));
  b.array(seg_parts, 0, uint32_t(k.parts.size()));
  b.array(seg_settings, 0, uint32_t(k.settings.size()));
  b.array(seg_groups, 0, uint32_t(k.groups.size()));
  for (const SampleEntry& e : k.entries) {
    b.fixed.u32be(e.label.empty() ? kNoObject : b.text(e.label));
    b.handle(e.resource ? e.resource - 1 : kNoObject);
    for (float v : e.offset) b.fixed.f32be(v);
    for (float v : e.angles) b.fixed.f32be(v);
    for (float v : e.scale) b.fixed.f32be(v);
    for (float v : e.colour) b.fixed.f32be(v);
    b.fixed.f32be(e.param);
  }
  for (const SamplePart& p : k.parts) {
    b.fixed.u32be(b.text(p.resource_name));
    b.floats({0, 0, 0, 1, 1, 1});
    for (float v : p.colour) b.fixed.f32be(v);
    b.fixed.f32be(0.0f);
  }
  for (const SampleSetting& s : k.settings) {
    b.fixed.u32be(b.text(s.name));
    for (float v : s.axis) b.fixed.f32be(v);
    b.fixed.f32be(s.rate);
    b.fixed.u8(s.own_c);
    b.fixed.zeros(3);
    for (float v : s.colour_c) b.fixed.f32be(v);
    b.fixed.u8(s.own_d);
    b.fixed.zeros(3);
    for (float v : s.colour_d) b.fixed.f32be(v);
  }
  uint16_t first_name = 0;
  for (const auto& g : k.groups) {
    b.array(seg_names, first_name, uint32_t(g.size()));
    b.array(seg_names, 0, 0);
    first_name = uint16_t(first_name + g.size());
  }
  for (const auto& g : k.groups)
    for (const std::string& n : g) b.fixed.u32be(b.text(n));
  in.fixed = b.fixed.take();
  in.extra = std::move(b.extra);
}

// A kind data block of `type` (the level's or one derived from it): the
// name, the shape handle at bytes 4 to 11, the heading mode and the effect
// object at byte 64; `tail` writes a derived type's own fields after it.
template <typename Tail>
inline void write_kind_data_block(FlskWriter& w, uint16_t type, uint32_t key, const SampleKind& k, uint32_t effect,
                                  Tail tail) {
  auto& in = w.object_with_instance(key, type, {{type, 1, 0}});
  RecordBytes b;
  b.fixed.u32be(b.text(k.name));
  b.fixed.u32be(k.shape ? k.shape - 1 : kNoObject);
  b.fixed.zeros(4);
  b.fixed.i32be(k.heading_mode);
  b.fixed.zeros(48);
  b.handle(effect);
  tail(b);
  in.fixed = b.fixed.take();
  in.extra = std::move(b.extra);
}

inline void write_kind_data(FlskWriter& w, const LevelTypes& t, uint32_t key, const SampleKind& k) {
  write_kind_data_block(w, t.kind_data, key, k, k.effect ? k.effect - 1 : kNoObject, [](RecordBytes&) {});
}

// The defeat block: its handle to the effect record, a keyed hub style.
inline void add_sample_defeat_block(FlskWriter& w, const LevelTypes& t) {
  {
    auto& in = w.object_with_instance(kLevelDefeatBlock, t.defeat_block, {{t.defeat_block, 1, 0}});
    RecordBytes b;
    b.handle(kLevelDefeatEffect - 1);
    in.fixed = b.fixed.take();
  }
  auto& in = w.object_with_instance(kLevelDefeatEffect, t.keyed_style, {{t.keyed_style, 1, 0}});
  RecordBytes b;
  b.floats({1.0f, 1.0f, 1.0f, 0.5f});  // size, lifetime
  b.fixed.i32be(1);
  b.fixed.i32be(1);
  b.fixed.i32be(3);
  b.fixed.u8(1);
  b.fixed.zeros(3);
  for (float v : kSampleDefeatColour) b.fixed.f32be(v);
  b.fixed.u32be(b.text(kSampleDefeatTexture));
  b.fixed.f32be(1.0f);
  b.array(0, 0, 0);
  in.fixed = b.fixed.take();
  in.extra = std::move(b.extra);
}

// The strips' colour keys (red, green, blue, alpha), from the head of a
// strip to its tail: the drone's trail runs from its orange to a dim red.
using StripKeys = std::vector<std::array<float, 4>>;
inline const StripKeys kSampleDroneStripKeys = {
    {1.0f, 0.55f, 0.2f, 1.0f}, {1.0f, 0.35f, 0.1f, 0.8f}, {0.6f, 0.1f, 0.05f, 0.5f}};

// An attachment record: enabled, its offset and seven floats (lifetime,
// widths, alphas, spacing, phase rate), then its colour keys.
inline void write_attachment(FlskWriter& w, const LevelTypes& t, uint32_t key, std::initializer_list<float> floats,
                             const StripKeys& keys) {
  auto& in = w.object_with_instance(key, t.attachment, {{t.attachment, 1, 0}, {t.vec4, uint16_t(keys.size()), 0}});
  RecordBytes b;
  b.fixed.u8(1);
  b.fixed.zeros(3);
  b.floats(floats);
  b.array(1, 0, uint32_t(keys.size()));
  for (const auto& k : keys)
    for (float v : k) b.fixed.f32be(v);
  in.fixed = b.fixed.take();
}

// The spawn pieces' tuning: the spread of their start, its depth factor, the
// largest start angle (degrees) and the fade exponent.
inline constexpr float kSamplePieceTuning[4] = {24.0f, 0.5f, 180.0f, 2.0f};

// Appends the level's objects (keys 16 to kLevelLast) to a core file writer;
// the entity defaults name the piece tuning at its key (written elsewhere).
inline void add_sample_level(FlskWriter& w, const LevelTypes& t, uint16_t text_type, uint32_t piece_tuning_key) {
  const auto& kinds = sample_kinds();
  write_kind_params(w, t, text_type, kLevelDroneParams, kinds[0]);
  write_kind_params(w, t, text_type, kLevelSpinnerParams, kinds[1]);
  for (uint32_t i = 0; i < 2; ++i) write_kind_data(w, t, kLevelDroneData + i, kinds[i]);
  {
    write_attachment(w, t, kLevelDroneAttachment, {0, 0, 1, 0.5f, 2, 0, 1, 0, 4, 0.5f}, kSampleDroneStripKeys);
  }
  {
    auto& in = w.object_with_instance(kLevelResource, t.prop_def, {{t.prop_def, 1, 0}});
    RecordBytes b;
    for (const char* text : kSampleResourceTexts) b.fixed.u32be(b.text(text));
    in.fixed = b.fixed.take();
    in.extra = std::move(b.extra);
  }
  {
    auto& in = w.object_with_instance(kLevelAppearance, t.appearance, {{t.appearance, 1, 0}});
    RecordBytes b;
    b.fixed.f32be(kSampleDefaultFade);
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(kLevelEntityDefaults, t.entity_defaults, {{t.entity_defaults, 1, 0}});
    RecordBytes b;
    b.fixed.u32be(kLevelDrawParams - 1);
    b.fixed.u32be(piece_tuning_key - 1);
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(kLevelMarkers, t.marker_defaults, {{t.marker_defaults, 1, 0}});
    RecordBytes b;
    b.fixed.zeros(64);
    b.handle(kLevelMarkerPulse - 1);
    b.handle(kLevelMarkerStyle - 1);
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(kLevelShape, t.model, {{t.model, 1, 0}});
    RecordBytes b;
    b.fixed.u32be(kLevelShape);
    b.fixed.f32be(1.0f);
    in.fixed = b.fixed.take();
  }
  // Size, lifetime (a keyed style's -1 lasts its track), projection 1,
  // depth 1, layer 3, distance fade.
  auto style_base = [](RecordBytes& b, float lifetime) {
    b.floats({kSampleMarkerSize, kSampleMarkerSize, 1.0f, lifetime});
    b.fixed.i32be(1);
    b.fixed.i32be(1);
    b.fixed.i32be(3);
    b.fixed.u8(1);
    b.fixed.zeros(3);
  };
  {
    auto& in = w.object_with_instance(kLevelMarkerShape, t.shader_style, {{t.shader_style, 1, 0}});
    RecordBytes b;
    style_base(b, kSampleMarkerLife);
    for (float v : kSampleShaderMarker) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(kLevelMarkerStyle, t.keyed_style,
                                      {{t.keyed_style, 1, 0}, {t.key_frame, 3, 0}});
    RecordBytes b;
    style_base(b, -1.0f);
    for (float v : kSampleMarkerColour) b.fixed.f32be(v);
    b.fixed.u32be(b.text(kSampleMarkerTexture));
    b.fixed.f32be(1.0f);
    b.array(1, 0, 3);
    for (const auto& key : kSampleMarkerKeys)
      for (float v : key) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
    in.extra = std::move(b.extra);
  }
  {
    auto& in = w.object_with_instance(kLevelDrawParams, t.draw_params, {{t.draw_params, 1, 0}});
    RecordBytes b;
    for (float v : kSampleDrawParams) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(kLevelBurst, t.burst, {{t.burst, 1, 0}});
    RecordBytes b;
    b.fixed.i32be(kSampleBurstCount);
    b.fixed.f32be(kSampleBurstSpeed);
    for (float v : kSampleBurstColour) b.fixed.f32be(v);
    for (float v : kSampleBurstSecondColour) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
  // The factory kinds' records, after the level's others (keys rise).
  write_kind_params(w, t, text_type, kLevelDropperParams, kinds[2]);
  write_kind_params(w, t, text_type, kLevelReplicatorParams, kinds[3]);
  write_kind_data(w, t, kLevelDropperData, kinds[2]);
  write_kind_data(w, t, kLevelReplicatorData, kinds[3]);
  add_sample_defeat_block(w, t);
  const auto& shots = sample_shot_kinds();
  for (uint32_t i = 0; i < shots.size(); ++i) write_kind_params(w, t, text_type, kLevelShotParamsFirst + i, shots[i]);
  // Objects go in key order: the later marker styles last.
  {
    auto& in = w.object_with_instance(kLevelMarkerAged, t.aged_style, {{t.aged_style, 1, 0}});
    RecordBytes b;
    style_base(b, kSampleMarkerLife);
    for (float v : kSampleAgedMarker) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(kLevelMarkerPulse, t.pulse_style, {{t.pulse_style, 1, 0}});
    RecordBytes b;
    style_base(b, kSampleMarkerLife);
    for (float v : kSamplePulseMarker) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
}

// The front end's sample model: a cube and a pyramid side by side, each a
// part of its own (its kind record owns both names), with edges and faces.
// Model views show it by its definition name.
inline constexpr char kSampleModelName[] = "sample_model";
inline constexpr char kSampleModelDefinition[] = "objects/sample_model";
inline constexpr const char* kSampleModelParts[2] = {"cube", "pyramid"};

inline const SampleKind& sample_model_kind() {
  static const SampleKind kind{kSampleModelName, 0.0f, 40.0f, 1.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1},
                               {1.0f, 1.0f, 1.0f, 1}, {1.0f, 1.0f, 1.0f, 1}, 1.0f, 0, {}, {}, {},
                               {{kSampleModelParts[0], kSampleModelParts[1]}}, 0, 0, 0, 0, 0, 0};
  return kind;
}

inline std::string sample_model_document() {
  auto point = [](const char* element, int id, float x, float y, float z) {
    char line[160];
    std::snprintf(line, sizeof line, "    <%s id=\"%d\" x=\"%g\" y=\"%g\" z=\"%g\"/>\n", element, id, x, y, z);
    return std::string(line);
  };
  auto link = [](const char* element, std::initializer_list<int> ids) {
    const char* names[3] = {"first", "second", "third"};
    std::string line = std::string("    <") + element;
    int k = 0;
    for (int id : ids) line += std::string(" ") + names[k++] + "=\"" + std::to_string(id) + "\"";
    return line + "/>\n";
  };
  // The cube, 30 units a side, left of the middle.
  const float cube[8][3] = {{-35, -15, -15}, {-5, -15, -15}, {-5, 15, -15}, {-35, 15, -15},
                            {-35, -15, 15},  {-5, -15, 15},  {-5, 15, 15},  {-35, 15, 15}};
  const int cube_edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                 {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  const int cube_faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                 {3, 6, 2}, {3, 7, 6}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
  // The pyramid on a square base, right of the middle.
  const float pyramid[5][3] = {{5, -15, -15}, {35, -15, -15}, {35, -15, 15}, {5, -15, 15}, {20, 15, 0}};
  const int pyramid_edges[8][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 4}, {2, 4}, {3, 4}};
  const int pyramid_faces[6][3] = {{0, 1, 2}, {0, 2, 3}, {0, 4, 1}, {1, 4, 2}, {2, 4, 3}, {3, 4, 0}};
  std::string text = "<object>\n";
  auto part = [&](const char* name, const auto& points, const auto& edges, const auto& faces) {
    text += std::string("  <lines file=\"") + name + ".part\">\n";
    int id = 0;
    for (const auto& p : points) text += point("point", id++, p[0], p[1], p[2]);
    for (const auto& e : edges) text += link("link", {e[0], e[1]});
    text += "  </lines>\n";
    text += std::string("  <faces file=\"") + name + ".part\">\n";
    id = 0;
    for (const auto& p : points) text += point("vertex", id++, p[0], p[1], p[2]);
    for (const auto& f : faces) text += link("face", {f[0], f[1], f[2]});
    text += "  </faces>\n";
  };
  part(kSampleModelParts[0], cube, cube_edges, cube_faces);
  part(kSampleModelParts[1], pyramid, pyramid_edges, pyramid_faces);
  return text + "</object>\n";
}

// The object definition documents of the two kinds.
struct SampleDocument {
  std::string name;  // the kind's name: the file is objects/<name>.xml
  std::string text;
};

inline std::string shot_document(const char* red) {
  return std::string("<object>\n"
                     "  <lines file=\"shot.part\">\n"
                     "    <point id=\"0\" x=\"-1\" y=\"0\" z=\"0\" red=\"") +
         red +
         "\"/>\n"
         "    <point id=\"1\" x=\"1\" y=\"0\" z=\"0\"/>\n"
         "    <link first=\"0\" second=\"1\"/>\n"
         "  </lines>\n"
         "</object>\n";
}

inline const std::vector<SampleDocument>& sample_documents() {
  static const std::vector<SampleDocument> docs = {
      {kSampleDrone,
       "<object>\n"
       "  <lines file=\"hull.part\">\n"
       "    <point id=\"0\" x=\"-8\" y=\"0\" z=\"0\" red=\"1\" green=\"0.5\" blue=\"0.25\" alpha=\"0.75\"/>\n"
       "    <point id=\"1\" x=\"8\" y=\"0\" z=\"0\" red=\"0.5\" green=\"1\" blue=\"0.25\" alpha=\"0.75\"/>\n"
       "    <point id=\"2\" x=\"0\" y=\"12\" z=\"0\" red=\"0.25\" green=\"0.5\" blue=\"1\" alpha=\"0.75\"/>\n"
       "    <link first=\"0\" second=\"1\"/>\n"
       "    <link first=\"1\" second=\"2\"/>\n"
       "  </lines>\n"
       "  <lines file=\"trim.part\">\n"
       "    <point id=\"0\" x=\"-4\" y=\"-4\" z=\"0\" red=\"0.125\"/>\n"
       "    <point id=\"1\" x=\"4\" y=\"-4\" z=\"0\" red=\"0.375\"/>\n"
       "    <link first=\"0\" second=\"1\"/>\n"
       "  </lines>\n"
       "  <lines file=\"shell_pieces.part\">\n"
       "    <point id=\"0\" x=\"-10\" y=\"-2\" z=\"0\" green=\"0.125\"/>\n"
       "    <point id=\"1\" x=\"10\" y=\"-2\" z=\"0\" green=\"0.375\"/>\n"
       "    <point id=\"2\" x=\"0\" y=\"14\" z=\"0\" green=\"0.625\"/>\n"
       "    <link first=\"0\" second=\"1\"/>\n"
       "    <link first=\"1\" second=\"2\"/>\n"
       "    <link first=\"2\" second=\"0\"/>\n"
       "  </lines>\n"
       "  <faces file=\"core.part\">\n"
       "    <vertex id=\"0\" x=\"-2\" y=\"0\" z=\"0\" blue=\"0.125\"/>\n"
       "    <vertex id=\"1\" x=\"2\" y=\"0\" z=\"0\" blue=\"0.375\"/>\n"
       "    <vertex id=\"2\" x=\"0\" y=\"3\" z=\"0\" blue=\"0.625\"/>\n"
       "    <face first=\"0\" second=\"1\" third=\"2\"/>\n"
       "  </faces>\n"
       "</object>\n"},
      {kSampleSpinner,
       "<object>\n"
       "  <lines file=\"blade.part\">\n"
       "    <point id=\"0\" x=\"-6\" y=\"0\" z=\"0\"/>\n"
       "    <point id=\"1\" x=\"6\" y=\"0\" z=\"0\" red=\"0.5\"/>\n"
       "    <link first=\"0\" second=\"1\"/>\n"
       "  </lines>\n"
       "  <lines file=\"blade_pieces_a.part\">\n"
       "    <point id=\"0\" x=\"-6\" y=\"1\" z=\"0\"/>\n"
       "    <point id=\"1\" x=\"0\" y=\"1\" z=\"0\" red=\"0.25\"/>\n"
       "    <link first=\"0\" second=\"1\"/>\n"
       "  </lines>\n"
       "  <lines file=\"blade_pieces_b.part\">\n"
       "    <point id=\"0\" x=\"0\" y=\"1\" z=\"0\"/>\n"
       "    <point id=\"1\" x=\"6\" y=\"1\" z=\"0\" red=\"0.75\"/>\n"
       "    <link first=\"0\" second=\"1\"/>\n"
       "  </lines>\n"
       "</object>\n"},
      // The shots: one short dart each.
      {"shot_v0", shot_document("0.25")},
      {"shot_v1", shot_document("0.5")},
      {"shot_m1", shot_document("0.75")},
      {"shot_m2", shot_document("1")},
      {"shot_m4", shot_document("0.125")},
      {"shot_rest", shot_document("0.375")},
      // The dropper's effect mesh (its effect definition's name): a hexagon
      // of points joined around.
      {"effect65",
       "<object>\n"
       "  <lines file=\"ring.part\">\n"
       "    <point id=\"0\" x=\"8\" y=\"0\" z=\"0\"/>\n"
       "    <point id=\"1\" x=\"4\" y=\"7\" z=\"0\"/>\n"
       "    <point id=\"2\" x=\"-4\" y=\"7\" z=\"0\"/>\n"
       "    <point id=\"3\" x=\"-8\" y=\"0\" z=\"0\"/>\n"
       "    <point id=\"4\" x=\"-4\" y=\"-7\" z=\"0\"/>\n"
       "    <point id=\"5\" x=\"4\" y=\"-7\" z=\"0\"/>\n"
       "    <link first=\"0\" second=\"1\"/>\n"
       "    <link first=\"1\" second=\"2\"/>\n"
       "    <link first=\"2\" second=\"3\"/>\n"
       "    <link first=\"3\" second=\"4\"/>\n"
       "    <link first=\"4\" second=\"5\"/>\n"
       "    <link first=\"5\" second=\"0\"/>\n"
       "  </lines>\n"
       "</object>\n"},
      // The dropper: drawn by its kind's shape, with a second part list of
      // two pieces (a triangle outline and a square face) that fly in while
      // it spawns and fly apart when it is killed.
      {kSampleDropper,
       "<object>\n"
       "  <lines file=\"shell_pieces.part\">\n"
       "    <point id=\"0\" x=\"-8\" y=\"-5\" z=\"0\" red=\"1\" green=\"0.8\" blue=\"0.2\"/>\n"
       "    <point id=\"1\" x=\"8\" y=\"-5\" z=\"0\" red=\"1\" green=\"0.6\" blue=\"0.1\"/>\n"
       "    <point id=\"2\" x=\"0\" y=\"9\" z=\"0\" red=\"1\" green=\"0.9\" blue=\"0.5\"/>\n"
       "    <link first=\"0\" second=\"1\"/>\n"
       "    <link first=\"1\" second=\"2\"/>\n"
       "    <link first=\"2\" second=\"0\"/>\n"
       "  </lines>\n"
       "  <faces file=\"core_pieces.part\">\n"
       "    <vertex id=\"0\" x=\"-3\" y=\"-3\" z=\"0\" red=\"1\" green=\"0.7\"/>\n"
       "    <vertex id=\"1\" x=\"3\" y=\"-3\" z=\"0\" red=\"1\" green=\"0.7\"/>\n"
       "    <vertex id=\"2\" x=\"3\" y=\"3\" z=\"0\" red=\"1\" green=\"0.7\"/>\n"
       "    <vertex id=\"3\" x=\"-3\" y=\"3\" z=\"0\" red=\"1\" green=\"0.7\"/>\n"
       "    <face first=\"0\" second=\"1\" third=\"2\"/>\n"
       "    <face first=\"0\" second=\"2\" third=\"3\"/>\n"
       "  </faces>\n"
       "</object>\n"},
      // The front end's sample model.
      {kSampleModelName, sample_model_document()},
  };
  return docs;
}

// Documents at the loader's edges, for its tests and the fuzz seeds.
struct EdgeDocument {
  std::string name;
  std::string text;
};

inline const std::vector<EdgeDocument>& edge_documents() {
  static const std::vector<EdgeDocument> docs = {
      {"no_root.xml", "<shape><lines file=\"a.part\"><point x=\"1\" y=\"2\" z=\"3\"/></lines></shape>\n"},
      {"duplicate_points.xml",
       "<object><lines file=\"a.part\">\n"
       "  <point x=\"1\" y=\"2\" z=\"3\" red=\"0.5\"/>\n"
       "  <point x=\"1\" y=\"2\" z=\"3\" red=\"0.25\"/>\n"
       "  <point x=\"4\" y=\"5\" z=\"6\" red=\"0.5\"/>\n"
       "  <link first=\"0\" second=\"2\"/>\n"
       "</lines></object>\n"},
      {"links_out_of_range.xml",
       "<object><lines file=\"a.part\">\n"
       "  <point x=\"0\" y=\"0\" z=\"0\"/><point x=\"1\" y=\"0\" z=\"0\"/>\n"
       "  <link first=\"0\" second=\"1\"/><link first=\"0\" second=\"2\"/><link first=\"-1\" second=\"1\"/>\n"
       "  <link first=\"99999999999\" second=\"0\"/>\n"
       "</lines><faces file=\"b.part\">\n"
       "  <vertex x=\"0\" y=\"0\" z=\"0\"/><vertex x=\"1\" y=\"0\" z=\"0\"/><vertex x=\"0\" y=\"1\" z=\"0\"/>\n"
       "  <face first=\"0\" second=\"1\" third=\"3\"/><face first=\"0\" second=\"1\" third=\"2\"/>\n"
       "</faces></object>\n"},
      {"no_alpha.xml",
       "<object><lines file=\"a.part\"><point x=\"0\" y=\"0\" z=\"0\"/><point x=\"1\" y=\"0\" z=\"0\"/>"
       "<link first=\"0\" second=\"1\"/></lines></object>\n"},
      {"differing_alpha.xml",
       "<object><lines file=\"a.part\"><point x=\"0\" y=\"0\" z=\"0\" alpha=\"0.5\"/>"
       "<point x=\"1\" y=\"0\" z=\"0\" alpha=\"0.5\"/></lines>"
       "<lines file=\"b.part\"><point x=\"2\" y=\"0\" z=\"0\" alpha=\"0.25\"/></lines></object>\n"},
      {"coincident_face.xml",
       "<object><faces file=\"c.part\"><vertex x=\"1\" y=\"1\" z=\"1\"/><vertex x=\"1\" y=\"1\" z=\"1\"/>"
       "<vertex x=\"1\" y=\"1\" z=\"1\"/><face first=\"0\" second=\"1\" third=\"2\"/></faces></object>\n"},
      // Nested past the parser's depth limit: refused before it is parsed.
      {"deep_nesting.xml",
       [] {
         std::string text;
         for (int i = 0; i < 300; ++i) text += "<object><lines file=\"a.part\">";
         return text;
       }()},
  };
  return docs;
}

}  // namespace vantor::tools
