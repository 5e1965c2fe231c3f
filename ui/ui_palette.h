// The UI colour palette: the colours widgets read by entry number.
#pragma once

#include "platform/vector_math.h"

namespace vantor {

inline constexpr int kUiPaletteEntries = 72;

// Every entry white until the title's base colours are copied in.
Vec4* ui_colour_palette();
// Fills the UI defaults from the title's colours (the base colours arrive
// with the images and texts).
void ui_palette_setup();

}  // namespace vantor
