// The drawing hub's item collector: items grouped by key, updated with the
// frame step and the suspension, evicted when full, removed when marked and
// their groups aged out, with a recording item and style.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../hub_fixture.h"
#include "render/api/buffers.h"
#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/api/frame_step.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/constants.h"
#include "render/camera/projection.h"
#include "render/hub/billboards.h"
#include "render/hub/hub_item_kinds.h"
#include "render/hub/item_collector.h"
#include "render/hub/item_styles.h"
#include "render/passes/hub_operations.h"
#include "render/api/scene_setup.h"
#include "render/api/scene_view.h"
#include "render/hub/hub_item_kinds.h"

namespace vantor {
namespace {
namespace cc = camera_constants;
namespace rac = render_api_constants;

// An item that logs its updates and its deletion.
class RecordingItem : public HubItem {
 public:
  RecordingItem(bool main, std::vector<std::string>* log, int id)
      : HubItem("probe"), main_(main), log_(log), id_(id) {}
  ~RecordingItem() override { log_->push_back("delete " + std::to_string(id_)); }
  void update(float step, bool suspended) override {
    log_->push_back("update " + std::to_string(id_) + " " + std::to_string(step) + (suspended ? " s" : ""));
  }
  bool in_main_pass() const override { return main_; }

 private:
  bool main_;
  std::vector<std::string>* log_;
  int id_;
};

class RecordingStyle : public HubItemStyle {
 public:
  int32_t is_suppressed() const override { return suppressed; }
  const char* group_suffix(bool) const override { return suffix; }
  HubItem* create_item(const Vec4& position, HubItemCollector* c, int32_t a, int32_t b) const override {
    ++*creates;
    auto* item = new RecordingItem(main, log, (*next_id)++);
    item->collector = c;
    item->evictable = uint8_t(a);
    item->declutter = uint8_t(b);
    items->push_back(item);
    positions->push_back(position);
    return item;
  }
  int32_t suppressed = 0;
  const char* suffix = "";
  bool main = false;
  std::vector<std::string>* log = nullptr;
  std::vector<RecordingItem*>* items = nullptr;
  std::vector<Vec4>* positions = nullptr;
  int* next_id = nullptr;
  int* creates = nullptr;
};

// An item of any kind text that logs nothing: one a full collector need
// not make, as the built-in kinds.
class QuietItem : public HubItem {
 public:
  explicit QuietItem(const char* kind) : HubItem(kind) {}
  void update(float, bool) override {}
  bool in_main_pass() const override { return false; }
};

// Its items' kind and its suffix are texts a test rewrites in place.
class TextsStyle : public HubItemStyle {
 public:
  const char* group_suffix(bool) const override { return suffix; }
  const char* item_kind_name() const override { return kind; }
  HubItem* create_item(const Vec4&, HubItemCollector* c, int32_t a, int32_t b) const override {
    auto* item = new QuietItem(kind);
    item->collector = c;
    item->evictable = uint8_t(a);
    item->declutter = uint8_t(b);
    return item;
  }
  const char* kind = "";
  const char* suffix = "";
};

std::vector<std::string> collector_state(const HubItemCollector* c);

class ItemCollector : public testing::HubTest {
 protected:
  ItemCollector() {
    c = make_hub({})->collector;
    style.log = &log;
    style.items = &items;
    style.positions = &positions;
    style.next_id = &next_id;
    style.creates = &creates;
  }
  // The items log into this fixture's members: gone with the hub first.
  ~ItemCollector() override { release_hub(); }
  void add(bool main = false, const char* suffix = "", int32_t evictable = 1) {
    style.main = main;
    style.suffix = suffix;
    const Vec4 p{1.0f, 2.0f, 3.0f, 1.0f};
    hub_add_item(&p, &style, evictable, 0);
  }
  std::vector<std::string> keys(bool main) const {
    std::vector<std::string> out;
    for (const auto& [k, g] : main ? c->main_groups : c->layered_groups) out.push_back(k);
    return out;
  }
  int32_t group_count(const std::string& key, bool main = false) const {
    const auto& m = main ? c->main_groups : c->layered_groups;
    auto it = m.find(key);
    return it == m.end() ? -1 : it->second.items.count;
  }

  // Forty seeded frames in each of two forms, through a collector of the
  // form's own standing in the hub: requests(random, frame, form) makes a
  // frame's requests, then the collector steps. Its state after every frame
  // and the items' log are kept by form.
  template <class Requests>
  void two_forms_frames(uint32_t seed, Requests requests, std::vector<std::string> (&states)[2],
                        std::vector<std::string> (&logs)[2]) {
    HubItemCollector* own = c;
    for (int form = 0; form < 2; ++form) {
      std::mt19937 random(seed);
      HubItemCollector* collector = hub_collector_construct();
      ASSERT_NE(collector, nullptr);
      drawing_hub->collector = collector;
      log.clear();
      next_id = 0;
      for (int frame = 0; frame < 40; ++frame) {
        requests(random, frame, form);
        hub_collector_update(collector, (random() % 2) ? 0.1f : 0.7f, false);
        std::vector<std::string> state = collector_state(collector);
        states[form].insert(states[form].end(), state.begin(), state.end());
      }
      logs[form] = log;
      hub_collector_destroy(collector);
      delete collector;
      drawing_hub->collector = own;
    }
  }

  HubItemCollector* c = nullptr;
  RecordingStyle style;
  std::vector<std::string> log;
  std::vector<RecordingItem*> items;
  std::vector<Vec4> positions;
  int next_id = 0;
  int creates = 0;
};

TEST_F(ItemCollector, TheHubMakesItsCollectorWithItsBuffersAndGrids) {
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->quad_buffer, nullptr);
  EXPECT_EQ(c->quad_buffer->length, cc::kItemQuadBufferBytes);
  EXPECT_EQ(c->quad_buffer->format, cc::kItemQuadFormat);
  EXPECT_EQ(c->quad_buffer->usage, cc::kItemQuadUsage);
  EXPECT_NE(c->staging, nullptr);
  ASSERT_NE(c->layered_grid, nullptr);
  EXPECT_EQ(c->layered_grid->columns, 20);
  EXPECT_EQ(c->main_grid->cell_limit, 2);
  EXPECT_EQ(c->handler_value, 10);
  EXPECT_EQ(c->idle_limit, cc::kItemIdleLimit);
  EXPECT_EQ(hub_collector_stage_handler(3), 0u);
}

// Seeded frames of rectangles placed on both grids, of every size and grid
// shape: the update leaves each grid's every cell 0, as clearing all does.
// The scene's marker request hands the hub one pulse item at the first
// play entry's object, its six pulse values set, and is served once.
TEST_F(ItemCollector, TheScenesMarkerRequestAddsOnePulseItemAtTheFirstEntry) {
  PlayEntryView entry;
  entry.has_object = true;
  entry.object.position = Vec4{3.0f, 4.0f, 5.0f, 1.0f};
  play.entries = {entry};
  scene_request_hub_marker = 1;
  scene_update(scene_view(), 0.0f);
  EXPECT_EQ(scene_request_hub_marker, 0);
  std::vector<const PulseItem*> pulses;
  for (const auto* map : {&c->layered_groups, &c->main_groups})
    for (const auto& [key, group] : *map)
      for (const HubItemNode* n = group.items.head; n; n = n->next)
        if (const auto* p = dynamic_cast<const PulseItem*>(n->payload)) pulses.push_back(p);
  ASSERT_EQ(pulses.size(), 1u);
  const PulseItem& p = *pulses[0];
  EXPECT_EQ(p.position.x, 3.0f);
  EXPECT_EQ(p.position.z, 5.0f);
  const PulseItemStyle& s = p.style_copy;
  EXPECT_EQ(s.size[0], rac::kHubMarkerScale[0]);
  EXPECT_EQ(s.lifetime, rac::kHubMarkerLifetime);
  const float six[6] = {s.pulse_param, s.ramp_rate, s.wobble_rate, s.ramp_start, s.ramp_end, s.wobble_amplitude};
  const float want[6] = {rac::kHubMarkerPulse[0], rac::kHubMarkerPulse[1], rac::kHubMarkerPulse[2],
                         rac::kHubMarkerRampStart[0] * rac::kHubMarkerRampStart[1],
                         rac::kHubMarkerRampEnd[0] * rac::kHubMarkerRampEnd[1], rac::kHubMarkerPulse[3]};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(six[i], want[i]) << i;
  play.entries.clear();
}

TEST_F(ItemCollector, TheUpdateEmptiesEveryCellOfBothGrids) {
  std::mt19937 random(7);
  for (int frame = 0; frame < 30; ++frame) {
    for (ScreenGrid* g : {c->layered_grid, c->main_grid}) {
      g->columns = 1 + int32_t(random() % 100);
      g->rows = 1 + int32_t(random() % 100);
      g->cell_limit = 1 + int32_t(random() % 4);
      const int rects = int(random() % 40);
      for (int i = 0; i < rects; ++i) {
        float r[4];
        for (float& v : r) v = float(int(random() % 3000) - 1500);
        (void)screen_grid_place(g, r, random() % 4 != 0);
      }
    }
    hub_collector_update(c, 0.1f, false);
    for (const ScreenGrid* g : {c->layered_grid, c->main_grid})
      for (size_t i = 0; i < std::size(g->cells); ++i) ASSERT_EQ(g->cells[i], 0) << "frame " << frame << " cell " << i;
  }
}

TEST_F(ItemCollector, ItemsAreGroupedByNameMainPassAndSuffix) {
  const Vec4 p{1.0f, 2.0f, 3.0f, 1.0f};
  hub_add_item(&p, nullptr, 1, 1);  // no style: nothing
  style.suppressed = 1;
  add();
  EXPECT_EQ(creates, 0) << "a suppressed style is not asked for an item";
  style.suppressed = 2;  // only 1 suppresses
  add();
  style.suppressed = 0;
  add(false, "x");
  add(true);
  add(true);
  EXPECT_EQ(keys(false), (std::vector<std::string>{"probe:0", "probe:0x"}));
  EXPECT_EQ(keys(true), std::vector<std::string>{"probe:1"});
  EXPECT_EQ(group_count("probe:1", true), 2);
  EXPECT_EQ(c->item_count, 4);
  EXPECT_EQ(c->main_item_count, 2);
  EXPECT_EQ(items[0]->collector, c);
  EXPECT_EQ(items[0]->collector_owned, 1);
  EXPECT_EQ(positions[0].z, 3.0f);

  // Nothing without a hub.
  DrawingHub* h = drawing_hub;
  drawing_hub = nullptr;
  add();
  drawing_hub = h;
  EXPECT_EQ(creates, 4);
}

TEST_F(ItemCollector, ReleasingThePlayFieldMarksEveryItemOfBothMaps) {
  add(false, "a", 0);
  add(true, "b", 0);
  add(false, "c", 1);
  ASSERT_EQ(items.size(), 3u);
  hub_pass_items_clear();
  for (const RecordingItem* item : items) EXPECT_EQ(item->marked, 1);
  // Without a hub there is nothing to mark.
  DrawingHub* hub = drawing_hub;
  drawing_hub = nullptr;
  hub_pass_items_clear();
  drawing_hub = hub;
}

TEST_F(ItemCollector, TheUpdateGetsTheStepAndTheSuspensionAndRemovesMarkedItems) {
  for (int i = 0; i < 5; ++i) add();
  items[1]->marked = 1;
  items[3]->marked = 1;
  items[4]->marked = 1;
  items[4]->collector_owned = 0;  // unlinked, not deleted
  log.clear();
  hub_collector_update(c, 0.5f, true);
  EXPECT_EQ(log, (std::vector<std::string>{"update 0 0.500000 s", "delete 1", "update 2 0.500000 s", "delete 3"}));
  EXPECT_EQ(group_count("probe:0"), 2);
  EXPECT_EQ(c->item_count, 2);
  EXPECT_EQ(c->layered_groups.begin()->second.items.head->payload, items[0]);
  EXPECT_EQ(c->layered_groups.begin()->second.items.tail->payload, items[2]);
  delete items[4];
  EXPECT_EQ(c->frame_quad_count, 0);

  // The frame entry passes the frame step and whether play is suspended.
  step_length = 0.25f;
  play.suspended = 0;
  log.clear();
  render_frame_passes();
  EXPECT_EQ(log, (std::vector<std::string>{"update 0 0.250000", "update 2 0.250000"}));
}

TEST_F(ItemCollector, AFullCollectorEvictsTheOldestEvictableOfEachGroup) {
  for (int i = 0; i < cc::kMaxHubItems - 2; ++i) add(false, "", i == 0 ? 0 : 1);
  add(true, "", 0);
  add(true, "", 1);
  ASSERT_EQ(c->item_count, cc::kMaxHubItems);
  add(false, "", 1);
  // Marked: item 1 (item 0 is not evictable) and the main group's item 63;
  // the new item still joins.
  EXPECT_EQ(c->item_count, cc::kMaxHubItems + 1);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->marked, i == 1 || i == 63 ? 1 : 0) << i;
  hub_collector_update(c, 0.1f, false);
  EXPECT_EQ(c->item_count, cc::kMaxHubItems - 1);
  EXPECT_EQ(c->main_item_count, 1);

  // With nothing evictable the request is dropped before an item is made.
  for (auto* map : {&c->layered_groups, &c->main_groups})
    for (auto& [key, group] : *map)
      for (HubItemNode* n = group.items.head; n; n = n->next) n->payload->evictable = 0;
  while (c->item_count < cc::kMaxHubItems) add(false, "", 0);
  const int before = creates;
  add();
  EXPECT_EQ(creates, before);
}

TEST_F(ItemCollector, ThePoolKeepsItsLastNodeSoTheHundredthItemIsRefused) {
  // Room for 99 items: the node pool never lends its last node.
  const int free_before = hub_item_node_pool.free_count;
  ASSERT_EQ(free_before, cc::kHubItemNodes);
  c->item_count = -1000;  // keep eviction out of the way
  for (int i = 0; i < 99; ++i) add();
  EXPECT_EQ(group_count("probe:0"), 99);
  EXPECT_EQ(hub_item_node_pool.free_count, 1);
  log.clear();
  add();
  EXPECT_EQ(log, std::vector<std::string>{"delete 99"}) << "made, then deleted at once";
  EXPECT_EQ(group_count("probe:0"), 99);
  c->item_count = 99;
}

// The add as first written: every request makes its item, files it and
// drops it when the pool is full, marking again each time it is over the
// limit.
void plain_collector_add(HubItemCollector* c, const Vec4& position, const HubItemStyle* style, int32_t arg_a,
                         int32_t arg_b) {
  if (style->is_suppressed() == 1) return;
  if (c->item_count >= cc::kMaxHubItems && !hub_collector_mark_evictable(c)) return;
  HubItem* item = style->create_item(position, c, arg_a, arg_b);
  if (item == nullptr) return;
  item->collector_owned = 1;
  const bool main = item->in_main_pass();
  std::string key;
  item->group_name(&key);
  key.append(style->group_suffix(main));
  auto& map = main ? c->main_groups : c->layered_groups;
  auto it = map.find(key);
  if (it == map.end()) {
    it = map.try_emplace(key).first;
    it->second.items.pool = &hub_item_node_pool;
  }
  if (hub_item_node_pool.free_head == nullptr || hub_item_node_pool.free_head->next == nullptr) {
    delete item;
    return;
  }
  HubItemNode* node = pooled_list_push_back(it->second.items);
  if (node == nullptr) {
    delete item;
    return;
  }
  node->payload = item;
  if (item->in_main_pass()) ++c->main_item_count;
  ++c->item_count;
}

using CollectorAdd = void (*)(HubItemCollector*, const Vec4&, const HubItemStyle*, int32_t, int32_t);

// Everything a collector holds, as text: the groups of both maps in order
// with their idle times, each item's kind, bytes, age and quad, the counts.
std::vector<std::string> collector_state(const HubItemCollector* c) {
  std::vector<std::string> out;
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return std::to_string(u);
  };
  for (const auto* map : {&c->layered_groups, &c->main_groups}) {
    for (const auto& [key, group] : *map) {
      out.push_back("group " + key + " " + bits(group.idle_time) + " " + std::to_string(group.items.count));
      for (const HubItemNode* n = group.items.head; n; n = n->next) {
        const HubItem* item = n->payload;
        if (item == nullptr) {
          out.push_back("empty node");
          continue;
        }
        std::string line = std::string(item->kind_name) + " " + std::to_string(item->evictable) +
                           std::to_string(item->declutter) + std::to_string(item->marked) + " " + bits(item->age);
        const ItemQuad q = item->build_quad(0.0f, 0.0f);
        for (float f : {q.position[0], q.position[1], q.position[2], q.size[0], q.size[1], q.alpha, q.params[0],
                        q.params[3]})
          line += " " + bits(f);
        out.push_back(line);
      }
    }
  }
  out.push_back("counts " + std::to_string(c->item_count) + " " + std::to_string(c->main_item_count) + " " +
                std::to_string(hub_item_node_pool.free_count));
  return out;
}

// Seeded frames of requests of every kind, over and under the limit and the
// pool, with updates between them: the add files exactly what the plain add
// files (groups made, items kept, marks, counts) and deletes the same items.
TEST_F(ItemCollector, AFullCollectorFilesWhatThePlainAddFiles) {
  const ItemKeyFrame track[2] = {{0.0f, {1, 1, 1}, {1, 1, 1}, 1.0f, 0.0f},
                                 {0.2f, {1.5f, 0.5f, 1}, {1, 0.5f, 1}, 0.5f, 1.0f}};
  KeyedItemStyle keyed;
  keyed.keys = track;
  keyed.key_count = 2;
  keyed.lifetime = -1.0f;
  ShaderItemStyle shader;
  shader.lifetime = 0.05f;
  AgedShaderItemStyle aged;
  aged.lifetime = 0.3f;
  PulseItemStyle pulse;
  pulse.lifetime = 0.1f;
  pulse.wobble_rate = 3.0f;
  RecordingStyle probe = style;
  RecordingStyle suffixed = style;
  suffixed.suffix = "s";
  suffixed.main = true;
  RecordingStyle quiet = style;
  quiet.suppressed = 1;
  // A suffix whose text changes from frame to frame at the same address.
  char shifting_text[3] = "x";
  RecordingStyle shifting = style;
  shifting.suffix = shifting_text;
  // Kind and suffix texts that change together at their addresses, some
  // pairs giving one key split in two ways.
  char split_kind[8] = "p";
  char split_suffix[8] = "";
  TextsStyle split;
  split.kind = split_kind;
  split.suffix = split_suffix;
  const HubItemStyle* styles[] = {&keyed, &keyed,  &shader,   &aged,  &pulse,    &pulse,
                                  &probe, &suffixed, &quiet, &shifting, &split, &split};

  for (uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
    std::vector<std::string> states[2], logs[2];
    const CollectorAdd adds[2] = {&plain_collector_add, &hub_collector_add};
    for (int form = 0; form < 2; ++form) {
      std::mt19937 random(seed);
      HubItemCollector* collector = hub_collector_construct();
      ASSERT_NE(collector, nullptr);
      log.clear();
      next_id = 0;
      for (int frame = 0; frame < 24; ++frame) {
        // Each frame asks for some kinds only: a kind can first come while
        // the pool is full, or come back after its group idled away.
        const uint32_t kinds = random();
        const int requests = int(random() % 300);
        const char* texts[] = {"x", "y", "", "xy"};
        std::strcpy(shifting_text, texts[random() % 4]);
        const char* splits[][2] = {{"p:0q", ""}, {"p", "q:0"}, {"p", "q"}, {"p:0", "q"}};
        const auto& pair = splits[random() % 4];
        std::strcpy(split_kind, pair[0]);
        std::strcpy(split_suffix, pair[1]);
        for (int i = 0; i < requests; ++i) {
          const Vec4 at{float(random() % 100), float(random() % 100), float(random() % 7), 1.0f};
          const size_t pick = random() % std::size(styles);
          const HubItemStyle* s = (kinds >> pick) & 1 ? styles[pick] : &probe;
          const int32_t evictable = random() % 4 != 0 ? 1 : 0;
          adds[form](collector, at, s, evictable, int32_t(random() % 2));
        }
        const float steps[] = {1.0f / 60.0f, 0.1f, 0.7f, 1.5f};
        hub_collector_update(collector, steps[random() % 4], random() % 10 == 0);
        std::vector<std::string> state = collector_state(collector);
        states[form].insert(states[form].end(), state.begin(), state.end());
      }
      logs[form] = log;
      hub_collector_destroy(collector);
      delete collector;
    }
    EXPECT_EQ(states[0], states[1]) << "seed " << seed;
    EXPECT_EQ(logs[0], logs[1]) << "seed " << seed;
    EXPECT_FALSE(states[0].empty());
  }
  items.clear();
}

// Seeded frames of keyed requests among others, over and under the limit
// and the pool, some without a hub: asking first what needs no item, and
// adding only when an item is to be made, leaves the hub's collector as the
// add alone leaves it, the same items made and deleted.
TEST_F(ItemCollector, WhatNeedsNoItemEndsAsTheAddWouldEnd) {
  const ItemKeyFrame track[2] = {{0.0f, {1, 1, 1}, {1, 1, 1}, 1.0f, 0.0f},
                                 {0.2f, {1.5f, 0.5f, 1}, {1, 0.5f, 1}, 0.5f, 1.0f}};
  KeyedItemStyle keyed;
  keyed.keys = track;
  keyed.key_count = 2;
  keyed.lifetime = 0.2f;
  RecordingStyle probe = style;
  RecordingStyle main_probe = style;
  main_probe.main = true;
  for (uint32_t seed : {1u, 5u, 8u, 21u}) {
    std::vector<std::string> states[2], logs[2];
    two_forms_frames(seed, [&](std::mt19937& random, int frame, int form) {
      // Keyed requests in some frames only: their group can idle away and
      // come back while the pool is full.
      const bool keyed_frame = random() % 4 == 0;
      const int requests = int(random() % 400);
      const bool no_hub = random() % 8 == 0;
      DrawingHub* hub = drawing_hub;
      if (no_hub) drawing_hub = nullptr;
      for (int i = 0; i < requests; ++i) {
        const Vec4 at{float(random() % 100), float(random() % 100), float(random() % 7), 1.0f};
        const uint32_t pick = keyed_frame ? random() % 4 : random() % 2;
        const HubItemStyle* s = pick == 0 ? static_cast<const HubItemStyle*>(&probe)
                                : pick == 1 ? static_cast<const HubItemStyle*>(&main_probe)
                                            : &keyed;
        const int32_t evictable = random() % 4 != 0 ? 1 : 0;
        if (s == &keyed && form == 1 && hub_add_without_item(keyed.item_kind_name(), keyed.group_suffix(false)))
          continue;
        hub_add_item(&at, s, evictable, 1);
      }
      drawing_hub = hub;
    }, states, logs);
    EXPECT_EQ(states[0], states[1]) << "seed " << seed;
    EXPECT_EQ(logs[0], logs[1]) << "seed " << seed;
  }
  items.clear();
}

// Seeded frames of an entity's two markers (a shape of every kind, then
// the keyed one, made only when the hub wants it) among other requests,
// over and under the limit and the pool, some without a hub: the pair in
// one call, asked first whether it is settled when the shape's texts are
// fixed, leaves the collector as the add and the ask after it leave it,
// the same answers given and the same items made and deleted.
TEST_F(ItemCollector, AMarkerPairEndsAsTheAddAndTheAskAfterIt) {
  const ItemKeyFrame track[2] = {{0.0f, {1, 1, 1}, {1, 1, 1}, 1.0f, 0.0f},
                                 {0.2f, {1.5f, 0.5f, 1}, {1, 0.5f, 1}, 0.5f, 1.0f}};
  KeyedItemStyle keyed;
  keyed.keys = track;
  keyed.key_count = 2;
  keyed.lifetime = 0.2f;
  PulseItemStyle pulse;
  pulse.lifetime = 0.1f;
  RecordingStyle probe = style;
  RecordingStyle main_probe = style;
  main_probe.main = true;
  RecordingStyle quiet = style;
  quiet.suppressed = 1;
  TextsStyle texts;
  texts.kind = "t";
  const HubItemStyle* shapes[] = {&pulse, &pulse, &probe, &main_probe, &quiet, &texts};
  const char* kind = keyed.item_kind_name();
  const char* suffix = keyed.group_suffix(false);
  for (uint32_t seed : {1u, 9u, 33u, 41u}) {
    std::vector<std::string> states[2], logs[2];
    std::vector<int> answers[2];
    int settled[2] = {};
    two_forms_frames(seed, [&](std::mt19937& random, int frame, int form) {
      // Pairs in some frames only, after a run of other requests that can
      // fill the pool: the first pairs find the pool full, and the keyed
      // group can idle away and come back while it is.
      const bool pairs = frame == 0 || random() % 4 == 0;
      const int fill = frame != 0 && random() % 4 == 0 ? 0 : 100 + int(random() % 100);
      const int requests = fill + int(random() % 300);
      // Each frame's pairs have one kind of shape.
      const HubItemStyle* shape = shapes[random() % std::size(shapes)];
      // In some frames the pairs come alone after the fill: the first can
      // find the marks not yet made for the pool its own item filled.
      const bool mixed = random() % 2 == 0;
      const bool no_hub = random() % 8 == 0;
      DrawingHub* hub = drawing_hub;
      if (no_hub) drawing_hub = nullptr;
      for (int i = 0; i < requests; ++i) {
        const Vec4 at{float(random() % 100), float(random() % 100), float(random() % 7), 1.0f};
        if (i < fill || !pairs || (mixed && random() % 3 == 0)) {
          hub_add_item(&at, random() % 2 ? &probe : &main_probe, int32_t(random() % 2), 1);
          continue;
        }
        bool ended;
        if (form == 0) {
          hub_add_item(&at, shape, 1, 1);
          ended = hub_add_without_item(kind, suffix);
        } else if (shape == &pulse && hub_markers_settled(pulse.item_kind_name(), pulse.group_suffix(false), kind,
                                                          suffix)) {
          ++settled[1];
          ended = true;
        } else {
          if (shape == &pulse) ++settled[0];
          ended = hub_add_item_then_without(&at, shape, kind, suffix);
        }
        answers[form].push_back(ended ? 1 : 0);
        if (!ended) hub_add_item(&at, &keyed, 1, 1);
      }
      drawing_hub = hub;
    }, states, logs);
    EXPECT_EQ(answers[0], answers[1]) << "seed " << seed;
    EXPECT_EQ(states[0], states[1]) << "seed " << seed;
    EXPECT_EQ(logs[0], logs[1]) << "seed " << seed;
    EXPECT_NE(std::count(answers[0].begin(), answers[0].end(), 0), 0) << "seed " << seed;
    EXPECT_NE(std::count(answers[0].begin(), answers[0].end(), 1), 0) << "seed " << seed;
    EXPECT_NE(settled[0], 0) << "seed " << seed;
    EXPECT_NE(settled[1], 0) << "seed " << seed;
  }
  items.clear();
}

TEST_F(ItemCollector, AnEmptiedGroupIsErasedOnlyOnceItHasIdledLongEnough) {
  add(false, "a");
  add(false, "b");
  items[0]->marked = 1;
  const float step = cc::kItemIdleLimit / 2.0f;
  hub_collector_update(c, step, false);  // emptied: idle 0 -> step
  EXPECT_EQ(group_count("probe:0a"), 0);
  hub_collector_update(c, step, false);  // idle step -> 2 step = the limit
  EXPECT_EQ(group_count("probe:0a"), 0);
  hub_collector_update(c, step, false);  // reached: erased
  EXPECT_EQ(group_count("probe:0a"), -1);
  EXPECT_EQ(group_count("probe:0b"), 1);

  // An add before then keeps it, and its idle time starts again.
  items[1]->marked = 1;
  hub_collector_update(c, step, false);
  hub_collector_update(c, step, false);
  add(false, "b");
  hub_collector_update(c, step, false);
  EXPECT_EQ(group_count("probe:0b"), 1);
  EXPECT_EQ(c->layered_groups.at("probe:0b").idle_time, 0.0f);
}

TEST_F(ItemCollector, TheDestroyGivesEveryNodeBackAndTheUnregisterRemovesTheStageRecords) {
  for (int i = 0; i < 3; ++i) add(i == 1);
  items[2]->collector_owned = 0;
  RecordingItem* kept = items[2];
  hub_collector_unregister(c, drawing_hub);
  for (int p = 0; p < 11; ++p) {
    int32_t index = 0;
    EXPECT_EQ(named_record_find_in_pass(drawing_hub, hub_collector_stage_name(p).c_str(), p, &index), nullptr);
  }
  log.clear();
  hub_collector_destroy(c);
  EXPECT_EQ(log, (std::vector<std::string>{"delete 1", "delete 0"})) << "main groups first; not the one it does not own";
  EXPECT_EQ(hub_item_node_pool.free_count, cc::kHubItemNodes);
  EXPECT_EQ(c->quad_buffer, nullptr);
  EXPECT_EQ(c->layered_grid, nullptr);
  EXPECT_TRUE(c->layered_groups.empty());
  delete kept;
}

// The group draw as the plain form draws it: every visible item's quad
// built whole, shading and all, before the grid is asked.
// An item straight onto the collector's whole-quad group, past the
// collector's own filing; dropped when the pool has no node left.
void whole_item_push(HubItemCollector* c, HubItem* item) {
  ItemGroup& whole = c->layered_groups["whole:0"];
  whole.items.pool = &hub_item_node_pool;
  HubItemNode* node = pooled_list_push_back(whole.items);
  if (node == nullptr) {
    delete item;
    return;
  }
  node->payload = item;
  ++c->item_count;
}

bool plain_draw_group(HubItemCollector* c, PooledList<HubItemNode>& items, int32_t stage) {
  if (items.head == nullptr || c->staging == nullptr) return false;
  // The first item not of a screen style sets the state.
  for (HubItemNode* n = items.head; n; n = n->next) {
    HubItem* first = n->payload;
    if (first == nullptr) break;
    if (first->style() != nullptr && first->style()->projection_mode == cc::kScreenProjection) continue;
    first->apply_draw_state();
    break;
  }
  int32_t accepted = 0;
  auto* slot = reinterpret_cast<BillboardVertex*>(c->staging);
  for (HubItemNode* n = items.head; n; n = n->next) {
    HubItem* item = n->payload;
    if (item == nullptr) continue;
    const HubItemStyle* style = item->style();
    if (style == nullptr) continue;
    if (stage != cc::kAnyStage && style->draw_layer != stage) continue;
    // The screen's styles are the UI's to draw.
    if (style->projection_mode == cc::kScreenProjection) continue;
    if (!item->is_visible()) continue;
    item_declutter_set(item->declutter);
    const ItemQuad quad = item->build_quad(cc::kHubItemMaxSize, cc::kHubItemMaxSize);
    item_quad_rejected = 0;
    quad_emit(quad, slot);
    if (item_quad_rejected) continue;
    ++accepted;
    if (c->frame_quad_count + accepted >= cc::kItemQuadsPerFrame) break;
    slot += 4;
  }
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

// A group's draw as it left things: its answer, every recorded command with
// its subject and values, the staged vertices, the grid's counts and the two
// flags it sets.
struct GroupDraw {
  bool result = false;
  std::vector<std::string> log;
  std::vector<float> staged;
  std::vector<int32_t> cells;
  uint8_t bytes[2] = {};
};

uint32_t bits_of(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// The group drawn for the stage the plain way (drawn[0]) and by the hub
// (drawn[1]), each from a reset device and the grid, cameras and view as
// they stood before: the grid's state is kept in saved.
void draw_group_both_ways(kiln::gfx::NullBackend& device, HubItemCollector* c, PooledList<HubItemNode>& items,
                          int32_t stage, ScreenGrid* grid, ScreenGrid& saved, GroupDraw drawn[2]) {
  saved = *grid;
  const CameraBlock cameras = camera_block;
  const Mat44 view = render_view_matrix;
  const ProjectionMode projection = projection_mode;
  for (int form = 0; form < 2; ++form) {
    *grid = saved;
    camera_block = cameras;
    render_view_matrix = view;
    projection_mode = projection;
    render_device_caches_reset();
    device.clear_events();
    std::memset(c->staging, 0x5A, size_t(cc::kItemQuadBufferBytes));
    item_declutter_flag = 7;
    item_quad_rejected = 7;
    screen_grid_set_current(grid);
    GroupDraw& d = drawn[form];
    d.result = form == 0 ? plain_draw_group(c, items, stage) : hub_collector_draw_group(c, items, stage);
    for (const kiln::gfx::GfxEvent& e : device.events()) {
      std::string line = e.str() + " @" + std::to_string(reinterpret_cast<uintptr_t>(e.subject));
      for (float f : e.values) line += " " + std::to_string(bits_of(f));
      d.log.push_back(line);
    }
    const auto* staged = reinterpret_cast<const float*>(c->staging);
    d.staged.assign(staged, staged + cc::kItemQuadBufferBytes / 4);
    d.cells.assign(grid->cells, grid->cells + std::size(grid->cells));
    d.bytes[0] = item_declutter_flag;
    d.bytes[1] = item_quad_rejected;
  }
}

// The two draws alike, a NaN among the staged floats matching any NaN.
void expect_draws_alike(const GroupDraw drawn[2], const std::string& where) {
  ASSERT_EQ(drawn[1].result, drawn[0].result) << where;
  ASSERT_EQ(drawn[1].log, drawn[0].log) << where;
  ASSERT_EQ(drawn[1].cells, drawn[0].cells) << where;
  ASSERT_EQ(drawn[1].bytes[0], drawn[0].bytes[0]) << where;
  ASSERT_EQ(drawn[1].bytes[1], drawn[0].bytes[1]) << where;
  for (size_t i = 0; i < drawn[0].staged.size(); ++i) {
    const float a = drawn[0].staged[i], b = drawn[1].staged[i];
    ASSERT_TRUE(bits_of(a) == bits_of(b) || (std::isnan(a) && std::isnan(b))) << where << " float " << i;
  }
}

// An item of no styled kind: it has only the whole quad to give.
class WholeQuadItem : public HubItem {
 public:
  WholeQuadItem(const ItemQuad& quad, int32_t layer) : HubItem("whole"), quad_(quad) { style_.draw_layer = layer; }
  void update(float, bool) override {}
  bool in_main_pass() const override { return false; }
  const HubItemStyle* style() const override { return &style_; }
  bool is_visible() const override { return true; }
  ItemQuad build_quad(float, float) const override { return quad_; }

 private:
  ItemQuad quad_;
  HubItemStyle style_;
};

// Seeded groups of every kind at seeded layers, places and sizes, some far
// enough to fade, under seeded views on grids that fill up, drawn at every
// stage from a reset device: each draw's device log (operations, arguments,
// subjects and constants), its staged vertices, the grid's counts and the
// two bytes are the plain draw's; a NaN matches any NaN.
TEST_F(ItemCollector, SeededGroupsDrawWhatThePlainDrawDraws) {
  const ItemKeyFrame track[3] = {{0.0f, {1, 1, 1}, {1, 0, 0}, 1.0f, 0.0f},
                                 {0.3f, {8, 40, 1}, {0, 1, 0}, 0.5f, 1.0f},
                                 {0.6f, {90, 2, 3}, {0, 0, 1}, 0.0f, 0.5f}};
  KeyedItemStyle keyed;
  keyed.keys = track;
  keyed.key_count = 3;
  keyed.texture_name = cc::kNoTextureName;
  ShaderItemStyle shader;
  AgedShaderItemStyle aged;
  PulseItemStyle pulse;
  pulse.ramp_rate = 2.0f;
  pulse.wobble_rate = 12.0f;
  pulse.wobble_amplitude = 3.0f;
  pulse.ramp_end = 1.0f;
  HubItemStyle* styles[] = {&keyed, &shader, &aged, &pulse};
  const float odd[] = {0.0f, -0.0f, INFINITY, NAN, 1e-40f};
  auto saved = std::make_unique<ScreenGrid>();
  int accepted_draws = 0;
  for (uint32_t seed : {5u, 6u, 7u, 8u, 9u, 10u}) {
    std::mt19937 random(seed);
    auto value = [&](float spread) {
      if (random() % 40 == 0) return odd[random() % std::size(odd)];
      return (float(random() % 20001) - 10000.0f) * spread;
    };
    mat44_identity(&camera_world_matrix);
    for (auto& row : camera_world_matrix.m)
      for (float& f : row) f += value(0.00003f);
    mat44_identity(&render_view_matrix);
    for (auto& row : render_view_matrix.m)
      for (float& f : row) f += value(0.00002f);
    render_view_matrix.m[3][3] = 40.0f + value(0.001f);
    hub_collector_items_mark(c);
    hub_collector_update(c, 0.0f, false);
    for (int i = 0; i < 90; ++i) {
      for (HubItemStyle* s : styles) {
        s->draw_layer = int32_t(random() % 4);
        s->distance_fade = random() % 4 != 0 ? 1 : 0;
        const int32_t views[] = {0, 0, 3, 4};
        s->projection_mode = views[random() % 4];
        for (float& f : s->size) f = random() % 8 == 0 ? value(0.02f) : float(random() % 90);
      }
      const Vec4 at{value(0.02f), value(0.02f), random() % 6 == 0 ? value(0.3f) : value(0.002f), 1.0f};
      if (random() % 10 == 0) {
        ItemQuad q;
        for (float& f : q.position) f = value(0.02f);
        for (float& f : q.size) f = value(0.004f);
        q.alpha = value(0.0001f);
        for (float& f : q.params) f = value(0.001f);
        auto* item = new WholeQuadItem(q, int32_t(random() % 4));
        item->declutter = uint8_t(random() % 3 != 0);
        whole_item_push(c, item);
        continue;
      }
      hub_collector_add(c, at, styles[random() % 4], 1, random() % 3 != 0 ? 1 : 0);
    }
    for (int step = 0; step < 3; ++step) hub_collector_update(c, 0.04f * float(random() % 5), false);
    ScreenGrid* grid = c->layered_grid;
    grid->cell_limit = 1 + int32_t(random() % 3);
    for (int32_t stage : {0, 1, 2, 3, cc::kAnyStage}) {
      for (auto& [key, group] : c->layered_groups) {
        c->frame_quad_count = int32_t(random() % cc::kItemQuadsPerFrame);
        GroupDraw drawn[2];
        draw_group_both_ways(dev(), c, group.items, stage, grid, *saved, drawn);
        const std::string where = "seed " + std::to_string(seed) + " stage " + std::to_string(stage) + " " + key;
        ASSERT_NO_FATAL_FAILURE(expect_draws_alike(drawn, where));
        accepted_draws += drawn[0].result ? 1 : 0;
      }
    }
  }
  EXPECT_GT(accepted_draws, 20);
  screen_grid_set_current(nullptr);
  item_declutter_flag = 0;
  item_quad_rejected = 0;
  mat44_identity(&render_view_matrix);
  mat44_identity(&camera_world_matrix);
}

// Seeded frames of stage passes over groups whose items stand on a few
// seeded layers (some outside the stages), with items filed, pushed onto a
// group's list, marked and removed between passes: each pass of each group
// draws what the plain draw draws, device log, vertices, grid and bytes.
TEST_F(ItemCollector, StagePassesBetweenChangesDrawWhatThePlainDrawDraws) {
  KeyedItemStyle keyed;
  keyed.texture_name = cc::kNoTextureName;
  ShaderItemStyle shader;
  PulseItemStyle pulse;
  HubItemStyle* styles[] = {&keyed, &shader, &pulse};
  const int32_t odd_layers[] = {-1, cc::kAnyStage, 31, 40, INT32_MIN};
  auto saved = std::make_unique<ScreenGrid>();
  int accepted_draws = 0, empty_draws = 0;
  for (uint32_t seed : {21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u, 29u, 30u, 31u, 32u, 33u, 34u, 35u, 36u}) {
    std::mt19937 random(seed);
    // The later seeds start nearly empty and file often on more layers, so
    // that filings bring groups layers they did not have.
    const bool sparse = seed > 28;
    mat44_identity(&camera_world_matrix);
    mat44_identity(&render_view_matrix);
    render_view_matrix.m[3][3] = 40.0f;
    hub_collector_items_mark(c);
    hub_collector_update(c, 0.0f, false);
    // The seed's few layers.
    std::vector<int32_t> layers;
    for (int i = 0, n = sparse ? 3 + int(random() % 4) : 1 + int(random() % 3); i < n; ++i)
      layers.push_back(random() % 5 == 0 ? odd_layers[random() % std::size(odd_layers)] : int32_t(random() % 11));
    auto layer = [&] { return layers[random() % layers.size()]; };
    auto file = [&] {
      HubItemStyle* s = styles[random() % std::size(styles)];
      s->draw_layer = layer();
      for (float& f : s->size) f = float(1 + random() % 60);
      const Vec4 at{float(int(random() % 200) - 100) * 0.05f, float(int(random() % 200) - 100) * 0.05f,
                    float(random() % 50) * 0.01f, 1.0f};
      hub_collector_add(c, at, s, 1, random() % 3 != 0 ? 1 : 0);
    };
    auto push = [&] {
      ItemQuad q;
      for (float& f : q.position) f = float(int(random() % 200) - 100) * 0.05f;
      for (float& f : q.size) f = float(1 + random() % 40) * 0.01f;
      q.alpha = 1.0f;
      // Straight onto a list, on any stage's layer: the collector does not see it.
      whole_item_push(c, new WholeQuadItem(q, sparse ? int32_t(random() % 11) : layer()));
    };
    for (int i = 0, n = sparse ? int(random() % 3) : 40; i < n; ++i) random() % 5 == 0 ? push() : file();
    for (int frame = 0; frame < 6; ++frame) {
      for (int32_t stage : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, cc::kAnyStage, -1, 40}) {
        // A sparse seed makes a few changes in a row between passes.
        for (int change = 0, changes = sparse ? 1 + int(random() % 3) : 1; change < changes; ++change) {
          switch (random() % (sparse ? 5 : 12)) {
            case 0: file(); break;
            case 1: push(); break;
            case 2:
              for (auto& [key, group] : c->layered_groups)
                for (HubItemNode* n = group.items.head; n; n = n->next)
                  if (n->payload && random() % 6 == 0) n->payload->marked = 1;
              hub_collector_update(c, 0.0f, false);
              break;
            default: break;
          }
        }
        for (auto& [key, group] : c->layered_groups) {
          c->frame_quad_count = random() % 8 == 0 ? cc::kItemQuadsPerFrame - 2 : 0;
          ScreenGrid* grid = c->layered_grid;
          GroupDraw drawn[2];
          draw_group_both_ways(dev(), c, group.items, stage, grid, *saved, drawn);
          const std::string where = "seed " + std::to_string(seed) + " frame " + std::to_string(frame) + " stage " +
                                    std::to_string(stage) + " " + key;
          ASSERT_NO_FATAL_FAILURE(expect_draws_alike(drawn, where));
          (drawn[0].result ? accepted_draws : empty_draws) += 1;
        }
      }
      hub_collector_update(c, 0.1f, false);
    }
  }
  EXPECT_GT(accepted_draws, 40);
  EXPECT_GT(empty_draws, 400);
  screen_grid_set_current(nullptr);
  item_declutter_flag = 0;
  item_quad_rejected = 0;
  mat44_identity(&render_view_matrix);
  mat44_identity(&camera_world_matrix);
}

// A style of the screen camera places its items in the UI's screen units:
// only the UI's draw of its draw group draws them, where the point stands on
// the screen, whatever the distance from the camera's eye; a world style's
// items stay the stage passes'.
TEST_F(ItemCollector, AScreenStylesItemsAreDrawnByTheUisDrawOfTheirGroupAtTheirScreenPoint) {
  struct Case {
    const char* name;
    int32_t projection;
    Vec4 at;
    bool by_stage, by_group, by_other_group;
  };
  const Case cases[] = {
      {"world", 1, {1.0f, 2.0f, 3.0f, 1.0f}, true, false, false},
      {"screen", cc::kScreenProjection, {900.0f, 200.0f, 0.0f, 1.0f}, false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    KeyedItemStyle keyed;
    keyed.texture_name = cc::kNoTextureName;
    keyed.projection_mode = k.projection;
    keyed.draw_layer = 6;
    keyed.size[0] = keyed.size[1] = 20.0f;
    hub_collector_items_mark(c);
    hub_collector_update(c, 0.0f, false);
    hub_add_item(&k.at, &keyed, 1, 0);
    projection_mode = ProjectionMode::None;
    EXPECT_EQ(hub_collector_draw_layered(c, 6) != 0, k.by_stage);
    EXPECT_EQ(hub_screen_items_draw(3) != 0, k.by_other_group);
    projection_mode = ProjectionMode::None;
    const bool drawn = hub_screen_items_draw(6) != 0;
    EXPECT_EQ(drawn, k.by_group);
    if (!drawn) continue;
    // The quad's middle on the screen (0 to 1 each way) is the point's place
    // on the 1280 x 720 screen.
    const auto* v = reinterpret_cast<const BillboardVertex*>(c->staging);
    float x = 0.0f, y = 0.0f;
    for (int i = 0; i < 4; ++i) {
      x += v[i].screen[0] * 0.25f;
      y += v[i].screen[1] * 0.25f;
    }
    EXPECT_NEAR(x, k.at.x / 1280.0f, 1e-3f);
    EXPECT_NEAR(y, k.at.y / 720.0f, 1e-3f);
  }
  projection_mode = ProjectionMode::None;
}

TEST(PooledList, RemovalsByPositionFromTheHeadTheTailAndTheMiddle) {
  NodePool<HubItemNode> pool;
  node_pool_construct(pool, 8);
  PooledList<HubItemNode> list;
  list.pool = &pool;
  std::vector<HubItemNode*> nodes;
  for (int i = 0; i < 5; ++i) nodes.push_back(pooled_list_push_back(list));
  EXPECT_EQ(pool.free_count, 3);
  EXPECT_EQ(pooled_list_remove_at(list, 5), nullptr);
  EXPECT_EQ(pooled_list_remove_at(list, -1), nullptr);
  EXPECT_EQ(pooled_list_remove_at(list, 2), nodes[2]);
  EXPECT_EQ(pooled_list_remove_at(list, 3), nodes[4]);  // the tail
  EXPECT_EQ(pooled_list_remove_at(list, 0), nodes[0]);  // the head
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.head, nodes[1]);
  EXPECT_EQ(list.tail, nodes[3]);
  EXPECT_EQ(list.head->next, list.tail);
  EXPECT_EQ(list.tail->prev, list.head);
  EXPECT_EQ(pool.free_count, 6);
  EXPECT_EQ(pool.free_head, nodes[0]) << "given back at the front";
  pooled_list_pop_back(list);
  pooled_list_pop_front(list);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
  pooled_list_pop_front(list);  // empty: nothing
  pooled_list_pop_back(list);
  EXPECT_EQ(pool.free_count, 8);
}

}  // namespace
}  // namespace vantor
