/*
 * Loads one named entry of an XTLO archive into memory and answers lookups from it. Opening reads
 * a 16-byte header, then a directory with the entry list and a name table, then the block of items
 * the chosen entry points to. A caller turns a name into an id with the name table, and an id into
 * an item with the item table. Table offsets are checked while opening, so the lookups read the
 * tables without testing them again. Pointers into the blocks die with the next reset or open.
 */
#include "data/formats/xtlo.h"

#include <cstring>
#include <new>

#include "data/constants.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace dc = data_constants;

namespace {

constexpr uint32_t kEntrySize = 24;
constexpr uint8_t kDefaultItem[16] = {};

char fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Entry names hold at most 16 bytes; one without a NUL ends at 16.
bool entry_name_equal(const uint8_t* stored, const char* wanted) {
  // A mismatch ends the loop at the NUL of the shorter name, so wanted is not read past its end.
  // After 16 equal characters wanted must end as well.
  for (size_t i = 0; i < 16; ++i) {
    const char a = fold(char(stored[i])), b = fold(wanted[i]);
    if (a != b) return false;
    if (a == 0) return true;
  }
  return wanted[16] == 0;
}

bool has_nul(const uint8_t* block, uint32_t size, uint64_t at) {
  // Testing the position first keeps size - at from wrapping.
  return at < size && std::memchr(block + at, 0, size - at) != nullptr;
}

// Checks that a table view and every offset it holds lie inside the block.
bool table_fits(const XtloTableView& v, const uint8_t* block, uint32_t size, bool names) {
  if (v.outside) return false;
  if (v.count <= 0) return true;
  // The sums are taken in 64 bits because offsets from the file could wrap in 32 bits and pass the
  // test.
  if (uint64_t(v.entries) + uint64_t(v.count) * 8 > size) return false;
  for (int32_t i = 0; i < v.count; ++i) {
    const uint64_t target = uint64_t(v.base) + load_be32(block + v.entries + 8u * i + 4);
    if (names ? !has_nul(block, size, target) : target >= size) return false;
  }
  return true;
}

// Unlike entry names, these compare with case, as unsigned bytes. The name table must be sorted in
// this same order for xtlo_find_id to work.
int compare_names(const uint8_t* stored, const char* wanted) {
  const auto* w = reinterpret_cast<const uint8_t*>(wanted);
  size_t i = 0;
  while (stored[i] && stored[i] == w[i]) ++i;
  return int(stored[i]) - int(w[i]);
}

}  // namespace

void xtlo_archive_init(XtloArchive* a) { *a = XtloArchive{}; }

void xtlo_archive_reset(XtloArchive* a) { *a = XtloArchive{}; }

// Offsets count from the table itself: a table at 100 whose second word is 8 has its entries at
// 108 and its base at 100, and an entry offset of 40 then leads to 140.
void xtlo_table_view_init(XtloTableView* v, const uint8_t* block, uint32_t block_size, uint32_t table) {
  *v = XtloTableView{};
  if (uint64_t(table) + 8 > block_size) {
    v->outside = true;
    return;
  }
  v->count = int32_t(load_be32(block + table));
  const uint64_t entries = uint64_t(table) + load_be32(block + table + 4);
  if (entries > block_size) {
    // A table without entries may point anywhere, so it reads as empty and not as outside.
    v->outside = v->count > 0;
    v->count = 0;
    return;
  }
  v->entries = uint32_t(entries);
  v->base = table;
}

std::unique_ptr<uint8_t[]> xtlo_load_block(DataSource& file, uint32_t offset, uint32_t size) {
  // The size can come straight from the file, so it is capped before memory is asked for.
  if (size > dc::kXtloMaxBlock) return nullptr;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size ? size : 1]);
  if (!block) return nullptr;
  if (!file.seek(offset)) return nullptr;
  if (file.read(block.get(), size) != size) return nullptr;
  return block;
}

bool xtlo_archive_open_source(XtloArchive* a, DataSource& file, const char* entry_name) {
  xtlo_archive_reset(a);
  uint8_t header[16];
  if (!file.seek(0) || file.read(header, 16) != 16) return false;
  if (std::memcmp(header, "XTLO", 4) != 0 || load_be32(header + 4) != 1) return false;
  const uint32_t dir_offset = load_be32(header + 8), dir_size = load_be32(header + 12);
  std::unique_ptr<uint8_t[]> dir = xtlo_load_block(file, dir_offset, dir_size);
  if (!dir || dir_size < 12) return false;
  const uint8_t* d = dir.get();
  const uint32_t entry_table = load_be32(d), entry_count = load_be32(d + 4), name_table = load_be32(d + 8);
  // In 32 bits a count of 178956971 times 24 would wrap to 8 and pass; the 64-bit product does
  // not.
  if (uint64_t(entry_table) + uint64_t(entry_count) * kEntrySize > dir_size) return false;
  XtloTableView names;
  xtlo_table_view_init(&names, d, dir_size, name_table);
  if (!table_fits(names, d, dir_size, true)) return false;
  a->directory = std::move(dir);
  a->directory_size = dir_size;
  a->directory_loaded = true;
  a->entry_table = entry_table;
  a->entry_count = entry_count;
  a->names = names;

  // From here on a failure leaves the directory and names loaded without items: xtlo_find_id still
  // answers, and xtlo_find_item gives the default item.
  const uint8_t* entry = xtlo_find_entry(a, entry_name);
  if (!entry) return false;
  const uint32_t block_offset = load_be32(entry + 16), block_size = load_be32(entry + 20);
  std::unique_ptr<uint8_t[]> items = xtlo_load_block(file, block_offset, block_size);
  if (!items || block_size < 8) return false;
  XtloTableView view;
  xtlo_table_view_init(&view, items.get(), block_size, 0);
  if (!table_fits(view, items.get(), block_size, false)) return false;
  a->items = std::move(items);
  a->items_size = block_size;
  a->item_table = view;
  return true;
}

bool xtlo_archive_open(XtloArchive* a, const char* file_name, const char* entry_name) {
  xtlo_archive_reset(a);
  std::unique_ptr<DataSource> file = data_file_open_search(file_name);
  if (!file) return false;
  return xtlo_archive_open_source(a, *file, entry_name);  // the file closes on return
}

const uint8_t* xtlo_find_entry(const XtloArchive* a, const char* entry_name) {
  if (!a->directory_loaded || !entry_name || a->entry_count == 0) return nullptr;
  for (uint32_t i = 0; i < a->entry_count; ++i) {
    const uint8_t* e = a->directory.get() + a->entry_table + uint64_t(kEntrySize) * i;
    if (entry_name_equal(e, entry_name)) return e;
  }
  return nullptr;
}

uint32_t xtlo_find_id(const XtloArchive* a, const char* name) {
  const XtloTableView& v = a->names;
  if (!name || v.count <= 0 || !a->directory_loaded) return 0;
  const uint8_t* d = a->directory.get();
  uint32_t lo = 0, hi = uint32_t(v.count);
  while (lo < hi) {
    // The sum cannot overflow, as the count is at most 2^31 - 1. A match stays within lo up to but
    // not including hi: with five names the first probe is 2, and a smaller name leaves 0 and 1.
    const uint32_t mid = (lo + hi) / 2;
    const uint8_t* e = d + v.entries + 8u * mid;
    const int c = compare_names(d + v.base + load_be32(e + 4), name);
    if (c < 0) lo = mid + 1;
    else if (c == 0) return load_be32(e);
    else hi = mid;
  }
  return 0;
}

// The keys must ascend as unsigned numbers, since the search drops half the range at each probe.
const uint8_t* xtlo_find_item(const XtloArchive* a, uint32_t id) {
  const XtloTableView& v = a->item_table;
  if (v.count <= 0 || !a->items) return kDefaultItem;
  const uint8_t* b = a->items.get();
  uint32_t lo = 0, hi = uint32_t(v.count);
  while (lo < hi) {
    const uint32_t mid = (lo + hi) / 2;
    const uint8_t* e = b + v.entries + 8u * mid;
    const uint32_t key = load_be32(e);
    if (key < id) lo = mid + 1;
    else if (key == id) return b + v.base + load_be32(e + 4);
    else hi = mid;
  }
  return kDefaultItem;
}

const uint8_t* xtlo_default_item() { return kDefaultItem; }

}  // namespace vantor
