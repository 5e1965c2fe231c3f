/*
 * Counts the holders of a stage handle and ends stage and handle with the last one; a StageElement
 * gives its count back when destroyed.
 */
#include "ui/ui_element.h"

#include <new>

namespace vantor {

UiStageRef* ui_stage_create() {
  auto* stage = new (std::nothrow) UiStage;
  if (!stage) return nullptr;
  auto* handle = new (std::nothrow) UiStageRef{stage, 1};
  // A stage without a handle would have no owner, so it is freed here.
  if (!handle) delete stage;
  return handle;
}

void ui_stage_ref_add(UiStageRef* handle) {
  if (handle) ++handle->count;
}

void ui_stage_release(UiStageRef* handle) {
  if (!handle) return;
  if (handle->count == 1) {
    delete handle->stage;
    delete handle;
    return;
  }
  --handle->count;
}

StageElement::~StageElement() {
  if (stage) ui_stage_release(stage);
  stage = nullptr;
}

StageElement* stage_element_delete(StageElement* element, uint32_t flags) {
  if (!element) return nullptr;
  element->~StageElement();
  if (flags & 1) ::operator delete(element);
  return element;
}

}  // namespace vantor
