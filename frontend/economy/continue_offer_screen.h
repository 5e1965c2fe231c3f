// The continue offer: while a failed play is held, the score and the next
// goal, a continue row that names its price in rush and a decline row that
// counts the offer's seconds down. Paying resumes play with the continue
// given; declining, or the time running out, resumes it refused, so the
// round ends. The countdown stands still while a modal page is open.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

class UiText;
class UiTitledPanelB;

class ContinueOfferScreen : public UiScreen {
 public:
  ContinueOfferScreen(int32_t argument, ElementParams* record);  // continue_screen_construct
  void update(float dt) override;                                // continue_offer_update
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;  // declines

  UiTitledPanelB* panel = nullptr;  // the header: behind the texts and rows
  UiText* score_caption_text = nullptr;
  UiText* score_text = nullptr;
  UiText* goal_caption_text = nullptr;
  UiText* goal_text = nullptr;
  UiMenuColumn* list = nullptr;
  UiListTextEntry* continue_button = nullptr;
  UiListTextEntry* decline_button = nullptr;
  float offer_time = 0.0f;
  uint8_t closed = 0;  // taken or declined: the rows do nothing more
};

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
