#include "frontend/online_screens/session_players_screen.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "frontend/online_screens/online_lobby_screen.h"

#include "core/session/game_session.h"
#include "core/session/session_member.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/flow/action_table.h"
#include "frontend/online_screens/constants.h"
#include "frontend/online_screens/member_panels.h"
#include "game/flow/player_table.h"
#include "online/platform/system_dialogs.h"
#include "online/services/online_services.h"
#include "ui/animation/stage_transitions.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/constants.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

namespace osc = online_screen_constants;

namespace {

void set_text(UiText* text, int32_t value) {
  if (text == nullptr) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, osc::kIntegerFormat, value);
  ui_text_set_string(text, buffer);
}

void place_content(UiValueRow* row) {
  if (row->content == nullptr) return;
  float b[4];
  ui_element_get_bounds(b, row->content);
  ui_element_set_position(row->content, 0.0f, row->height - (b[3] - b[1]) * osc::kMemberRowPlaceFactor, 0.0f);
}

// Row numbers count from 1: odd numbers take the first look.
uint8_t parity_of(int32_t number) { return uint8_t((number - 1) & 1); }

}  // namespace

// --- Rows ---

PlayerListRow::PlayerListRow(float width, float height, int32_t number, UiListView* list)
    : UiValueRow(0, osc::kPlayerRowParts, width, height, number, list) {}

void PlayerListRow::fill(const UiObjectRecord* record, uint16_t value) {
  // The value shows only in rows that have a value part.
  if ((parts & kValueRowValue) != 0 && value_text != nullptr) set_text(value_text, value);
  ui_value_row_rebuild(this, record, 0);
  if (content != nullptr) ui_element_set_visible(content, 1);
  place_content(this);
  if (frame != nullptr) style_frame(frame, parity_of(index));
}

void PlayerListRow::clear_content() {
  member = nullptr;
  if (frame != nullptr) style_frame(frame, parity_of(index));
  if (content != nullptr) ui_element_set_visible(content, 0);
}

void PlayerListRow::set_marker_visible(uint8_t visible) {
  if (marker != nullptr) ui_element_set_visible(marker, visible);
}

SessionPlayerRow::SessionPlayerRow(float width, float height, int32_t number, UiListView* list)
    : UiValueRow(1, osc::kSessionPlayerRowParts, width, height, number, list) {}

UiLayer* SessionPlayerRow::build() {
  UiLayer* layer = UiValueRow::build();
  first_value = second_value = nullptr;
  if (content == nullptr) return layer;
  for (UiText** text : {&first_value, &second_value}) {
    *text = new UiText(osc::kStatusTextName);
    ui_text_set_valign(*text, 2);
    content->add_child(*text);
  }
  return layer;
}

void SessionPlayerRow::fill(SessionMember* m, uint16_t number) {
  member = m;
  ui_value_row_set_text(this, number);
  UiObjectRecord record;
  member_record_fill(&record, m);
  ui_value_row_show_number(this, &record, int64_t(m->online_id));
  set_text(first_value, member_status_lower_get(m));
  set_text(second_value, int32_t(member_state_word(m)));
  if (first_value != nullptr) ui_element_set_centre(first_value, osc::kColumnFirstX, 0.0f);
  if (second_value != nullptr) ui_element_set_centre(second_value, osc::kColumnSecondX, 0.0f);
  if (frame != nullptr) style_frame(frame, parity_of(number));
}

void SessionPlayerRow::clear_content() {
  member = nullptr;
  ui_value_row_clear(this);
}

// --- Team panels ---

PlayerListPanel::PlayerListPanel(UiListListener* owner_, float width_, float height_)
    : UiElement(osc::kPlayerPanelName), owner(owner_), width(width_), height(height_) {}

void PlayerListPanel::build_children(const char* title_text) {
  title = new UiFramedLabel(title_text, osc::kPanelTitleFont, osc::kPanelLabelName, osc::kPanelStyle);
  add_child(title);
  list = new UiListView(this, owner, osc::kPlayerPanelRows, 0);
  title->add_child(list);
  set_panel_size(width, height);
}

void PlayerListPanel::set_panel_size(float w, float h) {
  width = w;
  height = h;
  if (title != nullptr) title->set_size(w, h);
  refit();
}

void PlayerListPanel::refit() {
  if (title == nullptr) return;
  title->layout();
  member_list_fit(list, title);
}

void PlayerListPanel::update_bounds() {
  if (title == nullptr) return;
  ui_element_bounds_from(this, title);
}

int32_t PlayerListPanel::row_count() { return entries != nullptr ? int32_t(uint16_t(entries->size())) : 0; }

UiValueRow* PlayerListPanel::create_row(float w, float h, int32_t index) {
  return ui_value_row_built(new PlayerListRow(w, h, index, list));
}

void PlayerListPanel::bind_row(UiValueRow* view, int32_t index) {
  auto* row = dynamic_cast<PlayerListRow*>(view);
  if (row == nullptr) return;
  const int32_t n = row_count();
  row->build();
  if (uint32_t(index) < uint32_t(n)) {
    SessionMember* m = (*entries)[size_t(index)];
    UiObjectRecord record;
    member_record_fill(&record, m);
    row->fill(&record, member_status_lower_get(m));
    row->member = m;
  } else {
    row->clear_content();
  }
}

// --- The screen ---

bool session_players_titles(int32_t mode, int32_t team, char first[256], char second[256]) {
  const bool swapped = (mode == 2) != (team == 0);
  if (mode == 1) {
    std::snprintf(first, 256, osc::kOneTitleFormat, get_message_text(osc::kMsgSecondTeam));
    std::snprintf(second, 256, osc::kOneTitleFormat, get_message_text(osc::kMsgFirstTeam));
  } else {
    std::snprintf(first, 256, osc::kTwoTitleFormat, get_message_text(osc::kMsgResultFirst),
                  get_message_text(swapped ? osc::kMsgSecondTeam : osc::kMsgFirstTeam));
    std::snprintf(second, 256, osc::kTwoTitleFormat, get_message_text(osc::kMsgResultSecond),
                  get_message_text(swapped ? osc::kMsgFirstTeam : osc::kMsgSecondTeam));
  }
  first[255] = second[255] = 0;
  return swapped;
}

SessionPlayersScreen::SessionPlayersScreen(int32_t argument) : FrontScreen(argument, osc::kSessionPlayersName, 1) {}

bool SessionPlayersScreen::build() {
  FrontScreen::build();
  menu_list = ui_list_widget_create(this);
  leave_item = ui_list_widget_add_text_item(menu_list, get_message_text(osc::kMsgLeave));
  ui_screen_attach_root(this, menu_list);
  ui_menu_list_measure(menu_list);
  caption = new UiFramedLabel(get_message_text(osc::kMsgPlayersCaption), osc::kPanelTitleFont, osc::kPanelLabelName,
                              osc::kPanelStyle);
  add_child(caption);
  frame = new UiFrame;
  caption->add_child(frame);
  ui_frame_set_images(frame, ui_constants::kValueRowFramePlain.names);
  const Vec4& base = ui_colour_palette[osc::kMemberRowColourEntry];
  const Vec4 colour{base.x * osc::kPlayersFrameFactor, base.y * osc::kPlayersFrameFactor,
                    base.z * osc::kPlayersFrameFactor, base.w};
  ui_frame_set_colour(frame, &colour);
  first_text = new UiText(osc::kStatusTextName);
  ui_text_set_string(first_text, get_message_text(osc::kMsgFirstHeader));
  frame->add_child(first_text);
  second_text = new UiText(osc::kStatusTextName);
  ui_text_set_string(second_text, get_message_text(osc::kMsgSecondHeader));
  frame->add_child(second_text);
  members_list = new UiListView(this, this, osc::kPlayersListRows, 0);
  caption->add_child(members_list);
  first_panel = new PlayerListPanel(this, osc::kPlayerPanelWidth, osc::kPlayerPanelHeight);
  second_panel = new PlayerListPanel(this, osc::kPlayerPanelWidth, osc::kPlayerPanelHeight);
  GameSession* session = online_session_get(online_services_existing());
  if (session == nullptr) {
    // Never attached: the screen owns them.
    delete first_panel;
    delete second_panel;
    first_panel = second_panel = nullptr;
    return true;
  }
  Roster* roster = session_layer_get();
  SessionMember* local = game_session_local_member(session);
  // No local member counts as no team, no table as neither mode 1 nor 2.
  const int32_t team = local != nullptr ? member_team(local) : -1;
  const PlayerTable* table = player_tiles_table_get();
  const int32_t mode = table != nullptr ? table->result_mode : 0;
  char first_title[256], second_title[256];
  swapped = session_players_titles(mode, team, first_title, second_title);
  first_panel->build_children(first_title);
  second_panel->build_children(second_title);
  if (roster != nullptr) {
    const MemberVector* a = roster_team0(roster);
    const MemberVector* b = session_layer_team_b(roster);
    first_panel->entries = swapped ? b : a;
    second_panel->entries = swapped ? a : b;
    for (const MemberVector* list : {a, b})
      for (SessionMember* m : *list) member_map.emplace(int64_t(m->online_id), m);
  }
  for (PlayerListPanel* p : {first_panel, second_panel})
    if (p->list != nullptr) p->list->refresh_needed = 1;
  panel_container = new UiElement(osc::kPanelContainerName);
  add_child(panel_container);
  panel_container->add_child(first_panel);
  panel_container->add_child(second_panel);
  ui_caption_show(caption, 1);
  arrange();
  members_list->refresh_needed = 1;
  spdlog::info("online: the session's players open with {} members", member_map.size());
  // Also collected into the manager's flagged list.
  ui_element_set_pointer_target(this, 1);
  return true;
}

void SessionPlayersScreen::arrange() {
  ui_screen_centre_elements(this);
  if (frame != nullptr) ui_element_set_depth_offset(frame, osc::kPlayersFrameState);
  // A build without a session made no panels: nothing of them is placed.
  float h1 = 0.0f;
  if (first_panel != nullptr && second_panel != nullptr && panel_container != nullptr) {
    first_panel->set_panel_size(osc::kPlayerPanelWidth, osc::kPlayerPanelHeight);
    second_panel->set_panel_size(osc::kPlayerPanelWidth, osc::kPlayerPanelHeight);
    float b[4];
    ui_element_get_bounds(b, first_panel);
    const float w1 = b[2] - b[0];
    h1 = b[3] - b[1];
    ui_element_set_position(panel_container, osc::kPlayersAnchorX - w1 - osc::kPlayersMarginLeft,
                            osc::kPlayersAnchorY - h1 - osc::kPlayersMarginTop, 0.0f);
    ui_element_set_position(second_panel, 0.0f, h1, 0.0f);
    first_panel->refit();
    second_panel->refit();
  }
  if (caption == nullptr) return;
  caption->set_size(osc::kPlayerPanelWidth, osc::kPlayersCaptionHeight);
  ui_element_set_position(caption, osc::kPlayersCaptionX, osc::kPlayersAnchorY - h1 - osc::kPlayersMarginTop, 0.0f);
  caption->layout();
  float hc = 0.0f;
  if (caption->header_fill != nullptr) {
    float b[4];
    ui_element_get_bounds(b, caption->header_fill);
    hc = b[3] - b[1];
  }
  if (frame != nullptr) {
    ui_frame_set_size(frame, osc::kPlayerPanelWidth, osc::kPlayersFrameHeight);
    ui_element_set_position(frame, 0.0f, hc, 0.0f);
  }
  if (first_text != nullptr) ui_element_set_centre(first_text, osc::kColumnFirstX, osc::kColumnY);
  if (second_text != nullptr) ui_element_set_centre(second_text, osc::kColumnSecondX, osc::kColumnY);
  if (members_list != nullptr) {
    ui_clip_panel_set_size(members_list, osc::kPlayerPanelWidth,
                           osc::kPlayersCaptionHeight - hc - osc::kPlayersFrameHeight);
    ui_element_set_position(members_list, 0.0f, hc + osc::kPlayersFrameHeight, 0.0f);
  }
}

void SessionPlayersScreen::step(float) {
  arrange();
  // Out of a session (the social hub's third button) there is no lobby to
  // go on to: the screen stays until B.
  if (lobby_session() == nullptr) return;
  UiPersistentOverlay* o = ui_overlay_get();
  if (o == nullptr || ui_overlay_countdown_over(o)) leave();
}

void SessionPlayersScreen::leave() {
  if (leaving != 0) return;
  spdlog::info("online: the session's players are left");
  ActionQueue* queue = action_queue_get();
  action_queue_restart(queue, osc::kActionAfterPlayers, -1);
  frontend_header_show(queue);
  action_dispatch_event(&action_state, osc::kEventLobby);
  leaving = 1;
}

void SessionPlayersScreen::members_focus() {
  ui_focus_switch(&ui_focus_holder, members_list != nullptr ? &members_list->input_target : nullptr);
  if (root != nullptr) ui_element_set_visible(root, 0);
  if (caption != nullptr) ui_caption_show(caption, 0);
}

bool SessionPlayersScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (FrontScreen::handle_input(kind, event)) return true;
  if (action_queue_flag(action_queue_get())) return false;
  if (kind == 1 && (event->reserved_word & osc::kButtonDismiss) != 0) members_focus();
  return false;
}

bool SessionPlayersScreen::on_back() {
  if (root != nullptr && root == member_popup) {
    members_focus();
    return true;
  }
  return action_queue_go_back();
}

bool SessionPlayersScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (FrontScreen::on_item_event(item, kind, event)) return true;
  if (item != nullptr && item == leave_item) {
    leave();
    return true;
  }
  if (online_session_get(online_services_existing()) == nullptr) return false;
  UiListEntry* chosen = ui_list_widget_selected_entry_of(root);
  if (chosen == nullptr) return false;
  if (chosen == gamer_card_item) {
    if (shown_member != nullptr) show_gamer_card_ui(*member_identity_block(shown_member));
    return true;
  }
  if (chosen == comm_item) {
    if (shown_member != nullptr) {
      ui_list_widget_set_item_text(member_popup, comm_item,
                                   get_message_text(member_locally_muted_get(shown_member) == 0 ? osc::kMsgMuted
                                                                                                : osc::kMsgTalk));
      member_toggle_mute(shown_member);
    }
    return true;
  }
  return false;
}

void SessionPlayersScreen::row_chosen(UiValueRow* row) {
  SessionMember* m = nullptr;
  if (auto* r = dynamic_cast<SessionPlayerRow*>(row)) m = r->member;
  else if (auto* p = dynamic_cast<PlayerListRow*>(row)) m = p->member;
  if (m == nullptr) return;
  shown_member = m;
  ui_resource_ref_move(&ui_focus_holder);
  if (root != nullptr) ui_element_set_visible(root, 0);
  if (caption != nullptr) ui_caption_show(caption, 0);
  if (member_popup != nullptr) {
    ui_screen_replace_root(this, member_popup);
    ui_element_set_visible(member_popup, 1);
    return;
  }
  member_popup = ui_list_widget_create(this);
  comm_item = ui_list_widget_add_text_item(
      member_popup, get_message_text(member_locally_muted_get(m) ? osc::kMsgMuted : osc::kMsgTalk));
  gamer_card_item = ui_list_widget_add_text_item(member_popup, get_message_text(osc::kMsgGamerCard));
  ui_screen_replace_root(this, member_popup);
  arrange();
}

void SessionPlayersScreen::back(const UiInputEvent*) {
  if (root != nullptr) ui_element_set_visible(root, 0);
  shown_member = nullptr;
  ui_focus_reset(&ui_focus_holder);
  if (menu_list != nullptr) {
    ui_screen_replace_root(this, menu_list);
    ui_element_set_visible(menu_list, 1);
  }
}

void SessionPlayersScreen::focus_left() {
  UiPanelHost* host = ui_panel_host_get();
  if (!ui_focus_is_none()) {
    if (host != nullptr) ui_panel_host_clear_text(host);
    return;
  }
  if (root != nullptr) ui_element_set_visible(root, 1);
  if (host != nullptr) ui_panel_host_set_text(host, get_message_text(osc::kMsgHint));
  if (caption != nullptr) ui_caption_show(caption, 1);
}

int32_t SessionPlayersScreen::row_count() { return int32_t(uint16_t(member_map.size())); }

UiValueRow* SessionPlayersScreen::create_row(float w, float h, int32_t index) {
  return ui_value_row_built(new SessionPlayerRow(w, h, index, members_list));
}

void SessionPlayersScreen::bind_row(UiValueRow* view, int32_t index) {
  auto* row = dynamic_cast<SessionPlayerRow*>(view);
  if (row == nullptr) return;
  const int32_t n = row_count();
  row->build();
  if (uint32_t(index) < uint32_t(n)) {
    auto it = member_map.begin();
    std::advance(it, index);
    row->fill(it->second, uint16_t(index + 1));
  } else {
    row->clear_content();
  }
}

SessionPlayersScreen* session_players_screen_create(int32_t argument) {
  return front_screen_create<SessionPlayersScreen>(argument);
}

void session_players_screen_open(int32_t argument) {
  UiBlinkTransition* transition = ui_new_element_b();
  ui_stage_show(session_players_screen_create(argument), transition);
}

}  // namespace vantor
