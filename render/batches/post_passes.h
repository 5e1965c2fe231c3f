// The five full-screen image passes the render-pass driver runs over its
// render targets: a copy, a glow (prepass, two blur steps, combine), a
// combine with an optional two-step blur, a two-step blur and a single-axis
// blur interpolated by a progress value. Every step draws one screen
// rectangle; the intermediate steps draw into the pass's work targets and
// are resolved, the last one draws into the destination and is not.
// Each returns 1 after drawing and 0, touching nothing, when an input it
// needs is missing.
#pragma once

#include <cstdint>

#include "render/batches/post_params.h"

namespace vantor {

int32_t copy_pass_run(const CopyPass* pass, Texture* texture, ColourSurface* surface);
int32_t glow_pass_run(const GlowPass* pass, const GlowParams* params, Texture* source, ColourSurface* destination);
int32_t combine_pass_run(const CombinePass* pass, const CombineParams* params, Texture* source,
                         ColourSurface* destination);
int32_t blur_pass_run(const BlurPass* pass, const BlurParams* params, Texture* source, ColourSurface* destination);
int32_t axis_blur_pass_run(const AxisBlurPass* pass, const AxisBlurParams* params, Texture* source,
                           ColourSurface* destination);

}  // namespace vantor
