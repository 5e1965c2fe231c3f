// The sample play-field definitions: the shapes' record types in a table
// file (start points, definitions, their linked data, the definition table
// and the field render record) and a table of six definitions, "rect13",
// "flat" and one of each of kinds 8, 5, 18 and 9, in the layout of the
// program's record types. The sample core file
// carries them, and on their own they make the small fields file of the
// shape tests and the loader's fuzz seeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "tools/flsk_writer.h"

namespace vantor::tools {

struct FieldTypes {
  uint16_t vec3, start_point, handle_record, definition, table, render_block, render_record, mesh_style;
};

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
// A definition's linked data: two words, a handle, four words, two handles
// (each handle an object index).
inline constexpr uint16_t kFieldHandleRecordSize = 36;
inline constexpr uint32_t kFieldNoObject = 0xFFFFFFFF;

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
  w.member(t.definition, "start_points", t.start_point, 40, 3, 1);
  w.member(t.definition, "alt_start_points", t.start_point, 48, 3, 1);
  w.member(t.definition, "scale", f32, 56, 0);
  w.member(t.definition, "param_vector", t.vec3, 60, 3);
  w.member(t.definition, "param_scalar", f32, 72, 0);
  w.member(t.definition, "data_handle", t.handle_record, 76, 5);
  for (int i = 0; i < 6; ++i) w.member(t.definition, "kind_value" + std::to_string(i), f32, uint16_t(112 + 4 * i), 0);
  t.table = w.add_type("KindDefinitionTable", 3, 0, 8);
  w.member(t.table, "records", t.definition, 0, 4, 1);
  t.render_block = w.add_type("FieldRenderBlock", 3, 0, 4);
  t.mesh_style = w.add_type("FieldMeshStyle", 3, 0, kMeshStyleSize);
  for (const StyleMember& m : kMeshStyleMembers) w.member(t.mesh_style, m.name, f32, m.offset, 0);
  t.render_record = w.add_type("FieldRenderRecord", 3, 0, 12);
  w.member(t.render_record, "word", u32, 0, 0);
  w.member(t.render_record, "block", t.render_block, 4, 5);
  w.member(t.render_record, "field_mesh_style", t.mesh_style, 8, 5);
  return t;
}

struct SampleFieldDefinition {
  uint32_t kind;
  std::string name;
  std::vector<std::array<float, 3>> points, alt_points;
  float scale;
  std::array<float, 3> param_vector;
  float param_scalar;
  bool linked;  // its data handle names the linked-data object
  std::vector<float> values;  // from byte 112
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
  uint16_t point_count = 0;
  for (const auto& d : defs) point_count = uint16_t(point_count + d.points.size() + d.alt_points.size());
  const uint16_t n = uint16_t(defs.size());
  auto& in = w.object_with_instance(table_key, t.table,
                                    {{t.table, 1, 0}, {t.definition, n, 1}, {t.definition, n, 0},
                                     {t.start_point, point_count, 0}});
  ByteWriter b;
  b.u16be(1); b.u16be(0); b.u32be(n);  // the records: segment 1
  for (uint16_t i = 0; i < n; ++i) { b.u16be(2); b.u16be(i); }
  std::vector<uint8_t> names;
  uint16_t first_point = 0;
  for (const auto& d : defs) {
    ByteWriter r;
    r.u32be(d.kind);
    r.u32be(uint32_t(names.size()));
    names.insert(names.end(), d.name.begin(), d.name.end());
    names.push_back(0);
    r.zeros(32);  // bytes 8 to 39
    for (const auto* list : {&d.points, &d.alt_points}) {
      r.u16be(3); r.u16be(first_point); r.u32be(uint32_t(list->size()));
      first_point = uint16_t(first_point + list->size());
    }
    r.f32be(d.scale);
    for (float v : d.param_vector) r.f32be(v);
    r.f32be(d.param_scalar);
    r.u32be(d.linked ? data_object : kFieldNoObject);
    r.zeros(112 - 80);
    for (size_t i = 0; i < 6; ++i) r.f32be(i < d.values.size() ? d.values[i] : 0.0f);
    std::vector<uint8_t> bytes = r.take();
    b.bytes(bytes.data(), bytes.size());
  }
  for (const auto& d : defs)
    for (const auto* list : {&d.points, &d.alt_points})
      for (const auto& p : *list) { b.f32be(p[0]); b.f32be(p[1]); b.f32be(p[2]); }
  in.fixed = b.take();
  in.extra = names;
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

// Adds a scene parameter block (key `record_key`) whose field mesh style
// is the object after it (key `style_key` = record_key + 1).
inline void scene_objects(FlskWriter& w, const FieldTypes& t, uint32_t record_key, uint32_t style_key,
                          const std::array<float, kMeshStyleSize / 4>& style) {
  {
    auto& in = w.object_with_instance(record_key, t.render_record, {{t.render_record, 1, 0}});
    ByteWriter b;
    b.u32be(0);
    b.u32be(kFieldNoObject);  // no render block
    b.u32be(uint32_t(w.objects.size()));  // the style, the next object
    in.fixed = b.take();
  }
  auto& in = w.object_with_instance(style_key, t.mesh_style, {{t.mesh_style, 1, 0}});
  ByteWriter b;
  for (float f : style) b.f32be(f);
  in.fixed = b.take();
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
