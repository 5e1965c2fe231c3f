// Sample schema and table files shared by the tests, the fuzz seeds and the
// benchmark: a small program schema and a file that uses every member kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "platform/bytes/byte_io.h"
#include "tools/flsk_writer.h"

namespace vantor::testing {


// Builds two sorts of test input: an in-memory schema compiled from hand-written descriptors, and
// big-endian file images that use matching type names. TestSchema compiles one static descriptor
// table, then clears the shared event counts and reports, which base_hook and record_report fill
// afterwards. full_file describes Base, Item, Colour and Opts again with its own sizes, offsets
// and constant numbering, so an Item in the file cannot be copied byte for byte into a TItem.
struct TBase {
  uint32_t id;
};
struct TItem {
  TBase base;
  float speed;
  uint8_t on;
  const char* name;
  uint32_t colour;
  uint8_t opts;
  TItem* self;
  DataHandle other;
  DataArray values;
};

// Descriptors compiled into a schema of their own; the compiled words are
// cleared again when the fixture goes.
class TestSchema {
 public:
  TestSchema();
  ~TestSchema();
  Schema* schema = nullptr;
  std::vector<TypeDescriptor*> list;
  SchemaType* type(const char* name) const { return schema_type_find_by_name(schema, name); }

  // Static because base_hook is a plain function with no fixture to reach; all fixtures therefore
  // share the counts.
  static inline int events[2] = {0, 0};
  static inline std::vector<std::string> reports;
};


// The full file: Item objects 0x10 and 0x20 with instances, 0x30 without.
// The smallest valid file: a header and nothing else.




inline void record_report(const char* const* message, void* context) { TestSchema::reports.push_back(*message); }

namespace sample_detail {

inline void base_hook(uint32_t event, DataBlock*, void*, void*) {
  // The bound keeps events numbered 2 and up from writing past the two counters.
  if (event < 2) ++TestSchema::events[event];
}
// Differs from the 2.5 that full_file stores, so a speed left by construction can be told from a
// loaded one.
inline void item_construct(void* p) { static_cast<TItem*>(p)->speed = 9.5f; }

inline TypeField marker(uint32_t code) { TypeField f; f.kind = kFieldPrimitiveMarker; f.value = code; return f; }
// A default TypeField ends each field list, so every array needs one slot beyond its real entries.
inline TypeField end() { return TypeField{}; }
inline TypeField mem(const char* name, TypeDescriptor* t, uint32_t off, uint8_t kind, uint8_t array = 0) {
  TypeField f;
  f.name = name; f.target = t; f.offset = off; f.kind = kind; f.array_flag = array;
  return f;
}

// Fields and descriptors point at one another inside this object, so a copy would still point into
// the original.
struct Descriptors {
  TypeField f_u32[2] = {marker(8), end()};
  TypeField f_f32[2] = {marker(10), end()};
  TypeField f_bool[2] = {marker(1), end()};
  TypeField f_text[2] = {marker(12), end()};
  TypeField f_u8[2] = {marker(6), end()};
  TypeField f_colour[4];
  TypeField f_opts[5];
  TypeField f_base[3];
  TypeField f_item[10];
  TypeDescriptor u32{nullptr, "u32", 4, f_u32, 4};
  TypeDescriptor f32{nullptr, "f32", 4, f_f32, 4};
  TypeDescriptor boolean{nullptr, "bool", 1, f_bool, 1};
  TypeDescriptor text{nullptr, "text", sizeof(const char*), f_text, alignof(const char*)};
  TypeDescriptor u8{nullptr, "u8", 1, f_u8, 1};
  TypeDescriptor colour{nullptr, "Colour", 4, f_colour, 4};
  TypeDescriptor opts{nullptr, "Opts", 1, f_opts, 1};
  TypeDescriptor base{nullptr, "Base", sizeof(TBase), f_base, alignof(TBase)};
  TypeDescriptor item{nullptr, "Item", sizeof(TItem), f_item, alignof(TItem)};
  Descriptors() {
    const char* cn[3] = {"RED", "GREEN", "BLUE"};
    // Values are 10, 20 and 30, unlike the positions 0 to 2 that the file uses: BLUE is 2 there
    // and 30 here.
    for (int i = 0; i < 3; ++i) { f_colour[i].name = cn[i]; f_colour[i].kind = kFieldEnumConstant; f_colour[i].value = 10u * (i + 1); }
    f_colour[3] = end();
    const char* on[3] = {"A", "B", "C"};
    // The bits are 0x10, 0x20 and 0x40, so the file's A|C, 0b101, corresponds to 0x50 here.
    for (int i = 0; i < 3; ++i) { f_opts[i].name = on[i]; f_opts[i].kind = kFieldFlagConstant; f_opts[i].value = 0x10u << i; }
    f_opts[3].kind = kFieldFlagStorage; f_opts[3].target = &u8;
    f_opts[4] = end();
    f_base[0].kind = kFieldHook; f_base[0].hook = base_hook;
    f_base[1] = mem("id", &u32, offsetof(TBase, id), kFieldPrimitive);
    f_base[2] = end();
    f_item[0].kind = kFieldBase; f_item[0].target = &base; f_item[0].offset = 0;
    f_item[1] = mem("speed", &f32, offsetof(TItem, speed), kFieldPrimitive);
    f_item[2] = mem("on", &boolean, offsetof(TItem, on), kFieldPrimitive);
    f_item[3] = mem("name", &text, offsetof(TItem, name), kFieldPrimitive);
    f_item[4] = mem("colour", &colour, offsetof(TItem, colour), kFieldEnum);
    f_item[5] = mem("opts", &u8, offsetof(TItem, opts), kFieldFlags);
    // mem() has no parameter for the flag set; the target gives only the one-byte storage type.
    f_item[5].flag_set = &opts;
    f_item[6] = mem("self", &item, offsetof(TItem, self), kFieldPointer);
    f_item[7] = mem("other", &base, offsetof(TItem, other), kFieldHandle);
    f_item[8] = mem("values", &u32, offsetof(TItem, values), kFieldPrimitive, 1);
    f_item[9] = end();
    item.construct = item_construct;
  }
};

}  // namespace sample_detail

inline TestSchema::TestSchema() {
  // Built once and reused by later fixtures, which is why the destructor has to clear the compiled
  // words.
  static sample_detail::Descriptors d;
  list = {&d.u32, &d.f32, &d.boolean, &d.text, &d.u8, &d.colour, &d.opts, &d.base, &d.item};
  schema = schema_compile_descriptors(list.data(), uint32_t(list.size()));
  // Resetting after compilation drops anything counted or reported by an earlier fixture or during
  // the compile itself.
  events[0] = events[1] = 0;
  reports.clear();
}

inline TestSchema::~TestSchema() {
  for (TypeDescriptor* t : list) t->compiled = nullptr;
  schema_free(schema);
}

inline tools::FlskWriter full_file(uint32_t version) {
  tools::FlskWriter w;
  w.version = version;
  const uint16_t u32 = w.primitive("u32", 8, 4);
  const uint16_t f32 = w.primitive("f32", 10, 4);
  const uint16_t boolean = w.primitive("bool", 1, 4);
  const uint16_t text = w.primitive("text", 12, 4);
  const uint16_t colour = w.add_type("Colour", 1, 0, 4);
  for (const char* n : {"RED", "GREEN", "BLUE"}) w.constant(colour, n);
  const uint16_t opts = w.add_type("Opts", 2, 0, 4);
  for (const char* n : {"A", "B", "C"}) w.constant(opts, n);
  const uint16_t base = w.add_type("Base", 3, 0, 4);
  w.member(base, "id", u32, 0, 0);
  // File offsets assume four bytes per member, even for the bool and the flags; values starts at
  // 32 and takes eight, giving 40.
  const uint16_t item = w.add_type("Item", 3, 0, 40);
  w.base(item, base, 0);
  w.member(item, "speed", f32, 4, 0);
  w.member(item, "on", boolean, 8, 0);
  w.member(item, "name", text, 12, 0);
  w.member(item, "colour", colour, 16, 1);
  w.member(item, "opts", opts, 20, 2);
  w.member(item, "self", item, 24, 4);
  w.member(item, "other", base, 28, 5);
  w.member(item, "values", u32, 32, 0, 1);
  for (uint32_t key : {0x10u, 0x20u}) {
    // Segment 0 is one Item and segment 1 is three u32 values; the bytes below must follow that
    // order, 40 and then 12.
    auto& in = w.object_with_instance(key, item, {{item, 1, 0}, {u32, 3, 0}});
    ByteWriter b;
    b.u32be(key + 1);                // id
    b.f32be(2.5f);                   // speed
    // A nonzero bool word other than 1.
    b.u32be(2);                      // on
    b.u32be(0);                      // name -> "hello"
    b.u32be(2);                      // colour BLUE
    b.u32be(0b101);                  // opts A|C
    b.u32be(0);                      // self -> segment 0, element 0
    // Objects count from 0 in the order added, so 0x10 names index 1 and 0x20 names index 0,
    // forming a cycle.
    b.u32be(key == 0x10 ? 1 : 0);    // other -> the other object
    b.u16be(1); b.u16be(0); b.u32be(3);  // values -> segment 1, 0..3
    for (uint32_t v : {7u, 8u, 9u}) b.u32be(v);
    in.fixed = b.take();
    // The name's offset 0 points here; the final 0 is written out because a braced list of
    // characters adds no terminator.
    in.extra = {'h', 'e', 'l', 'l', 'o', 0};
  }
  w.object(0x30, item);
  return w;
}

inline std::vector<uint8_t> minimal_file() {
  std::vector<uint8_t> f(72, 0);
  f[0] = 'F'; f[1] = 'L'; f[2] = 'S'; f[3] = 'K';
  store_be32(f.data() + 4, 1);
  // Eight 8-byte entries fill bytes 8 to 71. Each starts with 72, the file's own length, and keeps
  // a zero second word, so each points at the end with nothing there.
  for (uint32_t off = 8; off < 72; off += 8) store_be32(f.data() + off, 72);
  return f;
}

}  // namespace vantor::testing
