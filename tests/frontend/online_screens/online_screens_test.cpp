// The online screens over a game session of this process with scripted
// members: the member panels' rows, the lobby's requested keys and member
// events (the owner leaving ends in the notice and action 20), the team
// selector, the session wait's rows by match mode and their cancel, the
// kind and match mode choices, the session players' panel titles and the
// player tile grid.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/session/game_session.h"
#include "core/session/roster.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/after_play/level_progress_screen.h"
#include "frontend/after_play/outcome_tiles_screen.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_end_actions.h"
#include "frontend/online_screens/member_panels.h"
#include "frontend/online_screens/online_lobby_screen.h"
#include "frontend/online_screens/online_setup_screens.h"
#include "frontend/online_screens/player_tile_screen.h"
#include "frontend/constants.h"
#include "frontend/online_screens/session_players_screen.h"
#include "game/flow/player_table.h"
#include "online/services/online_services.h"
#include "support/session_member_fixture.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {
namespace {

// Actions that open nothing, so pushes land in the queue.
void no_screen(int32_t, int32_t) {}
// The table is built on the first call and stays at one address for the rest of the run, so the
// raw pointer given to action_table_install does not go stale between tests. Row i holds action i
// and 100 + i, so action 20 carries 120.
const std::vector<ActionRecord>& quiet_rows() {
  static const std::vector<ActionRecord> rows = [] {
    std::vector<ActionRecord> r;
    for (int32_t i = 0; i < 67; ++i) r.push_back({i, 100 + i, &no_screen});
    return r;
  }();
  return rows;
}

// Puts a fresh game session into the online services record for each test, with quiet action rows
// and an empty queue. The tests then build on it through two helpers: member() makes session
// members that the fixture owns, and keep() notes screens for deletion. Both last until TearDown,
// so a test may hold the plain pointers to its end.
class OnlineScreens : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    action_table_install(quiet_rows().data(), quiet_rows().size());
    action_queue_clear(action_queue_get());
    services = get_online_services();
    ASSERT_NE(services, nullptr);
    session = game_session_create(nullptr, 1);
    ASSERT_NE(session, nullptr);
    services->record.game_session = session;
  }
  void TearDown() override {
    // The order matters: modal rows belong to screens that are still alive here, so the modal
    // stack is emptied before the screens are deleted. The session leaves the services record
    // before it is deleted further down.
    ui_modal_clear();
    for (UiElement* e : screens) delete e;
    screens.clear();
    online_services_leave(services);
    services->record.game_session = nullptr;
    // The roster's lists hold plain member pointers, as the countdown test shows when it fills
    // team0. They are emptied before members.clear() frees what they point to.
    if (Roster* roster = session_layer_get()) {
      roster->team0.clear();
      roster->team1.clear();
      roster->waiting.clear();
    }
    members.clear();
    game_session_delete(session, 1);
    // Mode 0 and kind 18 are put back for the next test: the choices test expects to read kind 18
    // before it has chosen anything.
    online_services_set_match_mode(services, 0);
    online_game_kind_set(services, 18);
    action_queue_clear(action_queue_get());
    action_table_install(nullptr, 0);
    UiTest::TearDown();
  }
  // The second argument to loose_member is the number of members made so far, so the first gets 0
  // and the next 1. The returned pointer stays good when the vector grows, because only the
  // unique_ptrs move. A long name is cut to the field.
  SessionMember* member(uint64_t xuid, bool local, const char* name) {
    members.push_back(test::loose_member(xuid, int32_t(members.size()), local));
    SessionMember* m = members.back().get();
    std::snprintf(m->display_name, sizeof m->display_name, "%s", name);
    return m;
  }
  // Returns the screen with its own type, so a test can create and keep it in one expression. A
  // kept screen must not be deleted by the test, since TearDown deletes it.
  template <typename T>
  T* keep(T* screen) {
    screens.push_back(screen);
    return screen;
  }
  static UserIdBlob key_of(uint64_t xuid) {
    UserIdBlob k;
    // The highest byte goes first: the shift runs from 56 down to 0, so 0x0102 becomes six zero
    // bytes, then 1 and 2.
    for (int i = 0; i < 8; ++i) k.block[i] = uint8_t(xuid >> (56 - 8 * i));
    k.length = 8;
    return k;
  }

  OnlineServices* services = nullptr;
  GameSession* session = nullptr;
  std::vector<std::unique_ptr<SessionMember>> members;
  std::vector<UiElement*> screens;
};

TEST_F(OnlineScreens, AfterAnOnlineGameTheTeamsOutcomeOrTheProgressShowsBeforeAnyResult) {
  // The result mode alone picks the page here: with action 20 queued, mode 1 opens 28, and modes 2
  // and 3 both open 58.
  const struct {
    int32_t result_mode;
    int32_t opened;
  } cases[] = {{1, 28}, {2, 58}, {3, 58}};
  PlayerTable table;
  player_tiles_table_set(&table);
  for (const auto& c : cases) {
    table.result_mode = c.result_mode;
    action_queue_clear(action_queue_get());
    action_queue_append(action_queue_get(), 20, -1);
    menu_state_action_push();
    EXPECT_EQ(action_queue_last_action(action_queue_get()), c.opened) << c.result_mode;
    // Reached again, the page is not pushed twice.
    menu_state_action_push();
    EXPECT_EQ(action_queue_count(action_queue_get()), 1) << c.result_mode;
  }
  // The table is a local of this test, so the pointer to it is withdrawn before it goes out of
  // scope.
  player_tiles_table_set(nullptr);
}

// A team match's end queues event 34: the page after the game shows, and
// its leave (event 36) opens the session's lobby again.
TEST_F(OnlineScreens, ATeamMatchsEndShowsItsPageAndItsLeaveTheLobby) {
  // The real action table replaces the quiet rows, because this test looks at the screens the
  // events open and not only at the queue. TearDown removes it again.
  front_end_action_table_install();
  PlayerTable table;
  player_tiles_table_set(&table);
  // Sixty steps give a queued screen change time to finish. Without a current stage the result is
  // null, and dynamic_cast of null is null, so a missing page fails its expectation instead of
  // crashing the test.
  auto shown = [&]() -> UiElement* {
    for (int i = 0; i < 60; ++i) step();
    UiStageRef* ref = ui_stage_current();
    return ref != nullptr && ref->stage != nullptr ? ref->stage->root : nullptr;
  };
  for (const int32_t result_mode : {1, 2}) {
    SCOPED_TRACE(result_mode);
    table.result_mode = result_mode;
    action_queue_clear(action_queue_get());
    action_queue_append(action_queue_get(), 20, -1);
    action_dispatch_event(&action_state, 34);
    UiElement* page = shown();
    if (result_mode == 1) EXPECT_NE(dynamic_cast<LevelProgressScreen*>(page), nullptr);
    else EXPECT_NE(dynamic_cast<OutcomeTilesScreen*>(page), nullptr);
    // Emptied so that the lobby has to come from event 36 and not from actions the first half left
    // behind.
    action_queue_clear(action_queue_get());
    action_dispatch_event(&action_state, 36);
    EXPECT_NE(dynamic_cast<OnlineLobbyScreen*>(shown()), nullptr);
  }
  player_tiles_table_set(nullptr);
}

TEST_F(OnlineScreens, MemberPanelsCountAndBindTheirListWithEmptyRowsPastIt) {
  MemberListPanelWide panel(nullptr, std::string(300, 'x').c_str(), 8, 300.0f, 320.0f);
  panel.build_children();
  // The title passed in has 300 characters and is cut to 255.
  EXPECT_EQ(std::strlen(panel.title), 255u);
  MemberVector list;
  // Every bind starts from a row that showed someone.
  SessionMember* earlier = member(99, false, "earlier");
  const struct {
    int count;
    int index;
    bool bound;
  } cases[] = {{0, 0, false}, {3, 0, true}, {3, 2, true}, {3, 3, false}, {8, 7, true}, {8, 8, false}};
  for (const auto& c : cases) {
    list.clear();
    for (int i = 0; i < c.count; ++i) list.push_back(member(100 + uint64_t(i), false, "m"));
    // The case without members attaches null, not an empty list, so the panel has to answer 0 rows
    // with no list to ask.
    member_panel_attach(&panel, c.count == 0 ? nullptr : &list);
    EXPECT_EQ(panel.row_count(), c.count);
    auto* row = static_cast<MemberRowView*>(panel.create_row(300.0f, 40.0f, c.index));
    row->entry = earlier;
    panel.bind_row(row, c.index);
    // With three members, index 2 binds list[2], while index 3 is one past the end and must
    // overwrite the earlier member with null. The list is indexed only for bound cases, so the
    // test itself never reads past its end.
    EXPECT_EQ(row->member(), c.bound ? list[size_t(c.index)] : nullptr) << c.count << " " << c.index;
    // The row came straight from create_row and was not handed to a list, so the test deletes it.
    delete row;
  }
  const Vec4 tint{0.2f, 0.4f, 0.6f, 1.0f};
  MemberListPanelTinted tinted(nullptr, "t", &tint, 4, 300.0f, 320.0f);
  tinted.build_children();
  auto* row = static_cast<MemberRowViewTinted*>(tinted.create_row(300.0f, 40.0f, 1));
  // The four tint components differ, so checking y also tells a shifted copy from a right one.
  EXPECT_FLOAT_EQ(row->tint.y, 0.4f);
  delete row;
}

TEST_F(OnlineScreens, RequestedKeysMatchByHashAndMemberEventsDropThem) {
  OnlineLobbyScreen* lobby = keep(online_lobby_create(7));
  SessionMember* b = member(0x0102, false, "b");
  SessionMember* c = member(0x0304, false, "c");
  // 0x0102 is listed twice to show that one event drops one entry. The list goes from these three
  // keys to {0x0304, 0x0102} when b is created, to {0x0102} when c's time stamp is behind, and to
  // empty when b departs.
  lobby->requested_keys = {key_of(0x0102), key_of(0x0304), key_of(0x0102)};
  EXPECT_TRUE(lobby->key_list_contains(key_of(0x0304)));
  EXPECT_FALSE(lobby->key_list_contains(key_of(0x0506)));
  // The first match only goes; the one created again forgets its request.
  lobby->member_created(b);
  ASSERT_EQ(lobby->requested_keys.size(), 2u);
  EXPECT_EQ(player_key_hash(lobby->requested_keys[1]), player_key_hash(key_of(0x0102)));
  lobby->member_time_stamp_behind(c);
  EXPECT_FALSE(lobby->key_list_contains(key_of(0x0304)));
  // A member without the owner byte only loses its key.
  lobby->member_departed(b);
  EXPECT_TRUE(lobby->requested_keys.empty());
  EXPECT_EQ(ui_modal_count(), 0);
}

// Into the panels the focus goes back to the saved panel while it shows
// rows, else to the first panel that does; closing the pop-up leaves it.
TEST_F(OnlineScreens, TheLobbysFocusReturnsToAPanelThatShowsRows) {
  OnlineLobbyScreen* lobby = keep(online_lobby_create(7));
  ASSERT_NE(lobby->panel_left, nullptr);
  UiListView* left = lobby->panel_left->list_view;
  UiListView* centre = lobby->panel_centre->list_view;
  UiListView* right = lobby->panel_right->list_view;
  MemberVector centre_members{member(0x21, false, "c")};
  member_panel_attach(lobby->panel_centre, &centre_members);
  // The row counts are written by hand, so the test decides which panels show rows: the left none,
  // the centre one, the right as each case says.
  centre->shown_rows = 1;
  left->shown_rows = 0;
  // The saved panel is the right one in both cases. With 0 rows it is passed over, and so is the
  // empty left panel, which leaves the centre. With 2 rows it gets the focus back, although the
  // centre shows a row too.
  const struct {
    uint16_t saved_rows;
    UiListView* expected;
  } cases[] = {{0, centre}, {2, right}};
  for (const auto& c : cases) {
    // Without the reset, focus left by the previous case could pass for this one's result.
    ui_focus_reset(&ui_focus_holder);
    right->shown_rows = c.saved_rows;
    lobby->saved_focus = &right->input_target;
    lobby->dismiss();
    EXPECT_EQ(ui_focus_holder.current, &c.expected->input_target) << c.saved_rows;
  }
  lobby->close_member_options();
  EXPECT_EQ(ui_focus_holder.current, &right->input_target);
  ui_focus_reset(&ui_focus_holder);
  // centre_members is a local, while the lobby lives until TearDown, so the panel lets go of the
  // list here.
  member_panel_attach(lobby->panel_centre, nullptr);
}

TEST_F(OnlineScreens, TheOwnerLeavingPushesTheNoticeWhoseAcceptReturnsToTheMenu) {
  OnlineLobbyScreen* lobby = keep(online_lobby_create(7));
  SessionMember* owner = member(0x0A, false, "owner");
  // State byte 1 marks the member as the owner. It is what turns a plain departure into the
  // notice.
  member_set_state_byte(owner, 1);
  action_queue_append(action_queue_get(), 13, -1);
  action_queue_append(action_queue_get(), 7, -1);
  lobby->member_departed(owner);
  ASSERT_EQ(ui_modal_count(), 1);
  auto* notice = dynamic_cast<OwnerLeftNotice*>(ui_modal_top());
  // Its one button accepts.
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(notice->first_button, nullptr);
  // The button is activated directly, without pad input. The accept must also take the notice off
  // the modal stack, which gives the last part of the test its count of 0 to start from.
  notice->button_activated(notice->first_button);
  EXPECT_EQ(ui_modal_count(), 0);
  ActionQueue* queue = action_queue_get();
  EXPECT_EQ(action_queue_previous_action(queue), 20);
  // The accept leaves 13 as the last action, although 7 was appended after it, and 20 as the
  // previous one.
  EXPECT_EQ(action_queue_last_action(queue), 13);
  // This machine's own member leaving is no owner leaving.
  SessionMember* self = member(0x0B, true, "self");
  // The owner byte is the same as before, so being local is what must keep the notice away.
  member_set_state_byte(self, 1);
  lobby->member_departed(self);
  EXPECT_EQ(ui_modal_count(), 0);
}

// The owner's member left while no lobby listened (in play): the next
// lobby's step ends the session and tells the player, once.
TEST_F(OnlineScreens, AnOwnerWhoLeftUnheardIsToldByTheNextLobbyOnce) {
  OnlineLobbyScreen* lobby = keep(online_lobby_create(7));
  // A step before owner_left is set shows that stepping alone pushes no notice.
  lobby->step(0.0f);
  EXPECT_EQ(ui_modal_count(), 0);
  session->owner_left = 1;
  lobby->step(0.0f);
  ASSERT_EQ(ui_modal_count(), 1);
  EXPECT_NE(dynamic_cast<OwnerLeftNotice*>(ui_modal_top()), nullptr);
  EXPECT_EQ(game_session_closing(session), 1);
  // The test does not reset owner_left, so the lobby itself has to keep a further step from
  // pushing a second notice.
  lobby->step(0.0f);
  EXPECT_EQ(ui_modal_count(), 1);
}

// The players row takes the pad while a countdown runs and a team has a
// member; it posts the session players screen's action.
TEST_F(OnlineScreens, ThePlayersRowIsOpenWhileACountdownRunsWithATeam) {
  OnlineLobbyScreen* lobby = keep(online_lobby_create(7));
  ASSERT_NE(lobby->item_players, nullptr);
  Roster* roster = session_layer_get();
  ASSERT_NE(roster, nullptr);
  SessionMember* in_team = member(0x0D, false, "in team");
  const struct {
    const char* name;
    bool counting;
    bool team;
    uint8_t enabled;
  } cases[] = {{"no countdown", false, true, 0}, {"no team", true, false, 0}, {"both", true, true, 1}};
  for (const auto& c : cases) {
    // A deadline above zero stands for a running countdown, and zero for none.
    session->deadline = c.counting ? 5000.0f : 0.0f;
    // Emptied each round, so the case without a team does not inherit the member from the case
    // before it.
    roster->team0.clear();
    if (c.team) roster->team0.push_back(in_team);
    lobby->step(0.0f);
    EXPECT_EQ(ui_element_is_enabled(lobby->item_players), c.enabled) << c.name;
  }
  // The last case left the row enabled, so it is activated in the state in which a player could
  // reach it.
  lobby->activate_item(lobby->item_players);
  EXPECT_EQ(action_queue_last_action(action_queue_get()), frontend_constants::kActionSessionPlayers);
  roster->team0.clear();
  session->deadline = 0.0f;
}

TEST_F(OnlineScreens, TheTeamSelectorAsksForTheNextTeamUnlessTheSessionIsLocked) {
  OnlineLobbyScreen* lobby = keep(online_lobby_create(7));
  session->local_member = member(0x0C, true, "me");
  SoundRecorder sounds;
  // Buttons 0x20 and 0x10 are both consumed while the session is open, 0x40 is left for others,
  // and 0x20 is left too once final_phase is 1.
  const struct {
    uint32_t buttons;
    uint8_t locked;
    bool consumed;
  } cases[] = {{0x20, 0, true}, {0x10, 0, true}, {0x40, 0, false}, {0x20, 1, false}};
  for (const auto& c : cases) {
    session->final_phase = c.locked;
    UiInputEvent event{};
    event.reserved_word = c.buttons;
    SoundRecorder::clear();
    EXPECT_EQ(lobby->handle_input(1, &event), c.consumed) << c.buttons;
    // The recorder was cleared just before the input, so this asks for exactly one sound, 25, when
    // the event is consumed, and for silence otherwise.
    EXPECT_EQ(SoundRecorder::take(), c.consumed ? std::vector<uint32_t>{25} : std::vector<uint32_t>{});
  }
  session->final_phase = 0;
  // TearDown frees the members before it deletes the session, so the session must not still point
  // at one of them.
  session->local_member = nullptr;
}

TEST_F(OnlineScreens, TheSessionWaitShowsTheRowOfTheMatchModeAndItsCancelGoesBack) {
  const struct {
    uint32_t mode;
    bool cancellable;
  } cases[] = {{2, false}, {0, true}};
  for (const auto& c : cases) {
    // The mode has to be set first, because creating the screen already pushes the row that
    // depends on it: SessionJoinRow for mode 2, SessionWaitRow for mode 0.
    online_services_set_match_mode(services, c.mode);
    SessionWaitScreen* wait = keep(session_wait_screen_create(8));
    ASSERT_EQ(ui_modal_count(), 1);
    EXPECT_EQ(dynamic_cast<SessionWaitRow*>(ui_modal_top()) != nullptr, c.cancellable);
    EXPECT_EQ(dynamic_cast<SessionJoinRow*>(ui_modal_top()) != nullptr, !c.cancellable);
    // The wait text is the row's own, the label under it says to wait.
    auto* row = static_cast<UiListRow*>(ui_modal_top());
    ASSERT_NE(row->text, nullptr);
    EXPECT_STREQ(ui_text_get_string(row->text), get_message_text(c.cancellable ? 163 : 164));
    ASSERT_NE(row->label, nullptr);
    EXPECT_STREQ(ui_text_get_string(row->label), get_message_text(161));
    EXPECT_EQ(row->body, nullptr);
    EXPECT_EQ(wait->check_state_once, c.cancellable ? 1 : 0);
    EXPECT_NE(wait->row_serial, -1);
    if (c.cancellable) {
      ActionQueue* queue = action_queue_get();
      // Two actions are queued so that the cancel has somewhere to go back to: 8 goes and 13 is
      // last again.
      action_queue_append(queue, 13, -1);
      action_queue_append(queue, 8, -1);
      static_cast<SessionWaitRow*>(ui_modal_top())->cancel();
      EXPECT_EQ(ui_modal_count(), 0);
      // A row_serial of -1 means the screen has no row up, so the cancel must clear it along with
      // the modal.
      EXPECT_EQ(wait->row_serial, -1);
      EXPECT_EQ(action_queue_last_action(queue), 13);
    }
    // The row of mode 2 cannot be cancelled and is still up here. Clearing it lets the next case
    // count only its own row.
    ui_modal_clear();
  }
}

TEST_F(OnlineScreens, TheKindAndMatchModeChoicesStoreTheirValueAndMoveOn) {
  GameKindScreen* kinds = keep(game_kind_screen_create(13));
  MatchModeScreen* modes = keep(match_mode_screen_create(32));
  EXPECT_EQ(online_game_kind_get(), 18u);
  EXPECT_EQ(kinds->kind15_item->prompt, 1);
  EXPECT_EQ(kinds->kind13_item->prompt, 1);
  ActionQueue* queue = action_queue_get();
  EXPECT_TRUE(kinds->on_item_event(kinds->kind15_item, 1, nullptr));
  EXPECT_EQ(online_game_kind_get(), 15u);
  EXPECT_EQ(action_queue_last_action(queue), 8);
  EXPECT_TRUE(kinds->on_item_event(kinds->kind13_item, 1, nullptr));
  EXPECT_EQ(online_game_kind_get(), 13u);
  // The entry belongs to the other screen, so the kind screen must not take it for one of its own.
  EXPECT_FALSE(kinds->on_item_event(modes->entries[0], 1, nullptr));
  // Hosting answers unhandled, as the menu's own activation does.
  EXPECT_FALSE(modes->on_item_event(modes->entries[1], 1, nullptr));
  // Unhandled does not mean ignored: the mode is now 2 and action 10 is queued. Hosting goes first
  // because the fixture starts in mode 0, so only a mode already changed to 2 can show that the
  // other entry sets it back.
  EXPECT_EQ(online_services_mode_is_2(), 1);
  EXPECT_EQ(action_queue_last_action(queue), 10);
  EXPECT_TRUE(modes->on_item_event(modes->entries[0], 1, nullptr));
  EXPECT_EQ(online_services_mode_is_2(), 0);
  EXPECT_EQ(action_queue_last_action(queue), 9);
}

TEST_F(OnlineScreens, TheCommandListIsAColumnOfItsThreeCommandsInOrder) {
  ThreeCommandScreen* s = keep(three_command_screen_create(0));
  auto* list = dynamic_cast<UiMenuColumn*>(s->root);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 3);
  const int32_t messages[3] = {98, 99, 266};
  for (int i = 0; i < 3; ++i) {
    // The column and the screen must hold the same elements in the same order, since events are
    // matched by element.
    EXPECT_EQ(list->entries[i], s->entries[i]) << i;
    ASSERT_NE(s->entries[i]->label(), nullptr);
    EXPECT_STREQ(ui_text_get_string(s->entries[i]->label()), get_message_text(messages[i])) << i;
    EXPECT_TRUE(s->on_item_event(s->entries[i], 1, nullptr)) << i;
  }
  // The column is not one of its own commands, so an event from it stays unhandled.
  EXPECT_FALSE(s->on_item_event(list, 1, nullptr));
}

// The caption's frame is laid out behind the panels.
TEST_F(OnlineScreens, TheSessionPlayersFrameDrawsBehind) {
  SessionPlayersScreen* screen = keep(session_players_screen_create(0));
  ASSERT_NE(screen->frame, nullptr);
  EXPECT_EQ(ui_element_get_depth_offset(screen->frame), -7);
}

// Runs without the fixture: the mode and the team arrive as arguments, so no session or screen is
// needed.
TEST(SessionPlayersTitles, ThePanelsFollowTheResultModeAndTheLocalTeam) {
  const std::string first_team = get_message_text(127), second_team = get_message_text(128);
  // In mode 2 team 0 keeps the order, and in mode 3 team 1 does, while the other team swaps it.
  // Mode 1 with team 0 swaps as well, and mode 0 with team -1 does not.
  const struct {
    int32_t mode;
    int32_t team;
    bool swapped;
    bool first_names_first_team;
  } cases[] = {{2, 0, false, true}, {3, 1, false, true}, {2, 1, true, false}, {3, 0, true, false},
               {1, 0, true, false}, {0, -1, false, true}};
  for (const auto& c : cases) {
    char first[256], second[256];
    EXPECT_EQ(session_players_titles(c.mode, c.team, first, second), c.swapped) << c.mode << " " << c.team;
    const std::string a = first, b = second;
    // Searches for the team's name instead of comparing whole titles, so other words in a title do
    // not matter.
    EXPECT_NE(a.find(c.first_names_first_team ? first_team : second_team), std::string::npos) << a;
    EXPECT_NE(b.find(c.first_names_first_team ? second_team : first_team), std::string::npos) << b;
  }
}

TEST_F(OnlineScreens, TheTileGridFillsRowsOfFourAndCentresShortOnes) {
  // Slots 0, 3 and 11 make one short row, so gaps between slots leave no gaps between tiles. Nine
  // filled slots stop at 8 tiles in two full rows. Five make a full row and a centred row of one,
  // and an empty table makes no rows at all.
  const struct {
    std::vector<int> slots;
    int tiles;
    int rows;
    bool last_row_centred;
  } cases[] = {{{0, 3, 11}, 3, 1, true},
               {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, 2, false},
               {{0, 1, 2, 3, 4}, 5, 2, true},
               {{}, 0, 0, false}};
  for (const auto& c : cases) {
    PlayerTable table;
    // A negative length must not count as a player. The case with slots 0 to 8 writes 8 over it,
    // so there slot 5 is filled like the rest.
    table.identities[5].length = -1;
    for (int s : c.slots) {
      table.identities[s].length = 8;
      std::snprintf(table.names[s].name, sizeof table.names[s].name, "p%d", s);
    }
    player_tiles_table_set(&table);
    PlayerTileScreen* screen = keep(player_tile_screen_create(0));
    EXPECT_EQ(screen->tile_count, c.tiles);
    EXPECT_EQ(screen->tile_row_count, c.rows);
    if (c.rows > 0) {
      Vec4 first, last;
      ui_element_get_position(&first, screen->rows[0]);
      ui_element_get_position(&last, screen->rows[c.rows - 1]);
      // From four tiles on, the first row is full and starts at x 0. With three tiles the first
      // row is also the last one and is centred, so this check would not hold.
      if (c.tiles >= 4) {
        EXPECT_EQ(first.x, 0.0f);
      }
      EXPECT_EQ(last.x > 0.0f, c.last_row_centred) << c.tiles;
    }
    // The table ends with this round of the loop while the screen lives until TearDown, so the
    // pointer is withdrawn each time.
    player_tiles_table_set(nullptr);
  }
}

}  // namespace
}  // namespace vantor
