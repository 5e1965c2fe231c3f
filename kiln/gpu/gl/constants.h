#pragma once

#include <cstdint>

namespace kiln::gpu::gl::constants {

// How long the title's present waits for the UI thread to take its frame
// before dropping it (a minimised or closing window takes none).
inline constexpr uint32_t kHandOverTimeoutMs = 100;

}  // namespace kiln::gpu::gl::constants
