// Feeds arbitrary replies to the reply reader: the first two bytes choose the
// length it is given (negative, zero or up to the rest), the rest is the text
// in a buffer of exactly its size with no terminator.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "data/requests/request_module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int16_t chosen = int16_t(uint16_t(data[0]) | uint16_t(data[1]) << 8);
  const size_t rest = size - 2;
  auto text = std::make_unique<char[]>(rest ? rest : 1);
  if (rest) std::memcpy(text.get(), data + 2, rest);
  int32_t length = chosen;
  if (chosen > 0) length = int32_t(size_t(chosen) % (rest + 1));
  int32_t out = 0x5A5A5A5A;
  vantor::reply_int_read(&out, rest ? text.get() : nullptr, length);
  return 0;
}
