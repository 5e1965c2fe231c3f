// How the front-end screens are made and shown: the creation record lives
// only while the screen's base copies it; a screen is built (build, then its
// layout) right after construction, and shown with the cut transition on
// the current stage. Without a stage nothing is made.
#pragma once

#include <cstdint>
#include <utility>

#include "frontend/constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_page.h"
#include "ui/toolkit/ui_screen.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

// A screen constructor's record: `ScreenRecord(0, sound).get()` in the base's
// initialiser lives until the base has copied it.
class ScreenRecord {
 public:
  ScreenRecord(int32_t header_mode, int32_t open_sound) { element_params_init(&params_, header_mode, open_sound); }
  ~ScreenRecord() { element_params_destroy(&params_); }
  ScreenRecord(const ScreenRecord&) = delete;
  ScreenRecord& operator=(const ScreenRecord&) = delete;
  ElementParams* get() { return &params_; }

 private:
  ElementParams params_;
};

// A screen made from a fresh record of the header mode and open sound, the
// constructor's arguments first; the record is cleared as soon as the base
// has copied it, before any further set-up.
template <typename Screen, typename... Args>
Screen* screen_from_record(int32_t header_mode, int32_t open_sound, Args&&... args) {
  ElementParams params;
  element_params_init(&params, header_mode, open_sound);
  auto* screen = new Screen(std::forward<Args>(args)..., &params);
  element_params_destroy(&params);
  return screen;
}

// The same, then built and laid out.
template <typename Screen, typename... Args>
Screen* screen_built_from_record(int32_t header_mode, int32_t open_sound, Args&&... args) {
  Screen* screen = screen_from_record<Screen>(header_mode, open_sound, std::forward<Args>(args)...);
  screen->build();
  screen->layout();
  return screen;
}

// The menu column as the screen's root, measured, and the screen's elements
// centred.
inline void screen_menu_attach(UiScreen* screen, UiMenuColumn* list) {
  ui_screen_attach_root(screen, list);
  ui_menu_list_measure(list);
  ui_screen_centre_elements(screen);
}

// Construct, build, then the second set-up step.
template <typename Screen, typename... Args>
Screen* screen_create(Args&&... args) {
  auto* screen = new Screen(std::forward<Args>(args)...);
  screen->build();
  screen->layout();
  return screen;
}

// The transition is made first, then the screen.
template <typename Screen, typename Transition, typename... Args>
Screen* screen_show_on(Transition* (*transition)(), Args&&... args) {
  if (ui_stage_current() == nullptr) return nullptr;
  UiStageTransition* t = transition();
  Screen* screen = screen_create<Screen>(std::forward<Args>(args)...);
  ui_stage_show(screen, t);
  return screen;
}

// The slide the menus come in with: from one screen width to the side.
inline UiStageTransition* slide_from_side() {
  const Vec4 start{frontend_constants::kSlideStart, 0.0f, 0.0f, 0.0f};
  return ui_new_element_d(&start, 0);
}

template <typename Screen, typename... Args>
Screen* screen_slide_in(Args&&... args) {
  return screen_show_on<Screen>(&slide_from_side, std::forward<Args>(args)...);
}

// The swing transition, then the screen from its creator.
template <typename Screen, typename Arg>
void screen_open_swing(Screen* (*create)(Arg), Arg argument) {
  if (ui_stage_current() == nullptr) return;
  UiSwingTransition* t = ui_new_element_a();
  ui_stage_show(create(argument), t);
}

template <typename Screen, typename... Args>
Screen* screen_show(Args&&... args) {
  return screen_show_on<Screen>(&ui_new_element_c, std::forward<Args>(args)...);
}

}  // namespace vantor
