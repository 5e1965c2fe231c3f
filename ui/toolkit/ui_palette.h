// The UI colour palette: the 81 standard colours widgets read by entry
// number, rebuilt from the title's 46 colour constants and 35 table colours
// at UI set-up and on every UI update.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/constants.h"

namespace vantor {

inline constexpr int32_t kUiPaletteEntries = 81;

// Opaque white in every entry until the first refresh.
extern Vec4 ui_colour_palette[kUiPaletteEntries];
// The sources; set before main and not written by the program after that.
extern Vec4 ui_colour_constants[ui_constants::kUiColourConstantCount];
extern Vec4 ui_colour_table[ui_constants::kUiColourTableCount];

// Start-up: each named colour from its four floats, the table colours, the
// palette all white. Once; no exit thunk.
void ui_colours_init();
// Stores 1.0 in every float of the palette (its static initialiser).
void ui_colour_palette_init(Vec4* palette);
// Rebuilds every entry from the sources: copied, or premultiplied by the
// source's alpha with alpha 1.0.
void ui_colour_palette_refresh();

}  // namespace vantor
