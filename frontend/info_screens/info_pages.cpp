/*
 * Turns rows of two constant page tables into modal dialogs and chains them. Every opener ends in
 * open_page, which checks the page number, fills a dialog from the row, stores the opener and
 * number in it and pushes it on the modal stack. Accepting a page calls the stored opener with the
 * next number, so the chain stops where the range check refuses that number.
 */
#include "frontend/info_screens/info_pages.h"

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

InfoPageDialog* open_page(InfoPageDialog* (*opener)(int32_t), const fc::InfoPage* group, int32_t title,
                          int32_t page) {
  // Unsigned, so a negative page is outside the group too.
  if (uint32_t(page) >= uint32_t(fc::kInfoPagesPerGroup)) return nullptr;
  const fc::InfoPage& p = group[page];
  auto* dialog = new InfoPageDialog(p.visual, title, p.body, p.caption);
  // Both are set before the push, so an accept finds them; with open_group still null it would
  // open no further page.
  dialog->open_group = opener;
  dialog->page = page;
  ui_message_dialog_add_accept_button(dialog, get_message_text(fc::kInfoPagePrompt));
  ui_message_dialog_finish(dialog);
  // A push that returns 0 reaches the caller as null, just like a page number outside the group.
  return ui_modal_push(dialog, 0) != 0 ? dialog : nullptr;
}

}  // namespace

InfoPageDialog::InfoPageDialog(const char* visual_name, int32_t title_id, int32_t body_id, int32_t caption_id)
    : UiMessageDialog(0, 0, get_message_text(title_id)) {
  ui_message_dialog_set_text(this, get_message_text(body_id));
  ui_message_dialog_set_image(this, visual_name);
  caption = ui_dialog_text_create(get_message_text(caption_id));
  ui_text_set_halign(caption, 2);
  ui_element_set_scale(caption, fc::kInfoPageCaptionScale);
  ui_message_dialog_set_extra(this, caption);
}

// Without this only a group's first page could be read with a pad.
int32_t InfoPageDialog::on_accept() {
  // The base handles the accept first, and its result is returned whether or not a next page
  // opens. On page 5 the opener gets 6, which is past the group's six pages, so nothing follows.
  const int32_t handled = UiMessageDialog::on_accept();
  if (open_group != nullptr) open_group(page + 1);
  return handled;
}

InfoPageDialog* info_page_open_a(int32_t page) {
  return open_page(&info_page_open_a, fc::kInfoPagesA, fc::kInfoPageTitleA, page);
}
InfoPageDialog* info_page_open_b(int32_t page) {
  return open_page(&info_page_open_b, fc::kInfoPagesB, fc::kInfoPageTitleB, page);
}
InfoPageDialog* info_page_open_a0() { return info_page_open_a(0); }
InfoPageDialog* info_page_open_a1() { return info_page_open_a(1); }
InfoPageDialog* info_page_open_a2() { return info_page_open_a(2); }
InfoPageDialog* info_page_open_a3() { return info_page_open_a(3); }
InfoPageDialog* info_page_open_a4() { return info_page_open_a(4); }
InfoPageDialog* info_page_open_a5() { return info_page_open_a(5); }
InfoPageDialog* info_page_open_b0() { return info_page_open_b(0); }
InfoPageDialog* info_page_open_b1() { return info_page_open_b(1); }
InfoPageDialog* info_page_open_b2() { return info_page_open_b(2); }
InfoPageDialog* info_page_open_b3() { return info_page_open_b(3); }
InfoPageDialog* info_page_open_b4() { return info_page_open_b(4); }
InfoPageDialog* info_page_open_b5() { return info_page_open_b(5); }

}  // namespace vantor
