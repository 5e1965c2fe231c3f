/*
 * Supplies the row data for the three selection lists and decides what happens to the ticked
 * items. Each source turns an index into a new check row or refreshes a given one, reading the
 * tick from its own flags. A dialog hands a new source to the shared list dialog, which shows the
 * rows; on done, the request and online player dialogs walk the flags and act on each set one.
 * Requests and online players are looked up again on each call, while friends come from a copy
 * held by their source.
 */
#include "frontend/selection/selection_dialogs.h"

#include <spdlog/spdlog.h>

#include "core/text/message_texts.h"
#include "data/requests/request_entries.h"
#include "frontend/constants.h"
#include "online/platform/platform_services.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace fc = frontend_constants;

const char* request_state_text(uint32_t state) {
  if (state == 0) return get_message_text(fc::kRequestStateFirstMessage);
  if (state == 1) return get_message_text(fc::kRequestStateSecondMessage);
  return fc::kRequestStateOther;
}

int32_t RequestEntrySource::item_count() { return request_entry_count(); }

// An index without an entry gives no row, as the entries are read live and may have changed since
// the count was taken.
UiElement* RequestEntrySource::create_item(int32_t index) {
  const RequestEntry* entry = request_entry_get(index);
  if (entry == nullptr) return nullptr;
  return check_row_build_double(this, uint32_t(index), flag(index), entry->name.c_str(),
                                request_state_text(entry->state), request_icon_get(entry->icon_key), row_width);
}

// Answers 0 when the entry is gone or the element is not a check row, and leaves the element
// untouched then; 1 means texts and tick were refreshed.
uint8_t RequestEntrySource::reuse_item(int32_t index, UiElement* element) {
  const RequestEntry* entry = request_entry_get(index);
  auto* row = dynamic_cast<CheckRow*>(element);
  if (entry == nullptr || row == nullptr) return 0;
  check_row_set_texts(row, entry->name.c_str(), request_state_text(entry->state));
  row->set_checked(flag(index));
  return 1;
}

void request_source_submit_flagged(SelectionItemSource* source) { source->walk_flagged(&request_entry_submit); }

RequestSelectDialog::RequestSelectDialog()
    : SelectionListDialog(new RequestEntrySource(fc::kSelectionListWidth),
                          get_message_text(fc::kRequestCaptionMessage)) {
  // Sizes the flags to the item count and clears them. Ticks for indexes beyond that size are
  // dropped, so this has to run before the user can tick anything.
  source->reset_flags();
}

void RequestSelectDialog::on_done() { request_source_submit_flagged(source.get()); }

int32_t OnlinePlayerSource::item_count() { return online_player_entry_count(); }

UiElement* OnlinePlayerSource::create_item(int32_t index) {
  const char* name = online_player_entry_name(index);
  return name != nullptr ? check_row_build_single(this, uint32_t(index), flag(index), name, row_width) : nullptr;
}

uint8_t OnlinePlayerSource::reuse_item(int32_t index, UiElement* element) {
  const char* name = online_player_entry_name(index);
  auto* row = dynamic_cast<CheckRow*>(element);
  if (name == nullptr || row == nullptr) return 0;
  // These rows have no detail text, and a null leaves that part alone.
  check_row_set_texts(row, name, nullptr);
  row->set_checked(flag(index));
  return 1;
}

OnlinePlayerListDialog::OnlinePlayerListDialog()
    : SelectionListDialog(new OnlinePlayerSource(fc::kSelectionListWidth),
                          get_message_text(fc::kRequestCaptionMessage)) {
  source->reset_flags();
}

void OnlinePlayerListDialog::on_done() {
  // The lambda captures nothing, so it converts to the plain function pointer the walk takes. The
  // walk ignores the 1.
  source->walk_flagged([](int32_t index) {
    online_player_entry_log(index);
    return 1;
  });
}

FriendSource::FriendSource(float row_width) : SelectionItemSource(row_width) {
  // The refresh comes before the copy. From then on the count and the names stay fixed for this
  // source, whatever happens to the shared list.
  friends_list_refresh(0);
  friends = friends_list.entries;
  list_ready = friends_list.enumeration_complete;
  list_flag = friends_list.second_flag;
}

UiElement* FriendSource::create_item(int32_t index) {
  if (index < 0 || size_t(index) >= friends.size()) return nullptr;
  const TextRecord128 record = friends[size_t(index)];
  return check_row_build_single(this, uint32_t(index), flag(index), record.display_name.c_str(), row_width);
}

uint8_t FriendSource::reuse_item(int32_t index, UiElement* element) {
  auto* row = dynamic_cast<CheckRow*>(element);
  if (index < 0 || size_t(index) >= friends.size() || row == nullptr) return 0;
  check_row_set_texts(row, friends[size_t(index)].display_name.c_str(), nullptr);
  row->set_checked(flag(index));
  return 1;
}

FriendSelectDialog::FriendSelectDialog()
    : SelectionListDialog(new FriendSource(fc::kSelectionListWidth), get_message_text(fc::kFriendCaptionMessage)) {
  source->reset_flags();
}

FriendSelectDialog* friend_dialog_open() {
  auto* dialog = new FriendSelectDialog;
  // The answer of the push only decides whether the line is logged; the dialog is returned either
  // way.
  if (ui_modal_push(dialog, 0) != 0) spdlog::info("friends: open with {} friends", dialog->source->item_count());
  return dialog;
}

void friend_dialog_page_open() { friend_dialog_open(); }

RequestSelectDialog* request_dialog_open() {
  auto* dialog = new RequestSelectDialog;
  if (ui_modal_push(dialog, 0) != 0) spdlog::info("requests: open with {} entries", dialog->source->item_count());
  return dialog;
}

}  // namespace vantor
