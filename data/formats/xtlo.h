// "XTLO" keyed-item archives: one selected block of items and the shared
// name table, both looked up by binary search.
#pragma once

#include <cstdint>
#include <memory>

#include "data/formats/data_source.h"

namespace vantor {

struct XtloTableView {
  int32_t count = 0;
  uint32_t entries = 0;  // offset of the 8-byte entries in the owning block
  uint32_t base = 0;     // offset the entries' offsets count from
  bool outside = false;  // the table does not lie inside its block
};

struct XtloArchive {
  std::unique_ptr<uint8_t[]> directory;
  std::unique_ptr<uint8_t[]> items;
  uint32_t directory_size = 0;
  uint32_t items_size = 0;
  bool directory_loaded = false;
  uint32_t entry_table = 0;
  uint32_t entry_count = 0;
  XtloTableView names;
  XtloTableView item_table;
};

void xtlo_archive_init(XtloArchive* archive);
void xtlo_archive_reset(XtloArchive* archive);
// Opens the file through the data search roots.
bool xtlo_archive_open(XtloArchive* archive, const char* file_name, const char* entry_name);
bool xtlo_archive_open_source(XtloArchive* archive, DataSource& file, const char* entry_name);
std::unique_ptr<uint8_t[]> xtlo_load_block(DataSource& file, uint32_t offset, uint32_t size);
// The 24-byte entry, or null.
const uint8_t* xtlo_find_entry(const XtloArchive* archive, const char* entry_name);
uint32_t xtlo_find_id(const XtloArchive* archive, const char* name);
// The item, or the default item when the id is absent.
const uint8_t* xtlo_find_item(const XtloArchive* archive, uint32_t id);
const uint8_t* xtlo_default_item();
void xtlo_table_view_init(XtloTableView* view, const uint8_t* block, uint32_t block_size, uint32_t table);

}  // namespace vantor
