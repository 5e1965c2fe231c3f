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
// another and its buttons (the first accepts, the second cancels); pushed
// by the caller. The pictures are kept in the record but not shown: the
// dialog has one image place, not one per line.
UiMessageDialog* ui_info_dialog_create(const InfoDialogRecord& record);

}  // namespace vantor
