// The MD5 message digest of RFC 1321, with the 32-digit hexadecimal form the
// request builders use. The block transform is LibTomCrypt's.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

struct Md5Context {
  uint32_t state[4];
  uint32_t count[2];  // input bits, low word first
  uint8_t buffer[64];
  uint8_t digest[16];
  char hex[33];
};

// Starts, feeds and finishes a digest; returns context->hex.
const char* md5_compute_hex(Md5Context* context, const void* data, uint32_t length);
void md5_update(Md5Context* context, const void* data, uint32_t length);
void md5_transform(uint32_t state[4], const uint8_t block[64]);
// Pads, writes digest and hex, then clears state, count and buffer.
void md5_final(Md5Context* context);
void md5_digest_hex(Md5Context* context);
// MD5 of a zero-terminated text, as 32 hexadecimal digits.
void md5_hex_string(const char* text, std::string* out);

}  // namespace vantor
