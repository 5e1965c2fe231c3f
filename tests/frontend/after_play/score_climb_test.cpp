// The score climb: the start record and the window, the timed stages that
// count up through the records the final score passes, the continue item's
// skips and its one leave, and the stored best without a play.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../economy_fixture.h"
#include "../screen_band.h"
#include "../../ui/ui_content_support.h"
#include "pushed_actions.h"
#include "core/text/action_queue.h"
#include "data/records/progress_tables.h"
#include "frontend/after_play/score_climb_screen.h"
#include "frontend/constants.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"
#include "online/catalogue/record_catalogue.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/bars/layout_presets.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_stack.h"

namespace vantor::testing {
namespace {

// Drives the score climb screen by hand. A test fills the shared record catalogue with board(),
// builds the screen from a play's results with climb(), then steps it through update() or run()
// and reads its fields. The catalogue and last_play_results are globals that outlive a test, so
// set-up and tear-down put them back. Board comes before climb in the tests that use records, and
// the test that built the screen ends it with destroy(1).
class ScoreClimbTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    pushed_actions_install();
    record_catalogue_reset(get_record_catalogue());
  }
  void TearDown() override {
    record_catalogue_reset(get_record_catalogue());
    // Left set, this play would still be found by a later test that builds a screen without one
    // and expects the default scores.
    last_play_results = nullptr;
    pushed_actions_remove();
    EntryTest::TearDown();
  }
  // Appends without clearing or sorting. Callers list the highest value first, so a record's index
  // is its rank: in {900, 700, 500} index 2 is the 500.
  static void board(std::initializer_list<uint64_t> values) {
    RecordCatalogue* catalogue = get_record_catalogue();
    int n = 0;
    for (uint64_t v : values) {
      CatalogueRecord r;
      r.name = "r" + std::to_string(n++);
      r.value = v;
      catalogue->primary_results.records.push_back(r);
    }
  }
  // The awards run low, middle, top and match marks 0, 1 and 2: {1, 0, 1} achieves the first and
  // the last.
  ScoreClimbScreen* climb(uint64_t final_score, uint64_t best, std::array<uint8_t, 3> awards = {0, 0, 0}) {
    results.final_score = int64_t(final_score);
    results.progress_score = int64_t(best);
    results.tier_low = awards[0];
    results.tier_middle = awards[1];
    results.tier_top = awards[2];
    // Has to be in place before the create call, which takes the scores and the achieved marks
    // from it. The global owns a copy, so later changes to the fixture's results don't reach it.
    last_play_results = std::make_unique<PlayResults>(results);
    ScoreClimbScreen* screen = score_climb_create(47);
    // As the stage does once the page has appeared.
    screen->stage = kClimbWait;
    // The next update, even one of zero seconds, ends the wait and enters the reveal.
    screen->pending_stage = kClimbReveal;
    return screen;
  }
  // Steps until done (or a bound), noting each record index the row shows.
  static std::vector<int32_t> run(ScoreClimbScreen* screen) {
    // Seeded with the index shown before any update, so the start record is part of the result. An
    // index held over many updates is noted once.
    std::vector<int32_t> shown{screen->record_index};
    // The bound is about 67 seconds of screen time. A sequence that never finishes drops out here
    // and fails the caller's check for the done stage instead of hanging.
    for (int i = 0; i < 2000 && screen->stage != kClimbDone; ++i) {
      screen->update(1.0f / 30.0f);
      if (screen->record_index != shown.back()) shown.push_back(screen->record_index);
    }
    return shown;
  }
  PlayResults results;
};

// The last index is the first record the score doesn't pass, or 0 when it passes them all. With
// 800 against {900, 700, 500} the row goes 500, 700, 900; against {900, 800, 500} it stops at the
// 800, since an equal record isn't passed. With nine records and 850 it starts at index 3, the
// 600, not at the 100.
TEST_F(ScoreClimbTest, TheCountClimbsThroughEveryRecordBelowTheFinalScore) {
  struct Case {
    const char* name;
    std::initializer_list<uint64_t> board;
    uint64_t final_score, best;
    std::vector<int32_t> indices;
  } cases[] = {
      {"from the lowest record up", {900, 700, 500}, 800, 0, {2, 1, 0}},
      {"above every record: the own score last", {900, 700, 500}, 950, 0, {2, 1, 0}},
      {"a best above the low records still starts at the lowest", {900, 700, 500, 300}, 800, 600, {3, 2, 1, 0}},
      {"a record equal to the final score ends the count", {900, 800, 500}, 800, 0, {2, 1}},
      {"the window keeps the start near the final rank", {900, 800, 700, 600, 500, 400, 300, 200, 100}, 850, 0,
       {3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    // The board appends, so records kept from the previous case would shift every index.
    record_catalogue_reset(get_record_catalogue());
    board(c.board);
    ScoreClimbScreen* screen = climb(c.final_score, c.best);
    EXPECT_EQ(run(screen), c.indices) << c.name;
    EXPECT_EQ(screen->stage, kClimbDone) << c.name;
    EXPECT_EQ(screen->shown_value, c.final_score) << c.name;
    screen->destroy(1);
  }
}

TEST_F(ScoreClimbTest, WithoutRecordsASkippedRevealCountsToZeroPassesOnceThenToTheFinalScore) {
  ScoreClimbScreen* screen = climb(500, 0, {1, 0, 0});
  ASSERT_NE(screen->no_records_text, nullptr);
  // With no record to aim at, the first count has zero as its target; the final score comes only
  // after the pass.
  EXPECT_EQ(screen->count_target, 0u);
  screen->update(0.0f);
  screen->advance();
  ASSERT_EQ(screen->stage, kClimbCount);
  int passes = 0;
  int32_t last = screen->stage;
  for (int i = 0; i < 2000 && screen->stage != kClimbDone; ++i) {
    screen->update(1.0f / 30.0f);
    // Counts entries into the pass stage, not the updates spent in it.
    if (screen->stage == kClimbPass && last != kClimbPass) ++passes;
    last = screen->stage;
  }
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(screen->shown_value, 500u);
  screen->destroy(1);
}

TEST_F(ScoreClimbTest, EachAchievedMarkSparklesForOneRunAsItAppears) {
  board({900, 500});
  ScoreClimbScreen* screen = climb(700, 0, {1, 0, 1});
  const bool achieved[3] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(screen->mark_emitters[i] != nullptr, achieved[i]);
    if (!achieved[i]) continue;
    EXPECT_EQ(screen->mark_emitters[i]->anchor, screen->marks[i]);
    EXPECT_EQ(screen->mark_emitters[i]->running, 0) << "not before its mark appears";
  }
  // The manager updates the tree's elements; the screen alone is stepped here.
  auto step = [&] {
    screen->update(1.0f / 30.0f);
    for (AwardEmitter* e : screen->mark_emitters)
      if (e != nullptr) e->update(1.0f / 30.0f);
  };
  // One mark's appearance is one cue, whether the mark or its emitter sounds it.
  static std::vector<int32_t> sounds;
  // Static so that the observer below can reach it without a capture, and therefore cleared before
  // use.
  sounds.clear();
  sound_trigger_observer_set([](int32_t id) { sounds.push_back(id); });
  bool ran[3] = {};
  int most_cues_in_a_step = 0;
  for (int f = 0; f < 300 && screen->stage != kClimbDone; ++f) {
    const size_t before = sounds.size();
    step();
    int cues = 0;
    for (size_t k = before; k < sounds.size(); ++k) cues += sounds[k] == frontend_constants::kClimbMarkSound ? 1 : 0;
    // The maximum over all steps must be 1: a cue sounded by both the mark and its emitter would
    // give 2 in one step.
    if (cues > most_cues_in_a_step) most_cues_in_a_step = cues;
    for (int i = 0; i < 3; ++i)
      if (screen->mark_emitters[i] != nullptr && screen->mark_emitters[i]->running != 0) {
        ran[i] = true;
        EXPECT_TRUE(screen->revealed[i]) << "a mark sparkles only once it shows";
      }
  }
  sound_trigger_observer_set(nullptr);
  EXPECT_TRUE(ran[0]);
  EXPECT_TRUE(ran[2]);
  EXPECT_EQ(most_cues_in_a_step, 1);
  // Two more seconds, so that a run started late in the sequence can finish too.
  for (int f = 0; f < 60; ++f) step();
  for (int i : {0, 2}) EXPECT_EQ(screen->mark_emitters[i]->running, 0) << "the run ends " << i;
  screen->destroy(1);
}

// Four presses: the first ends the reveal, the second ends the count with the final score shown,
// the third pushes action 27 and the fourth pushes nothing, though it is still reported as
// handled.
TEST_F(ScoreClimbTest, ContinueSkipsTheRevealAndTheCountThenLeavesOnce) {
  board({900, 500});
  ScoreClimbScreen* screen = climb(700, 0, {1, 1, 0});
  screen->update(0.0f);  // the wait ends: the reveal
  ASSERT_EQ(screen->stage, kClimbReveal);
  const struct {
    int32_t stage_after;
    std::vector<int32_t> pushed;
  } presses[] = {{kClimbCount, {}}, {kClimbPulse, {}}, {kClimbPulse, {27}}, {kClimbPulse, {}}};
  for (const auto& p : presses) {
    // Cleared before each press, so the log holds that press's actions alone.
    pushed().clear();
    EXPECT_TRUE(screen->on_item_event(screen->continue_item, 1, nullptr));
    EXPECT_EQ(screen->stage, p.stage_after);
    EXPECT_EQ(pushed(), p.pushed);
  }
  EXPECT_EQ(screen->shown_value, 700u);
  ActionQueue* q = action_queue_get();
  // The third entry is counted, but its action isn't compared.
  ASSERT_EQ(action_queue_count(q), 3);
  EXPECT_EQ(q->entries[0].action, 20);
  EXPECT_EQ(q->entries[1].action, 23);
  screen->destroy(1);
}

// Continue takes the pad's press only once the sequence is done; till then the
// menu of an awarded play is out of the input list, and every update leans
// the marks back by the tilt.
TEST_F(ScoreClimbTest, ContinueActsOnlyOnceTheSequenceIsDone) {
  board({900, 500});
  ScoreClimbScreen* screen = climb(700, 0, {1, 0, 0});
  EXPECT_EQ(ui_element_is_pointer_target(screen), 1);
  EXPECT_EQ(ui_element_is_pointer_target(screen->menu), 0);
  // Shows that the loop really went through the count, so the disabled item was checked there as
  // well.
  bool counted = false;
  for (int f = 0; f < 2000 && screen->stage != kClimbDone; ++f) {
    screen->update(1.0f / 30.0f);
    counted = counted || screen->stage == kClimbCount;
    ASSERT_EQ(ui_element_is_enabled(screen->continue_item), 0) << "stage " << screen->stage;
    EXPECT_EQ(ui_element_is_enabled(screen->replay_item), 1);
  }
  EXPECT_TRUE(counted);
  ASSERT_EQ(screen->stage, kClimbDone);
  // The loop ends on the update that reaches the done stage; the item and the menu are read after
  // one more.
  screen->update(1.0f / 30.0f);
  EXPECT_EQ(ui_element_is_enabled(screen->continue_item), 1);
  EXPECT_EQ(ui_element_is_pointer_target(screen->menu), 1);
  EXPECT_EQ(ui_element_get_visible_flag(screen->menu), 1);
  const float tilt = frontend_constants::kClimbMarkTilt;
  // Covers the marks that weren't achieved too. The matrix is a rotation about the x axis, so the
  // first row's 1 stays while y and z mix by the tilt.
  for (AwardMark* mark : screen->marks) {
    const Mat44* m = ui_element_matrix_ptr(mark);
    EXPECT_FLOAT_EQ(m->m[0][0], 1.0f);
    EXPECT_NEAR(m->m[1][1], std::cos(tilt), 1e-5f);
    EXPECT_NEAR(m->m[1][2], std::sin(tilt), 1e-5f);
    EXPECT_NEAR(m->m[2][1], -std::sin(tilt), 1e-5f);
  }
  screen->destroy(1);
}

// Calls the create function directly, since climb() would set a play.
TEST_F(ScoreClimbTest, WithoutAPlayTheDefaultBestAndScoreShow) {
  ScoreClimbScreen* screen = score_climb_create(47);
  EXPECT_EQ(screen->previous_best, 100000u);
  EXPECT_EQ(screen->final_score, 9000000u);
  // Marks 0 and 1 achieved: the menu waits for the end of the sequence.
  EXPECT_EQ(screen->marks[0]->achieved, 1);
  EXPECT_EQ(screen->marks[1]->achieved, 1);
  EXPECT_EQ(screen->marks[2]->achieved, 0);
  EXPECT_EQ(ui_element_get_visible_flag(screen->menu), 0);
  screen->destroy(1);
}

TEST_F(ScoreClimbTest, TheNextResultPageShowsThePlaysNoticesFromTheFirst) {
  ActionQueue* queue = action_queue_get();
  // Raised twice, so the zero below can only come from the screen's creation, not from the
  // counter's starting value.
  action_queue_visit_counter_increment(queue);
  action_queue_visit_counter_increment(queue);
  ScoreClimbScreen* screen = climb(500, 100);
  EXPECT_EQ(action_queue_visit_counter(queue), 0);
  screen->destroy(1);
}

// Over the sample's fonts the page stands between the bars and under the
// awards summary the header shows for it, and the menu keeps clear of the
// record row (or the no-records text) and of the lines.
class ScoreClimbLayoutTest : public ScoreClimbTest {
 protected:
  void SetUp() override {
    ScoreClimbTest::SetUp();
    ui_setup_fonts_and_persistent_element();
  }
  // A member, so it is built before SetUp() sets up the fonts and goes only after TearDown().
  UiServicesScope services_{sample_game_root()};
};

TEST_F(ScoreClimbLayoutTest, TheFrameStandsUnderTheSummaryAndTheMenuClearOfTheRecordRow) {
  // The summary strip: under the header's panels, a gap apart, as high as they are.
  const float summary_bottom = ui_bar_panel_layout_top() + 2.0f * ui_layout_preset_b() + ui_panel_gap_metric();
  // Both passes are needed because a different element fills the row's place: the record row with
  // records, the text without.
  for (bool records : {false, true}) {
    const std::string where = records ? "with records" : "without records";
    record_catalogue_reset(get_record_catalogue());
    if (records) board({9000, 5000, 2000});
    ScoreClimbScreen* screen = climb(3000, 1000);
    UiElement* row = records ? static_cast<UiElement*>(screen->record_row) : screen->no_records_text;
    ASSERT_NE(row, nullptr) << where;
    expect_between_bars({{"frame", screen->frame}, {"menu", screen->menu}}, where);
    const ScreenRect frame = screen_rect_of(screen->frame);
    // Screen y grows downwards, so a frame below the summary has the larger value.
    EXPECT_GE(frame.top, summary_bottom) << where << ": the frame " << rect_text(frame) << " reaches under the summary";
    expect_apart({{"lines", screen->lines}, {"record row", row}, {"menu", screen->menu}}, where);
    screen->destroy(1);
  }
}

}  // namespace
}  // namespace vantor::testing
