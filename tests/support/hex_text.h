// Byte runs as spaced upper-case hex ("0A FF 10"): what a byte-exact wire
// test prints when two runs differ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vantor::testing {

inline std::string hex(const uint8_t* bytes, size_t n) {
  std::string text;
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", bytes[i]);
    text += b;
  }
  return text;
}

inline std::string hex(const std::vector<uint8_t>& bytes) { return hex(bytes.data(), bytes.size()); }

// Unspaced lower-case hex ("0aff10"), as digests and test vectors are written.
inline std::string hex_lower(const uint8_t* bytes, size_t n) {
  std::string text;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", bytes[i]);
    text += b;
  }
  return text;
}

}  // namespace vantor::testing
