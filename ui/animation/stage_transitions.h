// Stage transitions: invisible elements that animate a stage's change of
// content from the stage's progress. The stage attaches one to its host for
// the switch, calls begin with the outgoing and incoming content and finish
// when the time is up, then releases it.
#pragma once

#include <cstdint>

#include "core/bases/data_handle.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

struct DataBlock;

class UiStageTransition : public UiElement {
 public:
  explicit UiStageTransition(const char* name = nullptr);
  // stage_element_destruct: gives the stage handle's count back.
  ~UiStageTransition() override;

  virtual void begin(UiElement* outgoing, UiElement* incoming);
  virtual void finish();
  virtual void reset();

  UiStageRef* stage = nullptr;  // one count held once installed
  float duration;
};

// Stores the handle and takes one count of it.
void ui_stage_transition_attach(UiStageTransition* transition, UiStageRef* stage);
float ui_stage_transition_duration(const UiStageTransition* transition);
void ui_stage_transition_set_duration(UiStageTransition* transition, float seconds);
// The deleting form: destroys the element, frees it when bit 0 of flags is
// set, and returns it.
UiStageTransition* stage_element_delete(UiStageTransition* element, uint32_t flags);

// A transition that moves the incoming content by the frame and puts back
// the matrix it had at the start when done.
class UiFramedTransition : public UiStageTransition {
 public:
  UiFramedTransition();
  void reset() override;

  UiElement* outgoing = nullptr;
  UiElement* incoming = nullptr;
  Mat44 saved_matrix;
  uint8_t active = 0;
  int32_t frame_counter = 0;
};

// The outgoing content is shifted away; the incoming one swings and grows
// into place, blinks at the end and gets a wobble animator when done.
class UiSwingTransition : public UiFramedTransition {
 public:
  void begin(UiElement* outgoing, UiElement* incoming) override;
  void finish() override;
  void update(float dt) override;
};

// The outgoing content is shifted away at the start; the incoming one blinks
// (three frames of four shifted away) until done.
class UiBlinkTransition : public UiFramedTransition {
 public:
  void begin(UiElement* outgoing, UiElement* incoming) override;
  void finish() override;
  void reset() override;
  void update(float dt) override;
};

// Nothing moves; the switch completes on the next update.
class UiCutTransition : public UiStageTransition {
 public:
  UiCutTransition();
  void begin(UiElement* outgoing, UiElement* incoming) override;
  void finish() override;
  void reset() override;

  UiElement* outgoing = nullptr;
  UiElement* incoming = nullptr;
  uint32_t unused = 0;
  uint8_t active = 0;
};

class UiCutTransitionAlt : public UiCutTransition {};

struct UiSlidePose {
  UiElement* element = nullptr;
  Mat44 start_pose;
  Mat44 end_pose;
};

// Both contents slide along the offset with an eased motion.
class UiSlideTransition : public UiStageTransition {
 public:
  UiSlideTransition(const Vec4& offset, uint8_t same_side);
  void begin(UiElement* outgoing, UiElement* incoming) override;
  void finish() override;
  void reset() override;
  void update(float dt) override;

  UiSlidePose outgoing;
  UiSlidePose incoming;
  uint8_t active = 0;
  Vec4 offset;
  uint8_t same_side = 0;
};
void ui_slide_transition_apply_end_pose(UiSlidePose* pose);

UiSwingTransition* ui_new_element_a();
UiBlinkTransition* ui_new_element_b();
UiCutTransition* ui_new_element_c();
UiSlideTransition* ui_new_element_d(const Vec4* offset, uint8_t same_side);
UiCutTransitionAlt* ui_new_element_e();

// The transitions' data binding: at phase 0 the handle starts from null and
// takes the node of the bound tree; other phases leave it.
void ui_transition_data_bind(uint32_t phase, DataBlock* tree, void* record, void* context);
const DataHandle& ui_transition_data();
// A two-word text range; empty: both words at one shared empty text.
struct UiTextRange {
  const char* begin;
  const char* end;
};
// A null range is left alone.
void ui_text_range_init_empty(UiTextRange* range);

}  // namespace vantor
