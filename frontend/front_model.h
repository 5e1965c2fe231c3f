// The front end's model objects together: the grid, the menu camera, the
// scene and the plate record, opened once, stepped every fixed step and
// given back at shutdown.
#pragma once

namespace vantor {

// Creates what is missing, then starts the title view: camera state 1,
// scene mode 1, the opening plate. Harmless when repeated.
void front_model_open();
// Camera, grid, scene and plate by one step; nothing before the opening.
void front_model_step(float dt);
// Draws the scene's mode through the menu camera.
void front_model_draw();
void front_model_close();
bool front_model_is_open();

}  // namespace vantor
