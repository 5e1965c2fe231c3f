/*
 * Runs the lobby of an online session, from taking a place among the member listeners to leaving
 * for the menu or starting the game. build() makes the three member panels, the menu and the
 * status box. After that, step() polls the session, sets which entries are enabled and drives the
 * countdown, and only the owner's machine starts that countdown or broadcasts the start. Focus
 * moves between the menu and the panels, and choosing a member row puts a pop-up in the menu's
 * place as root. Member events arrive through the listener methods and keep the list of requested
 * keys and the pop-up in step. The two modal pages share one way back to the menu.
 */
#include "frontend/online_screens/online_lobby_screen.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/session/game_session.h"
#include "core/session/roster.h"
#include "core/session/session_member.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/online_screens/constants.h"
#include "frontend/online_screens/info_dialog.h"
#include "frontend/online_screens/member_panels.h"
#include "frontend/screens/front_screen.h"
#include "game/data/data_records.h"
#include "game/play/play_item.h"
#include "online/platform/system_dialogs.h"
#include "online/platform/user_queries.h"
#include "online/services/online_services.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/animation/stage_transitions.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/elements/ui_countdown.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace osc = online_screen_constants;

namespace {

// Shared by all lobbies: the constructor raises live and created, the destructor lowers live, and
// the end of a stage leave raises left.
LobbyCounters g_counters;

UiPersistentOverlay* overlay() { return ui_overlay_get(); }

void panel_text(int32_t message) {
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_set_text(host, get_message_text(message));
}
void panel_text_clear() {
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_clear_text(host);
}

// Either pointer may be null. The pop-up has no comm_item when communications were blocked as it
// was made, and callers rely on this check instead of testing for it.
void set_item_text(UiMenuColumn* list, UiListEntry* item, int32_t message) {
  if (list != nullptr && item != nullptr) ui_list_widget_set_item_text(list, item, get_message_text(message));
}

// A null item is ignored, so entries that exist only in some cases can be passed without a test.
void enable(UiListEntry* item, bool on) {
  if (item != nullptr) ui_element_set_enabled(item, on ? 1 : 0);
}

void caption_show(MemberListPanel* panel, uint8_t show) {
  if (panel != nullptr) panel->show_caption(show);
}

// The leaving pages' common end: back to the menu through action 20.
void leave_to_menu() {
  action_queue_restart(action_queue_get(), osc::kActionMainMenu, -1);
  action_dispatch_event(&action_state, osc::kEventConnected);
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_clear_description(host);
  // The overlay is not a child of the lobby and stays behind when the lobby goes, so its countdown
  // and log have to be hidden by hand.
  if (UiPersistentOverlay* o = overlay()) {
    ui_overlay_show_countdown(o, 0);
    ui_overlay_show_log(o, 0);
  }
}

void page_row_setup(UiListRow* row, const char* body) {
  row->width = osc::kRowWidth;
  if (body != nullptr) row->row_set_text(body);
}

}  // namespace

LobbyCounters& lobby_counters() { return g_counters; }

// The session is looked up on each call and no pointer is kept. Callers test the result for null
// before using it.
GameSession* lobby_session() { return online_session_get(online_services_existing()); }

// The bytes are added as signed values and the sum wraps at 32 bits. For the bytes 2 and 0xFF the
// steps are 0 * 31 + 2 = 2, then 2 * 31 - 1 = 61. An empty key gives 0.
uint32_t player_key_hash(const UserIdBlob& key) {
  uint32_t h = 0;
  // The length is capped at the block's size, so a larger stored length cannot make the loop read
  // past the block.
  const uint32_t n = key.length <= sizeof key.block ? key.length : uint32_t(sizeof key.block);
  for (uint32_t i = 0; i < n; ++i) h = h * 31u + uint32_t(int32_t(static_cast<int8_t>(key.block[i])));
  return h;
}

// --- The pages ---

LobbyConfirmPage::LobbyConfirmPage() : UiListRow(0, 1, nullptr, osc::kRowStyle, osc::kRowY) {
  page_row_setup(this, get_message_text(osc::kMsgConfirmBody));
  ui_list_row_set_label(this, get_message_text(osc::kMsgConfirmLabel));
  ui_list_row_build(this, osc::kMsgYes, osc::kMsgNo);
}

// closing is set before the pop, because update() tests it and would otherwise cancel the same
// page again.
int32_t LobbyConfirmPage::cancel() {
  closing = 1;
  ui_modal_pop(this);
  return 1;
}

void LobbyConfirmPage::update(float dt) {
  UiListRow::update(dt);
  // on_back() applies the same lock test before it opens this page. The test here covers a lock
  // that arrives while the question is already on screen.
  GameSession* session = lobby_session();
  // A session locked for its start may no longer be left.
  if (closing == 0 && session != nullptr && session_locked(session) && session_start_flag(session) == 0) cancel();
}

// Accepting closes the page, queues the way to the menu and then ends the session. OwnerLeftNotice
// takes the same path without the last step.
int32_t LobbyConfirmPage::confirm() {
  ui_modal_close_with_sound(this);
  leave_to_menu();
  online_services_end_session(online_services_existing());
  return 1;
}

// The header routes cancel() to confirm(), so accept and back both lead to the menu and the player
// cannot return to a lobby without its session.
OwnerLeftNotice::OwnerLeftNotice() : UiListRow(1, 1, nullptr, osc::kRowStyle, osc::kRowY) {
  page_row_setup(this, nullptr);
  ui_list_row_set_label(this, get_message_text(osc::kMsgOwnerLeft));
  // Its one button takes the accept.
  ui_list_row_build(this, osc::kMsgOk, 0);
}

// The session was ended before the notice was pushed.
int32_t OwnerLeftNotice::confirm() {
  ui_modal_close_with_sound(this);
  leave_to_menu();
  return 1;
}

// --- The screen ---

OnlineLobbyScreen::OnlineLobbyScreen(int32_t argument) : FrontScreen(argument, osc::kLobbyName, 1) {
  OnlineServices* services = online_services_existing();
  if (UiPersistentOverlay* o = overlay()) {
    online_services_add_member_listener(services, &o->member_listener);
    online_services_add_member_listener(services, this);
    // The overlay's listener keeps a plain pointer to this screen and refreshes it through that
    // pointer. The destructor has to clear it before the screen is gone.
    o->member_listener.refresh_listener = this;
    ui_overlay_show_log(o, 1);
    ui_overlay_add_log_line(o, get_message_text(osc::kMsgLobbyStatus));
  } else {
    online_services_add_member_listener(services, this);
  }
  ++g_counters.live;
  ++g_counters.created;
}

OnlineLobbyScreen::~OnlineLobbyScreen() {
  if (UiPersistentOverlay* o = overlay()) {
    ui_overlay_show_log(o, 0);
    ui_overlay_show_countdown(o, 0);
    // Cleared only if it still names this screen. A lobby constructed before this one is destroyed
    // has already put itself there and must keep its place.
    if (o->member_listener.refresh_listener == this) o->member_listener.refresh_listener = nullptr;
  }
  online_services_remove_member_listener(online_services_existing(), this);
  // The status box hangs under the top root, not under the screen.
  if (status_box != nullptr) ui_element_release(status_box);
  --g_counters.live;
}

bool OnlineLobbyScreen::build() {
  FrontScreen::build();
  user_slots_send_mode(osc::kPresenceLobby);
  panel_container = new UiElement(osc::kPanelContainerName);
  add_child(panel_container);
  panel_centre = new MemberListPanelWide(this, get_message_text(osc::kMsgCentrePanel), osc::kCentreRows,
                                         osc::kPanelWidth, osc::kPanelHeight);
  panel_centre->build_children();
  panel_centre->show_caption(1);
  panel_container->add_child(panel_centre);
  const Vec4 left_tint = ui_colour_palette[osc::kLeftTintEntry];
  panel_left = new MemberListPanelTinted(this, get_message_text(osc::kMsgFirstTeam), &left_tint, osc::kSideRows,
                                         osc::kPanelWidth, osc::kPanelHeight);
  panel_left->build_children();
  panel_container->add_child(panel_left);
  const Vec4 right_tint = ui_colour_palette[osc::kRightTintEntry];
  panel_right = new MemberListPanelTinted(this, get_message_text(osc::kMsgSecondTeam), &right_tint, osc::kSideRows,
                                          osc::kPanelWidth, osc::kPanelHeight);
  panel_right->build_children();
  panel_container->add_child(panel_right);
  // Left, centre, right: the focus moves along the row.
  UiFocusTarget* left = member_panel_focus(panel_left);
  UiFocusTarget* centre = member_panel_focus(panel_centre);
  UiFocusTarget* right = member_panel_focus(panel_right);
  // Side 0 leads towards the left panel and side 1 towards the right one. The links are made in
  // both directions, and the outer sides of the two team panels get no neighbour here.
  if (centre != nullptr) {
    ui_list_view_set_neighbour(panel_centre->list_view, 0, left);
    ui_list_view_set_neighbour(panel_centre->list_view, 1, right);
  }
  if (left != nullptr) ui_list_view_set_neighbour(panel_left->list_view, 1, centre);
  if (right != nullptr) ui_list_view_set_neighbour(panel_right->list_view, 0, centre);
  // Stays null unless the mode test further down adds the entry, and step() and activate_item()
  // both check for that.
  item_start = nullptr;
  if (UiPersistentOverlay* o = overlay()) {
    // The overlay may still carry the state of an earlier countdown, so display and running flag
    // are both reset before this lobby's first step.
    ui_overlay_show_countdown(o, 0);
    o->countdown_running = 0;
  }
  UiMenuColumn* list = ui_list_widget_create(this);
  item_team = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgTeam));
  // The session's players, while a countdown runs and a team has a member:
  // their screen leaves by itself when the countdown has run out.
  item_players = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgPlayersCaption));
  enable(item_players, false);
  item_friends = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgFriends));
  item_system = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgSystem));
  if (item_team != nullptr) item_team->kind = 1;
  // The box is added to the manager's overlay, so removing the screen does not remove the box.
  // on_stage_leave_end() releases it, or the destructor if that has not happened.
  status_box = new UiFramedWidgetA(osc::kStatusBoxName, 2);
  if (UiManager* manager = ui_manager_get(); manager != nullptr && manager->overlay != nullptr) {
    manager->overlay->add_child(status_box);
  }
  status_caption = new UiText(osc::kStatusTextName);
  ui_text_set_halign(status_caption, 1);
  ui_text_set_font(status_caption, 1);
  ui_text_set_valign(status_caption, 0);
  char caption[128];
  // The copy goes through a fixed buffer, so a caption longer than 127 bytes is cut.
  std::snprintf(caption, sizeof caption, "%s", get_message_text(osc::kMsgCaption));
  caption[sizeof caption - 1] = 0;
  ui_text_set_string(status_caption, caption);
  status_box->add_child(status_caption);
  status_text = new UiText(osc::kStatusTextName);
  ui_text_set_font(status_text, 1);
  status_box->add_child(status_text);
  // The rosters are attached before the first arrange(), so the panels are laid out with their
  // members. The friends entry must exist by now, since refresh() also sets its state.
  refresh();
  arrange();
  if (GameSession* session = lobby_session()) {
    // The session's game record decides the status; a stale one shows none.
    if (const PlayItemRecord* record = play_item_find(int32_t(game_session_data_id(session)))) {
      // There are two texts only: any kind other than kGameKindA is shown with the texts of the
      // second kind.
      const bool kind_a = uint32_t(record->mode_id) == osc::kGameKindA;
      ui_text_set_string(status_text, get_message_text(kind_a ? osc::kMsgKindAStatus : osc::kMsgKindBStatus));
      UiHeaderDescription record_text;
      std::snprintf(record_text.first, sizeof record_text.first, "%s",
                    get_message_text(kind_a ? osc::kMsgKindATitle : osc::kMsgKindBTitle));
      record_text.kind = 2;
      if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_show_description(host, &record_text);
    }
    if (online_services_mode_is_2()) {
      item_start = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgStart));
      // The entry starts disabled. step() enables it once every member is idle and more than one
      // is present.
      enable(item_start, false);
      start_requested = 0;
    }
  }
  ui_screen_attach_root(this, list);
  main_list = list;
  ui_element_set_pointer_target(this, 1);
  // Measured last, because the start entry may have been added after the others.
  ui_menu_list_measure(list);
  spdlog::info("lobby: open with {} menu entries", list->count);
  return true;
}

// Called from build() and again on every step, so positions follow changes in the roster, the
// overlay and the current root. Each element is tested for null before it is placed.
void OnlineLobbyScreen::arrange() {
  ui_screen_centre_elements(this);
  float l[4] = {}, c[4] = {}, r[4] = {};
  if (panel_left != nullptr) ui_element_get_bounds(l, panel_left);
  if (panel_centre != nullptr) ui_element_get_bounds(c, panel_centre);
  if (panel_right != nullptr) ui_element_get_bounds(r, panel_right);
  // A missing panel keeps its zeroed bounds and counts as no width. With widths of 300, 400 and
  // 300 the extent is 1000, the centre panel goes to x = 300 and the right one to x = 700 inside
  // the container. The height comes from the centre panel alone.
  const float width_left = l[2] - l[0];
  const float width_centre = c[2] - c[0];
  const float extent_w = width_left + (r[2] - r[0]) + width_centre;
  const float extent_h = c[3] - c[1];
  // A failed build leaves children null: only what was built is placed.
  if (panel_container != nullptr) {
    ui_element_set_position(panel_container, osc::kCentreX - osc::kCentreFactor * extent_w,
                            osc::kCentreY - osc::kCentreFactor * extent_h, 0.0f);
  }
  for (MemberListPanel* p : {static_cast<MemberListPanel*>(panel_left), static_cast<MemberListPanel*>(panel_right),
                             static_cast<MemberListPanel*>(panel_centre)}) {
    if (p != nullptr) p->resize(osc::kPanelWidth, osc::kPanelHeight);
  }
  if (panel_right != nullptr) ui_element_set_position(panel_right, width_left + width_centre, 0.0f, 0.0f);
  if (panel_centre != nullptr) ui_element_set_position(panel_centre, width_left, 0.0f, 0.0f);
  for (MemberListPanel* p : {static_cast<MemberListPanel*>(panel_left), static_cast<MemberListPanel*>(panel_right),
                             static_cast<MemberListPanel*>(panel_centre)}) {
    if (p != nullptr) p->layout();
  }
  UiPersistentOverlay* o = overlay();
  if (status_box != nullptr && o != nullptr && o->countdown != nullptr) {
    float t[4];
    ui_element_get_bounds(t, o->countdown);
    // The status box takes the width of the countdown display and sits flush with the right edge
    // of the screen, at the height of the log. Its texts are placed relative to that width.
    const float w = t[2] - t[0];
    status_box->set_size(w, osc::kStatusBoxHeight);
    ui_element_set_position(status_box, osc::kScreenRight - w, o->log_top, 0.0f);
    if (status_text != nullptr) {
      ui_element_set_position(status_text, osc::kStatusTextX, osc::kStatusTextY, 0.0f);
      ui_text_set_line_width(status_text, w - osc::kStatusTextMargin);
    }
    if (status_caption != nullptr) {
      ui_element_set_position(status_caption, w - osc::kStatusCaptionMargin, osc::kStatusCaptionY, 0.0f);
    }
  }
  // The root is either the main menu or the member pop-up, and both are fitted here. If the root
  // is no list, the work ends with the panels and the status box.
  auto* list = dynamic_cast<UiListWidget*>(root);
  if (list == nullptr) return;
  float total = 0.0f;
  // Starting from the bound caps the result: entries that are all taller than kListFitBound still
  // give a limit based on the bound.
  float smallest = osc::kListFitBound;
  for (int32_t i = 0; i < list->count; ++i) {
    UiListEntry* entry = list->entries[i];
    if (entry == nullptr) continue;
    float rect[4];
    entry->outer_rect(rect);
    const float extent = rect[3] - rect[1];
    total += extent;
    if (extent < smallest) smallest = extent;
  }
  const float limit = osc::kListFitFactor * smallest;
  const float anchor = root_centre_y + osc::kListOffsetY;
  if (total > limit) {
    // The limit is below the total here, so the factor is less than 1. A total of 250 against a
    // limit of 200 gives 0.8. The bounds are multiplied by the same factor to centre the shrunken
    // list.
    const float s = limit / total;
    ui_element_set_scale(root, s);
    float b[4];
    ui_element_get_bounds(b, root);
    ui_element_set_position(root, osc::kCentreX - osc::kCentreFactor * s * (b[2] - b[0]),
                            anchor - osc::kCentreFactor * s * (b[3] - b[1]), 0.0f);
  } else {
    ui_element_set_centre(root, osc::kCentreX, anchor);
  }
}

// Reached from build(), from the end of the stage entry and through the overlay's listener.
// Without a session or a roster the panels keep what they had.
void OnlineLobbyScreen::refresh() {
  if (lobby_session() == nullptr) return;
  Roster* roster = session_layer_get();
  if (roster == nullptr) return;
  member_panel_attach(panel_left, roster_team0(roster));
  member_panel_attach(panel_right, session_layer_team_b(roster));
  member_panel_attach(panel_centre, session_layer_unassigned(roster));
  MemberVector members;
  roster_members(roster, &members);
  // No friends can be invited into a full session, so the entry is off while the member count
  // equals kSessionFullCount.
  enable(item_friends, members.size() != size_t(osc::kSessionFullCount));
}

// One pass settles, in this order, the layout, a departed owner, the menu entries and the
// countdown. While a countdown runs the function returns before the part that could schedule a new
// one.
void OnlineLobbyScreen::step(float) {
  arrange();
  if (item_system != nullptr) enable(item_system, voice_state_query() > 0);
  GameSession* session = lobby_session();
  if (session == nullptr) return;
  // The owner left while no lobby was listening (in play, on the results).
  if (game_session_take_owner_left(session)) {
    owner_left();
    return;
  }
  const bool all_idle = session_all_members_in_state(session, 0, 0) != 0;
  const bool owner = game_session_is_local(session);
  Roster* roster = session_layer_get();
  // The entry is touched only while all members are idle and otherwise keeps its last state. An
  // owner alone in the lobby has a count of 1 and cannot start, and start_requested keeps the
  // entry off after it was used.
  if (owner && item_start != nullptr && all_idle) {
    enable(item_start, start_requested == 0 && roster != nullptr && session_layer_member_count(roster) > 1);
  }
  UiPersistentOverlay* o = overlay();
  const bool counting = game_session_countdown_active(session);
  // The players' screen lists the teams: it has something to show once a
  // member is in one.
  const bool in_teams =
      roster != nullptr && (!roster_team0(roster)->empty() || !session_layer_team_b(roster)->empty());
  enable(item_players, counting && in_teams);
  // The countdown display runs down by itself while no lobby sets it (the
  // players' screen is up).
  if (o != nullptr) o->countdown_running = counting ? 1 : 0;
  if (counting) {
    if (o != nullptr) ui_overlay_show_countdown(o, 1);
    const float remaining = game_session_seconds_left(session);
    // Both conditions must hold. If the time is up while the teams are unbalanced, the display
    // below is updated instead and the test is made again on the next step.
    if (roster != nullptr && roster_teams_balanced(roster) && remaining == 0.0f) {
      // Only the owner broadcasts the record id, clears the deadline and halts the screen. The
      // other machines just show the starting text and wait.
      if (owner) {
        spdlog::info("lobby: the countdown ended, the session starts");
        game_session_broadcast_data_id(session);
        game_session_clear_deadline(session);
        front_screen_halt(this);
        if (o != nullptr) ui_overlay_show_countdown(o, 0);
      }
      if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_set_text(host, get_message_text(osc::kMsgStarting));
      return;
    }
    if (o != nullptr) {
      ui_overlay_set_countdown_warning(o, osc::kTimerLimit);
      ui_overlay_set_countdown_time(o, remaining);
    }
    return;
  }
  if (o != nullptr) ui_overlay_show_countdown(o, 0);
  // From here on only the owner acts: it schedules the countdown once at least two members are
  // present and all are idle.
  if (!owner) return;
  std::vector<SessionMember*> members;
  game_session_roster_members(session, &members);
  if (members.size() > 1 && all_idle) {
    spdlog::info("lobby: the countdown starts with {} members", members.size());
    session_lobby_schedule_deadline(session, 0);
  }
  if (session_start_flag(session)) session_mark_started(session);
}

// The base screen sees the input first. A pending action in the queue or a missing session makes
// the lobby ignore the rest, and the event is read only for kind 1.
bool OnlineLobbyScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (FrontScreen::handle_input(kind, event)) return true;
  if (action_queue_flag(action_queue_get())) return false;
  GameSession* session = lobby_session();
  if (session == nullptr || kind != 1) return false;
  // The pressed buttons are carried in this field, whatever its name suggests.
  const uint32_t buttons = event->reserved_word;
  if ((buttons & osc::kButtonDismiss) != 0) {
    dismiss();
    return true;
  }
  if ((buttons & osc::kButtonInfo) != 0) {
    // The information dialog is not offered over the member pop-up. Below, a kind without a dialog
    // still consumes the button, while kNoGameKind leaves it unhandled.
    if (root == member_popup && member_popup != nullptr) return false;
    const uint32_t game_kind = front_screen_online_kind();
    if (game_kind != osc::kGameKindA && game_kind != osc::kGameKindB) return game_kind != osc::kNoGameKind;
    InfoDialogRecord record;
    info_dialog_record_for_kind(&record, game_kind);
    ui_modal_push(ui_info_dialog_create(record), 0);
    return true;
  }
  // Direction buttons change the team only while the team entry is the selected one, and not once
  // the session is locked.
  if (ui_list_widget_selected_entry_of(root) != item_team || item_team == nullptr) return false;
  if (session_locked(session)) return false;
  SessionMember* local = game_session_local_member(session);
  if (local == nullptr) return false;
  const int32_t team = member_team(local);
  const bool first = (buttons & osc::kButtonTowardsFirst) != 0;
  const bool second = (buttons & osc::kButtonTowardsSecond) != 0;
  int32_t value;
  // -1 is the waiting list, 0 the first team and 1 the second. A press moves one place only: from
  // team 0, towards the second team gives -1, and a further press gives 1. Pressing beyond an end
  // is not handled.
  if (team == -1 && second) value = 1;
  else if (team == -1 && first) value = 0;
  else if (team == 0 && second) value = -1;
  else if (team == 1 && first) value = -1;
  else return false;
  member_request_team(local, value);
  sound_trigger(osc::kSoundTeamChange);
  return true;
}

bool OnlineLobbyScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (FrontScreen::on_item_event(item, kind, event)) return true;
  return activate_item(item);
}

// Main menu entries are compared with the item passed in, pop-up entries with the root's selected
// entry. The null tests matter because an absent entry would otherwise equal a null item. Friends
// and system come before the session test and work without a session.
bool OnlineLobbyScreen::activate_item(UiElement* item) {
  if (item != nullptr && item == item_friends) {
    friends_ui_show();
    return true;
  }
  if (item != nullptr && item == item_system) {
    voice_primary_user_call();
    return true;
  }
  GameSession* session = lobby_session();
  if (session == nullptr) return false;
  if (item != nullptr && item == item_players) {
    action_queue_push(action_queue_get(), frontend_constants::kActionSessionPlayers);
    return true;
  }
  if (item != nullptr && item == item_start) {
    if (game_session_is_local(session)) {
      // Only the owner can shorten the countdown. start_requested is set along with it, since
      // step() would otherwise enable the entry again.
      game_session_shorten_countdown(session);
      enable(item_start, false);
      start_requested = 1;
    }
    return false;
  }
  UiListEntry* chosen = ui_list_widget_selected_entry_of(root);
  if (chosen == nullptr) return false;
  if (chosen == request_item) {
    if (shown_member != nullptr && !session_locked(session)) {
      member_send_time_stamp(shown_member);
      // The key is copied into the list, so it stays usable after the member object is gone.
      // row_chosen() looks it up to keep the request entry off when the same player is chosen
      // again.
      requested_keys.push_back(*member_identity_block(shown_member));
      enable(request_item, false);
    }
    return true;
  }
  if (chosen == gamer_card_item) {
    if (shown_member != nullptr) show_gamer_card_ui(*member_identity_block(shown_member));
    return true;
  }
  if (chosen == comm_item && comm_item != nullptr) {
    if (shown_member != nullptr) {
      // The label names the state after the toggle.
      set_item_text(member_popup, comm_item, member_locally_muted_get(shown_member) == 0 ? osc::kMsgMuted
                                                                                          : osc::kMsgTalk);
      member_toggle_mute(shown_member);
    }
    return true;
  }
  return false;
}

bool OnlineLobbyScreen::on_back() {
  // With the pop-up as root, back returns the focus to the panels and does not ask about leaving.
  if (root != nullptr && root == member_popup) {
    dismiss();
    return true;
  }
  GameSession* session = lobby_session();
  // While the session is locked and its start flag is not yet set, back is consumed without
  // effect.
  if (session != nullptr && session_locked(session) && session_start_flag(session) == 0) return true;
  auto* page = new LobbyConfirmPage;
  page->prepare();
  ui_modal_push(page, 0);
  return true;
}

void OnlineLobbyScreen::focus_gained() {
  FrontScreen::focus_gained();
  panel_text(osc::kMsgHint);
}

void OnlineLobbyScreen::on_stage_leave_end(UiStageRef* stage) {
  ++g_counters.left;
  FrontScreen::on_stage_leave_end(stage);
  // The two texts are children of the box and go with it. All three pointers are cleared so that
  // the destructor does not release the box a second time and arrange() skips it.
  if (status_box != nullptr) {
    ui_element_release(status_box);
    status_box = nullptr;
    status_caption = nullptr;
    status_text = nullptr;
  }
}

void OnlineLobbyScreen::on_stage_enter_end(UiStageRef* stage) {
  FrontScreen::on_stage_enter_end(stage);
  // The local player's record into its member.
  if (GameSession* session = lobby_session()) session_lobby_refresh_local_entry(session);
  refresh();
}

// --- The member pop-up ---

void OnlineLobbyScreen::row_chosen(UiValueRow* row) {
  // The pop-up is created once and then reused, so its labels and enabled states are set again for
  // each chosen member. The menu is only hidden, and close_member_options() brings it back.
  GameSession* session = lobby_session();
  auto* member_row = dynamic_cast<MemberRowView*>(row);
  if (session == nullptr || member_row == nullptr) return;
  shown_member = member_row->member();
  if (shown_member == nullptr) return;
  // The focus is saved before the holder is changed, so that dismiss() can return to the panel the
  // row was chosen from.
  saved_focus = ui_focus_holder.current;
  ui_resource_ref_move(&ui_focus_holder);
  if (root != nullptr) ui_element_set_visible(root, 0);
  caption_show(panel_centre, 0);
  if (status_caption != nullptr) ui_element_set_visible(status_caption, 0);
  panel_text_clear();
  // A member already marked active gets the waiting text, both for a new pop-up and for a reused
  // one.
  const int32_t request_text = member_mark_active(shown_member) ? osc::kMsgRequestWaiting : osc::kMsgRequest;
  if (member_popup != nullptr) {
    set_item_text(member_popup, request_item, request_text);
    ui_element_set_visible(member_popup, 1);
  } else {
    member_popup = ui_list_widget_create(this);
    if (user_communications_blocked() == 0)
      comm_item = ui_list_widget_add_text_item(member_popup, get_message_text(osc::kMsgTalk));
    request_item = ui_list_widget_add_text_item(member_popup, get_message_text(request_text));
    gamer_card_item = ui_list_widget_add_text_item(member_popup, get_message_text(osc::kMsgGamerCard));
  }
  set_item_text(member_popup, comm_item, member_locally_muted_get(shown_member) ? osc::kMsgMuted : osc::kMsgTalk);
  // Neither a request nor muting applies to the player's own member, which leaves only the gamer
  // card.
  if (shown_member == game_session_local_member(session)) {
    enable(request_item, false);
    enable(comm_item, false);
  } else {
    enable(request_item, true);
    enable(comm_item, member_extra_flag(shown_member) == 0);
  }
  // This has to follow the block above, which enables the entry for every other member. A request
  // already sent, or a leaving member in mode 2, then turns it off again.
  if (key_list_contains(*member_identity_block(shown_member))) enable(request_item, false);
  else if (member_leaving(shown_member) && online_services_mode_is_2()) enable(request_item, false);
  ui_screen_replace_root(this, member_popup);
}

void OnlineLobbyScreen::back(const UiInputEvent*) { close_member_options(); }

// Used when the list is left by back and when the shown member departs. shown_member is cleared
// first, so the pop-up's entries no longer act on it. Hiding the root before showing main_list
// also works when main_list is already the root.
void OnlineLobbyScreen::close_member_options() {
  shown_member = nullptr;
  if (root != nullptr) ui_element_set_visible(root, 0);
  if (main_list != nullptr) {
    ui_screen_replace_root(this, main_list);
    ui_element_set_visible(main_list, 1);
  }
  panel_text(osc::kMsgHint);
}

void OnlineLobbyScreen::focus_left() { list_focus_gained(); }

void OnlineLobbyScreen::list_focus_gained() {
  // Any focus still held means the player is in a panel, so only the hint is removed. Without one
  // the menu, the hint and the captions come back.
  if (!ui_focus_is_none()) {
    panel_text_clear();
    return;
  }
  if (root != nullptr) ui_element_set_visible(root, 1);
  panel_text(osc::kMsgHint);
  caption_show(panel_centre, 1);
  if (status_caption != nullptr) ui_element_set_visible(status_caption, 1);
}

// Moves the focus from the menu or the pop-up into the panels and hides the current root. After a
// pop-up, a further back from the panel reaches close_member_options(), which restores the main
// menu.
void OnlineLobbyScreen::dismiss() {
  UiFocusTarget* target = saved_focus;
  // A saved panel that has since emptied gives way to one that holds rows.
  auto* saved_list = dynamic_cast<UiListInputTarget*>(target);
  // A saved target that is not a list is kept as it is. If the saved list shows 0 rows, the left
  // panel is tried, then the centre one. With none on the left and two in the centre, the centre
  // gets the focus. The right panel is the last resort and is not tested for rows.
  if (target == nullptr || (saved_list != nullptr && saved_list->list->shown_rows == 0)) {
    if (panel_left != nullptr && panel_left->row_count() > 0) target = member_panel_focus(panel_left);
    else if (panel_centre != nullptr && panel_centre->row_count() > 0) target = member_panel_focus(panel_centre);
    else target = member_panel_focus(panel_right);
  }
  if (target != nullptr) ui_focus_switch(&ui_focus_holder, target);
  panel_text_clear();
  if (root != nullptr) ui_element_set_visible(root, 0);
  caption_show(panel_centre, 0);
  if (status_caption != nullptr) ui_element_set_visible(status_caption, 0);
}

// --- Member events ---

bool OnlineLobbyScreen::key_list_contains(const UserIdBlob& key) const {
  // Keys count as equal when their hashes are equal; the bytes themselves are not compared.
  const uint32_t h = player_key_hash(key);
  for (const UserIdBlob& k : requested_keys)
    if (player_key_hash(k) == h) return true;
  return false;
}

void OnlineLobbyScreen::key_list_remove(const UserIdBlob& key) {
  const uint32_t h = player_key_hash(key);
  for (auto it = requested_keys.begin(); it != requested_keys.end(); ++it) {
    if (player_key_hash(*it) != h) continue;
    requested_keys.erase(it);
    // Returning at once removes one entry per call and avoids using the iterator that erase() has
    // invalidated.
    return;
  }
}

void OnlineLobbyScreen::member_forget(SessionMember* member) {
  if (member != nullptr) key_list_remove(*member_identity_block(member));
}

// The key is forgotten and the pop-up closed for any departing member. Only the departure of a
// remote owner goes on to end the session.
void OnlineLobbyScreen::member_departed(SessionMember* member) {
  if (member == nullptr) return;
  key_list_remove(*member_identity_block(member));
  spdlog::info("lobby: {} departed", member->display_name);
  if (member == shown_member) close_member_options();
  // The owner's member carries the host byte; this machine's own member
  // departs only when it leaves itself.
  if (member_state_byte(member) == 0 || object_is_local(&member->shared)) return;
  // The result is not needed here, as owner_left() follows in either case. step() makes the same
  // call to learn of a departure that no lobby heard of.
  if (GameSession* session = lobby_session()) game_session_take_owner_left(session);
  owner_left();
}

// The session is ended before the notice appears, so the notice only has to lead back to the menu.
void OnlineLobbyScreen::owner_left() {
  spdlog::info("lobby: the session's owner left");
  online_services_end_session(online_services_existing());
  auto* notice = new OwnerLeftNotice;
  notice->prepare();
  ui_modal_push(notice, 0);
}

// The player may send a request again: the key leaves the list, and if this member is shown, the
// entry is enabled and gets its first text back. For a member not shown only the key list changes.
void OnlineLobbyScreen::member_reset(SessionMember* member) {
  if (member == nullptr) return;
  key_list_remove(*member_identity_block(member));
  if (member == shown_member) enable(request_item, true);
  GameSession* session = lobby_session();
  if (session == nullptr || member_popup == nullptr || member == game_session_local_member(session) ||
      member != shown_member)
    return;
  set_item_text(member_popup, request_item, osc::kMsgRequest);
}

// Only the label of the shown member's pop-up changes here. The entry itself was switched off when
// the request was sent.
void OnlineLobbyScreen::member_request_changed(SessionMember* member) {
  GameSession* session = lobby_session();
  if (session == nullptr || member_popup == nullptr || member == game_session_local_member(session) ||
      member != shown_member)
    return;
  set_item_text(member_popup, request_item, osc::kMsgRequestWaiting);
}

OnlineLobbyScreen* online_lobby_create(int32_t argument) {
  return front_screen_create<OnlineLobbyScreen>(argument);
}

void online_lobby_open(int32_t argument) {
  // The new screen and its transition both go to ui_stage_show(), and no pointer to either is kept
  // here.
  UiSwingTransition* transition = ui_new_element_a();
  ui_stage_show(online_lobby_create(argument), transition);
}

}  // namespace vantor
