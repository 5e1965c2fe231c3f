// The hold-to-resume screen, shown while play is held: the grid item's
// name, description and next award target. A press anywhere starts a
// countdown, a release over the screen before it runs out cancels it, and
// when it runs out play resumes and the screen gives way to the play layer.
// On a pad A is the press: held it counts down, let go it cancels; B
// before a countdown goes back to the page that opened the screen.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_page.h"

namespace vantor {

class UiFramedWidgetA;
class UiText;

// Its framed panel is the page's content.
class HoldToResumeScreen : public UiContentPage {
 public:
  explicit HoldToResumeScreen(int32_t page_id);  // hold_resume_screen_construct
  void build() {}
  void update(float dt) override;  // hold_resume_screen_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;

  UiFramedWidgetA* panel = nullptr;
  UiText* caption = nullptr;
  UiElement* input_catcher = nullptr;
  UiText* description_text = nullptr;
  UiText* first_text = nullptr;
  UiText* countdown_text = nullptr;
  UiText* target_text = nullptr;
  UiText* second_text = nullptr;
  uint8_t countdown_running = 0;
  uint8_t pad_held = 0;  // the running countdown was started by a pad's A
  float countdown_left;
  char target_buffer[128] = {};
  char countdown_buffer[31] = {};
};

HoldToResumeScreen* hold_resume_screen_create(int32_t page_id);
// Shows the screen only while play is paused.
void hold_resume_screen_open(int32_t page_id);
int32_t hold_resume_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);

}  // namespace vantor
