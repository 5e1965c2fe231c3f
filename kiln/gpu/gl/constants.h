#pragma once

#include <cstdint>

namespace kiln::gpu::gl::constants {

// How long the title's present waits for the UI thread to take its frame
// before dropping it (a minimised or closing window takes none).
inline constexpr uint32_t kHandOverTimeoutMs = 100;
// How long the UI thread waits for its drawing turn outside its paint
// before going on without it.
inline constexpr uint32_t kUITurnWaitMs = 250;

}  // namespace kiln::gpu::gl::constants
