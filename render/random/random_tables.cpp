/*
 * Holds one shared set of record tables, built on first use; a reset empties it in place, so
 * references to it stay good.
 */
#include "render/random/random_tables.h"

#include "render/constants.h"

namespace vantor {

RandomTables& random_tables() {
  static RandomTables tables;
  return tables;
}

void random_tables_reset() {
  RandomTables& t = random_tables();
  for (auto& table : t.tables) table.clear();
  for (int32_t& counter : t.counters) counter = 0;
  t.setting = render_constants::kRandomTablesSetting;
}

}  // namespace vantor
