/*
 * Resets the marker count and clears word records in place, without freeing anything.
 */
#include "frontend/model/front_services.h"

namespace vantor {

uint32_t marker_list_count = 0;

void marker_list_clear() { marker_list_count = 0; }

void record_words_reset(WordRecord* record) {
  for (uint32_t& w : record->words) w = 0;
  record->flag = 0;
}

}  // namespace vantor
