// Pop-ups over the current screen: a text named by its key (as a message
// notice or, in the second layout, a modal row), the counter pop-up of the scripts,
// and the one-time tips whose shown bits live in the player's record.
#pragma once

#include <cstdint>

#include "ui/notices/message_notice.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

namespace ui_constants {
struct TipRecord;
}

class PopupLayer : public UiElement, public UiNoticeOwner {
 public:
  // popup_layer_construct: builds its content and becomes the content's
  // child, so it goes when the content closes.
  PopupLayer(const char* key, uint8_t style, uint8_t title, float scale);
  ~PopupLayer() override;  // popup_layer_destroy

  uint8_t style;
  UiElement* content = nullptr;  // the row or notice; not owned
};

PopupLayer* popup_layer_create(const char* key, uint8_t style, uint8_t title, float scale);
void popup_layer_destroy(PopupLayer* popup);
// flags bit 0: also frees the pop-up.
void popup_layer_delete(PopupLayer* popup, uint32_t flags);
// With user 0..3 and an index inside the counter table: when the entry's
// second word has caught up with its first (unsigned), every open notice
// is hidden and a pop-up of the key shown. Otherwise nothing.
void progress_popup_show(const char* key, int32_t index, float scale);

class TipPopup : public UiElement {
 public:
  // tip_popup_construct: the row of the tip, pushed as a modal page, with
  // the pop-up as its child.
  explicit TipPopup(const ui_constants::TipRecord* record);
  // tip_popup_destruct: the tip is recorded as shown for the user active
  // now, whose record is marked for saving (nothing without a user).
  ~TipPopup() override;

  int32_t tip_id;
  UiElement* content = nullptr;  // the modal row; not owned
};

void tip_popup_destruct(TipPopup* popup);
// flags bit 0: also frees the pop-up.
void tip_popup_delete(TipPopup* popup, uint32_t flags);
// Shows the tip unless the active user's record has seen it (ids 32 and up
// have no bit: never seen) or the table has no such tip; false then, and
// with no active user.
bool tip_popup_show_once(int32_t tip);

}  // namespace vantor
