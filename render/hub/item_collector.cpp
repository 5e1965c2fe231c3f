#include "render/hub/item_collector.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "platform/system/exit_table.h"
#include "platform/system/kept_list.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/hub/billboards.h"
#include "render/hub/markers_settled.h"
#include "render/camera/constants.h"
#include "render/passes/named_record.h"

namespace vantor {
namespace cc = camera_constants;

constinit NodePool<HubItemNode> hub_item_node_pool;
uint64_t hub_settle_stamp = 1;

namespace {
void hub_node_pool_exit() {
  node_pool_release(hub_item_node_pool);
  ++hub_settle_stamp;
}
}  // namespace

void hub_node_pool_init() {
  if (hub_item_node_pool.base != nullptr) return;
  node_pool_construct(hub_item_node_pool, cc::kHubItemNodes);
  ++hub_settle_stamp;
  exit_thunk_register(&hub_node_pool_exit, "hub_node_pool");
}

void HubItem::group_name(std::string* out) const {
  out->assign(kind_name ? kind_name : "");
  out->push_back(cc::kItemGroupSeparator);
  out->push_back(in_main_pass() ? '1' : '0');
}

namespace {

// Every entity hands the hub items each frame: the key is built in one
// string kept from call to call, with no allocation once it is long enough.
thread_local std::string collector_key;

// Bumped wherever the collector removes or deletes an item, or erases a
// group. An item's layer is its style copy's, which stays as the item was
// made: a group's layers stay as last walked until a bump, while its list
// keeps its ends and count. A filing changes only its own list, whose
// layers it takes the item's into; the update keeps those of the lists it
// keeps.
uint64_t items_changed = 1;

// The layers a group's items stand on (bit per layer 0-30; bit 31 for any
// other), as of its last whole walk: a stage pass that matches none of
// its items draws nothing, after the first item's draw state.
struct GroupLayers {
  const PooledList<HubItemNode>* list = nullptr;
  const HubItemNode* head = nullptr;
  const HubItemNode* tail = nullptr;
  const HubItem* tail_item = nullptr;
  int32_t count = 0;
  uint32_t layers = 0;
  uint64_t changed = 0;
};
GroupLayers group_layers[8];
uint32_t group_layers_next = 0;

inline uint32_t layer_bit(int32_t layer) { return layer >= 0 && layer < 31 ? 1u << layer : 1u << 31; }

// The group's kept layers, if any.
GroupLayers* group_layers_slot(const PooledList<HubItemNode>& items) {
  for (GroupLayers& g : group_layers)
    if (g.list == &items) return &g;
  return nullptr;
}

// True while the kept layers hold for the list as it is, as of stamp
// `changed`.
bool group_layers_hold(const GroupLayers& g, const PooledList<HubItemNode>& items, uint64_t changed) {
  return items.head != nullptr && g.changed == changed && g.head == items.head && g.tail == items.tail &&
         g.count == items.count && g.tail_item == items.tail->payload;
}

GroupLayers* group_layers_held(const PooledList<HubItemNode>& items, uint64_t changed = items_changed) {
  GroupLayers* g = group_layers_slot(items);
  return g != nullptr && group_layers_hold(*g, items, changed) ? g : nullptr;
}

// The kept layers, still holding, for the list as it is now.
void group_layers_refresh(GroupLayers* g, const PooledList<HubItemNode>& items) {
  *g = {&items, items.head, items.tail, items.tail->payload, items.count, g->layers, items_changed};
}

void group_layers_keep(const PooledList<HubItemNode>& items, uint32_t layers) {
  GroupLayers* slot = group_layers_slot(items);
  if (slot == nullptr) slot = &group_layers[group_layers_next++ % std::size(group_layers)];
  *slot = {&items, items.head, items.tail, items.tail->payload, items.count, layers, items_changed};
}

// The pool keeps its last node.
bool pool_has_room() {
  return hub_item_node_pool.free_head != nullptr && hub_item_node_pool.free_head->next != nullptr;
}

void recent_groups_forget(HubItemCollector* c) {
  for (HubItemCollector::RecentGroup& r : c->recent_groups) {
    r.group = nullptr;
    r.fixed_texts_read = false;
  }
  for (HubItemCollector::FixedTextsGroup& f : c->fixed_texts_groups) f.group = nullptr;
  ++hub_settle_stamp;
}

// The group of the key, made empty when there is none. The key was built
// from the kind and suffix texts, which the group found keeps as its hint.
ItemGroup& group_for(HubItemCollector* c, std::map<std::string, ItemGroup>& map, const std::string& key,
                     const char* kind, size_t kind_length, const char* suffix) {
  for (HubItemCollector::RecentGroup& r : c->recent_groups) {
    if (r.group != nullptr && r.map == &map && r.key == key) {
      if (r.kind != kind || r.suffix != suffix) r.fixed_texts_read = false;
      r.kind = kind;
      r.suffix = suffix;
      r.kind_length = kind_length;
      return *r.group;
    }
  }
  auto it = map.find(key);
  if (it == map.end()) {
    it = map.try_emplace(key).first;
    it->second.items.pool = &hub_item_node_pool;
  }
  HubItemCollector::RecentGroup& r = c->recent_groups[c->recent_next++ % std::size(c->recent_groups)];
  r.map = &map;
  r.group = &it->second;
  r.key = key;
  r.kind = kind;
  r.suffix = suffix;
  r.kind_length = kind_length;
  r.fixed_texts_read = false;
  return it->second;
}

// True when key is exactly kind, the separator, mode and suffix.
bool key_is(const std::string& key, const char* kind, char mode, const char* suffix) {
  const char* k = key.data();
  const char* end = k + key.size();
  for (; *kind != '\0'; ++kind, ++k)
    if (k == end || *k != *kind) return false;
  if (end - k < 2 || k[0] != cc::kItemGroupSeparator || k[1] != mode) return false;
  k += 2;
  for (; *suffix != '\0'; ++suffix, ++k)
    if (k == end || *k != *suffix) return false;
  return k == end;
}

// key_is for the texts a recent group's key was built from, asked first
// with the kind's length then: texts that still read so match without a
// walk that stops at each character (whatever else key_is decides).
bool key_reads(const HubItemCollector::RecentGroup& r, const char* kind, char mode, const char* suffix) {
  const std::string& key = r.key;
  const size_t n = r.kind_length;
  // Equal first n characters, none of them 0 as none of the key's is: the
  // texts are as long as that at least.
  if (n + 2 <= key.size() && key[n] == cc::kItemGroupSeparator && key[n + 1] == mode &&
      std::strncmp(kind, key.data(), n) == 0 && kind[n] == '\0') {
    const size_t s = key.size() - n - 2;
    if (std::strncmp(suffix, key.data() + n + 2, s) == 0 && suffix[s] == '\0') return true;
  }
  return key_is(key, kind, mode, suffix);
}

// The recent group last found from these very texts, when its key still
// reads as they do; null otherwise. Texts that never change (fixed) and
// have read as the key once still do while the key stays.
ItemGroup* recent_group_by_texts(HubItemCollector* c, const std::map<std::string, ItemGroup>& map, const char* kind,
                                 char mode, const char* suffix, bool fixed) {
  for (HubItemCollector::RecentGroup& r : c->recent_groups)
    if (r.group != nullptr && r.map == &map && r.kind == kind && r.suffix == suffix) {
      if (fixed && r.fixed_texts_read) return r.group;
      if (!key_reads(r, kind, mode, suffix)) return nullptr;
      if (fixed) r.fixed_texts_read = true;
      return r.group;
    }
  return nullptr;
}

// What recent_group_by_texts answers for fixed texts already read as their
// key, else null (then it is asked whole): this is the answer nearly every
// add of a full collector ends with, so it is kept out of the call that
// can build a key.
inline ItemGroup* recent_group_fixed_read(HubItemCollector* c, const std::map<std::string, ItemGroup>& map,
                                          const char* kind, const char* suffix) {
  for (const HubItemCollector::RecentGroup& r : c->recent_groups)
    if (r.group != nullptr && r.map == &map && r.kind == kind && r.suffix == suffix)
      return r.fixed_texts_read ? r.group : nullptr;
  return nullptr;
}

// The group of kind, separator, mode and suffix: the key is built only when
// the recent groups do not have it by those texts.
[[gnu::noinline]] ItemGroup& group_of_found(HubItemCollector* c, std::map<std::string, ItemGroup>& map,
                                            const char* kind, char mode, const char* suffix, bool fixed) {
  if (ItemGroup* g = recent_group_by_texts(c, map, kind, mode, suffix, fixed)) return *g;
  std::string& key = collector_key;
  key.assign(kind);
  const size_t kind_length = key.size();
  key.push_back(cc::kItemGroupSeparator);
  key.push_back(mode);
  key.append(suffix);
  return group_for(c, map, key, kind, kind_length, suffix);
}

inline ItemGroup& group_of(HubItemCollector* c, std::map<std::string, ItemGroup>& map, const char* kind, char mode,
                           const char* suffix, bool fixed = false) {
  if (fixed)
    if (ItemGroup* g = recent_group_fixed_read(c, map, kind, suffix)) return *g;
  return group_of_found(c, map, kind, mode, suffix, fixed);
}

// The layered group of fixed texts (never changing) that a way of filing
// only a group asks for: its key reads as the texts from the first time it
// is found by them until the group goes. Inline: a full collector asks it
// twice an entity.
[[gnu::always_inline]] inline ItemGroup& fixed_texts_group_of(HubItemCollector* c, int way, const char* kind,
                                                              const char* suffix) {
  HubItemCollector::FixedTextsGroup& f = c->fixed_texts_groups[way];
  if (f.group != nullptr && f.kind == kind && f.suffix == suffix) return *f.group;
  ItemGroup& group = group_of(c, c->layered_groups, kind, '0', suffix, true);
  f = {kind, suffix, &group};
  ++hub_settle_stamp;
  return group;
}

// While the collector is full every add marks again what the last mark
// marked: only a filed or removed item can change the answer.
bool mark_evictable_again(HubItemCollector* c) {
  if (c->evictable_marks < 0) {
    c->evictable_marks = hub_collector_mark_evictable(c) ? 1 : 0;
    ++hub_settle_stamp;
  }
  return c->evictable_marks == 1;
}

// Where an add ends before the making of its item, if it does.
enum class AddEnd { kMakesItem, kSuppressed, kFull, kGroupFiled };

// The add up to the making of its item. Nearly every add of a busy frame
// ends here, so the rest is a call of its own.
[[gnu::always_inline]] inline AddEnd collector_add_end(HubItemCollector* c, const HubItemStyle* style) {
  if (style->is_suppressed() == 1) return AddEnd::kSuppressed;
  if (c->item_count >= cc::kMaxHubItems && !mark_evictable_again(c)) return AddEnd::kFull;
  if (!pool_has_room()) {
    // An item that does not fit leaves only its group: a style that names
    // its items' kind files that without making an item to drop.
    if (const char* kind = style->item_kind_name()) {
      const char* suffix = style->group_suffix(false);
      if (style->item_texts_fixed()) (void)fixed_texts_group_of(c, 0, kind, suffix);
      else (void)group_of(c, c->layered_groups, kind, '0', suffix);
      return AddEnd::kGroupFiled;
    }
  }
  return AddEnd::kMakesItem;
}

// True when the add ends before the making of its item.
inline bool collector_add_ends(HubItemCollector* c, const HubItemStyle* style) {
  return collector_add_end(c, style) != AddEnd::kMakesItem;
}

// The add from the making of its item on.
[[gnu::noinline]] void collector_add_item(HubItemCollector* c, const Vec4& position, const HubItemStyle* style,
                                          int32_t arg_a, int32_t arg_b) {
  HubItem* item = style->create_item(position, c, arg_a, arg_b);
  if (item == nullptr) return;
  item->collector_owned = 1;
  const bool main = item->in_main_pass();
  const char* kind = item->kind_name ? item->kind_name : "";
  ItemGroup& group =
      group_of(c, main ? c->main_groups : c->layered_groups, kind, main ? '1' : '0', style->group_suffix(main));
  if (!pool_has_room()) {
    delete item;
    return;
  }
  // Only this list changes: its kept layers take the new item's in (the
  // first stage pass of a frame need not walk the items), or go.
  GroupLayers* kept = group_layers_slot(group.items);
  const bool held = kept != nullptr && group_layers_hold(*kept, group.items, items_changed);
  HubItemNode* node = pooled_list_push_back(group.items);
  if (node == nullptr) {
    delete item;
    return;
  }
  node->payload = item;
  if (held) {
    if (const HubItemStyle* s = item->style()) kept->layers |= layer_bit(s->draw_layer);
    group_layers_refresh(kept, group.items);
  } else if (kept != nullptr) {
    kept->changed = 0;
  }
  c->evictable_marks = -1;
  if (item->in_main_pass()) ++c->main_item_count;
  ++c->item_count;
  ++hub_settle_stamp;
}

}  // namespace

void hub_add_item(const Vec4* position, const HubItemStyle* style, int32_t arg_a, int32_t arg_b) {
  if (style == nullptr || drawing_hub == nullptr || drawing_hub->collector == nullptr) return;
  const Vec4 copy = *position;
  HubItemCollector* c = drawing_hub->collector;
  if (!collector_add_ends(c, style)) collector_add_item(c, copy, style, arg_a, arg_b);
}

void hub_collector_add(HubItemCollector* c, const Vec4& position, const HubItemStyle* style, int32_t arg_a,
                       int32_t arg_b) {
  if (!collector_add_ends(c, style)) collector_add_item(c, position, style, arg_a, arg_b);
}

bool hub_add_item_then_without(const Vec4* position, const HubItemStyle* style, const char* kind_name,
                               const char* suffix) {
  if (style != nullptr && drawing_hub != nullptr && drawing_hub->collector != nullptr) {
    const Vec4 copy = *position;
    HubItemCollector* c = drawing_hub->collector;
    switch (collector_add_end(c, style)) {
      case AddEnd::kFull:
        // The same count, and the marks just found.
        return true;
      case AddEnd::kGroupFiled:
        // The count as it was, the marks found if asked for, and the pool
        // still without room: only the texts' group to file.
        (void)fixed_texts_group_of(c, 1, kind_name, suffix);
        return true;
      case AddEnd::kMakesItem:
        collector_add_item(c, copy, style, 1, 1);
        break;
      case AddEnd::kSuppressed:
        break;
    }
  }
  return hub_add_without_item(kind_name, suffix);
}

bool hub_markers_settled(const char* style_kind, const char* style_suffix, const char* kind_name,
                         const char* suffix) {
  return hub_markers_settled_here(style_kind, style_suffix, kind_name, suffix);
}

bool hub_add_without_item(const char* kind_name, const char* suffix) {
  if (drawing_hub == nullptr || drawing_hub->collector == nullptr) return true;
  HubItemCollector* c = drawing_hub->collector;
  if (c->item_count >= cc::kMaxHubItems && !mark_evictable_again(c)) return true;
  if (pool_has_room()) return false;
  (void)fixed_texts_group_of(c, 1, kind_name, suffix);
  return true;
}

void hub_collector_items_mark(HubItemCollector* c) {
  for (auto* map : {&c->layered_groups, &c->main_groups})
    for (auto& [key, group] : *map)
      for (HubItemNode* n = group.items.head; n; n = n->next)
        if (n->payload) n->payload->marked = 1;
}

bool hub_collector_mark_evictable(HubItemCollector* c) {
  bool found = false;
  for (auto* map : {&c->layered_groups, &c->main_groups}) {
    for (auto& [key, group] : *map) {
      for (HubItemNode* n = group.items.head; n; n = n->next) {
        if (n->payload && n->payload->evictable) {
          n->payload->marked = 1;
          found = true;
          break;
        }
      }
    }
  }
  return found;
}

namespace {
struct RemovedPositionsTag;
}  // namespace

void hub_collector_update(HubItemCollector* c, float time_step, bool suspended) {
  // Only the cells up to the last one marked can be other than 0, and of
  // each column only its rows up to the highest marked: 20 of its 100.
  for (ScreenGrid* g : {c->layered_grid, c->main_grid}) {
    if (g == nullptr) continue;
    const int32_t end = g->marked_end;
    const int32_t rows = g->marked_rows;
    for (int32_t column = 0; column < end; column += 100)
      std::fill(g->cells + column, g->cells + std::min(column + rows, end), 0);
    g->marked_end = 0;
    g->marked_rows = 0;
  }
  c->frame_quad_count = 0;
  c->evictable_marks = -1;
  ++hub_settle_stamp;
  // A group that keeps items keeps the layers it had: a removal leaves
  // fewer (the walk that next matches finds them again).
  const uint64_t was = items_changed++;
  const uint64_t now = items_changed;
  // The positions removed from a group, in a list kept from frame to frame.
  KeptList<int32_t, RemovedPositionsTag> removed_list;
  std::vector<int32_t>& removed = removed_list.items();
  for (auto* map : {&c->layered_groups, &c->main_groups}) {
    for (auto it = map->begin(); it != map->end();) {
      ItemGroup& group = it->second;
      GroupLayers* known = group_layers_held(group.items, was);
      removed.clear();
      int32_t position = 0;
      for (HubItemNode* n = group.items.head; n; n = n->next, ++position) {
        HubItem* item = n->payload;
        if (item == nullptr) continue;
        if (!item->marked) {
          item->update(time_step, suspended);
          continue;
        }
        if (item->in_main_pass()) --c->main_item_count;
        --c->item_count;
        if (item->collector_owned) {
          delete item;
          n->payload = nullptr;
        }
        removed.push_back(position);
      }
      if (!removed.empty()) c->evictable_marks = -1;
      // Last first, so the earlier positions stay valid.
      for (auto r = removed.rbegin(); r != removed.rend(); ++r) {
        if (HubItemNode* n = pooled_list_remove_at(group.items, *r)) n->payload = nullptr;
      }
      if (group.items.count == 0) {
        if (c->idle_limit > group.idle_time) {
          group.idle_time += time_step;
        } else {
          recent_groups_forget(c);
          it = map->erase(it);
          continue;
        }
      } else {
        group.idle_time = 0.0f;
        // Unless an item's update filed or removed something meanwhile.
        if (known != nullptr && known->changed == was && known->list == &group.items && items_changed == now)
          group_layers_refresh(known, group.items);
      }
      ++it;
    }
  }
  // Again: the items' own updates ran among the removals.
  ++hub_settle_stamp;
}

HubItemCollector* hub_collector_construct() {
  // A process that skipped start-up builds the pool with its first collector.
  hub_node_pool_init();
  auto* c = new (std::nothrow) HubItemCollector();
  if (c == nullptr) return nullptr;
  ++items_changed;
  ++hub_settle_stamp;
  c->handler_value = cc::kItemHandlerValue;
  c->idle_limit = cc::kItemIdleLimit;
  return c;
}

std::string hub_collector_stage_name(int32_t stage) {
  char text[256];
  std::snprintf(text, sizeof text, cc::kItemStageRecordPattern, cc::kItemStageNames[stage]);
  return text;
}

void hub_collector_setup(HubItemCollector* c, DrawingHub* hub) {
  c->quad_buffer = vertex_buffer_create(cc::kItemQuadBufferBytes, cc::kItemQuadFormat, cc::kItemQuadUsage);
  c->staging = new (std::nothrow) uint8_t[cc::kItemQuadBufferBytes];
  c->layered_grid = new (std::nothrow) ScreenGrid();
  c->main_grid = new (std::nothrow) ScreenGrid();
  NamedRecord record;
  named_record_init(&record, cc::kItemRecordName);
  named_record_store_value(&record, c->handler_value);
  record.set_mask = cc::kItemStageSetMask;
  record.handler = &hub_collector_stage_handler;
  for (int32_t i = 0; i < cc::kItemStageCount; ++i) {
    std::snprintf(record.name, sizeof record.name, cc::kItemStageRecordPattern, cc::kItemStageNames[i]);
    named_record_set_mode(&record, i);
    record.handler_arg = uint32_t(i);
    (void)named_record_create(hub, record);
  }
  named_record_noop(&record);
}

void hub_collector_unregister(HubItemCollector*, DrawingHub* hub) {
  for (int32_t i = 0; i < cc::kItemStageCount; ++i) {
    char text[256];
    std::snprintf(text, sizeof text, cc::kItemStageRemovePattern, cc::kItemStageNames[i]);
    named_record_remove(hub, text, i);
  }
}

void hub_collector_destroy(HubItemCollector* c) {
  ++items_changed;
  vertex_buffer_destroy(&c->quad_buffer);
  delete[] c->staging;
  c->staging = nullptr;
  delete c->layered_grid;
  delete c->main_grid;
  c->layered_grid = c->main_grid = nullptr;
  for (auto* map : {&c->main_groups, &c->layered_groups}) {
    for (auto& [key, group] : *map) {
      // The collector's own items go with it rather than leak.
      for (HubItemNode* n = group.items.head; n; n = n->next) {
        if (n->payload && n->payload->collector_owned) delete n->payload;
        n->payload = nullptr;
      }
      pooled_list_clear(group.items);
    }
    map->clear();
  }
  c->item_count = c->main_item_count = 0;
  c->evictable_marks = -1;
  recent_groups_forget(c);
  ++hub_settle_stamp;
}

namespace {

// The items a draw takes: a stage pass (or the main pass, any stage) those
// of the world's styles, the UI's draw those of the screen's styles at its
// draw group.
inline bool draw_takes(const HubItemStyle* style, int32_t stage, bool screen) {
  if (item_style_on_screen(*style) != screen) return false;
  return stage == cc::kAnyStage || style->draw_layer == stage;
}

// The UI's draw takes its state from the first item it draws; a stage
// pass from the group's first item that is not of a screen style (a UI's
// emitter may file into a group of the play's items).
HubItem* screen_draw_first(PooledList<HubItemNode>& items, int32_t group) {
  for (HubItemNode* n = items.head; n; n = n->next)
    if (HubItem* item = n->payload)
      if (const HubItemStyle* style = item->style())
        if (draw_takes(style, group, true)) return item;
  return nullptr;
}
HubItem* world_draw_first(PooledList<HubItemNode>& items) {
  for (HubItemNode* n = items.head; n; n = n->next) {
    HubItem* item = n->payload;
    if (item == nullptr) return nullptr;
    const HubItemStyle* style = item->style();
    if (style == nullptr || !item_style_on_screen(*style)) return item;
  }
  return nullptr;
}

bool draw_group_of(HubItemCollector* c, PooledList<HubItemNode>& items, int32_t stage, bool screen) {
  if (items.head == nullptr || c->staging == nullptr) return false;
  // Of the frame's eleven stage passes most match none of a group's items,
  // and of the UI's groups nearly every group of the play's items.
  const GroupLayers* known =
      stage >= 0 && stage < 31 && stage != cc::kAnyStage ? group_layers_held(items) : nullptr;
  const bool none_at_stage = known != nullptr && (known->layers & (1u << stage)) == 0;
  // The UI's draw looks for its first item only where one can be.
  if (screen && none_at_stage) return false;
  if (HubItem* first = screen ? screen_draw_first(items, stage) : world_draw_first(items))
    first->apply_draw_state();
  else if (screen)
    return false;
  if (none_at_stage) return false;
  uint32_t layers = 0;
  bool whole = true;
  int32_t accepted = 0;
  auto* slot = reinterpret_cast<BillboardVertex*>(c->staging);
  // No item's asking moves the camera or the view: the placings share them.
  BillboardView view;
  billboard_view_take(&view);
  for (HubItemNode* n = items.head; n; n = n->next) {
    HubItem* item = n->payload;
    if (item == nullptr) continue;
    const HubItemStyle* style = item->style();
    if (style == nullptr) continue;
    layers |= layer_bit(style->draw_layer);
    if (!draw_takes(style, stage, screen)) continue;
    if (!item->is_visible()) continue;
    item_declutter_set(item->declutter);
    ItemQuad quad;
    if (item->quad_extent(cc::kHubItemMaxSize, cc::kHubItemMaxSize, &quad)) {
      // The grid turns most quads away: an item is shaded only once its
      // quad is placed (the shading reads the item alone).
      BillboardItem b = billboard_of_extent(quad);
      item_quad_rejected = 0;
      BillboardPlacing placing;
      if (!billboard_quad_place(&b, &placing, view)) continue;
      item->quad_shading(&quad);
      billboard_shading_set(&b, quad);
      billboard_quad_write(&b, &placing, slot);
    } else {
      quad = item->build_quad(cc::kHubItemMaxSize, cc::kHubItemMaxSize);
      item_quad_rejected = 0;
      quad_emit(quad, slot);
      if (item_quad_rejected) continue;
    }
    ++accepted;
    if (c->frame_quad_count + accepted >= cc::kItemQuadsPerFrame) {
      whole = false;
      break;
    }
    slot += 4;
  }
  if (whole) group_layers_keep(items, layers);
  if (accepted < 1) return false;
  const int32_t bytes = accepted * cc::kItemBillboardBytes;
  if (void* memory = vertex_buffer_lock(c->quad_buffer, 0, bytes)) {
    std::memcpy(memory, c->staging, size_t(bytes));
    vertex_buffer_unlock(c->quad_buffer);
    render_set_cull_mode(0);
    draw_quads(c->quad_buffer, int32_t(sizeof(BillboardVertex)), accepted * 4, 0);
  }
  return true;
}

}  // namespace

bool hub_collector_draw_group(HubItemCollector* c, PooledList<HubItemNode>& items, int32_t stage) {
  return draw_group_of(c, items, stage, false);
}

uint32_t hub_collector_draw_screen(HubItemCollector* c, int32_t group) {
  if (c == nullptr || c->frame_quad_count >= cc::kItemQuadsPerFrame) return 0;
  screen_grid_set_current(c->layered_grid);
  uint32_t drawn = 0;
  for (auto& [key, group_items] : c->layered_groups)
    if (group_items.items.count != 0) drawn |= draw_group_of(c, group_items.items, group, true) ? 1u : 0u;
  return drawn;
}

uint32_t hub_screen_items_draw(int32_t group) {
  if (drawing_hub == nullptr || drawing_hub->collector == nullptr) return 0;
  return hub_collector_draw_screen(drawing_hub->collector, group);
}

uint32_t hub_collector_draw_layered(HubItemCollector* c, int32_t stage) {
  if (c->frame_quad_count >= cc::kItemQuadsPerFrame) return 0;
  screen_grid_set_current(c->layered_grid);
  uint32_t drawn = 0;
  for (auto& [key, group] : c->layered_groups)
    if (group.items.count != 0) drawn |= hub_collector_draw_group(c, group.items, stage) ? 1u : 0u;
  return drawn;
}

uint32_t hub_collector_stage_handler(uint32_t stage) {
  if (drawing_hub == nullptr || drawing_hub->collector == nullptr) return 0;
  return hub_collector_draw_layered(drawing_hub->collector, int32_t(stage));
}

uint32_t hub_collector_draw_main(HubItemCollector* c, Texture* pass_arg) {
  if (c == nullptr || c->frame_quad_count > cc::kItemQuadsPerFrame - 1) return 0;
  screen_grid_set_current(c->main_grid);
  c->main_pass_arg = pass_arg;
  uint32_t drawn = 0;
  for (auto& [key, group] : c->main_groups)
    if (group.items.count != 0) drawn |= hub_collector_draw_group(c, group.items, cc::kAnyStage) ? 1u : 0u;
  return drawn;
}

}  // namespace vantor
