#include "frontend/online_screens/online_setup_screens.h"

#include <spdlog/spdlog.h>

#include "core/session/game_session.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/flow/action_table.h"
#include "frontend/online_screens/constants.h"
#include "frontend/online_screens/info_dialog.h"
#include "frontend/screens/online_notice.h"
#include "frontend/screens/screen_pattern.h"
#include "game/flow/state_requests.h"
#include "online/platform/system_dialogs.h"
#include "online/platform/user_queries.h"
#include "online/services/online_services.h"
#include "ui/animation/stage_transitions.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace osc = online_screen_constants;

namespace {

// A wait row (its body is the row's own text): the label and, when given,
// the cancel button.
void wait_row_setup(UiListRow* row, int32_t button) {
  row->width = osc::kRowWidth;
  ui_list_row_set_label(row, get_message_text(osc::kMsgPleaseWait));
  if (button != 0) ui_list_row_build(row, 0, button);
}

int64_t push_row(UiListRow* row) {
  row->prepare();
  ui_modal_push(row, 1);
  return int64_t(ui_element_get_serial(row));
}

void pop_serial(int64_t* serial) {
  if (*serial == -1) return;
  ui_modal_pop_by_serial(uint32_t(*serial));
  *serial = -1;
}

void panel_text_clear() {
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_clear_text(host);
}

}  // namespace

// --- Connect ---

ConnectWaitRow::ConnectWaitRow(OnlineConnectScreen* owner_)
    : UiListRow(0, 1, get_message_text(osc::kMsgConnecting), osc::kRowStyle, osc::kRowY), owner(owner_) {
  wait_row_setup(this, osc::kMsgCancel);
}

int32_t ConnectWaitRow::cancel() {
  spdlog::info("online: connection cancelled");
  OnlineServices* services = get_online_services();
  online_services_disconnect(services);
  online_services_set_link_status(services, 0);
  if (owner != nullptr) {
    owner->dismiss();
    owner->wait_row_serial = -1;
  }
  ui_modal_pop(this);
  ActionQueue* queue = action_queue_get();
  if (action_queue_previous_action(queue) == osc::kActionMainMenu) {
    action_queue_back(queue);
  } else {
    action_queue_clear(queue);
    action_dispatch_event(&action_state, osc::kEventMainMenu);
  }
  return 1;
}

OnlineConnectScreen::OnlineConnectScreen(int32_t argument) : FrontScreen(argument, osc::kConnectName, 0) {
  net_time_now(&opened);
}

OnlineConnectScreen::~OnlineConnectScreen() { pop_serial(&wait_row_serial); }

bool OnlineConnectScreen::build() {
  OnlineServices* services = get_online_services();
  online_game_kind_set(services, osc::kNoGameKind);
  FrontScreen::build();
  online_services_set_modes(services, 0, 1);
  online_notice_preset_menu();
  wait_row_serial = push_row(new ConnectWaitRow(this));
  selected_table_set(-1);
  spdlog::info("online: connecting");
  return true;
}

void OnlineConnectScreen::step(float) {
  if (stopped != 0) return;
  OnlineServices* services = online_services_existing();
  if (online_services_net_ready(services) == 0) return;
  // The wait row stays at least a second.
  if (!(net_time_elapsed(&opened) > osc::kConnectDelay)) return;
  if (user_lacks_multiplayer_privilege() != 0) return;
  pop_serial(&wait_row_serial);
  front_screen_halt(this);
  action_queue_restart(action_queue_get(), osc::kActionMainMenu, -1);
  spdlog::info("online: connected");
  action_dispatch_event(&action_state, services->link_status != 0 ? osc::kEventSessionWait : osc::kEventConnected);
  if (user_communications_blocked() != 0) {
    auto* row = new UiListRow(0, 1, nullptr, osc::kRowStyle, osc::kRowY);
    row->width = osc::kRowWidth;
    row->row_set_text(get_message_text(osc::kMsgBlockedBody));
    row->row_set_title(get_message_text(osc::kMsgBlockedTitle));
    ui_list_row_build(row, osc::kMsgOk, 0);
    row->prepare();
    ui_modal_push(row, 1);
  }
}

OnlineConnectScreen* connect_screen_create(int32_t argument) {
  return front_screen_create<OnlineConnectScreen>(argument);
}
void connect_screen_open(int32_t argument) {
  UiBlinkTransition* transition = ui_new_element_b();
  ui_stage_show(connect_screen_create(argument), transition);
}

// --- Session wait ---

SessionWaitRow::SessionWaitRow(SessionWaitScreen* owner_)
    : UiListRow(0, 1, get_message_text(osc::kMsgSearching), osc::kRowStyle, osc::kRowY), owner(owner_) {
  wait_row_setup(this, osc::kMsgCancel);
}

int32_t SessionWaitRow::cancel() {
  online_services_cancel_session(get_online_services());
  ui_modal_pop(this);
  if (owner != nullptr) owner->forget_row();
  return 1;
}

SessionJoinRow::SessionJoinRow(SessionWaitScreen* owner_)
    : UiListRow(1, 1, get_message_text(osc::kMsgCreating), osc::kRowStyle, osc::kRowY), owner(owner_) {
  wait_row_setup(this, 0);
}

SessionWaitScreen::SessionWaitScreen(int32_t argument) : FrontScreen(argument, osc::kSessionWaitName, 1) {}

SessionWaitScreen::~SessionWaitScreen() { pop_serial(&row_serial); }

void SessionWaitScreen::show_row(UiListRow* row) { row_serial = push_row(row); }

bool SessionWaitScreen::build() {
  FrontScreen::build();
  const uint8_t started = online_services_begin_session(get_online_services());
  if (started == 1) {
    show_row(new SessionJoinRow(this));
    join_row_shown = 1;
  } else {
    show_row(new SessionWaitRow(this));
    check_state_once = 1;
  }
  online_notice_preset_lobby();
  return true;
}

void SessionWaitScreen::forget_row() {
  row_serial = -1;
  on_back();
}

void SessionWaitScreen::step(float) {
  OnlineServices* services = online_services_existing();
  GameSession* session = online_session_get(services);
  if (session == nullptr) return;
  if (check_state_once != 0) {
    // Nothing was found and the session is made here: no more cancel.
    if (services->match_phase == osc::kServicesHosting && row_serial != -1) {
      pop_serial(&row_serial);
      show_row(new SessionJoinRow(this));
      join_row_shown = 1;
    }
    check_state_once = 0;
  }
  if (session_lobby_is_ready(session)) {
    spdlog::info("online: the session is ready");
    front_screen_halt(this);
    action_dispatch_event(&action_state, osc::kEventLobby);
  }
}

SessionWaitScreen* session_wait_screen_create(int32_t argument) {
  return front_screen_create<SessionWaitScreen>(argument);
}
void session_wait_screen_open(int32_t argument) {
  UiSwingTransition* transition = ui_new_element_a();
  ui_stage_show(session_wait_screen_create(argument), transition);
}

// --- Game kind ---

GameKindScreen::GameKindScreen(int32_t argument) : FrontScreen(argument, osc::kGameKindName, 0) {}

bool GameKindScreen::build() {
  FrontScreen::build();
  root_centre_y = root_centre_y * osc::kKindScreenValue;
  list = ui_list_widget_create(this);
  kind15_item = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgKindATitle));
  kind14_item = nullptr;
  kind13_item = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgKindBTitle));
  kind16_item = nullptr;
  ui_screen_attach_root(this, list);
  // Both kinds have their information behind the prompt.
  for (UiListEntry* item : {kind15_item, kind13_item})
    if (item != nullptr) item->prompt = 1;
  ui_menu_list_measure(list);
  spdlog::info("online: game kind choice open");
  return true;
}

void GameKindScreen::focus_gained() {
  FrontScreen::focus_gained();
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_set_text(host, get_message_text(osc::kMsgHint));
}

bool GameKindScreen::on_back() {
  if (!action_queue_go_back()) return false;
  panel_text_clear();
  return true;
}

bool GameKindScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (FrontScreen::handle_input(kind, event)) return true;
  if (kind != 1 || (event->reserved_word & osc::kButtonInfo) == 0) return false;
  UiListEntry* chosen = ui_list_widget_selected_entry_of(root);
  InfoDialogRecord record;
  if (chosen != nullptr && chosen == kind15_item) info_dialog_record_for_kind(&record, osc::kGameKindA);
  else if (chosen != nullptr && chosen == kind13_item) info_dialog_record_for_kind(&record, osc::kGameKindB);
  else return true;
  ui_modal_push(ui_info_dialog_create(record), 0);
  return true;
}

bool GameKindScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (FrontScreen::on_item_event(item, kind, event)) return true;
  uint32_t chosen;
  if (item == nullptr) return false;
  if (item == kind15_item) chosen = osc::kGameKindA;
  else if (item == kind14_item) chosen = osc::kGameKindC;
  else if (item == kind13_item) chosen = osc::kGameKindB;
  else if (item == kind16_item) chosen = osc::kGameKindD;
  else return false;
  online_game_kind_set(get_online_services(), chosen);
  panel_text_clear();
  spdlog::info("online: game kind {} chosen", chosen);
  action_dispatch_event(&action_state, osc::kEventSessionWait);
  return true;
}

GameKindScreen* game_kind_screen_create(int32_t argument) {
  auto* screen = new GameKindScreen(argument);
  ui_element_set_pointer_target(screen, 1);
  screen->build();
  screen->arrange();
  return screen;
}
void game_kind_screen_open(int32_t argument) {
  UiBlinkTransition* transition = ui_new_element_b();
  ui_stage_show(game_kind_screen_create(argument), transition);
}

// --- Small menus ---

PanelOnlyScreen::PanelOnlyScreen(int32_t argument) : FrontScreen(argument, osc::kPanelOnlyName, 1) {
  ui_element_set_pointer_target(this, 1);
}

// The page holds no list to take the pad: B is its only way back.
bool PanelOnlyScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (kind != kUiInputList || event == nullptr || (event->reserved_word & kUiKeyBack) == 0)
    return FrontScreen::handle_input(kind, event);
  on_back();
  return true;
}

PanelOnlyScreen* panel_only_screen_create(int32_t argument) { return front_screen_create<PanelOnlyScreen>(argument); }
void panel_only_screen_open(int32_t argument) {
  UiSwingTransition* transition = ui_new_element_a();
  ui_stage_show(panel_only_screen_create(argument), transition);
  spdlog::info("panel-only page: open");
}

MatchModeScreen::MatchModeScreen(int32_t argument) : FrontScreen(argument, osc::kMatchModeName, 0) {}

bool MatchModeScreen::build() {
  OnlineServices* services = get_online_services();
  online_game_kind_set(services, osc::kNoGameKind);
  FrontScreen::build();
  user_slots_send_mode(osc::kPresenceMenu);
  root_centre_y = root_centre_y * osc::kSmallMenuValue;
  UiMenuColumn* list = ui_list_widget_create(this);
  entries[0] = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgFind));
  entries[1] = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgHost));
  ui_screen_attach_root(this, list);
  ui_menu_list_measure(list);
  spdlog::info("online: match mode choice open");
  return true;
}

bool MatchModeScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (FrontScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr) return false;
  if (item == entries[0]) {
    action_dispatch_event(&action_state, osc::kEventMatchFind);
    online_services_set_match_mode(get_online_services(), osc::kMatchFind);
    return true;
  }
  if (item == entries[1]) {
    online_services_set_match_mode(get_online_services(), osc::kMatchHost);
    action_dispatch_event(&action_state, osc::kEventMatchHost);
    return false;
  }
  return false;
}

MatchModeScreen* match_mode_screen_create(int32_t argument) { return front_screen_create<MatchModeScreen>(argument); }
void match_mode_screen_open(int32_t argument) {
  UiBlinkTransition* transition = ui_new_element_b();
  ui_stage_show(match_mode_screen_create(argument), transition);
}

ThreeCommandScreen::ThreeCommandScreen(int32_t argument, ElementParams* record)
    : UiScreen(nullptr, osc::kThreeCommandName, record) {
  (void)argument;
}

void ThreeCommandScreen::build() {
  ui_screen_prepare(this);
  root_centre_y = root_centre_y * osc::kSmallMenuValue;
  UiMenuColumn* list = ui_list_widget_create(this);
  entries[0] = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgCommandA));
  entries[1] = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgCommandB));
  entries[2] = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgCommandC));
  params.footer_mode = osc::kPanelStyleWord;
  ui_screen_attach_root(this, list);
  ui_menu_list_measure(list);
}

bool ThreeCommandScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  static constexpr int32_t kEvents[3] = {osc::kEventCommandA, osc::kEventCommandB, osc::kEventCommandC};
  for (int i = 0; i < 3; ++i) {
    if (item == nullptr || item != entries[i]) continue;
    action_dispatch_event(&action_state, kEvents[i]);
    return true;
  }
  return false;
}

ThreeCommandScreen* three_command_screen_create(int32_t argument) {
  auto* screen = screen_from_record<ThreeCommandScreen>(1, 29, argument);
  screen->build();
  ui_screen_centre_elements(screen);
  return screen;
}

void three_command_screen_open(int32_t argument) {
  UiBlinkTransition* transition = ui_new_element_b();
  ui_stage_show(three_command_screen_create(argument), transition);
  spdlog::info("three-command list: open");
}

}  // namespace vantor
