#include "ui/dialogs/info_dialog.h"

namespace vantor {

UiMessageDialog* ui_info_dialog_create(const InfoDialogRecord& record) {
  auto* dialog = new UiMessageDialog(0, 0, record.title.c_str());
  std::string text;
  for (const std::string& line : record.lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += "\n";
    text += line;
  }
  const char* accept = record.buttons[0].empty() ? nullptr : record.buttons[0].c_str();
  const char* cancel = record.buttons[1].empty() ? nullptr : record.buttons[1].c_str();
  ui_message_dialog_fill(dialog, text.c_str(), accept != nullptr ? accept : cancel, accept != nullptr ? cancel : nullptr);
  return dialog;
}

}  // namespace vantor
