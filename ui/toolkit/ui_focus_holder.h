// The navigation-input focus of the menu screens: the holder records which
// focus target receives the player's input events, which had it before and
// which takes it on a reset. Targets are owned by their elements; the holder
// only points to them.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

// Carried as a second base by the UI classes that can take the focus. The
// base class is also the built-in none target, which hands every event to
// the text panel's input entry (and so to the UI manager first): without it
// no input would reach the menus while a panel is current.
class UiFocusTarget {
 public:
  virtual ~UiFocusTarget() = default;
  virtual int32_t handle_event(UiInputEvent* event);
  virtual void focus_gained() {}
  virtual void focus_lost() {}
  virtual bool accepts_focus() { return true; }
  // The target in direction 0 or 1, or null.
  virtual UiFocusTarget* neighbour(int32_t direction) { return nullptr; }
};

struct UiFocusHolder {
  UiFocusTarget* current = nullptr;
  UiFocusTarget* previous = nullptr;
  UiFocusTarget* default_target = nullptr;
};

extern UiFocusTarget ui_focus_none_target;
// Starts with the none target as current and default target.
extern UiFocusHolder ui_focus_holder;

void ui_focus_holder_init(UiFocusHolder* holder, UiFocusTarget* target);
// Gives the focus to the target when it accepts it.
void ui_focus_switch(UiFocusHolder* holder, UiFocusTarget* target);
// Gives the focus back to the previous target when it accepts it.
void ui_resource_ref_move(UiFocusHolder* holder);
// To the current target's neighbour in the direction; true when it moved.
bool ui_focus_move(UiFocusHolder* holder, int32_t direction);
// To the default target, without asking it.
void ui_focus_reset(UiFocusHolder* holder);
// The event to the current target; 0 without one.
int32_t ui_focus_forward(UiFocusHolder* holder, UiInputEvent* event);
bool ui_focus_is_none();
void ui_focus_target_noop();

}  // namespace vantor
