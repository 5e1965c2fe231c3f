// Loading table files into the arena: binding the file's schema to the
// program's by name, materialising instances and merging blocks by key.
#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "data/constants.h"
#include "data/formats/data_arena.h"
#include "data/formats/data_helpers.h"
#include "data/formats/type_registry.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace dc = data_constants;

namespace {

// The validator compares sizes but does not look for cycles: a type that lists itself as a base at
// offset 0 passes. This limit ends such a recursion.
constexpr int kMaxDepth = 32;

struct BaseBinding;
struct MemberBinding;

// One file type paired with the program's type. bound stays null when no type matches, and values
// of the type are then skipped. first_base and first_member point into the vectors of FlskBinding.
struct TypeBinding {
  SchemaType* bound = nullptr;
  uint32_t base_count = 0;
  BaseBinding* first_base = nullptr;
  uint32_t member_count = 0;
  MemberBinding* first_member = nullptr;
  uint16_t size = 0;
  const char* name = "";
};

// offset is the position in the file's layout; the position in memory comes from base->offset. A
// null base means the program has no such base, and its bytes are ignored.
struct BaseBinding {
  const SchemaBase* base = nullptr;
  TypeBinding* type = nullptr;
  uint32_t offset = 0;
};

// As with bases, offset is the file's and a null member is skipped. type is null for constants.
struct MemberBinding {
  const SchemaMember* member = nullptr;
  TypeBinding* type = nullptr;
  uint32_t offset = 0;
};

// The bindings point into these vectors, so none may be resized once binding starts, and a copy
// would still point into the source.
struct FlskBinding {
  std::vector<TypeBinding> types;
  std::vector<BaseBinding> bases;
  std::vector<MemberBinding> members;
  std::vector<uint8_t> names;
};

const char* pool_name(const FlskBinding& b, uint32_t offset) {
  return offset < b.names.size() ? reinterpret_cast<const char*>(b.names.data()) + offset : "";
}

// Expects a view that flsk_validate has accepted, since the indexes read here are used unchecked.
// Returns false only when memory runs out; schema differences are reported and left unbound, so
// the rest of the file still loads.
bool flsk_bind_schema(const BufferView& view, const Schema* schema, FlskBinding& b, FlskReportHolder* holder) {
  const uint32_t version = load_be32(view.begin + 4);
  const FlskPair tp = flsk_header_pair(view, kFlskTypes), bp = flsk_header_pair(view, kFlskBases),
                 mp = flsk_header_pair(view, kFlskMembers), np = flsk_header_pair(view, kFlskNames);
  const uint8_t* types = view.begin + tp.offset;
  const uint8_t* bases = view.begin + bp.offset;
  const uint8_t* members = view.begin + mp.offset;
  try {
    // Full size at once, so the addresses taken below stay good.
    b.types.assign(tp.count, TypeBinding{});
    b.bases.assign(bp.count, BaseBinding{});
    b.members.assign(mp.count, MemberBinding{});
    b.names.assign(np.count, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (np.count) {
    if (version == 2) byte_unscramble(b.names.data(), view.begin + np.offset, np.count);
    else std::memcpy(b.names.data(), view.begin + np.offset, np.count);
  }
  // All types are bound before any base or member, because those may refer to types further on.
  for (uint32_t i = 0; i < tp.count; ++i) {
    const uint8_t* r = types + 12 * i;
    TypeBinding& t = b.types[i];
    t.name = pool_name(b, load_be16(r));
    const uint16_t kind = load_be16(r + 6), code = load_be16(r + 8);
    SchemaType* st = schema_type_find_by_name(schema, t.name);
    // Name, kind and code must agree. For flags the code is not compared: flags() takes the stored
    // width from the program's type.
    if (st && st->kind() == kind && (kind == kTypeFlags || st->primitive_code() == code)) t.bound = st;
    else flsk_report(holder, dc::kMsgUnknownType, t.name);
    t.member_count = load_be16(r + 2);
    t.base_count = load_be16(r + 4);
    t.size = load_be16(r + 10);
  }
  uint32_t next_base = 0, next_member = 0;
  for (uint32_t i = 0; i < tp.count; ++i) {
    TypeBinding& t = b.types[i];
    // The address is taken only for a non-zero count; a type without bases at the end of the table
    // would otherwise index past the vector.
    t.first_base = t.base_count ? &b.bases[next_base] : nullptr;
    t.first_member = t.member_count ? &b.members[next_member] : nullptr;
    for (uint32_t k = 0; k < t.base_count; ++k, ++next_base) {
      const uint8_t* r = bases + 4 * next_base;
      BaseBinding& bb = b.bases[next_base];
      bb.type = &b.types[load_be16(r)];
      bb.offset = load_be16(r + 2);
      // An unknown type was already reported above, so its bases add no second message.
      if (!t.bound || !bb.type->bound) continue;
      // Bases are matched by type, not by position, so the program may list them in another order.
      for (uint32_t j = 0; t.bound->bases && j < t.bound->base_count(); ++j)
        if (t.bound->bases[j].type == bb.type->bound) { bb.base = &t.bound->bases[j]; break; }
      if (!bb.base) flsk_report(holder, dc::kMsgMissingBase, t.name, bb.type->name);
    }
    for (uint32_t k = 0; k < t.member_count; ++k, ++next_member) {
      const uint8_t* r = members + 8 * next_member;
      MemberBinding& mb = b.members[next_member];
      const uint16_t type_index = load_be16(r + 2);
      const uint8_t kind = r[6], array = r[7];
      mb.type = type_index == kFlskNone16 ? nullptr : &b.types[type_index];
      mb.offset = load_be16(r + 4);
      if (!t.bound) continue;
      const char* name = pool_name(b, load_be16(r));
      const SchemaMember* m = schema_member_find_by_name(t.bound, name);
      // A member that changed its kind, or went from single value to array, is not converted; it
      // is reported and keeps its default.
      bool ok = m && m->kind() == kind && m->is_array() == (array != 0);
      if (ok) {
        // Constants have no type to compare. A flags member may match through either its type or
        // its flag_set.
        const SchemaType* file_bound = mb.type ? mb.type->bound : nullptr;
        ok = kind == kMemberConstant || (file_bound && m->type == file_bound) ||
             (kind == kMemberFlags && file_bound && m->flag_set == file_bound);
      }
      if (ok) mb.member = m;
      else if (m) flsk_report(holder, dc::kMsgMemberMismatch, t.name, name, m->type ? m->type->name : "");
      else flsk_report(holder, dc::kMsgMissingMember, t.name, name);
    }
  }
  return true;
}

// One instance being materialised.
struct Materialiser {
  // version, binding, result and the two allowances last for the whole load; entries,
  // segment_count and the variable data are replaced for each instance.
  uint32_t version = 1;
  FlskBinding* binding = nullptr;
  FlskLoadResult* result = nullptr;
  DataLayoutEntry* entries = nullptr;
  uint32_t segment_count = 0;
  const uint8_t* var_begin = nullptr;  // copied variable data
  uint32_t var_size = 0;
  uint64_t* budget = nullptr;  // conversion steps left for this load
  uint64_t* memory_left = nullptr;  // instance memory left for this load

  // Takes one step from the allowance. Once it is used up, callers stop quietly and the remaining
  // values stay as constructed or zero.
  bool spend() {
    if (*budget == 0) return false;
    --*budget;
    return true;
  }

  // Turns a segment and element index from the file into an address, or null if the segment,
  // storage kind, type or element does not fit. Segments that got no memory have a null type and
  // fail here too.
  void* element_address(uint32_t seg, uint32_t elem, uint32_t storage_kind, const SchemaType* type,
                        bool derived_ok) const {
    if (seg >= segment_count) return nullptr;
    const DataLayoutEntry& e = entries[seg];
    if (e.storage_kind != storage_kind || !e.type) return nullptr;
    if (!(e.type == type || (derived_ok && schema_type_derives_from(type, e.type)))) return nullptr;
    if (elem >= e.count) return nullptr;
    // The stride comes from the segment's own type, which with derived_ok may differ from the
    // requested one.
    return static_cast<uint8_t*>(e.region) + uint64_t(elem) * storage_element_size(storage_kind, e.type);
  }

  // The file stores a 16-bit segment index and a 16-bit element index. An unresolved reference
  // leaves the destination untouched. All regions have their addresses before conversion starts,
  // so forward references work.
  void pointer(const uint8_t* src, uint8_t* dst, const SchemaType* type) {
    void* p = element_address(load_be16(src), load_be16(src + 2), 0, type, true);
    if (p) std::memcpy(dst, &p, sizeof p);
  }

  // The file stores an index into its own object table. Entries are filled before any instance is
  // converted, so an object may name one that comes later.
  void handle(const uint8_t* src, uint8_t* dst, const SchemaType* type) {
    const uint32_t object = load_be32(src);
    if (object >= result->count || !result->entries[object].block) return;
    DataHandle h;
    // The current handle is read first because node_tree_locate updates it in place.
    std::memcpy(&h, dst, sizeof h);
    node_tree_locate(&h, result->entries[object].block, type);
    std::memcpy(dst, &h, sizeof h);
  }

  void primitive(uint32_t code, const uint8_t* s, uint8_t* d) {
    switch (code) {
      // A 32-bit word in the file becomes a single byte of 0 or 1.
      case 1: d[0] = load_be32(s) != 0; break;
      case 2: case 6: d[0] = s[0]; break;
      case 3: case 7: { uint16_t v = load_be16(s); std::memcpy(d, &v, 2); break; }
      case 4: case 8: case 14: case 10: { uint32_t v = load_be32(s); std::memcpy(d, &v, 4); break; }
      case 5: case 9: case 11: { uint64_t v = load_be64(s); std::memcpy(d, &v, 8); break; }
      // Texts are offsets into the variable data. The pointer goes into the instance's own copy,
      // so it stays good as long as that allocation and does not depend on the input buffer.
      case 12: case 13: {
        const uint32_t off = load_be32(s);
        // A text must end inside the variable data, or it stays unset.
        if (off < var_size && std::memchr(var_begin + off, 0, var_size - off)) {
          const char* p = reinterpret_cast<const char*>(var_begin + off);
          std::memcpy(d, &p, sizeof p);
        }
        break;
      }
      case 15:
        // Three separate 32-bit words, each brought to native byte order.
        for (int i = 0; i < 3; ++i) { uint32_t v = load_be32(s + 4 * i); std::memcpy(d + 4 * i, &v, 4); }
        break;
      default: break;
    }
  }

  // The file stores the constant's position, not its value, so the program may renumber its
  // constants. If constant 1 in the file is matched by name to one with value 5, then 5 is
  // written.
  void enumeration(const TypeBinding& tb, const uint8_t* s, uint8_t* d) {
    const uint32_t index = load_be32(s);
    if (index >= tb.member_count || !tb.first_member[index].member) return;
    const uint32_t v = tb.first_member[index].member->value;
    std::memcpy(d, &v, 4);
  }

  // Bit n selects the file type's member n, whose program value is merged in. Bits 0 and 2 set,
  // for members worth 1 and 8, give 9. Bits without a matching member are dropped, and the result
  // is cut to the program type's width.
  void flags(const TypeBinding& tb, const uint8_t* s, uint8_t* d) {
    if (!tb.bound) return;
    const uint32_t bits = load_be32(s);
    uint64_t v = 0;
    for (uint32_t n = 0; n < tb.member_count && n < 32; ++n)
      if (((bits >> n) & 1) && tb.first_member[n].member) v |= tb.first_member[n].member->value;
    switch (tb.bound->primitive_code()) {
      case 2: case 6: d[0] = uint8_t(v); break;
      case 3: case 7: { uint16_t x = uint16_t(v); std::memcpy(d, &x, 2); break; }
      case 4: case 8: { uint32_t x = uint32_t(v); std::memcpy(d, &x, 4); break; }
      case 5: case 9: std::memcpy(d, &v, 8); break;
      default: break;
    }
  }

  // Resolves an 8-byte reference: 16-bit segment, 16-bit first element, 32-bit count. The type
  // must match exactly, since a related type could have another element size and break indexing.
  void array(const SchemaMember& m, const uint8_t* s, uint8_t* d) {
    const uint32_t seg = load_be16(s), first = load_be16(s + 2), count = load_be32(s + 4);
    const uint32_t storage = storage_kind_for_member_kind(m.kind());
    if (seg >= segment_count) return;
    const DataLayoutEntry& e = entries[seg];
    if (e.storage_kind != storage || !e.type || e.type != m.type) return;
    // The sum is taken in 64 bits so that it can't wrap. With 10 elements, first 8 and count 2 is
    // accepted; count 3 leaves the array unset.
    if (first >= e.count || uint64_t(first) + count > e.count) return;
    DataArray a;
    a.data = static_cast<uint8_t*>(e.region) + uint64_t(first) * storage_element_size(storage, e.type);
    a.count = count;
    std::memcpy(d, &a, sizeof a);
  }

  // Copies field by field from the file layout to the program's layout. Unmatched bases and
  // members are passed over, so they keep what the constructor or the zeroed memory gave them.
  void structure(const TypeBinding& tb, const uint8_t* s, uint8_t* d, int depth) {
    if (depth > kMaxDepth) return;
    for (uint32_t i = 0; i < tb.base_count; ++i) {
      const BaseBinding& bb = tb.first_base[i];
      if (bb.base && spend()) structure(*bb.type, s + bb.offset, d + bb.base->offset, depth + 1);
    }
    for (uint32_t i = 0; i < tb.member_count; ++i) {
      const MemberBinding& mb = tb.first_member[i];
      if (!mb.member) continue;
      if (!spend()) return;
      const SchemaMember& m = *mb.member;
      if (m.is_array()) array(m, s + mb.offset, d + m.offset());
      else value(m.kind(), mb.type, m.type, s + mb.offset, d + m.offset(), depth + 1);
    }
  }

  // tb describes the value as the file lays it out, type as the program does. Pointers and handles
  // need only the latter.
  void value(uint32_t kind, const TypeBinding* tb, const SchemaType* type, const uint8_t* s, uint8_t* d,
             int depth) {
    switch (kind) {
      case kMemberPrimitive: if (type) primitive(type->primitive_code(), s, d); break;
      case kMemberEnum: if (tb) enumeration(*tb, s, d); break;
      case kMemberFlags: if (tb) flags(*tb, s, d); break;
      case kMemberStruct: if (tb) structure(*tb, s, d, depth); break;
      case kMemberPointer: pointer(s, d, type); break;
      case kMemberHandle: handle(s, d, type); break;
      default: break;
    }
  }

  // tb.bound must not be null; the caller ensures this by passing only segments that have a
  // region.
  void element(const TypeBinding& tb, const uint8_t* s, uint8_t* d) {
    switch (tb.bound->kind()) {
      case kTypePrimitive: primitive(tb.bound->primitive_code(), s, d); break;
      case kTypeEnum: enumeration(tb, s, d); break;
      case kTypeFlags: flags(tb, s, d); break;
      case kTypeStruct: structure(tb, s, d, 0); break;
      default: break;
    }
  }
};

// Game code reads a block's data as the object's type, and the data is the
// first segment's region: that segment must hold a value of the type (or of
// a type built on it that is no smaller).
bool first_segment_holds(const FlskBinding& binding, const uint8_t* segment, const SchemaType* type) {
  const SchemaType* t = binding.types[load_be16(segment)].bound;
  // Storage kind 0 holds the values themselves; a segment of pointers or handles, or an empty one,
  // can't serve as the block's data.
  if (load_be16(segment + 4) != 0 || load_be16(segment + 2) == 0 || !t || !type) return false;
  return t == type || (schema_type_derives_from(type, t) && t->size >= type->size);
}

// Rounds down to a power of two, as align_up needs, and caps at 16, the alignment of the first
// region: 12 gives 8, 0 gives 1 and 64 gives 16.
uint32_t element_alignment(uint32_t storage_kind, const SchemaType* type) {
  uint32_t a = storage_kind == 0 ? (type ? type->alignment() : 1) : storage_kind == 1 ? alignof(void*) : alignof(DataHandle);
  if (a == 0) a = 1;
  a = std::bit_floor(a);
  return a > 16 ? 16 : a;
}

// a must be a power of two: 13 aligned to 8 gives 16.
uint64_t align_up(uint64_t v, uint64_t a) { return (v + a - 1) & ~(a - 1); }

// Builds the allocation of one instance; the block data pointer, or null.
void* flsk_materialise_instance(Materialiser& mt, const BufferView& view, const uint8_t* segment_records,
                                uint32_t seg_count, const uint8_t* inst_start, uint32_t extra) {
  // Working record per segment. region is false when the segment gets no memory; file_size is
  // still needed then, to step over its bytes.
  struct Seg {
    TypeBinding* tb;
    uint16_t count, kind;
    bool region;
    uint64_t offset;
    uint32_t file_size;
  };
  std::vector<Seg> segs;
  try {
    segs.resize(seg_count);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // The allocation holds the layout entries, the header right before a 16-byte boundary, the
  // regions, then the variable data.
  uint64_t off = align_up(uint64_t(seg_count) * sizeof(DataLayoutEntry) + sizeof(DataLayoutHeader), 16);
  const uint64_t regions_start = off;
  for (uint32_t i = 0; i < seg_count; ++i) {
    const uint8_t* r = segment_records + 6 * i;
    Seg& s = segs[i];
    s.tb = &mt.binding->types[load_be16(r)];
    s.count = load_be16(r + 2);
    s.kind = load_be16(r + 4);
    // Padding each segment by itself matches the validator's padded running total, because that
    // total is a multiple of 4 before each step.
    s.file_size = uint32_t(align_up(uint64_t(flsk_segment_element_size(s.kind, s.tb->size)) * s.count, 4));
    const SchemaType* t = s.tb->bound;
    // Unbound types get no memory, nor do by-reference types stored as values; pointers and
    // handles to such types still do.
    s.region = t && !(s.kind == 0 && t->by_reference());
    if (!s.region) continue;
    off = align_up(off, element_alignment(s.kind, t));
    s.offset = off;
    off += uint64_t(storage_element_size(s.kind, t)) * s.count;
  }
  const uint64_t total = off + extra;
  // Memory per file byte is bounded for the whole load, so a small file with
  // huge counts of empty elements cannot claim gigabytes.
  if (total > dc::kMaxInstanceAllocation || total > *mt.memory_left) return nullptr;
  *mt.memory_left -= total;
  uint8_t* base = new (std::nothrow) uint8_t[size_t(total)];
  if (!base) return nullptr;
  // Fields that neither a constructor nor the conversion writes then read as zero or null.
  std::memset(base, 0, size_t(total));
  (void)view;

  // In the file, the variable data follows the last padded segment, including the segments that
  // are skipped.
  const uint8_t* file_fixed_end = inst_start;
  for (const Seg& s : segs) file_fixed_end += s.file_size;
  uint8_t* var = base + off;
  if (extra) {
    if (mt.version == 2) byte_unscramble(var, file_fixed_end, extra);
    else std::memcpy(var, file_fixed_end, extra);
  }
  mt.var_begin = var;
  mt.var_size = extra;

  auto* entries = reinterpret_cast<DataLayoutEntry*>(base);
  for (uint32_t i = 0; i < seg_count; ++i) {
    const Seg& s = segs[i];
    // Skipped segments still get an entry, so the file's segment indexes can be used directly as
    // indexes here.
    DataLayoutEntry* e = new (&entries[i]) DataLayoutEntry;
    if (s.region) *e = DataLayoutEntry{base + s.offset, s.tb->bound, s.count, s.kind};
    else *e = DataLayoutEntry{base + regions_start, nullptr, 0, 0};
  }
  // Placed right before the returned pointer, so the header can be reached from the block data
  // alone.
  auto* header = new (base + regions_start - sizeof(DataLayoutHeader)) DataLayoutHeader;
  header->entries = entries;
  header->count = seg_count;
  header->total_size = uint32_t(total);
  mt.entries = entries;
  mt.segment_count = seg_count;

  // Construction comes before all conversion: it would otherwise wipe converted values, and
  // handle() reads the handle that is already there.
  for (const Seg& s : segs) {
    if (!s.region) continue;
    const SchemaType* t = s.tb->bound;
    uint8_t* region = base + s.offset;
    for (uint32_t k = 0; k < s.count && mt.spend(); ++k) {
      if (s.kind == 2) data_handle_init(region + k * sizeof(DataHandle));
      else if (s.kind == 0 && t->construct) t->construct(region + uint64_t(k) * t->size);
    }
  }
  const uint8_t* src = inst_start;
  for (const Seg& s : segs) {
    if (s.region) {
      const SchemaType* t = s.tb->bound;
      // The two strides differ: a pointer takes 4 bytes in the file, while in memory the program's
      // own sizes apply.
      const uint32_t file_elem = flsk_segment_element_size(s.kind, s.tb->size);
      const uint32_t mem_elem = storage_element_size(s.kind, t);
      uint8_t* region = base + s.offset;
      for (uint32_t k = 0; k < s.count && mt.spend(); ++k) {
        const uint8_t* fs = src + uint64_t(k) * file_elem;
        uint8_t* md = region + uint64_t(k) * mem_elem;
        if (s.kind == 0) mt.element(*s.tb, fs, md);
        else if (s.kind == 1) mt.pointer(fs, md, t);
        else if (s.kind == 2) mt.handle(fs, md, t);
      }
    }
    // Advances for skipped segments as well, or later ones would read the wrong bytes.
    src += s.file_size;
  }
  return base + regions_start;
}

}  // namespace

void flsk_report_holder_init(FlskReportHolder* holder) {
  if (holder) *holder = FlskReportHolder{};
}

// Text longer than the buffer is cut. The text lives on the stack, so the callback must copy it to
// keep it.
void flsk_report(FlskReportHolder* holder, const char* format, ...) {
  if (!holder || !holder->callback) return;
  char buffer[dc::kReportBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  const char* text = buffer;
  holder->callback(&text, holder->context);
}

FlskLoadResult* flsk_load(DataArena* arena, const uint8_t* image, uint32_t size, FlskReportHolder* holder) {
  // A null image gives a null view, which the validator turns down, so it ends in a report and not
  // a read.
  BufferView view{image, image, image ? image + size : nullptr};
  return flsk_load_image(arena, arena ? arena->schema : nullptr, view, holder);
}

// Validates, binds the schema, merges the objects into the arena by key and then fills the
// instances. Each null return comes before the arena is changed. The caller hands the result to
// flsk_unload to give back its references.
FlskLoadResult* flsk_load_image(DataArena* arena, Schema* schema, const BufferView& view,
                                FlskReportHolder* holder) {
  if (!arena) return nullptr;
  switch (flsk_validate(view)) {
    case kFlskNotFlsk: flsk_report(holder, "%s", dc::kMsgNotFlsk); return nullptr;
    case kFlskBadVersion: flsk_report(holder, "%s", dc::kMsgVersion); return nullptr;
    case kFlskDamaged: flsk_report(holder, "%s", dc::kMsgDamaged); return nullptr;
    default: break;
  }
  const uint32_t version = load_be32(view.begin + 4);
  const FlskPair op = flsk_header_pair(view, kFlskObjects);
  if (op.count == 0) {
    flsk_report(holder, "%s", dc::kMsgNoObjects);
    return nullptr;
  }
  FlskBinding binding;
  if (!flsk_bind_schema(view, schema, binding, holder)) {
    flsk_report(holder, "%s", dc::kMsgBindFailed);
    return nullptr;
  }
  const FlskPair ip = flsk_header_pair(view, kFlskInstances), sp = flsk_header_pair(view, kFlskSegments),
                 dp = flsk_header_pair(view, kFlskData);
  const uint8_t* objects = view.begin + op.offset;
  const uint8_t* instances = view.begin + ip.offset;
  const uint8_t* segments = view.begin + sp.offset;
  const uint8_t* data = view.begin + dp.offset;
  // Counts every object as if it were new, even one whose key is already present: with 90 of 100
  // slots used, a file of 11 objects is refused.
  if (uint64_t(arena->used) + op.count > arena->capacity) {
    flsk_report(holder, dc::kMsgArenaFull, op.count, arena->capacity - arena->used);
    return nullptr;
  }
  auto* result = new (std::nothrow) FlskLoadResult;
  if (result) {
    try {
      result->entries.assign(op.count, FlskLoadEntry{});
      result->count = op.count;
    } catch (const std::bad_alloc&) {
      delete result;
      result = nullptr;
    }
  }
  if (!result) {
    flsk_report(holder, "%s", dc::kMsgResultFailed);
    return nullptr;
  }

  // New blocks wait here so that the index does not change while data_arena_find searches it. Keys
  // are unique within a file, so none is added twice.
  std::vector<DataBlock*> added;
  for (uint32_t i = 0; i < op.count; ++i) {
    const uint8_t* r = objects + 8 * i;
    const uint32_t key = load_be32(r);
    const SchemaType* bound = binding.types[load_be16(r + 4)].bound;
    const bool has_instance = load_be16(r + 6) != kFlskNone16;
    FlskLoadEntry& entry = result->entries[i];
    entry.has_instance = has_instance;
    if (DataBlock* b = data_arena_find(arena, key)) {
      // Data of another type must not outlive the type change.
      if (has_instance || (bound && bound != b->type)) data_block_release_data(arena, b);
      // An object of unknown type takes no reference to the block.
      if (!bound) continue;
      if (bound != b->type) {
        b->type = bound;
        ++b->serial;
      }
      // providers counts the loads that bring data, references all loads that name the block;
      // flsk_unload undoes both.
      if (has_instance) ++b->providers;
      ++b->references;
      entry.block = b;
    } else if (bound) {
      entry.block = data_block_take(arena, key, bound, has_instance);
      if (entry.block) added.push_back(entry.block);
    }
  }
  for (DataBlock* b : added) arena->index[arena->used++] = b;
  // The new blocks were appended at the end, so the used part has to be put back in key order.
  std::sort(arena->index.begin(), arena->index.begin() + arena->used,
            [](const DataBlock* a, const DataBlock* b) { return a->key < b->key; });

  Materialiser mt;
  mt.version = version;
  mt.binding = &binding;
  mt.result = result;
  // Work and memory of one load grow with the file, not with its counts.
  uint64_t budget = 16 * view.length() + (1u << 20);
  // A 1000-byte file may use 16000 + 1048576 = 1064576 steps and 16000 + 16777216 = 16793216
  // bytes.
  uint64_t memory = 16 * view.length() + (16u << 20);
  mt.budget = &budget;
  mt.memory_left = &memory;
  uint64_t position = 0, next_segment = 0;
  std::vector<DataBlock*> filled;
  for (uint32_t i = 0; i < ip.count; ++i) {
    const uint8_t* r = instances + 16 * i;
    const uint32_t object = load_be32(r), seg_count = load_be32(r + 4), fixed = load_be32(r + 8),
                   extra = load_be32(r + 12);
    const uint8_t* seg_records = segments + 6 * next_segment;
    const uint8_t* start = data + position;
    // Both positions move on before any of the skips below; a skipped instance would otherwise
    // shift all that follow.
    next_segment += seg_count;
    position += uint64_t(fixed) + extra;
    DataBlock* b = result->entries[object].block;
    // Only the instance its object names fills a block, once.
    if (!b || load_be16(objects + 8 * object + 6) != i || b->data) continue;
    if (!first_segment_holds(binding, seg_records, b->type)) {
      flsk_report(holder, dc::kMsgValueMissing, b->key, b->type->name);
      continue;
    }
    void* d = flsk_materialise_instance(mt, view, seg_records, seg_count, start, extra);
    // A failed instance leaves its block without data, and the load goes on with the others.
    if (d) {
      b->data = d;
      filled.push_back(b);
    }
  }
  // Notified only after the last instance, so that handlers run when all data of this load is in
  // place.
  for (DataBlock* b : filled) type_notify(0, b, arena->context, b->type, b->data);
  return result;
}

// Takes back what the load added. Data goes with its last provider and the block with its last
// reference, so blocks shared with other loads remain.
void flsk_unload(DataArena* arena, FlskLoadResult* result) {
  if (!arena || !result) return;
  for (const FlskLoadEntry& e : result->entries) {
    DataBlock* b = e.block;
    if (!b) continue;
    if (e.has_instance && b->providers > 0 && --b->providers == 0) data_block_release_data(arena, b);
    if (b->references > 0 && --b->references == 0) data_block_free(arena, b);
  }
  // Closes the gaps without changing the order, so the index stays sorted: keys 3, 5, 9 without 5
  // become 3, 9.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < arena->used; ++i)
    if (arena->index[i]->references > 0) arena->index[kept++] = arena->index[i];
  for (uint32_t i = kept; i < arena->used; ++i) arena->index[i] = nullptr;
  arena->used = kept;
  delete result;
}

}  // namespace vantor
