// The slider (values set, driven and dragged, the ends and beyond), the dial
// gauge's visibility at the sweep's ends and for a maximum of 0, the
// progress bar's bounds, the flip-book image's frames and the uses it gives
// back, the separated texts and the time readout's two halves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "render/api/textures.h"
#include "render/device/surfaces.h"
#include "ui/constants.h"
#include "ui/controls/ui_dial_gauge.h"
#include "ui/controls/ui_progress_bar.h"
#include "ui/controls/ui_slider.h"
#include "ui/controls/ui_time_readout.h"
#include "ui/elements/ui_animated_image.h"
#include "ui/elements/ui_double_text.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_image.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

class Controls : public UiTest {};

UiSlider* make_slider() {
  auto* slider = new UiSlider;
  auto* knob = new UiImage;
  ui_image_set_size(knob, 20.0f, 10.0f);
  ui_slider_build(slider, new UiFrame, knob);
  ui_slider_set_size(slider, 120.0f, 10.0f);
  return slider;
}

UiInputEvent at(float x, float y) {
  UiInputEvent e;
  e.last_marker_position[0] = x;
  e.last_marker_position[1] = y;
  return e;
}

TEST_F(Controls, SliderValuesAtTheEndsTheMiddleAndBeyondWhileDragging) {
  UiSlider* slider = make_slider();
  EXPECT_EQ(slider->value, uc::kHalfFactor);
  EXPECT_EQ(slider->room, 100.0f);
  struct Set {
    float value, stored;
  };
  for (const Set& c : {Set{-0.3f, uc::kSliderValueLow}, Set{1.7f, uc::kSliderValueHigh}, Set{0.25f, 0.25f}}) {
    ui_slider_set_value(slider, c.value);
    EXPECT_EQ(slider->value, c.stored);
  }
  Vec4 k;
  ui_element_get_position(&k, slider->knob);
  EXPECT_EQ(k.x, 25.0f);
  ui_slider_set_speed(slider, 0.5f);
  slider->update(0.2f);
  EXPECT_FLOAT_EQ(slider->value, 0.35f);
  slider->update(0.2f);
  EXPECT_FLOAT_EQ(slider->value, 0.35f);

  // A press just off the knob starts nothing; on its edge it starts a drag.
  ui_element_get_position(&k, slider->knob);
  UiInputEvent e = at(k.x - 0.5f, 5.0f);
  EXPECT_FALSE(slider->handle_input(3, &e));
  e = at(k.x, 10.0f);
  EXPECT_TRUE(slider->handle_input(3, &e));
  struct Move {
    float x, value;
  };
  for (const Move& m : {Move{10.0f + 50.0f, 0.5f}, Move{10.0f, 0.0f}, Move{110.0f, 1.0f}, Move{200.0f, 1.0f},
                        Move{-5.0f, 1.0f}}) {
    SCOPED_TRACE(m.x);
    e = at(m.x, 0.0f);
    EXPECT_TRUE(slider->handle_input(6, &e));
    EXPECT_EQ(slider->value, m.value);
  }
  EXPECT_FALSE(slider->handle_input(5, &e));
  EXPECT_FALSE(slider->handle_input(6, &e));
  ui_element_release(slider);
}

TEST_F(Controls, DialHidesItsHandAtTheEndsAndForNoMaximum) {
  auto* gauge = new UiDialGauge;
  ui_dial_gauge_set_max(gauge, 10.0);
  struct Case {
    double value, max;
    uint8_t shown;
    float sweep;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {{0.0, 10.0, 0, 0.0f},  {10.0, 10.0, 0, uc::kDialFullSweep},
                        {5.0, 10.0, 1, 0.5f * uc::kDialFullSweep}, {-1.0, 10.0, 0, -0.1f * uc::kDialFullSweep},
                        {nan, 10.0, 0, 0.0f}, {3.0, 0.0, 0, 0.0f}, {0.0, 0.0, 0, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " / " << c.max);
    gauge->value = c.value;
    ui_dial_gauge_set_max(gauge, c.max);
    gauge->update(0.0f);
    EXPECT_EQ(gauge->hand->visible, c.shown);
    EXPECT_EQ(gauge->overlay->visible, c.shown);
    EXPECT_FLOAT_EQ(gauge->sweep_image->progress, c.sweep);
  }
  ui_element_release(gauge);
}

TEST_F(Controls, ProgressBarBoundsFollowTheBack) {
  UiProgressBar* bar = ui_progress_bar_create(0.0f, 0.0f, 5.0f, 10.0f, 200.0f, 20.0f);
  EXPECT_EQ(ui_element_bounds_width(bar), 200.0f);
  EXPECT_EQ(ui_element_matrix_ptr(bar->fill)->m[0][0], 0.5f);
  ui_progress_bar_set_value(bar, 15.0f);
  EXPECT_EQ(ui_element_matrix_ptr(bar->fill)->m[0][0], 1.5f);
  EXPECT_EQ(ui_element_bounds_width(bar), 200.0f);
  ui_element_release(bar);
}

TEST_F(Controls, AnimatedImageAdvancesStopsAndKeepsItsFramesLoaded) {
  // A texture the test holds: the element's uses sit on top of its own.
  Texture held;
  texture_object_init(&held, TextureDesc{});
  held.ref_count = 10;
  Texture* texture = &held;
  auto* image = new UiAnimatedImage;
  image->frame_count = 3;
  image->frames = new Texture*[3]{texture, texture, texture};
  for (int i = 0; i < 3; ++i) texture_add_ref(texture);
  image->loaded = 1;
  image->playing = 1;
  image->frame_duration = 0.1f;
  image->scale = 2.0f;
  image->width = 16.0f;
  image->height = 8.0f;
  EXPECT_EQ(ui_element_bounds_width(image), 32.0f);
  for (uint32_t n = 1; n <= 3; ++n) {
    image->update(0.25f);
    EXPECT_EQ(image->current_frame, n);
  }
  EXPECT_EQ(image->playing, 0);
  const int32_t uses = texture->ref_count;
  ui_element_release(image);
  step();
  EXPECT_EQ(texture->ref_count, uses);
}

TEST_F(Controls, SeparatedTextsAndTheTimeReadout) {
  auto* pair = new UiDoubleText;
  ui_double_text_build(pair, 3, 5.0f);
  const std::string before = ui_text_get_string(pair->separator_text);
  ui_double_text_set_separator(pair, ':');
  EXPECT_EQ(ui_text_get_string(pair->separator_text), before);
  ui_double_text_set_separator(pair, '/');
  EXPECT_STREQ(ui_text_get_string(pair->separator_text), "/");
  ui_element_release(pair);

  struct Case {
    float value;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{uc::kReadoutThreshold, "1", "00"}, {45.0f, "0", "45"}, {75.25f, "75", "25"}};
  for (const Case& c : cases) {
    char first[16], second[16];
    ui_time_readout_format(c.value, first, second);
    EXPECT_STREQ(first, c.first) << c.value;
    EXPECT_STREQ(second, c.second) << c.value;
  }
  auto* readout = new UiTimeReadout;
  EXPECT_EQ(ui_time_readout_build(readout, 500.0f), 1);
  EXPECT_EQ(ui_element_bounds_width(readout), 500.0f);
  ui_time_readout_set_value(readout, 45.0f);
  EXPECT_STREQ(ui_text_get_string(readout->digits->right_text), "45");
  ui_element_release(readout);
}

}  // namespace
}  // namespace vantor
