// After an online game: the session's players in two team panels and one
// combined list ordered by identity, a menu whose one entry leaves, and a
// member pop-up (the talk toggle and the gamer card). The screen leaves by
// itself once the persistent overlay's countdown has run out.
#pragma once

#include <cstdint>
#include <map>

#include "core/session/roster.h"
#include "frontend/screens/front_screen.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_value_row.h"

namespace vantor {

class SessionMember;
class UiFrame;
class UiFramedLabel;
class UiListEntry;
class UiMenuColumn;
class UiText;
struct UiObjectRecord;

// A team panel's row: the member's name.
class PlayerListRow : public UiValueRow {
 public:
  PlayerListRow(float width, float height, int32_t number, UiListView* list);
  void fill(const UiObjectRecord* record, uint16_t value);
  void clear_content() override;
  void set_marker_visible(uint8_t visible);

  SessionMember* member = nullptr;  // not owned
};

// The combined list's row: the position, the name, the identity and two
// counters in the headers' columns.
class SessionPlayerRow : public UiValueRow {
 public:
  SessionPlayerRow(float width, float height, int32_t number, UiListView* list);
  UiLayer* build() override;
  void fill(SessionMember* member, uint16_t number);
  void clear_content() override;

  UiText* first_value = nullptr;
  UiText* second_value = nullptr;
  SessionMember* member = nullptr;  // not owned
};

class PlayerListPanel : public UiElement, public UiListAdapter {
 public:
  PlayerListPanel(UiListListener* owner, float width, float height);
  void build_children(const char* title_text);  // player_list_panel_build
  void set_panel_size(float width, float height);  // player_list_panel_set_size
  void refit();  // the list to the title's body
  void update_bounds() override;

  int32_t row_count() override;
  UiValueRow* create_row(float width, float height, int32_t index) override;
  void bind_row(UiValueRow* row, int32_t index) override;

  UiListView* list = nullptr;
  UiFramedLabel* title = nullptr;
  UiListListener* owner;  // not owned
  const MemberVector* entries = nullptr;  // not owned
  float width;
  float height;
};

class SessionPlayersScreen : public FrontScreen, public UiListAdapter, public UiListListener {
 public:
  explicit SessionPlayersScreen(int32_t argument);
  bool build() override;
  void arrange() override;
  void step(float dt) override;
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  void leave();

  void row_chosen(UiValueRow* row) override;  // the member pop-up
  void back(const UiInputEvent* event) override;  // the pop-up closed
  void focus_left() override;  // the list left
  void members_focus();

  int32_t row_count() override;
  UiValueRow* create_row(float width, float height, int32_t index) override;
  void bind_row(UiValueRow* row, int32_t index) override;

  PlayerListPanel* first_panel = nullptr;
  PlayerListPanel* second_panel = nullptr;
  UiElement* panel_container = nullptr;
  UiFrame* frame = nullptr;
  UiText* first_text = nullptr;
  UiText* second_text = nullptr;
  UiListView* members_list = nullptr;
  UiFramedLabel* caption = nullptr;
  UiListEntry* leave_item = nullptr;
  std::map<int64_t, SessionMember*> member_map;
  UiMenuColumn* menu_list = nullptr;
  UiMenuColumn* member_popup = nullptr;
  UiListEntry* comm_item = nullptr;
  UiListEntry* gamer_card_item = nullptr;
  SessionMember* shown_member = nullptr;
  uint8_t leaving = 0;
  // Which member list each panel shows (false: the first list first).
  bool swapped = false;
};

// The panel titles by the result mode and the local member's team; true
// when the panels show the lists swapped.
bool session_players_titles(int32_t result_mode, int32_t local_team, char first[256], char second[256]);
SessionPlayersScreen* session_players_screen_create(int32_t argument);
void session_players_screen_open(int32_t argument);

}  // namespace vantor
