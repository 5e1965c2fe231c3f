// The sample play-field definitions: the shapes' record types in a table
// file (start points, definitions, their linked data, the definition table
// and the field render record) and a table of definitions, "rect13", "flat"
// and one of each other kind 1 to 18, in the layout of the program's record
// types. The sample core file
// carries them, and on their own they make the small fields file of the
// shape tests and the loader's fuzz seeds.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "tools/flsk_writer.h"

namespace vantor::tools {

struct FieldTypes {
  uint16_t vec3, start_point, handle_record, definition, table, render_block, render_record, mesh_style;
  uint16_t colour_a, colour_b, node_style, wave_def, falloff_set;
  uint16_t overlay, prop_def, prop_item;
};

// The float members of the render block's three style blocks and of a grid
// wave definition, in word order (a style block's word 0 is a u32 "word").
inline const std::vector<std::string>& colour_a_members() {
  static const std::vector<std::string> m = {
      "colour_r", "colour_g", "colour_b", "colour_a", "alpha_base", "alpha_view", "rim_r", "rim_g", "rim_b", "",
      "rim_power", "rim_colour_scale", "rim_alpha_scale", "light_r", "light_g", "light_b", "", "specular_power",
      "specular", "specular_alpha", "back_r", "back_g", "back_b", "", "light_power", "light_scale", "back_alpha",
      "light0_x", "light0_y", "light0_z", "light1_x", "light1_y", "light1_z"};
  return m;
}
inline const std::vector<std::string>& colour_b_members() {
  static const std::vector<std::string> m = {"colour_r",        "colour_g",     "colour_b",     "colour_a",
                                             "line_rim",        "line_brightness", "ribbon_width", "width_spread",
                                             "fade_start",      "fade_length"};
  return m;
}
inline const std::vector<std::string>& node_style_members() {
  static const std::vector<std::string> m = {
      "min_r", "min_g", "min_b", "min_a", "rim_power", "rim_scale", "heat_size", "node_brightness_spread",
      "kind0_size", "kind0_brightness", "kind0_size_spread", "kind0_brightness_spread", "kind1_size",
      "kind1_brightness", "kind1_size_spread", "kind1_brightness_spread", "phase_rate", "fade_start",
      "fade_length", "pulse_amplitude"};
  return m;
}
inline const std::vector<std::string>& wave_def_members() {
  static const std::vector<std::string> m = {"offset_x",   "offset_y",      "offset_z",  "push_amplitude",
                                             "jitter_scale", "speed",       "lifetime",  "push_width",
                                             "push_power", "falloff_width", "falloff_power", "time_power", "floor"};
  return m;
}
// File sizes: the style blocks are a word and their floats; a wave
// definition its thirteen floats, the tint switch, the tint, the mode and the
// field-position switch; the default set four words, two handle arrays and
// two handles.
inline constexpr uint16_t kColourASize = 136, kColourBSize = 44, kNodeStyleSize = 84, kWaveDefSize = 80,
                          kFalloffSetSize = 40, kRenderBlockSize = 12;

// The field mesh style's 32-bit floats by name and byte position.
struct StyleMember {
  const char* name;
  uint16_t offset;
};
inline constexpr StyleMember kMeshStyleMembers[] = {
    {"size", 4},          {"jitter_a", 12},       {"jitter_b", 16},        {"depth", 20},
    {"link_red", 24},     {"link_green", 28},     {"link_blue", 32},       {"link_alpha", 36},
    {"link_intensity", 40}, {"link_half_width", 44}, {"cell_red", 48},     {"cell_green", 52},
    {"cell_blue", 56},    {"cell_alpha", 60},     {"point_red", 64},       {"point_green", 68},
    {"point_blue", 72},   {"point_alpha", 76},    {"point_size", 80},      {"shading_x", 84},
    {"shading_y", 88},    {"shading_z", 92},      {"shading_pair_a", 100}, {"shading_w", 104},
    {"shading_pair_b", 108},
};
inline constexpr uint16_t kMeshStyleSize = 112;

// File layouts: a definition keeps the title's byte positions (kind values
// from byte 112), arrays are {segment, first, count}, pointers {segment,
// element}, handles an object index.
inline constexpr uint16_t kFieldDefinitionSize = 136;
// Every sample field's mesh fade (bytes 12 to 27): none in view.
inline constexpr float kSampleMeshFade[4] = {1000.0f, 1000.0f, 1000.0f, 1000.0f};
// A definition's linked data: two words, a handle, four words, two handles
// (each handle an object index).
inline constexpr uint16_t kFieldHandleRecordSize = 36;
inline constexpr uint32_t kFieldNoObject = 0xFFFFFFFF;
// A scene definition: word, render block, mesh style, overlay (handles) and
// its two prop lists (arrays); an overlay; a placed prop.
inline constexpr uint16_t kRenderRecordSize = 32;
inline constexpr uint16_t kOverlaySize = 40;
inline constexpr uint16_t kPropItemSize = 64;

inline FieldTypes field_types(FlskWriter& w, uint16_t u32, uint16_t u8, uint16_t f32, uint16_t text) {
  FieldTypes t;
  t.vec3 = w.add_type("Vec3", 3, 0, 12);
  w.member(t.vec3, "x", f32, 0, 0);
  w.member(t.vec3, "y", f32, 4, 0);
  w.member(t.vec3, "z", f32, 8, 0);
  t.start_point = w.add_type("KindStartPoint", 3, 0, 12);
  w.member(t.start_point, "x", f32, 0, 0);
  w.member(t.start_point, "y", f32, 4, 0);
  w.member(t.start_point, "z", f32, 8, 0);
  t.handle_record = w.add_type("ShapeHandleRecord", 3, 0, kFieldHandleRecordSize);
  t.definition = w.add_type("KindDefinition", 3, 0, kFieldDefinitionSize);
  w.member(t.definition, "kind", u32, 0, 0);
  w.member(t.definition, "name", text, 4, 0);
  w.member(t.definition, "effects_depth_off", u8, 8, 0);
  for (int i = 0; i < 4; ++i) w.member(t.definition, "mesh_fade" + std::to_string(i), f32, uint16_t(12 + 4 * i), 0);
  w.member(t.definition, "double_sided", u8, 28, 0);
  w.member(t.definition, "start_points", t.start_point, 40, 3, 1);
  w.member(t.definition, "alt_start_points", t.start_point, 48, 3, 1);
  w.member(t.definition, "scale", f32, 56, 0);
  w.member(t.definition, "param_vector", t.vec3, 60, 3);
  w.member(t.definition, "param_scalar", f32, 72, 0);
  w.member(t.definition, "data_handle", t.handle_record, 76, 5);
  for (int i = 0; i < 6; ++i) w.member(t.definition, "kind_value" + std::to_string(i), f32, uint16_t(112 + 4 * i), 0);
  t.wave_def = w.add_type("GridWaveDef", 3, 0, kWaveDefSize);
  for (size_t i = 0; i < wave_def_members().size(); ++i)
    w.member(t.wave_def, wave_def_members()[i], f32, uint16_t(4 * i), 0);
  w.member(t.wave_def, "tint_enabled", u8, 52, 0);
  for (int i = 0; i < 4; ++i) w.member(t.wave_def, std::string("tint_") + "rgba"[i], f32, uint16_t(56 + 4 * i), 0);
  uint16_t s32 = 0xFFFF;
  for (size_t i = 0; i < w.types.size(); ++i)
    if (w.types[i].name == "s32") s32 = uint16_t(i);
  if (s32 == 0xFFFF) s32 = w.primitive("s32", 4, 4);
  w.member(t.wave_def, "mode", s32, 72, 0);
  w.member(t.wave_def, "use_field_position", u8, 76, 0);
  w.member(t.definition, "first_list", t.wave_def, 84, 5, 1);
  w.member(t.definition, "second_list", t.wave_def, 92, 5, 1);
  t.falloff_set = w.add_type("DefaultFalloffSet", 3, 0, kFalloffSetSize);
  w.member(t.falloff_set, "first_list", t.wave_def, 16, 5, 1);
  w.member(t.falloff_set, "second_list", t.wave_def, 24, 5, 1);
  w.member(t.falloff_set, "first_override", t.wave_def, 32, 5);
  w.member(t.falloff_set, "second_override", t.wave_def, 36, 5);
  t.table = w.add_type("KindDefinitionTable", 3, 0, 8);
  w.member(t.table, "records", t.definition, 0, 4, 1);
  auto style = [&](const char* name, uint16_t size, const std::vector<std::string>& members) {
    const uint16_t type = w.add_type(name, 3, 0, size);
    w.member(type, "word", u32, 0, 0);
    for (size_t i = 0; i < members.size(); ++i)
      if (!members[i].empty()) w.member(type, members[i], f32, uint16_t(4 + 4 * i), 0);
    return type;
  };
  t.colour_a = style("FieldColourBlockA", kColourASize, colour_a_members());
  t.colour_b = style("FieldColourBlockB", kColourBSize, colour_b_members());
  t.node_style = style("FieldNodeStyle", kNodeStyleSize, node_style_members());
  t.render_block = w.add_type("FieldRenderBlock", 3, 0, kRenderBlockSize);
  w.member(t.render_block, "colour_a", t.colour_a, 0, 5);
  w.member(t.render_block, "colour_b", t.colour_b, 4, 5);
  w.member(t.render_block, "node_style", t.node_style, 8, 5);
  t.mesh_style = w.add_type("FieldMeshStyle", 3, 0, kMeshStyleSize);
  for (const StyleMember& m : kMeshStyleMembers) w.member(t.mesh_style, m.name, f32, m.offset, 0);
  // A scene's overlay: its size, the scene quad's four values and its
  // centre; a prop's definition (four texts) and a placed prop.
  t.overlay = w.add_type("SceneOverlayParams", 3, 0, kOverlaySize);
  w.member(t.overlay, "word", u32, 0, 0);
  {
    const char* names[] = {"width", "height", "quad_value0", "quad_value1", "quad_value2", "quad_value3"};
    for (uint16_t i = 0; i < 6; ++i) w.member(t.overlay, names[i], f32, uint16_t(4 + 4 * i), 0);
    const char* centre[] = {"centre_x", "centre_y", "centre_z"};
    for (uint16_t i = 0; i < 3; ++i) w.member(t.overlay, centre[i], f32, uint16_t(28 + 4 * i), 0);
  }
  t.prop_def = w.add_type("PropItemDef", 3, 0, 16);
  {
    const char* names[] = {"resource_name", "resource_file", "first_texture", "second_texture"};
    for (uint16_t i = 0; i < 4; ++i) w.member(t.prop_def, names[i], text, uint16_t(4 * i), 0);
  }
  t.prop_item = w.add_type("PropItem", 3, 0, kPropItemSize);
  w.member(t.prop_item, "word", u32, 0, 0);
  w.member(t.prop_item, "def", t.prop_def, 4, 5);
  {
    const char* names[] = {"x",       "y",       "z",     "angle_x", "angle_y", "angle_z", "scale_x",
                           "scale_y", "scale_z", "red",   "green",   "blue",    "alpha",   "parameter"};
    for (uint16_t i = 0; i < 14; ++i) w.member(t.prop_item, names[i], f32, uint16_t(8 + 4 * i), 0);
  }
  t.render_record = w.add_type("FieldRenderRecord", 3, 0, kRenderRecordSize);
  w.member(t.render_record, "word", u32, 0, 0);
  w.member(t.render_record, "block", t.render_block, 4, 5);
  w.member(t.render_record, "field_mesh_style", t.mesh_style, 8, 5);
  w.member(t.render_record, "overlay", t.overlay, 12, 5);
  w.member(t.render_record, "props0", t.prop_item, 16, 3, 1);
  w.member(t.render_record, "props1", t.prop_item, 24, 3, 1);
  return t;
}

// A kind value that its kind reads as a 32-bit word (a count, a flag in the
// word's first byte or a count in its high half) rather than as a float:
// the float the file stores with the word's bits.
inline float kind_word_value(uint32_t word) { return std::bit_cast<float>(word); }

struct SampleFieldDefinition {
  uint32_t kind;
  std::string name;
  std::vector<std::array<float, 3>> points, alt_points;
  float scale;
  std::array<float, 3> param_vector;
  float param_scalar;
  bool linked;  // its data handle names the linked-data object
  std::vector<float> values;  // from byte 112
  uint8_t double_sided = 0;
  // The field's own wave definitions (object indices of the file) for its
  // first and second wave; empty: the default set's.
  std::vector<uint32_t> first_waves = {}, second_waves = {};
};

inline const std::vector<SampleFieldDefinition>& sample_field_definitions() {
  static const std::vector<SampleFieldDefinition> d = {
      {13, "rect13", {{-4, -2, 0}, {4, 2, 0}}, {{0, 3, 0}}, 1.0f, {1, 2, 3}, 0.5f, true, {10, 6, 1, 2, 5}},
      {19, "flat", {}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {6, 4}},
      // The closed solids: half extents 10, 6 and 4 and their rounding (or
      // edge radius); the disc: outer and inner radius.
      {8, "pyramid8", {{-3, 0, 5}, {3, 0, 5}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {10, 6, 4, 1}},
      {5, "box5", {{-4, 0, 5}, {4, 0, 5}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {10, 6, 4, 1.5f}},
      {18, "diamond18", {{-3, 0, 5}, {3, 0, 5}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {10, 6, 4, 1}},
      {9, "disc9", {{-4, 0, 0}, {4, 0, 0}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {10, 2}},
      // One field of every other kind, each start point on its surface:
      // the cylinder's radius and half length; the sphere's radius and cap
      // angle; the torus's two radii; the strip's half length, half width
      // and twist; the capsule's radius, half length, cap angle, waist
      // radius and waist limit; the band's ring radius, half width and
      // twist count; the domes' radius, cap angle and axis half length.
      {1, "cylinder1", {{0, 12, 0}, {-12, 0, 4}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {12, 10, 0}},
      {2, "sphere2", {{0, 0, 12}, {12, 0, 0}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {12, 0.3f}},
      {3, "torus3", {{16, 0, 0}, {0, 16, 0}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {12, 4}},
      {4, "strip4", {{0, 0, 0}, {4, 0, 0}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {12, 8, 1}},
      {6, "capsule6", {{4, 0, 0}, {0, 6, 8}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {6, 8, 0.3f, 4, 6, 0}},
      {7, "band7", {{12, 0, 0}, {-12, 0, 0}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {12, 4, kind_word_value(1)}},
      {10, "domes10", {{0, 0, 12}, {0, 0, -12}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {6, 0.3f, 6}},
      // The wall's half width, height and depth, corner radius, notch depth
      // and four profile segments a side; the lobed ring's outer and inner
      // radius, inset and five lobes; the disc's radius, inner ring, rim
      // radius and centre height; the cap's rim radius, height and top
      // radius; the trapezoid's upper and lower half widths, half height and
      // shear; the hexagon's sides, outer and inner radius and angle offset.
      {11, "wall11", {{12, 0, 0}, {0, 0, 10}}, {}, 1.0f, {0, 0, 0}, 0.0f, false,
       {12, 6, 10, 3, 1, kind_word_value(4u << 16)}},
      {12, "ring12", {{-4, 0, 0}, {4, 0, 0}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {12, 2, 2, kind_word_value(5u << 16)}},
      {14, "lens14", {{0, 0, 3}, {4, 0, 2.75f}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {12, 2, 2, 3}},
      {15, "cap15", {{0, 0, 2}, {4, 0, 1.5959f}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {12, 4, 3}},
      {16, "trapezoid16", {{0, 0, 0}, {4, 0, 0}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {8, 12, 8, 2}},
      {17, "hexagon17", {{-4, 0, 0}, {4, 0, 0}}, {}, 1.0f, {0, 0, 0}, 0.0f, false, {kind_word_value(6), 12, 2, 0}},
  };
  return d;
}

// Adds the linked-data object (key `data_key`) and then the definition table
// (key `table_key`, above data_key) to the file.
inline void field_objects(FlskWriter& w, const FieldTypes& t, uint32_t table_key, uint32_t data_key,
                          const std::vector<SampleFieldDefinition>& defs = sample_field_definitions()) {
  const uint32_t data_object = uint32_t(w.objects.size());
  {
    auto& in = w.object_with_instance(data_key, t.handle_record, {{t.handle_record, 1, 0}});
    in.fixed.assign(kFieldHandleRecordSize, 0);
  }
  uint16_t point_count = 0, wave_count = 0;
  for (const auto& d : defs) {
    point_count = uint16_t(point_count + d.points.size() + d.alt_points.size());
    wave_count = uint16_t(wave_count + d.first_waves.size() + d.second_waves.size());
  }
  const uint16_t n = uint16_t(defs.size());
  std::vector<FlskWriter::Segment> segments = {
      {t.table, 1, 0}, {t.definition, n, 1}, {t.definition, n, 0}, {t.start_point, point_count, 0}};
  if (wave_count > 0) segments.push_back({t.wave_def, wave_count, 2});
  auto& in = w.object_with_instance(table_key, t.table, std::move(segments));
  ByteWriter b;
  b.u16be(1); b.u16be(0); b.u32be(n);  // the records: segment 1
  for (uint16_t i = 0; i < n; ++i) { b.u16be(2); b.u16be(i); }
  std::vector<uint8_t> names;
  uint16_t first_point = 0, first_wave = 0;
  for (const auto& d : defs) {
    ByteWriter r;
    r.u32be(d.kind);
    r.u32be(uint32_t(names.size()));
    names.insert(names.end(), d.name.begin(), d.name.end());
    names.push_back(0);
    r.u8(0);      // effects_depth_off
    r.zeros(3);
    for (float f : kSampleMeshFade) r.f32be(f);
    r.u8(d.double_sided);
    r.zeros(11);  // bytes 29 to 39
    for (const auto* list : {&d.points, &d.alt_points}) {
      r.u16be(3); r.u16be(first_point); r.u32be(uint32_t(list->size()));
      first_point = uint16_t(first_point + list->size());
    }
    r.f32be(d.scale);
    for (float v : d.param_vector) r.f32be(v);
    r.f32be(d.param_scalar);
    r.u32be(d.linked ? data_object : kFieldNoObject);
    r.zeros(4);
    for (const auto* list : {&d.first_waves, &d.second_waves}) {
      // The wave handles: segment 4 from the list's first.
      r.u16be(list->empty() ? 0 : 4); r.u16be(first_wave); r.u32be(uint32_t(list->size()));
      first_wave = uint16_t(first_wave + list->size());
    }
    r.zeros(112 - 100);
    for (size_t i = 0; i < 6; ++i) r.f32be(i < d.values.size() ? d.values[i] : 0.0f);
    std::vector<uint8_t> bytes = r.take();
    b.bytes(bytes.data(), bytes.size());
  }
  for (const auto& d : defs)
    for (const auto* list : {&d.points, &d.alt_points})
      for (const auto& p : *list) { b.f32be(p[0]); b.f32be(p[1]); b.f32be(p[2]); }
  for (const auto& d : defs)
    for (const auto* list : {&d.first_waves, &d.second_waves})
      for (uint32_t object : *list) b.u32be(object);
  in.fixed = b.take();
  in.extra = names;
}

// The play field's render block and its three style blocks: a dark blue
// glass of faces lit from two lights, pale blue ribbons and pulsing anchors
// in two sizes.
struct SampleFieldStyle {
  std::vector<float> colour_a, colour_b, node_style;
};
inline SampleFieldStyle sample_field_style() {
  SampleFieldStyle s;
  s.colour_a = {0.05f, 0.12f, 0.35f, 0.6f,  // the faces' colour
                0.15f, 0.35f,                // alpha away from and towards the eye
                0.3f,  0.5f,  1.0f,  0.0f,  2.0f, 0.6f, 0.3f,  // rim colour, its power and scales
                0.6f,  0.7f,  1.0f,  0.0f,  16.0f, 0.5f, 0.3f,  // specular colour, power, strength, alpha
                0.1f,  0.15f, 0.3f,  0.0f,  8.0f, 0.5f, 0.2f,   // back light, light power and scale
                -20.0f, 30.0f, -10.0f, 20.0f, 10.0f, -5.0f};     // the two lights in the camera's frame
  s.colour_b = {0.25f, 0.55f, 1.0f, 0.8f,  // the ribbons' colour
                0.3f,  0.6f,                 // rim exponent (a broad glow), brightness
                0.06f, 0.3f,                 // half-width and the links' spread
                1000.0f, 1000.0f};           // no depth fade in view
  s.node_style = {0.08f, 0.15f, 0.3f, 0.2f,  // least colour
                  0.3f, 1.0f, 0.5f, 0.2f,  // rim exponent and scale, heat size, the nodes' brightness spread
                  0.6f, 0.02f, 0.3f, 0.3f,  // kind 0: size, brightness, spreads
                  0.45f, 0.02f, 0.3f, 0.3f,  // kind 1
                  1.0f,                     // phase rate: a pulse a second
                  1000.0f, 1000.0f,         // no depth fade in view
                  0.35f};                   // pulse amplitude
  return s;
}

// One grid wave definition of the sample.
struct SampleWave {
  float values[13];  // as wave_def_members()
  uint8_t tint_enabled;
  float tint[4];
  int32_t mode;
  uint8_t use_field_position;
};
// 0 the field's first wave (a circle revealing the field from its centre),
// 1 its second (a ring closing in), 2 the spawn and appear marks (a lit,
// tinted ring pushing the nodes up), 3 the defeat and special marks (a
// burst that lights and tints what it covers).
inline const std::vector<SampleWave>& sample_waves() {
  static const std::vector<SampleWave> w = {
      {{0, 0, 0, 0.0f, 1.0f, 16.0f, 2.5f, 4.0f, 1.0f, 4.0f, 1.0f, 0.0f, 0.0f}, 0, {1, 1, 1, 1}, 0, 0},
      {{0, 0, 0, 0.0f, 1.0f, 12.0f, 2.0f, 3.0f, 1.0f, 3.0f, 1.0f, 1.0f, 0.0f}, 0, {1, 1, 1, 1}, 3, 0},
      {{0, 0, 0, 1.5f, 1.0f, 10.0f, 1.5f, 2.0f, 1.0f, 2.5f, 1.0f, 1.0f, 3.0f}, 1, {0.2f, 0.9f, 0.6f, 1}, 2, 0},
      {{0, 0, 0, 1.0f, 1.0f, 8.0f, 1.0f, 3.0f, 1.0f, 3.0f, 1.0f, 1.0f, 3.5f}, 1, {1.0f, 0.3f, 0.2f, 1}, 1, 0},
  };
  return w;
}
// The wave of each of the 24 wave kinds: the spawn and appear rows (0, 2)
// take the ring, the others the burst.
inline uint32_t sample_wave_of_kind(int32_t kind) { return kind == 0 || kind == 2 ? 2u : 3u; }

// The render block (key `block_key`), its style blocks (the three keys
// after it), the default falloff set (the key after them) and the waves
// (from `waves_key`, one key each), in key order; handles are object
// indices, the core file's being key - 1.
inline void field_style_objects(FlskWriter& w, const FieldTypes& t, uint32_t block_key, uint32_t waves_key,
                                const SampleFieldStyle& style = sample_field_style()) {
  {
    auto& in = w.object_with_instance(block_key, t.render_block, {{t.render_block, 1, 0}});
    ByteWriter b;
    for (uint32_t k = 1; k <= 3; ++k) b.u32be(block_key + k - 1);
    in.fixed = b.take();
  }
  const std::pair<uint16_t, const std::vector<float>*> blocks[3] = {
      {t.colour_a, &style.colour_a}, {t.colour_b, &style.colour_b}, {t.node_style, &style.node_style}};
  for (uint32_t k = 0; k < 3; ++k) {
    auto& in = w.object_with_instance(block_key + 1 + k, blocks[k].first, {{blocks[k].first, 1, 0}});
    ByteWriter b;
    b.u32be(0);
    for (float f : *blocks[k].second) b.f32be(f);
    in.fixed = b.take();
    in.fixed.resize(w.types[blocks[k].first].size, 0);
  }
  {
    auto& in = w.object_with_instance(block_key + 4, t.falloff_set, {{t.falloff_set, 1, 0}, {t.wave_def, 2, 2}});
    ByteWriter b;
    b.zeros(16);
    b.u16be(1); b.u16be(0); b.u32be(1);  // the first wave's candidates
    b.u16be(1); b.u16be(1); b.u32be(1);  // the second's
    b.u32be(kFieldNoObject); b.u32be(kFieldNoObject);  // no overrides
    b.u32be(waves_key - 1); b.u32be(waves_key);
    in.fixed = b.take();
  }
  for (size_t i = 0; i < sample_waves().size(); ++i) {
    const SampleWave& wave = sample_waves()[i];
    auto& in = w.object_with_instance(waves_key + uint32_t(i), t.wave_def, {{t.wave_def, 1, 0}});
    ByteWriter b;
    for (float f : wave.values) b.f32be(f);
    b.u8(wave.tint_enabled); b.zeros(3);
    for (float f : wave.tint) b.f32be(f);
    b.u32be(uint32_t(wave.mode));
    b.u8(wave.use_field_position); b.zeros(3);
    in.fixed = b.take();
  }
}

// The sample scene's field mesh style: a sphere of radius 60, a little
// rough, with blue links, dark cells and pale points.
inline std::array<float, kMeshStyleSize / 4> sample_mesh_style() {
  std::array<float, kMeshStyleSize / 4> v{};
  auto at = [&](uint16_t offset) -> float& { return v[offset / 4]; };
  at(4) = 60.0f;                                             // size
  at(12) = 0.5f; at(16) = 0.5f; at(20) = 0.02f;              // jitter and depth
  at(24) = 0.3f; at(28) = 0.6f; at(32) = 1.0f; at(36) = 1.0f;  // links
  at(40) = 1.0f; at(44) = 1.5f;
  at(48) = 0.05f; at(52) = 0.15f; at(56) = 0.4f; at(60) = 1.0f;  // cells
  at(64) = 0.6f; at(68) = 0.8f; at(72) = 1.0f; at(76) = 1.0f; at(80) = 2.0f;  // points
  at(84) = 0.5f; at(88) = 0.5f; at(92) = 1.0f; at(104) = 2.0f;  // cell shading
  at(100) = 0.5f; at(108) = 1.0f;
  return v;
}

// A scene's placed prop: its definition's object index, position, angles
// (degrees), scale and colour.
struct SampleProp {
  uint32_t def_object;
  float position[3], angles[3], scale[3], colour[4];
};
// What a scene carries besides its style: its overlay's object index (none
// by default) and its two prop lists.
struct SampleSceneExtras {
  uint32_t overlay = kFieldNoObject;
  std::vector<SampleProp> props[2];
};

// Adds a scene parameter block (key `record_key`) whose field mesh style
// is the object after it (key `style_key` = record_key + 1) and whose render
// block is the object of index `render_block` (none by default).
inline void scene_objects(FlskWriter& w, const FieldTypes& t, uint32_t record_key, uint32_t style_key,
                          const std::array<float, kMeshStyleSize / 4>& style, uint32_t render_block = kFieldNoObject,
                          const SampleSceneExtras& extras = {}) {
  {
    const uint16_t n = uint16_t(extras.props[0].size() + extras.props[1].size());
    std::vector<FlskWriter::Segment> segments = {{t.render_record, 1, 0}};
    if (n > 0) segments.push_back({t.prop_item, n, 0});
    auto& in = w.object_with_instance(record_key, t.render_record, std::move(segments));
    ByteWriter b;
    b.u32be(0);
    b.u32be(render_block);
    b.u32be(uint32_t(w.objects.size()));  // the style, the next object
    b.u32be(extras.overlay);
    uint16_t first = 0;
    for (const auto& list : extras.props) {
      b.u16be(list.empty() ? 0 : 1); b.u16be(first); b.u32be(uint32_t(list.size()));
      first = uint16_t(first + list.size());
    }
    for (const auto& list : extras.props)
      for (const SampleProp& p : list) {
        b.u32be(0);
        b.u32be(p.def_object);
        for (float f : p.position) b.f32be(f);
        for (float f : p.angles) b.f32be(f);
        for (float f : p.scale) b.f32be(f);
        for (float f : p.colour) b.f32be(f);
        b.f32be(1.0f);  // the instance's speed
      }
    in.fixed = b.take();
  }
  auto& in = w.object_with_instance(style_key, t.mesh_style, {{t.mesh_style, 1, 0}});
  ByteWriter b;
  for (float f : style) b.f32be(f);
  in.fixed = b.take();
}

// A prop definition object: its resource name and file and two textures.
inline void prop_def_object(FlskWriter& w, const FieldTypes& t, uint32_t key, const std::array<std::string, 4>& texts) {
  auto& in = w.object_with_instance(key, t.prop_def, {{t.prop_def, 1, 0}});
  ByteWriter b;
  std::vector<uint8_t> extra;
  for (const std::string& text : texts) {
    b.u32be(uint32_t(extra.size()));
    extra.insert(extra.end(), text.begin(), text.end());
    extra.push_back(0);
  }
  in.fixed = b.take();
  in.extra = extra;
}

// Object keys of the fields file (keys ascend in file order).
enum FieldKey : uint32_t { kFieldsData = 1, kFieldsTable = 2 };

// The small fields file: the types and the definitions on their own.
inline FlskWriter fields_file(const std::vector<SampleFieldDefinition>& defs = sample_field_definitions()) {
  FlskWriter w;
  const uint16_t u32 = w.primitive("u32", 8, 4), u8 = w.primitive("u8", 6, 1), f32 = w.primitive("f32", 10, 4),
                 text = w.primitive("text", 12, 4);
  field_objects(w, field_types(w, u32, u8, f32, text), kFieldsTable, kFieldsData, defs);
  return w;
}

}  // namespace vantor::tools
