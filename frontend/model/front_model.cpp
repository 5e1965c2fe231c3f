#include "frontend/model/front_model.h"

#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_end_state.h"
#include "frontend/model/front_state.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/menu_scene.h"
#include "game/flow/game_object.h"
#include "render/camera/keyframe_camera.h"
#include "render/camera/projection.h"

namespace vantor {

void action_world_hook(const ActionTable* state) {
  if (menu_scene == nullptr || state == nullptr || state->current_id == 0) return;
  // Once play has taken over from the front end the frame is the play's:
  // the drum, left as the play started, would cover it.
  if (front_menu_current == nullptr) return;
  if (const GameObject* g = game_object_get())
    for (int i = 0; i < 4; ++i) camera_view_rect[i] = g->view_rect[i];
  if (menu_camera) {
    pass_view = menu_camera;
    camera_view_load(menu_camera->world, menu_camera->view_projection, menu_camera->near_plane,
                     menu_camera->far_plane);
  }
  front_mode_draw(menu_scene);
  front_plate_draw(&front_state_record);
}

void front_model_close() {
  front_state_release(&front_state_record);
  menu_scene_destroy_global();
  menu_camera_destroy_global();
  menu_object_destroy_global();
}

}  // namespace vantor
