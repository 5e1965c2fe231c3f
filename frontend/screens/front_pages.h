// The front end's plain page: a screen with nothing of its own; and the
// action that resets the scene behind the menus.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"

namespace vantor {

class PlainScreen : public UiScreen {
 public:
  PlainScreen(int32_t page_id, ElementParams* record, const char* name = nullptr);
  int32_t page_id;
};

PlainScreen* plain_screen_create(int32_t page_id);
// Shows a plain page with the colour transition.
void plain_page_open(int32_t page_id);
// Shows a plain page with a cut (the front-end background's variant).
void plain_page_open_cut(int32_t page_id);

// The front-end action that puts the scene behind the menus back to its
// default (mode 0; nothing when it is current); answers 1.
int32_t scene_reset_action(int32_t argument);

}  // namespace vantor
