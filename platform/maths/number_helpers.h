// Small number helpers the screens and the number formatting share:
// interpolation between two counters, the decimal magnitude of a value, the
// signed high half of a word, and masks over 64-bit words in which each bit
// stands for a group of four consecutive units (bit 0 the most significant,
// bit g units 4g to 4g + 3, so one word covers units 0 to 255).
#pragma once

#include <cstdint>

namespace vantor {

// b once t reaches 1 (or is NaN), a below 0, else a plus t times the
// unsigned difference, truncated and never past b. a above b wraps the
// difference, and the clamp to b applies.
uint64_t lerp_u64(uint64_t a, uint64_t b, double t);
// The number of decimal digits of v less one: 0 for 0 to 9, 19 from 10^19.
uint32_t u64_decimal_magnitude(uint64_t v);
// The upper 16 bits as a signed number.
int32_t high_half_s16(uint32_t x);
// The bits of the groups that units start to start + count - 1 fall in; 0
// when the first group lies past the word. A count of 0 selects every group
// from the start's to the last.
uint64_t group_mask(uint32_t start, uint32_t count);
void group_mask_clear(uint64_t* word, uint32_t start, uint32_t count);
void group_mask_set(uint64_t* word, uint32_t start, uint32_t count);
// Toward zero, saturating at the 32-bit bounds; NaN gives the lowest value.
int32_t float_to_s32_saturate(double v);

}  // namespace vantor
