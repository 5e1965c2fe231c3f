/*
 * Opens, steps, draws and closes the menu's grid, camera, scene and plate record as one unit. The
 * g_open flag gates stepping and drawing, so both do nothing before the opening and after the
 * close.
 */
#include "frontend/front_model.h"

#include <spdlog/spdlog.h>

#include "frontend/constants.h"
#include "frontend/front_state.h"
#include "frontend/menu_camera.h"
#include "frontend/menu_object.h"
#include "frontend/menu_scene/menu_scene.h"
#include "game/game_object.h"
#include "render/camera/keyframe_camera.h"
#include "render/camera/projection.h"

namespace vantor {
namespace fc = front_constants;

namespace {
bool g_open = false;
}  // namespace

void front_model_open() {
  // Without a game object the camera keeps the view rectangle it had.
  if (const GameObject* g = game_object_get())
    for (int i = 0; i < 4; ++i) camera_view_rect[i] = g->view_rect[i];
  MenuObject* grid = menu_object_ensure();
  MenuCamera* camera = menu_camera_ensure();
  MenuScene* scene = menu_scene_ensure();
  scene->on_open();
  camera->menu_camera_set_state(1);
  front_state_init(&front_state_record);
  // The record goes through state 0 first and reaches 1 only once grid and scene are set up.
  front_state_set(&front_state_record, 0);
  grid->menu_grid_set_mode(fc::kOpenGridMode, fc::kOpenGridSize);
  grid_select_last_chosen(grid);
  front_mode_switch(scene, 1);
  front_state_set(&front_state_record, 1);
  // A repeated open runs all the set-up again; only the log line is kept to the first.
  if (!g_open)
    spdlog::info("front end: model open: grid mode {} with {} cells, camera state {}, scene mode {}, plate state {}",
                 grid->mode, grid->item_map.size(), camera->state, scene->mode, front_state_record.state);
  g_open = true;
}

void front_model_step(float dt) {
  if (!g_open) return;
  if (menu_camera) menu_camera->camera_step(dt);
  if (menu_object) menu_object->menu_grid_update(dt);
  if (menu_scene) menu_scene_step(menu_scene, dt);
  front_state_update(&front_state_record, dt);
}

void front_model_draw() {
  if (!g_open || menu_scene == nullptr) return;
  // pass_view is shared, so the caller's view is put back after the scene has been drawn through
  // the menu camera.
  PassView* saved = pass_view;
  if (menu_camera) pass_view = menu_camera;
  front_mode_draw(menu_scene);
  pass_view = saved;
}

void front_model_close() {
  // Cleared first, so a later step or draw returns before it touches the destroyed objects.
  g_open = false;
  front_state_release(&front_state_record);
  menu_scene_destroy_global();
  menu_camera_destroy_global();
  menu_object_destroy_global();
}

bool front_model_is_open() { return g_open; }

}  // namespace vantor
