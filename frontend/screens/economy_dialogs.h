// The notices of the front end's economy: the allowance dialog (no plays
// left) and the shortfall dialog (a balance too small for what was paid).
// Both are modal dialog boxes pushed on the modal stack with argument 0.
#pragma once

#include <cstdint>

#include "ui/dialogs/message_dialogs.h"

namespace vantor {

struct KeyedRecord16;

// An entry's data block as the screens read it: its unlock terms come from
// the level record of id 0, the upgrades from the records of level + 1.
struct EntryData {
  uint32_t name_key = 0;
  int32_t unlock_price = 0;
  uint32_t unlock_minutes = 0;
  int32_t rush_price = 0;
  const KeyedRecord16* levels = nullptr;
  uint32_t level_count = 0;
};

// 1 while a shortfall dialog exists: custom-drawn elements draw nothing.
extern uint8_t custom_drawing_paused;

class AllowanceDialog : public UiMessageDialog {
 public:
  // The text is not read.
  explicit AllowanceDialog(const char* text);
  ~AllowanceDialog() override;
};

// Opens the dialog once: while one is open no second is pushed; answers the
// open one. Null when nothing could be shown.
AllowanceDialog* allowance_dialog_open(const char* text);
AllowanceDialog* allowance_dialog_current();

class ShortfallDialog : public UiMessageDialog {
 public:
  // kind 1: the rush balance, 0: the coin balance; entry data (copied) or
  // null; a consumable index 0 to 5 or -1.
  ShortfallDialog(uint8_t kind, const EntryData* entry_data, int32_t consumable);
  ~ShortfallDialog() override;  // shortfall_dialog_destroy
  void update(float dt) override;  // shortfall_dialog_update

  uint8_t kind;
  uint8_t has_entry_data;
  EntryData entry_data;
  int32_t consumable;
};

ShortfallDialog* shortfall_dialog_open(uint8_t kind, const EntryData* entry_data, int32_t consumable);

}  // namespace vantor
