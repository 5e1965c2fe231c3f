// A widget read back on its screen in a scripted GL run: a frame with the
// widget once it has stood a few frames, then, once it is taken off the
// frame, a second one, and the widget's place on the screen between them.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "gl_title_capture.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_element.h"

namespace vantor::host::test {

// The widget's place on the screen: its bounds (or, with half above 0, a
// box of that half size round its origin) moved by its world place.
inline void widget_screen_rect(UiElement* e, float half, float* r) {
  e->update_bounds();
  float b[4];
  ui_element_get_bounds(b, e);
  if (half > 0.0f) {
    b[0] = b[1] = -half;
    b[2] = b[3] = half;
  }
  const Mat44* w = ui_element_world_matrix(e);
  r[0] = b[0] + w->m[3][0];
  r[1] = b[1] + w->m[3][1];
  r[2] = b[2] + w->m[3][0];
  r[3] = b[3] + w->m[3][1];
}

struct WidgetCapture {
  UiElement* widget = nullptr;
  int seen_frames = 0;
  int hidden_at = -1;
  int captures = 0;
  float rect[4] = {};

  // From before_frame: once the first frame is read, the widget goes (null
  // take_away: hidden).
  void take_away(int frame, const std::function<void(UiElement*)>& away = {}) {
    if (captures != 1 || hidden_at >= 0) return;
    if (away)
      away(widget);
    else
      ui_element_set_visible(widget, 0);
    hidden_at = frame;
  }
  // From capture: whether this frame is read.
  bool capture(int frame, UiElement* found, int settle, float half = 0.0f) {
    if (captures == 0) {
      if (found == nullptr || !ui_element_is_visible(found)) return false;
      if (++seen_frames < settle) return false;
      widget = found;
      widget_screen_rect(found, half, rect);
      ++captures;
      return true;
    }
    if (captures == 1 && hidden_at >= 0 && frame >= hidden_at + 2) {
      ++captures;
      return true;
    }
    return false;
  }
};

// The run read both frames and they differ inside the widget's place, so
// what shows there is the widget's drawing.
inline void expect_widget_drawn(const TitleScriptRun& run, const float* r) {
  ASSERT_EQ(run.captures.size(), 2u);
  const TitleCapture& a = run.captures[0];
  const TitleCapture& b = run.captures[1];
  ASSERT_TRUE(a.ok && b.ok);
  ASSERT_GT(r[2] - r[0], 0.0f);
  ASSERT_GT(r[3] - r[1], 0.0f);
  EXPECT_GE(capture_pixels_differing(a, b, r), 20) << "in " << r[0] << "," << r[1] << " to " << r[2] << "," << r[3];
}

// Runs the script from a fresh boot (an earlier boot in this process must
// not stand for this one's) in a scratch folder, then checks the widget's
// two frames inside rect, which the script's hooks fill while it runs.
inline void run_and_expect_widget_drawn(const TitleScript& script, const float* rect) {
  vantor::test::TempDir dir;
  boot_reset();
  const TitleScriptRun run = run_title_with_script(sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  expect_widget_drawn(run, rect);
}

}  // namespace vantor::host::test
