#include "frontend/screens/front_pages.h"

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {
constexpr const char kPlainPageName[] = "plain_page";


// Without a stage there is nothing to show a page on.
PlainPageScreen* text_page_show(int32_t page_id, const char* string) {
  if (ui_stage_current() == nullptr) return nullptr;
  PlainPageScreen* page = plain_page_create(page_id);
  page->text = new UiText;
  ui_text_set_string(page->text, string != nullptr ? string : "");
  ui_text_set_halign(page->text, 2);
  ui_element_set_centre(page->text, fc::kPlainPageX, fc::kPlainPageY);
  page->add_child(page->text);
  ui_stage_show(page, ui_new_element_c());
  return page;
}
}  // namespace

PlainPageScreen::PlainPageScreen(int32_t id, ElementParams* record, const char* name)
    : UiScreen(nullptr, name != nullptr ? name : kPlainPageName, record), page_id(id) {}

PlainPageScreen* plain_page_create(int32_t page_id) {
  ElementParams params;
  element_params_init(&params, fc::kPlainPageHeaderMode, fc::kPlainPageOpenSound);
  auto* page = new PlainPageScreen(page_id, &params);
  element_params_destroy(&params);
  ui_screen_prepare(page);
  page->layout();
  return page;
}

void plain_page_open(int32_t page_id) {
  if (ui_stage_current() == nullptr) return;
  const Vec4 colour{fc::kPlainPageColour, 0.0f, 0.0f, 0.0f};
  ui_stage_show(plain_page_create(page_id), ui_new_element_d(&colour, 0));
}

void plain_page_open_cut(int32_t page_id) {
  if (ui_stage_current() != nullptr) ui_stage_show(plain_page_create(page_id), ui_new_element_c());
}

PlainPageScreen* signin_screen_show(int32_t message) { return text_page_show(message, get_message_text(message)); }

PlainPageScreen* profile_notice_page_show(StartupState*) {
  return text_page_show(0, get_message_text(fc::kProfileNoticeMessage));
}

}  // namespace vantor
