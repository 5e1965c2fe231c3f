// The handler adaptor {object, routine}: an element's events (or, as the UI
// manager's input handler that game flow installs, the input no element
// takes) handed to the routine with its object.
#pragma once

#include <cstdint>

#include "core/bases/ui_input_event.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiHandlerAdaptor : public UiEventHandler {
 public:
  UiHandlerAdaptor(void* object, UiHandlerRoutine routine) : object(object), routine(routine) {}
  // The param is the event record; the result is the routine's.
  int32_t handle_event(UiElement* element, int32_t code, const void* param) override;

  void* object;
  UiHandlerRoutine routine;
};

// Makes the handler the UI manager's fallback input handler and owns it: the
// handler it replaces is destroyed; null removes it. Without a UI manager
// the handler is kept and reaches the manager when one is created.
void ui_input_handler_set(UiEventHandler* handler);
// The installed handler, or null.
UiEventHandler* ui_input_handler_get();

}  // namespace vantor
