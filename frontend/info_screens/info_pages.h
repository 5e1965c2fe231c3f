// The information pages: two groups of six modal pages, each the group's
// title, a text, a picture of its own, a caption under it and a close
// prompt. The grouped openers take the page number and open nothing for a
// number outside the group. Each page reads on: its accept opens the
// group's next page (after the last, nothing); back leaves the group.
#pragma once

#include <cstdint>

#include "ui/dialogs/message_dialogs.h"

namespace vantor {

class InfoPageDialog : public UiMessageDialog {
 public:
  // info_page_construct
  InfoPageDialog(const char* visual_name, int32_t title_id, int32_t body_id, int32_t caption_id);

  int32_t on_accept() override;

  UiText* caption = nullptr;
  // The grouped opener and page number this page came from (null: none).
  InfoPageDialog* (*open_group)(int32_t) = nullptr;
  int32_t page = 0;
};

InfoPageDialog* info_page_open_a(int32_t page);
InfoPageDialog* info_page_open_b(int32_t page);
InfoPageDialog* info_page_open_a0();
InfoPageDialog* info_page_open_a1();
InfoPageDialog* info_page_open_a2();
InfoPageDialog* info_page_open_a3();
InfoPageDialog* info_page_open_a4();
InfoPageDialog* info_page_open_a5();
InfoPageDialog* info_page_open_b0();
InfoPageDialog* info_page_open_b1();
InfoPageDialog* info_page_open_b2();
InfoPageDialog* info_page_open_b3();
InfoPageDialog* info_page_open_b4();
InfoPageDialog* info_page_open_b5();

}  // namespace vantor
