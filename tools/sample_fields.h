// The sample play-field definitions: the shapes' record types in a table
// file (start points, definitions, their linked data, the definition table
// and the field render record) and a table of two definitions, "rect13" and
// "flat", in the layout of the program's record types. The sample core file
// carries them, and on their own they make the small fields file of the
// shape tests and the loader's fuzz seeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_io.h"
#include "tools/flsk_writer.h"

namespace vantor::tools {

struct FieldTypes {
  uint16_t vec3, start_point, kind_data, definition, table, render_block, render_record;
};

// File layouts: a definition keeps the title's byte positions (kind values
// from byte 112), arrays are {segment, first, count}, pointers {segment,
// element}, handles an object index.
inline constexpr uint16_t kFieldDefinitionSize = 136;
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
  t.kind_data = w.add_type("KindData", 3, 0, 4);
  t.definition = w.add_type("KindDefinition", 3, 0, kFieldDefinitionSize);
  w.member(t.definition, "kind", u32, 0, 0);
  w.member(t.definition, "name", text, 4, 0);
  w.member(t.definition, "effects_depth_off", u8, 8, 0);
  w.member(t.definition, "start_points", t.start_point, 40, 3, 1);
  w.member(t.definition, "alt_start_points", t.start_point, 48, 3, 1);
  w.member(t.definition, "scale", f32, 56, 0);
  w.member(t.definition, "param_vector", t.vec3, 60, 3);
  w.member(t.definition, "param_scalar", f32, 72, 0);
  w.member(t.definition, "data_handle", t.kind_data, 76, 5);
  for (int i = 0; i < 6; ++i) w.member(t.definition, "kind_value" + std::to_string(i), f32, uint16_t(112 + 4 * i), 0);
  t.table = w.add_type("KindDefinitionTable", 3, 0, 8);
  w.member(t.table, "records", t.definition, 0, 4, 1);
  t.render_block = w.add_type("FieldRenderBlock", 3, 0, 4);
  t.render_record = w.add_type("FieldRenderRecord", 3, 0, 8);
  w.member(t.render_record, "word", u32, 0, 0);
  w.member(t.render_record, "block", t.render_block, 4, 5);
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
  };
  return d;
}

// Adds the linked-data object (key `data_key`) and then the definition table
// (key `table_key`, above data_key) to the file.
inline void field_objects(FlskWriter& w, const FieldTypes& t, uint32_t table_key, uint32_t data_key,
                          const std::vector<SampleFieldDefinition>& defs = sample_field_definitions()) {
  const uint32_t data_object = uint32_t(w.objects.size());
  {
    auto& in = w.object_with_instance(data_key, t.kind_data, {{t.kind_data, 1, 0}});
    in.fixed.assign(4, 0);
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

// Object keys of the fields file (keys ascend in file order).
enum FieldKey : uint32_t { kFieldsData = 1, kFieldsTable = 2 };

// The small fields file: the types and the two definitions on their own.
inline FlskWriter fields_file() {
  FlskWriter w;
  const uint16_t u32 = w.primitive("u32", 8, 4), u8 = w.primitive("u8", 6, 1), f32 = w.primitive("f32", 10, 4),
                 text = w.primitive("text", 12, 4);
  field_objects(w, field_types(w, u32, u8, f32, text), kFieldsTable, kFieldsData);
  return w;
}

}  // namespace vantor::tools
