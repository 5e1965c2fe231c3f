// The sample core data file: a shared parameter block with one parameter
// table, two table items, a named record, a named set, a mode slot and the
// world pass parameters, in the layout of the program's record types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_io.h"
#include "tools/flsk_writer.h"

namespace vantor::tools {

struct CoreTypes {
  uint16_t u32, u8, text, record, table_item, valued_item, params_table, secondary, kind_record, shared, named,
      named_set, mode_slot, f32, world_pass;
};

inline CoreTypes core_types(FlskWriter& w) {
  CoreTypes t;
  t.u32 = w.primitive("u32", 8, 4);
  t.u8 = w.primitive("u8", 6, 1);
  t.text = w.primitive("text", 12, 4);
  t.record = w.add_type("Record", 3, 0, 0);
  t.table_item = w.add_type("TableItem", 3, 0, 8);
  w.base(t.table_item, t.record, 0);
  w.member(t.table_item, "first_value", t.u32, 0, 0);
  w.member(t.table_item, "second_value", t.u32, 4, 0);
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
  for (int k = 0; k < 6; ++k) w.member(t.kind_record, "kind" + std::to_string(k), t.u32, uint16_t(12 + 8 * k), 0);
  t.f32 = w.primitive("f32", 10, 4);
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
  t.shared = w.add_type("SharedParams", 3, 0, 92);
  w.base(t.shared, t.record, 0);
  for (int i = 0; i < 4; ++i) w.member(t.shared, "table" + std::to_string(i), t.params_table, uint16_t(4 * i), 5);
  w.member(t.shared, "award_set", t.record, 16, 5);
  w.member(t.shared, "extra_link", t.record, 20, 5);
  w.member(t.shared, "secondary", t.secondary, 24, 5);
  w.member(t.shared, "kinds", t.kind_record, 28, 3);
  w.member(t.shared, "world_pass", t.world_pass, 88, 5);
  t.named = w.add_type("NamedRecord", 3, 0, 8);
  w.base(t.named, t.record, 0);
  w.member(t.named, "name", t.text, 0, 0);
  w.member(t.named, "disabled", t.u8, 4, 0);
  t.named_set = w.add_type("NamedSet", 3, 0, 16);
  w.base(t.named_set, t.record, 0);
  w.member(t.named_set, "names", t.text, 0, 0, 1);
  w.member(t.named_set, "first", t.record, 8, 5);
  w.member(t.named_set, "second", t.record, 12, 5);
  t.mode_slot = w.add_type("ModeSlot", 3, 0, 20);
  w.base(t.mode_slot, t.record, 0);
  w.member(t.mode_slot, "slot", t.u32, 0, 0);
  w.member(t.mode_slot, "target", t.table_item, 4, 5);
  w.member(t.mode_slot, "first_value", t.u32, 8, 0);
  w.member(t.mode_slot, "second_value", t.u32, 12, 0);
  w.member(t.mode_slot, "mode_mask", t.u32, 16, 0);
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
  kCoreWorldPass = 8,
};

// The sample's world pass floats at bytes 4, 8, 12 and 24-36.
inline constexpr float kSampleWorldPass[7] = {0.5f, 0.25f, 1.0f, 0.75f, 0.5f, 0.25f, 0.125f};

inline FlskWriter core_file(uint32_t version = 1) {
  FlskWriter w;
  w.version = version;
  const CoreTypes t = core_types(w);
  {
    auto& in = w.object_with_instance(kCoreShared, t.shared, {{t.shared, 1, 0}});
    ByteWriter b;
    b.u32be(0xFFFFFFFF); b.u32be(0xFFFFFFFF); b.u32be(kCoreTable - 1); b.u32be(0xFFFFFFFF);  // table2
    b.u32be(kCoreNamed - 1);       // award set
    b.u32be(0xFFFFFFFF);           // extra link
    b.u32be(0xFFFFFFFF);           // secondary
    b.zeros(12);
    for (uint32_t k = 0; k < 6; ++k) { b.u32be(100 + k); b.u32be(0); }
    b.u32be(kCoreWorldPass - 1);  // world pass
    in.fixed = b.take();
  }
  {
    auto& in = w.object_with_instance(kCoreTable, t.params_table, {{t.params_table, 1, 0}, {t.table_item, 2, 2}});
    ByteWriter b;
    b.u32be(1);
    b.u16be(1); b.u16be(0); b.u32be(2);  // simple items: segment 1
    b.u16be(0); b.u16be(0); b.u32be(0);  // no valued items
    b.u32be(kCoreItemA - 1); b.u32be(kCoreItemB - 1);
    in.fixed = b.take();
  }
  for (uint32_t key : {kCoreItemA, kCoreItemB}) {
    auto& in = w.object_with_instance(key, t.table_item, {{t.table_item, 1, 0}});
    ByteWriter b;
    b.u32be(key * 10); b.u32be(key * 100);
    in.fixed = b.take();
  }
  {
    auto& in = w.object_with_instance(kCoreNamed, t.named, {{t.named, 1, 0}});
    ByteWriter b;
    b.u32be(0); b.u32be(0);
    in.fixed = b.take();
    in.extra = {'a', 'l', 'p', 'h', 'a', 0};
  }
  {
    auto& in = w.object_with_instance(kCoreNamedSet, t.named_set, {{t.named_set, 1, 0}, {t.text, 1, 0}});
    ByteWriter b;
    b.u16be(1); b.u16be(0); b.u32be(1);
    b.u32be(kCoreItemA - 1); b.u32be(0xFFFFFFFF);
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
    auto& in = w.object_with_instance(kCoreWorldPass, t.world_pass, {{t.world_pass, 1, 0}});
    ByteWriter b;
    const float* f = kSampleWorldPass;
    b.u32be(0);
    b.f32be(f[0]); b.f32be(f[1]); b.f32be(f[2]);
    b.zeros(8);
    b.f32be(f[3]); b.f32be(f[4]); b.f32be(f[5]); b.f32be(f[6]);
    in.fixed = b.take();
  }
  return w;
}

}  // namespace vantor::tools
