// What the action queue shows through the widget toolkit: the header texts
// of the newest actions, the overlay that empties the queue, and the small
// routines the toolkit's class and callback tables name.
#pragma once

#include <cstdint>

#include "core/text/action_queue.h"
#include "ui/toolkit/ui_layer.h"

namespace vantor {

class UiStageTransition;

// The in-play overlay: a layer that also tells the overlay handler, when one
// is set, of its focus changes.
class UiOverlayLayer : public UiLayer {
 public:
  explicit UiOverlayLayer(const char* name);
  ~UiOverlayLayer() override;  // overlay_layer_delete
  void focus_gained() override;  // overlay_pass_a
  void focus_lost() override;    // overlay_pass_b
};

// The element of the dialogs that follows the overlay; it sets and clears
// the pointer itself. Null while none is set.
extern UiElement* overlay_handler;

// The three header texts of 128 bytes each: the newest action's title, the
// fourth header text and the previous action's title (empty without one);
// the three default texts on an empty queue.
void frontend_header_texts(const ActionQueue* queue, char* texts);
// The newest action's title, the fourth header text and the previous
// action's title to the panel host (the three default texts when empty).
void frontend_header_show(ActionQueue* queue);
// Empties the queue and shows a new layer (kind 1: the overlay layer, else
// a plain one) on the current stage with the transition (a cut when null).
void ui_overlay_show(ActionQueue* queue, int32_t kind, UiStageTransition* content);

// Message 5 sets the text panels' shared word and answers 1; others 0.
int32_t message5_handler(void* object, int32_t message);
int32_t answer_zero();
bool global_list_empty();
// Default callbacks that do nothing (noop_callback, the third, is the game's).
void empty_callback_a();
void empty_callback_b();

// The toolkit's program-wide list and the shared word its text panels read.
bool ui_list_empty();
void ui_shared_word_set(uint32_t value);
uint32_t ui_shared_word_get();

}  // namespace vantor
