// The animated composite element some front-end screens own: a model view
// under three holders, the second turned by a spin (or a swing) animator and
// the third pulsed, with an optional popping image; and the formatted-text
// element's owning side.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImage;
class UiModelView;
class UiPopAnimator;
class UiPulseAnimator;
class UiSpinAnimator;
class UiSwingAnimator;

class UiCompositeE : public UiElement {
 public:
  explicit UiCompositeE(const char* name = nullptr);
  // Whether the build takes the swing instead of the spin, and whether the
  // image pops in.
  virtual bool uses_swing() const { return false; }
  virtual bool pops_image() const { return false; }

  // What the owner sets before the build.
  const char* model = nullptr;
  const char* name_text = nullptr;
  float setting = 0.0f;
  uint8_t setting_byte = 0;

  UiModelView* view = nullptr;
  UiElement* holders[3] = {nullptr, nullptr, nullptr};
  UiSpinAnimator* spin = nullptr;
  UiSwingAnimator* swing = nullptr;
  UiPulseAnimator* pulse = nullptr;
  UiElement* image_holder = nullptr;
  UiImage* image = nullptr;
  UiPopAnimator* pop = nullptr;
};

// Builds the children (flag: the model instance's flag byte).
void ui_composite_e_construct(UiCompositeE* composite, uint8_t flag);
// The spin's burst; nothing for a composite built with the swing.
void ui_composite_e_spin_burst(UiCompositeE* composite);
// The program-wide index into the composites' image table.
int32_t& ui_composite_image_index();

// An element that owns one object of its own and gives it up with itself.
class UiFormattedText : public UiElement {
 public:
  ~UiFormattedText() override;  // ui_formatted_text_destruct
  float unit_scale() const { return 1.0f; }

  std::unique_ptr<UiElement> owned;  // not in the tree
  int32_t words[2] = {0, 0};
};

}  // namespace vantor
