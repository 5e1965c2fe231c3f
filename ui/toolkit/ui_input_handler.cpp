/*
 * Forwards element events to a stored routine and keeps the one installed fallback handler in step
 * with the UI manager.
 */
#include "ui/toolkit/ui_input_handler.h"

#include "ui/toolkit/ui_manager.h"

namespace vantor {

namespace {
UiEventHandler* g_handler = nullptr;
}  // namespace

int32_t UiHandlerAdaptor::handle_event(UiElement* element, int32_t code, const void* param) {
  if (!routine) return 0;
  return routine(target, element, code, static_cast<const UiInputEvent*>(param));
}

int32_t MemberHandlerAdaptor::handle_event(UiElement* element, int32_t code, const void* param) {
  if (!routine) return 0;
  // The offset is in bytes: target 0x1000 with adjustment 16 passes 0x1010.
  return routine(static_cast<char*>(target) + adjustment, element, code, static_cast<const UiInputEvent*>(param));
}

void ui_input_handler_set(UiEventHandler* handler) {
  UiEventHandler* old = g_handler;
  g_handler = handler;
  ui_manager_fallback_handler_set(handler);
  // Destroyed last, once nothing here points to it; reinstalling the same handler must not delete
  // it.
  if (old && old != handler) old->destroy(1);
}

UiEventHandler* ui_input_handler_get() { return g_handler; }

}  // namespace vantor
