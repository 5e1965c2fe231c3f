// The drawn scene's mode: which of the title's scene set-ups the frame
// draws (0 the start-up's plain scene).
#pragma once

#include <cstdint>

namespace vantor {

// The mode of the scene while a game is played.
inline constexpr int32_t kPlaySceneMode = 2;

// Nothing when the mode is already current.
void scene_mode_set(int32_t mode);
int32_t scene_mode_get();
inline void render_mode_set(int32_t mode) { scene_mode_set(mode); }

}  // namespace vantor
