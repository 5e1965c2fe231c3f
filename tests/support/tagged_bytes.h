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

// The tagged values of a request, read in order; a value of the wrong tag
// stops the reader.
class TaggedReader {
 public:
  explicit TaggedReader(const std::vector<uint8_t>& bytes, size_t at = 0) : b_(bytes), at_(at) {}
  bool ok() const { return ok_; }
  bool at_end() const { return !ok_ || at_ >= b_.size() || b_[at_] == 0; }
  size_t position() const { return at_; }
  uint64_t value(uint8_t tag, int n) {
    if (!ok_ || at_ >= b_.size()) return fail();
    if (b_[at_] == 20) {
      ++at_;
      return n == 8 ? ~0ull : n == 4 ? 0xFFFFFFFFull : 0;
    }
    if (b_[at_] != tag || at_ + 1 + size_t(n) > b_.size()) return fail();
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint64_t(b_[at_ + 1 + size_t(i)]) << (8 * i);
    at_ += 1 + size_t(n);
    return v;
  }
  uint32_t u32() { return uint32_t(value(8, 4)); }
  uint64_t u64() { return value(10, 8); }
  std::string text() {
    if (!ok_ || at_ >= b_.size() || b_[at_] != 16) return fail(), std::string();
    const size_t start = ++at_;
    while (at_ < b_.size() && b_[at_] != 0) ++at_;
    if (at_ >= b_.size()) return fail(), std::string();
    return std::string(b_.begin() + long(start), b_.begin() + long(at_++));
  }
  std::vector<uint8_t> blob() {
    if (!ok_ || at_ >= b_.size() || b_[at_] != 19) return fail(), std::vector<uint8_t>();
    ++at_;
    const uint32_t n = u32();
    if (!ok_ || at_ + n > b_.size()) return fail(), std::vector<uint8_t>();
    std::vector<uint8_t> out(b_.begin() + long(at_), b_.begin() + long(at_ + n));
    at_ += n;
    return out;
  }

 private:
  uint64_t fail() {
    ok_ = false;
    return 0;
  }
  const std::vector<uint8_t>& b_;
  size_t at_;
  bool ok_ = true;
};

// A reply's result: the count, its second count when there are rows, then
// the rows' tagged bytes.
inline std::vector<uint8_t> tagged_result(uint32_t count, const std::vector<uint8_t>& rows) {
  TaggedBytes t;
  t.u32(count);
  if (count != 0) t.u32(0);
  t.bytes.insert(t.bytes.end(), rows.begin(), rows.end());
  return t.bytes;
}

}  // namespace vantor::testing
