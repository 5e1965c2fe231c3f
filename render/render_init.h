// Bringing the render side up once from game initialisation.
#pragma once

#include <cstdint>

namespace vantor {

struct Texture;
extern Texture* gaussian_spot_texture;

// False when the device or its surfaces cannot be made.
bool render_init();
void shader_constants_register_all();
float gaussian_2d(float x, float y, float sigma);

// The per-frame scene update.
void render_scene_update(float t);

}  // namespace vantor
