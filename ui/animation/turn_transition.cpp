#include "ui/animation/turn_transition.h"

#include <cmath>

#include "ui/animation/easing.h"
#include "ui/bars/bar_panels.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

void place(const UiTurnRecord& record, float angle) {
  UiBarPanel* panel = ui_turn_record_panel(&record);
  if (panel == nullptr) return;
  ui_bar_panel_set_turn_angle(panel, angle);
  ui_bar_panel_apply_turn(panel);
}

}  // namespace

UiTurnTransition::UiTurnTransition() { ui_stage_transition_set_duration(this, uc::kTurnDuration); }

UiTurnTransition* ui_turn_transition_create() { return new UiTurnTransition; }

UiBarPanel* ui_turn_record_panel(const UiTurnRecord* record) {
  UiElement* layer = record->layer;
  if (layer == nullptr || !layer->is_kind(uc::kPanelLayerKind)) return nullptr;
  return dynamic_cast<UiBarPanel*>(static_cast<UiPanelLayer*>(layer)->panel);
}

void UiTurnTransition::begin(UiElement* out, UiElement* in) {
  outgoing = {out, 0.0f, uc::kTurnAwayAngle};
  incoming = {in, uc::kTurnInAngle, 0.0f};
  active = 1;
  place(incoming, incoming.second);
  place(outgoing, outgoing.second);
}

void UiTurnTransition::update(float dt) {
  UiStageTransition::update(dt);
  if (!active || stage == nullptr) return;
  const float value = ease_in_out_cubic(ui_stage_progress(stage), 0.0f, 1.0f, 1.0f);
  for (const UiTurnRecord* r : {&outgoing, &incoming}) place(*r, std::fma(r->second - r->first, value, r->first));
}

void UiTurnTransition::finish() {
  if (!active) return;
  place(outgoing, outgoing.second);
  place(incoming, incoming.second);
  active = 0;
}

void UiTurnTransition::reset() {
  outgoing = UiTurnRecord{};
  incoming = UiTurnRecord{};
  active = 0;
}

}  // namespace vantor
