#include "data/formats/schema.h"

#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "data/constants.h"
#include "data/formats/schema_lookup.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace dc = data_constants;

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint64_t kHeader = 24, kTypeRec = 24, kBaseRec = 8, kMemberRec = 24;

struct XtscCounts {
  uint32_t types, bases, members, names;
  uint64_t type_area() const { return kHeader; }
  uint64_t base_area() const { return kHeader + kTypeRec * types; }
  uint64_t member_area() const { return base_area() + kBaseRec * bases; }
  uint64_t name_area() const { return member_area() + kMemberRec * members; }
  uint64_t total() const { return name_area() + names; }
};

XtscCounts read_counts(const uint8_t* image) {
  return {load_le32(image + 8), load_le32(image + 12), load_le32(image + 16), load_le32(image + 20)};
}

// Checks that the name at `offset` equals the running offset and ends inside
// the names area; advances the running offset past its NUL.
bool check_name(const uint8_t* names, uint32_t names_size, uint32_t offset, uint32_t& running) {
  if (offset != running) return false;
  const void* nul = offset < names_size ? std::memchr(names + offset, 0, names_size - offset) : nullptr;
  if (!nul) return false;
  running = uint32_t(static_cast<const uint8_t*>(nul) - names) + 1;
  return true;
}

// A type must not hold itself through its bases or embedded (by-value)
// members: such a record has no finite size, and every walk over it would
// loop. Without a cycle, a base reached along many paths still multiplies the
// base walks (they are not memoised): the base parts of all types together
// must stay within the work one file may cause. Counts are read as the loader
// reads them.
bool nesting_is_bounded(const uint8_t* image, const XtscCounts& c) {
  const uint64_t limit = dc::kWorkPerFileByte * c.total() + dc::kWorkAllowance;
  // Per type: its base edges, then its embedded-member edges.
  std::vector<uint32_t> first_edge(c.types + 1, 0), bases_end(c.types, 0), edges;
  edges.reserve(size_t(c.bases) + c.members);
  for (uint32_t i = 0; i < c.types; ++i) {
    const uint8_t* r = image + c.type_area() + kTypeRec * i;
    const uint32_t first_base = load_le32(r + 12), base_count = r[9] & 0xF;
    const uint32_t first_member = load_le32(r + 16), member_count = load_le16(r + 10) & 0x7FF;
    first_edge[i] = uint32_t(edges.size());
    if (first_base != kNone)
      for (uint32_t k = 0; k < base_count; ++k)
        edges.push_back(load_le32(image + c.base_area() + kBaseRec * (first_base + k)));
    bases_end[i] = uint32_t(edges.size());
    if (first_member != kNone)
      for (uint32_t k = 0; k < member_count; ++k) {
        const uint8_t* m = image + c.member_area() + kMemberRec * (first_member + k);
        if (load_le16(m + 22) == kMemberStruct && !(load_le16(m + 20) & 1)) edges.push_back(load_le32(m + 4));
      }
  }
  first_edge[c.types] = uint32_t(edges.size());

  // Depth-first, children before parents; a child still on the path closes a cycle.
  enum : uint8_t { kNew, kOnPath, kDone };
  std::vector<uint8_t> state(c.types, kNew);
  std::vector<uint64_t> base_parts(c.types, 0);  // the type and every base part under it
  struct Frame { uint32_t type, next; };
  std::vector<Frame> path;
  uint64_t total = 0;
  for (uint32_t root = 0; root < c.types; ++root) {
    if (state[root] != kNew) continue;
    state[root] = kOnPath;
    path.push_back({root, first_edge[root]});
    while (!path.empty()) {
      Frame& f = path.back();
      if (f.next < first_edge[f.type + 1]) {
        const uint32_t child = edges[f.next++];
        if (state[child] == kOnPath) return false;
        if (state[child] == kNew) {
          state[child] = kOnPath;
          path.push_back({child, first_edge[child]});
        }
        continue;
      }
      uint64_t n = 1;
      for (uint32_t e = first_edge[f.type]; e < bases_end[f.type]; ++e) n += base_parts[edges[e]];
      base_parts[f.type] = n;
      total += n;
      if (total > limit) return false;
      state[f.type] = kDone;
      path.pop_back();
    }
  }
  return true;
}

}  // namespace

namespace {
std::atomic<uint32_t> g_schema_epoch{1};
void schema_epoch_advance() { g_schema_epoch.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

uint32_t schema_epoch() { return g_schema_epoch.load(std::memory_order_relaxed); }

Schema* schema_alloc(uint32_t types, uint32_t bases, uint32_t members, uint32_t names_size) {
  schema_epoch_advance();
  Schema* s = new (std::nothrow) Schema;
  if (!s) return nullptr;
  try {
    s->type_storage.resize(types);
    s->base_storage.resize(bases);
    s->member_storage.resize(members);
    s->name_storage.resize(names_size);
  } catch (const std::bad_alloc&) {
    delete s;
    return nullptr;
  }
  s->type_count = types;
  s->types = s->type_storage.data();
  s->base_count = bases;
  s->bases = s->base_storage.data();
  s->member_count = members;
  s->members = s->member_storage.data();
  s->tag = 1;
  s->names = s->name_storage.data();
  s->names_size = names_size;
  return s;
}

void schema_free(Schema* schema) {
  schema_epoch_advance();
  delete schema;
}

int xtsc_validate(const uint8_t* image, int64_t size) {
  if (!image || size < int64_t(kHeader)) return 0;
  if (load_le32(image) != dc::kXtscMagic || load_le16(image + 4) != dc::kXtscVersion) return 0;
  const XtscCounts c = read_counts(image);
  if (c.types > dc::kXtscMaxTypes || c.bases > dc::kXtscMaxBases || c.members > dc::kXtscMaxMembers ||
      c.names > dc::kXtscMaxNames)
    return 0;
  if (uint64_t(size) < c.total()) return 0;
  const uint8_t* names = image + c.name_area();
  uint32_t running_name = 0;
  uint64_t running_base = 0, running_member = 0;
  for (uint32_t i = 0; i < c.types; ++i) {
    const uint8_t* r = image + c.type_area() + kTypeRec * i;
    if (!check_name(names, c.names, load_le32(r), running_name)) return 0;
    if (r[20] > 3) return 0;
    const uint32_t base_count = r[9];
    const uint32_t first_base = load_le32(r + 12);
    if (!(first_base == kNone && base_count == 0)) {
      if (first_base != running_base) return 0;
      running_base += base_count;
      if (running_base > c.bases) return 0;
    }
    const uint32_t member_count = load_le16(r + 10);
    const uint32_t first_member = load_le32(r + 16);
    if (!(first_member == kNone && member_count == 0)) {
      if (first_member != running_member) return 0;
      running_member += member_count;
      if (running_member > c.members) return 0;
    }
  }
  for (uint32_t i = 0; i < c.bases; ++i) {
    if (load_le32(image + c.base_area() + kBaseRec * i) >= c.types) return 0;
  }
  for (uint32_t i = 0; i < c.members; ++i) {
    const uint8_t* r = image + c.member_area() + kMemberRec * i;
    if (!check_name(names, c.names, load_le32(r), running_name)) return 0;
    const uint32_t kind = load_le16(r + 22);
    const uint32_t type = load_le32(r + 4);
    if (kind > 6) return 0;
    if (kind == kMemberConstant) {
      if (type != kNone) return 0;
    } else {
      if (type >= c.types) return 0;
      if (kind == kMemberFlags && load_le32(r + 8) >= c.types) return 0;
    }
  }
  try {
    return nesting_is_bounded(image, c) ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

Schema* xtsc_load(const uint8_t* image, int64_t size) {
  if (!xtsc_validate(image, size)) return nullptr;
  const XtscCounts c = read_counts(image);
  Schema* s = schema_alloc(c.types, c.bases, c.members, c.names);
  if (!s) return nullptr;
  s->tag = load_le16(image + 6);
  if (c.names) std::memcpy(s->names, image + c.name_area(), c.names);
  for (uint32_t i = 0; i < c.types; ++i) {
    const uint8_t* r = image + c.type_area() + kTypeRec * i;
    SchemaType& t = s->types[i];
    t.name = s->names + load_le32(r);
    t.size = load_le32(r + 4);
    const uint32_t first_base = load_le32(r + 12);
    const uint32_t first_member = load_le32(r + 16);
    // A run of zero entries may start at the end of its array.
    t.bases = first_base == kNone ? nullptr : s->bases + first_base;
    t.members = first_member == kNone ? nullptr : s->members + first_member;
    t.packed = schema_type_pack(load_le16(r + 10) & 0x7FF, r[8] & 1, r[9] & 0xF, r[20], r[21] & 0x1F,
                                load_le16(r + 22) & 0xFF);
  }
  for (uint32_t i = 0; i < c.bases; ++i) {
    const uint8_t* r = image + c.base_area() + kBaseRec * i;
    const uint32_t index = load_le32(r);
    s->bases[i].type = index == kNone ? nullptr : s->types + index;
    s->bases[i].offset = load_le32(r + 4);
  }
  for (uint32_t i = 0; i < c.members; ++i) {
    const uint8_t* r = image + c.member_area() + kMemberRec * i;
    SchemaMember& m = s->members[i];
    const uint32_t kind = load_le16(r + 22);
    const uint32_t type = load_le32(r + 4);
    const uint32_t value = load_le32(r + 8);
    m.name = s->names + load_le32(r);
    m.type = type == kNone ? nullptr : s->types + type;
    m.packed = ((load_le32(r + 12) & 0xFFFFFF) << 8) | ((load_le16(r + 20) & 1) << 7) | (kind & 0x7F);
    if (kind == kMemberFlags)
      m.flag_set = value == kNone ? nullptr : s->types + value;
    else
      m.value = value;
  }
  return s;
}

int xtsc_write(const Schema* schema, uint8_t** out, uint32_t* out_size) {
  if (!schema || !out || !out_size) return 0;
  auto index_of = [&](const SchemaType* t) -> uint32_t {
    if (!t || t < schema->types || t >= schema->types + schema->type_count) return kNone;
    return uint32_t(t - schema->types);
  };
  uint64_t names_size = 0;
  for (uint32_t i = 0; i < schema->type_count; ++i)
    names_size += std::strlen(schema->types[i].name ? schema->types[i].name : "") + 1;
  for (uint32_t i = 0; i < schema->member_count; ++i)
    if (schema->members[i].name) names_size += std::strlen(schema->members[i].name) + 1;
  const XtscCounts c{schema->type_count, schema->base_count, schema->member_count, uint32_t(names_size)};
  if (c.total() > 0xFFFFFFFFu) return 0;
  ByteWriter w(size_t(c.total()));
  std::vector<uint8_t> names;
  names.reserve(size_t(names_size));
  auto add_name = [&](const char* n) {
    const uint32_t at = uint32_t(names.size());
    names.insert(names.end(), n, n + std::strlen(n) + 1);
    return at;
  };
  w.u32le(dc::kXtscMagic);
  w.u16le(dc::kXtscVersion);
  w.u16le(uint16_t(schema->tag));
  w.u32le(c.types);
  w.u32le(c.bases);
  w.u32le(c.members);
  w.u32le(c.names);
  uint32_t base_sum = 0, member_sum = 0;
  for (uint32_t i = 0; i < c.types; ++i) {
    const SchemaType& t = schema->types[i];
    w.u32le(add_name(t.name ? t.name : ""));
    w.u32le(t.size);
    w.u8(t.by_reference() ? 1 : 0);
    w.u8(uint8_t(t.base_count()));
    w.u16le(uint16_t(t.member_count()));
    w.u32le(t.base_count() ? base_sum : kNone);
    base_sum += t.base_count();
    w.u32le(t.member_count() ? member_sum : kNone);
    member_sum += t.member_count();
    w.u8(uint8_t(t.kind()));
    w.u8(uint8_t(t.primitive_code()));
    w.u16le(uint16_t(t.alignment()));
  }
  for (uint32_t i = 0; i < c.bases; ++i) {
    w.u32le(index_of(schema->bases[i].type));
    w.u32le(schema->bases[i].offset);
  }
  for (uint32_t i = 0; i < c.members; ++i) {
    const SchemaMember& m = schema->members[i];
    w.u32le(m.name ? add_name(m.name) : kNone);
    w.u32le(index_of(m.type));
    w.u32le(m.kind() == kMemberFlags ? index_of(m.flag_set) : m.value);
    w.u32le(m.offset() & 0xFFFFFF);
    w.u32le(0);  // reserved
    w.u16le(m.is_array() ? 1 : 0);
    const uint32_t kind = m.kind();
    w.u16le(uint16_t((kind & 0x40) ? (kind | 0xFF80) : kind));
  }
  w.bytes(names.data(), names.size());
  uint8_t* image = new (std::nothrow) uint8_t[w.size() ? w.size() : 1];
  if (!image) return 0;
  std::memcpy(image, w.bytes().data(), w.size());
  *out = image;
  *out_size = uint32_t(w.size());
  return 1;
}

SchemaType* schema_type_find_by_name(const Schema* schema, const char* name) {
  if (!schema || !name) return nullptr;
  // Most names differ in their first byte: only the rest goes to strcmp.
  const char first = name[0];
  for (uint32_t i = 0; i < schema->type_count; ++i) {
    const char* n = schema->types[i].name;
    if (n && n[0] == first && (first == 0 || std::strcmp(n + 1, name + 1) == 0)) return &schema->types[i];
  }
  return nullptr;
}

SchemaMember* schema_member_find_by_name(const SchemaType* type, const char* name) {
  if (!type || !name || !type->members) return nullptr;
  for (uint32_t i = 0; i < type->member_count(); ++i)
    if (type->members[i].name && std::strcmp(type->members[i].name, name) == 0) return &type->members[i];
  return nullptr;
}

int schema_type_derives_from(const SchemaType* wanted, const SchemaType* type) {
  // Base trees are shallow; the depth bound keeps a malformed cycle finite.
  struct Walk {
    static int run(const SchemaType* w, const SchemaType* t, int depth) {
      if (!t || depth > 64) return 0;
      if (t == w) return 1;
      for (uint32_t i = 0; t->bases && i < t->base_count(); ++i)
        if (run(w, t->bases[i].type, depth + 1)) return 1;
      return 0;
    }
  };
  return Walk::run(wanted, type, 0);
}

}  // namespace vantor
