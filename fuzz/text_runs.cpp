// Arbitrary UTF-8 with markup tags made into a font's text runs: colour and
// image tags (no image can be had here), unresolved, unterminated and
// over-long tags, cuts at any limit. No run is null, the cut text is at
// most the limit and three dots, and the tag map keeps only resolved tags.
//
// Input: one flag byte (bit 0: tags allowed, bits 1-7: the limit, 127 for
// none), then the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text/font_descriptor.h"
#include "fuzz/fuzz_check.h"
#include "ui/text/bitmap_font.h"
#include "ui/constants.h"

namespace {

using namespace vantor;

constexpr char kDescriptor[] =
    "common lineHeight=32 base=26\n"
    "char id=32 x=0 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=8\n"
    "char id=42 x=16 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=7\n"
    "char id=46 x=24 y=0 width=4 height=16 xoffset=0 yoffset=4 xadvance=4\n"
    "char id=97 x=32 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=9\n";

using vantor::fuzz::check;

BitmapFont& font() {
  static BitmapFont* f = [] {
    FontDefinition d;
    d.name = "fuzz";
    auto* made = new BitmapFont("fuzz/none.fnt", d);
    font_descriptor_parse(&made->descriptor, kDescriptor, sizeof kDescriptor - 1, "fuzz.fnt");
    made->pixel_size = made->descriptor.line_height;
    font_glyph_create(made, ui_constants::kSubstituteGlyph);
    return made;
  }();
  return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const uint32_t tags = data[0] & 1;
  const int32_t limit = (data[0] >> 1) == 127 ? -1 : int32_t(data[0] >> 1);
  std::vector<Glyph*> runs;
  text_font_append_runs(&font(), &runs, text.c_str(), tags, limit);
  for (Glyph* r : runs) check(r != nullptr);
  if (limit >= 0) check(runs.size() <= size_t(limit) + 3);
  for (const auto& [name, run] : font().tag_map) check(run != nullptr && run->texture == nullptr);
  return 0;
}
