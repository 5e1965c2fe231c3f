// Checksums and string keys: the reflected CRC-32, the CRC-16, the 65599
// string hash that keys named look-ups and the 31 hash of text keys.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

class MessageHandler;

// Reflected CRC-32 (polynomial 0xEDB88320, initial and final 0xFFFFFFFF),
// zlib's crc32; 0 for an empty range.
uint32_t crc32_compute(const void* data, uint32_t count);

// Continues a finished CRC-32 over more bytes: crc32_update(crc32_compute(a),
// b) is the CRC-32 of a followed by b, and crc32_update(0, ...) starts one.
uint32_t crc32_update(uint32_t crc, const void* data, size_t count);

// The same CRC over a zero-terminated text; 0 for a null or empty text.
uint32_t crc32_string(const char* text);

// Most-significant-bit-first CRC-16 (polynomial 0x1021) from 0x1D0F, no final
// complement.
uint16_t crc16_compute(const void* data, uint32_t count);

// h = h * 65599 + byte over the text up to its terminator.
uint32_t hash_string_65599(const char* text);

// h = h * 31 + byte, each byte taken as a signed 8-bit value, with 32-bit
// wrap-around: the key of the localised texts. 0 for a null or empty text.
// The result is also stored through out when out is not null.
uint32_t string_hash31(uint32_t* out, const char* text);
uint32_t string_hash31(const char* text);
// The same formula over the first length bytes.
uint32_t string_hash31_n(const char* text, size_t length);

// The name key: the complement of crc32_string, so 0xFFFFFFFF for an empty name.
uint32_t name_key(const char* text);

// The key a handler is filed under: the 65599 hash of its name, which it keeps.
void handler_key_get(uint32_t* out, const MessageHandler* handler);

}  // namespace vantor
