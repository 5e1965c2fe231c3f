/*
 * Makes bare screens for a page id and shows them on the current stage, with a colour transition
 * or a cut, and sets the scene mode back to 0 on request. Without a current stage the openers
 * build no page. Creation prepares the page before laying it out.
 */
#include "frontend/screens/front_pages.h"

#include <spdlog/spdlog.h>

#include "frontend/constants.h"
#include "frontend/screens/screen_pattern.h"
#include "render/scene/scene_mode.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {
constexpr const char kPlainPageName[] = "plain_page";
}  // namespace

PlainScreen::PlainScreen(int32_t id, ElementParams* record, const char* name)
    : UiScreen(nullptr, name != nullptr ? name : kPlainPageName, record), page_id(id) {}

PlainScreen* plain_screen_create(int32_t page_id) {
  auto* page = screen_from_record<PlainScreen>(fc::kPlainPageHeaderMode, fc::kPlainPageOpenSound, page_id);
  ui_screen_prepare(page);
  page->layout();
  return page;
}

void plain_page_open(int32_t page_id) {
  if (ui_stage_current() == nullptr) return;
  const Vec4 colour{fc::kPlainPageColour, 0.0f, 0.0f, 0.0f};
  ui_stage_show(plain_screen_create(page_id), ui_new_element_d(&colour, 0));
}

void plain_page_open_cut(int32_t page_id) {
  if (ui_stage_current() != nullptr) ui_stage_show(plain_screen_create(page_id), ui_new_element_c());
}

int32_t scene_reset_action(int32_t) {
  // The log line marks a real change; with mode 0 already set, the call below just repeats it.
  if (scene_mode_get() != 0) spdlog::info("front end: the scene behind the menus goes back to its default");
  scene_mode_set(0);
  return 1;
}

}  // namespace vantor
