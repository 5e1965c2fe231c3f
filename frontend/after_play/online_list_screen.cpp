#include "frontend/after_play/online_list_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/screens/screen_pattern.h"
#include "game/scoring/play_results.h"
#include "online/platform/user_queries.h"
#include "ui/lists/ui_value_row.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace fc = frontend_constants;

// --- The list panel ---

ListPanelElement::ListPanelElement() : UiElement(fc::kListPanelName) {}

void ListPanelElement::refresh(const void* session) {
  if (caption == nullptr) {
    caption = new UiText(fc::kListPanelCaptionName);
    ui_text_set_halign(caption, 0);
    add_child(caption);
  }
  // The count is of the players the play ranks: one for a play of one.
  const auto* results = static_cast<const PlayResults*>(session);
  const int32_t players = results != nullptr ? std::max(results->players.count, 1) : 0;
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, fc::kListPanelCaptionFormat, get_message_text(fc::kListPanelCaptionMessage),
                players);
  ui_text_set_string(caption, buffer);
}

void ListPanelElement::layout() {
  UiElement::layout();
  if (caption != nullptr) ui_element_set_position(caption, 0.0f, 0.0f, 0.0f);
}

// --- The screen base ---

OnlineListScreen::OnlineListScreen(void* owner, const char* descriptor)
    : UiScreen(owner, descriptor, ScreenRecord(1, fc::kOnlineListOpenSound).get()) {}

OnlineListScreen::~OnlineListScreen() {
  if (listening != 0)
    if (OnlineServices* services = online_services_existing()) online_services_remove_listener(services, this);
}

void OnlineListScreen::build() {
  ui_screen_prepare(this);
  if (OnlineServices* services = online_services_existing()) {
    online_services_add_listener(services, this);
    listening = 1;
  }
  frame_label = new UiFramedLabel(get_message_text(fc::kOnlineListTitleMessage), fc::kOnlineListTitleFont,
                                  fc::kOnlineListLabelName, fc::kOnlineListLabelStyle);
  // Its panel reaches under its own list too: the list's message stood on
  // the bright scene with nothing behind it.
  frame_label->set_size(fc::kOnlineListWidth, fc::kOnlineListHeight + fc::kOnlineListGroundHeight);
  // Laid out again at its size: made at 0 x 0, its title was centred on
  // its left edge.
  frame_label->layout();
  add_child(frame_label);
  // The container keeps its size whatever it holds.
  content = ui_spacer_create(fc::kOnlineListWidth, fc::kOnlineListHeight - frame_label->top_offset());
  ui_element_set_position(content, 0.0f, frame_label->top_offset(), 0.0f);
  frame_label->add_child(content);
  own_list = new UiListView(this, this, fc::kOnlineListRows, 0);
  ui_clip_panel_set_size(own_list, fc::kOnlineListWidth, fc::kOnlineListOwnHeight);
  ui_element_set_position(own_list, 0.0f, fc::kOnlineListHeight, 0.0f);
  frame_label->add_child(own_list);
}

void OnlineListScreen::finish() {
  summary = build_summary();
  if (summary != nullptr) content->add_child(summary);
  status_caption = new UiText(fc::kOnlineListStatusName);
  ui_text_set_halign(status_caption, 2);
  frame_label->add_child(status_caption);
  status_dirty = 1;
  poll();
}

void online_list_content_size(OnlineListScreen* screen, float* width, float* height) {
  float b[4] = {};
  if (screen->content != nullptr) ui_element_get_bounds(b, screen->content);
  *width = b[2] - b[0];
  *height = b[3] - b[1];
}

void OnlineListScreen::layout() {
  UiScreen::layout();
  // Centred as its content: the ground under its own list hangs below.
  if (frame_label != nullptr)
    ui_element_set_centre(frame_label, fc::kScreenCentreX, fc::kOnlineListCentreY + fc::kOnlineListGroundHeight * fc::kCentring);
  if (root != nullptr) root_centre_y = fc::kOnlineListChoicesY;
  ui_screen_centre_elements(this);
  if (status_caption != nullptr)
    ui_element_set_centre(status_caption, fc::kOnlineListWidth * fc::kCentring,
                          fc::kOnlineListHeight + fc::kOnlineListOwnHeight * fc::kCentring);
}

void OnlineListScreen::online_update(float dt) { UiScreen::update(dt); }

void OnlineListScreen::poll() {
  // Signed in online the list shows its rows, else why it cannot.
  const int32_t status = user_signin_level(active_user_index_or_zero()) == fc::kSignedInOnline ? 1 : 0;
  if (status_dirty == 0 && status == shown_status) return;
  status_dirty = 0;
  shown_status = status;
  if (own_list != nullptr) {
    if (status == 1) ui_status_panel_set_mode(own_list, 1);
    else ui_status_panel_show_message(own_list, fc::kOnlineListSignedOutMessage);
  }
  // The list says it itself where there is one: the caption under it gave
  // the same line a second time.
  if (status_caption != nullptr)
    ui_text_set_string(status_caption, status == 1 || own_list != nullptr
                                           ? ""
                                           : get_message_text(fc::kOnlineListSignedOutMessage));
}

void OnlineListScreen::update(float dt) {
  online_update(dt);
  poll();
}

void OnlineListScreen::bind_row(UiValueRow* row, int32_t) { ui_value_row_clear(row); }

UiValueRow* OnlineListScreen::create_row(float width, float height, int32_t index) {
  return new UiValueRow(0, kValueRowLabel, width, height, index, own_list);
}

}  // namespace vantor
