/*
 * Builds the pop-ups: a text looked up by key, shown as a list row or a message notice depending
 * on the mode word, and tips shown until the user's mask marks them. A pop-up is not the visible
 * element: its constructor makes a row or notice as content and then hangs itself beneath that as
 * a child. A tip's destructor sets the bit that tip_popup_show_once tests, so a tip counts as
 * shown when its pop-up is destroyed, not when it opens.
 */
#include "ui/toolkit/popup_layers.h"

#include "core/objects/element_registry.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/notices/message_notice.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/widgets/ui_list_row.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constexpr uint32_t kSecondLayout = 2;

bool second_layout() { return ui_game_services().mode_word() == kSecondLayout; }

// The user whose record the pop-ups read; -1 when none is active.
int32_t record_user() {
  const int32_t user = ui_game_services().active_user_index();
  return user >= 0 && user < uc::kRecordUsers ? user : -1;
}

// Keeps the shifts by tip number within the mask. A tip outside the range has no bit, so it is
// never remembered and can be shown again.
bool tip_has_bit(int32_t tip) { return tip >= 0 && tip < uc::kTipBits; }

// The table ends at the record whose tip is 0, so 0 is never found and gives null.
const uc::TipRecord* tip_find(int32_t tip) {
  for (const uc::TipRecord* r = uc::tip_table; r->tip != 0; ++r)
    if (r->tip == tip) return r;
  return nullptr;
}

// The tip's row has no buttons and its own cancel does nothing: A or B on
// it closes the tip, as they close every other notice, and the pop-up goes
// with the row.
int32_t tip_row_input(void* row, UiElement*, int32_t kind, const UiInputEvent* event) {
  if ((kind != kUiInputList && kind != kUiPointerReleaseInside) || event == nullptr) return 0;
  auto* page = static_cast<UiElement*>(row);
  // Confirm is tested first, so it wins when both key bits are set.
  if ((event->reserved_word & kUiKeyConfirm) != 0) return ui_modal_close_with_sound(page);
  if ((event->reserved_word & kUiKeyBack) != 0) return ui_modal_close_with_sound_26(page);
  return 0;
}

}  // namespace

PopupLayer::PopupLayer(const char* key, uint8_t style_, uint8_t title, float) : UiElement(uc::kPopupLayerName),
                                                                                style(style_) {
  // Set before the content is made, because the notice is handed this pop-up as its owner.
  notice_flag = style;
  const char* text = text_lookup_by_key(key != nullptr ? key : "");
  if (second_layout()) {
    auto* row = new UiListRowB(0, 0, 0, nullptr, uc::kPopupRowFloat);
    if (title) row->row_set_title(get_message_text(uc::kPopupTitleMessage));
    row->row_layout();
    row->row_set_text(text);
    ui_modal_push(row, uc::kPopupModalArgument);
    content = row;
  } else {
    // A message notice in the lower-right corner, with this pop-up as its
    // owner: a pop-up of a non-zero style holds play while the notice shows.
    UiMessageNoticePage* notice = ui_message_notice_create(text, this);
    // The title flag means a close button here, but a heading in the row layout.
    if (title) ui_message_notice_add_close_button(notice);
    ui_notice_page_add_padding(notice, 1, 1, 0, 0, uc::kPopupNoticeGap, uc::kPopupNoticeGap);
    ui_message_notice_take_pad(notice);
    content = notice;
  }
  content->add_child(this);
}

PopupLayer::~PopupLayer() = default;

PopupLayer* popup_layer_create(const char* key, uint8_t style, uint8_t title, float scale) {
  return new PopupLayer(key, style, title, scale);
}

// Runs the destructor without freeing the memory, and unlike popup_layer_delete it does not accept
// null.
void popup_layer_destroy(PopupLayer* popup) { popup->~PopupLayer(); }

void popup_layer_delete(PopupLayer* popup, uint32_t flags) {
  if (popup != nullptr) popup->destroy(flags);
}

void progress_popup_show(const char* key, int32_t index, float scale) {
  const int32_t user = record_user();
  if (user < 0 || index < 0 || index >= ui_game_services().counter_record_count()) return;
  uint32_t first = 0, second = 0;
  if (!ui_game_services().counter_record(user, index, &first, &second)) return;
  // Shows once the second counter has reached the first: 10 and 10 pass, 10 and 9 do not.
  if (second < first) return;
  element_registry_visit_all();
  popup_layer_create(key, uc::kProgressPopupStyle, uc::kProgressPopupTitle, scale);
}

TipPopup::TipPopup(const uc::TipRecord* record) : UiElement(uc::kTipPopupName), tip_id(record->tip) {
  // Message 0 means the tip has no body, and the row is given null.
  const char* body = record->body_message != 0 ? get_message_text(record->body_message) : nullptr;
  UiListRow* row = second_layout() ? new UiListRowB(0, 0, 0, body, uc::kPopupRowFloat)
                                   : new UiListRow(0, uc::kTipRowFlag, body, uc::kTipRowId, uc::kPopupRowFloat);
  row->row_set_title(get_message_text(uc::kPopupTitleMessage));
  row->row_set_text(get_message_text(record->caption_message));
  row->row_layout();
  ui_element_set_handler(row, new UiHandlerAdaptor(row, &tip_row_input));
  ui_modal_push(row, uc::kPopupModalArgument);
  content = row;
  row->add_child(this);
}

TipPopup::~TipPopup() {
  // The user is looked up again here, so the bit goes to whoever is active at destruction; with no
  // active user nothing is recorded.
  const int32_t user = record_user();
  if (user < 0) return;
  UiGameServices& game = ui_game_services();
  uint32_t mask = 0;
  // The bit is added to the mask as it is now, keeping the other tips: tip 5 turns 0x03 into 0x23.
  if (tip_has_bit(tip_id) && game.tips_shown_mask(user, &mask))
    game.tips_shown_mask_set(user, mask | (1u << uint32_t(tip_id)));
  game.record_save_pending(user);
}

void tip_popup_destruct(TipPopup* popup) { popup->~TipPopup(); }

void tip_popup_delete(TipPopup* popup, uint32_t flags) {
  if (popup != nullptr) popup->destroy(flags);
}

// True only when a pop-up was made; no active user, an unreadable mask, a set bit or an unknown
// tip gives false. With mask 0x20, tip 5 is refused.
bool tip_popup_show_once(int32_t tip) {
  const int32_t user = record_user();
  if (user < 0) return false;
  uint32_t mask = 0;
  if (!ui_game_services().tips_shown_mask(user, &mask)) return false;
  if (tip_has_bit(tip) && (mask >> uint32_t(tip) & 1u) != 0) return false;
  const uc::TipRecord* record = tip_find(tip);
  if (record == nullptr) return false;
  // The pointer can be dropped because the constructor has already hung the pop-up under its row.
  new TipPopup(record);
  return true;
}

}  // namespace vantor
