/*
 * Holds the single game object, builds the default start-up block, and answers indexed reads from
 * constant tables. The object has static storage, so the pointer from game_object_get is never
 * null and must not be deleted.
 */
#include "game/flow/game_object.h"

#include "game/flow/constants.h"

#include <iterator>

namespace vantor {

namespace fc = flow_constants;

namespace {
GameObject g_game_object;

template <typename T, size_t N>
T table_at(const T (&table)[N], int i) {
  // The sign is tested before the cast, since -1 as size_t would be huge. For a table of 4, index
  // 3 gives the last element, while 4 and -1 give zero.
  return (i >= 0 && size_t(i) < N) ? table[i] : T{};
}
}  // namespace

StartupBlock startup_block_default() {
  StartupBlock b;
  b.startup_word0 = 0;
  b.display_mode = fc::kDisplayMode;
  b.variant_word = fc::kVariantWord;
  b.option_word = fc::kOptionWord;
  b.scale = fc::kSharedOne;
  b.direct_start = 0;
  b.startup_byte = fc::kStartupByte;
  b.output_width = fc::kOutputWidth;
  b.output_height = fc::kOutputHeight;
  b.draw_mode = fc::kDrawMode;
  return b;
}

GameObject* game_object_get() { return &g_game_object; }

uint32_t game_object_option_set(uint32_t v) {
  g_game_object.option_word = v;
  return v;
}

float game_object_float_at(int i) { return table_at(fc::kGameFloatTable, i); }
uint32_t lookup_word_a_get(int i) { return table_at(fc::kLookupWordsA, i); }
uint32_t lookup_word_b_get(int i) { return table_at(fc::kLookupWordsB, i); }
uint32_t lookup_word_c_get(int i) { return table_at(fc::kLookupWordsC, i); }

}  // namespace vantor
