// Font descriptors as they come from the font files, made into a bitmap
// font's glyphs and laid out with texts: every character gets a glyph (its
// own, the '*' copy or the empty substitute), with the glyph cache on and
// off, and no read outside the descriptor or the text.
//
// Input: one flag byte (bit 0: cache off), the descriptor text up to the
// first zero byte, then the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/font_descriptor.h"
#include "fuzz/fuzz_check.h"
#include "ui/text/bitmap_font.h"
#include "ui/constants.h"

namespace {

using namespace vantor;
using vantor::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char* rest = reinterpret_cast<const char*>(data + 1);
  const size_t n = size - 1;
  const size_t split = std::find(rest, rest + n, '\0') - rest;
  const std::string text(rest + std::min(split + 1, n), rest + n);

  FontDefinition definition;
  definition.name = "fuzz";
  // No file of this name: the descriptor comes from the input instead.
  BitmapFont font("fuzz/none.fnt", definition);
  font_descriptor_parse(&font.descriptor, rest, split, "fuzz.fnt");
  if (font.descriptor.glyphs.count(ui_constants::kSubstituteGlyph) != 0)
    font_glyph_create(&font, ui_constants::kSubstituteGlyph);

  glyph_cache_off = data[0] & 1;
  std::vector<Glyph*> out;
  font.layout(&out, text.c_str(), 1, -1);
  for (Glyph* g : out) check(g != nullptr);
  const size_t whole = out.size();
  out.clear();
  font.layout(&out, text.c_str(), 1, int32_t(data[0] >> 1));
  // A cut text ends in three dots. A cut between a tag's '~' and its '<'
  // shows the '~' where the whole tag gave nothing: one run more.
  check(out.size() <= whole + 4);
  check(out.size() <= size_t(data[0] >> 1) + 3);
  for (const auto& [code, glyph] : font.descriptor.glyphs) check(font.glyph_of(code) != nullptr);
  glyph_cache_off = 0;
  return 0;
}
