/*
 * Computes checksums and text keys; the CRC-32 functions all end in zlib, while the CRC-16 uses a
 * table built at compile time.
 */
#include "core/objects/hashes.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "core/shared/message_handler.h"

namespace vantor {

namespace {

constexpr std::array<uint16_t, 256> make_crc16_table() {
  std::array<uint16_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint16_t c = uint16_t(i << 8);
    // Shifts out one bit per round; for i = 1 the top bit is set only in the last round, giving
    // 0x1021.
    for (int k = 0; k < 8; ++k) c = (c & 0x8000) ? uint16_t((c << 1) ^ 0x1021) : uint16_t(c << 1);
    t[i] = c;
  }
  return t;
}

constexpr auto kCrc16Table = make_crc16_table();

}  // namespace

uint32_t crc32_compute(const void* data, uint32_t count) {
  if (count == 0) return 0;
  return crc32_update(0, data, count);
}

uint32_t crc32_update(uint32_t crc, const void* data, size_t count) {
  if (count == 0) return crc;
  // zlib applies the initial and final complement itself, which is why a finished value can be
  // passed back in.
  return uint32_t(::crc32_z(crc, static_cast<const Bytef*>(data), count));
}

uint32_t crc32_string(const char* text) {
  if (!text || !*text) return 0;
  return crc32_update(0, text, std::strlen(text));
}

uint16_t crc16_compute(const void* data, uint32_t count) {
  auto* p = static_cast<const uint8_t*>(data);
  uint16_t c = 0x1D0F;
  for (uint32_t i = 0; i < count; ++i) c = uint16_t((c << 8) ^ kCrc16Table[((c >> 8) ^ p[i]) & 0xFF]);
  return c;
}

uint32_t hash_string_65599(const char* text) {
  uint32_t h = 0;
  // The text must not be null, unlike in crc32_string.
  for (auto* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) h = h * 65599u + *p;
  return h;
}

uint32_t string_hash31_n(const char* text, size_t length) {
  uint32_t h = 0;
  if (text == nullptr) return h;
  // The explicit signed char gives the same key whatever the platform's plain char is: byte 0xE9
  // adds -23. "ab" gives 97 * 31 + 98 = 3105.
  for (size_t i = 0; i < length; ++i) h = h * 31u + uint32_t(int32_t(static_cast<signed char>(text[i])));
  return h;
}

uint32_t string_hash31(const char* text) { return text ? string_hash31_n(text, std::strlen(text)) : 0; }

uint32_t string_hash31(uint32_t* out, const char* text) {
  const uint32_t h = string_hash31(text);
  if (out != nullptr) *out = h;
  return h;
}

uint32_t name_key(const char* text) { return ~crc32_string(text); }

void handler_key_get(uint32_t* out, const MessageHandler* handler) { *out = handler->type_key; }

}  // namespace vantor
