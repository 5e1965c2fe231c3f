// The network library's 64-bit value object: an interface table and the value.
#pragma once

#include <cstdint>

namespace vantor {

class NetValue64 {
 public:
  NetValue64() = default;
  explicit NetValue64(uint64_t v) : value(v) {}
  NetValue64(const NetValue64& other) = default;
  NetValue64& operator=(const NetValue64& other) = default;
  virtual ~NetValue64() = default;

  uint64_t value = 0;
};

}  // namespace vantor
