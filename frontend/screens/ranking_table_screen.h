// The ranking screen: one table of the online records in three views (a
// page of ranks, the ranks around the player, the player's friends, paged
// here), switched by the root list's entry; the table pages up and down,
// a chosen row opens the player's gamer card, and while the online
// services cannot deliver the table shows why.
#pragma once

#include <cstdint>

#include "frontend/model/menu_object.h"
#include "online/services/online_services.h"
#include "ui/lists/ui_list_view.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiFrame;
class UiFramedLabel;
class UiImage;
class UiListTextEntry;
class UiStack;
class UiText;

class RankingScreen : public UiScreen, public UiListAdapter, public UiListListener, public OnlineListener {
 public:
  explicit RankingScreen(int32_t argument);
  ~RankingScreen() override;  // leaves the listeners, notifications suspended

  bool build();                 // the element tree, then the current view
  void arrange();
  void update(float dt) override;
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;

  bool show_view();    // ranking_screen_show_view
  void show_status();  // ranking_screen_show_status
  // The friends view's standing line, from the friend ranking and the
  // ranked score tables once they are read; empty otherwise.
  void show_standing();
  // The requested column is in: the own entry's page, the rows or the
  // empty status.
  void take_column();

  // The table's rows.
  int32_t row_count() override;
  UiValueRow* create_row(float width, float height, int32_t index) override;
  void bind_row(UiValueRow* row, int32_t index) override;
  bool can_page_up();
  bool can_page_down();
  bool page_up();
  bool page_down();
  int32_t visible_rows() const;

  void row_chosen(UiValueRow* row) override;  // the gamer card
  void focus_left() override {}

  void on_refresh() override;                     // services_connected
  void on_result(uint8_t flag, uint32_t message) override;  // notify
  void on_reset(uint32_t argument) override;      // services_disconnected

  UiListView* table = nullptr;
  UiFramedLabel* caption_label = nullptr;
  UiStack* content_stack = nullptr;
  UiElement* hints = nullptr;  // carries the two frames
  UiFrame* upper_frame = nullptr;  // holds the page hints
  UiFrame* lower_frame = nullptr;
  UiText* page_up_hint = nullptr;
  UiText* page_down_hint = nullptr;
  UiText* standing = nullptr;
  UiListTextEntry* view_switch_entry = nullptr;
  UiImage* busy_icon = nullptr;
  int32_t view = 2;
  uint16_t page_start = 0;
  int16_t own_row = -1;
  uint8_t refresh_pending = 0;
  uint8_t status_shown = 0;
  uint8_t listening = 0;
  GridInputPause grid_paused;  // the grid behind takes no pads meanwhile
};
RankingScreen* ranking_screen_create(int32_t argument);
void ranking_screen_open(int32_t argument);

// The request parameters of a view: the descriptor's value, and the grid's
// table and selected position (else the descriptor's selection).
struct RankingRequest {
  int32_t value = 0;
  int32_t table = -1;
  int32_t position = 0;
};
RankingRequest ranking_request_params();

}  // namespace vantor
