// The drawing hub's item collector: game code hands it short-lived drawable
// items through hub_add_item; it files each in a group keyed by a text, lets
// every item update itself once per frame, removes marked items, forgets
// groups that stay empty long enough, and when too many items are alive
// marks old evictable ones so that room is made at the next update. Add,
// update and draw run on the main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/threads/node_pool.h"
#include "platform/maths/vector_math.h"
#include "render/hub/hub_item.h"

namespace vantor {

struct DrawingHub;
struct Texture;
struct VertexBuffer;

struct HubItemNode {
  HubItemNode* next = nullptr;
  HubItemNode* prev = nullptr;
  HubItem* payload = nullptr;
};

// Every group's list borrows from this one pool of 100 nodes, which never
// lends its last node: at most 99 items are alive at once.
extern NodePool<HubItemNode> hub_item_node_pool;
// Builds the pool's nodes (once) and registers the thunk that frees them.
void hub_node_pool_init();

struct ItemGroup {
  float idle_time = 0.0f;  // time steps summed while the group is empty
  PooledList<HubItemNode> items;  // oldest first
};

// The screen occupancy grid of the item drawing: counters per cell.
struct ScreenGrid {
  int32_t cells[100 * 100] = {};
  int32_t* touched[10000] = {};
  int32_t touched_count = 0;
  int32_t columns = 20;
  int32_t rows = 20;
  int32_t cell_limit = 2;
  // One past the last cell marked since the grid was last cleared, and one
  // past the highest row marked in any column.
  int32_t marked_end = 0;
  int32_t marked_rows = 0;
};

class HubItemCollector {
 public:
  HubItemCollector() = default;
  HubItemCollector(const HubItemCollector&) = delete;
  HubItemCollector& operator=(const HubItemCollector&) = delete;

  std::map<std::string, ItemGroup> layered_groups;  // drawn at their own stage
  std::map<std::string, ItemGroup> main_groups;     // drawn in the main pass
  VertexBuffer* quad_buffer = nullptr;
  uint8_t* staging = nullptr;
  Texture* main_pass_arg = nullptr;
  ScreenGrid* layered_grid = nullptr;
  ScreenGrid* main_grid = nullptr;
  int32_t item_count = 0;
  int32_t main_item_count = 0;
  int32_t handler_value = 10;
  float idle_limit = 0.0f;
  int32_t frame_quad_count = 0;
  // What the last eviction mark found (1 or 0) while no item has been filed
  // or removed since, so that marking again would change nothing; -1 when
  // not known. Each update forgets it (an item's evictable byte is set as it
  // is made and read only by the marking).
  int8_t evictable_marks = -1;
  // The groups last filed into, by key: the entities' markers come in a few
  // kinds, each asked for every frame. Forgotten when a group goes.
  // The kind name and suffix texts the key was last built from are only a
  // hint of where to look: a hit is still checked against the key's text.
  struct RecentGroup {
    const std::map<std::string, ItemGroup>* map = nullptr;
    ItemGroup* group = nullptr;
    std::string key;
    const char* kind = nullptr;
    const char* suffix = nullptr;
    size_t kind_length = 0;  // of the kind text the key begins with
    // The key has read as kind and suffix for a caller whose texts never
    // change: it is not read again while the entry holds them.
    bool fixed_texts_read = false;
  };
  RecentGroup recent_groups[4];
  uint32_t recent_next = 0;
  // The layered group each of the two ways of filing only a group (the add
  // of a style with fixed texts, and hub_add_without_item) last found by
  // its texts: a full collector is asked the same few kinds in turn by
  // every entity. Forgotten with the recent groups.
  struct FixedTextsGroup {
    const char* kind = nullptr;
    const char* suffix = nullptr;
    ItemGroup* group = nullptr;
  };
  FixedTextsGroup fixed_texts_groups[2];
};

void hub_add_item(const Vec4* position, const HubItemStyle* style, int32_t arg_a, int32_t arg_b);
// The part of hub_add_item that needs no item, for a style that does not
// suppress itself and whose items, of the named kind and never in the main
// pass, take the suffix: true when the add ends there (no hub, the request
// dropped, or only the kind's group filed, as the add would); false when the
// add would go on to make an item, with nothing changed that it would not
// change the same way. Spares a caller the style it would build to add.
// Both texts must never change (literals): they are not read again once
// the kind's group has been found by them.
bool hub_add_without_item(const char* kind_name, const char* suffix);
// hub_add_item(position, style, 1, 1), then hub_add_without_item of the
// texts, whose answer it gives: an entity's two markers. An add that makes
// no item leaves the count, the marks and the pool as it found them, so the
// second is answered from where the add ended.
bool hub_add_item_then_without(const Vec4* position, const HubItemStyle* style, const char* kind_name,
                               const char* suffix);
// True when hub_add_item_then_without of a style whose kind name and suffix
// are the first two (fixed) texts, then of the last two, would end at once
// with nothing changed, answering true: the collector full, or both texts'
// groups already found while the pool has no room (the answer then is the
// same whether the style suppresses itself or not). False says only that
// the pair must be asked whole. Changes nothing: the busy frame's marker
// pairs nearly all end so.
bool hub_markers_settled(const char* style_kind, const char* style_suffix, const char* kind_name,
                         const char* suffix);
void hub_collector_add(HubItemCollector* collector, const Vec4& position, const HubItemStyle* style, int32_t arg_a,
                       int32_t arg_b);
void hub_collector_update(HubItemCollector* collector, float time_step, bool suspended);
// Marks the oldest evictable item of every group; true when one was found.
bool hub_collector_mark_evictable(HubItemCollector* collector);

// Marks every item of both maps, so the next update removes them all.
void hub_collector_items_mark(HubItemCollector* collector);

// Null when the allocation fails.
HubItemCollector* hub_collector_construct();
// The quad buffer, the staging memory, the two grids and the eleven stage
// records in the hub's pass lists.
void hub_collector_setup(HubItemCollector* collector, DrawingHub* hub);
void hub_collector_unregister(HubItemCollector* collector, DrawingHub* hub);
// Releases what the set-up made and every group; the caller frees the
// collector.
void hub_collector_destroy(HubItemCollector* collector);

// The stage records' handler: the layered items of the stage.
uint32_t hub_collector_stage_handler(uint32_t stage);
// Every non-empty layered group at the stage, placed on the layered grid.
uint32_t hub_collector_draw_layered(HubItemCollector* collector, int32_t stage);
// Once per frame: the main-pass groups whatever their layer, on the main
// grid, with the pass's texture for the shader set-ups.
uint32_t hub_collector_draw_main(HubItemCollector* collector, Texture* pass_arg);
// The group's first item (of the items not of a screen style) sets the
// state; then at most the frame's quad room of visible, accepted quads of
// the world's styles in one draw. True when one was drawn.
bool hub_collector_draw_group(HubItemCollector* collector, PooledList<HubItemNode>& items, int32_t stage);

// The items of the screen's styles (projection 4) whose draw_layer is the
// UI draw group, placed on the layered grid: the UI draws them with its
// screen camera, after the group's effects and model views, over the layers
// before it. No stage pass draws them.
uint32_t hub_collector_draw_screen(HubItemCollector* collector, int32_t group);
// hub_collector_draw_screen of the hub's collector; 0 without one.
uint32_t hub_screen_items_draw(int32_t group);

// The name of a stage record: the stage's name in the record pattern.
std::string hub_collector_stage_name(int32_t stage);

}  // namespace vantor
