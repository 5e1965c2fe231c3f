// The scene's drawing passes and the per-mode draws. A pass binds its
// program, sets the states and uploads its constants; the caller draws.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class MenuScene;
struct Texture;

void tube_lit_pass(MenuScene* scene, const void* material);
void tube_textured_pass(MenuScene* scene, const void* second, Texture* texture, float level);
// Both passes over the tube from quad n on: the grid covers the first n.
void menu_tube_draw(MenuScene* scene, int32_t first_quad);
void selected_cell_overlay_draw(MenuScene* scene, const Mat44* transform);
void menu_scene_drop_preview_shape(MenuScene* scene);

// Tier marks: three quads per available item; the fill returns the quads
// it wrote.
int32_t grid_tier_marks_fill(MenuScene* scene);
void grid_tier_marks_draw(MenuScene* scene);

// The grid batches filled and drawn with the drum passes.
void menu_grid_pass(MenuScene* scene, int32_t marked_cell, float level1, float level2);
void menu_scene_draw_grid_selected(MenuScene* scene);
void menu_scene_draw_grid_reveal(MenuScene* scene);
// The session's item with its marked successor and result lift.
void menu_scene_draw_marked(MenuScene* scene);
void menu_scene_draw(MenuScene* scene);

}  // namespace vantor
