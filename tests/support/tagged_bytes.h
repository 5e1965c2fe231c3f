// Hand-made tagged byte runs for the readers of service messages: each
// value as its tag and its little-endian bytes, as the service sends it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vantor::testing {

struct TaggedBytes {
  std::vector<uint8_t> bytes;

  TaggedBytes& raw(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  TaggedBytes& tag(uint8_t t) { return raw(t, 1); }
  TaggedBytes& flag(bool v) { return tag(1).raw(v ? 1 : 0, 1); }
  TaggedBytes& u8(uint8_t v) { return tag(3).raw(v, 1); }
  TaggedBytes& u16(uint16_t v) { return tag(6).raw(v, 2); }
  TaggedBytes& i32(int32_t v) { return tag(7).raw(uint32_t(v), 4); }
  TaggedBytes& u32(uint32_t v) { return tag(8).raw(v, 4); }
  TaggedBytes& i64(int64_t v) { return tag(9).raw(uint64_t(v), 8); }
  TaggedBytes& u64(uint64_t v) { return tag(10).raw(v, 8); }
  // The characters and the terminating zero.
  TaggedBytes& text(const std::string& s) {
    tag(16);
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
    return *this;
  }
  TaggedBytes& blob(const std::vector<uint8_t>& b) {
    tag(19).u32(uint32_t(b.size()));
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  TaggedBytes& absent() { return tag(20); }
};

}  // namespace vantor::testing
