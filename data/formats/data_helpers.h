// Small routines of the data-file code: the byte scrambler of version 2 table
// files and its inverse, the data CRC-32 routines and member-kind mapping.
#pragma once

#include <cstdint>

namespace vantor {

// Writes length - 1 unscrambled bytes and a NUL at destination[length - 1].
void byte_unscramble(uint8_t* destination, const uint8_t* source, int64_t length);
void byte_scramble(uint8_t* buffer, int64_t length);

// Continue a CRC without inversion / the complete CRC-32 (core's table).
uint32_t data_crc32_update(uint32_t crc, const void* data, int64_t length);
uint32_t data_crc32_compute(const void* data, int64_t length);

// 1 for pointers (member kind 4), 2 for handles (5), else 0.
uint32_t storage_kind_for_member_kind(uint32_t member_kind);

void word_clear(uint32_t* address);
void data_empty_op_a();
void data_empty_op_b();

}  // namespace vantor
