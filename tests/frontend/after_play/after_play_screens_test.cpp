// The after-play screens on the online list base: the ranked play entries,
// the summary's count-up over the first second and its way back to the
// menu, and the play results' award title, target and choices, whose list
// stands centred above the footer.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>
#include <memory>

#include "../economy_fixture.h"
#include "../screen_band.h"
#include "pushed_actions.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/after_play/after_play_screens.h"
#include "ui/widgets/framed_widgets.h"
#include "frontend/after_play/ranked_entry_list.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/menu_object.h"
#include "game/flow/state_requests.h"
#include "game/play/play_state.h"
#include "game/scoring/play_results.h"
#include "ui/elements/ui_double_text.h"
#include "ui/lists/ui_list_view.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_player_card.h"
#include "ui/widgets/ui_stack.h"
#include "ui/ui_content_support.h"

namespace vantor::testing {
namespace {

class AfterPlayTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    pushed_actions_install();
    play_state_reset(play_state());
    for (int32_t id : kIds) std::snprintf(message_texts[id].text, kMessageTextSize, "m%d", id);
  }
  void TearDown() override {
    for (int32_t id : kIds) message_texts[id].text[0] = 0;
    last_play_results = nullptr;
    menu_object = nullptr;
    play_state_reset(play_state());
    pushed_actions_remove();
    EntryTest::TearDown();
  }
  // Entries 0.. with these scores; entry k is record k's.
  static void entries_with(std::initializer_list<int64_t> scores) {
    PlayState& s = play_state();
    int32_t k = 0;
    for (int64_t score : scores) {
      s.entries[k].record_index = k;
      s.records[k].score = score;
      ++k;
    }
    s.entries_in_play = k;
  }
  static constexpr int32_t kIds[] = {86, 125, 227, 414, 415};
  PlayResults results;
};

TEST_F(AfterPlayTest, TheRequestMasksSetBitsTakeThePlayEntriesInTurnRankedBySignedScore) {
  struct Case {
    const char* name;
    uint32_t mask;
    std::initializer_list<int64_t> scores;
    std::vector<uint32_t> slots;  // ranked
    std::vector<int64_t> ranked;
  } cases[] = {
      {"two bits", 0b101, {10, 30}, {2, 0}, {30, 10}},
      {"a negative score ranks below zero", 0b11, {-5, 0}, {1, 0}, {0, -5}},
      {"no bits", 0, {10}, {}, {}},
  };
  for (const Case& c : cases) {
    entries_with(c.scores);
    frontend_request_set(1, c.mask);
    auto* list = new RankedEntryList;
    for (int fill = 0; fill < 2; ++fill) {  // a second fill replaces the first
      list->fill(nullptr);
      ASSERT_EQ(list->entries.size(), c.slots.size()) << c.name;
      for (size_t i = 0; i < c.slots.size(); ++i) {
        EXPECT_EQ(list->entries[i].slot, c.slots[i]) << c.name;
        EXPECT_EQ(list->entries[i].score, c.ranked[i]) << c.name;
      }
    }
    ui_element_release(list);
  }
}

TEST_F(AfterPlayTest, AFilledRowAnswersItsOverrideAndARowPastTheEntriesIsEmptied) {
  entries_with({7, 9});
  frontend_request_set(1, 0b11);
  auto* list = new RankedEntryList;
  list->fill(nullptr);
  auto* fresh = static_cast<RankedEntryRow*>(list->create_row(200.0f, 30.0f, 0));
  Vec4 base, colour;
  fresh->UiValueRow::even_row_colour(&base);
  fresh->even_row_colour(&colour);
  EXPECT_EQ(colour.x, base.x);
  EXPECT_EQ(fresh->override, 0);

  list->bind_row(fresh, 0);
  // No parameter block, so no slot colour: the row keeps the list's own
  // colours (white rows stood unreadable under their white texts).
  EXPECT_EQ(fresh->override, 0);
  for (auto query : {&RankedEntryRow::even_row_colour, &RankedEntryRow::odd_row_colour}) {
    Vec4 own;
    (fresh->*query)(&colour);
    (fresh->*(query == &RankedEntryRow::even_row_colour ? &UiValueRow::even_row_colour : &UiValueRow::odd_row_colour))(&own);
    EXPECT_EQ(colour.x, own.x);
    EXPECT_EQ(colour.w, own.w);
  }

  auto* past = static_cast<RankedEntryRow*>(list->create_row(200.0f, 30.0f, 2));
  list->bind_row(past, 2);
  EXPECT_EQ(past->override, 0);

  // Two entries in play but one chosen: the second row is below the count
  // and past the collected entries.
  frontend_request_set(1, 0b1);
  list->fill(nullptr);
  ASSERT_EQ(list->entries.size(), 1u);
  auto* unchosen = static_cast<RankedEntryRow*>(list->create_row(200.0f, 30.0f, 1));
  list->bind_row(unchosen, 1);
  EXPECT_EQ(unchosen->override, 0);
  ui_element_release(fresh);
  ui_element_release(past);
  ui_element_release(unchosen);
  ui_element_release(list);
}

TEST(SummaryCountTest, TheScoreCountsUpDuringTheFirstSecond) {
  const struct {
    uint64_t score;
    float t;
    uint64_t shown;
  } cases[] = {{1000, 0.0f, 0}, {1000, 0.5f, 500}, {1000, 0.999f, 999}, {1000, 1.0f, 1000},
               {1000, 7.0f, 1000}, {0, 0.5f, 0}, {0, 2.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(summary_shown_score(c.score, c.t), c.shown) << c.score << " at " << c.t;
}

TEST(SummaryPictureTest, ElevenKindsHaveAPictureTheOthersNone) {
  int with = 0;
  for (int32_t kind = -1; kind <= 18; ++kind) with += summary_field_picture(kind) != nullptr ? 1 : 0;
  for (int32_t kind : {7, 9, 12, 13, 14, 15, 16, -1, 18}) EXPECT_EQ(summary_field_picture(kind), nullptr) << kind;
  EXPECT_NE(summary_field_picture(17), nullptr);
  EXPECT_EQ(with, 11);
}

TEST_F(AfterPlayTest, TheSummaryGoesBackToTheMenuByTheMenuState) {
  const struct {
    int32_t mode;
    std::vector<int32_t> events;  // as the queue takes them
  } cases[] = {{3, {11}}, {4, {12}}, {2, {}}};
  ControllerMenuObject menu;
  menu_object = &menu;
  for (const auto& c : cases) {
    menu.mode = c.mode;
    ActionQueue* q = action_queue_get();
    action_queue_clear(q);
    action_queue_append(q, 7, -1);
    pushed().clear();
    summary_return_to_menu();
    EXPECT_EQ(pushed(), c.events) << c.mode;
    EXPECT_EQ(action_queue_count(q), 1 + int32_t(c.events.size())) << c.mode;
    EXPECT_EQ(q->entries[0].action, 20) << c.mode;
  }
}

// Back from an offline play the page follows the grid: the item grid's
// single play climbs its records and several local entries are ranked; the
// local join's grid ranks its joined users too, a single play of it shows
// its records result; the challenge and records grids
// close with the session summary, whose return re-enters them.
TEST_F(AfterPlayTest, APlaysEndOpensTheAfterPlayPageOfItsGrid) {
  namespace fc = frontend_constants;
  const struct {
    int32_t mode;
    uint32_t entries;  // the request mask
    int32_t opened;
  } cases[] = {{1, 0b1, fc::kActionScoreClimb},
               {1, 0b11, fc::kActionPlayResults},
               {2, 0b1, fc::kActionResultTable2},
               {2, 0b11, fc::kActionPlayResults},
               {3, 0b1, fc::kActionSessionSummary},
               {4, 0b1, fc::kActionSessionSummary}};
  ControllerMenuObject menu;
  menu_object = &menu;
  for (const auto& c : cases) {
    menu.mode = c.mode;
    frontend_request_set(1, c.entries);
    ActionQueue* q = action_queue_get();
    action_queue_clear(q);
    action_queue_append(q, fc::kActionMainMenu, -1);
    menu_state_action_push();
    EXPECT_EQ(action_queue_last_action(q), c.opened) << c.mode << "/" << c.entries;
    // Reached again, the page is not pushed twice.
    const int32_t count = action_queue_count(q);
    menu_state_action_push();
    EXPECT_EQ(action_queue_count(q), count) << c.mode;
  }
  frontend_request_set(0, 0);
}

// The summary's second row is the play's kills, as its caption says.
TEST_F(AfterPlayTest, TheSummaryShowsTheSessionScoreAndCountsItUp) {
  results.final_score = 2000;
  results.points = 17;
  results.kills = 1234;
  last_play_results = std::make_unique<PlayResults>(results);
  SessionSummaryScreen* screen = summary_screen_create(nullptr);
  EXPECT_EQ(screen->score, 2000u);
  EXPECT_STREQ(ui_text_get_string(screen->score_row->right_text), "2,000");
  EXPECT_STREQ(ui_text_get_string(screen->second_row->right_text), "1,234");
  screen->update(0.25f);
  EXPECT_STREQ(ui_text_get_string(screen->score_row->right_text), "500");
  screen->update(1.0f);
  EXPECT_STREQ(ui_text_get_string(screen->score_row->right_text), "2,000");
  // Choice 109 without a selected grid item does nothing but is handled.
  EXPECT_TRUE(screen->on_item_event(screen->choice_109, 1, nullptr));
  EXPECT_FALSE(screen->on_item_event(screen, 1, nullptr));
  screen->destroy(1);
}

// The target is the next award's, as the play's HUD showed it: the targets
// stand top first.
TEST_F(AfterPlayTest, TheResultsTitleCountsTheAwardsAndAStaleRecordLeavesTheTargetOut) {
  const struct {
    uint8_t awards[3];
    int32_t count;
    const char* title;
    uint64_t target;
  } cases[] = {{{0, 0, 0}, 0, "m415", 1000}, {{0, 0, 1}, 1, "1/3 m414", 2000},
               {{0, 1, 1}, 2, "2/3 m414", 3000}, {{1, 1, 1}, 3, "3/3 m414", 3000}};
  const uint32_t targets[3] = {3000, 2000, 1000};
  for (const auto& c : cases) {
    results.tier_top = c.awards[0];
    results.tier_middle = c.awards[1];
    results.tier_low = c.awards[2];
    results.final_score = 1234567;
    last_play_results = std::make_unique<PlayResults>(results);
    EXPECT_EQ(results_award_count(last_play_results.get()), c.count);
    EXPECT_EQ(results_target_pick(c.count, targets), c.target) << c.count;
    PlayResultsScreen* screen = results_screen_create(nullptr);
    EXPECT_STREQ(ui_text_get_string(screen->title), c.title);
    EXPECT_STREQ(ui_text_get_string(screen->score_row->right_text), "1,234,567");
    // No parameter table here: the selected record is null.
    EXPECT_EQ(screen->target_row, nullptr);
    screen->destroy(1);
  }
}

// The play's records are gone by the time the results show: the ranked
// rows take the scores the results kept, the play's end keeps the players'
// sum as the score of a play of several (one player's score stays its own),
// the score stands under the total's caption and a team play adds each
// team's total.
TEST_F(AfterPlayTest, TheResultsShowTheKeptTotalOfThePlayersAndOfEachTeam) {
  const struct {
    const char* name;
    uint32_t mask;
    int32_t players;
    uint8_t teamed;
    const char* total;
    std::vector<const char*> teams;
  } cases[] = {
      {"a team match", 0b1111, 4, 1, "1,400", {"1,150", "250"}},
      {"players without teams", 0b11, 2, 0, "1,200", {}},
      {"one player", 0b1, 1, 0, "777", {}},
  };
  for (const auto& c : cases) {
    entries_with({0, 0, 0, 0});  // what the records read once the play is over
    frontend_request_set(1, c.mask);
    results = PlayResults{};
    results.final_score = 777;
    results.players = {{1000, 200, 150, 50}, {0, 1, 0, 1}, c.teamed, {1150, 250}};
    results.players.count = c.players;
    results.final_score = play_results_total(results);
    last_play_results = std::make_unique<PlayResults>(results);
    PlayResultsScreen* screen = results_screen_create(nullptr);
    ASSERT_NE(screen->ranked_list, nullptr);
    ASSERT_FALSE(screen->ranked_list->entries.empty()) << c.name;
    EXPECT_EQ(screen->ranked_list->entries[0].score, 1000) << c.name;
    EXPECT_STREQ(ui_text_get_string(screen->score_row->left_text), "m227") << c.name;
    EXPECT_STREQ(ui_text_get_string(screen->score_row->right_text), c.total) << c.name;
    EXPECT_STREQ(ui_text_get_string(screen->ranked_list->caption),
                 ("m86 (" + std::to_string(c.players) + ")").c_str())
        << c.name;
    for (size_t t = 0; t < 2; ++t) {
      if (t < c.teams.size()) {
        ASSERT_NE(screen->team_rows[t], nullptr) << c.name;
        EXPECT_STREQ(ui_text_get_string(screen->team_rows[t]->right_text), c.teams[t]) << c.name;
      } else {
        EXPECT_EQ(screen->team_rows[t], nullptr) << c.name;
      }
    }
    screen->destroy(1);
  }
}

// A team match's rows name the award each ranked player holds beside its
// slot; a player without one, or a play without awards, shows the slot alone.
TEST_F(AfterPlayTest, TheResultsRowsCarryTheAwardOfTheirPlayer) {
  const struct {
    const char* name;
    int32_t slots[4];           // the award slot each entry's player holds
    const char* rows[4];        // the rows' texts, best score first
  } cases[] = {
      {"every player an award", {10, 11, 1, 4}, {"P1  award_winner", "P2  award_taking_part", "P3  award_gentlest", "P4  award_hunter"}},
      {"two without", {-1, 3, -1, 11}, {"P1", "P2  award_idlest", "P3", "P4  award_taking_part"}},
      {"no awards", {-1, -1, -1, -1}, {"P1", "P2", "P3", "P4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entries_with({0, 0, 0, 0});
    frontend_request_set(1, 0b1111);
    results = PlayResults{};
    results.players = {{1000, 200, 150, 50}, {0, 1, 0, 1}, 1, {1150, 250}};
    for (int32_t k = 0; k < 4; ++k) results.players.award_slots[k] = c.slots[k];
    last_play_results = std::make_unique<PlayResults>(results);
    PlayResultsScreen* screen = results_screen_create(nullptr);
    RankedEntryList* list = screen->ranked_list;
    ASSERT_NE(list, nullptr);
    for (int32_t row = 0; row < 4; ++row) {
      auto* r = static_cast<RankedEntryRow*>(list->create_row(200.0f, 30.0f, row));
      list->bind_row(r, row);
      ASSERT_NE(r->composite, nullptr);
      ASSERT_NE(r->composite->name, nullptr);
      EXPECT_STREQ(ui_text_get_string(r->composite->name), c.rows[row]) << "row " << row;
      ui_element_release(r);
    }
    screen->destroy(1);
  }
}

TEST_F(AfterPlayTest, TheResultsFirstChoiceLeavesOnlyTheMenuBeforeItsEvent) {
  PlayResultsScreen* screen = results_screen_create(nullptr);
  ActionQueue* q = action_queue_get();
  action_queue_append(q, 4, -1);
  action_queue_append(q, 26, -1);
  pushed().clear();
  EXPECT_TRUE(screen->on_item_event(screen->first_item, 1, nullptr));
  // Event 23 names no action outside menu states 1 and 2: it is queued.
  EXPECT_EQ(pushed(), std::vector<int32_t>{23});
  ASSERT_EQ(action_queue_count(q), 2);
  EXPECT_EQ(q->entries[0].action, 20);
  EXPECT_EQ(q->entries[0].argument, -1);
  EXPECT_FALSE(screen->on_item_event(screen, 1, nullptr));
  screen->destroy(1);
}

// The choices are measured before they are centred; unmeasured, the list
// hung from its centre point, right of the middle and under the footer.
TEST_F(AfterPlayTest, TheResultsChoicesStandCentredAboveTheFooter) {
  PlayResultsScreen* screen = results_screen_create(nullptr);
  ASSERT_NE(screen->root, nullptr);
  const ScreenRect r = screen_rect_of(screen->root);
  EXPECT_GT(r.right - r.left, 0.0f);
  EXPECT_NEAR((r.left + r.right) * 0.5f, 640.0f, 1.0f) << rect_text(r);
  EXPECT_NEAR((r.top + r.bottom) * 0.5f, screen->root_centre_y, 1.0f) << rect_text(r);
  expect_between_bars({{"choices", screen->root}}, "play results");
  screen->destroy(1);
}

// Signed out, the own list says why it is empty; the caption under it
// stays blank rather than say it a second time.
TEST_F(AfterPlayTest, SignedOutTheResultsSayWhyTheListIsEmptyOnce) {
  message_texts[frontend_constants::kOnlineListSignedOutMessage].text[0] = 'S';
  message_texts[frontend_constants::kOnlineListSignedOutMessage].text[1] = 0;
  PlayResultsScreen* screen = results_screen_create(nullptr);
  ASSERT_NE(screen->own_list, nullptr);
  EXPECT_NE(screen->own_list->status_mode, 1);
  EXPECT_STREQ(ui_text_get_string(screen->status_caption), "");
  screen->destroy(1);
  message_texts[frontend_constants::kOnlineListSignedOutMessage].text[0] = 0;
}

class AfterPlayLayoutTest : public AfterPlayTest {
 protected:
  void SetUp() override {
    AfterPlayTest::SetUp();
    ui_setup_fonts_and_persistent_element();
    message_texts_load();
  }
  void TearDown() override {
    message_texts_reset();
    AfterPlayTest::TearDown();
  }
  UiServicesScope services_{sample_game_root()};
};

// With the sample's fonts: the summary's score stands above the ranked
// rows, clear of them.
TEST_F(AfterPlayLayoutTest, TheResultsSummaryStandsClearOfTheRankedRows) {
  entries_with({300, 200, 100, 0});
  results.final_score = 3000;
  last_play_results = std::make_unique<PlayResults>(results);
  PlayResultsScreen* screen = results_screen_create(nullptr);
  ASSERT_NE(screen->summary_stack, nullptr);
  ASSERT_NE(screen->ranked_list, nullptr);
  const ScreenRect summary = screen_rect_of(screen->summary_stack);
  const ScreenRect rows = screen_rect_of(screen->ranked_list->list);
  EXPECT_GT(summary.bottom - summary.top, 0.0f);
  EXPECT_FALSE(rects_meet(summary, rows)) << rect_text(summary) << " over " << rect_text(rows);
  EXPECT_LE(summary.bottom, rows.top);
  screen->destroy(1);
}

// With the sample's fonts: the frame's title, the summary's title and the
// ranked list's caption each stand in a place of their own inside the
// frame, clear of the summary's rows and of the ranked rows.
TEST_F(AfterPlayLayoutTest, TheResultsTitlesAndCaptionStandApartInsideTheFrame) {
  entries_with({300, 200, 100, 0});
  results.final_score = 3000;
  last_play_results = std::make_unique<PlayResults>(results);
  PlayResultsScreen* screen = results_screen_create(nullptr);
  auto* label = dynamic_cast<UiFramedLabel*>(screen->summary);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(screen->ranked_list->caption, nullptr);
  const std::vector<NamedElement> titles = {{"frame title", screen->frame_label->title},
                                            {"summary title", label->title},
                                            {"ranked caption", screen->ranked_list->caption}};
  const ScreenRect frame = screen_rect_of(screen->frame_label);
  for (const NamedElement& t : titles) {
    const ScreenRect r = screen_rect_of(t.element);
    EXPECT_GT(r.right - r.left, 0.0f) << t.name;
    EXPECT_GE(r.left, frame.left) << t.name << " " << rect_text(r) << " outside " << rect_text(frame);
    EXPECT_LE(r.right, frame.right) << t.name << " " << rect_text(r) << " outside " << rect_text(frame);
  }
  std::vector<NamedElement> all = titles;
  all.push_back({"summary rows", screen->summary_stack});
  all.push_back({"ranked rows", screen->ranked_list->list});
  expect_apart(all, "four entries");
  screen->destroy(1);
}

}  // namespace
}  // namespace vantor::testing
