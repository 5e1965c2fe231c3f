// The front end's simple pages: the plain page (a screen with nothing of its
// own), and, until their own screens exist, the start-up's sign-in prompt
// and profile notice as plain pages with one text.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"

namespace vantor {

class StartupState;
class UiText;

class PlainPageScreen : public UiScreen {
 public:
  PlainPageScreen(int32_t page_id, ElementParams* record, const char* name = nullptr);  // plain_page_construct
  int32_t page_id;
  UiText* text = nullptr;  // the stand-in pages' one text
};

PlainPageScreen* plain_page_create(int32_t page_id);
// Shows a plain page with the colour transition.
void plain_page_open(int32_t page_id);
// Shows a plain page with a cut (the front-end background's variant).
void plain_page_open_cut(int32_t page_id);

// The stand-in pages: a plain page holding the text.
PlainPageScreen* signin_screen_show(int32_t message);
PlainPageScreen* profile_notice_page_show(StartupState* state);

}  // namespace vantor
