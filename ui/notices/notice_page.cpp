/*
 * Builds notice pages, slides them in on a stage of their own and takes them down again. A page
 * moves from open to close requested to closed: the close functions, the timer and the host flag
 * only set the request, and update does the teardown once. A shown page belongs to the layer on
 * its stage and goes with it, while one that was not shown releases itself. The list of live pages
 * lets the shutdown reach pages that have already left the element registry.
 */
#include "ui/notices/notice_page.h"

#include <vector>

#include "sound/sound_layer.h"
#include "ui/animation/stage_transitions.h"
#include "ui/constants.h"
#include "ui/notices/hint_notice.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

uint8_t notice_host_active = 0;

namespace {

// The pages alive, whether open or waiting for deletion.
std::vector<UiNoticePage*>& live_pages() {
  static std::vector<UiNoticePage*> pages;
  return pages;
}

constexpr int32_t kNoticeFrameStyle = 1;
constexpr int32_t kNoticeFont = 1;

UiStageTransition* slide() {
  // The offset is along x only, and the same transition serves for coming in and for going out.
  const UiScreenRects* rects = ui_screen_rects_get();
  const Vec4 offset{rects->rects[2].right + rects->rects[0].width * uc::kHalfFactor, 0.0f, 0.0f, 0.0f};
  return ui_new_element_d(&offset, 1);
}

UiStack* stack(bool horizontal, int32_t align) {
  UiStack* s = horizontal ? static_cast<UiStack*>(ui_hstack_construct()) : ui_vstack_construct();
  s->align = align;
  return s;
}

void arrange(UiStack* s) {
  if (s->horizontal)
    ui_hstack_arrange(s);
  else
    ui_vstack_arrange(s);
}

}  // namespace

UiNoticePage::UiNoticePage() : UiElement(nullptr) {
  element_registry_add(this);
  live_pages().push_back(this);
}

UiNoticePage::~UiNoticePage() {
  std::erase(live_pages(), this);
  if (stage != nullptr) ui_stage_release(stage);
  // A page closed through update has already left the registry there, so this can be a second
  // removal.
  element_registry_remove(this);
}

void ui_notice_pages_shutdown() {
  // A copy is walked because releasing a stage can destroy its page, whose destructor erases it
  // from the live list. The stage pointer is cleared before the release so that the destructor
  // does not give the same stage back twice.
  const std::vector<UiNoticePage*> pages = live_pages();
  for (UiNoticePage* page : pages) {
    UiStageRef* stage = page->stage;
    page->stage = nullptr;
    ui_stage_release(stage);
  }
}

void ui_notice_page_delete(UiNoticePage* page, uint32_t flags) { page->destroy(flags); }

void UiNoticePage::registry_hide() {
  // The request takes effect only at the next update; hiding the page makes it vanish at once.
  ui_notice_page_request_close(this);
  ui_element_set_visible(this, 0);
}

void ui_notice_page_build(UiNoticePage* page, int32_t hint_selector, uint8_t show_now, float seconds) {
  const float g = uc::kNoticeMargin;
  page->stage = ui_stage_create();
  page->timeout = seconds;
  page->shown = 0;
  page->timer_armed = 1;
  page->icon = nullptr;
  page->frame = new UiFramedWidgetA(nullptr, kNoticeFrameStyle);
  page->frame->set_size(uc::kNoticeInitialWidth, uc::kNoticeInitialHeight);
  page->add_child(page->frame);
  page->column = stack(false, 0);
  page->frame->add_child(page->column);
  // The top and left paddings have stacks of their own because they stand before the content: a
  // spacer added later must land there, not at the end. The right and bottom gaps are plain
  // spacers, since later ones can simply be appended to the row or the column.
  page->top_pad = stack(false, 2);
  page->column->add_child(page->top_pad);
  page->top_pad->add_child(ui_spacer_create(0.0f, g));
  ui_vstack_arrange(page->top_pad);
  page->row = stack(true, 1);
  page->column->add_child(page->row);
  page->left_pad = stack(true, 1);
  page->row->add_child(page->left_pad);
  page->left_pad->add_child(ui_spacer_create(g, 0.0f));
  ui_hstack_arrange(page->left_pad);
  page->icon_row = stack(true, 1);
  page->row->add_child(page->icon_row);
  page->text = new UiText;
  ui_text_set_font(page->text, kNoticeFont);
  ui_element_set_scale(page->text, uc::kNoticeTextScale);
  ui_element_set_centre(page->text, 0.0f, 0.0f);
  page->row->add_child(page->text);
  page->row->add_child(ui_spacer_create(g, 0.0f));
  page->column->add_child(ui_spacer_create(0.0f, g));
  ui_notice_page_layout(page);
  // The hint pick comes after the tree is complete, and the showing comes last, so the page slides
  // in already laid out.
  ui_notice_page_pick_hint(page, hint_selector);
  page->built = 1;
  if (show_now != 0) page->show();
}

// Works from the inside out: the rows and the column are arranged, the frame is sized to the
// column, and the column is centred in the frame. The page is then placed by the frame's size: a
// frame 300 by 80 with the rectangle's right edge at 1240 and bottom at 700 puts the page at 940,
// 620.
void ui_notice_page_layout(UiNoticePage* page) {
  ui_hstack_arrange(page->icon_row);
  ui_hstack_arrange(page->row);
  ui_vstack_arrange(page->column);
  page->frame->refresh();
  float b[4];
  ui_element_get_bounds(b, page->column);
  page->frame->set_size(b[2] - b[0], b[3] - b[1]);
  page->frame->refresh();
  float f[4];
  ui_element_get_bounds(f, page->frame);
  ui_element_set_centre(page->column, (f[2] - f[0]) * uc::kHalfFactor, (f[3] - f[1]) * uc::kHalfFactor);
  page->frame->refresh();
  ui_vstack_arrange(page->column);
  ui_hstack_arrange(page->row);
  for (int i = 0; i < 4; ++i) page->bounds[i] = f[i];
  const UiScreenRect& r = ui_screen_rects_get()->rects[2];
  ui_element_set_position(page, r.right - (f[2] - f[0]), r.bottom - (f[3] - f[1]), 0.0f);
}

void UiNoticePage::show() {
  if (shown != 0) return;
  ui_stage_ref_set_value(stage, ui_manager_stage_parent_get());
  auto* layer = new UiLayer;
  layer->add_child(this);
  ui_stage_set_content(stage, layer, slide());
  shown = 1;
}

void UiNoticePage::update(float dt) {
  UiElement::update(dt);
  // Laying out at each update picks up changes, such as added padding, that did not run the layout
  // themselves.
  ui_notice_page_layout(this);
  if (notice_host_active == 0 && state == kNoticeOpen) state = kNoticeCloseRequested;
  if (timer_armed != 0) {
    // The step is fixed per update and dt plays no part. The test is strictly below zero: with a
    // step of 0.25, a timeout of 1.0 reaches 0 at the fourth update and closes at the fifth.
    timeout = timeout - uc::kNoticeTimerStep;
    if (0.0f > timeout && state == kNoticeOpen) state = kNoticeCloseRequested;
  }
  if (state != kNoticeCloseRequested) return;
  // Set before the teardown; later updates, as while the page slides out, return at the test
  // above.
  state = kNoticeClosed;
  element_registry_remove(this);
  if (shown == 1) {
    ui_stage_ref_set_value(stage, ui_manager_word_get());
    shown = 0;
    released = 1;
    // The layer that holds the page goes, and the page with it.
    ui_stage_new_content(stage, slide());
  } else if (released == 0) {
    released = 1;
    // Keep this last: the release may destroy the page.
    ui_element_release(this);
  }
}

void UiNoticePage::update_bounds() {}

void UiNoticePage::set_icon(const char* name) {
  // The first icon stays; a later call ignores its name and only lays the page out again.
  if (icon == nullptr) {
    icon = new UiImage;
    ui_image_set_texture(icon, name, 0);
    icon_row->add_child(icon);
  }
  ui_notice_page_layout(this);
}

uint8_t UiNoticePage::owner_flag() { return 0; }

void ui_notice_page_set_text(UiNoticePage* page, const char* text) {
  ui_text_set_string(page->text, text);
  ui_notice_page_layout(page);
}

void ui_notice_page_set_timeout(UiNoticePage* page, float seconds) {
  page->timeout = seconds;
  // Arms the timer even on a page that had switched it off.
  page->timer_armed = 1;
}

void ui_notice_page_close(UiNoticePage* page) {
  // Only an open page takes the request; moving a closed one back would run the teardown again.
  if (page->state == kNoticeOpen) page->state = kNoticeCloseRequested;
}

void ui_notice_page_request_close(UiNoticePage* page) { ui_notice_page_close(page); }

int32_t ui_notice_page_close_with_sound(UiNoticePage* page) {
  ui_notice_page_close(page);
  sound_trigger(uc::kSoundAccept);
  return 1;
}

// Reads 0 from the moment update starts the teardown, although the page may still be sliding out.
uint8_t ui_notice_page_is_shown(const UiNoticePage* page) { return page->shown; }

// Paddings add up: two calls with top set and a gap height of 12 add 24. A bottom gap goes below
// whatever the column holds by then.
void ui_notice_page_add_padding(UiNoticePage* page, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                                float gap_width, float gap_height) {
  if (top != 0) {
    page->top_pad->add_child(ui_spacer_create(0.0f, gap_height));
    arrange(page->top_pad);
  }
  if (left != 0) {
    page->left_pad->add_child(ui_spacer_create(gap_width, 0.0f));
    arrange(page->left_pad);
  }
  if (right != 0) {
    page->row->add_child(ui_spacer_create(gap_width, 0.0f));
    arrange(page->row);
  }
  if (bottom != 0) {
    page->column->add_child(ui_spacer_create(0.0f, gap_height));
    arrange(page->column);
  }
}

}  // namespace vantor
