// The turn transition of the bar panels: while a bar's stage switches from
// one panel layer to the next, the outgoing panel turns away about the
// horizontal axis through its frame's centre and the incoming one turns into
// view.
#pragma once

#include <cstdint>

#include "ui/animation/stage_transitions.h"

namespace vantor {

class UiBarPanel;

struct UiTurnRecord {
  UiElement* layer = nullptr;
  float first = 0.0f;
  float second = 0.0f;
};

class UiTurnTransition : public UiStageTransition {
 public:
  UiTurnTransition();
  void begin(UiElement* outgoing, UiElement* incoming) override;
  void finish() override;
  void reset() override;  // ui_turn_transition_reset
  void update(float dt) override;

  UiTurnRecord outgoing;
  UiTurnRecord incoming;
  uint8_t active = 0;
};

UiTurnTransition* ui_turn_transition_create();
// The bar panel a layer carries: the panel of a panel layer, else null.
UiBarPanel* ui_turn_record_panel(const UiTurnRecord* record);

}  // namespace vantor
