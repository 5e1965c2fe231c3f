// Parses arbitrary bytes as a bitmap-font descriptor: every handler stays
// inside its line, and every glyph stored is listed among the characters.
#include <cstddef>
#include <cstdint>

#include "core/text/font_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::FontDescriptor descriptor;
  vantor::font_descriptor_parse(&descriptor, reinterpret_cast<const char*>(data), size, "fonts/sample.fnt");
  if (descriptor.glyphs.size() != descriptor.chars.size()) __builtin_trap();
  for (const auto& [id, glyph] : descriptor.glyphs)
    if (glyph.id != id || descriptor.chars.count(id) == 0) __builtin_trap();
  return 0;
}
