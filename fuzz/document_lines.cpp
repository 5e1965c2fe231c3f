// Reads arbitrary bytes as the scrolling document: every line has a known
// kind and a text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/screens/document_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  vantor::DocumentWalker walker;
  vantor::document_load_text(&walker, text.c_str());
  for (const vantor::DocumentLine& line : vantor::document_lines)
    if (line.kind > 6 || line.text == nullptr) __builtin_trap();
  return 0;
}
