// The menu column over the sample skins and fonts: its rows' labels stay
// clear of the background panel's rim and the rows inside the panel, the
// first and the last alike, whichever row is selected (its font is the
// taller one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/animation/stage_transitions.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_screen.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_list_widget.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

class Screen : public UiScreen {
 public:
  explicit Screen(ElementParams* p) : UiScreen(nullptr, "screen", p) {}
};


class MenuColumnLook : public UiContentTest {};

TEST_F(MenuColumnLook, EveryLabelStaysInsideThePanelsRimWhicheverRowIsSelected) {
  ElementParams p;
  element_params_init(&p, 0, ui_constants::kPageSilent);
  auto* screen = new Screen(&p);
  UiMenuColumn* list = ui_list_widget_create(screen);
  std::vector<UiListTextEntry*> rows;
  for (const char* t : {"VOLUME", "PLAY STYLE", "CONTROLS", "DISPLAY", "PLAY TOGETHER", "BLOCKS", "HOW TO PLAY",
                        "WHO IS WHO", "ASSIGNMENTS"})
    rows.push_back(ui_list_widget_add_text_item(list, t));
  ui_screen_attach_root(screen, list);
  ui_menu_list_measure(list);
  ui_stage_show(screen, ui_new_element_c());

  UiFrame* rim = list->panel->front;
  float w = 0.0f, top = 0.0f, bottom = 0.0f;
  ui_frame_natural_size(rim->images[kFrameTop], &w, &top);
  ui_frame_natural_size(rim->images[kFrameBottom], &w, &bottom);
  ASSERT_GT(top, 0.0f) << "the sample rim has a top edge";
  ASSERT_GT(bottom, 0.0f) << "the sample rim has a bottom edge";

  for (int32_t chosen : {0, 4, int32_t(rows.size()) - 1}) {
    SCOPED_TRACE(testing::Message() << "row " << chosen << " selected");
    list->select_index(chosen);
    for (int i = 0; i < 4; ++i) step();
    const Box panel = screen_box(list->panel);
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(ui_text_get_string(rows[i]->text));
      const Box label = screen_box(rows[i]->text);
      // Clear of the rim: a row that meets it reads as cut off.
      EXPECT_GT(label.t, panel.t + top);
      EXPECT_LT(label.b, panel.b - bottom);
      // And the rows, margins and all, fill the panel without running out of it.
      EXPECT_GE(label.t - ui_constants::kListRowMargin, panel.t);
      EXPECT_LE(label.b + ui_constants::kListRowMargin, panel.b);
    }
  }
}

}  // namespace
}  // namespace vantor
