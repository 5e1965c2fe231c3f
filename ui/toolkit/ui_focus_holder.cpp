/*
 * Routes input events to one current focus target and tells targets when they gain or lose the
 * focus. A switch remembers the target it replaces, and a later give-back returns to it; neighbour
 * moves and resets leave that memory alone. The holder's pointers are not owned, so a target must
 * outlive its place in them.
 */
#include "ui/toolkit/ui_focus_holder.h"

#include "ui/text/text_panel.h"

namespace vantor {

UiFocusTarget ui_focus_none_target;
UiFocusHolder ui_focus_holder{&ui_focus_none_target, nullptr, &ui_focus_none_target};

// The text panel entry receives this target too, so a derived class that does not override this
// still feeds the menus.
int32_t UiFocusTarget::handle_event(UiInputEvent* event) { return ui_text_panel_input(this, event); }

void ui_focus_holder_init(UiFocusHolder* holder, UiFocusTarget* target) {
  holder->current = target;
  holder->previous = nullptr;
  holder->default_target = target;
}

// Both pointers change before the callbacks, which therefore see the new state.
void ui_focus_switch(UiFocusHolder* holder, UiFocusTarget* target) {
  if (target == nullptr || !target->accepts_focus()) return;
  holder->previous = holder->current;
  holder->current = target;
  if (holder->previous != nullptr) holder->previous->focus_lost();
  if (holder->current != nullptr) holder->current->focus_gained();
}

// Gain runs before loss here, the reverse of a switch. Clearing previous makes a second call do
// nothing until another switch.
void ui_resource_ref_move(UiFocusHolder* holder) {
  UiFocusTarget* previous = holder->previous;
  if (previous == nullptr || !previous->accepts_focus()) return;
  UiFocusTarget* old = holder->current;
  holder->current = previous;
  previous->focus_gained();
  if (old != nullptr) old->focus_lost();
  holder->current = holder->previous;
  holder->previous = nullptr;
}

// The old target is still current during its focus_lost.
bool ui_focus_move(UiFocusHolder* holder, int32_t direction) {
  if (holder->current == nullptr) return false;
  UiFocusTarget* next = holder->current->neighbour(direction);
  if (next == nullptr || !next->accepts_focus()) return false;
  holder->current->focus_lost();
  holder->current = next;
  next->focus_gained();
  return true;
}

void ui_focus_reset(UiFocusHolder* holder) {
  if (holder->current == holder->default_target) return;
  if (holder->current != nullptr) holder->current->focus_lost();
  holder->current = holder->default_target;
  if (holder->current != nullptr) holder->current->focus_gained();
}

int32_t ui_focus_forward(UiFocusHolder* holder, UiInputEvent* event) {
  if (holder->current == nullptr) return 0;
  return holder->current->handle_event(event);
}

// Reads the global holder only; a null current answers false.
bool ui_focus_is_none() { return ui_focus_holder.current == &ui_focus_none_target; }

void ui_focus_target_noop() {}

}  // namespace vantor
