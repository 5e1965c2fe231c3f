// Schema blocks: the record types of the game's data, read from and written
// to "XTSC" schema files, or compiled from the program's type descriptors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor {

struct DataBlock;
struct SchemaType;

// Called after a value of a type is loaded (event 0) and before it is
// unloaded (event 1).
using DataHook = void (*)(uint32_t event, DataBlock* block, void* address, void* context);
using ValueFunc = void (*)(void* address);

enum TypeKind : uint32_t { kTypePrimitive = 0, kTypeEnum = 1, kTypeFlags = 2, kTypeStruct = 3 };
enum MemberKind : uint32_t {
  kMemberPrimitive = 0,
  kMemberEnum = 1,
  kMemberFlags = 2,
  kMemberStruct = 3,
  kMemberPointer = 4,
  kMemberHandle = 5,
  kMemberConstant = 6,
};

struct SchemaBase {
  SchemaType* type = nullptr;
  uint32_t offset = 0;
};

struct SchemaMember {
  const char* name = nullptr;
  SchemaType* type = nullptr;
  uint32_t value = 0;               // plain value word (kinds other than 2)
  SchemaType* flag_set = nullptr;   // kind 2: the flag set whose flags the value holds
  uint32_t packed = 0;              // bits 8-31 offset, bit 7 array flag, bits 0-6 kind

  uint32_t offset() const { return packed >> 8; }
  bool is_array() const { return (packed >> 7) & 1; }
  uint32_t kind() const { return packed & 0x7F; }
};

struct SchemaType {
  const char* name = nullptr;
  uint32_t size = 0;
  SchemaBase* bases = nullptr;
  SchemaMember* members = nullptr;
  // bits 21-31 member count, 20 by-reference, 16-19 base count, 13-15 kind,
  // 8-12 primitive code, 0-7 alignment.
  uint32_t packed = 0;
  ValueFunc construct = nullptr;
  DataHook hook = nullptr;
  ValueFunc destruct = nullptr;

  uint32_t member_count() const { return packed >> 21; }
  bool by_reference() const { return (packed >> 20) & 1; }
  uint32_t base_count() const { return (packed >> 16) & 0xF; }
  uint32_t kind() const { return (packed >> 13) & 7; }
  uint32_t primitive_code() const { return (packed >> 8) & 0x1F; }
  uint32_t alignment() const { return packed & 0xFF; }
};

inline uint32_t schema_type_pack(uint32_t members, bool by_ref, uint32_t bases, uint32_t kind,
                                 uint32_t code, uint32_t align) {
  return (members << 21) | (uint32_t(by_ref) << 20) | ((bases & 0xF) << 16) | ((kind & 7) << 13) |
         ((code & 0x1F) << 8) | (align & 0xFF);
}

// One schema: types, bases, members and the names area, allocated together
// and never resized, so the pointers between them stay valid.
struct Schema {
  uint32_t type_count = 0;
  SchemaType* types = nullptr;
  uint32_t base_count = 0;
  SchemaBase* bases = nullptr;
  uint32_t member_count = 0;
  SchemaMember* members = nullptr;
  uint32_t tag = 1;
  char* names = nullptr;
  uint32_t names_size = 0;

  std::vector<SchemaType> type_storage;
  std::vector<SchemaBase> base_storage;
  std::vector<SchemaMember> member_storage;
  std::vector<char> name_storage;

  uint32_t type_index(const SchemaType* t) const { return uint32_t(t - types); }
};

Schema* schema_alloc(uint32_t types, uint32_t bases, uint32_t members, uint32_t names_size);
void schema_free(Schema* schema);

// Schema files.
int xtsc_validate(const uint8_t* image, int64_t size);
Schema* xtsc_load(const uint8_t* image, int64_t size);
// The caller frees *out with delete[].
int xtsc_write(const Schema* schema, uint8_t** out, uint32_t* out_size);

// Queries.
SchemaType* schema_type_find_by_name(const Schema* schema, const char* name);
SchemaMember* schema_member_find_by_name(const SchemaType* type, const char* name);
int schema_type_derives_from(const SchemaType* wanted, const SchemaType* type);

}  // namespace vantor
