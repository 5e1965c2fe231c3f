// The slot list: the ten assignable entries, each its label and the name
// the platform holds for it. Choosing one starts the platform's change of
// it under a wait box; when the change reports, the entry's text is made
// again or a failure box opens (a change that stays silent past the time
// limit fails too). The information row opens a box about the entries; the
// leave row stores a changed block with the platform and steps back.
#pragma once

#include <cstdint>

#include "ui/dialogs/message_dialogs.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiMenuColumn;
class UiListTextEntry;

inline constexpr int32_t kSlotEntryCount = 10;

class SlotWaitDialog : public UiMessageDialog {
 public:
  SlotWaitDialog();
};

class SlotFailureDialog : public UiMessageDialog {
 public:
  SlotFailureDialog();
  int32_t on_accept() override;
};

class SlotInfoDialog : public UiMessageDialog {
 public:
  SlotInfoDialog();
  int32_t on_accept() override;
};

class SlotAssignmentScreen : public UiScreen {
 public:
  explicit SlotAssignmentScreen(int32_t page_id);
  ~SlotAssignmentScreen() override;
  void build();                                                                          // slot_list_build
  void layout() override;                                                                // slot_list_layout
  void update(float dt) override;                                                        // slot_list_update
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // slot_list_item_chosen

  int32_t page_id;
  UiMenuColumn* list = nullptr;
  UiListTextEntry* entry_rows[kSlotEntryCount] = {};
  UiListTextEntry* info_row = nullptr;
  UiListTextEntry* leave_row = nullptr;
  int64_t wait_serial = -1;
  uint8_t refresh_pending = 0;
  uint8_t busy = 0;
  int32_t changing_entry = -1;
  float change_seconds = 0.0f;  // how long the running change has taken
  uint8_t entry_block[144] = {};
  uint8_t changed = 0;
};

SlotAssignmentScreen* slot_list_create(int32_t page_id);
void slot_list_open(int32_t page_id);
// The entry's line: its label and the platform's name for it (message 230
// without one), at most size - 1 characters.
void slot_entry_format(const uint8_t* block, int32_t entry, char* buffer, size_t size);
void slot_list_refresh_rows(SlotAssignmentScreen* screen);
void slot_list_start_change(SlotAssignmentScreen* screen, int32_t entry);
void slot_list_change_done(SlotAssignmentScreen* screen, int32_t status);

}  // namespace vantor
