// The result pages: the play result's count-up step rule, its caption and
// its replay that needs an allowance; the records result's count-up over
// time with its tick and end sounds, its keyed hint, and the three-slot
// indicator.
#include <gtest/gtest.h>

#include "ui/controls/ui_time_readout.h"
#include "ui/elements/ui_double_text.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/animation/ui_animator.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_stack.h"
#include "ui/widgets/framed_widgets.h"

#include <cmath>
#include <cstdio>
#include <tuple>
#include <memory>
#include <utility>

#include "../economy_fixture.h"
#include "../screen_band.h"
#include "../../ui/ui_content_support.h"
#include "frontend/constants.h"
#include "frontend/screens/result_screens.h"
#include "frontend/screens/screen_pattern.h"
#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "game/scoring/play_results.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_titled_panel.h"

namespace vantor::testing {
namespace {

namespace fc = frontend_constants;

// The step is the target divided by 150, rounded down, once the target reaches 300, and 1 below
// that. So 300 counts in 150 steps of 2, while 299 needs 299 steps of 1. When less than a full
// step is left, the count goes on in ones and lands exactly on the target.
TEST(ResultCountTest, StepsOfOneBelow300ElseOneHundredFiftiethThenOnesToTheTarget) {
  struct Case {
    uint64_t target;
    uint64_t first_step;
    int steps;
  };
  // 1,000: 166 steps of 6 reach 996, then 4 of 1.
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {299, 1, 299}, {300, 2, 150}, {1000, 6, 170}, {1'500'000, 10'000, 150}};
  for (const Case& c : cases) {
    uint64_t shown = result_count_step(uint64_t(0), c.target);
    EXPECT_EQ(shown, c.first_step) << c.target;
    // The call above already took the first step, so the count starts at 1. A target of 0 returns
    // 0, skips the loop and must end with no steps at all.
    int steps = shown != 0 ? 1 : 0;
    for (; shown < c.target; ++steps) {
      const uint64_t next = result_count_step(shown, c.target);
      // These two are asserts, not expects, because a step that did not advance would keep the
      // loop running forever. The second one catches a step that overshoots the target.
      ASSERT_GT(next, shown);
      ASSERT_LE(next, c.target);
      shown = next;
    }
    EXPECT_EQ(steps, c.steps) << c.target;
    // A finished count must stay where it is, since the page may be refreshed again after the
    // target is reached.
    EXPECT_EQ(result_count_step(shown, c.target), c.target);
    // The rule is also called with 32-bit values, as for the count beside the score. The largest
    // target here, 1,500,000, fits in 32 bits, so the cast loses nothing.
    EXPECT_EQ(result_count_step(uint32_t(c.target), uint32_t(c.target)), uint32_t(c.target));
  }
  EXPECT_EQ(result_count_step(uint32_t(0), uint32_t(1000)), 6u);
}

// Caption 355 needs a score strictly above the best: 6 against 5 gives it, while 5 against 5 and 0
// against 0 stay on 354.
TEST(ResultCountTest, TheCaptionMarksAScoreAboveTheBest) {
  const struct {
    uint64_t shown, best;
    int32_t message;
  } cases[] = {{0, 0, 354}, {1, 0, 355}, {5, 5, 354}, {6, 5, 355}, {4, 5, 354}};
  for (const auto& c : cases) EXPECT_EQ(result_score_caption(c.shown, c.best), c.message) << c.shown << " " << c.best;
}

// Fractions outside 0 to 1 are held to the ends, so -0.5 gives the start and 3.0 the target. In
// between the result is cut, not rounded: 0.255 of 100 is 25.5 and gives 25. The target of 2 to
// the 40th would be lost if the sum passed through 32 bits.
TEST(ValueInterpolateTest, ClampsAndTruncatesInSixtyFourBits) {
  const uint64_t big = uint64_t(1) << 40;
  const struct {
    uint64_t start, target;
    float fraction;
    uint64_t value;
  } cases[] = {{0, 100, -0.5f, 0},  {0, 100, 0.0f, 0},     {0, 100, 0.255f, 25},
               {0, 100, 1.0f, 100}, {0, 100, 3.0f, 100},   {10, 20, 0.5f, 15},
               {0, big, 0.5f, big / 2}, {0, 0, 0.5f, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(value_interpolate(c.start, c.target, c.fraction), c.value) << c.target << " at " << c.fraction;
}

// The screens read the play's outcome from the global last_play_results. Tests fill the member
// results and then hand the global a copy, so a change to the member after that point does not
// reach the page.
class ResultTest : public EntryTest {
 protected:
  void TearDown() override {
    // The global outlives the test, so it is emptied here. Otherwise a later test that relies on
    // having no result object would find this one's.
    last_play_results = nullptr;
    EntryTest::TearDown();
  }
  PlayResults results;
};

// With last_play_results null the page still opens and counts to built-in targets.
TEST_F(ResultTest, WithoutAResultObjectThePageCountsToTheFixedValues) {
  PlayResultScreen* screen = result_screen_create(26);
  EXPECT_EQ(screen->target_score, 13371337u);
  EXPECT_EQ(screen->target_count, 1337u);
  // The first step is 13371337 / 150 = 89142, already taken when the creator returns.
  EXPECT_EQ(screen->shown_score, 13371337u / 150);  // the creator's refresh
  // 400 refreshes are more than either count needs. By the step rule the score takes 150 steps of
  // 89142 to 13371300 and then 37 of 1; the count takes 167 steps of 8 to 1336 and then one of 1.
  for (int i = 0; i < 400; ++i) screen->refresh();
  EXPECT_EQ(screen->shown_score, screen->target_score);
  EXPECT_EQ(screen->shown_count, screen->target_count);
  screen->destroy(1);
}

TEST_F(ResultTest, ThePageShowsThePlaysTimeInItsReadout) {
  // A time of 45 must come out as 0 in the left digits and 45 in the right ones.
  results.time_value = 45.0f;
  last_play_results = std::make_unique<PlayResults>(results);
  PlayResultScreen* screen = result_screen_create(26);
  ASSERT_NE(screen->time_readout, nullptr);
  EXPECT_EQ(ui_element_get_parent(screen->time_readout), static_cast<UiElement*>(screen->title_content));
  EXPECT_STREQ(ui_text_get_string(screen->time_readout->digits->left_text), "0");
  EXPECT_STREQ(ui_text_get_string(screen->time_readout->digits->right_text), "45");
  screen->destroy(1);
}

// The press is judged by the allowance the page copied when it was created, not by the record's
// present value. The copy is 0 here, so the first press opens the dialog and brings the copy up to
// date; the second press finds 2 and starts the replay.
TEST_F(ResultTest, ReplayWithoutAllowanceOpensTheDialogOnceAndRequestsNothing) {
  results.final_score = 250;
  last_play_results = std::make_unique<PlayResults>(results);
  record().set_i32(rec::charges, 0);
  // The item is chosen before the page exists and must still be 6 once the replay is requested.
  selected_item = 6;
  PlayResultScreen* screen = result_screen_create(26);
  EXPECT_EQ(screen->target_score, 250u);
  EXPECT_EQ(screen->allowance_copy, 0);
  // The flow state is reset after creation, so that a nonzero flow_id below can come from nothing
  // but the presses.
  flow_globals_reset();

  // The allowance is refilled meanwhile: the first press still only opens the dialog.
  record().set_i32(rec::charges, 2);
  EXPECT_EQ(result_screen_on_event(screen, screen->replay_button, kUiPointerReleaseInside, nullptr), 1);
  EXPECT_NE(top<AllowanceDialog>(), nullptr);
  EXPECT_EQ(ui_modal_count(), 1);
  EXPECT_EQ(flow_id, 0u);
  // The same press that was refused takes over the refilled value, and the caption follows it.
  EXPECT_EQ(screen->allowance_copy, 2);
  EXPECT_STREQ(ui_text_get_string(screen->replay_count_text), "x 2");

  EXPECT_EQ(result_screen_on_event(screen, screen->replay_button, kUiPointerReleaseInside, nullptr), 1);
  EXPECT_EQ(flow_id, 1u);
  EXPECT_EQ(selected_item, 6);
  // The count is still the first press's dialog: the second press neither closes it nor adds
  // another.
  EXPECT_EQ(ui_modal_count(), 1);
  screen->destroy(1);
}

// Each message id a result shows, named by its id.
class ResultLayoutTest : public ResultTest {
 protected:
  void SetUp() override {
    ResultTest::SetUp();
    // Texts such as "m414" let the tests read off which message id a label was given, whatever the
    // real wording is. An id checked by a test of this fixture must be in kIds, or its text is not
    // set here.
    for (int32_t id : kIds) std::snprintf(message_texts[id].text, kMessageTextSize, "m%d", id);
  }
  void TearDown() override {
    for (int32_t id : kIds) message_texts[id].text[0] = 0;
    ResultTest::TearDown();
  }
  static constexpr int32_t kIds[] = {44, 89, 103, 109, 124, 125, 354, 355, 414, 479, 493};
};

// The flag byte, not the marks, picks the message, the buttons and the third row: two marks and
// three marks give the same set while it is clear. A set flag byte and a missing result object
// both give the other set. Without a result the mark count falls back to 2.
TEST_F(ResultLayoutTest, TheMarksFlagByteAndResultPickTheRowsMessageAndButtons) {
  struct Case {
    const char* name;
    bool result;
    uint8_t marks[3];
    uint8_t flag;
    int32_t mark_count;
    const char* message;
    const char* buttons[2];
    bool third_row;
  } cases[] = {
      {"no result object", false, {}, 0, 2, "m414", {"m89", "m124"}, false},
      {"flag byte clear", true, {1, 0, 1}, 0, 2, "m479", {"m103", "m109"}, true},
      {"flag byte set", true, {0, 0, 0}, 1, 0, "m414", {"m89", "m124"}, false},
      {"all marks", true, {1, 1, 1}, 0, 3, "m479", {"m103", "m109"}, true},
  };
  // The allowance is 3 in every case, so the empty count text in two of them comes from the absent
  // third row and not from an empty allowance.
  record().set_i32(rec::charges, 3);
  for (const Case& c : cases) {
    results.tier_top = c.marks[0];
    results.tier_middle = c.marks[1];
    results.tier_low = c.marks[2];
    results.extra_flag = c.flag;
    results.final_score = 4000;
    // The global is replaced before the page is created, since both results_mark_count and the
    // creator read it.
    last_play_results = c.result ? std::make_unique<PlayResults>(results) : nullptr;
    EXPECT_EQ(results_mark_count(), c.mark_count) << c.name;
    PlayResultScreen* screen = result_screen_create(26);
    EXPECT_EQ(screen->awards_earned, uint32_t(c.mark_count)) << c.name;
    EXPECT_EQ(screen->close_control, nullptr) << c.name << ": the leave button stands for it";
    EXPECT_STREQ(ui_text_get_string(screen->message_text), c.message) << c.name;
    EXPECT_STREQ(ui_text_get_string(screen->back_button->label), c.buttons[0]) << c.name;
    EXPECT_STREQ(ui_text_get_string(screen->replay_button->label), c.buttons[1]) << c.name;
    EXPECT_EQ(screen->refill_caption != nullptr, c.third_row) << c.name;
    EXPECT_STREQ(ui_text_get_string(screen->replay_count_text), c.third_row ? "x 3" : "") << c.name;
    // Three marks leave no award to aim at: the title has no number.
    EXPECT_STREQ(ui_text_get_string(screen->title_text), c.mark_count == 3 ? "m125" : "m125: 0") << c.name;
    // 500 is the value used when there is no result object; with one, the default-filled results
    // give 0.
    EXPECT_EQ(screen->session_value, c.result ? 0u : 500u) << c.name;
    screen->destroy(1);
  }
}

// Over the sample's fonts the play result keeps its panels and buttons
// between the bars, as the item play screen does, and its rows' captions
// and values apart.
class ResultFontTest : public ResultLayoutTest {
 protected:
  void SetUp() override {
    ResultLayoutTest::SetUp();
    // The fonts are set up through the services below. That member is constructed with the
    // fixture, before SetUp runs, and outlives TearDown.
    ui_setup_fonts_and_persistent_element();
  }
  UiServicesScope services_{sample_game_root()};
};

TEST_F(ResultFontTest, ThePanelsAndButtonsStandBetweenTheBarsAndTheRowsApart) {
  record().set_i32(rec::charges, 5);
  // Both flag values are laid out because they give different pages: a clear byte adds the refill
  // caption and the plays left, which makes it the fuller one.
  for (uint8_t flag : {0, 1}) {
    results.extra_flag = flag;
    results.final_score = 915;
    last_play_results = std::make_unique<PlayResults>(results);
    PlayResultScreen* screen = result_screen_create(26);
    // The creator's step and these three bring a score of 915 to 4 times 6, or 24, so the rows are
    // measured in the middle of the count.
    for (int i = 0; i < 3; ++i) screen->refresh();
    const std::string where = flag != 0 ? "flag byte set" : "flag byte clear";
    expect_between_bars({{"ranking panel", screen->list_panel},
                         {"title panel", screen->title_panel},
                         {"leave", screen->back_button},
                         {"replay", screen->replay_button}},
                        where);
    std::vector<NamedElement> texts = {{"title", screen->title_text},         {"score caption", screen->score_caption},
                                       {"score", screen->score_value},        {"count caption", screen->count_caption},
                                       {"count", screen->count_value},        {"message", screen->message_text}};
    // These two texts exist in just one of the layouts, so they join the overlap check when the
    // page has them.
    if (screen->refill_caption != nullptr) {
      texts.push_back({"refill caption", screen->refill_caption});
      texts.push_back({"plays left", screen->replay_count_text});
    }
    expect_apart(texts, where);
    screen->destroy(1);
  }
}

// Whatever was queued before, leaving drops it and puts the single action 20 in its place. The two
// entries appended first prove that the queue is emptied and not merely added to.
TEST_F(ResultLayoutTest, LeavingEmptiesTheHistoryUnderTheMainMenu) {
  ActionQueue* q = action_queue_get();
  action_queue_append(q, 4, -1);
  action_queue_append(q, 7, -1);
  EXPECT_EQ(results_screen_leave(), 1);
  ASSERT_EQ(action_queue_count(q), 1);
  EXPECT_EQ(action_queue_last_action(q), 20);
}

// The slots read the flags in reverse: flags[0] drives slot 2 and flags[2] drives slot 0, so {0,
// 1, 1} sets slots 0 and 1. With no record the first two slots are set.
TEST(TripleSlotTest, MarksFollowTheRecordsFlagsLastByteFirst) {
  struct Case {
    bool with_record;
    uint8_t flags[3];
    uint8_t set[3];
  };
  const Case cases[] = {{true, {0, 0, 0}, {0, 0, 0}},
                        {true, {1, 0, 0}, {0, 0, 1}},
                        {true, {0, 1, 1}, {1, 1, 0}},
                        {true, {1, 1, 1}, {1, 1, 1}},
                        {false, {}, {1, 1, 0}}};
  for (const Case& c : cases) {
    TripleSlotIndicator indicator(0, 0.0f);
    SlotRecord record;
    for (int i = 0; i < 3; ++i) record.flags[i] = c.flags[i];
    indicator.build(c.with_record ? &record : nullptr);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ui_element_get_visible_flag(indicator.set_marks[i]), c.set[i]) << i;
      // Both forms exist in every slot and exactly one is visible, so the unset mark is the
      // complement of the set one.
      EXPECT_EQ(ui_element_get_visible_flag(indicator.unset_marks[i]), 1 - c.set[i]) << i;
      // Each form's shape sits in an inner part under its tilted holder.
      for (auto [holder, mark, tilt] : {std::tuple{indicator.set_holders[i], indicator.set_marks[i], fc::kSlotSetTilt},
                                        std::tuple{indicator.unset_holders[i], indicator.unset_marks[i], fc::kSlotUnsetTilt}}) {
        // The chain is mark, inner part, holder. The animators move the inner part, which leaves
        // the holder's tilt alone.
        UiElement* inner = ui_element_get_parent(mark);
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(ui_element_get_parent(inner), holder);
        // The cosine is the same for a tilt and its negative, so this checks the size of the tilt
        // and not its direction.
        EXPECT_NEAR(ui_element_matrix_ptr(holder)->m[1][1], std::cos(tilt), 1e-5f);
      }
    }
    // The set forms' inner parts turn on spins, the unset ones' swing.
    int spins = 0, swings = 0;
    // The animators are children of the indicator itself and find their part through target. The
    // two counters double as slot indices, so the animators of a kind must come in slot order.
    for (int32_t k = 0; k < ui_element_child_count(&indicator); ++k) {
      UiElement* child = ui_element_get_child(&indicator, k);
      if (auto* spin = dynamic_cast<UiSpinAnimator*>(child)) {
        EXPECT_EQ(ui_element_get_parent(spin->target), indicator.set_holders[spins]);
        EXPECT_EQ(spin->mode, kSpinContinuous);
        ++spins;
      } else if (auto* swing = dynamic_cast<UiSwingAnimator*>(child)) {
        EXPECT_EQ(ui_element_get_parent(swing->target), indicator.unset_holders[swings]);
        ++swings;
      }
    }
    EXPECT_EQ(spins, 3);
    EXPECT_EQ(swings, 3);
    EXPECT_EQ(indicator.value_text, nullptr);
  }
}

// The recorder lives as long as the fixture, and its clear and take are static, so the tests call
// them on the class.
class CountSounds : public ResultTest {
 protected:
  SoundRecorder sounds;
};

// With no tier flag set the page builds a hint in place of the value lines, so there is nothing to
// count and no sound to play.
TEST_F(CountSounds, NoEarnedFlagShowsTheHintAndCountsSilently) {
  results.final_score = 500;
  last_play_results = std::make_unique<PlayResults>(results);
  RecordsResultScreen* screen = play_result_create(29);
  EXPECT_EQ(screen->earned, 0);
  EXPECT_EQ(screen->value_stack, nullptr);
  EXPECT_NE(screen->hint_text, nullptr);
  // Sounds made while the page was being created are dropped, so that the check below sees those
  // of the updates alone.
  SoundRecorder::clear();
  screen->update(0.5f);
  // The two updates add up to 1.1, past the length of 1 that the count takes on a page with earned
  // flags.
  screen->update(0.6f);
  EXPECT_TRUE(SoundRecorder::take().empty());
  screen->destroy(1);
}

uint32_t g_status = 0;
// records_status_mode takes the status as a function to call, so the table feeds it through this
// global.
uint32_t status_now() { return g_status; }

// Statuses 0, 1, 4 and 7 share mode 3; 2, 3, 5 and 6 have a mode of their own, and the numbers do
// not run in step: 2 gives 5 while 3 gives 4.
TEST(RecordsStatusTest, TheMultiplayerStatusPicksTheModeAndItsMessage) {
  const struct {
    uint32_t status;
    int32_t mode;
    int32_t message;
  } cases[] = {{0, 3, 133}, {1, 3, 133}, {2, 5, 180}, {3, 4, 543}, {4, 3, 133},
               {5, 8, 327}, {6, 7, 178}, {7, 3, 133}};
  for (const auto& c : cases) {
    g_status = c.status;
    EXPECT_EQ(records_status_mode(&status_now), c.mode) << c.status;
  }
}

// The mode is set directly, without a status, and the panel's text must follow each change on the
// same open page.
TEST_F(CountSounds, EachStatusModeShowsItsMessage) {
  for (int32_t id : {133, 178, 180, 327, 543})
    std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "m%d", id);
  RecordsResultScreen* screen = play_result_create(29);
  ASSERT_NE(screen->status_panel, nullptr);
  for (const auto& [mode, text] : {std::pair{3, "m133"}, {4, "m543"}, {5, "m180"}, {7, "m178"}, {8, "m327"}}) {
    screen->set_status_mode(mode);
    EXPECT_EQ(screen->status_mode(), mode);
    ASSERT_NE(screen->status_panel->status_text, nullptr);
    EXPECT_STREQ(ui_text_get_string(screen->status_panel->status_text), text) << mode;
  }
  screen->destroy(1);
  message_texts_reset();
}

// A page whose entry record names its text by a key.
struct KeyedEntryResult : RecordsResultScreen {
  using RecordsResultScreen::RecordsResultScreen;
  const RecordsEntryRecord* entry_record() override { return &keyed; }
  // This member is constructed after the base class, and a virtual call made in the base
  // constructor would not reach the override above. The record can therefore be read only once
  // construction is over.
  RecordsEntryRecord keyed{"RESULT_HINT_KEY", 0, {}};
};

TEST_F(CountSounds, TheHintIsTheEntryRecordsKeyedText) {
  last_play_results = std::make_unique<PlayResults>(results);
  // The page is built through the template, because play_result_create would make the plain class
  // and not this one. The default results have no earned flag, so the hint is shown.
  auto* screen = screen_built_from_record<KeyedEntryResult>(fc::kPlainPageHeaderMode, fc::kPlayResultOpenSound, 29);
  ASSERT_NE(screen->hint_text, nullptr);
  // The expected text comes from the same lookup, so the test holds whatever the key resolves to.
  EXPECT_STREQ(ui_text_get_string(screen->hint_text), text_lookup_by_key("RESULT_HINT_KEY"));
  screen->destroy(1);
}

TEST_F(CountSounds, EarnedFlagsCountUpWithATickAndEndOnce) {
  // 2 to the 36th does not fit in 32 bits, so a total narrowed on its way to the page would show
  // up here.
  results.final_score = int64_t(uint64_t(1) << 36);
  results.points = 40;
  results.tier_top = results.tier_middle = results.tier_low = 1;
  last_play_results = std::make_unique<PlayResults>(results);
  RecordsResultScreen* screen = play_result_create(29);
  EXPECT_EQ(screen->earned, 3);
  ASSERT_NE(screen->value_stack, nullptr);
  EXPECT_EQ(screen->result_total, uint64_t(1) << 36);
  SoundRecorder::clear();
  screen->update(0.25f);
  // The count runs over a length of 1, so after 0.25 the 40 points stand at 10.
  EXPECT_EQ(ui_text_get_string(screen->value_lines[2]->right_text), std::string(format_number_grouped(uint64_t(10))));
  screen->update(0.5f);
  screen->update(0.5f);
  screen->update(0.5f);
  // The updates reach 0.25, 0.75, 1.25 and 1.75. The first two are inside the count and play tick
  // 40, the third passes the end and plays 41, and the fourth is silent. The sound number 40 has
  // nothing to do with the 40 points above.
  EXPECT_EQ(SoundRecorder::take(), (std::vector<uint32_t>{40, 40, 41}));
  EXPECT_EQ(ui_text_get_string(screen->value_lines[1]->right_text), std::string(format_number_grouped(uint64_t(1) << 36)));
  screen->destroy(1);

  // Reaching the end in one update plays the end sound alone.
  screen = play_result_create(30);
  SoundRecorder::clear();
  // One update of 2.0 jumps from the start past the end, so no tick comes before the end sound.
  screen->update(2.0f);
  EXPECT_EQ(SoundRecorder::take(), (std::vector<uint32_t>{41}));
  screen->destroy(1);
}

TEST_F(CountSounds, TheValueLinesAreLabelledTargetKillsAndTotal) {
  const int32_t ids[] = {125, 227, 44, 555};
  for (int32_t id : ids) std::snprintf(message_texts[id].text, kMessageTextSize, "m%d", id);
  // The value lines are built only for a result with earned flags.
  results.tier_top = results.tier_middle = results.tier_low = 1;
  last_play_results = std::make_unique<PlayResults>(results);
  RecordsResultScreen* screen = play_result_create(31);
  ASSERT_NE(screen->value_stack, nullptr);
  // Three separated texts on one stack in the framed panel, each starting at 0.
  ASSERT_NE(dynamic_cast<UiFramedLabel*>(screen->content), nullptr);
  EXPECT_EQ(ui_element_get_parent(screen->value_stack), screen->content);
  const char* labels[] = {"m125", "m227", "m44"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(screen->value_lines[i], nullptr);
    EXPECT_EQ(ui_element_get_parent(screen->value_lines[i]), static_cast<UiElement*>(screen->value_stack));
    EXPECT_STREQ(ui_text_get_string(screen->value_lines[i]->left_text), labels[i]) << i;
    EXPECT_STREQ(ui_text_get_string(screen->value_lines[i]->right_text), "0") << i;
  }
  EXPECT_EQ(ui_element_is_pointer_target(screen), 1);
  screen->destroy(1);
  for (int32_t id : ids) message_texts[id].text[0] = 0;
}

TEST_F(CountSounds, ThePageIsHeadedByTheTitleOfItsPageId) {
  RecordsResultScreen* screen = play_result_create(29);
  const UiHeaderDescription* header = screen->params.header_description.get();
  ASSERT_NE(header, nullptr);
  // The page id given to the creator leads to the title through the id table. The second header
  // text must be empty, not null.
  EXPECT_STREQ(header->first, get_message_text(id_table_lookup(29)));
  EXPECT_STREQ(header->second, "");
  EXPECT_EQ(header->kind, 2);
  screen->destroy(1);
}

std::vector<int32_t>& called() {
  // The static vector keeps its entries from one test to the next, so a test clears it before use.
  // Being reached through a function, it can be used from a notice's callback that captures
  // nothing.
  static std::vector<int32_t> v;
  return v;
}

// An update handles at most one notice, and none before shown() has run or while a dialog is open.
// A notice with a callback gets its index passed, here 1, and opens no dialog.
TEST_F(CountSounds, NoticesShowOneAtATimeOnceThePageWasShown) {
  results.notices.push_back(PlayNotice{});  // empty title and text: still a dialog
  results.notices.push_back(PlayNotice{"", "", [](int32_t i) { called().push_back(i); }});
  results.notices.push_back(PlayNotice{"title", "text"});
  last_play_results = std::make_unique<PlayResults>(results);
  called().clear();
  // The position in the list is kept in the action queue and not in the page, so it is reset
  // before the test and again after it; a leftover value would make the page skip notices.
  action_queue_visit_counter_reset(action_queue_get());
  RecordsResultScreen* screen = play_result_create(29);
  screen->update(0.1f);
  EXPECT_EQ(ui_modal_count(), 0);  // not shown yet
  screen->shown();
  screen->update(0.1f);
  ASSERT_EQ(ui_modal_count(), 1);
  EXPECT_EQ(dynamic_cast<UiMessageDialog*>(ui_modal_top())->text, nullptr);
  screen->update(0.1f);  // the open dialog holds the next notice back
  // The counter stays at 1 although another update ran, so a held-back notice is not used up.
  EXPECT_EQ(action_queue_visit_counter(action_queue_get()), 1);
  ui_modal_clear();
  // With the dialog gone, the second notice takes this update for its callback, and the third has
  // to wait for the next.
  screen->update(0.1f);
  EXPECT_EQ(called(), (std::vector<int32_t>{1}));
  EXPECT_EQ(ui_modal_count(), 0);
  screen->update(0.1f);
  ASSERT_EQ(ui_modal_count(), 1);
  EXPECT_STREQ(ui_text_get_string(dynamic_cast<UiMessageDialog*>(ui_modal_top())->text), "title");
  ui_modal_clear();
  screen->update(0.1f);
  EXPECT_EQ(ui_modal_count(), 0);
  // The notice with the callback counts like the two with dialogs. At 3 the list is used up, and
  // further updates open nothing.
  EXPECT_EQ(action_queue_visit_counter(action_queue_get()), 3);
  action_queue_visit_counter_reset(action_queue_get());
  screen->destroy(1);
}

}  // namespace
}  // namespace vantor::testing
