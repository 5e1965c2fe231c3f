// The fuzzed input handed out in order, zeros once it runs out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::fuzz {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  void fill(void* out, size_t n) {
    auto* o = static_cast<uint8_t*>(out);
    for (size_t i = 0; i < n; ++i) o[i] = at_ < size_ ? data_[at_++] : 0;
  }
  uint8_t byte() {
    uint8_t b = 0;
    fill(&b, 1);
    return b;
  }
  template <typename T>
  T value() {
    T v{};
    fill(&v, sizeof v);
    return v;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace vantor::fuzz
