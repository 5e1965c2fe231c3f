// Two small program-wide services of the front end: the marker list's count,
// which the game flow clears, and the reset of a record of twelve words and
// a byte that keeps its first word.
#pragma once

#include <cstdint>

namespace vantor {

// The entries of the program-wide marker list, one shape drawn for each.
extern uint32_t marker_list_count;
void marker_list_clear();

struct WordRecord {
  uint32_t first = 0;
  uint32_t words[11] = {};
  uint8_t flag = 0;
};
// Clears the eleven words after the first and the byte after them.
void record_words_reset(WordRecord* record);

}  // namespace vantor
