#include "frontend/screens/economy_dialogs.h"

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace ec = frontend_constants;

uint8_t custom_drawing_paused = 0;

namespace {
AllowanceDialog* g_allowance = nullptr;

template <class Dialog>
Dialog* push(Dialog* dialog) {
  return ui_modal_push(dialog, 0) != 0 ? dialog : nullptr;
}
}  // namespace

AllowanceDialog::AllowanceDialog(const char*) : UiMessageDialog(0, 1, get_message_text(ec::kAllowanceTitleMessage)) {
  ui_message_dialog_fill(this, get_message_text(ec::kAllowanceBodyMessage),
                         get_message_text(ec::kAllowanceCloseMessage), nullptr);
  g_allowance = this;
}

AllowanceDialog::~AllowanceDialog() {
  if (g_allowance == this) g_allowance = nullptr;
}

AllowanceDialog* allowance_dialog_current() { return g_allowance; }

AllowanceDialog* allowance_dialog_open(const char* text) {
  if (g_allowance != nullptr) return g_allowance;
  return push(new AllowanceDialog(text));
}

ShortfallDialog::ShortfallDialog(uint8_t kind, const EntryData* entry_data, int32_t consumable)
    : UiMessageDialog(0, 1, get_message_text(ec::kShortfallTitleMessage)),
      kind(kind),
      has_entry_data(entry_data != nullptr ? 1 : 0),
      entry_data(entry_data != nullptr ? *entry_data : EntryData{}),
      consumable(consumable) {
  ui_message_dialog_fill(this, get_message_text(kind != 0 ? ec::kShortfallRushMessage : ec::kShortfallCoinMessage),
                         get_message_text(ec::kShortfallCloseMessage), nullptr);
  custom_drawing_paused = 1;
}

ShortfallDialog::~ShortfallDialog() { custom_drawing_paused = 0; }

void ShortfallDialog::update(float dt) {
  UiMessageDialog::update(dt);
  custom_drawing_paused = 1;
}

ShortfallDialog* shortfall_dialog_open(uint8_t kind, const EntryData* entry_data, int32_t consumable) {
  return push(new ShortfallDialog(kind, entry_data, consumable));
}

}  // namespace vantor
