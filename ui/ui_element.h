// The least of the UI element core that the data code's callbacks need: the
// element base, the counted stage handle and the stage element whose
// deleting destructor the data code hands out.
#pragma once

#include <cstdint>

namespace vantor {

class UiElement {
 public:
  UiElement() = default;
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;
  // The destructor body (ui_element_destruct): no children, handler object
  // or manager references exist yet to be let go.
  virtual ~UiElement() = default;
};

// The stage record; its content elements come with the UI manager.
struct UiStage {
  UiElement* host = nullptr;  // not owned
};

// The counted handle every user of a stage holds.
struct UiStageRef {
  UiStage* stage = nullptr;
  int32_t count = 0;
};

// A new stage behind a handle with count 1; null when it cannot be made.
UiStageRef* ui_stage_create();
void ui_stage_ref_add(UiStageRef* handle);
// Drops one reference; the last destroys the stage and frees the handle.
void ui_stage_release(UiStageRef* handle);

// An element that holds a counted reference to a stage (the stage transitions
// derive from it).
class StageElement : public UiElement {
 public:
  // stage_element_destruct: releases the stage handle and clears it.
  ~StageElement() override;
  UiStageRef* stage = nullptr;
};

// The deleting form: destroys the element and frees its storage when bit 0
// of flags is set; returns the element.
StageElement* stage_element_delete(StageElement* element, uint32_t flags);

}  // namespace vantor
