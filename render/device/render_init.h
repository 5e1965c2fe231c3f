// Bringing the render side up once from game initialisation.
#pragma once

#include <cstdint>

namespace vantor {

struct Texture;
extern Texture* gaussian_spot_texture;

// False when the device or its surfaces cannot be made.
bool render_init();
void shader_constants_register_all();

// The scene drawing entry of the pass-4 handler.
void render_scene_draw(uint32_t argument);

}  // namespace vantor
