// The item base and the framed widgets over the sample skins: stored sizes,
// the background's frame refresh, the looks' depths, render states and
// colours at construction and after an update, the fill layout, the framed
// panel with texts, and the blend-and-program rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "ui/widgets/framed_widgets.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_item.h"
#include "ui/text/ui_text.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// Compares exactly, without tolerance, so the frame must hold the palette entry's very values. The
// entry number is printed on failure because several frames are checked in a row.
void expect_colour(const UiFrame* f, int32_t entry) {
  const Vec4& p = ui_colour_palette[entry];
  EXPECT_EQ(f->colour.x, p.x) << entry;
  EXPECT_EQ(f->colour.y, p.y) << entry;
  EXPECT_EQ(f->colour.z, p.z) << entry;
  EXPECT_EQ(f->colour.w, p.w) << entry;
}

bool white(const UiFrame* f) { return f->colour.x == 1 && f->colour.y == 1 && f->colour.z == 1 && f->colour.w == 1; }

// The services are a fixture member, so they exist before SetUp starts the toolkit and are
// destroyed only after TearDown has taken it down.
class Framed : public UiContentTest {};

TEST_F(Framed, AnItemStoresItsSizeAsGiven) {
  UiItem item;
  // Starts at ones so that a zero read back proves the call wrote it.
  float b[4] = {1, 1, 1, 1};
  ui_element_get_bounds(b, &item);
  EXPECT_EQ(b[2], 0.0f);
  EXPECT_EQ(item.top_offset(), 0.0f);
  // A negative width is neither clamped nor swapped: -4 comes back as the right edge while the
  // left one stays 0.
  item.set_size(-4.0f, 10.0f);
  ui_element_get_bounds(b, &item);
  EXPECT_EQ(b[0], 0.0f);
  EXPECT_EQ(b[2], -4.0f);
  EXPECT_EQ(b[3], 10.0f);

  // Flags 0 runs the destructor and keeps the storage; 1 frees it too.
  void* storage = ::operator new(sizeof(UiItem));
  // Placement new separates the object's life from its memory. If flags 0 freed the storage as
  // well, the operator delete that follows would free it twice.
  auto* kept = new (storage) UiItem;
  ui_item_delete(kept, 0);
  ::operator delete(storage);
  ui_item_delete(new UiItem, 1);
}

TEST_F(Framed, WithoutABackgroundSizesOnlyStore) {
  // Style 0 makes no background, but the fill and the rim still exist and start with no size.
  UiFramedWidgetA w("w", 0);
  EXPECT_EQ(w.background, nullptr);
  w.set_size(120, 30);
  EXPECT_EQ(w.width, 120.0f);
  EXPECT_EQ(w.fill->width, 0.0f);  // set_size does not lay out
  // Carries the stored 120 by 30 to the fill and the rim; until then only the widget itself knows
  // it.
  w.refresh();
  EXPECT_EQ(w.fill->width, 120.0f);
  EXPECT_EQ(w.rim->height, 30.0f);
  // The base widget has no frames at all, so its update has to cope with an element without
  // children.
  UiFramedWidget plain("plain", 7);
  plain.update(0.0f);
  EXPECT_EQ(ui_element_child_count(&plain), 0);
}

TEST_F(Framed, SoftPanelLooksSizesAndDepths) {
  auto* w = new UiFramedWidgetA("a", uc::kStyleFirstBackground);
  ASSERT_NE(w->background, nullptr);
  ASSERT_EQ(ui_element_child_count(w), 3);
  EXPECT_EQ(ui_element_get_child(w, 0), w->background);
  EXPECT_EQ(ui_element_get_child(w, 1), w->fill);
  EXPECT_EQ(ui_element_get_child(w, 2), w->rim);
  EXPECT_EQ(w->background->depth_offset, uc::kBackgroundDepth);
  EXPECT_EQ(w->fill->depth_offset, uc::kFillDepth);
  EXPECT_EQ(w->rim->depth_offset, uc::kRimDepth);
  EXPECT_EQ(w->rim->images[kFrameCentre], nullptr);  // hollow
  EXPECT_NE(w->fill->images[kFrameCentre], nullptr);
  for (UiFrame* f : {w->background, w->fill, w->rim}) EXPECT_FALSE(f->draw_when_empty);
  EXPECT_EQ(w->fill->render_state.blend(), uc::kSoftBlendBits);
  EXPECT_EQ(w->rim->render_state.blend(), uc::kSoftBlendBits);
  expect_colour(w->fill, uc::kSoftFillColour);
  expect_colour(w->rim, uc::kSoftRimColour);
  expect_colour(w->background, uc::kBackgroundColour);
  // A reference, not a copy: the checks after the update below read the background's live state
  // through it.
  const RenderState& bg = w->background->render_state;
  EXPECT_EQ(bg.depth(), 1);
  EXPECT_EQ(bg.cull(), 2);

  // Two steps are needed: set_size stores the size on the widget, and layout spreads it over the
  // three frames.
  w->set_size(200, 50);
  w->layout();
  for (UiFrame* f : {w->background, w->fill, w->rim}) {
    EXPECT_EQ(f->width, 200.0f);
    EXPECT_EQ(f->height, 50.0f);
  }
  Vec4 p;
  ui_element_get_position(&p, w->fill);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(w->background->inset, 24.0f * uc::kFrameBorderFactor);  // two 12-wide corners
  float b[4];
  ui_element_get_bounds(b, w);
  EXPECT_EQ(b[2], 200.0f);
  EXPECT_EQ(b[3], 50.0f);
  EXPECT_EQ(w->content_height(), 50.0f);
  EXPECT_EQ(w->vertical_centre(), 25.0f);

  // The tint has to survive the update. The solid panel in the next test does the opposite and
  // puts its palette colour back.
  const Vec4 tint{0.25f, 0.5f, 0.75f, 1.0f};
  w->set_colour(&tint);
  w->update(0.0f);
  EXPECT_EQ(w->fill->colour.x, 0.25f);  // A's update sets no colour
  // Blend and program are checked only once update has run, while depth and cull must be the same
  // before and after it.
  EXPECT_EQ(bg.blend(), uc::kBackgroundBlendBits);
  EXPECT_EQ(bg.program, ui_image_program_two());
  EXPECT_EQ(bg.depth(), 1);
  EXPECT_EQ(bg.cull(), 2);
  ui_element_release(w);

  UiFramedWidgetA* plain = ui_framed_widget_a_plain_construct("plain");
  EXPECT_EQ(plain->fill->render_state.blend(), uc::kPlainFillBlendBits);
  ASSERT_NE(plain->background, nullptr);
  ui_element_release(plain);
}

TEST_F(Framed, SolidPanelColoursBeforeAndAfterTheUpdate) {
  UiFramedWidgetB b("b", uc::kStyleSecondBackground);
  EXPECT_EQ(ui_element_get_child(&b, 1), b.rim);  // rim first, then fill
  EXPECT_EQ(ui_element_get_child(&b, 2), b.fill);
  EXPECT_EQ(b.fill->render_state.program, ui_image_program_one());
  EXPECT_EQ(b.fill->render_state.blend(), uc::kSolidFillBlendBits);
  EXPECT_EQ(b.rim->render_state.depth(), uc::kSolidRimDepthBits);
  expect_colour(b.fill, uc::kSolidFillColour);
  expect_colour(b.rim, uc::kSolidRimColour);
  const Vec4 tint{0.1f, 0.1f, 0.1f, 1.0f};
  b.set_colour(&tint);  // nothing
  expect_colour(b.fill, uc::kSolidFillColour);
  // Since the widget's own set_colour is ignored, the tint is written straight to the frame;
  // otherwise the next check could not show that update restores the palette colour.
  ui_frame_set_colour(b.fill, &tint);
  b.update(0.0f);
  expect_colour(b.fill, uc::kSolidFillColour);

  // This look is white until its first update, which sets the colours and also lays out: the rim
  // gets its width of 30 with no layout call.
  UiFramedWidgetC c("c", 0);
  EXPECT_TRUE(white(c.fill));
  EXPECT_TRUE(white(c.rim));
  c.set_size(30, 20);
  c.update(0.0f);
  expect_colour(c.fill, uc::kSolidFillColour);
  expect_colour(c.rim, uc::kSoftRimColour);
  EXPECT_EQ(c.rim->width, 30.0f);
}

TEST_F(Framed, TheBlendAndProgramRule) {
  UiFrame frame;
  // Only 10 and 11 select program two. Mode 8 rules out a test of that single bit, which 10 and 11
  // share, and 12 rules out a plain "10 or more". One frame serves all cases, so going from 11 to
  // 8 also shows the program switching back.
  struct {
    int32_t mode;
    bool two;
  } cases[] = {{10, true}, {11, true}, {8, false}, {0, false}, {12, false}};
  for (const auto& c : cases) {
    ui_frame_set_blend_and_program(&frame, c.mode);
    EXPECT_EQ(frame.render_state.blend(), c.mode);
    EXPECT_EQ(frame.render_state.program, c.two ? ui_image_program_two() : ui_image_program_one()) << c.mode;
  }
}

TEST_F(Framed, PanelWithTextsGrowsToFitThemAndPlacesThem) {
  // With neither text there is nothing to fit, so the height of 30 stays as asked.
  UiFramedWidgetD bare(nullptr, nullptr, "d", 0, 0.25f, 0.75f, 10.0f);
  bare.set_size(120, 30);
  bare.layout();
  EXPECT_EQ(bare.height, 30.0f);
  EXPECT_EQ(bare.fill->width, 120.0f);
  EXPECT_EQ(bare.rim->height, 30.0f);

  auto* d = new UiFramedWidgetD("HEADING", "Body text", "d", uc::kStyleFirstBackground, 0.25f, 0.75f, 10.0f);
  ASSERT_NE(d->heading, nullptr);
  ASSERT_NE(d->body, nullptr);
  EXPECT_EQ(d->heading->font, uc::kHeadingFont);
  EXPECT_EQ(d->heading->halign, 2);
  EXPECT_EQ(d->heading->valign, 2);
  EXPECT_EQ(d->body->font, uc::kBodyFont);
  EXPECT_EQ(d->body->valign, 1);
  float hb[4], bb[4];
  ui_element_get_bounds(hb, d->heading);
  ui_element_get_bounds(bb, d->body);
  // The least height that holds both texts. It is measured before set_size narrows the lines, so
  // the equality below relies on both texts being as tall at the new line width.
  const float need = uc::kBandFactor * (hb[3] - hb[1]) + (bb[3] - bb[1]);
  ASSERT_GT(need, 0.0f);

  // A height of 10 is too small and grows to the need. The line width is the width less the last
  // constructor argument, 100 - 10 = 90.
  d->set_size(100, 10);
  EXPECT_FLOAT_EQ(d->height, need);
  EXPECT_EQ(d->heading->line_width, 90.0f);
  EXPECT_EQ(d->body->line_width, 90.0f);

  // 500 exceeds the need, so it is kept.
  d->set_size(100, 500);
  d->layout();
  EXPECT_EQ(d->height, 500.0f);
  EXPECT_EQ(d->fill->height, 500.0f);
  float b[4];
  Vec4 p;
  ui_element_get_bounds(b, d->heading);
  ui_element_get_position(&p, d->heading);
  // Position plus the middle of the bounds gives the text's centre wherever its box starts. The
  // fractions given at construction place the centres: 500 * 0.25 = 125 for the heading and 500 *
  // 0.75 = 375 for the body.
  EXPECT_FLOAT_EQ(p.y + (b[1] + b[3]) * 0.5f, 500.0f * 0.25f);
  EXPECT_FLOAT_EQ(p.x + (b[0] + b[2]) * 0.5f, 50.0f);
  ui_element_get_bounds(b, d->body);
  ui_element_get_position(&p, d->body);
  EXPECT_FLOAT_EQ(p.y + (b[1] + b[3]) * 0.5f, 500.0f * 0.75f);

  // Only set_size refits the texts.
  ui_text_set_line_width(d->body, 33.0f);
  d->layout();
  d->update(0.0f);
  EXPECT_EQ(d->body->line_width, 33.0f);
  d->set_body("Other");
  EXPECT_EQ(d->body->text, "Other");
  UiFramedWidgetD no_heading(nullptr, "b", "d", 0, 0.5f, 0.5f, 0);
  // Setting a heading on a panel built without one does not create it.
  no_heading.set_heading("ignored");
  EXPECT_EQ(no_heading.heading, nullptr);
  ui_element_release(d);
}

TEST_F(Framed, ABoxDrawsItsLooksInDepthOrderOnTheMainStage) {
  auto* layer = new UiLayer;
  auto* box = new UiFramedWidgetA("box", uc::kStyleFirstBackground);
  layer->add_child(box);
  box->set_size(200, 50);
  box->layout();
  ui_stage_show(layer, ui_new_element_c());
  // The cut ends within the first update; the second runs with the layer already settled as the
  // stage's content.
  step();
  step();
  // Empties the pools so that the counts below cover only what the layer loop records.
  draw_pools_clear();
  draw_recording_begin();
  for (int32_t l = 0; l < ui_constants::kLayerCount; ++l) ui_manager_draw_layer(l);
  draw_recording_end();
  // Every piece of the three frames, in their depth order.
  std::vector<int32_t> keys;
  int32_t pieces[3] = {};
  for (DrawCommand* c : pool_commands()) {
    keys.push_back(c->sort_key);
    for (int f = 0; f < 3; ++f) {
      UiFrame* frame = f == 0 ? box->background : f == 1 ? box->fill : box->rim;
      // A command belongs to a frame when its texture is one of the frame's images. The break
      // counts it once per frame even if two pieces share a texture, and the null check passes
      // over the rim's absent centre.
      for (Texture* t : frame->images)
        if (t == c->state.texture && t != nullptr) {
          ++pieces[f];
          break;
        }
    }
  }
  // A full frame is a grid of three by three pieces; the hollow rim lacks the centre, which leaves
  // 8.
  EXPECT_EQ(pieces[0], 9);
  EXPECT_EQ(pieces[1], 9);
  EXPECT_EQ(pieces[2], 8);
  // Equal keys are allowed, so pieces of one frame may share a depth.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  draw_pools_clear();
}

// The framed item is its member: a framed label with a text, a plain framed
// widget without; its size, bounds and centre are the member's, and its
// state byte starts clear.
TEST_F(Framed, AFramedItemIsItsMember) {
  // The casts give both entries one type, so the loop runs once with a text and once with null.
  for (const char* text : {static_cast<const char*>("Row"), static_cast<const char*>(nullptr)}) {
    auto* item = new UiRowHighlight(text);
    EXPECT_EQ(item->state_flag, 0) << (text != nullptr);
    EXPECT_EQ(dynamic_cast<UiFramedLabel*>(item->member) != nullptr, text != nullptr);
    EXPECT_EQ(dynamic_cast<UiFramedWidgetA*>(item->member) != nullptr, text == nullptr);
    EXPECT_TRUE(ui_framed_item_answer_true(item));
    // The size is set on the item but read from the member, which shows that it is passed on.
    item->set_size(200.0f, 40.0f);
    EXPECT_EQ(item->member->width, 200.0f);
    EXPECT_EQ(item->member->height, 40.0f);
    float mine[4], its[4];
    ui_element_get_bounds(mine, item);
    ui_element_get_bounds(its, item->member);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mine[i], its[i]) << i;
    EXPECT_EQ(item->vertical_centre(), item->member->vertical_centre());
    ui_item_delete(item, 1);
  }
}

}  // namespace
}  // namespace vantor
