/*
 * Lists slot entries, has the platform change one at a time, and hands the block back on leaving
 * if a change succeeded. The screen's entry_block is the working copy: it is filled from the
 * platform in build and after the info dialog, passed to the status call during a change, and read
 * to format the rows. A change runs from slot_list_start_change through the polling in update to
 * slot_list_change_done, with busy, changing_entry and wait_serial carrying its state between
 * frames.
 */
#include "frontend/settings/slot_list_screen.h"

#include <cstdio>
#include <cstring>

#include <spdlog/spdlog.h>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/settings/settings_common.h"
#include "online/platform/frontend_users.h"
#include "platform/system/input_poll.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// Size of the buffers for row texts; slot_entry_format cuts a longer text to fit.
constexpr size_t kEntryText = 256;

// The platform's block, when it has one, over the screen's copy.
void block_copy(SlotAssignmentScreen* screen) {
  // A null block leaves the screen's copy as it was. Otherwise kSlotBlockBytes are copied, so the
  // platform's block must be at least that long.
  if (const uint8_t* block = platform_slot_block_get()) std::memcpy(screen->entry_block, block, kSlotBlockBytes);
}

void dialog_finish(UiMessageDialog* dialog, int32_t text) {
  ui_message_dialog_fill(dialog, get_message_text(text), get_message_text(fc::kSlotDialogButtonMessage), nullptr);
}

}  // namespace

// Gets no button text, unlike the dialogs filled by dialog_finish: it comes down when the change
// ends or the screen is destroyed, both by its serial.
SlotWaitDialog::SlotWaitDialog() : UiMessageDialog(fc::kSlotDialogTag, 0, get_message_text(fc::kSlotDialogTitleMessage)) {
  ui_message_dialog_set_text(this, get_message_text(fc::kSlotWaitMessage));
  ui_message_dialog_finish(this);
}

SlotFailureDialog::SlotFailureDialog()
    : UiMessageDialog(fc::kSlotDialogTag, 0, get_message_text(fc::kSlotDialogTitleMessage)) {
  dialog_finish(this, fc::kSlotFailureMessage);
}

int32_t SlotFailureDialog::on_accept() { return ui_modal_close_with_sound_b(this); }

SlotInfoDialog::SlotInfoDialog() : UiMessageDialog(fc::kSlotDialogTag, 0, get_message_text(fc::kSlotDialogTitleMessage)) {
  dialog_finish(this, fc::kSlotInfoMessage);
}

// Only closes and tells the platform. The rows are brought up to date later by update, through
// refresh_pending.
int32_t SlotInfoDialog::on_accept() {
  ui_modal_close_with_sound_b(this);
  platform_slot_info_closed();
  return 1;
}

void slot_entry_format(const uint8_t* block, int32_t entry, char* buffer, size_t size) {
  // The size test also keeps size - 1 at the end from wrapping round to a huge index.
  if (buffer == nullptr || size == 0) return;
  // An entry outside 0 to kSlotEntryCount - 1 is shown as entry 0, so the table is never read past
  // its ends.
  const fc::SlotEntryRef ref = fc::kSlotEntries[entry >= 0 && entry < kSlotEntryCount ? entry : 0];
  SlotNameRecord record;
  pair_flag_init(&record, int32_t(ref.row), int32_t(ref.column), block);
  const char* name = record.name != nullptr ? record.name : get_message_text(fc::kSlotNoNameMessage);
  const char* label = message_text_from_id_table(int32_t(ref.row), int32_t(ref.column));
  std::snprintf(buffer, size, fc::kSlotEntryFormat, label, name);
  buffer[size - 1] = '\0';
}

SlotAssignmentScreen::SlotAssignmentScreen(int32_t page_id_)
    : UiScreen(nullptr, fc::kSlotListName, ScreenRecord(1, fc::kSlotListOpenSound).get()), page_id(page_id_) {
  ui_element_set_pointer_target(this, 1);
}

SlotAssignmentScreen::~SlotAssignmentScreen() {
  // A wait_serial of -1 means no wait dialog is up. If the screen goes away during a change, its
  // dialog is taken down with it.
  if (wait_serial != -1) ui_modal_pop_by_serial(uint32_t(wait_serial));
}

void SlotAssignmentScreen::build() {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  // Has to come before the loop, which formats the rows from this copy.
  block_copy(this);
  char text[kEntryText];
  for (int32_t k = 0; k < kSlotEntryCount; ++k) {
    slot_entry_format(entry_block, k, text, sizeof text);
    entry_rows[k] = ui_list_widget_add_text_item(list, text);
  }
  info_row = ui_list_widget_add_text_item(list, get_message_text(fc::kSlotInfoRowMessage));
  leave_row = ui_list_widget_add_text_item(list, get_message_text(fc::kSlotLeaveMessage));
  root_centre_y = fc::kSlotListRootY;
  ui_screen_attach_root(this, list);
  spdlog::info("slot list: opened");
}

void SlotAssignmentScreen::layout() {
  ui_screen_centre_elements(this);
  if (list != nullptr) ui_menu_list_measure(list);
}

void slot_list_refresh_rows(SlotAssignmentScreen* screen) {
  char text[kEntryText];
  for (int32_t k = 0; k < kSlotEntryCount; ++k) {
    slot_entry_format(screen->entry_block, k, text, sizeof text);
    ui_list_widget_set_item_text(screen->list, screen->entry_rows[k], text);
  }
  // New texts can differ in width, so the list is measured once, after all rows are set.
  ui_menu_list_measure(screen->list);
}

void slot_list_start_change(SlotAssignmentScreen* screen, int32_t entry) {
  screen->changing_entry = entry;
  screen->busy = 1;
  // Starts the timeout afresh; time left over from an earlier change would cut this one short.
  screen->change_seconds = 0.0f;
  platform_slot_change_begin(screen, entry);
  // Switched off for the length of the change; slot_list_change_done switches it on again whatever
  // the status.
  ui_element_set_pointer_target(screen, 0);
  auto* wait = new SlotWaitDialog;
  wait->layout();
  ui_modal_push(wait, 2);
  // The serial is kept instead of the pointer, so nothing here holds on to the dialog. The 64-bit
  // field leaves -1 free to mean none beside 32-bit serials.
  screen->wait_serial = int64_t(ui_element_get_serial(wait));
}

void slot_list_change_done(SlotAssignmentScreen* screen, int32_t status) {
  // Cleared first, which stops update from polling a finished change. The wait dialog is then
  // popped before a failure dialog can be pushed.
  screen->busy = 0;
  if (screen->wait_serial != -1) {
    ui_modal_pop_by_serial(uint32_t(screen->wait_serial));
    screen->wait_serial = -1;
  }
  if (status == fc::kSlotStatusDone) {
    platform_slot_change_succeeded();
    // The leave row is reworded at the first success only. Nothing here sets changed back, so a
    // later failed change does not stop the leave row from committing the earlier one.
    if (screen->changed == 0) {
      screen->changed = 1;
      ui_list_widget_set_item_text(screen->list, screen->leave_row, get_message_text(fc::kSlotLeaveChangedMessage));
    }
    char text[kEntryText];
    slot_entry_format(screen->entry_block, screen->changing_entry, text, sizeof text);
    ui_list_widget_set_item_text(screen->list, screen->entry_rows[screen->changing_entry], text);
    ui_menu_list_measure(screen->list);
  } else {
    platform_slot_change_failed();
    // A status that is neither done nor failed ends the change without a failure dialog.
    if (status == fc::kSlotStatusFailed) {
      auto* failure = new SlotFailureDialog;
      failure->layout();
      ui_modal_push(failure, 0);
    }
  }
  ui_element_set_pointer_target(screen, 1);
}

void SlotAssignmentScreen::update(float dt) {
  UiScreen::update(dt);
  if (busy != 0) {
    const fc::SlotEntryRef ref = fc::kSlotEntries[changing_entry];
    const int32_t status = platform_slot_change_status(int32_t(ref.row), int32_t(ref.column), entry_block);
    change_seconds += dt;
    // Zero means the change is still running. The status is tested before the time, so an answer
    // that arrives in the frame the limit is reached still counts.
    if (status != 0) {
      slot_list_change_done(this, status);
    } else if (change_seconds >= fc::kSlotChangeTimeout) {
      // A platform that never answers would leave the wait box up for ever.
      spdlog::warn("slot list: the change of entry {} timed out", changing_entry);
      slot_list_change_done(this, fc::kSlotStatusFailed);
    }
  }
  // The info row sets refresh_pending as it pushes its dialog, so the refresh waits here until no
  // modal is open and then runs once with the platform's current block.
  if (refresh_pending != 0 && ui_modal_any_open() == 0) {
    refresh_pending = 0;
    block_copy(this);
    slot_list_refresh_rows(this);
  }
}

bool SlotAssignmentScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr) return false;
  for (int32_t k = 0; k < kSlotEntryCount; ++k) {
    if (item != entry_rows[k]) continue;
    slot_list_start_change(this, k);
    return true;
  }
  if (item == info_row) {
    auto* info = new SlotInfoDialog;
    info->layout();
    ui_modal_push(info, 0);
    refresh_pending = 1;
    return false;
  }
  if (item == leave_row) {
    // Changes live only in the screen's copy until this commit; with no successful change the
    // platform's block is not written.
    if (changed != 0) platform_slot_block_commit(entry_block);
    settings_step_back(fc::kSlotListRequestName);
    return true;
  }
  return false;
}

SlotAssignmentScreen* slot_list_create(int32_t page_id) { return screen_create<SlotAssignmentScreen>(page_id); }
void slot_list_open(int32_t page_id) { screen_show_on<SlotAssignmentScreen>(&ui_new_element_b, page_id); }

}  // namespace vantor
