// The program's static type descriptors, their registry and the compiler that
// turns them into the program schema shared through a reference count.
#pragma once

#include <cstdint>

#include "data/formats/schema.h"

namespace vantor {

struct TypeDescriptor;

enum FieldKind : uint8_t {
  kFieldPrimitive = 0,
  kFieldEnum = 1,
  kFieldFlags = 2,      // target: storage primitive; flag_set: the flag-set descriptor
  kFieldStruct = 3,
  kFieldPointer = 4,
  kFieldHandle = 5,
  kFieldConstant = 6,
  kFieldIgnored7 = 7,
  kFieldFromTarget = 8,
  kFieldEnumConstant = 9,
  kFieldFlagConstant = 10,
  kFieldPrimitiveMarker = 11,  // value: primitive code
  kFieldBase = 12,
  kFieldHook = 13,             // hook: the notification function
  kFieldIgnored14 = 14,
  kFieldIgnored15 = 15,
  kFieldFlagStorage = 16,      // target: integer primitive
  kFieldEnd = 17,
};

struct TypeField {
  const char* name = nullptr;
  TypeDescriptor* target = nullptr;
  uint32_t value = 0;
  uint32_t offset = 0;
  uint8_t array_flag = 0;
  uint8_t kind = kFieldEnd;
  uint16_t number = 0;
  TypeDescriptor* flag_set = nullptr;
  DataHook hook = nullptr;
};

inline constexpr uint32_t kDescriptorByReference = 1;

struct TypeDescriptor {
  SchemaType* compiled = nullptr;
  const char* name = nullptr;
  uint32_t size = 0;
  TypeField* fields = nullptr;  // ended by a kFieldEnd entry
  uint32_t alignment = 1;
  uint32_t flags = 0;
  ValueFunc construct = nullptr;
  ValueFunc destruct = nullptr;
  const char* file = "";
  uint32_t line = 0;
  uint32_t kind = 0;  // written by the compiler
};

void global_table_add(TypeDescriptor* descriptor);
uint32_t global_table_count();

// Registration groups owned by other subsystems install themselves here
// before the first acquisition (groups 1 to 9; 1, 6 and 7 are the data code's).
void type_group_install(int group, void (*registrar)());
void schema_register_all();

// Compiles the given descriptors in order; null on any problem (every
// descriptor's compiled word is then clear).
Schema* schema_compile_descriptors(TypeDescriptor* const* descriptors, uint32_t count);
Schema* schema_compile();

int program_schema_acquire();
void program_schema_release();
Schema* program_schema_get();

bool identifier_is_valid(const char* text, bool allow_double_underscore);

// Memory bytes of one value of a primitive code (0 for codes that convert nothing).
uint32_t primitive_memory_width(uint32_t code);
// File bytes of one value of a primitive code (0 when any size is allowed).
uint32_t primitive_file_width(uint32_t code);

}  // namespace vantor
