/*
 * Loads data files into the shared data arena and keeps a small table of optional ones in step
 * with what is on disk. data_file_load reads a file whole and returns null on failure; the table
 * functions load, keep or unload each entry.
 */
#include "game/data/data_files.h"

#include <memory>
#include <new>

#include "data/formats/data_source.h"
#include "game/data/data_constants.h"

namespace vantor {

void data_file_report_noop(const char* const*, void*) {}

FlskLoadResult* data_file_load(const char* name, FlskReportFn report, void* context) {
  std::unique_ptr<DataSource> file = data_file_open_search(name);
  if (!file) return nullptr;
  const uint64_t size = file->size();
  FlskReportHolder holder{report, context};
  // Checked before allocating; the limit of 67108864 bytes also keeps the later casts to 32 bits
  // exact.
  if (size > game_data::kDataFileLimit) {
    flsk_report(&holder, game_data::kDataFileTooLarge, name, static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(game_data::kDataFileLimit));
    return nullptr;
  }
  if (size == 0) return nullptr;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]());
  if (!buffer) return nullptr;
  // A short read would hand the loader bytes that were never read.
  if (file->read(buffer.get(), uint32_t(size)) != size) return nullptr;
  return flsk_load(data_arena_get(), buffer.get(), uint32_t(size), &holder);
}

OptionalDataFile* data_file_table() {
  static OptionalDataFile table[] = {{game_data::kOptionalDataFiles[0], nullptr}, {nullptr, nullptr}};
  return table;
}

void data_file_table_load() {
  for (OptionalDataFile* e = data_file_table(); e->name; ++e) {
    const bool present = data_file_open_search(e->name) != nullptr;
    // A non-null result marks an entry as loaded, so a present file is not loaded twice, and one
    // whose load failed is tried again on the next call.
    if (present && !e->result) {
      e->result = data_file_load(e->name, data_file_report_noop, nullptr);
    } else if (!present && e->result) {
      flsk_unload(data_arena_get(), e->result);
      e->result = nullptr;
    }
  }
}

void data_file_table_unload_all() {
  for (OptionalDataFile* e = data_file_table(); e->name; ++e) {
    if (e->result) flsk_unload(data_arena_get(), e->result);
    e->result = nullptr;
  }
}

}  // namespace vantor
