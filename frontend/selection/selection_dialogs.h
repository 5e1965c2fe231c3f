// The concrete selection lists: the pending requests of the online service
// (ticked ones are confirmed when done is pressed), the online players it
// lists and the signed-in player's friends (a copy of the platform's list taken when the dialog is
// built).
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/selection/selection_list.h"
#include "platform/system/user_slot.h"

namespace vantor {

// State 0 and 1 have texts of their own, every other state the fixed one.
const char* request_state_text(uint32_t state);

class RequestEntrySource : public SelectionItemSource {
 public:
  using SelectionItemSource::SelectionItemSource;
  int32_t item_count() override;                                  // request_source_item_count
  UiElement* create_item(int32_t index) override;                 // request_source_create_row
  uint8_t reuse_item(int32_t index, UiElement* element) override;  // request_source_update_row
};
// Every ticked entry to the request layer, in index order.
void request_source_submit_flagged(SelectionItemSource* source);

class RequestSelectDialog : public SelectionListDialog {
 public:
  RequestSelectDialog();
  void on_done() override;  // request_dialog_on_done
};

class FriendSource : public SelectionItemSource {
 public:
  explicit FriendSource(float row_width);
  int32_t item_count() override { return int32_t(friends.size()); }
  UiElement* create_item(int32_t index) override;
  uint8_t reuse_item(int32_t index, UiElement* element) override;

  std::vector<TextRecord128> friends;
  uint8_t list_ready = 0;
  uint8_t list_flag = 0;
};

class FriendSelectDialog : public SelectionListDialog {
 public:
  FriendSelectDialog();
};
// The online players the online service lists.
class OnlinePlayerSource : public SelectionItemSource {
 public:
  using SelectionItemSource::SelectionItemSource;
  int32_t item_count() override;
  UiElement* create_item(int32_t index) override;
  uint8_t reuse_item(int32_t index, UiElement* element) override;
};

class OnlinePlayerListDialog : public SelectionListDialog {
 public:
  OnlinePlayerListDialog();
  // Every ticked player to the log hook.
  void on_done() override;
};

// Builds the dialog and pushes it on the modal stack.
FriendSelectDialog* friend_dialog_open();
// The same as a page opener (the allowance dialog's friends button).
void friend_dialog_page_open();
RequestSelectDialog* request_dialog_open();

}  // namespace vantor
