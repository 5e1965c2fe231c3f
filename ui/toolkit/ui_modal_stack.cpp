/*
 * Keeps the open modal pages in the manager's array, index 0 lowest and modal_count - 1 on top,
 * and is what pushes, finds and pops them. A push builds a backdrop holding a blocker and the
 * page, then hangs it under modal_parent. The pop functions all end in one helper, which closes
 * the gap in the array and hands the backdrop to the deferred deletion. Both directions set the
 * modal-changed flag and relayer the stack before the page hears of its stage change. Those stage
 * calls may themselves change the stack, so no index or entry reference is used after them.
 */
#include "ui/toolkit/ui_modal_stack.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// A push refuses a page that is already open, so the first match is also the only one.
int32_t find_page(const UiManager* m, const UiElement* page) {
  for (int32_t i = 0; i < m->modal_count; ++i)
    if (m->modal_stack[i].page == page) return i;
  return -1;
}

// Takes entry j out, whatever its place. With four entries and j = 1, entries 2 and 3 move down to
// 1 and 2, slot 3 is cleared and the count becomes 3.
void pop_entry(UiManager* m, int32_t j) {
  // Read before the shift below, which overwrites or clears slot j.
  UiElement* page = m->modal_stack[j].page;
  // With a manager present the release only queues the backdrop, so the page under it is still
  // alive for the two leave calls at the end.
  ui_element_release(m->modal_stack[j].backdrop);
  for (int32_t i = j; i + 1 < m->modal_count; ++i) m->modal_stack[i] = m->modal_stack[i + 1];
  m->modal_stack[--m->modal_count] = UiModalEntry{};
  ui_manager_modal_changed_set();
  ui_modal_relayer();
  // The leave calls come last, when the array, flag and layers are settled, so a page that pops
  // another from here finds a consistent stack.
  page->on_stage_leave_begin(nullptr);
  page->on_stage_leave_end(nullptr);
}

}  // namespace

UiModalBlocker::UiModalBlocker() : UiElement(uc::kModalBlockerName) {}

bool UiModalBlocker::handle_input(int32_t, const UiInputEvent*) { return true; }

int32_t ui_modal_push(UiElement* page, int32_t tag) {
  if (page == nullptr) return 0;
  UiManager* m = ui_manager_get();
  if (m == nullptr) {
    spdlog::error("ui: a modal page pushed without the UI manager is dropped");
    ui_element_release(page);
    return 0;
  }
  // The refused page is not released here: it is the one on show, and its entry still refers to
  // it.
  if (find_page(m, page) >= 0) {
    spdlog::error("ui: modal page {} is already open; the push is refused", ui_element_get_serial(page));
    return 0;
  }
  if (m->modal_count >= uc::kModalCapacity) {
    spdlog::error("ui: the modal stack is full ({} pages); page {} is not shown", uc::kModalCapacity,
                  ui_element_get_serial(page));
    ui_element_release(page);
    return 0;
  }
  ui_manager_modal_changed_set();
  // The reference is to an array slot that a later pop may shift or clear, so its last use comes
  // before the enter calls.
  UiModalEntry& entry = m->modal_stack[m->modal_count++];
  entry.backdrop = new UiElement(uc::kModalBackdropName);
  // Starts on the covered layer; the relayer below raises it to the top layer and drops the page
  // that was on top until now.
  ui_element_set_layer(entry.backdrop, uc::kModalCoveredLayer);
  entry.blocker = new UiModalBlocker;
  entry.page = page;
  entry.backdrop->add_child(entry.blocker);
  entry.tag = tag;
  // The entry gets the count from before the increment, so its order is always below any mark
  // taken after this push.
  entry.order = m->modal_pushes++;
  const float rect[4] = {0.0f, 0.0f, uc::kModalBlockerRight, uc::kModalBlockerBottom};
  ui_element_set_hit_rect(entry.blocker, rect);
  ui_element_set_pointer_target(entry.blocker, 1);
  entry.backdrop->add_child(page);
  m->modal_parent->add_child(entry.backdrop);
  ui_modal_relayer();
  page->on_stage_enter_begin(nullptr);
  page->on_stage_enter_end(nullptr);
  ui_focus_reset(&ui_focus_holder);
  return 1;
}

void ui_modal_pop_page(UiElement* page) {
  UiManager* m = ui_manager_get();
  if (m == nullptr || m->modal_count == 0) return;
  const int32_t j = page == nullptr ? m->modal_count - 1 : find_page(m, page);
  if (j >= 0) pop_entry(m, j);
}

void ui_modal_pop_by_serial(uint32_t serial) {
  UiManager* m = ui_manager_get();
  if (m == nullptr) return;
  for (int32_t i = 0; i < m->modal_count; ++i) {
    if (ui_element_get_serial(m->modal_stack[i].page) != serial) continue;
    // The pop shifts the array under this loop, so the function returns at once instead of going
    // on with a stale index.
    ui_modal_pop_page(m->modal_stack[i].page);
    return;
  }
}

void ui_modal_pop_by_argument(int32_t tag) {
  UiManager* m = ui_manager_get();
  // Every open entry has an order below the current push count, so this mark lets all of them
  // through.
  if (m != nullptr) ui_modal_pop_by_argument_before(tag, m->modal_pushes);
}

uint32_t ui_modal_push_mark() {
  const UiManager* m = ui_manager_get();
  // Without a manager the mark is 0, and since no order is below 0 it selects nothing.
  return m != nullptr ? m->modal_pushes : 0;
}

void ui_modal_pop_by_argument_before(int32_t tag, uint32_t mark) {
  UiManager* m = ui_manager_get();
  if (m == nullptr) return;
  // The pages are collected first because each pop moves the entries. A mark of 5 takes orders 0
  // to 4 and spares the page pushed next, which gets 5.
  std::vector<UiElement*> pages;
  for (int32_t i = 0; i < m->modal_count; ++i)
    if (m->modal_stack[i].tag == tag && m->modal_stack[i].order < mark) pages.push_back(m->modal_stack[i].page);
  for (UiElement* page : pages) {
    // Looked up again, as the leave calls of an earlier page may already have popped this one.
    const int32_t j = find_page(m, page);
    if (j >= 0) pop_entry(m, j);
  }
}

void ui_modal_relayer() {
  UiManager* m = ui_manager_get();
  if (m == nullptr) return;
  // Offsets follow the index, so every push or pop has to run this again. Three pages get offsets
  // of 0, 1 and 2 steps, and only the third is on the top layer.
  for (int32_t i = 0; i < m->modal_count; ++i) {
    UiElement* backdrop = m->modal_stack[i].backdrop;
    ui_element_set_depth_offset(backdrop, uc::kModalOrderStep * i);
    ui_element_set_layer(backdrop, i == m->modal_count - 1 ? uc::kModalTopLayer : uc::kModalCoveredLayer);
  }
}

uint8_t ui_modal_any_open() {
  const UiManager* m = ui_manager_get();
  return m != nullptr && m->modal_count > 0 ? 1 : 0;
}

uint8_t ui_modal_is_top_page(const UiElement* page) {
  const UiManager* m = ui_manager_get();
  return m != nullptr && m->modal_count > 0 && m->modal_stack[m->modal_count - 1].page == page ? 1 : 0;
}

uint8_t ui_modal_changed_get() { return ui_manager_hub_flag_get(); }
void ui_modal_changed_clear() { ui_manager_hub_flag_clear(); }

// The sound and the answer do not depend on the pop: a page no longer on the stack still plays it
// and returns 1.
int32_t ui_modal_close_with_sound(UiElement* page) {
  sound_trigger(kSoundModalCloseB);
  ui_modal_pop_page(page);
  return 1;
}

int32_t ui_modal_close_with_sound_26(UiElement* page) {
  sound_trigger(kSoundNoticeClose);
  ui_modal_pop_page(page);
  return 1;
}

void ui_noop_b(UiElement*) {}

UiElement* ui_modal_top() {
  const UiManager* m = ui_manager_get();
  return m != nullptr && m->modal_count > 0 ? m->modal_stack[m->modal_count - 1].page : nullptr;
}

int32_t ui_modal_count() {
  const UiManager* m = ui_manager_get();
  return m != nullptr ? m->modal_count : 0;
}

void ui_modal_clear(const UiElement* keep) {
  // A page's leave may pop others: the top is looked up afresh each time.
  for (UiManager* m = ui_manager_get(); m != nullptr; m = ui_manager_get()) {
    // Searches down from the top past the kept page. With A, K, B open and K kept, B goes first,
    // then A, and K ends at index 0. A null keep matches no entry, since a push refuses null.
    int32_t j = m->modal_count - 1;
    while (j >= 0 && m->modal_stack[j].page == keep) --j;
    if (j < 0) return;
    pop_entry(m, j);
  }
}

}  // namespace vantor
