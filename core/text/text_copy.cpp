#include "core/text/text_copy.h"

#include <cstring>

namespace vantor {

void str_copy_trunc128(char* out, const char* text) {
  if (out == nullptr) return;
  size_t n = 0;
  if (text != nullptr)
    while (n + 1 < kText128 && text[n] != '\0') ++n;
  if (n > 0) std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace vantor
