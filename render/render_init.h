// Render initialisation and the frame's begin, scene update and present.
#pragma once

#include <cstdint>

namespace vantor {

void render_init(uint32_t width, uint32_t height);
void frame_begin();
// Finishes drawing and presents; answers 1.
uint8_t frame_end_present();
void render_scene_update(float t);
uint32_t render_frame_count();

}  // namespace vantor
