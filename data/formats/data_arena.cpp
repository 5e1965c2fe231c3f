/*
 * Keeps loaded records in a fixed array of slots, which weak handles name by slot number plus one
 * and a serial. data_block_take pops a slot from the free list; data_block_free releases its data,
 * raises the serial and pushes it back, so handles with the old serial stop resolving. An index
 * sorted by key serves data_arena_find. A header directly before each block's data leads to a
 * table of typed regions, which is read for destruction, sizes, type lookup and reference offsets.
 * Depth-limited walks over base types send notifications and locate base parts.
 */
#include "data/formats/data_arena.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <unordered_map>

#include "data/formats/schema_lookup.h"

namespace vantor {

// Stands in for a target outside the arena, so data_handle_target has no null result. Its data is
// null and its key 0, so resolving gives null and data_handle_block_id gives 0.
DataBlock null_data_block = [] {
  DataBlock b;
  b.serial = 0;
  return b;
}();

// Type of the blocks on the free list. A null type would mean a block made by code.
const SchemaType null_schema_type = [] {
  SchemaType t;
  t.name = "";
  return t;
}();

namespace data_arena_detail {
DataArena* program_arena = nullptr;
}  // namespace data_arena_detail

namespace {
// An alias of the pointer that the header's inline resolvers read, so setting one sets both.
DataArena*& g_data_arena = data_arena_detail::program_arena;
// Ends the recursion if a schema's types contain each other.
constexpr int kMaxDepth = 32;
}  // namespace

DataArena* data_arena_get() { return g_data_arena; }
void data_arena_set(DataArena* arena) { g_data_arena = arena; }

void* data_handle_init(void* address) {
  if (address) *static_cast<DataHandle*>(address) = DataHandle{};
  return address;
}

namespace {

// The draws ask for the same few types by the same texts many times a frame.
// A slot keeps the type a text was found as; it holds while the schema and
// the schema epoch are the same and the text still reads as the type's name
// (the first type of that name then is still the same type). Texts pick a
// pair of slots by their address, the newest first, so two busy texts that
// fall on the same pair don't push each other out.
struct TypeByName {
  const Schema* schema = nullptr;
  const char* name = nullptr;
  const SchemaType* type = nullptr;
  uint32_t epoch = 0;
};
constexpr uint32_t kTypePairs = 8;
// One table per thread, so lookups need no lock.
thread_local TypeByName t_types_by_name[kTypePairs][2];

// The text compare catches a buffer reused at the same address for another name. The schema and
// epoch are compared first, so that a type kept from an earlier epoch is not read.
bool slot_holds(const TypeByName& slot, const Schema* schema, const char* name, uint32_t epoch) {
  return slot.name == name && slot.schema == schema && slot.epoch == epoch && name && slot.type->name &&
         std::strcmp(slot.type->name, name) == 0;
}

const SchemaType* type_by_name(const Schema* schema, const char* name) {
  // Texts within the same eight bytes share a pair: address 0x1048 shifts to 521, which picks pair
  // 1.
  TypeByName* pair = t_types_by_name[(reinterpret_cast<uintptr_t>(name) >> 3) % kTypePairs];
  const uint32_t epoch = schema_epoch();
  if (slot_holds(pair[0], schema, name, epoch)) return pair[0].type;
  if (slot_holds(pair[1], schema, name, epoch)) return pair[1].type;
  const SchemaType* type = schema_type_find_by_name(schema, name);
  // Missing names are looked up again each time.
  if (type && type->name) {
    // The newer slot moves down before it is overwritten, which drops the older one.
    pair[1] = pair[0];
    pair[0] = TypeByName{schema, name, type, epoch};
  }
  return type;
}

}  // namespace

const SchemaType* schema_type_find_by_name_cached(const Schema* schema, const char* name) {
  return type_by_name(schema, name);
}

// The handle must point exactly at the wanted part. If the wanted type is a base 16 bytes into the
// block's type, a handle with offset 16 resolves and one with offset 0 gives null.
void* data_handle_resolve_typed(const DataHandle& h, const char* type_name) {
  void* record = data_handle_resolve(h);
  if (!record) return nullptr;
  const DataBlock* b = data_handle_block(h);
  // Blocks made by code carry no type: they are taken as they are.
  if (!b->type) return record;
  // Without a program arena and schema, or with an unknown name, a typed block is refused even
  // though its record resolved.
  const SchemaType* wanted =
      g_data_arena && g_data_arena->schema ? type_by_name(g_data_arena->schema, type_name) : nullptr;
  if (!wanted) return nullptr;
  DataHandle located;
  node_tree_locate(&located, b, wanted);
  return located.target != 0 && located.offset == h.offset ? record : nullptr;
}

uint32_t data_handle_block_id(const DataHandle& h) {
  const DataBlock* b = data_handle_block(h);
  return b->serial == h.serial ? b->key : 0;
}

DataArena* data_arena_create(Schema* schema, uint32_t capacity, void* context) {
  if (!schema || !context) return nullptr;
  DataArena* a = new (std::nothrow) DataArena;
  if (!a) return nullptr;
  try {
    // The slots get their full size before any address is taken. The free list and the index point
    // into this vector, so resizing it later would leave them dangling.
    a->slots.resize(capacity);
    a->index.assign(capacity, nullptr);
  } catch (const std::bad_alloc&) {
    delete a;
    return nullptr;
  }
  a->schema = schema;
  a->capacity = capacity;
  a->context = context;
  for (uint32_t i = 0; i < capacity; ++i) {
    DataBlock& b = a->slots[i];
    b.serial = 1;
    b.type = &null_schema_type;
    b.slot = i;
    b.next_free = i + 1 < capacity ? &a->slots[i + 1] : nullptr;
  }
  a->free_list = capacity ? &a->slots[0] : nullptr;
  return a;
}

// Releases the data of the blocks in the index, then clears the program pointer if it names this
// arena, so that handles resolve to null afterwards instead of reading freed slots.
void data_arena_destroy(DataArena* arena) {
  if (!arena) return;
  for (uint32_t i = 0; i < arena->used; ++i) data_block_release_data(arena, arena->index[i]);
  if (g_data_arena == arena) g_data_arena = nullptr;
  delete arena;
}

DataBlock* data_arena_find(const DataArena* arena, uint32_t key) {
  if (!arena || key == 0) return nullptr;
  auto first = arena->index.begin(), last = first + arena->used;
  // Relies on the first `used` entries being in ascending key order.
  auto it = std::lower_bound(first, last, key, [](const DataBlock* b, uint32_t k) { return b->key < k; });
  return it != last && (*it)->key == key ? *it : nullptr;
}

// Takes a slot but leaves `used` and the index alone, so data_arena_find sees the block only once
// it has been entered there. The serial stays as the last free left it, and data is null until a
// loader sets it.
DataBlock* data_block_take(DataArena* arena, uint32_t key, const SchemaType* type, bool has_instance) {
  if (!arena || key == 0 || !type || type->by_reference()) return nullptr;
  if (arena->used >= arena->capacity || !arena->free_list) return nullptr;
  DataBlock* b = arena->free_list;
  arena->free_list = b->next_free;
  b->next_free = nullptr;
  b->providers = has_instance ? 1 : 0;
  b->references = 1;
  b->data = nullptr;
  b->key = key;
  b->type = type;
  return b;
}

// A type with a hook handles its whole part: its bases are not visited. Without one, each base is
// notified at its own address, found by adding up the offsets on the way down.
void type_notify(uint32_t event, DataBlock* block, void* context, const SchemaType* type, void* address) {
  struct Walk {
    static void run(uint32_t e, DataBlock* b, void* c, const SchemaType* t, uint8_t* a, int depth) {
      if (!t || depth > kMaxDepth) return;
      if (t->hook) {
        t->hook(e, b, a, c);
        return;
      }
      for (uint32_t i = 0; t->bases && i < t->base_count(); ++i)
        run(e, b, c, t->bases[i].type, a + t->bases[i].offset, depth + 1);
    }
  };
  Walk::run(event, block, context, type, static_cast<uint8_t*>(address), 0);
}

void data_block_release_data(DataArena* arena, DataBlock* block) {
  if (!block || !block->data) return;
  // The hook runs first, while the records are still intact and block->data can still be used.
  type_notify(1, block, arena ? arena->context : nullptr, block->type, block->data);
  DataLayoutHeader* h = data_block_layout_header(block);
  for (uint32_t i = 0; i < h->count; ++i) {
    const DataLayoutEntry& e = h->entries[i];
    // Only value regions hold objects to destroy; pointer and handle regions are just dropped with
    // the memory.
    if (e.storage_kind != 0 || !e.type || !e.type->destruct) continue;
    for (uint32_t k = 0; k < e.count; ++k) e.type->destruct(static_cast<uint8_t*>(e.region) + k * e.type->size);
  }
  // The entry table starts the allocation that also holds the header and the data, so this frees
  // them all. Clearing data then makes a second release do nothing.
  delete[] reinterpret_cast<uint8_t*>(h->entries);
  block->data = nullptr;
}

// Needs a non-null arena and block. The index is not touched, so the caller has to take the block
// out of it, and the slot is the first that data_block_take hands out again.
void data_block_free(DataArena* arena, DataBlock* block) {
  data_block_release_data(arena, block);
  ++block->serial;
  block->providers = 0;
  block->references = 0;
  block->key = 0;
  block->type = &null_schema_type;
  block->next_free = arena->free_list;
  arena->free_list = block;
}

// Writes the handle of the wanted part, or leaves out unchanged when there is none. A base at 8
// inside a base at 16 gives offset 24. A match does not stop the sibling bases, so if the type
// occurs twice the later one wins.
void schema_base_locate_walk(const DataHandle& source, DataHandle* out, const SchemaType* type,
                             const SchemaType* wanted, uint32_t offset) {
  struct Walk {
    static void run(const DataHandle& s, DataHandle* o, const SchemaType* t, const SchemaType* w, uint32_t off,
                    int depth) {
      if (!t || depth > kMaxDepth) return;
      if (t == w) {
        *o = DataHandle{s.target, s.serial, uint16_t(off)};
        return;
      }
      for (uint32_t i = 0; t->bases && i < t->base_count(); ++i)
        run(s, o, t->bases[i].type, w, off + t->bases[i].offset, depth + 1);
    }
  };
  Walk::run(source, out, type, wanted, offset, 0);
}

void node_tree_locate(DataHandle* out, const DataBlock* block, const SchemaType* wanted) {
  if (!block || block == &null_data_block) return;
  // Targets count from 1 because 0 is the null handle.
  const DataHandle source{block->slot + 1, block->serial, 0};
  schema_base_locate_walk(source, out, block->type, wanted, 0);
}

// out is cleared before source is read, so the two must not be the same object.
void schema_base_locate_or_null(DataHandle* out, const DataHandle& source, const SchemaType* type,
                                const SchemaType* wanted) {
  *out = DataHandle{};
  schema_base_locate_walk(source, out, type, wanted, 0);
}

uint32_t storage_element_size(uint32_t storage_kind, const SchemaType* type) {
  switch (storage_kind) {
    case 0: return type ? type->size : 0;
    case 1: return sizeof(void*);
    case 2: return sizeof(DataHandle);
    default: return 0;
  }
}

void* data_block_data_get(const DataBlock* block) { return block ? block->data : nullptr; }

// The block must have data: the header is found by stepping back from it.
DataLayoutHeader* data_block_layout_header(const DataBlock* block) {
  return reinterpret_cast<DataLayoutHeader*>(static_cast<uint8_t*>(block->data) - sizeof(DataLayoutHeader));
}

namespace {
uint64_t region_length(const DataLayoutEntry& e) {
  if (e.storage_kind > 2) return 0;
  // Widened before multiplying: 65535 elements of 100000 bytes make 6553500000, more than 32 bits
  // hold.
  return uint64_t(e.count) * storage_element_size(e.storage_kind, e.type);
}
}  // namespace

// Scans the regions of every indexed block, so the cost grows with the loaded data. Types are
// compared by pointer, so asking with a base of the element type finds nothing.
bool data_array_is_loaded(const void* data, uint64_t count, const SchemaType* type) {
  const DataArena* arena = g_data_arena;
  if (!arena || !data || !type || type->size == 0) return false;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (uint32_t b = 0; b < arena->used; ++b) {
    const DataBlock* block = arena->index[b];
    if (!block || !block->data) continue;
    const DataLayoutHeader* h = data_block_layout_header(block);
    for (uint32_t i = 0; i < h->count; ++i) {
      const DataLayoutEntry& e = h->entries[i];
      if (e.storage_kind != 0 || e.type != type) continue;
      const uint8_t* r = static_cast<const uint8_t*>(e.region);
      if (p < r || p >= r + region_length(e)) continue;
      const uint64_t first = uint64_t(p - r);
      // The first region holding the address decides. With elements of 24 bytes and 10 in the
      // region, an address 48 bytes in is element 2, so a count of 8 fits and 9 does not.
      return first % type->size == 0 && first / type->size + count <= e.count;
    }
  }
  return false;
}

uint32_t data_block_data_size(const DataBlock* block) {
  if (!block || !block->data) return 0;
  const DataLayoutHeader* h = data_block_layout_header(block);
  if (h->count == 0) return 0;
  const DataLayoutEntry& last = h->entries[h->count - 1];
  if (last.storage_kind > 2) return 0;
  // Measures up to the end of the last entry, so it relies on that region lying furthest from the
  // data's start.
  return uint32_t(static_cast<uint8_t*>(last.region) + region_length(last) - static_cast<uint8_t*>(block->data));
}

const SchemaType* data_block_type_at_address(const DataBlock* block, const void* address) {
  if (!address || !block || !block->data) return nullptr;
  const DataLayoutHeader* h = data_block_layout_header(block);
  const uint8_t* a = static_cast<const uint8_t*>(address);
  for (uint32_t i = 0; i < h->count; ++i) {
    const DataLayoutEntry& e = h->entries[i];
    if (e.storage_kind > 2) continue;
    const uint8_t* r = static_cast<const uint8_t*>(e.region);
    // For pointer and handle regions this is the type named by the entry, not the type of the
    // bytes stored there.
    if (a >= r && a < r + region_length(e)) return e.type;
  }
  return nullptr;
}

namespace {

// An array member is one reference whatever its elements are; the elements are not followed.
bool is_reference_member(const SchemaMember& m) {
  if (m.is_array() || m.kind() == kMemberPointer) return true;
  if (m.kind() == kMemberPrimitive && m.type) {
    const uint32_t code = m.type->primitive_code();
    return m.type->kind() == kTypePrimitive && (code == 12 || code == 13);
  }
  return false;
}

// Reference counts of one record, per type and nesting depth. A type shared
// by many parts (a diamond of embedded structures) is counted once per depth
// instead of once per path, and the collect below skips parts that hold none,
// so its work follows the offsets it writes.
class ReferenceCounter {
 public:
  uint32_t count(const SchemaType* t, int depth) {
    if (!t || t->kind() != kTypeStruct || depth > kMaxDepth) return 0;
    // A second visit at the same depth returns the stored count without walking the parts again.
    const auto [it, added] = known_.try_emplace(Key{t, depth}, 0);
    if (!added) return it->second;
    // Summed in 64 bits and clamped at the end, because shared parts multiply: two members of the
    // next type at each of 32 levels already make 2^32 paths.
    uint64_t n = 0;
    for (uint32_t i = 0; t->bases && i < t->base_count(); ++i) n += count(t->bases[i].type, depth + 1);
    for (uint32_t i = 0; t->members && i < t->member_count(); ++i) {
      const SchemaMember& m = t->members[i];
      if (is_reference_member(m)) ++n;
      else if (m.kind() == kMemberStruct) n += count(m.type, depth + 1);
    }
    // The entry may have moved while the parts were counted.
    return known_[Key{t, depth}] = uint32_t(std::min<uint64_t>(n, UINT32_MAX));
  }

  // Must apply the same tests as count. Nothing here checks the room behind cursor, so callers
  // rely on exactly count(t, depth) offsets being written.
  void collect(const SchemaType* t, uint32_t base, uint32_t*& cursor, int depth) {
    if (count(t, depth) == 0) return;
    for (uint32_t i = 0; t->bases && i < t->base_count(); ++i)
      collect(t->bases[i].type, base + t->bases[i].offset, cursor, depth + 1);
    for (uint32_t i = 0; t->members && i < t->member_count(); ++i) {
      const SchemaMember& m = t->members[i];
      if (is_reference_member(m)) *cursor++ = base + m.offset();
      else if (m.kind() == kMemberStruct) collect(m.type, base + m.offset(), cursor, depth + 1);
    }
  }

 private:
  // Depth belongs to the key because the cut at kMaxDepth can give one type a smaller count
  // further down.
  struct Key {
    const SchemaType* type;
    int depth;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.type) * 33 + size_t(k.depth);
    }
  };
  std::unordered_map<Key, uint32_t, KeyHash> known_;
};

}  // namespace

uint32_t schema_type_reference_count(const SchemaType* type) { return ReferenceCounter().count(type, 0); }

// The caller provides room for schema_type_reference_count(type) offsets; cursor ends just past
// the last one written.
void schema_type_reference_collect(const SchemaType* type, uint32_t base_offset, uint32_t*& cursor) {
  ReferenceCounter().collect(type, base_offset, cursor, 0);
}

// Handle regions add nothing. Three records with two references each and a region of four pointers
// give 3 * 2 + 4 = 10.
uint32_t data_block_reference_count(const DataBlock* block) {
  if (!block || !block->data) return 0;
  const DataLayoutHeader* h = data_block_layout_header(block);
  ReferenceCounter counter;
  uint64_t n = 0;
  for (uint32_t i = 0; i < h->count && n < UINT32_MAX; ++i) {
    const DataLayoutEntry& e = h->entries[i];
    if (e.storage_kind == 0) n += uint64_t(e.count) * counter.count(e.type, 0);
    else if (e.storage_kind == 1) n += e.count;
  }
  return uint32_t(std::min<uint64_t>(n, UINT32_MAX));
}

void data_block_reference_collect(const DataBlock* block, uint32_t* list, uint32_t expected) {
  if (!block || !block->data || !list || expected == 0) return;
  const DataLayoutHeader* h = data_block_layout_header(block);
  ReferenceCounter counter;
  uint32_t* cursor = list;
  uint32_t* const end = list + expected;
  for (uint32_t i = 0; i < h->count; ++i) {
    const DataLayoutEntry& e = h->entries[i];
    // Offsets in the list are relative to the block's data, not to the region.
    const uint32_t d = uint32_t(static_cast<uint8_t*>(e.region) - static_cast<uint8_t*>(block->data));
    if (e.storage_kind == 1) {
      for (uint32_t k = 0; k < e.count && cursor < end; ++k) *cursor++ = d + k * uint32_t(sizeof(void*));
    } else if (e.storage_kind == 0 && e.type) {
      // A saturated count is more than any list can hold.
      const uint32_t per = counter.count(e.type, 0);
      if (per == UINT32_MAX) continue;
      // A record is written whole or not at all, which keeps the unchecked collect inside the
      // list: with 4 references per record and room for 10, two records are written and the third
      // is not.
      for (uint32_t k = 0; per && k < e.count && uint64_t(end - cursor) >= per; ++k)
        counter.collect(e.type, d + k * e.type->size, cursor, 0);
    }
  }
}

}  // namespace vantor
