/*
 * Turns the constant colour values into the palette that widgets index. Set-up converts the two
 * source tables to vectors once and whitens the palette; the refresh then writes each of the 81
 * entries from a fixed source, either as it is or premultiplied. The refresh runs the set-up
 * itself, so it can be called first.
 */
#include "ui/toolkit/ui_palette.h"

namespace vantor {

namespace uc = ui_constants;

// Constant-initialised, so no other static can meet them half built, but the colours are in place
// only after ui_colours_init.
constinit Vec4 ui_colour_palette[kUiPaletteEntries];
constinit Vec4 ui_colour_constants[uc::kUiColourConstantCount];
constinit Vec4 ui_colour_table[uc::kUiColourTableCount];

namespace {

Vec4 from(const uc::UiColour& c) { return {c.r, c.g, c.b, c.a}; }

bool g_colours_set = false;

void copy(int32_t entry, const Vec4& s) { ui_colour_palette[entry] = s; }

// Folds the alpha into the colour and makes the entry opaque: (1, 0.5, 0, 0.5) becomes (0.5, 0.25,
// 0, 1).
void premultiplied(int32_t entry, const Vec4& s) {
  ui_colour_palette[entry] = {s.x * s.w, s.y * s.w, s.z * s.w, 1.0f};
}

// A run of entries from a run of sources.
void copy_run(int32_t first, const Vec4* sources, int32_t count) {
  for (int32_t i = 0; i < count; ++i) copy(first + i, sources[i]);
}
void premultiplied_run(int32_t first, const Vec4* sources, int32_t count) {
  for (int32_t i = 0; i < count; ++i) premultiplied(first + i, sources[i]);
}

}  // namespace

void ui_colour_palette_init(Vec4* palette) {
  for (int32_t i = 0; i < kUiPaletteEntries; ++i) palette[i] = {1.0f, 1.0f, 1.0f, 1.0f};
}

void ui_colours_init() {
  // A second run would turn an already refreshed palette white again.
  if (g_colours_set) return;
  g_colours_set = true;
  for (int32_t i = 0; i < uc::kUiColourConstantCount; ++i) ui_colour_constants[i] = from(uc::kUiColourConstantValues[i]);
  for (int32_t i = 0; i < uc::kUiColourTableCount; ++i) ui_colour_table[i] = from(uc::kUiColourTableValues[i]);
  ui_colour_palette_init(ui_colour_palette);
}

// Anything written straight into the palette lasts only until the next call; a lasting change
// belongs in the sources.
void ui_colour_palette_refresh() {
  ui_colours_init();  // a process that skipped start-up
  const Vec4* k = ui_colour_constants;
  const Vec4* t = ui_colour_table;
  copy(0, t[0]);
  copy(1, k[0]);
  copy(2, k[3]);
  copy_run(3, &k[1], 2);
  premultiplied(5, k[4]);
  // Runs step entry and source together: entries 6, 7 and 8 come from t[1], t[2] and t[3].
  premultiplied_run(6, &t[1], 3);
  copy_run(9, &k[5], 2);
  premultiplied(11, k[7]);
  premultiplied(12, k[9]);
  premultiplied(13, k[8]);
  // Entries 13 and 14 share the source k[8].
  premultiplied(14, k[8]);
  premultiplied(15, k[11]);
  premultiplied(16, k[13]);
  premultiplied(17, k[12]);
  premultiplied(18, k[14]);
  premultiplied_run(19, &t[4], 2);
  premultiplied(21, k[15]);
  premultiplied_run(22, &t[6], 6);
  premultiplied(28, t[32]);
  premultiplied(29, k[43]);
  premultiplied_run(30, &t[12], 20);
  copy_run(50, &k[16], 2);
  premultiplied_run(52, &k[18], 4);
  copy_run(56, &k[22], 2);
  // Sources 25 and 24 are taken in reverse, so these two cannot join the run above, which would
  // give entry 58 k[24].
  copy(58, k[25]);
  copy(59, k[24]);
  premultiplied_run(60, &k[26], 10);
  copy(70, k[36]);
  premultiplied_run(71, &k[44], 2);
  copy_run(73, &k[37], 2);
  premultiplied_run(75, &k[39], 4);
  // Ends at entry 80, the last one; a longer run would write past the palette.
  premultiplied_run(79, &t[33], 2);
}

}  // namespace vantor
