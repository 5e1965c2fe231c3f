// The title on the gl plug-in under Xvfb, played as a player would, its
// pages read from their elements and the frames drawn: the four players'
// result totals the players' scores, aims at the next award the HUD showed
// and counts its rows; the challenge grid's camera follows the selection
// (the selected item stands on the screen), its callout shows from the
// grid's first frames inside the screen, its tiles carry their numbers; the
// pages over play and after it (the continue offer, the consumables, the
// summary) say what they count. Every text of those pages reads at 4.5 to 1
// or more against the pixels drawn around it, whatever stands behind the
// page. Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "frontend/after_play/after_play_screens.h"
#include "frontend/after_play/ranked_entry_list.h"
#include "frontend/economy/consumable_screen.h"
#include "frontend/economy/continue_offer_screen.h"
#include "frontend/info_screens/item_info_screens.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/main_menu_screen.h"
#include "front_flow.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "tools/sample_core.h"
#include "ui/constants.h"
#include "ui/dialogs/item_callout.h"
#include "ui/elements/ui_double_text.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace uc = ui_constants;

// ---- What a text reads against.

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const uint8_t* p) {
  return 0.2126 * linear(p[0] / 255.0) + 0.7152 * linear(p[1] / 255.0) + 0.0722 * linear(p[2] / 255.0);
}
double contrast(const uint8_t* a, const uint8_t* b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Box {
  float l = 0, t = 0, r = 0, b = 0;
};

// A text as the page shows it: where it stands and what it says.
struct SeenText {
  std::string page, text;
  Box box;
};

// A text shown flat on the screen, with its box in screen units.
bool text_box(UiText* t, Box* out) {
  const Mat44* w = ui_element_world_matrix(t);
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  if (!near(w->m[0][0], 1) || !near(w->m[1][1], 1) || !near(w->m[0][1], 0) || !near(w->m[1][0], 0)) return false;
  t->update_bounds();
  *out = {t->bounds[0] + w->m[3][0], t->bounds[1] + w->m[3][1], t->bounds[2] + w->m[3][0], t->bounds[3] + w->m[3][1]};
  return out->r > out->l && out->b > out->t;
}

bool shown(UiElement* e) {
  for (UiElement* p = e; p != nullptr; p = p->parent)
    if (ui_element_is_visible(p) == 0) return false;
  return true;
}

void texts_of(UiElement* e, const std::string& page, std::vector<SeenText>* out) {
  if (e == nullptr || ui_element_is_visible(e) == 0) return;
  if (auto* t = dynamic_cast<UiText*>(e)) {
    const std::string s = ui_text_get_string(t);
    Box b;
    if (s.find_first_not_of(" \n\t") != std::string::npos && t->colour.w > 0.5f && text_box(t, &b))
      out->push_back({page, s, b});
  }
  for (UiElement* child : e->children) texts_of(child, page, out);
}

Box rect_of(UiElement* e) {
  float b[4];
  ui_element_get_bounds(b, e);
  const Mat44* w = ui_element_world_matrix(e);
  return {b[0] + w->m[3][0], b[1] + w->m[3][1], b[2] + w->m[3][0], b[3] + w->m[3][1]};
}

// The ink is the pixel of the box most apart from the ground; the ground
// is every pixel of a ring just outside the box. The text reads where all
// but a tenth of its ring stands at 4.5 to 1 or more from its ink: a page
// whose panel lets the play show through, or whose rows sink into the
// panel behind them, does not.
double ring_contrast(const test::TitleCapture& c, const Box& box) {
  const float sx = float(c.width) / uc::kReferenceWidth, sy = float(c.height) / uc::kReferenceHeight;
  const int x0 = std::max(2, int(box.l * sx) - 2), y0 = std::max(2, int(box.t * sy) - 2);
  const int x1 = std::min(int(c.width) - 3, int(std::ceil(box.r * sx)) + 1);
  const int y1 = std::min(int(c.height) - 3, int(std::ceil(box.b * sy)) + 1);
  if (x1 <= x0 || y1 <= y0) return 0.0;
  std::vector<const uint8_t*> ring, inside;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool edge = x - x0 < 2 || x1 - x < 2 || y - y0 < 2 || y1 - y < 2;
      (edge ? ring : inside).push_back(c.at(uint32_t(x), uint32_t(y)));
    }
  if (ring.empty() || inside.empty()) return 0.0;
  // The ring's middle pixel by brightness stands for the ground when the
  // ink is chosen.
  std::vector<const uint8_t*> sorted = ring;
  std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end(),
                   [](const uint8_t* a, const uint8_t* b) { return luminance(a) < luminance(b); });
  const uint8_t* ground = sorted[sorted.size() / 2];
  const uint8_t* ink = inside.front();
  for (const uint8_t* p : inside)
    if (contrast(p, ground) > contrast(ink, ground)) ink = p;
  std::vector<double> ratios;
  for (const uint8_t* p : ring) ratios.push_back(contrast(ink, p));
  std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 10), ratios.end());
  return ratios[ratios.size() / 10];
}

void expect_readable(const test::TitleCapture& c, const std::vector<SeenText>& texts) {
  ASSERT_TRUE(c.ok);
  for (const SeenText& t : texts) {
    const double ratio = ring_contrast(c, t.box);
    EXPECT_GE(ratio, 4.5) << t.page << ": \"" << t.text << "\" at " << t.box.l << "," << t.box.t << " reads at "
                          << ratio << " to 1";
  }
}

// A page stands once no switch is pending and its texts have stood still
// this many frames.
constexpr int kStill = 6;

struct PageLook {
  std::string page;
  std::vector<SeenText> texts;
  int capture = -1;  // its frame's place among the run's captures
};

// Whether the texts stand where they stood the frame before.
bool same_places(const std::vector<SeenText>& a, const std::vector<SeenText>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].box.l - b[i].box.l) > 0.5f || std::fabs(a[i].box.t - b[i].box.t) > 0.5f ||
        a[i].text != b[i].text)
      return false;
  return true;
}

// One page watched until it stands, then looked at once.
struct PageWatch {
  PageWatch(std::string p, std::function<UiElement*()> f) : page(std::move(p)), find(std::move(f)) {}
  std::string page;
  std::function<UiElement*()> find;
  std::vector<SeenText> before;
  int still = 0;
  bool done = false;
  // Looks when the page stands: the texts of its frame.
  bool look(std::vector<PageLook>* looks, int captures) {
    if (done) return false;
    UiElement* e = find();
    if (e == nullptr) {
      still = 0;
      before.clear();
      return false;
    }
    std::vector<SeenText> texts;
    texts_of(e, page, &texts);
    still = same_places(texts, before) ? still + 1 : 0;
    before = texts;
    if (still < kStill || texts.empty()) return false;
    done = true;
    looks->push_back({page, texts, captures});
    return true;
  }
};

template <class T>
UiElement* page() {
  T* s = test::on_stage<T>();
  return s != nullptr && test::front_idle() ? s : nullptr;
}

// ---- The four players' result.

struct ResultFigures {
  bool seen = false;
  std::string total, target, caption;
  std::string total_caption, target_caption;
  std::string total_word, target_word;  // the language's captions, read in the run
  int64_t players_sum = -1;
  int rows = 0;
  uint64_t next_award = 0;
  uint64_t picked = 0;  // the record's threshold the page should show
};
ResultFigures g_result;
std::vector<PageLook> g_looks;
int g_captures = 0;
std::vector<PageWatch> g_watches;

void result_figures(PlayResultsScreen* s) {
  ResultFigures& f = g_result;
  f.seen = true;
  f.total = ui_text_get_string(s->score_row->right_text);
  f.total_caption = ui_text_get_string(s->score_row->left_text);
  if (s->target_row != nullptr) f.target_caption = ui_text_get_string(s->target_row->left_text);
  f.total_word = get_message_text(227);
  f.target_word = get_message_text(125);
  f.target = s->target_row != nullptr ? ui_text_get_string(s->target_row->right_text) : "";
  f.caption = s->ranked_list->caption != nullptr ? ui_text_get_string(s->ranked_list->caption) : "";
  f.rows = int(s->ranked_list->entries.size());
  f.players_sum = 0;
  for (const RankedEntry& e : s->ranked_list->entries) f.players_sum += e.score;
  GridItemDescriptor d;
  const PlayResults* kept = session_object_get();
  if (kept != nullptr && grid_item_descriptor(s->selected_record(), &d)) {
    f.next_award = results_target_pick(results_award_count(kept), d.thresholds);
    // The award after the ones earned, as the HUD aimed at it (thresholds
    // top first): the low one first.
    f.picked = kept->tier_low == 0 ? d.thresholds[2] : kept->tier_middle == 0 ? d.thresholds[1] : d.thresholds[0];
  }
}

TEST(GlTitleResultsReadable, TheFourPlayersResultTotalsAimsAndCountsItsPlayersAndItsPagesRead) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  g_result = {};
  g_looks.clear();
  g_captures = 0;
  g_watches = {
      {"continue offer", [] { return page<ContinueOfferScreen>(); }},
      {"play results", [] { return page<PlayResultsScreen>(); }},
  };
  test::TitleScript script;
  script.frames = 3780;
  script.capture = [](int) {
    if (auto* s = test::on_stage<PlayResultsScreen>(); s != nullptr && !g_result.seen && test::front_idle())
      result_figures(s);
    for (PageWatch& w : g_watches)
      if (w.look(&g_looks, g_captures)) {
        ++g_captures;
        return true;
      }
    return false;
  };
  script.extra_args.push_back("--pad_script=" + test::pad_script_text("four_players.pad"));
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(g_result.seen) << "the result page stood";
  // Four ranked players, their total the page's score, the target the next
  // award's, as the HUD showed it.
  EXPECT_EQ(g_result.rows, 4);
  EXPECT_NE(g_result.caption.find("(4)"), std::string::npos) << g_result.caption;
  EXPECT_EQ(g_result.total, std::string(format_number_grouped(uint64_t(g_result.players_sum))));
  EXPECT_EQ(g_result.total_caption, g_result.total_word);
  EXPECT_EQ(g_result.target_caption, g_result.target_word);
  EXPECT_NE(g_result.picked, 0u);
  EXPECT_EQ(g_result.next_award, g_result.picked);
  EXPECT_EQ(g_result.target, std::string(format_number_grouped(g_result.picked)));
  ASSERT_EQ(run.captures.size(), g_looks.size());
  // The result page (the continue offer stands only when the players fell
  // short of the target: the challenge's walk reads it too).
  ASSERT_TRUE(std::any_of(g_looks.begin(), g_looks.end(), [](const PageLook& l) { return l.page == "play results"; }));
  for (const PageLook& l : g_looks) {
    SCOPED_TRACE(l.page);
    expect_readable(run.captures[size_t(l.capture)], l.texts);
  }
}

// ---- The challenge grid, its held item and the pages after it.

struct GridSeen {
  int grid_opened = -1;        // the frame the grid's page stood on the stage first
  int callout_shown = -1;      // the first frame its callout showed
  std::vector<int32_t> on_screen, off_screen;  // elements whose anchor stood on or off the screen
  std::vector<int32_t> callout_outside;        // elements whose callout stood past an edge
  std::vector<std::string> labels;             // the selected items' labels
  std::string kills_text;
  bool kills_seen = false;
  Box summary_frame;
  std::vector<SeenText> summary_texts;
} g_grid;
test::StepWalk g_walk;
int g_frame = 0;
int g_moved_at = -100;

OpenItemInfoScreen* grid_screen() { return test::on_stage<OpenItemInfoScreen>(); }

// The selected item's place on the screen, from the camera's view.
bool anchor_on_screen(bool* on) {
  Mat44 anchor, vp;
  UiGameServices& game = ui_game_services();
  if (!game.menu_grid_item_anchor(&anchor)) return false;
  game.front_end_view_projection(&vp);
  const Vec4 p{anchor.m[3][0], anchor.m[3][1], anchor.m[3][2], anchor.m[3][3]};
  Vec4 q;
  vec4_transform_mat4(&q, &p, &vp);
  *on = q.w > 0.0f && std::fabs(q.x / q.w) < 1.0f && std::fabs(q.y / q.w) < 1.0f;
  return true;
}

// Each item of the grid in turn: once the camera has taken its view, where
// it stands and where its callout stands; then a step right.
bool across_the_grid() {
  OpenItemInfoScreen* s = grid_screen();
  const bool camera_still = menu_camera == nullptr || keyframe_track_finished(menu_camera);
  if (s == nullptr || !test::challenge_grid_ready() || !camera_still || menu_object->focus_flag != 1 ||
      g_walk.pad.busy(g_frame) || g_frame < g_moved_at + 12)
    return false;
  const MenuGridItem* item = grid_selected_item(menu_object);
  if (item == nullptr) return false;
  bool on = false;
  if (anchor_on_screen(&on)) (on ? g_grid.on_screen : g_grid.off_screen).push_back(item->element_index);
  const Box body = rect_of(s->dialog->body);
  if (body.l < -0.5f || body.t < -0.5f || body.r > uc::kReferenceWidth + 0.5f || body.b > uc::kReferenceHeight + 0.5f)
    g_grid.callout_outside.push_back(item->element_index);
  g_grid.labels.push_back(item->label);
  if (item->element_index == tools::kSampleLevelCount - 1) return true;
  g_walk.pad.press(g_frame, ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
  g_moved_at = g_frame;
  return false;
}

const test::WalkStep kGridSteps[] = {
    {"main menu", [] { return test::main_menu_ready(); }, 0},
    {"the challenge entry",
     [] {
       MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
       if (menu == nullptr || !test::front_idle() || menu->move_direction != 0 || g_walk.pad.busy(g_frame))
         return false;
       if (menu->selected == menu->entry_second) return true;
       g_walk.pad.press(g_frame, ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
       return false;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"across the grid", across_the_grid, ki::X_INPUT_GAMEPAD_A},
    {"the held item's consumables", [] { return page<ConsumableScreen>() != nullptr && g_watches[0].done; },
     ki::X_INPUT_GAMEPAD_B},
    // The play's end: the continue offer where the play fell short (B
    // declines it), then the summary.
    {"the summary",
     [] {
       if (page<ContinueOfferScreen>() != nullptr && g_watches[1].done && !g_walk.pad.busy(g_frame))
         g_walk.pad.press(g_frame, ki::X_INPUT_GAMEPAD_B);
       return g_watches[2].done;
     },
     0},
};

void grid_drive(int frame) {
  g_frame = frame;
  if (grid_screen() != nullptr && g_grid.grid_opened < 0) g_grid.grid_opened = frame;
  if (OpenItemInfoScreen* s = grid_screen(); s != nullptr && g_grid.callout_shown < 0 && shown(s->dialog))
    g_grid.callout_shown = frame;
  g_walk.drive(frame, kGridSteps, std::size(kGridSteps), 9000);
}

TEST(GlTitleResultsReadable, TheChallengeGridFollowsItsSelectionAndThePagesOfItsHeldItemRead) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  test::boot_reset();
  g_grid = GridSeen{};
  g_walk = test::StepWalk{};
  g_moved_at = -100;
  g_looks.clear();
  g_captures = 0;
  g_watches = {
      {"consumables", [] { return page<ConsumableScreen>(); }},
      {"continue offer", [] { return page<ContinueOfferScreen>(); }},
      {"summary", [] { return page<SessionSummaryScreen>(); }},
  };
  test::TitleScript script;
  script.frames = 9000;
  script.before_frame = &grid_drive;
  script.capture = [](int) {
    for (size_t i = 0; i < g_watches.size(); ++i)
      if (g_watches[i].look(&g_looks, g_captures)) {
        if (i == 2)
          if (auto* s = test::on_stage<SessionSummaryScreen>()) {
            g_grid.kills_seen = true;
            g_grid.kills_text = ui_text_get_string(s->second_row->right_text);
            g_grid.summary_frame = rect_of(s->frame_label);
            g_grid.summary_texts.clear();
            texts_of(s->summary, "summary", &g_grid.summary_texts);
          }
        ++g_captures;
        return true;
      }
    return false;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  kiln::xam::ClearVirtualPads();
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  EXPECT_EQ(g_walk.reached, test::StepWalk::names(kGridSteps, std::size(kGridSteps)));
  // The callout comes with the grid, not seconds after it.
  ASSERT_GE(g_grid.grid_opened, 0);
  ASSERT_GE(g_grid.callout_shown, 0);
  EXPECT_LE(g_grid.callout_shown - g_grid.grid_opened, 30);
  // Every item stood on the screen when selected, its callout inside it;
  // the paired grid's tiles carry no label (only the level path numbers
  // its items).
  EXPECT_EQ(int(g_grid.on_screen.size()), tools::kSampleLevelCount);
  EXPECT_TRUE(g_grid.off_screen.empty()) << "first item off the screen: " << g_grid.off_screen.front();
  EXPECT_TRUE(g_grid.callout_outside.empty()) << "first callout past an edge: " << g_grid.callout_outside.front();
  ASSERT_EQ(int(g_grid.labels.size()), tools::kSampleLevelCount);
  for (int i = 0; i < tools::kSampleLevelCount; ++i) EXPECT_EQ(g_grid.labels[size_t(i)], "") << i;
  // The summary counts the play's kills under their caption, every text
  // of it inside the page's panel.
  ASSERT_TRUE(g_grid.kills_seen);
  EXPECT_EQ(g_grid.kills_text.find('x'), std::string::npos) << g_grid.kills_text;
  ASSERT_FALSE(g_grid.summary_texts.empty());
  for (const SeenText& t : g_grid.summary_texts) {
    const Box& f = g_grid.summary_frame;
    EXPECT_TRUE(t.box.l >= f.l - 0.5f && t.box.r <= f.r + 0.5f && t.box.t >= f.t - 0.5f && t.box.b <= f.b + 0.5f)
        << "\"" << t.text << "\" stands outside the summary's panel";
  }
  ASSERT_EQ(run.captures.size(), g_looks.size());
  for (const PageLook& l : g_looks) {
    SCOPED_TRACE(l.page);
    expect_readable(run.captures[size_t(l.capture)], l.texts);
  }
}

}  // namespace
}  // namespace vantor::host
