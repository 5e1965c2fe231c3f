// The UI manager: the fixed tree of eight containers everything hangs under,
// the lists the tree is flattened into (the update list, thirteen per-layer
// draw lists and the input list), the deferred deletion of released
// elements, the focus and the manager's flags.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "render/loader/draw_pools.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

// The draw system's clip record: the clip rectangle with the clip element's
// world and inverse world transforms.
using UiClipRecord = ClipRegion;

struct UiDrawEntry {
  uint32_t serial = 0;
  UiElement* element = nullptr;
  uint32_t reserved = 0;
  UiClipRecord clip;       // the innermost enclosing clip scope
  int32_t clip_count = 0;  // 0 or 1
  int32_t layer = 0;
  int32_t order = 0;
};
void ui_draw_entry_copy(UiDrawEntry* destination, const UiDrawEntry* source);

struct UiDrawList {
  UiDrawEntry entries[ui_constants::kListCapacity];
  int32_t count = 0;
};

struct UiElementRefList {
  UiElement* entries[ui_constants::kListCapacity] = {};
  int32_t count = 0;
};

// One open modal page: the backdrop that carries it, the blocker under it
// and the tag it was pushed with.
struct UiModalEntry {
  UiElement* backdrop = nullptr;
  UiElement* blocker = nullptr;
  UiElement* page = nullptr;
  int32_t tag = 0;
  // The manager's push count when the page was pushed.
  uint32_t order = 0;
};

// The manager's list-holding element: a node list, a vector and one content
// child. Its destructor gives back the vector's storage and every node
// before the element's own teardown.
class UiListElement : public UiElement {
 public:
  explicit UiListElement(const char* name = nullptr);  // ui_list_element_construct
  ~UiListElement() override;                           // ui_list_element_delete's teardown

  std::list<UiElement*> nodes;
  std::vector<UiElement*> entries;
  UiElement* content = nullptr;  // child
};
void ui_list_element_delete(UiListElement* element, uint32_t flags);

struct UiManager {
  UiDrawList update_list;
  // The update list's elements alone, in its order: the pass walks these.
  UiElement* update_elements[ui_constants::kListCapacity] = {};
  UiElementRefList input_list;
  UiModalEntry modal_stack[ui_constants::kModalCapacity];
  int32_t modal_count = 0;
  // Pages pushed since the manager was made.
  uint32_t modal_pushes = 0;
  UiElementRefList pending;
  UiElement* captured = nullptr;
  uint8_t rebuild_needed = 0;
  uint8_t update_needed = 0;
  uint8_t in_pass = 0;
  uint8_t modal_changed = 0;
  UiElement* root = nullptr;
  UiElement* modal_parent = nullptr;
  // The group's list-holding element; nothing else refers to it.
  UiListElement* spare = nullptr;
  UiElement* overlay = nullptr;
  UiElement* stage_parent = nullptr;
  UiElement* screen_parent = nullptr;
  UiElement* group = nullptr;
  UiElement* menu_parent = nullptr;
  // Gets what no element takes: handle_event(null, source, event) with
  // source 1 from list dispatch and 2 from pointer routing. Not owned: the
  // owning slot is ui_input_handler_set.
  UiEventHandler* fallback_handler = nullptr;
  UiDrawList layer_lists[ui_constants::kLayerCount];
};

// Null before ui_manager_create and after ui_manager_destroy.
UiManager* ui_manager_get();
void ui_manager_create();
// Releases the root and runs a pass that does not flush: the tree is left
// to the end of the process.
void ui_manager_destroy();

// flush 0: rebuild when needed, then update every listed element. flush 1:
// the focus update, the deletion flush and a rebuild, then the update loop
// again only when something was attached since.
void ui_manager_frame_pass(uint8_t flush, float dt);
// Detaches the element and queues it for the next flushing pass; a repeated
// release is ignored. Without a manager the element is destroyed at once.
void ui_element_release(UiElement* element);
void ui_manager_forget_element(UiElement* element);
void ui_manager_mark_rebuild();
void ui_manager_mark_update();

UiElement* ui_manager_root_get();
UiElement* ui_manager_stage_parent_get();
UiElement* ui_manager_screen_parent_get();
UiElement* ui_manager_menu_parent_get();
UiElement* ui_manager_word_get();  // the overlay
void ui_manager_fallback_handler_set(UiEventHandler* handler);
void ui_manager_start_hook();
void ui_manager_step_hook();
// Forgets the captured element: no event, the press highlight unchanged.
void ui_manager_clear_pointer_element();
inline void ui_pointer_capture_clear() { ui_manager_clear_pointer_element(); }

// The modal-changed flag: set by the modal stack, read and cleared once per
// fixed step.
uint8_t ui_manager_hub_flag_get();
void ui_manager_hub_flag_clear();
void ui_manager_modal_changed_set();

// Focus: the page of the top modal entry, else the base focus target, gets
// the focus at the next flushing pass.
void ui_focus_update();
void ui_focus_base_set(UiElement* target);
void ui_focus_base_clear();
UiElement* ui_focus_base_get();
UiElement* ui_focus_get();

// Draw lists.
void ui_draw_lists_rebuild();
void ui_draw_lists_add_subtree(UiElement* element, int32_t clip_depth, UiElement** clip_stack,
                               int32_t parent_layer, int32_t order_base);
void ui_draw_layer(int32_t layer);
inline void ui_manager_draw_layer(int32_t layer) { ui_draw_layer(layer); }
// The same, setting every entry's clip and sort key in turn.
void ui_manager_draw_layer_plain(int32_t layer);
void ui_rebuild_count_reset();
uint32_t ui_rebuild_count_get();

// Local transforms from the element up to and including the ancestor; an
// ancestor never met stops below the root.
void ui_element_relative_transform(Mat44* out, const UiElement* element, const UiElement* ancestor);

}  // namespace vantor
