// The lobby of an online game session: the session's members in three
// panels (the two teams and the waiting list), a menu with the team
// selector, the friends and system rows and, when hosting, the start row; a
// pop-up of actions for one chosen member; the kind's information dialog;
// the owner's start countdown, and while it runs the row of the session's
// players screen. It learns of member events as one of the
// online services' member listeners and asks before the player leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objects/callback_list.h"
#include "frontend/screens/front_screen.h"
#include "platform/system/user_slot.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/lists/ui_list_view.h"
#include "ui/widgets/ui_list_row.h"

namespace vantor {

class GameSession;
class MemberListPanel;
class MemberListPanelTinted;
class MemberListPanelWide;
class SessionMember;
class UiFramedWidgetA;
class UiListEntry;
class UiMenuColumn;
class UiText;

// Asked before the player leaves the lobby; yes leaves the session.
class LobbyConfirmPage : public UiListRow {
 public:
  LobbyConfirmPage();
  int32_t confirm() override;  // the accept
  int32_t cancel() override;
  void update(float dt) override;

  uint8_t closing = 0;
};

// Told after the session's owner left and the session was ended.
class OwnerLeftNotice : public UiListRow {
 public:
  OwnerLeftNotice();
  int32_t confirm() override;
  int32_t cancel() override { return confirm(); }
};

class OnlineLobbyScreen : public FrontScreen,
                          public UiListListener,
                          public LobbyRefreshListener,
                          public LobbyServiceListener {
 public:
  explicit OnlineLobbyScreen(int32_t argument);  // lobby_construct
  ~OnlineLobbyScreen() override;                 // lobby_destruct

  bool build() override;   // lobby_build
  void arrange() override;  // lobby_layout
  void step(float dt) override;  // lobby_step
  void dismiss() override;  // lobby_restore_focus
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // lobby_handle_input
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;  // lobby_back
  void focus_gained() override;  // lobby_show_hint
  void on_stage_leave_end(UiStageRef* stage) override;  // lobby_leave_layer
  void on_stage_enter_end(UiStageRef* stage) override;  // lobby_layer_refresh

  // lobby_activate_item.
  bool activate_item(UiElement* item);
  // The list listener: a member row chosen, the list left by back, the
  // focus gone back to the menu.
  void row_chosen(UiValueRow* row) override;  // lobby_show_member_options
  void back(const UiInputEvent* event) override;  // lobby_close_member_options
  void focus_left() override;  // lobby_list_focus_gained
  void close_member_options();
  void list_focus_gained();

  void refresh() override;  // lobby_refresh

  // Member events: a member made again forgets its request; one whose
  // request timer ran out is reset; one whose request was posted shows it.
  void member_created(SessionMember* member) override { member_forget(member); }
  void member_departed(SessionMember* member) override;
  void member_time_stamp_behind(SessionMember* member) override { member_reset(member); }
  void member_request_posted(SessionMember* member) override { member_request_changed(member); }
  void member_forget(SessionMember* member);  // lobby_member_forget
  void member_reset(SessionMember* member);  // lobby_member_reset
  void member_request_changed(SessionMember* member);  // lobby_member_request_changed
  // The departed owner's end: the session ended and the notice pushed.
  void owner_left();

  // The requested-key list.
  bool key_list_contains(const UserIdBlob& key) const;
  void key_list_remove(const UserIdBlob& key);

  MemberListPanelTinted* panel_left = nullptr;
  MemberListPanelTinted* panel_right = nullptr;
  MemberListPanelWide* panel_centre = nullptr;
  UiElement* panel_container = nullptr;
  UiMenuColumn* main_list = nullptr;
  UiMenuColumn* member_popup = nullptr;
  UiListEntry* item_team = nullptr;
  UiListEntry* item_players = nullptr;
  UiListEntry* item_friends = nullptr;
  UiListEntry* item_system = nullptr;
  UiListEntry* item_start = nullptr;
  UiListEntry* comm_item = nullptr;
  UiListEntry* request_item = nullptr;
  UiListEntry* gamer_card_item = nullptr;
  SessionMember* shown_member = nullptr;
  uint8_t start_requested = 0;
  UiFramedWidgetA* status_box = nullptr;
  UiText* status_caption = nullptr;
  UiText* status_text = nullptr;
  std::vector<UserIdBlob> requested_keys;
  UiFocusTarget* saved_focus = nullptr;
};

// The class counters: live lobbies, lobbies made, layer leaves.
struct LobbyCounters {
  int32_t live = 0;
  int32_t created = 0;
  int32_t left = 0;
};
LobbyCounters& lobby_counters();

// The lobby's key hash: h * 31 + signed byte over the key's length.
uint32_t player_key_hash(const UserIdBlob& key);
OnlineLobbyScreen* online_lobby_create(int32_t argument);
void online_lobby_open(int32_t argument);
// The current game session, null without one.
GameSession* lobby_session();

}  // namespace vantor
