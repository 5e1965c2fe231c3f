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

void ui_batch_producer() {
  if (g_hooks.batch_producer) g_hooks.batch_producer();
}

uint32_t ui_pass3_handler(uint32_t) {
  return g_hooks.floating_messages_draw ? uint32_t(g_hooks.floating_messages_draw()) : 0;
}

// Sets A and B are the frame's two UI layer draws (ui_layer_draw_first and
// _second, after the scene): their pass rows draw nothing of their own.
uint32_t ui_pass6_handler(uint32_t) { return 0; }

uint32_t ui_pass7_handler(uint32_t) {
  if (g_hooks.render_layers_c) g_hooks.render_layers_c();
  return 0;
}

uint32_t ui_pass9_handler(uint32_t) { return 0; }

}  // namespace vantor
