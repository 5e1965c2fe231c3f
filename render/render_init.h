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

// The frame's begin, scene update and present.
void frame_begin();
// Finishes drawing and presents; answers 1.
uint8_t frame_end_present();
void render_scene_update(float t);
uint32_t render_frame_count();

}  // namespace vantor
