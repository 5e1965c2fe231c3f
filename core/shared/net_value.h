// Small polymorphic values that the online services and the network library
// exchange: an interface base with only its operation table, and the 64-bit
// identifier value. Their byte-buffer codecs live with the network library.
#pragma once

#include <cstdint>

namespace vantor {

class RefInterface {
 public:
  RefInterface() = default;
  RefInterface(const RefInterface&) = default;
  RefInterface& operator=(const RefInterface&) = default;
  virtual ~RefInterface() = default;
  // The object's size in bytes as the wire records count it.
  virtual uint32_t value_size() const { return 4; }
};

class NetValue64 : public RefInterface {
 public:
  NetValue64() = default;
  explicit NetValue64(uint64_t v) : value(v) {}
  NetValue64(const NetValue64& other) = default;
  NetValue64& operator=(const NetValue64& other) = default;
  ~NetValue64() override = default;
  // A table word and the eight bytes.
  uint32_t value_size() const override { return 12; }

  uint64_t value = 0;
};

}  // namespace vantor
