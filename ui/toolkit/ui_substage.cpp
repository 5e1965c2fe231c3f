#include "ui/toolkit/ui_substage.h"

#include "ui/constants.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

UiSubStage::UiSubStage(int32_t index_) : UiElement(uc::kSubStageName), index(index_), stage(ui_stage_create()) {
  ui_stage_ref_set_value(stage, this);
}

UiSubStage::~UiSubStage() {
  // The stage's layers hang under this element: it must not show them any more.
  ui_stage_ref_set_value(stage, nullptr);
  ui_stage_release(stage);
}

void ui_substage_step(UiSubStage* substage) {
  if (substage != nullptr) ui_stage_update(substage->stage, 0.0f);
}

int32_t ui_substage_value(const UiSubStage* substage) { return substage->value; }
void ui_substage_set_value(UiSubStage* substage, int32_t value) { substage->value = value; }

}  // namespace vantor
