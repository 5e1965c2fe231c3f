// The layout elements, the labelled button family and the toggle, the
// titled label and the titled panels: arranges with children whose bounds
// do not start at 0, every button kind's answer to the pointer gestures the
// UI manager routes, and the label's and panel's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "ui/bars/layout_presets.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_player_card.h"
#include "ui/widgets/ui_stack.h"
#include "ui/widgets/ui_titled_panel.h"
#include "ui/lists/ui_menu_carousel.h"
#include "ui/widgets/ui_wheel_list.h"
#include "ui/text/text_panel.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// A leaf of a fixed rectangle.
class Box : public UiElement {
 public:
  // The rectangle is left, top, right, bottom around the element's own origin, so an edge lies at
  // the position plus the matching value. A rectangle that starts below 0 shows whether a layout
  // goes by edges or by origins.
  Box(float l, float t, float r, float b) : rect{l, t, r, b} {}
  void update_bounds() override { std::copy(rect, rect + 4, bounds); }
  float rect[4];
};

Vec4 position(const UiElement* e) {
  Vec4 p;
  ui_element_get_position(&p, e);
  return p;
}

// One arrange of the same two children. The places are the expected positions of their origins,
// not of their top-left corners, and the bounds are the stack's own afterwards.
struct StackCase {
  const char* name;
  uint8_t horizontal;
  int32_t align;
  float spacing;
  std::vector<std::array<float, 2>> places;  // x, y of each child
  std::array<float, 4> bounds;
};

// In a column with spacing 4, the first child's top of -3 needs y = 3 to stand at 0. It ends at
// 20, and the second starts at 20 + 4 = 24 and ends at 34, the stack's height. Centred on the
// width of 30, the child 10 wide has its left edge at 10 and so its origin at 15. The row with
// align 1 starts after half the spacing: 2 + 5 = 7, then 2 + 10 + 4 = 16, and its width is 16 + 30
// = 46, with no half gap after the last child.
TEST(Layout, StacksPlaceChildrenByTheirEdgesNotTheirOrigins) {
  // Children: (-5, -3)..(5, 17) is 10 x 20; (0, 0)..(30, 10) is 30 x 10.
  const StackCase cases[] = {
      {"column, left edges", 0, 0, 4.0f, {{{5, 3}}, {{0, 24}}}, {0, 0, 30, 34}},
      {"column, origins on the right", 0, 1, 4.0f, {{{30, 3}}, {{30, 24}}}, {0, 0, 30, 34}},
      {"column, centred", 0, 2, 4.0f, {{{15, 3}}, {{0, 24}}}, {0, 0, 30, 34}},
      {"column, left alone", 0, 3, 4.0f, {{{0, 0}}, {{0, 0}}}, {0, 0, 30, 34}},
      {"row, top edges", 1, 0, 4.0f, {{{5, 3}}, {{14, 0}}}, {0, 0, 44, 20}},
      {"row, centred after a half gap", 1, 1, 4.0f, {{{7, 3}}, {{16, 5}}}, {0, 0, 46, 20}},
  };
  for (const StackCase& c : cases) {
    UiStack stack(c.horizontal);
    Box a(-5, -3, 5, 17), b(0, 0, 30, 10);
    stack.add_child(&a);
    stack.add_child(&b);
    stack.align = c.align;
    stack.spacing = c.spacing;
    c.horizontal ? ui_hstack_arrange(&stack) : ui_vstack_arrange(&stack);
    for (size_t i = 0; i < 2; ++i) {
      const Vec4 p = position(i == 0 ? static_cast<UiElement*>(&a) : &b);
      EXPECT_EQ(p.x, c.places[i][0]) << c.name << " child " << i;
      EXPECT_EQ(p.y, c.places[i][1]) << c.name << " child " << i;
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(stack.bounds[k], c.bounds[k]) << c.name;
    // The boxes are locals declared after the stack, so they are destroyed before it. They are
    // detached first, so that the stack does not go down with children that no longer exist.
    ui_element_detach(&a);
    ui_element_detach(&b);
  }
}

// Three children in a height of 100 stand at 100 / (3 + 1) = 25, 50 and 75, on the middle of the
// width, x = 20. Without centring those points take the origins; with it they take the centres of
// the bounds. The third box, (5, 5)..(9, 7), has its centre at (7, 6) and so goes to (13, 69).
TEST(Layout, TheSpreadColumnSpacesOriginsOrCentresDownItsHeight) {
  for (uint8_t centring : {0, 1}) {
    UiSpreadColumn column;
    ui_spread_column_set_size(&column, 40.0f, 100.0f);
    ui_spread_column_set_centring(&column, centring);
    Box boxes[3] = {{-2, -2, 2, 2}, {0, 0, 10, 10}, {5, 5, 9, 7}};
    for (Box& b : boxes) column.add_child(&b);
    ui_spread_column_arrange(&column);
    const float centres[3][2] = {{0, 0}, {5, 5}, {7, 6}};
    for (int i = 0; i < 3; ++i) {
      const Vec4 p = position(&boxes[i]);
      EXPECT_EQ(p.x, centring ? 20.0f - centres[i][0] : 20.0f) << int(centring) << i;
      EXPECT_EQ(p.y, centring ? 25.0f * float(i + 1) - centres[i][1] : 25.0f * float(i + 1)) << int(centring) << i;
    }
    // The column keeps the size it was given, whatever its children cover.
    EXPECT_EQ(column.bounds[2], 40.0f);
    EXPECT_EQ(column.bounds[3], 100.0f);
    for (Box& b : boxes) ui_element_detach(&b);
  }
  UiFixedBox box;
  ui_fixed_box_set_size(&box, 12.0f, 8.0f);
  float b[4];
  ui_element_get_bounds(b, &box);
  EXPECT_EQ(b[2], 12.0f);
  EXPECT_EQ(b[3], 8.0f);
}

// ---- Buttons.

struct Answer {
  // The value is what the handler returns to the widget, 1 unless a case changes it; the kinds are
  // the gestures it was called with, in order.
  int32_t value = 1;
  std::vector<int32_t> kinds;
};

// The adaptor hands back the object it was built with, so that object has to be an Answer that
// lives as long as the widget can still call it.
int32_t answer(void* object, UiElement*, int32_t kind, const UiInputEvent*) {
  auto* a = static_cast<Answer*>(object);
  a->kinds.push_back(kind);
  return a->value;
}

class Buttons : public UiContentTest {
 protected:
  // A press at (x, y), moved to (rx, ry) and released there. A gesture
  // starts where the last one left the pointer: the router captures only
  // within the drag distance of it.
  void gesture(float x, float y, float rx, float ry) {
    // The first press and release only bring the pointer's last place to (x, y). The second press
    // then starts within the drag distance of it and can be captured. Without that first pair, the
    // distance would be measured from wherever the pointer stood before.
    ui_pointer_router_reset();
    UiInputEvent e;
    e.marker_count = 1;
    e.last_marker_position[0] = x;
    e.last_marker_position[1] = y;
    ui_pointer_route(&e);
    e.marker_count = 0;
    ui_pointer_route(&e);
    e.marker_count = 1;
    ui_pointer_route(&e);
    // Read between the press and the move: the release clears the bit, so it could not be seen
    // after the gesture.
    held_pressed = ui_element_is_pointer_inside(button);
    e.last_marker_position[0] = rx;
    e.last_marker_position[1] = ry;
    ui_pointer_route(&e);
    e.marker_count = 0;
    ui_pointer_route(&e);
  }
  UiElement* button = nullptr;
  uint8_t held_pressed = 0;
};

// A null answer means the button is neither of these two types, and the caller then leaves out its
// check of the flash.
UiColourBlink* flash_of(UiElement* b) {
  if (auto* a = dynamic_cast<UiButtonA*>(b)) return &a->flash;
  if (auto* c = dynamic_cast<UiButtonC*>(b)) return &c->blink;
  return nullptr;
}

// Sound 28 goes with an accepted press and 27 with an accepted release inside, so a release
// outside leaves 28 alone. A disabled button, or one whose handler answers 0, still passes press
// and release to the handler and still shows the held highlight; what it lacks is the sounds and
// the flash. The flash belongs to the press: it is active even when the release falls outside.
TEST_F(Buttons, EachKindAnswersTheGesturesItsHandlerTakes) {
  struct Case {
    const char* kind;
    bool enabled;
    int32_t handler_answer;
    bool release_inside;
    std::vector<uint32_t> sounds;
    bool flashes;
  };
  const Case cases[] = {
      {"A", true, 1, true, {28, 27}, true},   {"A", true, 1, false, {28}, true},
      {"A", false, 1, true, {}, false},       {"A", true, 0, true, {}, false},
      {"B", true, 1, true, {28, 27}, true},   {"C", true, 1, true, {28, 27}, true},
      {"C", false, 1, false, {}, false},      {"image", true, 1, true, {28, 27}, false},
      {"image", true, 0, true, {}, false},
  };
  SoundRecorder sounds;
  for (const Case& c : cases) {
    const std::string kind = c.kind;
    if (kind == "A") button = ui_button_a_create("go");
    if (kind == "B") button = ui_button_b_create("go");
    if (kind == "C") button = ui_button_c_create("go");
    // The image button gets its size and its hit rectangle here, each by its own call; both are 80
    // x 40, so that the press lands on it.
    if (kind == "image") {
      auto* image = new UiImageButton;
      ui_image_set_size(image, 80.0f, 40.0f);
      const float rect[4] = {0, 0, 80, 40};
      ui_element_set_hit_rect(image, rect);
      button = image;
    }
    Answer a;
    a.value = c.handler_answer;
    ui_element_set_handler(button, new UiHandlerAdaptor(&a, &answer));
    ui_element_set_enabled(button, c.enabled ? 1 : 0);
    ui_element_set_position(button, 100.0f, 100.0f, 0.0f);
    ui_manager_screen_parent_get()->add_child(button);
    ui_manager_mark_rebuild();
    SoundRecorder::clear();
    // The button's origin is at (100, 100), so the press is 10 in and 10 down. A move to x = 112
    // stays on it, and x = 900 is far off it.
    gesture(110.0f, 110.0f, c.release_inside ? 112.0f : 900.0f, 110.0f);
    const std::string label = kind + (c.enabled ? " enabled" : " disabled") + (c.release_inside ? " inside" : " outside");
    EXPECT_EQ(a.kinds.front(), kUiPointerPress) << label;
    EXPECT_EQ(a.kinds.back(), c.release_inside ? kUiPointerReleaseInside : kUiPointerReleaseOutside) << label;
    EXPECT_EQ(held_pressed, 1) << label << ": the press highlight while held";
    EXPECT_EQ(ui_element_is_pointer_inside(button), 0) << label;
    EXPECT_EQ(SoundRecorder::take(), c.sounds) << label;
    if (UiColourBlink* flash = flash_of(button)) {
      EXPECT_EQ(ui_colour_blink_is_active(flash) != 0, c.flashes) << label;
    }
    ui_element_release(button);
    step();
  }
}

// The colours are set by the button's update and not by the calls that change its state, so each
// change is followed by an update of 0 seconds before a colour is read.
TEST_F(Buttons, ColoursFollowThePressedAndEnabledBits) {
  UiButtonA* a = ui_button_a_create("go");
  ui_manager_screen_parent_get()->add_child(a);
  auto fill_is = [&](int32_t entry) {
    const Vec4& p = ui_colour_palette[entry];
    const Vec4& f = a->background->fill->colour;
    return f.x == p.x && f.y == p.y && f.z == p.z && f.w == p.w;
  };
  a->update(0.0f);
  EXPECT_TRUE(fill_is(uc::kButtonBackgroundColour));
  EXPECT_EQ(a->label->colour.x, ui_colour_palette[uc::kButtonLabelColour].x);
  // Pressed: the fade's colour on the background, then the flash's while it
  // runs; the label keeps its own, to be read on them.
  ui_element_set_pointer_inside(a, 1);
  a->update(0.0f);
  EXPECT_EQ(a->background->fill->colour.x, a->fade.colour.x);
  EXPECT_EQ(a->label->colour.x, ui_colour_palette[uc::kButtonLabelColour].x);
  ui_colour_flash_start(&a->flash);
  ui_colour_flash_update(&a->flash, 0.0f);
  // Copied before the button's own update, so that the comparison is with the flash as it stood
  // when the background took its colour.
  const Vec4 flash = a->flash.colour;
  a->update(0.0f);
  EXPECT_EQ(a->background->fill->colour.x, flash.x);
  EXPECT_EQ(a->label->colour.x, ui_colour_palette[uc::kButtonLabelColour].x);
  // Disabled: the background in entry 25, the label keeps its colour.
  ui_element_set_enabled(a, 0);
  // The test neither lifts the pressed bit nor stops the flash before disabling, and the
  // background must still take the disabled colour.
  a->update(0.0f);
  EXPECT_TRUE(fill_is(uc::kButtonDisabledColour));
  ui_element_release(a);
}

// The handler's answer works the other way round from a button's: 1 means the handler took the
// release, and the toggle keeps its state; 0 leaves it to the toggle, which flips and plays sound
// 27. The call counts as handled both times. A press, or a release while disabled, is not handled
// at all.
TEST_F(Buttons, TheToggleFlipsOnAReleaseItsHandlerLeaves) {
  UiToggle* toggle = ui_toggle_create(200.0f, 200.0f);
  EXPECT_EQ(toggle->state, 0);
  EXPECT_EQ(ui_element_get_visible_flag(toggle->off_image), 1);
  EXPECT_EQ(ui_element_get_visible_flag(toggle->on_image), 0);
  float b[4];
  ui_element_get_bounds(b, toggle);
  EXPECT_EQ(b[2], 40.0f);  // the larger picture each way (both 40 x 24)
  SoundRecorder sounds;
  struct Case {
    int32_t kind;
    bool enabled;
    int32_t handler;
    bool handled;
    uint8_t state;
  };
  Answer a;
  ui_element_set_handler(toggle, new UiHandlerAdaptor(&a, &answer));
  // The cases share one toggle and run in order, so each starts from the state the one before
  // left. The flip comes last for that reason: the earlier three all expect state 0.
  for (const Case& c : {Case{kUiPointerPress, true, 0, false, 0}, Case{kUiPointerReleaseInside, false, 0, false, 0},
                        Case{kUiPointerReleaseInside, true, 1, true, 0}, Case{kUiPointerReleaseInside, true, 0, true, 1}}) {
    a.value = c.handler;
    ui_element_set_enabled(toggle, c.enabled ? 1 : 0);
    SoundRecorder::clear();
    EXPECT_EQ(toggle->handle_input(c.kind, nullptr), c.handled) << c.kind;
    EXPECT_EQ(toggle->state, c.state) << c.kind;
    // The state can stand for the sound here because only the last case ends with 1, and it is the
    // one that flips.
    EXPECT_EQ(SoundRecorder::take(), c.state ? std::vector<uint32_t>{27} : std::vector<uint32_t>{}) << c.kind;
  }
  ui_element_release(toggle);
}

// A toggle with the pressed bit (a dialog's focus) pulses both pictures in
// the fade's colour, as a button's body does; without it they are plain.
TEST_F(Buttons, AFocusedTogglePulsesItsPictures) {
  UiToggle* toggle = ui_toggle_create(200.0f, 200.0f);
  const auto colours_are = [&](const Vec4& c) {
    for (UiImage* image : {toggle->on_image, toggle->off_image})
      if (image->colour.x != c.x || image->colour.y != c.y || image->colour.z != c.z || image->colour.w != c.w)
        return false;
    return true;
  };
  const Vec4 plain{1.0f, 1.0f, 1.0f, 1.0f};
  toggle->update(0.1f);
  EXPECT_TRUE(colours_are(plain));
  ui_element_set_pointer_inside(toggle, 1);
  bool pulsed = false;
  for (int i = 0; i < 20; ++i) {
    // The pictures take the fade as it stands when the update begins. Read afterwards, the fade
    // could already be a step further and no longer match them.
    const Vec4 fade = toggle->fade.colour;
    toggle->update(0.05f);
    EXPECT_TRUE(colours_are(fade)) << i;
    // Matching the fade alone would also pass with a fade that stayed white, so at least one step
    // has to differ from the plain colour.
    pulsed = pulsed || !colours_are(plain);
  }
  EXPECT_TRUE(pulsed);
  ui_element_set_pointer_inside(toggle, 0);
  toggle->update(0.05f);
  EXPECT_TRUE(colours_are(plain));
  ui_element_release(toggle);
}

// ---- Labels and panels.

class Labels : public UiContentTest {};

// The header band holds its rims and its title: the title, centred on its
// own height, stands between the band's top and bottom rims.
TEST_F(Labels, TheTitleStandsInsideTheHeaderBandBetweenItsRims) {
  for (int32_t font : {3, 4}) {
    SCOPED_TRACE(font);
    auto* label = new UiFramedLabel("EXIT", font, "label", uc::kStyleFirstBackground);
    label->set_size(300.0f, 200.0f);
    label->layout();
    float corners[2];
    // The measure covers the corners of both edges together, hence the half below for a single
    // one.
    ui_frame_measure_images(corners, label->header_rim);
    const float rim = corners[1] * 0.5f;  // one corner's height
    ASSERT_GT(rim, 0.0f);
    float t[4];
    ui_element_get_bounds(t, label->title);
    // The title's bounds are relative to its position, so its edges in the label are y + t[1] and
    // y + t[3].
    const float y = position(label->title).y;
    EXPECT_GE(y + t[1], rim);
    EXPECT_LE(y + t[3], label->header_rim->height - rim);
    ui_element_release(label);
  }
}

// The band's height is the title's height times the band factor, and the body takes what is left:
// from y = band, 200 - band high. The title's x is the middle of the width, 300 / 2 = 150. All of
// it is read after the layout call, which needs the size set before it.
TEST_F(Labels, TheTitledLabelsBandFollowsItsTitleAndNeverInvertsTheBody) {
  auto* label = new UiFramedLabel("Title", 3, "label", uc::kStyleFirstBackground);
  float t[4];
  ui_element_get_bounds(t, label->title);
  const float th = t[3] - t[1];
  ASSERT_GT(th, 0.0f);
  const float band = th * uc::kBandFactor;
  label->set_size(300.0f, 200.0f);
  label->layout();
  EXPECT_EQ(position(label->body_fill).y, band);
  EXPECT_EQ(label->body_fill->height, 200.0f - band);
  EXPECT_EQ(label->header_rim->height, band);
  EXPECT_EQ(position(label->title).x, 150.0f);
  // The geometry reads the frames' bounds, which are never below their
  // corners' size.
  float h[4], r[4];
  ui_element_get_bounds(h, label->header_rim);
  ui_element_get_bounds(r, label->body_rim);
  EXPECT_EQ(label->top_offset(), h[3]);
  EXPECT_EQ(label->vertical_centre(), h[3] + 0.5f * r[3]);
  // A label lower than its band: an empty body, not a negative one.
  label->set_size(300.0f, band * 0.5f);
  label->layout();
  // With a height of half the band, the subtraction would give -0.5 of the band; the body's height
  // is held at 0 instead.
  EXPECT_EQ(label->body_fill->height, 0.0f);
  EXPECT_EQ(label->body_rim->height, 0.0f);
  // The caption: message 372 by default, a set text kept, cut to 255.
  ui_caption_show(label, 1);
  EXPECT_STREQ(label->caption_text, get_message_text(372));
  const std::string long_text(300, 'x');
  label->set_caption(long_text.c_str());
  // The second show must not put the default message back over the text set in between. Of the 300
  // characters, the first 255 are kept.
  ui_caption_show(label, 1);
  EXPECT_EQ(std::string(label->caption_text), std::string(255, 'x'));
  // Both additions go into the same side element, so it ends with two children.
  ui_framed_label_add_side(label, new UiElement);
  ui_framed_label_add_side(label, new UiElement);
  EXPECT_EQ(ui_element_child_count(label->side), 2);
  ui_element_release(label);
}

// Without a title the frame is a plain framed widget and there is no marker; with one it is a
// framed label and the marker takes the pointer.
TEST_F(Labels, TheTitledPanelSizesItsFrameAndPutsTheMarkerOnTheTitleLine) {
  UiTitledPanelB* plain = ui_titled_panel_b_construct(0, nullptr, nullptr);
  EXPECT_NE(dynamic_cast<UiFramedWidgetA*>(plain->frame), nullptr);
  EXPECT_EQ(ui_titled_panel_get_marker(plain), nullptr);
  // The extra height counts in the bounds only: the panel's own height stays 200 while its bounds
  // reach 200 + 10 = 210.
  ui_titled_panel_set_extra_height(plain, 10.0f);
  plain->set_size(300.0f, 200.0f);
  EXPECT_EQ(plain->width, 300.0f);
  EXPECT_EQ(plain->height, 200.0f);
  float b[4];
  ui_element_get_bounds(b, plain);
  EXPECT_EQ(b[2], 300.0f);
  EXPECT_EQ(b[3], 210.0f);

  UiTitledPanelB* titled = ui_titled_panel_b_construct(1, "Title", nullptr);
  auto* label = dynamic_cast<UiFramedLabel*>(titled->frame);
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(ui_text_get_string(label->title), "Title");
  ASSERT_NE(titled->marker, nullptr);
  EXPECT_EQ(ui_element_is_pointer_target(titled->marker), 1);
  titled->set_size(300.0f, 200.0f);
  float m[4];
  ui_element_get_bounds(m, titled->marker);
  const Vec4 p = position(titled->marker);
  // The marker's bounds need not start at 0, so its left edge is its position plus m[0], and its
  // centre is likewise taken from both vertical edges.
  EXPECT_EQ(p.x + m[0], 0.0f) << "the marker's left edge on the panel's";
  EXPECT_FLOAT_EQ(p.y + 0.5f * (m[1] + m[3]), label->title_centre());
  EXPECT_EQ(m[2] - m[0], 20.0f);  // the sample's close marker
  ui_element_release(plain);
  ui_element_release(titled);
}

// An item's content height is the size it was given, 20, and not the 32 of its picture. Of the two
// built-in images made for the point (100, 50), the first has its corner there, and the second
// stands 10 further left, at x = 90, to be centred on it.
TEST_F(Labels, ImageItemsFillTheirSizeAndKeepTheirLook) {
  auto* a = new UiImageItemA(1);
  a->set_size(40.0f, 20.0f);
  EXPECT_EQ(a->image->height, 32.0f) << "the picture's own size until laid out";
  // Other blend bits are set first, so that the check shows the update writing the item's own
  // blend over them.
  render_state_set_blend_bits(ui_image_render_state(a->image), 3);
  a->update(0.0f);
  EXPECT_EQ(a->image->render_state.blend(), uc::kImageItemBlendA);
  EXPECT_EQ(a->content_height(), 20.0f);
  auto* blank = new UiBlankItemA;
  blank->set_size(40.0f, 20.0f);
  EXPECT_EQ(blank->content_height(), 20.0f);
  EXPECT_EQ(blank->vertical_centre(), 10.0f);
  UiBuiltinImage* mark = ui_builtin_image_create(uc::kBuiltinImages[0], 1, 100.0f, 50.0f);
  float b[4];
  ui_element_get_bounds(b, mark);
  EXPECT_EQ(position(mark).x, 100.0f) << "the top-left corner on the point";
  EXPECT_EQ(mark->hit_rect[2], 20.0f);
  UiBuiltinImage* centred = ui_builtin_image_create_a(100.0f, 50.0f);
  EXPECT_EQ(position(centred).x, 90.0f);
  // A loop over a braced list needs one common element type, so each pointer is cast to the base
  // class.
  for (UiElement* e : {static_cast<UiElement*>(a), static_cast<UiElement*>(blank), static_cast<UiElement*>(mark),
                       static_cast<UiElement*>(centred)})
    ui_element_release(e);
}

TEST_F(Labels, TheWheelTurnsToItsSelectionAndHidesWhatLiesPastTheVisibleAngle) {
  UiWheelList* wheel = ui_wheel_list_create(nullptr);
  EXPECT_EQ(wheel->selected, 0);
  for (const char* t : {"A", "B", "C", "D", "E"}) ui_list_widget_add_text_item(wheel, t);
  wheel->selected = 2;
  wheel->update(0.0f);
  // With no scroll running, the position follows the selection at once, even in an update of 0
  // seconds.
  EXPECT_EQ(wheel->position, 2.0f * uc::kWheelStep);
  // Kv is two steps: entries 0 to 4 are all within it of entry 2.
  for (int i = 0; i < 5; ++i) {
    UiListEntry* e = wheel->entries[i];
    // An entry may have a separate target element, and the wheel then shows or hides that one, so
    // the flag is read there first.
    UiElement* target = e->target != nullptr ? e->target : e;
    EXPECT_EQ(ui_element_get_visible_flag(target), std::abs(i - 2) * uc::kWheelStep <= uc::kWheelVisibleAngle ? 1 : 0)
        << i;
  }
  SoundRecorder sounds;
  const UiInputEvent down = [] {
    UiInputEvent e;
    e.reserved_word = kUiKeyDown;
    return e;
  }();
  EXPECT_TRUE(wheel->handle_input(kUiInputList, &down));
  EXPECT_EQ(wheel->scroll_target, 3);
  EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{25});
  // Half of the time one step takes at the scroll rate, so the wheel must stand strictly between
  // entries 2 and 3.
  wheel->update(0.5f / uc::kWheelScrollRate);
  EXPECT_GT(wheel->position, 2.0f * uc::kWheelStep);
  EXPECT_LT(wheel->position, 3.0f * uc::kWheelStep);
  // A step past the end of the scroll ends it at once on the selection.
  wheel->update(10.0f);
  // A target of -1 means that no scroll is running. The position is then exactly the entry's
  // angle, with nothing left over from the large time step.
  EXPECT_EQ(wheel->scroll_target, -1);
  EXPECT_EQ(wheel->scroll_progress, 0.0f);
  EXPECT_EQ(wheel->position, 3.0f * uc::kWheelStep);
  ui_element_release(wheel);
}

TEST_F(Labels, TheCarouselMovesOneEntryAtATimeWithoutWrappingAndARestoredSelectionStandsStill) {
  UiMenuCarousel* list = ui_menu_carousel_create(nullptr);
  for (const char* t : {"A", "B", "C"}) ui_list_widget_add_text_item(list, t);
  ASSERT_EQ(list->selected, 0);
  // Adding only marks the layout; the update measures it.
  EXPECT_EQ(list->dirty, 1);
  list->update(0.0f);
  EXPECT_EQ(list->dirty, 0);
  // The key travels in the event's reserved word, and the result tells whether the list took it.
  auto press = [list](uint32_t key) {
    UiInputEvent e;
    e.reserved_word = key;
    return list->handle_input(kUiInputList, &e);
  };
  SoundRecorder sounds;
  EXPECT_FALSE(press(kUiKeyUp)) << "previous on the first entry";
  // Two quick nexts: the second starts from the offset reached so far.
  EXPECT_TRUE(press(kUiKeyDown));
  list->update(uc::kCarouselMoveTime * 0.5f);
  // Halfway through the first move. The second press has to start from this offset: starting from
  // entry 1's own place would make the list jump.
  const float reached = list->scroll;
  EXPECT_TRUE(press(kUiKeyDown));
  EXPECT_EQ(list->selected, 2);
  EXPECT_EQ(list->target_index, 2);
  EXPECT_EQ(list->scroll_from, reached);
  EXPECT_EQ(list->scroll_to, ui_menu_carousel_offset_of(2));
  // Two sounds for two moves: the refused key on the first entry came after the recorder was made
  // and added none.
  EXPECT_EQ(SoundRecorder::take(), (std::vector<uint32_t>{25, 25}));
  EXPECT_FALSE(press(kUiKeyDown)) << "next on the last entry";
  list->update(uc::kCarouselMoveTime);
  EXPECT_EQ(list->scroll, ui_menu_carousel_offset_of(2));
  EXPECT_EQ(list->target_index, -1);
  // Back on its page the list selects the entry it was left on, still.
  list->select_index(1);
  // No time passes in this update, so a selection that moved by animation would still show the old
  // offset.
  list->update(0.0f);
  EXPECT_EQ(list->selected, 1);
  EXPECT_EQ(list->scroll, ui_menu_carousel_offset_of(1));
  ui_element_release(list);
}

// The text gets the width less the picture and the gap, and no less than 0: at width 10 the
// picture of 24 alone is too wide, so the text width is 0. The case that names its picture has no
// gap: 200 - 32 = 168.
TEST_F(Labels, TheCustomElementBuildsItsRecordRowOnceAndIsRegistered) {
  const uint32_t before = ui_custom_element_count();
  struct Case {
    int32_t font;
    const char* picture;
    float width;
    float gap;
    float text_width;
  };
  // The sample's record pictures: 32 wide for font 3, 24 for font 1; font
  // 3's gap is the layout preset.
  float preset[2];
  ui_preset_pair_select_keep(preset);
  const Case cases[] = {
      {3, nullptr, 200.0f, preset[0], 200.0f - 32.0f - preset[0]},
      {1, nullptr, 200.0f, uc::kRecordRowGap, 200.0f - 24.0f - uc::kRecordRowGap},
      {2, uc::kRecordPictures[0], 200.0f, 0.0f, 168.0f},
      {1, nullptr, 10.0f, uc::kRecordRowGap, 0.0f},
  };
  std::vector<UiCustomElement*> made;
  for (const Case& c : cases) {
    auto* e = new UiCustomElement;
    made.push_back(e);
    UiObjectRecord record;
    record.id = 7;
    std::snprintf(record.text, sizeof record.text, "%s", "card");
    ui_composite_row_build(e, &record, c.font, nullptr, c.picture, c.width);
    EXPECT_EQ(e->built, 1) << c.font;
    EXPECT_EQ(e->record.id, 7);
    EXPECT_EQ(ui_element_child_count(e->row), 3);
    // The row holds three children, and the middle one is a spacer whose width is the gap.
    EXPECT_EQ(dynamic_cast<UiSpacer*>(ui_element_get_child(e->row, 1))->bounds[2], c.gap) << c.font;
    EXPECT_EQ(e->text_width, c.text_width) << c.font << " " << c.width;
    // A second build only takes the record.
    record.id = 9;
    // The font, picture and width differ from the first build on purpose: the row is already
    // built, so they must have no effect, while the new id is taken.
    ui_composite_row_build(e, &record, 4, nullptr, nullptr, 500.0f);
    EXPECT_EQ(e->record.id, 9);
    EXPECT_EQ(e->font, c.font);
    EXPECT_EQ(e->text_width, c.text_width);
  }
  // Counted while all four elements are still held; building an element twice must not register it
  // twice.
  EXPECT_EQ(ui_custom_element_count() - before, 4u);
  for (UiCustomElement* e : made)
    EXPECT_NE(std::find(ui_custom_element_registry().begin(), ui_custom_element_registry().end(), e),
              ui_custom_element_registry().end());
  for (UiCustomElement* e : made) ui_element_release(e);
  step();
  // The elements have been released, so their pointers are only compared with the registry's
  // entries and not followed. The search comes after a step, by which time the entries have to be
  // gone.
  for (UiCustomElement* e : made)
    EXPECT_EQ(std::find(ui_custom_element_registry().begin(), ui_custom_element_registry().end(), e),
              ui_custom_element_registry().end());
}

}  // namespace
}  // namespace vantor
