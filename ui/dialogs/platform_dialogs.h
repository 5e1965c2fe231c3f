// The platform services' dialogs as list rows: the storage device was
// removed, a mounted content package went with its device, a content
// package is damaged. Their choices are buttons (A, and B for a second
// one) and call the handlers they were made with.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_list_row.h"

namespace vantor {

// A dialog's handler: takes the dialog (as its element) and answers 1.
using PlatformDialogHandler = int32_t (*)(void* dialog);

// The two choices: restart (first button) and continue (second). Gone is
// told when the dialog is destroyed, however it was closed.
class DeviceLostDialog : public UiListRow {
 public:
  DeviceLostDialog(PlatformDialogHandler restart, PlatformDialogHandler resume, PlatformDialogHandler gone = nullptr);
  ~DeviceLostDialog() override;
  int32_t confirm() override;
  int32_t cancel() override;

 private:
  PlatformDialogHandler restart_;
  PlatformDialogHandler resume_;
  PlatformDialogHandler gone_;
};

class ContentLostDialog : public UiListRow {
 public:
  explicit ContentLostDialog(PlatformDialogHandler confirm);
  int32_t confirm() override;

 private:
  PlatformDialogHandler confirm_;
};

// Closes with the close sound.
class ContentErrorDialog : public UiListRow {
 public:
  explicit ContentErrorDialog(const char* message);
  ~ContentErrorDialog() override;
  int32_t confirm() override;
};

}  // namespace vantor
