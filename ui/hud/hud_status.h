// The status panel: up to three icon counters hung below the content of
// HUD slot 2, moving and sliding with it.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class PlayHud;
class UiHudIconCounter;

class UiHudStatusPanel : public UiElement {
 public:
  UiHudStatusPanel();               // ui_hud_status_construct
  void update(float dt) override;   // ui_hud_status_update

  PlayHud* owner = nullptr;
  UiHudIconCounter* counter_a = nullptr;
  UiHudIconCounter* counter_b = nullptr;
  UiHudIconCounter* counter_c = nullptr;  // only with a selected profile entry and an icon
  uint8_t status_flag = 0;
};

// Null without an anchor.
UiHudStatusPanel* ui_hud_status_create(PlayHud* root, UiElement* anchor);
void ui_hud_status_build(UiHudStatusPanel* panel, PlayHud* root, UiElement* anchor);
void ui_hud_status_update(UiHudStatusPanel* panel);

}  // namespace vantor
