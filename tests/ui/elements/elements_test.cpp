// The toolkit's elements outside the flat widgets: the button prompt's mask
// answering the pad, the animated icon's cells and draw, the effect
// emitter's points posted to the drawing hub, and the effect and model-view
// elements' instances against recording services.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/maths/random.h"
#include "render/hub/drawing_hub.h"
#include "render/hub/item_collector.h"
#include "render/passes/pass_driver.h"
#include "ui/animation/ui_animator.h"
#include "ui/constants.h"
#include "ui/elements/ui_animated_icon.h"
#include "ui/elements/ui_button_prompt.h"
#include "ui/elements/ui_composite.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/elements/ui_effect_emitter.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_image_box.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// Elements are driven by hand, through their own input, update and draw calls or through frame
// steps of a shown page, and judged by what they leave behind: fields, draw commands, posted
// points or calls to the game services. The services, the item sink and the drawing hub are
// globals that the tests point at their own recorders, which must be in place before an element
// starts or asks for an instance. The handler here counts its calls in an int of the test, which
// has to outlive the element.
class Answer : public UiEventHandler {
 public:
  Answer(int32_t result, int* calls) : result_(result), calls_(calls) {}
  int32_t handle_event(UiElement*, int32_t, const void*) override {
    ++*calls_;
    return result_;
  }

 private:
  int32_t result_;
  int* calls_;
};

TEST(ButtonPrompt, TheMaskAnswersThePad) {
  struct Row {
    uint32_t mask, buttons;
    int32_t kind;
    int handler;  // -1 none, else its answer
    bool taken;
    int calls;
  };
  // A press is taken when the kind is 1, buttons and mask share a bit and the handler answers 1.
  // 0x42 & 0x40 is 0x40, so the handler is asked; 0x02 & 0x40 is 0, so it is not, and a mask of 0
  // does not even match 0xff. In the second row the handler is asked but answers 0, and the press
  // counts as not taken.
  const Row rows[] = {
      {0x40, 0x40, 1, 1, true, 1},  {0x40, 0x40, 1, 0, false, 1}, {0x40, 0x40, 1, -1, false, 0},
      {0x40, 0x42, 1, 1, true, 1},  {0x40, 0x02, 1, 1, false, 0}, {0x00, 0xff, 1, 1, false, 0},
      {0x40, 0x40, 3, 1, false, 0},
  };
  for (const Row& r : rows) {
    UiButtonPrompt* prompt = ui_button_prompt_create("GO", 2, 0, r.mask, 10.0f, 20.0f);
    int calls = 0;
    if (r.handler >= 0) ui_element_set_handler(prompt, new Answer(r.handler, &calls));
    UiInputEvent event{};
    event.reserved_word = r.buttons;
    EXPECT_EQ(prompt->handle_input(r.kind, &event), r.taken) << r.mask << " " << r.buttons << " " << r.kind;
    EXPECT_EQ(calls, r.calls);
    EXPECT_EQ(prompt->local_transform.m[3][0], 10.0f);
    EXPECT_EQ(ui_element_is_pointer_target(prompt), 1);
    prompt->destroy(1);
  }
}

class Elements : public UiContentTest {};

TEST_F(Elements, ThePromptLaysItsTextAfterThePicture) {
  auto* prompt = new UiButtonPrompt(1, 0);
  ui_button_prompt_set_text(prompt, "SELECT");
  float icon[4], text[4], all[4];
  ui_element_get_bounds(icon, prompt->background);
  ui_element_get_bounds(text, prompt->label);
  ui_element_get_bounds(all, prompt);
  EXPECT_GT(text[2] - text[0], 0.0f);
  // Bounds are left, top, right, bottom. An icon from 0 to 32 puts the label at 32 plus the gap,
  // and a text 50 wide ends the prompt at 82 plus the gap; the height stays the icon's.
  EXPECT_EQ(prompt->label->local_transform.m[3][0], icon[2] - icon[0] + uc::kPromptGap);
  EXPECT_EQ(all[2], icon[2] + uc::kPromptGap + (text[2] - text[0]));
  EXPECT_EQ(all[3], icon[3]);
  prompt->destroy(1);
}

TEST_F(Elements, TheAnimatedIconStepsOnceAPeriodThroughItsCells) {
  UiAnimatedIcon icon;
  float b[4];
  ui_element_get_bounds(b, &icon);
  EXPECT_EQ(b[2], 0.0f);  // no size before the sheet
  icon.update(uc::kIconStepPeriod);  // equal to the period: not yet
  EXPECT_EQ(icon.step, 0);
  icon.update(10.0f);  // far above: one step only
  EXPECT_EQ(icon.step, 1);
  EXPECT_EQ(icon.step_time, 0.0f);
  // The step is 1 here and each of these updates adds one, since the time past the period is
  // dropped: 1 + 11 = 12, which wraps to 0.
  for (int i = 0; i < 11; ++i) icon.update(uc::kIconStepPeriod * 1.5f);
  EXPECT_EQ(icon.step, 0);  // 12 steps wrap

  // A sheet of 4 x 3 cells of 32 pixels.
  icon.image = test_texture(4 * uc::kIconCellPixels, 3 * uc::kIconCellPixels);
  struct Row {
    int32_t cell;
    float u0, v0, u1, v1;
  };
  // Cells count along rows of four: cell 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so u runs from
  // 1/4 to 2/4 and v from 1/3 to 2/3.
  const Row rows[] = {{0, 0, 0, 0.25f, 1 / 3.0f}, {3, 0.75f, 0, 1, 1 / 3.0f}, {5, 0.25f, 1 / 3.0f, 0.5f, 2 / 3.0f}};
  for (const Row& r : rows) {
    float uv0[2], uv1[2];
    ui_icon_cell_uv(&icon, uv0, uv1, r.cell);
    EXPECT_FLOAT_EQ(uv0[0], r.u0) << r.cell;
    EXPECT_FLOAT_EQ(uv0[1], r.v0) << r.cell;
    EXPECT_FLOAT_EQ(uv1[0], r.u1) << r.cell;
    EXPECT_FLOAT_EQ(uv1[1], r.v1) << r.cell;
  }
  // The draw is one quad of the step's cell.
  icon.width = icon.height = 32.0f;
  icon.step = 5;
  draw_pools_clear();
  icon.draw();
  const auto commands = pool_commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_FLOAT_EQ(commands[0]->uv[0], 0.25f);
  EXPECT_FLOAT_EQ(commands[0]->uv[1], 1 / 3.0f);
  EXPECT_EQ(commands[0]->rect[2], 32.0f);
  EXPECT_EQ(commands[0]->state.texture, icon.image);
}

TEST_F(Elements, AnIconInTheTreeAdvancesWhileItsPageIsShown) {
  auto* page = new UiLayer;
  auto* icon = new UiAnimatedIcon;
  icon->width = icon->height = 16.0f;
  page->add_child(icon);
  ui_stage_show(page, nullptr);
  std::set<float> cells;
  for (int i = 0; i < 40; ++i) {
    step(uc::kIconStepPeriod * 1.01f);
    draw_pools_clear();
    ui_manager_draw_layer(uc::kRootLayer);
    // The width of 16 picks out the icon's quad. The column plus 100 times v gives a different
    // number for each of the 12 cells: cell 5 gives 1 + 33.3 = 34.3.
    for (const DrawCommand* c : pool_commands())
      if (c->rect[2] == 16.0f) cells.insert(c->uv[0] * 4 + c->uv[1] * 100);
  }
  EXPECT_GT(icon->step + int(cells.size()), 1);
  EXPECT_GE(cells.size(), 4u);
}

// A hub item style that files its items in one group.
class DotItem : public HubItem {
 public:
  explicit DotItem(const Vec4& p) : HubItem("ui_test_dot"), at(p) {}
  void update(float, bool) override {}
  bool in_main_pass() const override { return false; }
  Vec4 at;
};
class DotStyle : public HubItemStyle {
 public:
  HubItem* create_item(const Vec4& position, HubItemCollector*, int32_t, int32_t) const override {
    return new DotItem(position);
  }
};

class EmitterGame : public FakeUiGame {
 public:
  const UiEmitterData* emitter_data() override { return &data; }
  UiEmitterData data;
};

// The interval can be set per test. The run of 100 seconds is far longer than the updates given
// here, so no test reaches its end.
class TestEmitter : public UiEffectEmitter {
 public:
  TestEmitter() : UiEffectEmitter("test") {}
  float emission_interval() override { return interval; }
  float lead_time() override { return 0.1f; }
  float run_length() override { return 100.0f; }
  float interval = 0.01f;
};

class Emitter : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_game_services_set(&game_);
    game_.data.effect = &style_;
    game_.data.points = points_;
    game_.data.count = 3;
    mt19937_seed(&game_random(), 5);
  }
  void TearDown() override {
    ui_hub_item_sink = saved_;
    ui_game_services_set(nullptr);
  }
  // The sink is a plain function pointer and cannot carry the test object, so the points go to a
  // static list. It survives from one test to the next, and the tests that read it clear it first.
  static void note(const Vec4* p, const void*, int32_t a, int32_t b) {
    posted().push_back(*p);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
  }
  static std::vector<Vec4>& posted() {
    static std::vector<Vec4> v;
    return v;
  }
  EmitterGame game_;
  DotStyle style_;
  float points_[9] = {1, 0, 0, 2, 0, 0, 3, 0, 0};
  UiHubItemSink saved_ = ui_hub_item_sink;
};

TEST_F(Emitter, EveryPointOnceBeforeAnyAgainWithTheAnchorMoved) {
  posted().clear();
  ui_hub_item_sink = &note;
  UiElement anchor;
  ui_element_set_position(&anchor, 100.0f, 200.0f, 0.0f);
  TestEmitter e;
  e.anchor = &anchor;
  UiPulseAnimator pulse;
  e.first_animator = &pulse;
  SoundRecorder sounds;
  ui_effect_emitter_start(&e);
  EXPECT_EQ(pulse.progress, 0.0f);
  EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{uc::kEmitterStartSound});
  e.update(0.05f);  // within the lead time
  EXPECT_TRUE(posted().empty());
  e.update(0.5f);  // the rate is 1 until the run starts: many at once
  ASSERT_GE(posted().size(), 3u);
  std::set<float> first_cycle;
  // Which point comes first is left open; three posts making a set of three different values prove
  // that none came twice.
  for (int i = 0; i < 3; ++i) first_cycle.insert(posted()[size_t(i)].x);
  EXPECT_EQ(first_cycle, (std::set<float>{101.0f, 102.0f, 103.0f}));
  EXPECT_EQ(posted()[0].y, 200.0f);
  posted().clear();
  // With the anchor back at 0 the points lie at x 1 to 3. An emitter that had kept the position
  // from its start would still post 101 or more.
  ui_element_set_position(&anchor, 0.0f, 0.0f, 0.0f);
  e.update(0.05f);
  ASSERT_FALSE(posted().empty());
  EXPECT_LT(posted().back().x, 4.0f);
}

TEST_F(Emitter, AnIntervalThatIsNotPositiveEmitsNothingAndEnds) {
  posted().clear();
  ui_hub_item_sink = &note;
  // A loop that used up the frame's time in steps of 0 or less would never finish, so the emitter
  // has to refuse such an interval.
  for (float interval : {0.0f, -1.0f}) {
    TestEmitter e;
    e.interval = interval;
    ui_effect_emitter_start(&e);
    e.update(1.0f);
    e.update(1.0f);
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(e.refused_interval_logged, 1);
  }
}

// The sink is left as it was, so this runs the way from the emitter through the global hub into a
// real collector.
TEST_F(Emitter, TheHubGetsTheItems) {
  hub_node_pool_init();
  HubItemCollector* collector = hub_collector_construct();
  DrawingHub hub;
  hub.collector = collector;
  DrawingHub* saved = drawing_hub;
  drawing_hub = &hub;
  TestEmitter e;
  ui_effect_emitter_start(&e);
  e.update(0.5f);
  EXPECT_GE(collector->item_count, 3);
  hub_collector_items_mark(collector);
  hub_collector_update(collector, 0.0f, false);
  EXPECT_EQ(collector->item_count, 0);
  // The hub is a local, so the global pointer must be put back before it goes out of scope.
  drawing_hub = saved;
  hub_collector_destroy(collector);
  delete collector;
}

// Services that record what the effect and model-view elements ask.
class InstanceGame : public FakeUiGame {
 public:
  UiEffectHandle effect_instance_create(const char*, int32_t) override { return ++made; }
  void effect_instance_release(UiEffectHandle e) override { released.push_back(e); }
  void effect_instance_set_visible(UiEffectHandle, uint8_t v) override { visible.push_back(v); }
  void effect_instance_set_group(UiEffectHandle, int32_t g) override { group = g; }
  // The pointer is only a number, 1 for the first model, to be compared and not followed.
  ModelView* model_view_add(const char*, uint8_t) override {
    return list_full ? nullptr : reinterpret_cast<ModelView*>(uintptr_t(++models));
  }
  void model_view_remove(ModelView* i) override { removed.push_back(i); }
  void model_view_configure(ModelView*, const Mat44*, uint8_t, int32_t layer) override {
    model_layer = layer;
    ++configured;
  }
  UiEffectHandle made = 0;
  std::vector<UiEffectHandle> released;
  std::vector<uint8_t> visible;
  int32_t group = 0;
  uintptr_t models = 0;
  std::vector<ModelView*> removed;
  int32_t model_layer = 0;
  int configured = 0;
  bool list_full = false;
};

class Instances : public UiTest {
 protected:
  void SetUp() override {
    ui_game_services_set(&game_);
    // The counter is global; from 0, the frames in a test do not depend on the tests run before
    // it.
    ui_frame_counter_set(0);
    ui_setup();
  }
  InstanceGame game_;
};

TEST_F(Instances, AnEffectShowsFromTheSecondFrameInItsLayersGroup) {
  auto* page = new UiLayer;
  auto* e = new UiEffectElement;
  page->add_child(e);
  ui_effect_element_create_effect(e, "glow", 1.0f, 1);
  // An effect is hidden as soon as it is made, which is the first entry; the steps add the rest.
  EXPECT_EQ(game_.visible, std::vector<uint8_t>{0});
  ui_stage_show(page, nullptr);
  for (int i = 0; i < 3; ++i) step();
  ASSERT_GE(game_.visible.size(), 3u);
  EXPECT_EQ(game_.visible[1], 0);  // the frame of its creation and the next
  EXPECT_EQ(game_.visible.back(), 1);
  EXPECT_EQ(game_.group, uc::kDefaultDrawGroup);  // layer 5, inherited
  struct Row {
    int32_t layer, group;
  };
  // The group is the layer plus one, 7 giving 8; layer 0 is the exception and gets 6, the group
  // that layer 5 has by that rule.
  for (const Row& r : {Row{2, 3}, Row{7, 8}, Row{9, 10}, Row{0, 6}})
    EXPECT_EQ(ui_draw_group_for_layer(r.layer), r.group);
  // Leaving the stage releases an owned instance once; the destruction
  // releases nothing more.
  ui_stage_show_empty_layer(nullptr);
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(game_.released, std::vector<UiEffectHandle>{1});
}

TEST_F(Instances, AnAttachedEffectIsNeverReleased) {
  {
    UiEffectElement e;
    ui_effect_element_attach(&e, 42);
    // No stage is involved: the leave is called by hand, and the block's end then runs the
    // destructor, so both ways to a release are tried before the check.
    e.on_stage_leave_end(nullptr);
  }
  EXPECT_TRUE(game_.released.empty());
}

TEST_F(Instances, AnOwnedModelIsRemovedOnceAndAnAttachedOneNever) {
  auto* page = new UiLayer;
  auto* owned = new UiModelView;
  auto* attached = new UiModelView;
  page->add_child(owned);
  page->add_child(attached);
  ui_element_set_layer(page, 7);  // both views inherit it
  ui_model_view_create_instance(owned, "model", 0);
  // 99 is no number the fake list gives out here, so a wrong removal of the attached model would
  // show.
  ui_model_view_attach_instance(attached, reinterpret_cast<ModelView*>(uintptr_t(99)));
  float b[4] = {1, 1, 1, 1};
  ui_element_get_bounds(b, owned);
  EXPECT_EQ(b[2], 0.0f);
  ui_stage_show(page, nullptr);
  step();
  step();
  EXPECT_EQ(game_.model_layer, 8);
  ui_stage_show_empty_layer(nullptr);
  for (int i = 0; i < 3; ++i) step();
  ASSERT_EQ(game_.removed.size(), 1u);
  EXPECT_EQ(game_.removed[0], reinterpret_cast<ModelView*>(uintptr_t(1)));
  // A view without an instance touches the set not at all.
  { UiModelView empty; }
  EXPECT_EQ(game_.removed.size(), 1u);
}

// The list has no room: the element stands without a model, and neither its
// updates nor its end reach the list.
TEST_F(Instances, AModelViewRefusedByAFullListLeavesTheElementWithoutAModel) {
  // Set before the instance is asked for; from then on the list answers null.
  game_.list_full = true;
  auto* page = new UiLayer;
  auto* view = new UiModelView;
  page->add_child(view);
  ui_model_view_create_instance(view, "model", 0);
  EXPECT_EQ(ui_model_view_instance(view), nullptr);
  ui_stage_show(page, nullptr);
  for (int i = 0; i < 3; ++i) step();
  ui_stage_show_empty_layer(nullptr);
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(game_.configured, 0);
  EXPECT_TRUE(game_.removed.empty());
}

TEST_F(Instances, TheCompositeSpinsItsSecondHolderAndBursts) {
  auto* c = new UiCompositeE;
  // The construction makes the view's instance from this name, so it has to be set first.
  c->model = "model";
  ui_composite_e_construct(c, 1);
  ASSERT_NE(c->spin, nullptr);
  EXPECT_EQ(c->spin->target, c->holders[1]);
  EXPECT_EQ(c->pulse->target, c->holders[2]);
  EXPECT_EQ(c->view->parent, c->holders[2]);
  EXPECT_NE(c->view->instance, nullptr);
  ui_composite_e_spin_burst(c);
  EXPECT_EQ(c->spin->mode, kSpinBurst);
  c->destroy(1);
}

}  // namespace
}  // namespace vantor
