// Layouts in the running title on the gl plug-in under Xvfb, played by pad
// script: once a screen stands still, what it lays out beside each other
// does not cover each other, and what it shows in a box stands in the box.
// The unlock notice reads title, message, then its button, and stands clear
// of the grid's callout; the HUD's target bar stands clear of its caption;
// the developer view's text line covers none of the HUD; each settings
// slider shows its value, and a panel stands behind the slider and its
// value; the block menu's labels are drawn tall enough to read. Skipped
// where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/constants.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/volume_settings_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "frontend/settings/slider_settings_screen.h"
#include "gl_title_capture.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "render/api/device_setup.h"
#include "render/immediate/constants.h"
#include "render/immediate/developer_view.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "ui/constants.h"
#include "ui/controls/ui_slider.h"
#include "ui/dialogs/item_callout.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/hud_rows.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace uc = ui_constants;
namespace fc = frontend_constants;

// Frames a layout stands still before it is judged, and the height (in
// screen units of the 1280x720 frame) a label's strokes reach from the
// lowest that reads.
constexpr int kStill = 8;
constexpr int kReadableHeight = 16;
// The palette entry the text panel's labels are drawn in.
constexpr int32_t kLabelPaletteEntry = 5;

struct Rect {
  float l = 0, t = 0, r = 0, b = 0;
};

Rect rect_of(UiElement* e) {
  float b[4];
  ui_element_get_bounds(b, e);
  const Mat44* w = ui_element_world_matrix(e);
  return {b[0] + w->m[3][0], b[1] + w->m[3][1], b[2] + w->m[3][0], b[3] + w->m[3][1]};
}
bool overlap(const Rect& a, const Rect& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }
bool inside(const Rect& in, const Rect& out) {
  return in.l >= out.l - 0.5f && in.r <= out.r + 0.5f && in.t >= out.t - 0.5f && in.b <= out.b + 0.5f;
}
std::string str(const Rect& a) {
  std::ostringstream s;
  s << a.l << "," << a.t << " to " << a.r << "," << a.b;
  return s.str();
}
bool shown(UiElement* e) {
  for (UiElement* p = e; p != nullptr; p = p->parent)
    if (ui_element_is_visible(p) == 0) return false;
  return true;
}

template <class T>
void find_all(UiElement* e, std::vector<T*>* out) {
  if (e == nullptr || ui_element_is_visible(e) == 0) return;
  if (auto* t = dynamic_cast<T*>(e)) out->push_back(t);
  for (UiElement* child : e->children) find_all(child, out);
}

template <class T>
T* stage_root() {
  UiStageRef* ref = ui_stage_current();
  if (ref == nullptr || ref->stage == nullptr || ui_stage_current_busy()) return nullptr;
  return dynamic_cast<T*>(ref->stage->root);
}

// A layout: whether its screen stands now (with the rectangles that must
// stand still), and its faults once it has stood still kStill frames.
struct Layout {
  const char* name;
  std::function<bool(std::vector<Rect>* places)> present;
  std::function<void(std::vector<std::string>* faults)> judge;
  bool reads_pixels = false;  // judged on the frame read back
};

// ---- The layouts.

bool notice_present(std::vector<Rect>* places) {
  auto* notice = dynamic_cast<UiMessageDialog*>(ui_modal_top());
  auto* grid = stage_root<GridItemDetailsScreen>();
  if (notice == nullptr || grid == nullptr || grid->dialog == nullptr || grid->content_attached == 0 ||
      !shown(grid->dialog))
    return false;
  places->push_back(rect_of(notice));
  places->push_back(rect_of(grid->dialog));
  return true;
}
void notice_judge(std::vector<std::string>* faults) {
  auto* notice = dynamic_cast<UiMessageDialog*>(ui_modal_top());
  auto* grid = stage_root<GridItemDetailsScreen>();
  const Rect n = rect_of(notice), c = rect_of(grid->dialog);
  if (overlap(n, c)) faults->push_back("the notice " + str(n) + " covers the callout " + str(c));
  if (notice->accept_button == nullptr) {
    faults->push_back("the notice has no button");
    return;
  }
  if (notice->extra == nullptr) {
    faults->push_back("the notice has no message");
    return;
  }
  const Rect m = rect_of(notice->extra), b = rect_of(notice->accept_button);
  if (notice->text != nullptr && rect_of(notice->text).t < m.t)
    faults->push_back("a text \"" + std::string(ui_text_get_string(notice->text)) + "\" stands above the message");
  if (m.b > b.t) faults->push_back("the message " + str(m) + " does not stand above the button " + str(b));
}

UiHudAwardPanel* award_panel() {
  std::vector<UiHudAwardPanel*> panels;
  find_all(ui_manager_root_get(), &panels);
  for (UiHudAwardPanel* p : panels)
    if (p->upper_text != nullptr && shown(p->upper_text) && p->bar_body[0] != nullptr && shown(p->bar_body[0]))
      return p;
  return nullptr;
}
bool target_present(std::vector<Rect>* places) {
  UiHudAwardPanel* p = award_panel();
  if (p == nullptr) return false;
  places->push_back(rect_of(p->bar_body[0]));
  places->push_back(rect_of(p->upper_text));
  return true;
}
void target_judge(std::vector<std::string>* faults) {
  UiHudAwardPanel* p = award_panel();
  for (UiImage* body : p->bar_body) {
    if (body == nullptr || !shown(body)) continue;
    const Rect bar = rect_of(body), caption = rect_of(p->upper_text);
    if (overlap(bar, caption)) faults->push_back("the target bar " + str(bar) + " covers its caption " + str(caption));
  }
}

// The developer view's line in the frame's 1280x720 units.
Rect developer_line() {
  float b[4];
  developer_view_text_box(b);
  const float sx = uc::kReferenceWidth / float(display_info.width), sy = uc::kReferenceHeight / float(display_info.height);
  return {b[0] * sx, b[1] * sy, b[2] * sx, b[3] * sy};
}
// What the HUD shows: its texts and its row boxes.
std::vector<UiElement*> hud_parts() {
  std::vector<UiElement*> out;
  if (hud_layer_current == nullptr) return out;
  std::vector<UiText*> texts;
  std::vector<UiHudRowElement*> rows;
  find_all(hud_layer_current, &texts);
  find_all(hud_layer_current, &rows);
  for (UiText* t : texts)
    if (std::string(ui_text_get_string(t)).find_first_not_of(" ") != std::string::npos) out.push_back(t);
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}
bool developer_present(std::vector<Rect>* places) {
  if (!developer_view_enabled() || hud_layer_current == nullptr || !shown(hud_layer_current)) return false;
  const std::vector<UiElement*> parts = hud_parts();
  if (parts.empty()) return false;
  for (UiElement* e : parts) places->push_back(rect_of(e));
  return true;
}
void developer_judge(std::vector<std::string>* faults) {
  // The line with the room its own padding keeps around it: a line that
  // runs on into a HUD box reads as part of it.
  const float room = immediate_constants::kTextPadding;
  Rect line = developer_line();
  line = {line.l - room, line.t - room, line.r + room, line.b + room};
  for (UiElement* e : hud_parts()) {
    const Rect r = rect_of(e);
    if (r.r <= r.l || r.b <= r.t || !overlap(line, r)) continue;
    auto* t = dynamic_cast<UiText*>(e);
    faults->push_back("the developer line " + str(line) + " covers the HUD's " +
                      (t != nullptr ? "\"" + std::string(ui_text_get_string(t)) + "\"" : std::string("row")) + " at " + str(r));
  }
}

// Each slider of the screen on the stage with the list it stands beside.
struct SliderScreen {
  UiMenuColumn* list = nullptr;
  UiSlider* sliders[2] = {};
};
SliderScreen slider_screen() {
  if (auto* v = stage_root<VolumeSettingsScreen>()) return {v->list, {v->first_slider, v->second_slider}};
  if (auto* s = stage_root<SliderSettingsScreen>()) return {s->list, {s->first_slider, s->second_slider}};
  return {};
}
bool sliders_present(std::vector<Rect>* places) {
  const SliderScreen s = slider_screen();
  if (s.list == nullptr || s.sliders[0] == nullptr || s.sliders[1] == nullptr) return false;
  for (UiSlider* slider : s.sliders) places->push_back(rect_of(slider));
  return true;
}
void sliders_judge(std::vector<std::string>* faults) {
  const SliderScreen s = slider_screen();
  std::vector<UiTriFramePanel*> panels;
  for (UiElement* child : s.list->children)
    if (auto* p = dynamic_cast<UiTriFramePanel*>(child); p != nullptr && shown(p)) panels.push_back(p);
  for (UiSlider* slider : s.sliders) {
    const Rect track = rect_of(slider);
    std::vector<UiText*> texts;
    find_all(slider, &texts);
    const UiText* value = nullptr;
    for (UiText* t : texts)
      if (std::string(ui_text_get_string(t)).find_first_of("0123456789") != std::string::npos) value = t;
    if (value == nullptr) {
      faults->push_back("the slider at " + str(track) + " shows no value");
      continue;
    }
    const Rect v = rect_of(const_cast<UiText*>(value));
    if (overlap(v, track)) faults->push_back("the slider's value " + str(v) + " stands on its track " + str(track));
    bool behind = false;
    for (UiTriFramePanel* p : panels) behind = behind || (inside(track, rect_of(p)) && inside(v, rect_of(p)));
    if (!behind) faults->push_back("no panel stands behind the slider " + str(track) + " and its value " + str(v));
  }
}

bool blocks_present(std::vector<Rect>* places) {
  UiTextPanel* p = current_text_panel;
  // Judged once the panel has faded in whole and the settings page has left
  // the stage over it.
  UiStageRef* ref = ui_stage_current();
  if (p == nullptr || p->menu_id != fc::kBlockMenuGroups || p->item_count == 0 ||
      ui_game_services().panel_fade_level() < 1.0f || ui_stage_current_busy() ||
      (ref != nullptr && ref->stage != nullptr && dynamic_cast<SettingsMenuScreen*>(ref->stage->root) != nullptr))
    return false;
  // A row not selected: the selected one's label pulses.
  const UiTextPanelItem& row = p->items[p->item_count > 1 ? 1 : 0];
  if (row.bounds_max[1] <= row.bounds_min[1]) return false;
  places->push_back({row.bounds_min[0], row.bounds_min[1], row.bounds_max[0], row.bounds_max[1]});
  return true;
}

// ---- The runs.

const Layout kLayouts[] = {
    {"unlock notice", &notice_present, &notice_judge},
    {"HUD target", &target_present, &target_judge},
    {"developer line", &developer_present, &developer_judge},
    {"settings sliders", &sliders_present, &sliders_judge},
    {"block menu labels", &blocks_present, nullptr, true},
};

struct Watch {
  std::vector<Rect> places;
  int still = 0;
  bool judged = false;  // once per standing
};
struct Run {
  std::map<std::string, Watch> watch;
  std::map<std::string, std::vector<std::string>> faults;
  std::set<std::string> judged;
  std::vector<const Layout*> to_read;  // judged on the frame read back, in order
  std::vector<Rect> bands;             // the box each read looks in
} g_run;

bool same(const std::vector<Rect>& a, const std::vector<Rect>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].l - b[i].l) > 0.5f || std::fabs(a[i].t - b[i].t) > 0.5f || std::fabs(a[i].r - b[i].r) > 0.5f ||
        std::fabs(a[i].b - b[i].b) > 0.5f)
      return false;
  return true;
}

bool look(int) {
  bool read = false;
  for (const Layout& l : kLayouts) {
    Watch& w = g_run.watch[l.name];
    std::vector<Rect> places;
    if (!l.present(&places)) {
      w = Watch{};
      continue;
    }
    w.still = same(places, w.places) ? w.still + 1 : 0;
    w.places = places;
    if (w.still == 0) w.judged = false;
    if (w.judged || w.still < kStill) continue;
    w.judged = true;
    g_run.judged.insert(l.name);
    if (l.judge) l.judge(&g_run.faults[l.name]);
    if (l.reads_pixels && !read) {
      g_run.bands.push_back(places[0]);
      g_run.to_read.push_back(&l);
      read = true;
    }
  }
  return read;
}

// How tall the label's strokes drawn in the band reach: the rows holding
// pixels of the label's hue (its strongest channel well over the others),
// which the band's own lines and fill do not have.
int ink_height(const test::TitleCapture& c, const Rect& band) {
  const float sx = float(c.width) / uc::kReferenceWidth, sy = float(c.height) / uc::kReferenceHeight;
  const int x0 = std::max(0, int(band.l * sx)), y0 = std::max(0, int(band.t * sy));
  const int x1 = std::min(int(c.width), int(band.r * sx)), y1 = std::min(int(c.height), int(band.b * sy));
  const Vec4& label = ui_colour_palette[kLabelPaletteEntry];
  const float channels[3] = {label.x, label.y, label.z};
  const int k = int(std::max_element(channels, channels + 3) - channels);
  int top = -1, bottom = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = c.at(uint32_t(x), uint32_t(y));
      if (p[k] > p[(k + 1) % 3] + 60 && p[k] > p[(k + 2) % 3] + 60) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  return top < 0 ? 0 : int(float(bottom - top + 1) / sy);
}

void play(const std::string& script_text, int frames, std::vector<std::string> args,
          const std::vector<std::string>& expected) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  g_run = Run{};
  test::TitleScript script;
  script.frames = frames;
  script.capture = &look;
  script.extra_args = std::move(args);
  script.extra_args.push_back("--pad_script=" + script_text);
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), g_run.to_read.size());
  for (size_t i = 0; i < run.captures.size(); ++i) {
    ASSERT_TRUE(run.captures[i].ok);
    const int h = ink_height(run.captures[i], g_run.bands[i]);
    if (h < kReadableHeight)
      g_run.faults[g_run.to_read[i]->name].push_back("its label's strokes reach " + std::to_string(h) +
                                                     " units high");
  }
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(g_run.judged.count(name), 1u) << "the layout never stood still on the screen";
    for (const std::string& f : g_run.faults[name]) ADD_FAILURE() << f;
  }
}

// The notice the climb's awards open on the grid, and the HUD of its play.
TEST(GlTitleLayoutsTest, TheScoreClimbsNoticeAndHudStandClearOfWhatIsBesideThem) {
  play(test::pad_script_text("score_climb.pad"), 2800, {}, {"unlock notice", "HUD target"});
}

TEST(GlTitleLayoutsTest, TheDeveloperViewsLineCoversNoneOfTheHud) {
  play(test::pad_script_text("free_camera.pad"), 1500, {"--developer_view=true"}, {"developer line"});
}

// From the main menu to the options: the volume, back, the display, back,
// the blocks.
TEST(GlTitleLayoutsTest, TheSettingsSlidersShowTheirValuesOnAPanelAndTheBlockMenuReads) {
  const std::string script =
      "120:0:A;124:0:;130:WAIT:main menu: open with;400:0:RIGHT;403:0:;440:0:RIGHT;443:0:;480:0:RIGHT;483:0:;"
      "520:0:A;524:0:;800:0:A;804:0:;1000:0:B;1004:0:;1200:0:DOWN;1203:0:;1240:0:DOWN;1243:0:;1280:0:DOWN;"
      "1283:0:;1320:0:A;1324:0:;1600:0:B;1604:0:;1800:0:DOWN;1803:0:;1840:0:DOWN;1843:0:;1880:0:A;1884:0:";
  play(script, 2600, {}, {"settings sliders", "block menu labels"});
}

}  // namespace
}  // namespace vantor::host
