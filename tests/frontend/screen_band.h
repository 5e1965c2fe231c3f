// Where a screen's elements stand on the 1280 x 720 reference screen: an
// element's bounds moved by its world place, the band the header and footer
// bars leave between them (from the same safe area and presets the bars are
// placed by), and the checks of the layout tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/bars/layout_presets.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_globals.h"

namespace vantor::testing {

struct ScreenRect {
  float left, top, right, bottom;
};

inline ScreenRect screen_rect_of(UiElement* element) {
  float b[4];
  ui_element_get_bounds(b, element);
  const Mat44* w = ui_element_world_matrix(element);
  return {b[0] + w->m[3][0], b[1] + w->m[3][1], b[2] + w->m[3][0], b[3] + w->m[3][1]};
}

// The header's panels stand a panel's height from the safe area's top, the
// footer's a panel's height up from its bottom.
inline ScreenRect bars_band() {
  const UiScreenRect& safe = ui_screen_rects_get()->rects[2];
  return {safe.left, ui_bar_panel_layout_top() + ui_layout_preset_b(), safe.right,
          safe.bottom - ui_panel_height_metric()};
}

// Each element is a later child of the page than the panel (drawn over it)
// and stands inside the panel's rectangle.
inline void expect_inside_panel_over_it(UiElement* page, UiElement* panel, std::initializer_list<UiElement*> elements) {
  const auto index_of = [page](UiElement* e) {
    for (int32_t i = 0; i < ui_element_child_count(page); ++i)
      if (ui_element_get_child(page, i) == e) return i;
    return -1;
  };
  const ScreenRect outer = screen_rect_of(panel);
  for (UiElement* e : elements) {
    ASSERT_NE(e, nullptr);
    SCOPED_TRACE(::testing::Message() << "child " << index_of(e));
    EXPECT_LT(index_of(panel), index_of(e)) << "drawn under it";
    const ScreenRect r = screen_rect_of(e);
    EXPECT_GE(r.left, outer.left);
    EXPECT_GE(r.top, outer.top);
    EXPECT_LE(r.right, outer.right);
    EXPECT_LE(r.bottom, outer.bottom);
  }
}

inline bool rects_meet(const ScreenRect& a, const ScreenRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline std::string rect_text(const ScreenRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

struct NamedElement {
  std::string name;
  UiElement* element;
};

// Every element stands between the bars, top to bottom.
inline void expect_between_bars(const std::vector<NamedElement>& elements, const std::string& where) {
  const ScreenRect band = bars_band();
  for (const NamedElement& e : elements) {
    const ScreenRect r = screen_rect_of(e.element);
    EXPECT_GE(r.top, band.top) << where << ": " << e.name << " " << rect_text(r) << " reaches under the header";
    EXPECT_LE(r.bottom, band.bottom) << where << ": " << e.name << " " << rect_text(r) << " reaches under the footer";
  }
}

// No two of the elements (texts with a string) cover the same point.
inline void expect_apart(const std::vector<NamedElement>& elements, const std::string& where) {
  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const ScreenRect a = screen_rect_of(elements[i].element), b = screen_rect_of(elements[j].element);
      EXPECT_FALSE(rects_meet(a, b)) << where << ": " << elements[i].name << " " << rect_text(a) << " overlaps "
                                     << elements[j].name << " " << rect_text(b);
    }
}

}  // namespace vantor::testing
