#include "frontend/model/front_end_actions.h"

#include <array>

#include "core/text/action_queue.h"
#include "frontend/after_play/after_play_screens.h"
#include "frontend/after_play/level_progress_screen.h"
#include "frontend/after_play/outcome_tiles_screen.h"
#include "frontend/after_play/score_climb_screen.h"
#include "frontend/constants.h"
#include "frontend/online_screens/online_lobby_screen.h"
#include "frontend/records/entry_choice_screens.h"
#include "frontend/records/level_records_screen.h"
#include "frontend/online_screens/online_setup_screens.h"
#include "frontend/online_screens/player_tile_screen.h"
#include "frontend/online_screens/session_players_screen.h"
#include "frontend/flow/action_table.h"
#include "frontend/economy/consumable_screen.h"
#include "frontend/economy/continue_offer_screen.h"
#include "frontend/economy/entry_shop_screen.h"
#include "frontend/economy/item_shop_screen.h"
#include "frontend/screens/front_pages.h"
#include "frontend/screens/front_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/profile_error_screen.h"
#include "frontend/screens/ranking_table_screen.h"
#include "frontend/screens/result_screens.h"
#include "frontend/screens/volume_settings_screen.h"
#include "frontend/info_screens/info_pages.h"
#include "frontend/info_screens/item_info_screens.h"
#include "frontend/menus/hold_resume_screen.h"
#include "frontend/menus/pause_lists.h"
#include "frontend/menus/profile_entry_list_screen.h"
#include "frontend/selection/selection_dialogs.h"
#include "frontend/selection/social_hub_screen.h"
#include "frontend/join/local_join_screen.h"
#include "frontend/info_screens/scrolling_document_screen.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_object.h"
#include "frontend/settings/block_menu.h"
#include "frontend/settings/option_layout_screen.h"
#include "frontend/settings/options_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "frontend/settings/slider_settings_screen.h"
#include "frontend/settings/slot_list_screen.h"
#include "frontend/start_screens/start_screens.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {
FrontNavigation g_last;

// The shops' carousels stand in the scene in front of the drum, as the main
// menu's does: the raised cells of the grid's item view, behind the item
// play screen the shops are opened from, would cover them. The item play
// screen, opened again on the way back, has the grid's view again.
uint32_t g_view_under_shop = 0;

void shop_view_enter() {
  if (menu_scene == nullptr || menu_scene->mode == uint32_t(fc::kShopSceneMode)) return;
  g_view_under_shop = menu_scene->mode;
  front_mode_switch(menu_scene, fc::kShopSceneMode);
}

void shop_view_leave() {
  if (menu_scene != nullptr && g_view_under_shop != 0 && menu_scene->mode == uint32_t(fc::kShopSceneMode))
    front_mode_switch(menu_scene, int32_t(g_view_under_shop));
  g_view_under_shop = 0;
}

void shop_view_forget() { g_view_under_shop = 0; }

void navigate(int32_t action, int32_t flag) {
  g_last.action = action;
  g_last.flag = flag;
}

// Forwards opens the screen; a step back to it opens it again. The main
// menu stands in front of the default scene.
void open_main_menu(int32_t action, int32_t) {
  scene_reset_action(action);
  shop_view_forget();
  main_menu_open(0);
}
void open_plain_page(int32_t action, int32_t) { plain_page_open(action); }
void open_grid_details(int32_t action, int32_t) { grid_details_open(action); }
void open_level_detail(int32_t action, int32_t) { level_detail_open(action); }
void open_item_play(int32_t action, int32_t) {
  shop_view_leave();
  item_play_screen_open(action);
}
// Going forwards, the grid the item came from takes over again and its page
// is queued under this entry, for the screen's step back to open.
void item_play_back(int32_t, int32_t flag) {
  if (flag == 0) return;
  uint8_t dropped = 0;
  action_table_invoke(&action_state, menu_object != nullptr && menu_object->mode == 2 ? 4 : 3, &dropped);
  ActionQueue* queue = action_queue_get();
  action_queue_restart(queue, fc::kActionMainMenu, -1);
  action_queue_append(queue, fc::kActionGridDetails, -1);
}
void open_pause_menu(int32_t action, int32_t) { pause_menu_open(action); }
void open_play_result(int32_t action, int32_t) { result_screen_open(action); }
void open_records_result(int32_t action, int32_t) { play_result_open(action); }
void open_score_climb(int32_t action, int32_t) { score_climb_open(action); }
void open_session_summary(int32_t action, int32_t) { summary_screen_show(action); }
void open_play_results(int32_t action, int32_t) { results_screen_show(action); }
void open_ranking(int32_t action, int32_t) { ranking_screen_open(action); }
void open_level_records(int32_t action, int32_t) { level_records_open(action); }
void open_command_menu(int32_t action, int32_t) { command_menu_open(action); }
void open_group_choice(int32_t action, int32_t) { group_choice_open(action); }
void open_grouped_entry(int32_t action, int32_t) { grouped_entry_open(action); }
void open_ten_entry(int32_t action, int32_t) { ten_entry_open(action); }
void open_five_entry(int32_t action, int32_t) { five_entry_open(action); }
void open_triple_entry(int32_t action, int32_t) { triple_entry_open(action); }
void open_level_progress(int32_t action, int32_t) { level_progress_screen_open(action); }
void open_outcome_tiles(int32_t action, int32_t) { outcome_tiles_screen_open(action); }
void open_profile_entry(int32_t action, int32_t) { entry_screen_open(action); }
void open_volume_settings(int32_t action, int32_t) { volume_screen_show(action); }
void open_settings_menu(int32_t action, int32_t) { settings_menu_open(action); }
void open_slider_settings(int32_t action, int32_t) { slider_screen_show(action); }
void open_option_layout(int32_t action, int32_t) { option_screen_open(action); }
void open_options(int32_t action, int32_t) { options_screen_open(action); }
void open_document(int32_t action, int32_t) { document_screen_show(action); }
void open_match_mode(int32_t action, int32_t) { match_mode_screen_open(action); }
void open_connect(int32_t action, int32_t) { connect_screen_open(action); }
void open_game_kind(int32_t action, int32_t) { game_kind_screen_open(action); }
void open_session_wait(int32_t action, int32_t) { session_wait_screen_open(action); }
void open_lobby(int32_t action, int32_t) { online_lobby_open(action); }
// After a team match: the teams' outcome or the player's progress.
void open_match_end(int32_t action, int32_t) {
  if (online_after_play_action() == fc::kActionOutcomeTiles) outcome_tiles_screen_open(action);
  else level_progress_screen_open(action);
}
void open_three_command(int32_t action, int32_t) { three_command_screen_open(action); }
void open_panel_only(int32_t action, int32_t) { panel_only_screen_open(action); }
void open_player_tiles(int32_t action, int32_t) { player_tile_screen_open(action); }
void open_session_players(int32_t action, int32_t) { session_players_screen_open(action); }
// The two groups of information pages open on their first page, going
// forwards only: they are dialogs over the page below.
void open_info_pages_a(int32_t, int32_t flag) {
  if (flag != 0) info_page_open_a(0);
}
void open_info_pages_b(int32_t, int32_t flag) {
  if (flag != 0) info_page_open_b(0);
}
void open_item_info(int32_t action, int32_t) { item_info_screen_show(action); }
void open_open_item_info(int32_t action, int32_t) { open_item_screen_show(action); }
void open_local_join(int32_t action, int32_t) { join_screen_open(action); }
// The block menu's panels see the pad only when no screen on the stage takes
// it first, so a plain page takes the settings menu's place.
void open_block_menu(int32_t action, int32_t) {
  plain_page_open(action);
  block_menu_start();
}
void open_continue_offer(int32_t action, int32_t) { continue_screen_open(action); }
void open_consumables(int32_t action, int32_t) { consumable_screen_open(action); }
void open_play_pause_list(int32_t action, int32_t) { play_pause_list_open(action); }
void open_short_pause_menu(int32_t action, int32_t) { short_pause_menu_open(action); }
void open_hold_to_resume(int32_t action, int32_t) { hold_resume_screen_open(action); }
// The start-up's sign-in shows its notice while the record is read, or
// while the start-up goes on without a user; the settings menu's saving row
// the notice that the game saves by itself.
void open_signed_in_notice(int32_t action, int32_t flag) { notice185_screen_show(action, flag); }
void open_no_user_notice(int32_t action, int32_t flag) { notice186_screen_show(action, flag); }
void open_saving_notice(int32_t action, int32_t flag) { notice197_screen_show(action, flag); }
void open_profile_entry_list(int32_t action, int32_t) { entry_list_screen_open(action); }
void open_social_hub(int32_t action, int32_t) { social_hub_open(action); }
// The dialogs open going forwards only: a step back finds the page below.
void open_request_dialog(int32_t, int32_t flag) {
  if (flag != 0) request_dialog_open();
}
void open_friend_dialog(int32_t, int32_t flag) {
  if (flag != 0) friend_dialog_open();
}
void open_entry_shop(int32_t action, int32_t) {
  shop_view_enter();
  entry_shop_open(action);
}
void open_item_shop(int32_t action, int32_t) {
  shop_view_enter();
  item_shop_open(action);
}
void open_slot_list(int32_t action, int32_t) { slot_list_open(action); }

ActionHandler opener_of(int32_t action) {
  if (action == fc::kActionMainMenu) return &open_main_menu;
  if (action == fc::kActionPausePage) return &open_plain_page;
  // 61 is the way back from a result to the grid.
  if (action == fc::kActionGridDetails) return &open_grid_details;
  if (action == fc::kActionGridAgain) return &open_level_detail;
  if (action == fc::kActionItemPlay) return &open_item_play;
  if (action == fc::kActionItemPlayBack) return &item_play_back;
  if (action == fc::kActionPauseMenu) return &open_pause_menu;
  // The result pages by grid kind: the item tables' count-up, the record tables' records result.
  if (action == fc::kActionPlayResult || action == fc::kActionClimbResult) return &open_play_result;
  if (action == fc::kActionScoreClimb) return &open_score_climb;
  if (action == fc::kActionSessionSummary) return &open_session_summary;
  if (action == fc::kActionPlayResults) return &open_play_results;
  // Event 5 (the chosen entry's online records) opens the ranking too.
  if (action == fc::kActionRankingScreen || action == fc::kActionEntryRecords) return &open_ranking;
  if (action == fc::kActionLevelRecords) return &open_level_records;
  // The entry choices: the command menu, the group list and the table lists.
  if (action == fc::kActionCommandMenu) return &open_command_menu;
  if (action == fc::kActionGroupChoice) return &open_group_choice;
  if (action == fc::kActionGroupedEntry) return &open_grouped_entry;
  if (action == fc::kActionTenEntry) return &open_ten_entry;
  if (action == fc::kActionFiveEntry) return &open_five_entry;
  if (action == fc::kActionTripleEntry) return &open_triple_entry;
  if (action == fc::kActionLevelProgress) return &open_level_progress;
  if (action == fc::kActionOutcomeTiles) return &open_outcome_tiles;
  if (action == fc::kActionResultTable2 || action == fc::kActionResultTable3) return &open_records_result;
  if (action == fc::kActionProfileEntry) return &open_profile_entry;
  if (action == fc::kActionVolumeSettings) return &open_volume_settings;
  if (action == fc::kActionSettingsMenu) return &open_settings_menu;
  if (action == fc::kActionSliderSettings) return &open_slider_settings;
  if (action == fc::kActionOptionLayout) return &open_option_layout;
  if (action == fc::kActionOptions) return &open_options;
  if (action == fc::kActionDocument) return &open_document;
  if (action == fc::kActionOnlineEntry) return &open_match_mode;
  if (action == fc::kActionMatchFind || action == fc::kActionMatchHost) return &open_connect;
  if (action == fc::kActionKindChoice) return &open_game_kind;
  if (action == fc::kActionSessionWait) return &open_session_wait;
  if (action == fc::kActionLobby || action == fc::kActionMatchEndLeave) return &open_lobby;
  if (action == fc::kActionMatchEnd) return &open_match_end;
  if (action == fc::kActionThreeCommand) return &open_three_command;
  if (action == fc::kActionPanelOnly) return &open_panel_only;
  if (action == fc::kActionPlayerTiles) return &open_player_tiles;
  if (action == fc::kActionSessionPlayers) return &open_session_players;
  if (action == fc::kActionInfoPagesA) return &open_info_pages_a;
  if (action == fc::kActionInfoPagesB) return &open_info_pages_b;
  if (action == fc::kActionItemInfo) return &open_item_info;
  if (action == fc::kActionOpenItemInfo) return &open_open_item_info;
  if (action == fc::kActionLocalJoin) return &open_local_join;
  if (action == fc::kActionBlockMenu) return &open_block_menu;
  // A failed play held for the continue offer.
  if (action == fc::kActionContinueOffer) return &open_continue_offer;
  // A play held at its start offers the consumables.
  if (action == fc::kActionConsumables) return &open_consumables;
  if (action == fc::kActionPlayPauseList) return &open_play_pause_list;
  if (action == fc::kActionShortPauseMenu) return &open_short_pause_menu;
  // The pause lists' two actions: the volume settings and the options.
  if (action == fc::kPauseListFirstEvent) return &open_volume_settings;
  if (action == fc::kPauseListSecondEvent) return &open_options;
  if (action == fc::kActionHoldToResume) return &open_hold_to_resume;
  if (action == fc::kActionProfileEntryList) return &open_profile_entry_list;
  if (action == fc::kActionSocialHub) return &open_social_hub;
  if (action == fc::kActionRequestDialog) return &open_request_dialog;
  if (action == fc::kActionFriendDialog) return &open_friend_dialog;
  if (action == fc::kActionEntryShop) return &open_entry_shop;
  // The entry shop goes on to the items with its own event.
  if (action == fc::kActionItemShop || action == fc::kEventEntryChosen) return &open_item_shop;
  if (action == fc::kActionSlotList) return &open_slot_list;
  if (action == fc::kActionProfileError430) return &profile_error_screen_show_430;
  if (action == fc::kActionProfileError431) return &profile_error_screen_show_431;
  if (action == fc::kActionProfileError432) return &profile_error_screen_show_432;
  if (action == fc::kEventSignedIn) return &open_signed_in_notice;
  if (action == fc::kEventNoUser) return &open_no_user_notice;
  if (action == fc::kActionSavingNotice) return &open_saving_notice;
  // The three-command list's entries.
  if (action == fc::kEventCommandVolume) return &open_volume_settings;
  if (action == fc::kEventCommandPanel) return &open_panel_only;
  if (action == fc::kEventCommandTiles) return &open_player_tiles;
  // The start-up's entry shows the start-up image while the load runs.
  if (action == fc::kActionStartupEnter) return &front_entry_screen_show;
  if (action >= fc::kActionStartupFirst && action <= fc::kActionStartupLast) return &open_plain_page;
  return &navigate;
}

// The pages the main menu and the settings menu open are titled by the
// entry that opens them: for these the message at the action's own id holds
// other words (item names, online notices) or none.
struct ActionTitle {
  int32_t action;
  int32_t message;
};
constexpr ActionTitle kMenuPageTitles[] = {
    {fc::kActionMainMenu, 102},    {fc::kActionSettingsMenu, 62}, {fc::kActionOnlineEntry, 61},
    {fc::kActionPlayPauseList, 67}, {fc::kActionDocument, fc::kMainMenuCreditsMessage},
    // The online path after the match mode: the kind choice and the
    // session wait under the online entry's word, the lobby as "In the lobby".
    {fc::kActionKindChoice, 61}, {fc::kActionSessionWait, 61}, {fc::kActionLobby, 169},
    // The challenge and records grids under the main menu's words for them.
    {fc::kActionOpenItemInfo, 59}, {fc::kActionItemInfo, 60},
    // The pause lists' volume and play style.
    {fc::kPauseListFirstEvent, 98}, {fc::kPauseListSecondEvent, 234},
    // The rows moved off the match end's events keep the titles they had.
    // The short pause list is headed by the item play's row that opens it.
    {fc::kActionShortPauseMenu, fc::kItemPlaySettingsMessage},
    {fc::kActionSocialHub, fc::kActionTitleFirstMessage + 36},
    // The lobby again after a game, under its own title.
    {fc::kActionMatchEndLeave, 169},
    // The profile entry list is headed by the entries, as their shop is
    // (its own id's message is a list's status line).
    {fc::kActionProfileEntryList, fc::kEntryShopRowMessage},
    // The items reached from the entry shop keep the item shop's title; the
    // hold-to-resume screen keeps the one it had.
    {fc::kEventEntryChosen, fc::kActionTitleFirstMessage + fc::kActionItemShop},
    {fc::kActionHoldToResume, fc::kHoldToResumeTitleMessage},
    // The way back from a result opens the grid: it keeps the grid's title
    // (its own id's message is the online wait rows' label).
    {fc::kActionGridAgain, fc::kActionTitleFirstMessage + fc::kActionGridDetails},
    // The three-command list's pages by its entries.
    {fc::kEventCommandVolume, 98}, {fc::kEventCommandPanel, 99}, {fc::kEventCommandTiles, 266},
    // The after-play pages: their own ids' messages are the first group of
    // information pages' captions.
    {fc::kActionSessionSummary, 421}, {fc::kActionPlayResults, 422}, {fc::kActionScoreClimb, 423},
    {fc::kActionRankingScreen, 424}};

int32_t title_message_of(int32_t action) {
  for (const ActionTitle& t : kMenuPageTitles)
    if (t.action == action) return t.message;
  for (const fc::SettingsMenuRow& row : fc::kSettingsMenuRows)
    if (row.action == action) return row.message;
  return fc::kActionTitleFirstMessage + action;
}

std::array<ActionRecord, fc::kActionCount> make_action_rows() {
  std::array<ActionRecord, fc::kActionCount> rows{};
  for (int32_t i = 0; i < fc::kActionCount; ++i) rows[size_t(i)] = {i, title_message_of(i), opener_of(i)};
  return rows;
}
}  // namespace

const FrontNavigation& front_navigation_last() { return g_last; }

void front_end_action_table_install() {
  static const std::array<ActionRecord, fc::kActionCount> rows = make_action_rows();
  action_table_install(rows.data(), rows.size());
}

}  // namespace vantor
