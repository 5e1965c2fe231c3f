// Creating the drawing hub at game initialisation: its render-pass fields,
// the render targets and effect objects its effect sets can use, its item
// collector and the sixteen built-in handler records; and its teardown.
#pragma once

#include <cstdint>

#include "render/batches/post_params.h"
#include "render/passes/pass_driver.h"

namespace vantor {

// What the pass-10 link-status row reads and draws of the layers above the
// render side; the title's start-up installs it. Missing entries draw
// nothing. (The widget toolkit's rows go through its draw hooks.)
struct HubForeignHandlers {
  // The online layer's link-status dialog state word.
  int32_t (*link_status_word)() = nullptr;
  void (*menu_pass10_draw)() = nullptr;
};
void hub_foreign_handlers_set(const HubForeignHandlers& handlers);
const HubForeignHandlers& hub_foreign_handlers();

// Makes the hub from the parameter block's two sets and publishes it in
// drawing_hub.
void hub_create();
void hub_render_init(DrawingHub* hub, const char* name, const ParamSetSource* source0,
                     const ParamSetSource* source1);
// Targets and effect objects for every slot either set can enable.
void hub_targets_create(DrawingHub* hub);
// Everything hub_create made; the caller frees the hub.
void hub_render_release(DrawingHub* hub);
void hub_effects_release(DrawingHub* hub);

}  // namespace vantor
