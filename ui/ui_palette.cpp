/*
 * Hands out one array of palette entries, made on the first call and never freed.
 */
#include "ui/ui_palette.h"

namespace vantor {

Vec4* ui_colour_palette() {
  static Vec4* palette = [] {
    auto* p = new Vec4[kUiPaletteEntries];
    for (int i = 0; i < kUiPaletteEntries; ++i) p[i] = {1.0f, 1.0f, 1.0f, 1.0f};
    return p;
  }();
  return palette;
}

void ui_palette_setup() {}

}  // namespace vantor
