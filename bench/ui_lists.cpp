// Per-frame cost of the toolkit's lists on the recording device: a page
// with a list view of eight value rows over a few hundred items, its
// selection walking down and up and rebinding the rows, beside a scrolling
// list of a few hundred text lines that runs from end to end and back,
// placing the lines that come into its window on the items that left it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_device.h"
#include "render/loader/draw_pools.h"
#include "ui/animation/stage_transitions.h"
#include "ui/elements/ui_fit_box.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_value_row.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/widgets/ui_frame.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_stack.h"

namespace {
using namespace vantor;

constexpr int32_t kItems = 300;
constexpr uint16_t kSlots = 8;

// Value rows numbered from the window's first item on.
class Rows : public UiListAdapter {
 public:
  void bind_row(UiValueRow* row, int32_t index) override {
    ui_value_row_set_text(row, first + index + 1);
    ui_value_row_set_number(row, int64_t(first + index) * 1234);
  }
  int32_t row_count() override { return kItems - first; }
  UiValueRow* create_row(float width, float height, int32_t index) override {
    auto* row = new UiValueRow(0, kValueRowLabel | kValueRowValue | kValueRowHighlight | kValueRowPulse, width,
                               height, index, list);
    row->build();
    return row;
  }
  UiListView* list = nullptr;
  int32_t first = 0;
};

// Text lines in fit boxes with a strut; a reused item only takes its new
// text.
class Lines : public UiScrollListSource {
 public:
  Lines() {
    for (int32_t i = 0; i < kItems; ++i) texts.push_back("LINE " + std::to_string(i) + " OF THE LIST");
  }
  int32_t item_count() override { return kItems; }
  UiElement* create_item(int32_t index) override {
    ++created;
    UiFitBox* box = ui_element_h_construct();
    auto* text = new UiText;
    ui_text_set_string(text, texts[size_t(index)].c_str());
    box->add_child(text);
    // A line is as tall as its strut, whatever the font.
    box->add_child(ui_spacer_create(480.0f, 24.0f));
    return box;
  }
  uint8_t reuse_item(int32_t index, UiElement* item) override {
    ui_text_set_string(static_cast<UiText*>(ui_element_get_child(item, 0)), texts[size_t(index)].c_str());
    return 1;
  }
  std::vector<std::string> texts;
  int created = 0;
};

struct ListsFrame : bench::RecordingDevice {
  ListsFrame() {
    ui_setup();
    ui_setup_fonts_and_persistent_element();
    auto* page = new UiLayer;
    view = new UiListView(&rows, nullptr, kSlots, 0);
    rows.list = view;
    ui_element_set_position(view, 80.0f, 120.0f, 0.0f);
    page->add_child(view);
    ui_clip_panel_set_size(view, 480.0f, 8.0f * 40.0f);
    ui_list_view_fill_rows(view);
    scroll = ui_scroll_list_create(700.0f, 120.0f, 480.0f, 400.0f, &lines);
    const float a[2] = {0.0f, 0.0f}, b[2] = {480.0f, 400.0f};
    ui_scroll_list_set_clip(scroll, a, b);
    page->add_child(scroll);
    ui_stage_show(page, ui_new_element_c());
    ui_focus_switch(&ui_focus_holder, &view->input_target);
    for (int i = 0; i < 30; ++i) step();
  }
  ~ListsFrame() override {
    ui_focus_reset(&ui_focus_holder);
    ui_focus_holder.previous = nullptr;
    ui_teardown();
  }
  static void step() {
    ui_step_begin();
    ui_frame_update(1.0f / 60.0f);
    ui_step_end();
  }
  void frame() {
    // The selection walks to the last slot, then the window moves on by a
    // row and the rows are bound again; the scrolling list turns at its
    // ends.
    UiInputEvent e;
    e.reserved_word = kListNext;
    if (view->selection == kSlots - 1) {
      rows.first = (rows.first + 1) % (kItems - kSlots);
      view->selection = 0;
      ui_list_view_fill_rows(view);
    } else {
      ui_list_view_handle_input(view, &e);
    }
    if (scroll->last_index >= kItems - 1) direction = -1.0f;
    if (scroll->first_index == 0) direction = 1.0f;
    scroll->velocity = direction * 2400.0f;
    step();
    gpu_frame_begin();
    draw_pools_frame_reset();
    ui_render_layers_a();
    ui_render_layers_b();
    draw_pools_flip();
    gpu_frame_end();
  }
  Rows rows;
  Lines lines;
  UiListView* view = nullptr;
  UiScrollList* scroll = nullptr;
  float direction = 1.0f;
};

void BM_ListsFrame(benchmark::State& st) {
  ListsFrame f;
  if (!f.ok) {
    st.SkipWithError("device set-up failed");
    return;
  }
  for (auto _ : st) f.frame();
  st.counters["placed"] = ui_scroll_list_placed_count(f.scroll);
  st.counters["line_items"] = f.lines.created;
  st.counters["elements"] = ui_manager_get()->update_list.count;
}
BENCHMARK(BM_ListsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
