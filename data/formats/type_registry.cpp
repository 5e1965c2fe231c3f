#include "data/formats/type_registry.h"

#include <cstring>

#include "data/constants.h"
#include "data/formats/value_types.h"
#include "data/formats/program_types.h"

namespace vantor {

namespace dc = data_constants;

namespace {

TypeDescriptor* g_registry[dc::kTypeRegistryCapacity];
uint32_t g_registry_count = 0;
void (*g_groups[10])() = {};
Schema* g_program_schema = nullptr;
int32_t g_program_schema_refs = 0;

// Diagnostics go to the debug print, which prints nothing in a release game.
void diagnostic(const TypeDescriptor* d, uint32_t field, const char* what) {
  (void)d; (void)field; (void)what;
}

// Enumeration and flag-set constants compile as named constants. The field is
// not rewritten, so a later compile (after the last release) classifies the
// descriptor the same way again.
uint32_t field_kind(const TypeField* f) {
  return f->kind == kFieldEnumConstant || f->kind == kFieldFlagConstant ? uint32_t(kFieldConstant) : f->kind;
}
bool is_value_kind(uint32_t k) { return k <= kFieldConstant; }

}  // namespace

uint32_t primitive_memory_width(uint32_t code) {
  switch (code) {
    case 1: case 2: case 6: return 1;
    case 3: case 7: return 2;
    case 4: case 8: case 14: case 10: return 4;
    case 5: case 9: case 11: return 8;
    case 12: case 13: return sizeof(const char*);
    case 15: return 12;
    default: return 0;
  }
}

uint32_t primitive_file_width(uint32_t code) {
  switch (code) {
    case 2: case 6: return 1;
    case 3: case 7: return 2;
    case 1: case 4: case 8: case 14: case 10: case 12: case 13: return 4;
    case 5: case 9: case 11: return 8;
    case 15: return 12;
    default: return 0;
  }
}

void global_table_add(TypeDescriptor* descriptor) {
  if (g_registry_count >= dc::kTypeRegistryCapacity) {
    diagnostic(descriptor, 0, "type registry full");
    return;
  }
  g_registry[g_registry_count++] = descriptor;
}

uint32_t global_table_count() { return g_registry_count; }

void type_group_install(int group, void (*registrar)()) {
  if (group >= 1 && group <= 9) g_groups[group] = registrar;
}

void schema_register_all() {
  // Each group registers once, when it is there: a module may install its
  // group after a first compilation (a test's schema of a few types), and
  // its types must still reach the next one.
  static bool group_done[10] = {};
  for (int g = 1; g <= 9; ++g) {
    void (*fn)() = g_groups[g];
    if (g == 1) fn = register_type_group_1;
    if (g == 6) fn = register_type_group_6;
    if (g == 7) fn = register_type_group_7;
    if (fn && !group_done[g]) {
      group_done[g] = true;
      fn();
    }
  }
  register_program_types();
}

bool identifier_is_valid(const char* text, bool allow_double_underscore) {
  if (!text || !text[0] || !is_identifier_start_char(text[0])) return false;
  for (size_t i = 1; text[i]; ++i) {
    if (!is_identifier_char(text[i])) return false;
    if (!allow_double_underscore && text[i] == '_' && text[i - 1] == '_') return false;
  }
  return true;
}

Schema* schema_compile_descriptors(TypeDescriptor* const* list, uint32_t count) {
  bool failed = false;
  auto problem = [&](const TypeDescriptor* d, uint32_t f, const char* what) {
    diagnostic(d, f, what);
    failed = true;
  };
  // 1. Classification.
  for (uint32_t i = 0; i < count; ++i) {
    TypeDescriptor* d = list[i];
    bool members = false, enums = false, flags = false, marker = false;
    for (TypeField* f = d->fields; f && f->kind != kFieldEnd; ++f) {
      switch (f->kind) {
        case kFieldEnumConstant: enums = true; break;
        case kFieldFlagConstant: flags = true; break;
        case kFieldFlagStorage: flags = true; break;
        case kFieldPrimitiveMarker: marker = true; break;
        case kFieldConstant: case kFieldIgnored7: case kFieldIgnored14: case kFieldIgnored15: break;
        default: members = true; break;
      }
    }
    if (marker && !members && !enums && !flags) d->kind = kTypePrimitive;
    else if (enums && !members && !flags && !marker) d->kind = kTypeEnum;
    else if (flags && !members && !enums && !marker) d->kind = kTypeFlags;
    else if (!enums && !flags && !marker) d->kind = kTypeStruct;
    else { d->kind = kTypeStruct; problem(d, 0, "mixed type kind"); }
  }
  // 2. Counting.
  uint32_t bases = 0, members = 0;
  for (uint32_t i = 0; i < count; ++i) {
    for (TypeField* f = list[i]->fields; f && f->kind != kFieldEnd; ++f) {
      if (f->kind == kFieldFromTarget) f->kind = uint8_t(f->target ? f->target->kind : kTypeStruct);
      if (is_value_kind(field_kind(f))) ++members;
      if (f->kind == kFieldBase) ++bases;
    }
  }
  // 3. The block.
  Schema* s = schema_alloc(count, bases, members, 0);
  if (!s) {
    diagnostic(nullptr, 0, "schema allocation failed");
    return nullptr;
  }
  // 4. Compiled words.
  for (uint32_t i = 0; i < count; ++i) {
    if (list[i]->compiled) problem(list[i], 0, "registered twice");
    list[i]->compiled = &s->types[i];
  }
  // 5. Types.
  for (uint32_t i = 0; i < count; ++i) {
    TypeDescriptor* d = list[i];
    SchemaType& t = s->types[i];
    t.name = d->name;
    t.size = d->size;
    uint32_t code = 0;
    if (d->kind == kTypePrimitive) {
      for (TypeField* f = d->fields; f && f->kind != kFieldEnd; ++f)
        if (f->kind == kFieldPrimitiveMarker) { code = f->value & 0x1F; break; }
      if (code == 0) problem(d, 0, "primitive without code");
      // A value converted into this type must fit it.
      if (d->size < primitive_memory_width(code)) problem(d, 0, "primitive smaller than its code");
    }
    t.packed = schema_type_pack(0, d->flags & kDescriptorByReference, 0, d->kind, code, d->alignment & 0xFF);
    t.construct = d->construct;
    t.hook = nullptr;
    t.destruct = d->destruct;
  }
  // 6. Flag sets take their storage code.
  for (uint32_t i = 0; i < count; ++i) {
    TypeDescriptor* d = list[i];
    if (d->kind != kTypeFlags) continue;
    const TypeField* storage = nullptr;
    for (TypeField* f = d->fields; f && f->kind != kFieldEnd; ++f)
      if (f->kind == kFieldFlagStorage) { storage = f; break; }
    const SchemaType* target = storage && storage->target ? storage->target->compiled : nullptr;
    const uint32_t code = target && target->kind() == kTypePrimitive ? target->primitive_code() : 0;
    if (code < 2 || code > 9) problem(d, 0, "bad flag-set storage");
    else s->types[i].packed = (s->types[i].packed & ~(0x1Fu << 8)) | (code << 8);
  }
  // 7. Members and bases.
  uint32_t base_index = 0, member_index = 0;
  for (uint32_t i = 0; i < count; ++i) {
    TypeDescriptor* d = list[i];
    SchemaType& t = s->types[i];
    if (!identifier_is_valid(d->name, false)) problem(d, 0, "bad type name");
    const uint32_t first_base = base_index, first_member = member_index;
    for (TypeField* f = d->fields; f && f->kind != kFieldEnd; ++f) {
      const uint32_t fn = uint32_t(f - d->fields);
      if (f->kind == kFieldBase) {
        SchemaType* bt = f->target ? f->target->compiled : nullptr;
        if (!bt || bt->kind() != kTypeStruct) problem(d, fn, "bad base");
        s->bases[base_index++] = SchemaBase{bt, f->offset};
      } else if (f->kind == kFieldHook) {
        t.hook = f->hook;
      } else if (is_value_kind(field_kind(f))) {
        const uint32_t kind = field_kind(f);
        SchemaMember& m = s->members[member_index++];
        m.name = f->name;
        m.type = f->target ? f->target->compiled : nullptr;
        if (kind == kFieldFlags)
          m.flag_set = f->flag_set ? f->flag_set->compiled : nullptr;
        else
          m.value = f->value;
        m.packed = (f->offset << 8) | (uint32_t(f->array_flag & 1) << 7) | kind;
        if (!identifier_is_valid(f->name, false)) problem(d, fn, "bad member name");
        if (kind == kFieldConstant) {
          if (f->target) problem(d, fn, "constant with a type");
        } else if (!m.type) {
          problem(d, fn, "member without a type");
        } else {
          const uint32_t tk = m.type->kind();
          bool ok = false;
          switch (kind) {
            case kFieldPrimitive: ok = tk == kTypePrimitive; break;
            case kFieldEnum: ok = tk == kTypeEnum; break;
            case kFieldFlags:
              ok = tk == kTypePrimitive && m.flag_set && m.flag_set->kind() == kTypeFlags &&
                   m.flag_set->primitive_code() == m.type->primitive_code();
              break;
            default: ok = tk == kTypeStruct; break;
          }
          if (!ok) problem(d, fn, "member type of the wrong kind");
        }
        for (TypeField* e = d->fields; e != f; ++e) {
          if (!is_value_kind(field_kind(e))) continue;
          if (e->name && f->name && std::strcmp(e->name, f->name) == 0) problem(d, fn, "member named twice");
          if (field_kind(e) <= kFieldHandle && e->offset == f->offset && kind != kFieldConstant)
            problem(d, fn, "two members at one offset");
        }
      }
    }
    const uint32_t nb = base_index - first_base, nm = member_index - first_member;
    if (nb > 15 || nm > 2047) problem(d, 0, "too many bases or members");
    t.packed = (t.packed & (0xFFFFu | (1u << 20))) | ((nm & 0x7FF) << 21) | ((nb & 0xF) << 16);
    t.bases = nb ? &s->bases[first_base] : nullptr;
    t.members = nm ? &s->members[first_member] : nullptr;
  }
  // 8. Discard on any problem.
  if (failed) {
    for (uint32_t i = 0; i < count; ++i) list[i]->compiled = nullptr;
    schema_free(s);
    return nullptr;
  }
  return s;
}

Schema* schema_compile() {
  schema_register_all();
  return schema_compile_descriptors(g_registry, g_registry_count);
}

int program_schema_acquire() {
  if (g_program_schema_refs > 0) {
    ++g_program_schema_refs;
    return 1;
  }
  Schema* s = schema_compile();
  if (!s) return 0;
  g_program_schema = s;
  g_program_schema_refs = 1;
  return 1;
}

void program_schema_release() {
  if (--g_program_schema_refs > 0) return;
  g_program_schema_refs = 0;
  // Clear the compiled words so nothing points into the freed schema and a
  // later acquisition can compile again.
  for (uint32_t i = 0; i < g_registry_count; ++i) g_registry[i]->compiled = nullptr;
  schema_free(g_program_schema);
  g_program_schema = nullptr;
}

Schema* program_schema_get() { return g_program_schema; }

}  // namespace vantor
