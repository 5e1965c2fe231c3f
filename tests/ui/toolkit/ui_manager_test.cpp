// The UI manager: the tree flattened into the update, per-layer and input
// lists, the frame passes, deferred deletion and focus.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../ui_test_support.h"
#include "support/seeded_draws.h"

namespace vantor {
namespace {

class UiManagerTest : public UiTest {};

TEST_F(UiManagerTest, SetupFlattensTheManagerTreeWithItsOrdersAndLayers) {
  step();
  UiManager* m = ui_manager_get();
  struct Row {
    UiElement* element;
    int32_t order;
    int32_t layer;
  };
  // Pre-order: root, menu, screen and stage parents, the group with the
  // spare list-holding element (and its content) and the modal parent, the
  // overlay. The main stage's first
  // layer hangs nowhere until a switch replaces it.
  const Row rows[] = {
      {m->root, 0, 5},  {m->menu_parent, 1, 5}, {m->screen_parent, 1, 5},  {m->stage_parent, 1, 5},
      {m->group, 1, 5}, {m->spare, 2, 5},       {m->spare->content, 3, 5}, {m->modal_parent, 2, 5},
      {m->overlay, 1, 11},
  };
  ASSERT_EQ(m->update_list.count, int32_t(std::size(rows)));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const UiDrawEntry& e = m->update_list.entries[i];
    EXPECT_EQ(e.element, rows[i].element) << i;
    EXPECT_EQ(m->update_elements[i], e.element) << i;  // what the pass walks
    EXPECT_EQ(e.order, rows[i].order) << i;
    EXPECT_EQ(e.layer, rows[i].layer) << i;
    EXPECT_EQ(e.serial, rows[i].element->serial);
    EXPECT_EQ(e.element->update_stamp, int32_t(ui_frame_counter_get()));
  }
  EXPECT_EQ(listed(5).size(), std::size(rows) - 1);
  EXPECT_EQ(listed(11), std::vector<UiElement*>{m->overlay});
  EXPECT_EQ(ui_element_get_layer(m->root), 0);  // the query keeps 0
}

TEST_F(UiManagerTest, AttachmentInvisibilityClipsAndLayersInTheLists) {
  auto* a = new UiElement;    // layer 9, order word 100
  auto* b = new UiElement;    // inherits 9
  auto* clip = new UiElement;   // a clip scope and an input target
  auto* inner = new UiElement;  // a clip scope inside it
  auto* leaf = new UiElement;   // under both clips
  auto* hidden = new UiElement;
  auto* bad = new UiElement;  // layer 13
  auto* detached = new UiElement;
  ui_element_set_layer(a, 9);
  ui_element_set_depth_offset(a, 100);
  const float outer_rect[4] = {0, 0, 500, 500}, inner_rect[4] = {10, 10, 20, 20};
  ui_element_set_clip_scope(clip, 1);
  ui_element_set_clip_rect(clip, outer_rect);
  ui_element_set_pointer_target(clip, 1);
  ui_element_set_clip_scope(inner, 1);
  ui_element_set_clip_rect(inner, inner_rect);
  ui_element_set_position(inner, 7, 0, 0);
  ui_element_set_visible(hidden, 0);
  ui_element_set_layer(bad, 13);
  UiElement* screen = ui_manager_screen_parent_get();
  screen->add_child(a);
  a->add_child(b);
  screen->add_child(clip);
  clip->add_child(inner);
  inner->add_child(leaf);
  screen->add_child(hidden);
  screen->add_child(bad);
  step();

  struct Case {
    const char* name;
    UiElement* element;
    bool listed;
    int32_t layer, order, clip_count;
    const float* clip_rect;
  } cases[] = {
      {"layered", a, true, 9, 102, 0, nullptr},
      {"inherits", b, true, 9, 103, 0, nullptr},
      {"clip scope clips itself", clip, true, 5, 2, 1, outer_rect},
      {"nested clip keeps the innermost", leaf, true, 5, 4, 1, inner_rect},
      {"invisible is listed", hidden, true, 5, 2, 0, nullptr},
      {"layer outside 0 to 12", bad, true, 13, 2, 0, nullptr},
      {"detached", detached, false, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiDrawEntry* e = entry_of(c.element);
    ASSERT_EQ(e != nullptr, c.listed);
    if (!e) continue;
    EXPECT_EQ(e->layer, c.layer);
    EXPECT_EQ(e->order, c.order);
    EXPECT_EQ(e->clip_count, c.clip_count);
    if (c.clip_rect) {
      EXPECT_EQ(e->clip.rect[0], c.clip_rect[0]);
    }
    bool in_layer = false;
    for (int32_t l = 0; l < ui_constants::kLayerCount; ++l)
      for (UiElement* x : listed(l)) in_layer |= x == c.element && l == c.layer;
    EXPECT_EQ(in_layer, c.layer <= 12);
  }
  // The inner clip's transforms travel with the entry.
  EXPECT_FLOAT_EQ(entry_of(leaf)->clip.from_clip.m[3][0], 7.0f);
  EXPECT_FLOAT_EQ(entry_of(leaf)->clip.to_clip.m[3][0], -7.0f);
  UiManager* m = ui_manager_get();
  ASSERT_EQ(m->input_list.count, 1);
  EXPECT_EQ(m->input_list.entries[0], clip);

  // Drawing skips the invisible one.
  ui_manager_draw_layer(5);
  draw_pools_clear();
  for (UiElement* e : {a, clip, bad}) ui_element_release(e);
  ui_element_release(hidden);
  ui_element_release(detached);
  step();
}

// An element that draws one quad with the recording state it finds; some
// leave the sort key moved, as a text's outline does.
class QuadElement : public UiElement {
 public:
  explicit QuadElement(bool moves_key) : moves_key_(moves_key) {}
  void draw() override {
    const Vec4 white{1, 1, 1, 1};
    draw_pool_append_command(0, 0, 1, 1, 0, 0, 1, 1, &white, &white, &render_state_defaults()[0]);
    if (moves_key_) draw_set_sort_key(draw_get_sort_key() - 1);
  }

 private:
  bool moves_key_;
};

// A class of its own that keeps the base's empty draw.
class ContainerElement : public UiElement {
 public:
  void update(float dt) override { UiElement::update(dt); }
};

// The layer draw that sets an entry's clip and key only when it draws
// draws as the plain one that sets them for every entry: on seeded trees
// of shown, hidden, never-updated and clipped elements in a layer of their
// own, the same quads with the same keys and clips, and the same key left
// behind. Some elements keep the base's empty draw.
TEST_F(UiManagerTest, TheLayerDrawLeavesWhatSettingEveryEntryLeaves) {
  using Quad = std::tuple<int32_t, uint32_t, std::vector<float>>;
  const auto drawn = [](void (*draw)(int32_t)) {
    draw_pools_clear();
    draw_set_sort_key(-999);
    draw(9);
    std::vector<Quad> out;
    for (int32_t i = 0; i < draw_command_pools()[0].count; ++i) {
      const DrawCommand& c = draw_command_pools()[0].commands[i];
      std::vector<float> clip;
      if (c.clip_count != 0) {
        clip.assign(c.clip_region.rect, c.clip_region.rect + 4);
        clip.insert(clip.end(), &c.clip_region.to_clip.m[0][0], &c.clip_region.to_clip.m[0][0] + 16);
      }
      out.emplace_back(c.sort_key, c.clip_count, clip);
    }
    out.emplace_back(draw_get_sort_key(), 0u, std::vector<float>{});
    draw_pools_clear();
    return out;
  };
  for (uint32_t seed : {5u, 17u, 4242u, 90001u}) {
    SCOPED_TRACE(seed);
    test::SeededDraws next{seed};
    auto* top = new UiElement;
    ui_element_set_layer(top, 9);
    ui_manager_screen_parent_get()->add_child(top);
    std::vector<UiElement*> all{top};
    for (int i = 0; i < 60; ++i) {
      const uint32_t kind = next(4);
      UiElement* e = kind == 0   ? new UiElement
                     : kind == 1 ? new ContainerElement
                                 : static_cast<UiElement*>(new QuadElement(next(2) == 0));
      all[next(uint32_t(all.size()))]->add_child(e);
      ui_element_set_depth_offset(e, int32_t(next(7)) - 3);
      ui_element_set_position(e, float(next(50)), float(next(50)), 0.0f);
      if (next(5) == 0) {
        const float rect[4] = {0, 0, float(10 + next(90)), float(10 + next(90))};
        ui_element_set_clip_scope(e, 1);
        ui_element_set_clip_rect(e, rect);
      }
      all.push_back(e);
    }
    step();
    for (int round = 0; round < 8; ++round) {
      for (UiElement* e : all)
        if (e != top && next(3) == 0) ui_element_set_visible(e, uint8_t(next(2)));
      if (round == 2) ui_element_reset_update_stamps(all[1 + next(uint32_t(all.size() - 1))]);
      // The list's tail hidden, so the key and clip left are a passed-over entry's.
      if (round == 3) {
        const std::vector<UiElement*> in_order = listed(9);
        for (size_t i = in_order.size() - 1 - next(6); i < in_order.size(); ++i)
          if (in_order[i] != top) ui_element_set_visible(in_order[i], 0);
      }
      // A subtree gone, and the lists made again.
      if (round == 5) {
        UiElement* gone = all[1 + next(uint32_t(all.size() - 1))];
        std::vector<UiElement*> kept;
        for (UiElement* e : all) {
          bool under = false;
          for (UiElement* p = e; p != nullptr && !under; p = p->parent) under = p == gone;
          if (!under) kept.push_back(e);
        }
        all = kept;
        ui_element_release(gone);
        step();
      }
      const std::vector<Quad> want = drawn(&ui_manager_draw_layer_plain);
      EXPECT_EQ(drawn(&ui_manager_draw_layer), want) << "round " << round;
    }
    ui_element_release(top);
    step();
  }
}

// Elements of classes with an update of their own, some calling the base's.
class LoggedUpdate : public UiElement {
 public:
  explicit LoggedUpdate(std::vector<const UiElement*>* log) : log_(log) {}
  void update(float dt) override {
    UiElement::update(dt);
    log_->push_back(this);
  }

 private:
  std::vector<const UiElement*>* log_;
};
class LoggedUpdateChild : public LoggedUpdate {
 public:
  using LoggedUpdate::LoggedUpdate;
  void draw() override {}
};
class BaseUpdateChild : public UiElement {
 public:
  void draw() override {}
};

// The pass that calls only the updates of their own updates exactly those
// elements a call to every element's update reaches, in the list's order,
// and stamps every listed element with the frame.
TEST_F(UiManagerTest, ThePassUpdatesAsCallingEveryElementsUpdate) {
  for (uint32_t seed : {3u, 71u, 2024u}) {
    SCOPED_TRACE(seed);
    test::SeededDraws next{seed};
    std::vector<const UiElement*> log;
    auto* top = new UiElement;
    ui_manager_screen_parent_get()->add_child(top);
    std::vector<UiElement*> all{top};
    for (int i = 0; i < 80; ++i) {
      const uint32_t kind = next(5);
      UiElement* e = kind == 0   ? new UiElement
                     : kind == 1 ? new ContainerElement
                     : kind == 2 ? new BaseUpdateChild
                     : kind == 3 ? static_cast<UiElement*>(new LoggedUpdate(&log))
                                 : new LoggedUpdateChild(&log);
      all[next(uint32_t(all.size()))]->add_child(e);
      if (next(4) == 0) ui_element_set_visible(e, 0);
      all.push_back(e);
    }
    for (int round = 0; round < 3; ++round) {
      log.clear();
      step();
      UiManager* m = ui_manager_get();
      std::vector<const UiElement*> want;
      for (int32_t i = 0; i < m->update_list.count; ++i) {
        UiElement* e = m->update_elements[i];
        EXPECT_EQ(e->update_stamp, int32_t(ui_frame_counter_get())) << i;
        if (dynamic_cast<LoggedUpdate*>(e) != nullptr) want.push_back(e);
      }
      // Both passes run the loop while something was attached since.
      const size_t passes = log.size() == 2 * want.size() ? 2 : 1;
      std::vector<const UiElement*> twice;
      for (size_t p = 0; p < passes; ++p) twice.insert(twice.end(), want.begin(), want.end());
      EXPECT_EQ(log, twice) << "round " << round;
    }
    ui_element_release(top);
    step();
  }
}

TEST_F(UiManagerTest, FreshElementsAreDrawnOnlyAfterAnUpdateAndAttachingInTheStageUpdateCounts) {
  auto* late = new RecordingLayer("late", nullptr);
  auto* early = new RecordingLayer("early", nullptr);
  ui_manager_screen_parent_get()->add_child(early);
  // Listed by a rebuild but not updated yet: not drawn.
  ui_manager_get()->rebuild_needed = 1;
  ui_draw_lists_rebuild();
  ui_manager_draw_layer(5);
  EXPECT_EQ(early->draws, 0);
  // Attached since the last second pass: both passes update every element.
  step();
  EXPECT_EQ(early->updates, 2);

  // A layer shown on the main stage is attached during the stage update and
  // updated by the second pass of the same UI update.
  ui_stage_show(late, nullptr);
  step();
  EXPECT_EQ(late->updates, 1);
  EXPECT_EQ(early->updates, 4);
  EXPECT_EQ(late->update_stamp, int32_t(ui_frame_counter_get()));
  ui_manager_draw_layer(5);
  EXPECT_EQ(late->draws, 1);
  // Nothing attached: each element is updated once per UI update.
  step();
  EXPECT_EQ(early->updates, 5);
  EXPECT_EQ(late->updates, 2);
  draw_pools_clear();
  ui_element_release(early);
  step();
}

TEST_F(UiManagerTest, ReleasingDefersDestructionToTheFlushAndIgnoresRepeats) {
  EventLog log;
  auto* parent = new RecordingLayer("parent", &log);
  auto* child = new RecordingLayer("child", &log);
  auto* grandchild = new RecordingLayer("grandchild", &log);
  parent->add_child(child);
  child->add_child(grandchild);
  ui_manager_screen_parent_get()->add_child(parent);
  step();
  ui_element_release(parent);
  ui_element_release(parent);  // a repeat is harmless
  ui_element_release(nullptr);
  EXPECT_EQ(parent->parent, nullptr);
  EXPECT_TRUE(log.empty());
  ui_manager_frame_pass(0, 0.0f);  // the first pass does not flush
  EXPECT_TRUE(log.empty());
  ui_manager_frame_pass(1, 0.0f);
  EXPECT_EQ(log, (EventLog{"parent:destroyed", "child:destroyed", "grandchild:destroyed"}));
  EXPECT_EQ(ui_manager_get()->pending.count, 0);
  EXPECT_EQ(entry_of(child), nullptr);
}

TEST_F(UiManagerTest, TheListHoldingElementGivesBackItsListsAndGoesWithItsContent) {
  EventLog log;
  auto* holder = new UiListElement("holder");
  ASSERT_NE(holder->content, nullptr);
  EXPECT_EQ(holder->content->parent, holder);
  auto* inside = new RecordingLayer("inside", &log);
  holder->content->add_child(inside);
  for (int i = 0; i < 3; ++i) {
    holder->nodes.push_back(inside);
    holder->entries.push_back(inside);
  }
  ui_manager_screen_parent_get()->add_child(holder);
  step();
  ui_element_release(holder);
  ui_manager_frame_pass(0, 0.0f);
  ui_manager_frame_pass(1, 0.0f);
  // The lists held only references: the content's tree goes once.
  EXPECT_EQ(log, EventLog{"inside:destroyed"});
  auto* unlisted = new UiListElement;
  ui_list_element_delete(unlisted, 1);
}

TEST_F(UiManagerTest, FocusGoesToTheBaseTargetAndReleasingItForgetsItSilently) {
  struct Focus : UiLayer {
    void focus_gained() override { ++gained; }
    void focus_lost() override { ++lost; }
    int gained = 0, lost = 0;
  };
  // The main stage's first layer is the base target after set-up.
  EXPECT_EQ(ui_focus_base_get(), ui_stage_current()->stage->root);
  auto* a = new Focus;
  auto* b = new Focus;
  ui_focus_base_set(a);
  step();
  EXPECT_EQ(ui_focus_get(), a);
  EXPECT_EQ(a->gained, 1);
  ui_focus_base_set(b);
  step();
  EXPECT_EQ(a->lost, 1);
  EXPECT_EQ(b->gained, 1);
  ui_focus_base_clear();
  step();
  EXPECT_EQ(ui_focus_get(), b);  // no target: the focus stays
  ui_element_release(b);
  EXPECT_EQ(ui_focus_get(), nullptr);
  EXPECT_EQ(b->lost, 0);
  ui_element_release(a);
  step();
}

TEST_F(UiManagerTest, FullListsRefuseAndLog) {
  // Enough children to pass the update list's room with the manager's own.
  UiElement* holder = new UiElement;
  for (int i = 0; i < ui_constants::kListCapacity; ++i) holder->add_child(new UiElement);
  ui_manager_screen_parent_get()->add_child(holder);
  step();
  UiManager* m = ui_manager_get();
  EXPECT_EQ(m->update_list.count, ui_constants::kListCapacity);
  EXPECT_EQ(listed(5).size(), size_t(ui_constants::kListCapacity));
  ui_element_release(holder);
  step();
  EXPECT_LT(m->update_list.count, 20);

  // The deletion list takes 2,000 between two flushes.
  std::vector<UiElement*> made;
  for (int i = 0; i <= ui_constants::kListCapacity; ++i) made.push_back(new UiElement);
  for (UiElement* e : made) ui_element_release(e);
  EXPECT_EQ(m->pending.count, ui_constants::kListCapacity);
  step();
  delete made.back();  // the refused one is still the caller's
}

}  // namespace
}  // namespace vantor
