// The HUD of ordinary play: the base's five regions filled by the game flow
// and the game mode (own score, play-mode panel, awards or the next record
// above the own score), with the rival panel in a corner of the safe area.
#pragma once

#include <cstdint>

#include "ui/hud/play_hud.h"

namespace vantor {

class UiHudRivalPanel;

class UiHudRoot : public PlayHud {
 public:
  // ui_hud_local_construct: the base, the extra word 0, no rival panel.
  UiHudRoot();
  // ui_hud_root_build: also what derived roots call from their own build.
  void build() override;
  // ui_hud_root_update: the base update, then the second flag byte (0 in
  // game mode 2, else 1).
  void update(float dt) override;
  // ui_hud_local_noop.
  virtual void noop() {}

  UiHudRivalPanel* rival_panel = nullptr;
  int32_t local_word = 0;
  // The play-mode panel of slot 1 (null when it could not be made).
  UiElement* mode_panel = nullptr;
};

// ui_hud_root_create: constructed, then built once.
UiHudRoot* ui_hud_root_create();

}  // namespace vantor
