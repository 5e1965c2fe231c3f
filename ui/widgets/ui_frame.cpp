/*
 * Steps the UI once per update, sorts the draw layers into three flag sets and draws a layer on
 * request. The routing reads whether a modal is open and the state of play, and from the same
 * answers decides whether the drawing hub is asked for a composition.
 */
#include "ui/widgets/ui_frame.h"

#include <cstring>

#include "render/batches/world_batches.h"
#include "render/camera/projection.h"
#include "render/loader/draw_pools.h"
#include "render/hub/drawing_hub.h"
#include "render/floating_messages/floating_messages.h"
#include "ui/constants.h"
#include "ui/dialogs/notice_queue.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {

namespace uc = ui_constants;

void ui_frame_update(float dt) {
  ui_frame_counter_advance();
  ui_text_panel_step(dt);
  ui_panel_host_update(ui_panel_host_get(), dt);
  ui_notice_queue_step();
  ui_manager_frame_pass(0, dt);
  ui_stages_update(dt);
  ui_manager_frame_pass(1, dt);
}

void ui_route_layers() {
  std::memset(ui_layer_flags_a, 0, sizeof(ui_layer_flags_a));
  std::memset(ui_layer_flags_b, 0, sizeof(ui_layer_flags_b));
  std::memset(ui_layer_flags_c, 0, sizeof(ui_layer_flags_c));
  // Without a modal and with layer 4 in b, the sets end as a: none, b: 1, 4, 5, 6, 9 to 12, c: 2,
  // 3. A modal moves 4, 5 and 6 to a and adds 7 and 8, which otherwise are in no set.
  for (int layer : {1, 9, 10, 11, 12}) ui_layer_flags_b[layer] = 1;
  const bool modal = ui_modal_any_open() != 0;
  if (modal) {
    for (int layer : {5, 6, 7, 8}) ui_layer_flags_a[layer] = 1;
  } else {
    ui_layer_flags_b[5] = ui_layer_flags_b[6] = 1;
  }
  ui_layer_flags_c[2] = ui_layer_flags_c[3] = 1;
  UiGameServices& game = ui_game_services();
  const bool layer4_in_a = game.play_phase_is_zero_or_three() != 0 || modal;
  (layer4_in_a ? ui_layer_flags_a : ui_layer_flags_b)[4] = 1;
  if (DrawingHub* hub = drawing_hub) {
    const bool covered = game.play_is_suspended() != 0 || modal;
    if (covered) {
      // A request already at 2 is left alone unless the hub flag is set; the flag forces it back
      // to 1. The flag is cleared below on each call, so it counts for one routing only.
      if (!(hub->compose_request == 2 && ui_manager_hub_flag_get() == 0)) {
        hub->capture_effect = layer4_in_a ? uc::kBackgroundParameter : 0;
        hub->compose_request = 1;
      }
    } else {
      hub->compose_request = 0;
    }
  }
  ui_manager_hub_flag_clear();
}

void ui_layer_draw_callback(int32_t layer) {
  const ScreenBatchScope lines = screen_batches_open();
  draw_recording_begin();
  view_select_screen();
  ui_manager_draw_layer(layer);
  draw_recording_end();
  // The pools are rendered once recording has ended, then the line batches, and the deferred mesh
  // last.
  draw_pools_render();
  screen_batches_close_and_draw(lines);
  ui_deferred_mesh_draw();
}

int32_t ui_floating_messages_draw_callback() {
  const ScreenBatchScope lines = screen_batches_open();
  draw_recording_begin();
  view_select_screen();
  floating_texts_draw();
  draw_recording_end();
  draw_pools_render();
  screen_batches_close_and_draw(lines);
  return 1;
}

}  // namespace vantor
