/*
 * Builds the front-entry screen and the framed notices, each with a create function that takes an
 * owner and a show function that opens it without one. The notices share a base class: its
 * constructor keeps two message ids, build turns them into a framed panel, and handle_input
 * decides whether the back key may leave. The derived classes supply the ids and the screen name,
 * and two of them override update.
 */
#include "frontend/start_screens/start_screens.h"

#include <spdlog/spdlog.h>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/startup_state.h"
#include "frontend/screens/online_notice.h"
#include "frontend/screens/screen_pattern.h"
#include "online/services/online_services.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace fc = frontend_constants;

// The ScreenRecord is a temporary that ends with the base constructor's call, so a pointer into it
// is good for that call alone.
FrontEntryScreen::FrontEntryScreen(void* owner)
    : UiScreen(owner, fc::kFrontEntryName, ScreenRecord(0, fc::kStartScreenOpenSound).get()) {}

void FrontEntryScreen::build() {
  ui_screen_prepare(this);
  // When the start-up image isn't shown, the image field stays null and has to be tested before
  // use. The listener step below runs either way.
  if (startup_image_shown != 0) {
    image = new UiImage(fc::kFrontEntryImageName);
    ui_image_set_texture(image, fc::kFrontEntryTexture, 0);
    ui_element_set_depth_offset(image, fc::kFrontEntryImageState);
    ui_element_set_centre(image, fc::kFrontEntryImageX, fc::kFrontEntryImageY);
    render_state_set_blend_bits(ui_image_render_state(image), 0);
    add_child(image);
  }
  // The listener list takes a listener once, however many screens ask.
  if (OnlineServices* services = get_online_services())
    online_services_add_listener(services, front_global_object_get());
}

FrontEntryScreen* front_entry_screen_create(void* owner) { return screen_create<FrontEntryScreen>(owner); }
// Both arguments are ignored; the signature matches the notices' show functions.
void front_entry_screen_show(int32_t, int32_t) { screen_show<FrontEntryScreen>(nullptr); }

// The ids are stored here and looked up in build, so the panel gets the texts as they are when it
// is built.
NoticeScreen::NoticeScreen(void* owner, const char* descriptor, int32_t title, int32_t body)
    : UiScreen(owner, descriptor, ScreenRecord(0, fc::kStartScreenOpenSound).get()),
      title_message(title),
      body_message(body) {
  ui_element_set_pointer_target(this, 1);
}

// Around the start-up the notice takes no input; opened from a menu, B goes
// back to it.
bool NoticeScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // The null test has to stand before the first read of event. The key test is a bit mask, so back
  // counts even when other bits are set with it.
  if (kind != kUiInputList || event == nullptr || startup_current_get() != nullptr) return false;
  if ((event->reserved_word & kUiKeyBack) == 0) return false;
  on_back();
  return true;
}

void NoticeScreen::build() {
  ui_screen_prepare(this);
  // A title id of 0 gives a null heading instead of a lookup of message 0. The 186 and 185 notices
  // pass 0; 197 passes a title id.
  panel = new UiFramedWidgetD(title_message != 0 ? get_message_text(title_message) : nullptr,
                              get_message_text(body_message), fc::kNoticePanelName, fc::kNoticePanelStyle,
                              fc::kNoticeHeadingY, fc::kNoticeBodyY, fc::kNoticeTextMargin);
  panel->set_size(fc::kNoticePanelWidth, fc::kNoticePanelHeight);
  ui_element_set_centre(panel, fc::kNoticePanelX, fc::kNoticePanelY);
  add_child(panel);
}

NoticeScreen186::NoticeScreen186(void* owner) : NoticeScreen(owner, fc::kNoticeScreenNameA, 0, fc::kNoticeBodyA) {}

void NoticeScreen186::update(float dt) {
  UiScreen::update(dt);
  // The panel is null until build has run, so an earlier update stops here.
  if (panel == nullptr) return;
  panel->set_size(fc::kNoticePanelWidth, fc::kNoticePanelHeight);
  ui_element_set_centre(panel, fc::kNoticePanelX, fc::kNoticePanelY);
}

// Shares its screen name with the 197 notice, so the name alone can't tell the two apart.
NoticeScreen185::NoticeScreen185(void* owner) : NoticeScreen(owner, fc::kNoticeScreenNameB, 0, fc::kNoticeBodyB) {}
void NoticeScreen185::update(float dt) { UiScreen::update(dt); }

NoticeScreen197::NoticeScreen197(void* owner)
    : NoticeScreen(owner, fc::kNoticeScreenNameB, fc::kNoticeTitleC, fc::kNoticeBodyC) {}

NoticeScreen186* notice186_screen_create(void* owner) { return screen_create<NoticeScreen186>(owner); }
NoticeScreen185* notice185_screen_create(void* owner) { return screen_create<NoticeScreen185>(owner); }
NoticeScreen197* notice197_screen_create(void* owner) { return screen_create<NoticeScreen197>(owner); }
namespace {
// Callers must name the type, since nothing lets it be deduced, and it needs a body_message for
// the log line. A null result from screen_show is passed over without a log entry.
template <typename Notice>
void notice_show() {
  if (Notice* screen = screen_show<Notice>(nullptr)) spdlog::info("notice: open with message {}", screen->body_message);
}
}  // namespace

void notice186_screen_show(int32_t, int32_t) { notice_show<NoticeScreen186>(); }
void notice185_screen_show(int32_t, int32_t) { notice_show<NoticeScreen185>(); }
void notice197_screen_show(int32_t, int32_t) { notice_show<NoticeScreen197>(); }

}  // namespace vantor
