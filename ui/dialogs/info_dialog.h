// The information dialog: a titled dialog of up to four lines, each with an
// optional picture, and up to two buttons; the unset texts are empty.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/message_dialogs.h"

namespace vantor {

struct InfoDialogRecord {
  std::string title;
  std::string lines[4];
  std::string pictures[4];
  std::string buttons[2];
  int32_t button_words[2] = {};
};

// A message dialog with the record's title, its set lines one under
// another, each after its picture when it names one, and its buttons (the
// first accepts, the second cancels); pushed by the caller.
UiMessageDialog* ui_info_dialog_create(const InfoDialogRecord& record);

}  // namespace vantor
