// The handler adaptor {target, routine}: an element's events (or, as the UI
// manager's input handler that game flow installs, the input no element
// takes) handed to the routine with its target.
#pragma once

#include <cstdint>

#include "core/bases/ui_input_event.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiHandlerAdaptor : public UiEventHandler {
 public:
  UiHandlerAdaptor(void* target, UiHandlerRoutine routine) : target(target), routine(routine) {}
  // The param is the event record; the result is the routine's.
  int32_t handle_event(UiElement* element, int32_t code, const void* param) override;

  void* target;
  UiHandlerRoutine routine;
};

// The same, with the target moved by a byte offset before the call: a
// routine written for a base that does not start the screen's object.
class MemberHandlerAdaptor : public UiEventHandler {
 public:
  MemberHandlerAdaptor(void* target, UiHandlerRoutine routine, int32_t adjustment = 0)
      : target(target), routine(routine), adjustment(adjustment) {}
  int32_t handle_event(UiElement* element, int32_t code, const void* param) override;

  void* target;
  UiHandlerRoutine routine;
  int32_t adjustment;
};

// Makes the handler the UI manager's fallback input handler and owns it: the
// handler it replaces is destroyed; null removes it. Without a UI manager
// the handler is kept and reaches the manager when one is created.
void ui_input_handler_set(UiEventHandler* handler);
// The installed handler, or null.
UiEventHandler* ui_input_handler_get();

}  // namespace vantor
