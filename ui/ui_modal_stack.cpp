/*
 * Keeps the open modal pages in one vector, each beside the argument it was pushed with, the
 * newest at the back. Pushing hands a page's ownership to the stack; removing by serial or by
 * argument destroys the matching pages. Push and both removals tell the UI manager of a change,
 * the removals only when the stack has shrunk.
 */
#include "ui/ui_modal_stack.h"

#include <algorithm>

#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/ui_manager.h"
#include <vector>

namespace vantor {

namespace {
uint32_t g_next_serial = 1;

struct ModalEntry {
  std::unique_ptr<UiModalPage> page;
  int32_t argument;
};

// Built on the first call, so it is ready whichever code asks first.
std::vector<ModalEntry>& modal_stack() {
  static std::vector<ModalEntry> stack;
  return stack;
}
}  // namespace

UiModalPage::UiModalPage() : serial_(g_next_serial++) {
  if (g_next_serial == 0xFFFFFFFFu) g_next_serial = 1;  // never hand out the no-page serial
}

uint32_t ui_element_get_serial(const UiModalPage& page) { return page.serial(); }

void ui_modal_push(std::unique_ptr<UiModalPage> page, int32_t argument) {
  if (!page) return;
  modal_stack().push_back({std::move(page), argument});
  ui_manager_modal_changed_set();
}

void ui_modal_pop_by_serial(uint32_t serial) {
  auto& stack = modal_stack();
  const size_t before = stack.size();
  stack.erase(std::remove_if(stack.begin(), stack.end(),
                             [serial](const ModalEntry& e) { return e.page->serial() == serial; }),
              stack.end());
  if (stack.size() != before) ui_manager_modal_changed_set();
}

void ui_modal_close_by_argument(int32_t argument) {
  auto& stack = modal_stack();
  const size_t before = stack.size();
  stack.erase(std::remove_if(stack.begin(), stack.end(),
                             [argument](const ModalEntry& e) { return e.argument == argument; }),
              stack.end());
  if (stack.size() != before) ui_manager_modal_changed_set();
}

uint8_t ui_modal_any_open() { return modal_stack().empty() ? 0 : 1; }

// A null page, or one no longer on the stack, still plays the sound and returns 1.
int32_t ui_modal_close_with_sound_b(UiModalPage* page) {
  sound_trigger(kSoundModalCloseB);
  if (page) ui_modal_pop_by_serial(page->serial());
  return 1;
}

// The stack keeps ownership, so the pointer holds only until that page is removed.
UiModalPage* ui_modal_top() {
  auto& stack = modal_stack();
  return stack.empty() ? nullptr : stack.back().page.get();
}

int32_t ui_modal_count() { return int32_t(modal_stack().size()); }
void ui_modal_clear() { modal_stack().clear(); }

}  // namespace vantor
