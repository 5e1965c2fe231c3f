// The sign-in prompt: two animated images, a pulsing prompt whose wording
// follows the sign-in flow, and (for two start-up modes) a second panel with
// a fixed text. Every event on the screen goes to the start-up state, so the
// player's input reaches the sign-in flow and not the screen. Building it
// starts the front end's music.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiFramedWidgetA;
class UiImage;
class UiText;

class SigninPromptScreen : public UiScreen {
 public:
  explicit SigninPromptScreen(int32_t owner);  // signin_screen_construct
  void build();                              // signin_screen_build
  void update(float dt) override;            // signin_screen_update

  UiImage* image_b = nullptr;
  UiImage* image_a = nullptr;
  UiFramedWidgetA* panel_a = nullptr;
  UiText* prompt_text = nullptr;
  UiFramedWidgetA* panel_b = nullptr;
  UiText* fixed_text = nullptr;
  float pulse_phase = 0.0f;
};

SigninPromptScreen* signin_screen_create(int32_t owner);
SigninPromptScreen* signin_screen_show(int32_t owner);

}  // namespace vantor
