/*
 * Ties a full-screen page to the action queue and the panel host. Construction takes over the
 * creation record, makes the page the queue's current one and plays the open sound; destruction
 * undoes the registration. Each time the page gains the focus it refreshes the host, either
 * closing it or filling it with texts from the record and the queue's last two actions. The
 * content page adds one centred child, and a helper settles the common part of pad input before a
 * page's own moves.
 */
#include "ui/toolkit/ui_page.h"

#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
// An action of -1 stands for none and gives the fallback; any other goes through the id table to
// its message text.
const char* action_text(int32_t action, const char* fallback) {
  return action != -1 ? get_message_text(id_table_lookup(action)) : fallback;
}
}  // namespace

void element_params_init(ElementParams* record, int32_t header_mode, int32_t open_sound) {
  record->name.clear();
  record->header_description.reset();
  record->header_mode = header_mode;
  record->open_sound = open_sound;
  record->footer_mode = 1;
}

void element_params_copy(ElementParams* destination, ElementParams* source) {
  destination->name = source->name;
  // Moved, not copied: the source keeps its other fields but holds no description afterwards, so a
  // second page made from the same record would show none.
  destination->header_description = std::move(source->header_description);
  destination->header_mode = source->header_mode;
  destination->footer_mode = source->footer_mode;
  destination->open_sound = source->open_sound;
}

void element_params_destroy(ElementParams* record) {
  record->header_description.reset();
  record->name.clear();
}

UiPage::UiPage(void* owner_, const char* name, ElementParams* record) : UiLayer(name), owner(owner_) {
  element_params_copy(&params, record);
  page_flags &= uint8_t(~(kPageCentrePending | kPagePrepared));
  action_queue_get()->current_page = this;
  // Only kPageSilent skips the sound; 0, the record's default, is still passed on.
  if (params.open_sound != uc::kPageSilent) sound_trigger(uint32_t(params.open_sound));
}

UiPage::~UiPage() {
  // The queue must never tell a page that is gone.
  ActionQueue* queue = action_queue_get();
  // A newer page may have taken the slot since, and clearing it regardless would cut that page off
  // from the queue.
  if (queue->current_page == this) queue->current_page = nullptr;
}

void UiPage::focus_gained() {
  UiLayer::focus_gained();
  panel_refresh();
}

// False only when there is no panel host; closing the host counts as having run.
bool UiPage::panel_refresh() {
  UiPanelHost* host = ui_panel_host_get();
  if (host == nullptr) return false;
  if (params.header_mode != uc::kPageShowsHost) {
    ui_panel_host_reset_bars(host);
    ui_panel_host_close(host, 0);
    return true;
  }
  const ActionQueue* queue = action_queue_get();
  const char* action = action_text(action_queue_last_action(queue), uc::kPageDefaultTitle);
  const char* previous = action_text(action_queue_previous_action(queue), uc::kPageDefaultPrevious);
  const char* title = !params.name.empty() ? params.name.c_str() : action;
  // One buffer of three fields, each kText128 long: the title, the fixed second text, then the
  // previous action's text. Longer texts are cut to fit.
  char block[3 * kText128];
  str_copy_trunc128(block, title);
  str_copy_trunc128(block + 2 * kText128, previous);
  str_copy_trunc128(block + kText128, uc::kPageSecondText);
  ui_panel_host_open(host, block);
  // The page keeps ownership and lends the host a raw pointer. Without a description the host is
  // cleared, so that one set by an earlier page does not stay.
  if (params.header_description)
    ui_panel_host_show_description(host, params.header_description.get());
  else
    ui_panel_host_clear_description(host);
  ui_panel_host_set_footer_mode(host, params.footer_mode);
  return true;
}

bool UiPage::on_back() { return action_queue_go_back(); }

void ui_page_bounds_whole_screen(UiPage* page) {
  ui_element_set_bounds_size(page, uc::kScreenWidth, uc::kScreenHeight);
}

// The content must not be null. A second call would leave the earlier content attached as a child
// but no longer centred.
void ui_content_page_set_content(UiContentPage* page, UiElement* content, float width, float height) {
  page->content = content;
  page->add_child(content);
  content->set_size(width, height);
}

void ui_content_page_recentre(UiContentPage* page) {
  ui_page_clear_centre_pending(page);
  if (page->content != nullptr) ui_element_set_centre(page->content, uc::kScreenCentreX, uc::kContentCentreY);
}

void UiContentPage::layout() {
  // The base layout runs first, so the centring has the last word on where the content sits.
  UiPage::layout();
  ui_content_page_recentre(this);
}

void UiContentPage::update_bounds() { ui_page_bounds_whole_screen(this); }

bool ui_page_pad_input_begin(UiPage* page, int32_t kind, const UiInputEvent* event, bool* answer, uint32_t* key) {
  *answer = true;
  // Only the low byte of the handler's answer counts: 0x100 would read as not handled.
  if ((ui_element_notify_handler(page, kind, event) & 0xFF) != 0) return true;
  // The base version is called by its qualified name, so a page that overrides handle_input and
  // calls this helper does not recurse. *key is not written on this path or the one above.
  if (kind != kUiInputList || event == nullptr) {
    *answer = page->UiPage::handle_input(kind, event);
    return true;
  }
  *key = event->reserved_word;
  if ((*key & kUiKeyBack) == 0) return false;
  // The result of on_back is dropped: the input counts as taken even when there was nothing to go
  // back to.
  page->on_back();
  return true;
}

}  // namespace vantor
