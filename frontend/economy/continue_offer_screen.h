// The continue offer: while a failed play is held, the score and the next
// goal, a continue button that names its price in rush and a decline button
// beside it that counts the offer's seconds down. Paying resumes play with
// the continue given; declining, or the time running out, resumes it
// refused, so the round ends. The countdown stands still while a modal page
// is open. On a pad the focus starts on the continue button, left and right
// (or up and down) move it to the other one, A presses it and B declines.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class UiButtonA;
class UiFramedWidgetA;
class UiText;

// A framed panel without a close control is the page's content, behind the
// texts and the buttons: the play field goes on under the offer and can be
// as bright as the texts.
class ContinueOfferScreen : public UiContentPage {
 public:
  explicit ContinueOfferScreen(int32_t argument);  // continue_screen_construct
  void build() {}
  void layout() override;
  void update(float dt) override;  // continue_offer_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;  // declines

  UiFramedWidgetA* panel = nullptr;
  UiText* caption = nullptr;
  UiText* score_caption_text = nullptr;
  UiText* score_text = nullptr;
  UiText* goal_caption_text = nullptr;
  UiText* goal_text = nullptr;
  UiButtonA* continue_button = nullptr;
  UiButtonA* decline_button = nullptr;
  UiButtonA* focus = nullptr;  // the pad's button
  float offer_time = 0.0f;
  uint8_t closed = 0;  // taken or declined: the buttons do nothing more
};

// Every adaptor of the screen reaches it; a press of the continue button
// takes the offer, of the decline button declines it; answers 1.
int32_t continue_offer_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);

ContinueOfferScreen* continue_screen_create(int32_t argument);
void continue_screen_open(int32_t argument);
// Pays the price in rush: the continue is given, play resumes and the record
// is saved; short, the shortfall notice opens and the offer stays. True when
// paid.
bool continue_offer_accept(ContinueOfferScreen* screen);
void continue_offer_decline(ContinueOfferScreen* screen);
// The decline row's seconds: the time left truncated, saturating.
int32_t continue_offer_seconds(float offer_time);

}  // namespace vantor
