/*
 * Checks a big-endian table file held in memory before a loader follows the indexes and offsets in
 * it. The header gives an {offset, count} pair per table; flsk_resolve_table turns a pair into a
 * pointer once the table fits, and flsk_validate then walks the records. Types are checked first,
 * because bases, members, objects and segments refer to them by index. Child records carry no back
 * link: a parent states a count and takes the next run, so the running totals must end exactly at
 * the table counts.
 */
#include "data/formats/flsk.h"

#include <cstring>

#include "data/formats/type_registry.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace {

constexpr uint32_t kTypeRec = 12, kBaseRec = 4, kMemberRec = 8, kObjectRec = 8, kInstanceRec = 16,
                   kSegmentRec = 6;

// members and bases are counts, not indexes: a type's runs start where those of the type before it
// ended.
struct FileType {
  uint16_t name, members, bases, kind, code, size;
};
FileType read_type(const uint8_t* p) {
  return {load_be16(p), load_be16(p + 2), load_be16(p + 4), load_be16(p + 6), load_be16(p + 8), load_be16(p + 10)};
}

uint64_t round4(uint64_t v) { return (v + 3) & ~uint64_t(3); }

}  // namespace

// Reads the header unchecked, so the buffer must already be known to hold kFlskHeaderSize bytes.
FlskPair flsk_header_pair(const BufferView& view, FlskTable table) {
  return {load_be32(view.begin + table), load_be32(view.begin + table + 4)};
}

const uint8_t* flsk_resolve_table(const BufferView& view, FlskPair pair, uint32_t element_size) {
  if (pair.offset % 4 != 0) return nullptr;
  // Caps a table at 1 GiB: with 12-byte records the count may reach 89478485. element_size must
  // not be 0.
  if (pair.count > 0x40000000u / element_size) return nullptr;
  const uint64_t table_end = uint64_t(pair.offset) + uint64_t(pair.count) * element_size;
  if (table_end > 0xFFFFFFFFu) return nullptr;
  const uint64_t length = view.length();
  // An empty table still needs an offset within the buffer or at its end, and then yields a
  // non-null pointer.
  if (length < pair.offset || length < table_end) return nullptr;
  return view.begin + pair.offset;
}

int flsk_validate(const BufferView& view) {
  if (!view.begin || view.end < view.begin || view.length() < kFlskHeaderSize) return kFlskNotFlsk;
  if (std::memcmp(view.begin, "FLSK", 4) != 0) return kFlskNotFlsk;
  const uint32_t version = load_be32(view.begin + 4);
  if (version != 1 && version != 2) return kFlskBadVersion;

  const FlskPair tp = flsk_header_pair(view, kFlskTypes), bp = flsk_header_pair(view, kFlskBases),
                 mp = flsk_header_pair(view, kFlskMembers), np = flsk_header_pair(view, kFlskNames),
                 op = flsk_header_pair(view, kFlskObjects), ip = flsk_header_pair(view, kFlskInstances),
                 sp = flsk_header_pair(view, kFlskSegments), dp = flsk_header_pair(view, kFlskData);
  const uint8_t* types = flsk_resolve_table(view, tp, kTypeRec);
  const uint8_t* bases = flsk_resolve_table(view, bp, kBaseRec);
  const uint8_t* members = flsk_resolve_table(view, mp, kMemberRec);
  const uint8_t* objects = flsk_resolve_table(view, op, kObjectRec);
  const uint8_t* instances = flsk_resolve_table(view, ip, kInstanceRec);
  const uint8_t* segments = flsk_resolve_table(view, sp, kSegmentRec);
  const uint8_t* names = flsk_resolve_table(view, np, 1);
  const uint8_t* data = flsk_resolve_table(view, dp, 1);
  if (!types || !bases || !members || !objects || !instances || !segments || !names || !data)
    return kFlskDamaged;
  // Names are read up to their NUL: a plain pool must end in one.
  if (version == 1 && np.count > 0 && names[np.count - 1] != 0) return kFlskDamaged;

  for (uint32_t i = 0; i < tp.count; ++i) {
    const FileType t = read_type(types + kTypeRec * i);
    if (t.name >= np.count) return kFlskDamaged;
    if (t.kind > 3) return kFlskDamaged;
    if (t.kind != 0 && t.code != 0) return kFlskDamaged;
    // Only kind 0 carries a code, and it has no members; a width of 0 leaves the declared size
    // unchecked.
    if (t.kind == 0) {
      if (t.code < 1 || t.code > 16 || t.members != 0) return kFlskDamaged;
      // The converters read fixed widths by code: the declared size must match.
      const uint32_t width = primitive_file_width(t.code);
      if (width != 0 && t.size != width) return kFlskDamaged;
    }
    // Kinds 1 and 2 are stored as one 32-bit word, whatever the program uses in memory.
    if ((t.kind == 1 || t.kind == 2) && t.size != 4) return kFlskDamaged;
    if (t.kind <= 2 && t.bases != 0) return kFlskDamaged;
  }

  // Every type record has passed the first loop, so a base or member may refer to a type later in
  // the table.
  uint64_t next_base = 0, next_member = 0;
  for (uint32_t i = 0; i < tp.count; ++i) {
    const FileType t = read_type(types + kTypeRec * i);
    for (uint32_t b = 0; b < t.bases; ++b) {
      const uint64_t bi = next_base + b;
      if (bi >= bp.count) return kFlskDamaged;
      const uint8_t* r = bases + kBaseRec * bi;
      const uint16_t bt = load_be16(r), off = load_be16(r + 2);
      if (bt >= tp.count) return kFlskDamaged;
      const FileType base = read_type(types + kTypeRec * bt);
      if (base.kind != 3) return kFlskDamaged;
      // The whole base must lie inside the type: in a type of size 16, a base of size 8 fits at
      // offset 8 but not at 12.
      if (off > t.size || uint32_t(off) + base.size > t.size) return kFlskDamaged;
    }
    for (uint32_t m = 0; m < t.members; ++m) {
      const uint64_t mi = next_member + m;
      if (mi >= mp.count) return kFlskDamaged;
      const uint8_t* r = members + kMemberRec * mi;
      const uint16_t name = load_be16(r), mt = load_be16(r + 2), off = load_be16(r + 4);
      const uint8_t kind = r[6], array = r[7];
      if (name >= np.count || kind > 6) return kFlskDamaged;
      if (t.kind == 1 || t.kind == 2) {
        // Members of kinds 1 and 2 are named constants, so they have no type, offset or array
        // flag.
        if (mt != kFlskNone16 || off != 0 || kind != 6 || array != 0) return kFlskDamaged;
      } else if (t.kind == 3) {
        if (mt >= tp.count || off > t.size || kind == 6) return kFlskDamaged;
        const FileType member_type = read_type(types + kTypeRec * mt);
        // An array member is an 8-byte reference whatever its element type; kinds 4 and 5 take 4
        // bytes.
        const uint32_t occupied = array ? 8 : (kind <= 3 ? member_type.size : 4);
        if (uint32_t(off) + occupied > t.size) return kFlskDamaged;
        // Indexed by member kind, which is 0 to 5 here because 6 was refused above; kinds 3, 4 and
        // 5 all need a type of kind 3.
        static constexpr uint16_t kWanted[6] = {0, 1, 2, 3, 3, 3};
        if (member_type.kind != kWanted[kind]) return kFlskDamaged;
      }
    }
    next_base += t.bases;
    next_member += t.members;
  }
  if (next_base != bp.count || next_member != mp.count) return kFlskDamaged;

  // Starting from 0 with a strict comparison refuses key 0, duplicates and unsorted keys.
  uint32_t last_key = 0;
  for (uint32_t i = 0; i < op.count; ++i) {
    const uint8_t* r = objects + kObjectRec * i;
    const uint32_t key = load_be32(r);
    if (key <= last_key) return kFlskDamaged;
    last_key = key;
    if (load_be16(r + 4) >= tp.count) return kFlskDamaged;
    const uint16_t inst = load_be16(r + 6);
    if (inst != kFlskNone16 && inst >= ip.count) return kFlskDamaged;
  }

  uint64_t next_segment = 0, position = 0;
  for (uint32_t i = 0; i < ip.count; ++i) {
    const uint8_t* r = instances + kInstanceRec * i;
    const uint32_t object = load_be32(r), seg_count = load_be32(r + 4), fixed = load_be32(r + 8),
                   extra = load_be32(r + 12);
    // The loader looks at an instance's first segment without checking the count, so there must be
    // one.
    if (object >= op.count || seg_count == 0) return kFlskDamaged;
    uint64_t size = 0;
    for (uint32_t s = 0; s < seg_count; ++s) {
      if (next_segment >= sp.count) return kFlskDamaged;
      const uint8_t* sr = segments + kSegmentRec * next_segment++;
      const uint16_t st = load_be16(sr), count = load_be16(sr + 2), kind = load_be16(sr + 4);
      if (st >= tp.count || kind > 2) return kFlskDamaged;
      const FileType seg_type = read_type(types + kTypeRec * st);
      // Each segment is padded to 4 bytes: three elements of 6 bytes take 18, so the next segment
      // starts 20 bytes on.
      size = round4(size + uint64_t(flsk_segment_element_size(kind, seg_type.size)) * count);
      if (size > 0xFFFFFFFFu) return kFlskDamaged;
    }
    if (size != fixed) return kFlskDamaged;
    position += fixed;
    if (position > dp.count) return kFlskDamaged;
    position += extra;
    if (position > dp.count) return kFlskDamaged;
  }
  // Leftover segments or data bytes count as damage too.
  if (next_segment != sp.count || position != dp.count) return kFlskDamaged;
  return kFlskValid;
}

}  // namespace vantor
