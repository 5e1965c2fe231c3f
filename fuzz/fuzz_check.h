// The fuzz targets' one way to fail: a trap the fuzzer reports as a crash
// with the input that made it.
#pragma once

namespace vantor::fuzz {

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace vantor::fuzz
