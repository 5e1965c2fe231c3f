/*
 * Shows notices one at a time, in the order they were pushed. A step puts the front notice on its
 * stage and makes it current; it stays in the queue until ui_notice_queue_remove, which lets a
 * later step show the next. A separate live list lets shutdown reach notices that were never
 * queued.
 */
#include "ui/dialogs/notice_queue.h"

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

#include "ui/animation/stage_transitions.h"
#include "ui/constants.h"
#include "ui/dialogs/ui_notice.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
UiNotice* g_current = nullptr;
std::unique_ptr<std::list<UiNotice*>> g_queue;

std::vector<UiNotice*>& live() {
  static std::vector<UiNotice*> notices;
  return notices;
}
}  // namespace

void ui_notice_live_add(UiNotice* notice) { live().push_back(notice); }
void ui_notice_live_remove(UiNotice* notice) { std::erase(live(), notice); }

void ui_notice_queue_init() {
  if (!g_queue) g_queue = std::make_unique<std::list<UiNotice*>>();
}

void ui_notice_queue_post(UiNotice* notice) {
  if (notice == nullptr) return;
  // Only this entry sets slide_out; ui_notice_queue_push leaves the flag as it was.
  notice->slide_out = 1;
  ui_notice_queue_push(notice);
}

int32_t ui_notice_queue_push(UiNotice* notice) {
  ui_notice_queue_init();
  g_queue->push_back(notice);
  return 1;
}

void ui_notice_queue_step() {
  if (g_current != nullptr || !g_queue || g_queue->empty()) return;
  UiNotice* notice = g_queue->front();
  // The notice is not popped here, so the queue size still counts the one being shown.
  g_current = notice;
  // A notice made before the toolkit was up has no host yet.
  if (notice->stage->stage->host == nullptr) ui_stage_ref_set_value(notice->stage, ui_manager_word_get());
  ui_notice_place(notice);
  UiLayer* layer = ui_layer_create(uc::kNoticeLayerName);
  layer->add_child(notice);
  const Vec4 offset = ui_notice_slide_offset();
  ui_stage_set_content(notice->stage, layer, ui_new_element_d(&offset, 1));
}

void ui_notice_queue_remove(UiNotice* notice) {
  if (g_current == notice) g_current = nullptr;
  if (!g_queue) return;
  auto it = std::find(g_queue->begin(), g_queue->end(), notice);
  if (it != g_queue->end()) g_queue->erase(it);
}

UiNotice* ui_notice_current() { return g_current; }
size_t ui_notice_queue_size() { return g_queue ? g_queue->size() : 0; }

bool ui_notice_queue_holds(const UiNotice* notice) {
  return notice != nullptr && g_queue && std::find(g_queue->begin(), g_queue->end(), notice) != g_queue->end();
}

void ui_notice_queue_shutdown() {
  g_queue.reset();
  g_current = nullptr;
  // Walks a copy, because ui_notice_live_remove would change the list under the loop if a release
  // led to it.
  const std::vector<UiNotice*> notices = live();
  for (UiNotice* notice : notices) {
    UiStageRef* stage = notice->stage;
    notice->stage = nullptr;
    // Read before the stage is released, since a notice with a parent may go with the stage's
    // content.
    const bool loose = notice->parent == nullptr;
    ui_stage_release(stage);
    if (loose) ui_element_release(notice);
  }
}

}  // namespace vantor
