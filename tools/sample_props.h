// The sample level's prop templates (an emitter box, an emitter cylinder and
// a cross) and view definitions (one of each kind), in the layout of the
// program's record types: the sample core file carries them, and on their
// own they make the small file of the table readers' fuzz seeds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "tools/flsk_writer.h"

namespace vantor::tools {

struct PropTableTypes {
  uint16_t prop_template, prop_table, view_definition, view_table;
};

// File sizes: a template's kind, name, eight vectors, style word, lit byte
// and three sizes; a definition's kind, name and three numbers; a table's
// pointer array.
inline constexpr uint16_t kPropTemplateSize = 156, kViewDefinitionSize = 20, kNamedTableSize = 8;

inline PropTableTypes prop_table_types(FlskWriter& w, uint16_t u32, uint16_t u8, uint16_t f32, uint16_t text,
                                       uint16_t vec4) {
  PropTableTypes t;
  t.prop_template = w.add_type("PropTemplate", 3, 0, kPropTemplateSize);
  w.member(t.prop_template, "kind", u32, 0, 0);
  w.member(t.prop_template, "name", text, 4, 0);
  for (int i = 0; i < 8; ++i) w.member(t.prop_template, "style" + std::to_string(i), vec4, uint16_t(8 + 16 * i), 3);
  w.member(t.prop_template, "style_word", u32, 136, 0);
  w.member(t.prop_template, "lit", u8, 140, 0);
  w.member(t.prop_template, "size_x", f32, 144, 0);
  w.member(t.prop_template, "size_y", f32, 148, 0);
  w.member(t.prop_template, "size_z", f32, 152, 0);
  t.prop_table = w.add_type("PropTemplateTable", 3, 0, kNamedTableSize);
  w.member(t.prop_table, "records", t.prop_template, 0, 4, 1);
  t.view_definition = w.add_type("ViewDefinition", 3, 0, kViewDefinitionSize);
  w.member(t.view_definition, "kind", u32, 0, 0);
  w.member(t.view_definition, "name", text, 4, 0);
  for (int i = 0; i < 3; ++i)
    w.member(t.view_definition, "value" + std::to_string(i), f32, uint16_t(8 + 4 * i), 0);
  t.view_table = w.add_type("ViewDefinitionTable", 3, 0, kNamedTableSize);
  w.member(t.view_table, "records", t.view_definition, 0, 4, 1);
  return t;
}

struct SamplePropTemplate {
  uint32_t kind;
  std::string name;
  // In the template's order: the dark effect style, the lit triangle colour
  // (second and third change places in the prop), the dark triangle
  // colour, an unused one, the lit effect style, an unused one, the lit
  // triangle colour with the forced alpha and an unused one.
  std::array<std::array<float, 4>, 8> styles;
  uint32_t style_word;
  uint8_t lit;
  std::array<float, 3> size;
};

inline const std::vector<SamplePropTemplate>& sample_prop_templates() {
  static const std::vector<SamplePropTemplate> t = {
      {0, "emitter_box",
       {{{0.3f, 0.5f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.3f, 1.0f}, {0.2f, 0.4f, 0.9f, 1.0f}, {0, 0, 0, 0},
         {1.0f, 0.9f, 0.5f, 1.0f}, {0, 0, 0, 0}, {1.0f, 0.8f, 0.3f, 1.0f}, {0, 0, 0, 0}}},
       0, 0, {3.0f, 3.0f, 3.0f}},
      {0, "emitter_cylinder",
       {{{0.3f, 1.0f, 0.5f, 1.0f}, {0.6f, 1.0f, 0.4f, 1.0f}, {0.2f, 0.8f, 0.4f, 1.0f}, {0, 0, 0, 0},
         {0.7f, 1.0f, 0.6f, 1.0f}, {0, 0, 0, 0}, {0.6f, 1.0f, 0.4f, 1.0f}, {0, 0, 0, 0}}},
       0, 0, {2.0f, 2.5f, 4.0f}},
      {1, "cross",
       {{{1.0f, 0.4f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.2f, 1.0f}, {0.9f, 0.3f, 0.3f, 1.0f}, {0, 0, 0, 0},
         {1.0f, 0.6f, 0.4f, 1.0f}, {0, 0, 0, 0}, {1.0f, 0.6f, 0.2f, 1.0f}, {0, 0, 0, 0}}},
       0, 1, {0.75f, 4.0f, 0.0f}},
  };
  return t;
}

struct SampleViewDefinition {
  uint32_t kind;
  std::string name;
  std::array<float, 3> values;
};

inline const std::vector<SampleViewDefinition>& sample_view_definitions() {
  static const std::vector<SampleViewDefinition> d = {
      {0, "view_tuned", {2.0f, 3.0f, 4.0f}},
      {1, "view_plain", {5.0f, 6.0f, 7.0f}},
  };
  return d;
}

// A named table object (key `key`): its pointer array (segment 1), then the
// records (segment 2), each written by the caller, the names in the extra
// bytes.
template <typename Record, typename Write>
void named_table_object(FlskWriter& w, uint32_t key, uint16_t table_type, uint16_t record_type,
                        const std::vector<Record>& records, Write write) {
  const uint16_t n = uint16_t(records.size());
  auto& in = w.object_with_instance(key, table_type, {{table_type, 1, 0}, {record_type, n, 1}, {record_type, n, 0}});
  ByteWriter b;
  b.u16be(1); b.u16be(0); b.u32be(n);
  for (uint16_t i = 0; i < n; ++i) { b.u16be(2); b.u16be(i); }
  std::vector<uint8_t> names;
  for (const Record& r : records) {
    write(b, r, uint32_t(names.size()));
    names.insert(names.end(), r.name.begin(), r.name.end());
    names.push_back(0);
  }
  in.fixed = b.take();
  in.extra = names;
}

inline void prop_template_object(FlskWriter& w, const PropTableTypes& t, uint32_t key,
                                 const std::vector<SamplePropTemplate>& templates = sample_prop_templates()) {
  named_table_object(w, key, t.prop_table, t.prop_template, templates,
                     [](ByteWriter& b, const SamplePropTemplate& p, uint32_t name) {
                       b.u32be(p.kind);
                       b.u32be(name);
                       for (const auto& v : p.styles)
                         for (float f : v) b.f32be(f);
                       b.u32be(p.style_word);
                       b.u8(p.lit);
                       b.zeros(3);
                       for (float f : p.size) b.f32be(f);
                     });
}

inline void view_definition_object(FlskWriter& w, const PropTableTypes& t, uint32_t key,
                                   const std::vector<SampleViewDefinition>& defs = sample_view_definitions()) {
  named_table_object(w, key, t.view_table, t.view_definition, defs,
                     [](ByteWriter& b, const SampleViewDefinition& d, uint32_t name) {
                       b.u32be(d.kind);
                       b.u32be(name);
                       for (float f : d.values) b.f32be(f);
                     });
}

// Object keys of the small file.
enum PropTableKey : uint32_t { kPropsTemplates = 1, kPropsViews = 2 };

// The two tables on their own.
inline FlskWriter prop_tables_file(const std::vector<SamplePropTemplate>& templates = sample_prop_templates()) {
  FlskWriter w;
  const uint16_t u32 = w.primitive("u32", 8, 4), u8 = w.primitive("u8", 6, 1), f32 = w.primitive("f32", 10, 4),
                 text = w.primitive("text", 12, 4);
  const uint16_t vec4 = w.add_type("Vec4", 3, 0, 16);
  const char* axes[4] = {"x", "y", "z", "w"};
  for (int i = 0; i < 4; ++i) w.member(vec4, axes[i], f32, uint16_t(4 * i), 0);
  const PropTableTypes t = prop_table_types(w, u32, u8, f32, text, vec4);
  prop_template_object(w, t, kPropsTemplates, templates);
  view_definition_object(w, t, kPropsViews);
  return w;
}

}  // namespace vantor::tools
