/*
 * Builds a model view whose motions are layered through nested elements, one holder per motion.
 * The second holder is turned by the spin or the swing and the third is pulsed, so the animators
 * do not overwrite each other's transform. The owner sets the model and the name first, then calls
 * the build once.
 */
#include "ui/elements/ui_composite.h"

#include <cstring>

#include "render/device/render_state.h"
#include "render/loader/resource_loader.h"
#include "ui/animation/ui_animator.h"
#include "ui/constants.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace uc = ui_constants;

UiCompositeE::UiCompositeE(const char* name) : UiElement(name) {}

// Returned by reference, so a caller can choose the image for composites built afterwards; those
// already built keep theirs.
int32_t& ui_composite_image_index() {
  static int32_t index = 0;
  return index;
}

void ui_composite_e_construct(UiCompositeE* c, uint8_t flag) {
  ui_element_set_visible(c, 1);
  c->view = new UiModelView;
  ui_model_view_create_instance(c->view, c->model, flag);
  for (int i = 0; i < 3; ++i) c->holders[i] = new UiElement(uc::kCompositeHolderName);
  c->add_child(c->holders[0]);
  c->holders[0]->add_child(c->holders[1]);
  c->holders[1]->add_child(c->holders[2]);
  c->holders[2]->add_child(c->view);
  // Exactly one of swing and spin is made; the other pointer stays null.
  if (c->uses_swing()) {
    c->swing = new UiSwingAnimator;
    ui_swing_animator_set_target(c->swing, c->holders[1]);
    c->add_child(c->swing);
  } else {
    c->spin = new UiSpinAnimator;
    ui_spin_animator_set_target(c->spin, c->holders[1]);
    ui_anim_set_mode(c->spin, kSpinContinuous);
    c->add_child(c->spin);
  }
  c->pulse = new UiPulseAnimator;
  ui_pulse_animator_set_target(c->pulse, c->holders[2]);
  c->add_child(c->pulse);
  // A composite with no name, or with the plain name, gets no image.
  if (c->name_text != nullptr && std::strcmp(c->name_text, uc::kCompositePlainName) != 0) {
    const int32_t n = int32_t(sizeof uc::kCompositeImages / sizeof uc::kCompositeImages[0]);
    const int32_t i = ui_composite_image_index();
    // An index outside the table requests nothing, and then image, image_holder and pop all stay
    // null.
    Texture* t = i >= 0 && i < n ? resource_request(resource_loader_get(), uc::kCompositeImages[i], 0) : nullptr;
    if (t != nullptr) {
      c->image = new UiImage;
      ui_image_set_texture_keep_state(c->image, t);
      render_state_set_cull_bits(&c->image->render_state, 0);
      render_state_set_blend_bits(&c->image->render_state, uc::kCompositeImageBlend);
      c->image->centred = 1;
      c->image_holder = new UiElement(uc::kCompositeHolderName);
      // Hung beside the third holder rather than under it, so the image turns with the model but
      // does not take its pulse.
      c->holders[1]->add_child(c->image_holder);
      c->image_holder->add_child(c->image);
      if (c->pops_image()) {
        c->pop = new UiPopAnimator;
        ui_pulse_animator_set_target(c->pop, c->image_holder);
        c->add_child(c->pop);
      }
    }
  }
  // The view can end up without an instance, so it is tested before the flag is set.
  if (c->view->instance != nullptr) ui_game_services().model_view_set_flag(c->view->instance, 1);
}

void ui_composite_e_spin_burst(UiCompositeE* c) {
  if (c->spin != nullptr) ui_anim_set_mode(c->spin, kSpinBurst);
}

UiFormattedText::~UiFormattedText() {
  // The owned element is outside the tree, so removing the tree's children would not reach it.
  owned.reset();
  words[0] = words[1] = 0;
}

}  // namespace vantor
