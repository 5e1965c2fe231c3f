// The modal dialog a notice job shows: message text 337 as its text, the
// job's message as its label and message text 175 for its one choice.
// Closing it, or its going away by any other road (the modal stack cleared
// on sign-out), sets the job's closed byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/widgets/ui_list_row.h"

namespace vantor {

class NoticeDialog : public UiListRow {
 public:
  NoticeDialog(std::string label, std::shared_ptr<uint8_t> closed);
  ~NoticeDialog() override;

  const char* title() const { return title_; }
  const std::string& label_text() const { return label_; }
  const char* row() const { return row_; }

  // The two close events: each plays its sound, pops the page and returns
  // The page is queued for deletion when they return.
  int32_t close_first();
  int32_t close_second();
  int32_t confirm() override { return close_first(); }
  int32_t cancel() override { return close_second(); }

 private:
  void mark_closed();

  const char* title_;
  std::string label_;
  const char* row_;
  std::shared_ptr<uint8_t> closed_;
};

// Makes the dialog, prepares it and pushes it as a modal page.
void notice_dialog_open(const std::string& label, std::shared_ptr<uint8_t> closed);

}  // namespace vantor
