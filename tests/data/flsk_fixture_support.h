// A small program schema and a table file that exercises every member kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_arena.h"
#include "data/type_registry.h"
#include "tools/flsk_writer.h"

namespace vantor::testing {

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

  static int events[2];
  static std::vector<std::string> reports;
};

void record_report(const char* const* message, void* context);

// The full file: Item objects 0x10 and 0x20 with instances, 0x30 without.
tools::FlskWriter full_file(uint32_t version);
// The smallest valid file: a header and nothing else.
std::vector<uint8_t> minimal_file();

}  // namespace vantor::testing
