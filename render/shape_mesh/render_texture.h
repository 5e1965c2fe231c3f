// Drawing into a render target and copying the picture into its texture.
// The caller sets the viewport, clears and draws between the two.
#pragma once

#include <cstdint>

#include "render/device/surfaces.h"

namespace vantor {

// Binds the target's surface to the slot; with use_depth and a depth surface
// of its own, that one too (the bound depth surface is saved first).
void render_texture_begin(RenderTarget* target, uint32_t slot, uint8_t use_depth);
// Copies the surface's picture into the texture, then gives the slot back
// the depth surface a begin saved. The colour binding stays as it is.
void render_pass_resolve_and_restore(RenderTarget* target);

}  // namespace vantor
