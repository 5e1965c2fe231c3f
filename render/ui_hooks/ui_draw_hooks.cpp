#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {

namespace {
UiDrawHooks g_hooks;
}  // namespace

void ui_draw_hooks_set(const UiDrawHooks& hooks) { g_hooks = hooks; }
const UiDrawHooks& ui_draw_hooks() { return g_hooks; }

void ui_layer_draw_first() {
  if (g_hooks.render_layers_a) g_hooks.render_layers_a();
}

void ui_layer_draw_second() {
  if (g_hooks.render_layers_b) g_hooks.render_layers_b();
}

}  // namespace vantor
