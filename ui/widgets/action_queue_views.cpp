/*
 * Turns the action queue into header texts for the panel host, and empties the queue when an
 * overlay layer is put on the current stage. Titles are found from an entry's action through the
 * id table and the message texts. The overlay layer passes its focus changes on to one
 * program-wide handler pointer, after its base class has dealt with them.
 */
#include "ui/widgets/action_queue_views.h"

#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "ui/constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

UiElement* overlay_handler = nullptr;

namespace {
uint32_t g_shared_word = 0;

const char* action_title(const ActionQueue* queue, int32_t index) {
  return get_message_text(id_table_lookup(queue->entries[index].action));
}
}  // namespace

UiOverlayLayer::UiOverlayLayer(const char* name) : UiLayer(name) {}
UiOverlayLayer::~UiOverlayLayer() = default;

void UiOverlayLayer::focus_gained() {
  UiLayer::focus_gained();
  if (overlay_handler != nullptr) overlay_handler->focus_gained();
}

void UiOverlayLayer::focus_lost() {
  UiLayer::focus_lost();
  if (overlay_handler != nullptr) overlay_handler->focus_lost();
}

void frontend_header_texts(const ActionQueue* queue, char* texts) {
  str_copy_trunc128(texts, uc::kHeaderFirstText);
  str_copy_trunc128(texts + kText128, uc::kHeaderSecondText);
  str_copy_trunc128(texts + 2 * kText128, uc::kHeaderThirdText);
  // The defaults written above stay only when the queue is empty. With a count of 3, entries[2]
  // gives the first text and entries[1] the third; with a count of 1 nothing precedes the newest
  // entry, so previous is null.
  if (queue->count >= 1) {
    const char* previous = queue->count >= 2 ? action_title(queue, queue->count - 2) : nullptr;
    str_copy_trunc128(texts, action_title(queue, queue->count - 1));
    str_copy_trunc128(texts + kText128, uc::kHeaderFourthText);
    str_copy_trunc128(texts + 2 * kText128, previous);
  }
}

void frontend_header_show(ActionQueue* queue) {
  char texts[3 * kText128];
  frontend_header_texts(queue, texts);
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_open(host, texts);
}

void ui_overlay_show(ActionQueue* queue, int32_t kind, UiStageTransition* content) {
  // Done before the stage check, so the queue is emptied even when no layer can be shown.
  queue->count = 0;
  // Without a stage there is nothing to show the layer on.
  if (ui_stage_current() == nullptr) {
    // A transition that has a parent is left to it; one without is released here, since no stage
    // will take it.
    if (content != nullptr && content->parent == nullptr) ui_element_release(content);
    return;
  }
  UiLayer* layer = kind == 1 ? new UiOverlayLayer(uc::kOverlayLayerName) : new UiLayer(uc::kPlainOverlayLayerName);
  if (content == nullptr) content = ui_new_element_c();
  ui_stage_show(layer, content);
}

int32_t message5_handler(void*, int32_t message) {
  if (message != uc::kSharedWordMessage) return 0;
  ui_shared_word_set(uc::kSharedWordValue);
  return 1;
}

int32_t answer_zero() { return 0; }
bool global_list_empty() { return ui_list_empty(); }
void empty_callback_a() {}
void empty_callback_b() {}

// Nothing joins the toolkit's list yet.
bool ui_list_empty() { return true; }
void ui_shared_word_set(uint32_t value) { g_shared_word = value; }
uint32_t ui_shared_word_get() { return g_shared_word; }

}  // namespace vantor
