// Loading whole data files into the program's data arena, and the table of
// optional data files kept in line with what the data roots hold.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"

namespace vantor {

struct OptionalDataFile {
  const char* name;
  FlskLoadResult* result;
};

// The load result, or null when the file cannot be opened or fully read,
// or the loader refuses it.
FlskLoadResult* data_file_load(const char* name, FlskReportFn report, void* context);
void data_file_table_load();
void data_file_report_noop(const char* const* message, void* context);
// The optional table (ended by a null name) and a way to drop what it loaded.
OptionalDataFile* data_file_table();
void data_file_table_unload_all();

}  // namespace vantor
