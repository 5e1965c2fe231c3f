// The screens between the main menu's online entry and the lobby: the match
// mode choice, the connection to the online services behind a wait row,
// the online game kind choice and the wait for the session, each moving
// the front end on with an event; and the two other small menus.
#pragma once

#include <cstdint>

#include "frontend/screens/front_screen.h"
#include "net/core/net_basics.h"
#include "ui/widgets/ui_list_row.h"

namespace vantor {

class UiListEntry;
class UiMenuColumn;

class OnlineConnectScreen;
class SessionWaitScreen;

// The connection's wait row; its one button cancels.
class ConnectWaitRow : public UiListRow {
 public:
  explicit ConnectWaitRow(OnlineConnectScreen* owner);
  int32_t cancel() override;  // connect_wait_row_accept
  int32_t confirm() override { return cancel(); }

  OnlineConnectScreen* owner;
};

class OnlineConnectScreen : public FrontScreen {
 public:
  explicit OnlineConnectScreen(int32_t argument);
  ~OnlineConnectScreen() override;
  bool build() override;
  void step(float dt) override;
  void dismiss() override { stopped = 1; }  // connect_screen_stop

  NetTimeStamp opened = 0;
  int64_t wait_row_serial = -1;
  uint8_t stopped = 0;
};

// The session wait's rows: the cancellable search, and the hosting row
// without a button.
class SessionWaitRow : public UiListRow {
 public:
  explicit SessionWaitRow(SessionWaitScreen* owner);
  int32_t cancel() override;  // session_wait_row_cancel
  int32_t confirm() override { return cancel(); }

  SessionWaitScreen* owner;
};

class SessionJoinRow : public UiListRow {
 public:
  explicit SessionJoinRow(SessionWaitScreen* owner);
  // Nothing to cancel: the session is being made here.
  int32_t cancel() override { return 1; }

  SessionWaitScreen* owner;
};

class SessionWaitScreen : public FrontScreen {
 public:
  explicit SessionWaitScreen(int32_t argument);
  ~SessionWaitScreen() override;
  bool build() override;
  void step(float dt) override;
  // session_wait_screen_forget_row.
  void forget_row();
  void show_row(UiListRow* row);

  int64_t row_serial = -1;
  uint8_t check_state_once = 0;
  uint8_t join_row_shown = 0;
};

class GameKindScreen : public FrontScreen {
 public:
  explicit GameKindScreen(int32_t argument);
  bool build() override;
  void focus_gained() override;  // game_kind_screen_show_hint
  bool on_back() override;
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;

  UiMenuColumn* list = nullptr;
  UiListEntry* kind15_item = nullptr;
  UiListEntry* kind14_item = nullptr;
  UiListEntry* kind13_item = nullptr;
  UiListEntry* kind16_item = nullptr;
};

// Nothing but the page title and the panel: B goes back.
class PanelOnlyScreen : public FrontScreen {
 public:
  explicit PanelOnlyScreen(int32_t argument);
  void noop() override {}
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
};

class MatchModeScreen : public FrontScreen {
 public:
  explicit MatchModeScreen(int32_t argument);
  bool build() override;
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;

  UiListEntry* entries[2] = {};
};

class ThreeCommandScreen : public UiScreen {
 public:
  ThreeCommandScreen(int32_t argument, ElementParams* record);
  void build();
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;

  UiListEntry* entries[3] = {};
};

// Factories (construct, build, arrange) and openers (the factory's screen
// shown on the current stage).
OnlineConnectScreen* connect_screen_create(int32_t argument);
void connect_screen_open(int32_t argument);
SessionWaitScreen* session_wait_screen_create(int32_t argument);
void session_wait_screen_open(int32_t argument);
GameKindScreen* game_kind_screen_create(int32_t argument);
void game_kind_screen_open(int32_t argument);
PanelOnlyScreen* panel_only_screen_create(int32_t argument);
void panel_only_screen_open(int32_t argument);
MatchModeScreen* match_mode_screen_create(int32_t argument);
void match_mode_screen_open(int32_t argument);
ThreeCommandScreen* three_command_screen_create(int32_t argument);
void three_command_screen_open(int32_t argument);

}  // namespace vantor
