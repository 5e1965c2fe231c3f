// The front end's model objects together: the grid, the menu camera, the
// scene and the plate record, which the front end's opening makes and its
// action table steps; drawn while open and given back at shutdown.
#pragma once

namespace vantor {

// Draws the scene's mode through the menu camera.
void front_model_draw();
void front_model_close();
bool front_model_is_open();
// The front end's opening made the objects: from now on they are drawn.
void front_model_mark_open();

}  // namespace vantor
