// Small text and time services of the screens: the two duration texts, the
// message ids of the 18-entry name list and the UI's interpolation.
#pragma once

#include <cstdint>

namespace vantor {

// Hours, minutes and seconds into the formatter's own 32-byte buffer, which
// the next call overwrites.
const char* format_duration_hms(uint32_t seconds);
// Minutes (below an hour) and seconds into a second buffer of its own.
const char* format_duration_ms(uint32_t seconds);
// 308 + n for n 0..17, else 0.
uint32_t message_id_for_slot18(uint32_t n);
// a + (b - a) * t in single precision, the product and sum fused.
float float_lerp(float t, float a, float b);

}  // namespace vantor
