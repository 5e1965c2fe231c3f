#include "ui/toolkit/ui_manager.h"

#include <typeinfo>

#include <spdlog/spdlog.h>

#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

UiManager* g_manager = nullptr;
UiElement* g_focus = nullptr;
UiElement* g_focus_base = nullptr;
uint8_t g_flushing = 0;
uint32_t g_rebuild_count = 0;

// Each list refuses what it has no room for; the first refusal of a rebuild
// is logged.
struct RebuildWarnings {
  bool update_full = false;
  bool layer_full = false;
  bool input_full = false;
  bool bad_layer = false;
};
RebuildWarnings g_warnings;

UiElement* make_container(const char* name) { return new UiElement(name); }

// The draw an element's class makes, read from its table (a GCC
// extension); the base's is read from the root, a bare container. Without
// the extension none is known and every shown element is drawn.
using DrawFn = void (*)(UiElement*);
using UpdateFn = void (*)(UiElement*, float);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
inline DrawFn draw_of(UiElement* e) { return reinterpret_cast<DrawFn>(e->*(&UiElement::draw)); }
inline UpdateFn update_of(UiElement* e) { return reinterpret_cast<UpdateFn>(e->*(&UiElement::update)); }
#pragma GCC diagnostic pop
bool root_is_bare(const UiManager* m) {
  UiElement* root = m->root;
  return root != nullptr && &typeid(*root) == &typeid(UiElement);
}
DrawFn base_draw(const UiManager* m) { return root_is_bare(m) ? draw_of(m->root) : nullptr; }
UpdateFn base_update(const UiManager* m) { return root_is_bare(m) ? update_of(m->root) : nullptr; }
#else
inline DrawFn draw_of(UiElement*) { return nullptr; }
inline UpdateFn update_of(UiElement*) { return nullptr; }
DrawFn base_draw(const UiManager*) { return nullptr; }
UpdateFn base_update(const UiManager*) { return nullptr; }
#endif

// Each layer list's entries whose class has a draw of its own, in list
// order, noted as the list is filled: the draw walks only these. An entry
// of the base's empty draw is never drawn, so past the walk only the last
// clip entry and the list's last entry are needed to leave the recording
// as the full walk leaves it.
struct LayerDrawn {
  // Each one's element beside its place, so a hidden one is passed over
  // without reaching its entry.
  UiElement* element[uc::kListCapacity];
  uint16_t index[uc::kListCapacity];
  int32_t count = 0;
  int32_t listed = -1;     // the list's count these were noted for; -1: none
  int32_t last_clip = -1;  // the list's last entry with a clip
  DrawFn empty_draw = nullptr;
};
LayerDrawn g_drawn[uc::kLayerCount];

// Notes an entry about to go in at the list's end. A list filled some
// other way than from empty by these notes has none.
void note_drawn(LayerDrawn& drawn, const UiDrawList& list, const UiDrawEntry& entry, DrawFn empty_draw) {
  if (drawn.listed != list.count || drawn.empty_draw != empty_draw) {
    drawn.listed = -1;
    return;
  }
  if (empty_draw == nullptr || draw_of(entry.element) != empty_draw) {
    drawn.element[drawn.count] = entry.element;
    drawn.index[drawn.count++] = uint16_t(list.count);
  }
  if (entry.clip_count != 0) drawn.last_clip = list.count;
  drawn.listed = list.count + 1;
}

void fill_clip(UiDrawEntry* entry, UiElement* scope) {
  ui_element_get_clip_rect(entry->clip.rect, scope);
  matrix_copy(&entry->clip.from_clip, ui_element_world_matrix(scope));
  matrix_copy(&entry->clip.to_clip, ui_element_inverse_world_matrix(scope));
}

}  // namespace

void ui_draw_entry_copy(UiDrawEntry* destination, const UiDrawEntry* source) { *destination = *source; }

UiListElement::UiListElement(const char* name) : UiElement(name) {
  content = new UiElement(uc::kListContentName);
  add_child(content);
}

UiListElement::~UiListElement() {
  std::vector<UiElement*>().swap(entries);
  nodes.clear();
}

void ui_list_element_delete(UiListElement* element, uint32_t flags) { element->destroy(flags); }

UiManager* ui_manager_get() { return g_manager; }

void ui_manager_create() {
  if (g_manager != nullptr) return;
  auto* m = new UiManager;
  g_manager = m;
  m->root = make_container(uc::kRootName);
  m->screen_parent = make_container(uc::kScreenParentName);
  m->stage_parent = make_container(uc::kStageParentName);
  m->overlay = make_container(uc::kOverlayName);
  ui_element_set_layer(m->overlay, uc::kOverlayLayer);
  m->modal_parent = make_container(uc::kModalParentName);
  m->spare = new UiListElement(uc::kSpareName);
  m->menu_parent = make_container(uc::kMenuParentName);
  m->group = make_container(uc::kGroupName);
  m->root->add_child(m->menu_parent);
  m->root->add_child(m->screen_parent);
  m->root->add_child(m->stage_parent);
  m->root->add_child(m->group);
  m->root->add_child(m->overlay);
  m->group->add_child(m->spare);
  m->group->add_child(m->modal_parent);
  m->fallback_handler = nullptr;
}

void ui_manager_destroy() {
  UiManager* m = g_manager;
  if (m == nullptr) return;
  ui_element_release(m->root);
  ui_manager_frame_pass(0, ui_game_services().step_length());
  g_manager = nullptr;
  delete m;
}

void ui_manager_frame_pass(uint8_t flush, float dt) {
  UiManager* m = g_manager;
  if (m == nullptr) return;
  if (flush == 0) {
    ui_draw_lists_rebuild();
  } else {
    g_flushing = 1;
    ui_focus_update();
    for (int32_t i = 0; i < m->pending.count; ++i) {
      UiElement* e = m->pending.entries[i];
      m->pending.entries[i] = nullptr;
      if (e != nullptr) e->destroy(1);
    }
    m->pending.count = 0;
    g_flushing = 0;
    ui_draw_lists_rebuild();
    ui_game_services().image_registry_frame_hook();
  }
  m->in_pass = 1;
  const int32_t frame = int32_t(ui_frame_counter_get());
  bool run = true;
  if (flush != 0) {
    run = m->update_needed != 0;
    if (run) m->update_needed = 0;
  }
  if (run) {
    // The elements are spread over the heap: the next ones are fetched
    // while this one updates.
    constexpr int32_t kAhead = 4;
    // Most elements keep the base's empty update: only their stamp is set.
    const UpdateFn empty_update = base_update(m);
    for (int32_t i = 0; i < m->update_list.count; ++i) {
      if (i + kAhead < m->update_list.count) __builtin_prefetch(m->update_elements[i + kAhead]);
      UiElement* e = m->update_elements[i];
      if (empty_update == nullptr || update_of(e) != empty_update) e->update(dt);
      e->update_stamp = frame;
    }
  }
  ui_draw_lists_rebuild();
  m->in_pass = 0;
}

void ui_element_release(UiElement* element) {
  if (element != nullptr && element->release_pending) return;
  if (g_focus == element) g_focus = nullptr;
  if (element != nullptr && element->parent != nullptr) ui_element_detach(element);
  UiManager* m = g_manager;
  if (m == nullptr) {
    if (element != nullptr) element->destroy(1);
    return;
  }
  if (m->pending.count >= uc::kListCapacity) {
    // Inside the flush the element can go at once; between flushes it is
    // left to its caller.
    if (g_flushing && element != nullptr) {
      element->release_pending = true;
      element->destroy(1);
      return;
    }
    spdlog::error("ui: the deletion list is full; element {} is not queued", element ? element->serial : 0);
    return;
  }
  if (element != nullptr) element->release_pending = true;
  m->pending.entries[m->pending.count++] = element;
}

void ui_manager_forget_element(UiElement* element) {
  if (g_focus == element) g_focus = nullptr;
  if (g_focus_base == element) g_focus_base = nullptr;
  UiManager* m = g_manager;
  if (m == nullptr) return;
  if (m->captured == element) m->captured = nullptr;
  m->rebuild_needed = 1;
}

void ui_manager_mark_rebuild() {
  if (g_manager) g_manager->rebuild_needed = 1;
}
void ui_manager_mark_update() {
  if (g_manager) g_manager->update_needed = 1;
}

UiElement* ui_manager_root_get() { return g_manager ? g_manager->root : nullptr; }
UiElement* ui_manager_stage_parent_get() { return g_manager ? g_manager->stage_parent : nullptr; }
UiElement* ui_manager_screen_parent_get() { return g_manager ? g_manager->screen_parent : nullptr; }
UiElement* ui_manager_menu_parent_get() { return g_manager ? g_manager->menu_parent : nullptr; }
UiElement* ui_manager_word_get() { return g_manager ? g_manager->overlay : nullptr; }
void ui_manager_fallback_handler_set(UiEventHandler* handler) {
  if (g_manager) g_manager->fallback_handler = handler;
}
void ui_manager_start_hook() {}
void ui_manager_step_hook() {}
void ui_manager_clear_pointer_element() {
  if (g_manager) g_manager->captured = nullptr;
}

uint8_t ui_manager_hub_flag_get() { return g_manager ? g_manager->modal_changed : 0; }
void ui_manager_hub_flag_clear() {
  if (g_manager) g_manager->modal_changed = 0;
}
void ui_manager_modal_changed_set() {
  if (g_manager) g_manager->modal_changed = 1;
}

void ui_focus_update() {
  UiManager* m = g_manager;
  UiElement* target = g_focus_base;
  if (m != nullptr && m->modal_count > 0) target = m->modal_stack[m->modal_count - 1].page;
  if (target == nullptr || target == g_focus) return;
  if (g_focus != nullptr) g_focus->focus_lost();
  g_focus = target;
  target->focus_gained();
}

void ui_focus_base_set(UiElement* target) { g_focus_base = target; }
void ui_focus_base_clear() { g_focus_base = nullptr; }
UiElement* ui_focus_base_get() { return g_focus_base; }
UiElement* ui_focus_get() { return g_focus; }

void ui_draw_lists_rebuild() {
  UiManager* m = g_manager;
  if (m == nullptr || !m->rebuild_needed) return;
  m->update_list.count = 0;
  m->input_list.count = 0;
  for (UiDrawList& list : m->layer_lists) list.count = 0;
  const DrawFn empty_draw = base_draw(m);
  for (LayerDrawn& d : g_drawn) {
    d.count = 0;
    d.listed = 0;
    d.last_clip = -1;
    d.empty_draw = empty_draw;
  }
  m->rebuild_needed = 0;
  ++g_rebuild_count;
  g_warnings = {};
  UiElement* root = m->root;
  if (root == nullptr) return;
  UiElement* clip_stack[uc::kListCapacity];
  // The root is visited like any element: its own layer (5 for none) and
  // its own order word with no base.
  const int32_t layer = root->layer != 0 ? root->layer : uc::kRootLayer;
  ui_draw_lists_add_subtree(root, 0, clip_stack, layer, 0);
}

void ui_draw_lists_add_subtree(UiElement* element, int32_t clip_depth, UiElement** clip_stack,
                               int32_t parent_layer, int32_t order_base) {
  UiManager* m = g_manager;
  const bool clips = ui_element_is_clip_scope(element) != 0;
  if (clips && clip_depth < uc::kListCapacity) clip_stack[clip_depth++] = element;
  UiDrawEntry entry;
  entry.serial = ui_element_get_serial(element);
  entry.element = element;
  entry.reserved = 0;
  entry.layer = element->layer != 0 ? element->layer : parent_layer;
  entry.order = element->depth_offset + order_base;
  // Nested clip scopes: the entry has room for one record, the innermost.
  entry.clip_count = clip_depth > 0 ? 1 : 0;
  if (clip_depth > 0) fill_clip(&entry, clip_stack[clip_depth - 1]);
  if (m->update_list.count < uc::kListCapacity) {
    m->update_elements[m->update_list.count] = element;
    m->update_list.entries[m->update_list.count++] = entry;
  } else if (!g_warnings.update_full) {
    g_warnings.update_full = true;
    spdlog::error("ui: the update list is full; element {} and later ones are not listed", entry.serial);
  }
  if (entry.layer >= 0 && entry.layer < uc::kLayerCount) {
    UiDrawList& list = m->layer_lists[entry.layer];
    if (list.count < uc::kListCapacity) {
      note_drawn(g_drawn[entry.layer], list, entry, base_draw(m));
      ui_draw_entry_copy(&list.entries[list.count++], &entry);
    } else if (!g_warnings.layer_full) {
      g_warnings.layer_full = true;
      spdlog::error("ui: the draw list of layer {} is full; element {} is not drawn", entry.layer, entry.serial);
    }
  } else if (!g_warnings.bad_layer) {
    g_warnings.bad_layer = true;
    spdlog::error("ui: element {} has layer {}, outside 0 to 12; it is not drawn", entry.serial, entry.layer);
  }
  if (ui_element_is_pointer_target(element)) {
    if (m->input_list.count < uc::kListCapacity) {
      m->input_list.entries[m->input_list.count++] = element;
    } else if (!g_warnings.input_full) {
      g_warnings.input_full = true;
      spdlog::error("ui: the input list is full; element {} takes no input", entry.serial);
    }
  }
  const size_t n = element->children.size();
  for (size_t i = 0; i < n && i < element->children.size(); ++i)
    ui_draw_lists_add_subtree(element->children[i], clip_depth, clip_stack, entry.layer, entry.order + 1);
}

void ui_draw_layer(int32_t layer) {
  UiManager* m = g_manager;
  if (m == nullptr || layer < 0 || layer >= uc::kLayerCount) return;
  const UiDrawList& list = m->layer_lists[layer];
  // Most entries are hidden: the time goes in reaching their elements, so
  // the next ones are fetched ahead, and an entry's clip and sort key are
  // set only when it draws. The recording state is left as setting them for
  // every entry leaves it: the last entry's key when it did not draw, the
  // last clip copied in, and no clip.
  constexpr int32_t kAhead = 4;
  const DrawFn empty_draw = base_draw(m);
  const LayerDrawn& drawn = g_drawn[layer];
  if (drawn.listed == list.count && drawn.empty_draw == empty_draw) {
    // Only the entries of a draw of their own; the last one drawn tells
    // which clip and key the full walk would have left.
    int32_t last_drawn = -1;
    for (int32_t k = 0; k < drawn.count; ++k) {
      if (k + kAhead < drawn.count) __builtin_prefetch(drawn.element[k + kAhead]);
      UiElement* e = drawn.element[k];
      if (!(e->parent_visible != 0 && e->visible != 0 && e->update_stamp >= 0)) continue;
      const int32_t i = drawn.index[k];
      const UiDrawEntry& entry = list.entries[i];
      draw_set_clip_regions(uint32_t(entry.clip_count), &entry.clip);
      draw_set_sort_key(entry.order);
      last_drawn = i;
      e->draw();
    }
    if (drawn.last_clip > last_drawn) {
      const UiDrawEntry& clipped = list.entries[drawn.last_clip];
      draw_set_clip_regions(uint32_t(clipped.clip_count), &clipped.clip);
    }
    if (list.count - 1 > last_drawn) draw_set_sort_key(list.entries[list.count - 1].order);
    draw_set_clip_regions(0, nullptr);
    return;
  }
  const UiDrawEntry* last = nullptr;
  const UiDrawEntry* last_clip = nullptr;  // a clip not copied in since
  for (int32_t i = 0; i < list.count; ++i) {
    if (i + kAhead < list.count) __builtin_prefetch(list.entries[i + kAhead].element);
    const UiDrawEntry& entry = list.entries[i];
    last = &entry;
    if (entry.clip_count != 0) last_clip = &entry;
    UiElement* e = entry.element;
    if (!(e->parent_visible != 0 && e->visible != 0 && e->update_stamp >= 0)) continue;
    // A class that keeps the base's empty draw is passed over like a hidden one.
    if (empty_draw != nullptr && draw_of(e) == empty_draw) continue;
    draw_set_clip_regions(uint32_t(entry.clip_count), &entry.clip);
    draw_set_sort_key(entry.order);
    last = nullptr;
    last_clip = nullptr;
    e->draw();
  }
  if (last_clip != nullptr) draw_set_clip_regions(uint32_t(last_clip->clip_count), &last_clip->clip);
  if (last != nullptr) draw_set_sort_key(last->order);
  draw_set_clip_regions(0, nullptr);
}

void ui_manager_draw_layer_plain(int32_t layer) {
  UiManager* m = g_manager;
  if (m == nullptr || layer < 0 || layer >= uc::kLayerCount) return;
  const UiDrawList& list = m->layer_lists[layer];
  for (int32_t i = 0; i < list.count; ++i) {
    const UiDrawEntry& entry = list.entries[i];
    draw_set_clip_regions(uint32_t(entry.clip_count), &entry.clip);
    draw_set_sort_key(entry.order);
    UiElement* e = entry.element;
    if (ui_element_is_visible(e) && ui_element_get_update_stamp(e) >= 0) e->draw();
  }
  draw_set_clip_regions(0, nullptr);
}

void ui_rebuild_count_reset() { g_rebuild_count = 0; }
uint32_t ui_rebuild_count_get() { return g_rebuild_count; }

void ui_element_relative_transform(Mat44* out, const UiElement* element, const UiElement* ancestor) {
  mat44_identity(out);
  if (element == ancestor) {
    *out = element->local_transform;
    return;
  }
  if (element->parent == nullptr) return;
  Mat44 up;
  ui_element_relative_transform(&up, element->parent, ancestor);
  matrix_multiply(out, &element->local_transform, &up);
}

}  // namespace vantor
