// The panel host's bars over the toolkit: panels built once the host is
// ready, replaced (a title over a title, the description kinds, the footer
// modes), turned or cut, laid out from the presets, and the footer's readout
// and event.
#include <gtest/gtest.h>

#include <string>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "ui/animation/turn_transition.h"
#include "ui/bars/bar_panels.h"
#include "ui/bars/layout_presets.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/constants.h"
#include "ui/elements/ui_button_prompt.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

class ProgressGame : public FakeUiGame {
 public:
  bool player_progress(UiPlayerProgress* out) override {
    *out = progress;
    return true;
  }
  bool footer_page_exists() override { return page_exists; }
  UiElement* footer_page_create() override {
    ++pages_made;
    return new UiLayer;
  }
  UiPlayerProgress progress;
  bool page_exists = false;
  int pages_made = 0;
};

class Bars : public UiTest {
 protected:
  void SetUp() override {
    ui_game_services_set(&game_);
    ui_frame_counter_set(0);
    ui_setup();
    host = ui_panel_host_get();
    header = host->header_bar;
    footer = host->footer_bar;
  }
  void open() {
    ui_panel_host_show(host, 0);
    step();
    ASSERT_EQ(host->ready, 1);
  }
  // The panel a bar stage shows once its switch is done.
  static UiElement* shown(UiStageRef* stage) { return ui_panel_layer_panel_of(stage->stage->root); }
  static bool turning(UiStageRef* stage) {
    return dynamic_cast<UiTurnTransition*>(stage->stage->pending_transition) != nullptr;
  }
  void settle() {
    for (int i = 0; i < 40; ++i) step();
  }

  ProgressGame game_;
  UiPanelHost* host = nullptr;
  UiHeaderBar* header = nullptr;
  UiFooterBar* footer = nullptr;
};

TEST_F(Bars, ATitleOverATitleTurnsANewPanelIn) {
  open();
  ui_header_bar_set_title(header, "FIRST", 0);
  auto* first = dynamic_cast<UiTitlePanel*>(header->title_panel);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ui_element_get_visible_flag(first), 0);  // hidden until its first update
  settle();
  EXPECT_EQ(shown(header->title_stage), first);
  EXPECT_EQ(ui_element_get_visible_flag(first), 1);
  EXPECT_EQ(first->text->text, "FIRST");
  // Laid out from the presets, at the safe area's top left.
  float anchor[2];
  ui_screen_anchor_get(anchor);
  EXPECT_EQ(first->local_transform.m[3][0], anchor[0] + ui_panel_gap_metric());
  EXPECT_EQ(first->local_transform.m[3][1], anchor[1]);
  EXPECT_EQ(first->frame->width, ui_info_panel_width());
  float b[4], f[4];
  ui_element_get_bounds(b, first);
  ui_element_get_bounds(f, first->frame);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], f[i]);

  ui_header_bar_set_title(header, "FIRST", 1);  // the same text: nothing new
  EXPECT_EQ(header->title_panel, first);
  ui_header_bar_set_title(header, "SECOND", 1);
  auto* second = dynamic_cast<UiTitlePanel*>(header->title_panel);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_TRUE(turning(header->title_stage));
  EXPECT_EQ(second->text->text, "SECOND");
  settle();
  EXPECT_EQ(shown(header->title_stage), second);
  EXPECT_EQ(second->turn_angle, 0.0f);
  EXPECT_TRUE(ui_panel_host_has_title(host));
}

TEST_F(Bars, TextsStoredBeforeTheHostIsReadyGetTheirPanelsWhenItEnters) {
  ui_header_bar_set_title(header, "EARLY", 1);
  ui_header_bar_set_subtitle(header, "", 1);
  ui_footer_bar_set_mode(footer, 2, 1);
  EXPECT_EQ(header->title_panel, nullptr);
  EXPECT_EQ(footer->footer_panel, nullptr);
  open();
  ASSERT_NE(header->title_panel, nullptr);
  EXPECT_EQ(static_cast<UiTitlePanel*>(header->title_panel)->text->text, "EARLY");
  // An empty subtitle shows its placeholder and the badge.
  auto* sub = dynamic_cast<UiSubtitlePanel*>(header->subtitle_panel);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(ui_element_get_visible_flag(sub->icon), 1);
  auto* foot = dynamic_cast<UiFooterPanelB*>(footer->footer_panel);
  ASSERT_NE(foot, nullptr);
  EXPECT_EQ(foot->mode, 2);
}

TEST_F(Bars, TheDescriptionKindsBuildTheirPanelsAndOthersRemoveThem) {
  open();
  UiHeaderDescription d;
  str_copy_trunc128(d.first, "ONE");
  str_copy_trunc128(d.second, "TWO");
  d.kind = 1;
  ui_header_bar_show_description(header, &d, 0);
  auto* a = dynamic_cast<UiDescriptionPanelA*>(header->description_panel);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->finished, 1);
  EXPECT_EQ(a->first_value->text, "ONE");
  EXPECT_EQ(a->second_value->text, "TWO");
  EXPECT_EQ(a->frame->width, ui_bar_panel_layout_width());
  settle();
  ui_header_bar_show_description(header, &d, 0);  // the same record: kept
  EXPECT_EQ(header->description_panel, a);
  d.kind = 2;
  ui_header_bar_show_description(header, &d, 1);
  auto* b = dynamic_cast<UiDescriptionPanelB*>(header->description_panel);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text->text, "ONE");
  EXPECT_TRUE(turning(header->description_stage));
  settle();
  d.kind = 3;  // stored, no panel; the one shown leaves
  ui_header_bar_show_description(header, &d, 0);
  EXPECT_EQ(header->description_panel, nullptr);
  EXPECT_EQ(header->description.kind, 3);
  settle();
  EXPECT_EQ(shown(header->description_stage), nullptr);
}

TEST_F(Bars, EachFooterModeShowsItsRowsAndTheSameModeKeepsThePanel) {
  open();
  struct Row {
    int32_t mode;
    uint8_t outer, first, third, player;
  };
  const Row rows[] = {
      {2, 1, 0, 0, 0}, {3, 0, 0, 1, 0}, {4, 0, 0, 0, 1}, {5, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 1, 0, 0},
  };
  for (const Row& r : rows) {
    ui_panel_host_set_footer_mode(host, r.mode);
    auto* p = dynamic_cast<UiFooterPanelB*>(footer->footer_panel);
    ASSERT_NE(p, nullptr) << r.mode;
    EXPECT_EQ(p->mode, r.mode);
    EXPECT_EQ(ui_element_get_visible_flag(p->outer_row), r.outer) << r.mode;
    EXPECT_EQ(ui_element_get_visible_flag(p->hint_group_1), r.first) << r.mode;
    EXPECT_EQ(ui_element_get_visible_flag(p->hint_group_2), 1) << r.mode;
    EXPECT_EQ(ui_element_get_visible_flag(p->hint_group_3), r.third) << r.mode;
    EXPECT_EQ(ui_element_get_visible_flag(p->player_row), r.player) << r.mode;
    EXPECT_TRUE(turning(footer->footer_stage));
    settle();
    ui_panel_host_set_footer_mode(host, r.mode);
    EXPECT_EQ(footer->footer_panel, p) << r.mode;
  }
  // The footer stands at the safe area's bottom, its hint groups prompts.
  ui_panel_host_set_footer_mode(host, 1);
  auto* p = static_cast<UiFooterPanelB*>(footer->footer_panel);
  EXPECT_EQ(p->local_transform.m[3][1], 684.0f - ui_panel_height_metric());
  EXPECT_EQ(p->prompts[0]->input_mask, uc::kFooterPromptMasks[0]);
  EXPECT_EQ(p->prompts[1]->label->text, uc::kFooterPromptTexts[1]);
  // With the display flag set the first kind shows, and no subtitle panel
  // is built.
  game_.flag = 1;
  ui_panel_host_set_footer_mode(host, 2);
  EXPECT_NE(dynamic_cast<UiFooterPanelA*>(footer->footer_panel), nullptr);
  UiElement* subtitle = header->subtitle_panel;
  ui_header_bar_set_subtitle(header, "SIDE", 1);
  EXPECT_EQ(header->subtitle_panel, subtitle);
  EXPECT_STREQ(header->subtitle, "SIDE");
}

TEST_F(Bars, HidingCutsOrTurnsByTheFlag) {
  open();
  ui_header_bar_set_title(header, "T", 0);
  ui_header_bar_set_subtitle(header, "S", 0);
  UiHeaderDescription d;
  d.kind = 2;
  ui_header_bar_show_description(header, &d, 0);
  settle();
  UiElement* title = header->title_panel;
  UiElement* description = header->description_panel;
  header->hide_all(2);  // any non-zero flag turns title and subtitle; only 1 the description
  EXPECT_TRUE(turning(header->title_stage));
  EXPECT_TRUE(turning(header->subtitle_stage));
  EXPECT_FALSE(turning(header->description_stage));
  EXPECT_EQ(ui_element_get_visible_flag(title), 1);
  EXPECT_EQ(ui_element_get_visible_flag(description), 0);
  EXPECT_EQ(header->title_panel, nullptr);
  EXPECT_FALSE(ui_header_bar_has_subtitle(header));
  // A second text is stored; a shown title keeps its text.
  ui_header_bar_set_title(header, "T2", 0);
  ui_panel_host_set_text(host, "second");
  EXPECT_STREQ(header->second_text, "second");
  EXPECT_EQ(static_cast<UiTitlePanel*>(header->title_panel)->text->text, "T2");
}

TEST_F(Bars, TheReadoutShowsTheRecordAndTheFooterEventOpensTheSharedPage) {
  game_.progress.points = 1200;
  game_.progress.table_points = 34567;
  game_.progress.threshold_present = true;
  game_.progress.threshold = 7;
  open();
  ui_panel_host_set_footer_mode(host, 1);
  auto* p = static_cast<UiFooterPanelB*>(footer->footer_panel);
  p->base_value = 34;
  step();
  // Each count after its word.
  char text[32];
  EXPECT_EQ(p->readouts[0]->text, std::string(get_message_text(uc::kFooterReadoutLabels[0])) + " " +
                                      format_number_grouped(text, sizeof text, 1234));
  EXPECT_EQ(p->readouts[1]->text, std::string(get_message_text(uc::kFooterReadoutLabels[1])) + " " +
                                      format_number_grouped(text, sizeof text, 34567));
  ui_footer_panel_b_set_mode(p, 3);
  step();
  EXPECT_EQ(p->readouts[2]->text, "7");

  SoundRecorder sounds;
  EXPECT_EQ(ui_footer_panel_action(p, 4, nullptr), 0);
  EXPECT_EQ(ui_footer_panel_action(p, uc::kFooterActionCode, nullptr), 1);
  EXPECT_EQ(game_.pages_made, 1);
  game_.page_exists = true;
  EXPECT_EQ(ui_footer_panel_action(p, uc::kFooterActionCode, nullptr), 1);
  EXPECT_EQ(game_.pages_made, 1);
  EXPECT_EQ(SoundRecorder::take(), (std::vector<uint32_t>{uc::kSoundAccept, uc::kSoundBack}));
}

TEST_F(Bars, TheNamedPlacesForwardToTheBars) {
  EXPECT_EQ(ui_panel_host_is_open(host), 0);
  ui_panel_host_open_info(host, "INFO");
  EXPECT_EQ(ui_panel_host_is_open(host), 1);
  step();
  EXPECT_EQ(ui_panel_host_is_live(host), 1);
  auto* title = dynamic_cast<UiTitlePanel*>(header->title_panel);
  ASSERT_NE(title, nullptr);
  ui_panel_host_set_info_name(host, "RENAMED");  // renamed in place
  EXPECT_EQ(header->title_panel, title);
  EXPECT_EQ(title->text->text, "RENAMED");
  host->open = 7;
  EXPECT_EQ(ui_panel_host_is_open(host), 1);
  host->open = 1;
  ui_panel_host_set_kind_value(host, 5);
  EXPECT_EQ(static_cast<UiFooterPanelB*>(footer->footer_panel)->base_value, 5);
  ui_panel_host_close_kind(host);
  EXPECT_FALSE(ui_panel_host_has_footer(host));
  EXPECT_TRUE(turning(footer->footer_stage));
  EXPECT_EQ(ui_panel_host_root(host), host->content_root);
}

TEST_F(Bars, ThePresetsFollowTheDisplayFlag) {
  for (uint8_t flag : {0, 1}) {
    game_.flag = flag;
    float a[2];
    ui_layout_preset_a(a);
    EXPECT_EQ(a[0], uc::kPresetBarInset[flag]);
    EXPECT_EQ(ui_layout_preset_b(), uc::kPresetBarHeight[flag]);
    EXPECT_EQ(ui_layout_preset_c(), uc::kPresetSubtitleWidth[flag]);
    EXPECT_EQ(ui_panel_height_metric(), uc::kPresetPanelHeight[flag]);
    // The fake's screen is 1280 wide with a safe area from x 64.
    EXPECT_EQ(ui_bar_panel_layout_width(),
              1280.0f - 2 * 64.0f - 2 * a[0] - ui_layout_preset_c() - ui_layout_preset_d());
  }
}

}  // namespace
}  // namespace vantor
