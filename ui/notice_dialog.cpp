#include "ui/notice_dialog.h"

#include <utility>

#include "core/message_texts.h"
#include "sound/sound_layer.h"
#include "ui/constants.h"

namespace vantor {

NoticeDialog::NoticeDialog(std::string label, std::shared_ptr<uint8_t> closed)
    : title_(get_message_text(kNoticeDialogTitleText)),
      label_(std::move(label)),
      row_(get_message_text(kNoticeDialogRowText)),
      closed_(std::move(closed)) {}

// A dialog removed without a close event must still end its job, or the job
// would poll forever and hold back every later job.
NoticeDialog::~NoticeDialog() { mark_closed(); }

void NoticeDialog::mark_closed() {
  if (closed_) *closed_ = 1;
}

int32_t NoticeDialog::close_first() {
  mark_closed();
  return ui_modal_close_with_sound_b(this);
}

int32_t NoticeDialog::close_second() {
  mark_closed();
  sound_trigger(kSoundNoticeClose);
  ui_modal_pop_by_serial(serial());
  return 1;
}

void notice_dialog_open(const std::string& label, std::shared_ptr<uint8_t> closed) {
  auto dialog = std::make_unique<NoticeDialog>(label, std::move(closed));
  dialog->prepare();
  ui_modal_push(std::move(dialog), kNoticeDialogModalArgument);
}

}  // namespace vantor
