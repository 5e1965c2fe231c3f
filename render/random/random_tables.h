// The random set-ups' global record tables: three tables of records with
// their counter words, and the setting word the set-ups start from.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

struct RandomTables {
  std::vector<uint32_t> tables[3];
  int32_t counters[4] = {};
  int32_t setting = 0;
};

RandomTables& random_tables();
// Clears the three tables and the four counters; the setting word is 8.
void random_tables_reset();

}  // namespace vantor
