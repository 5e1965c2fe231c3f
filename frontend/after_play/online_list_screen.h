// The base of the after-play screens that stand on the online services: a
// titled content container with the screen's own list of rows beside the
// choices, the screen joined to the online-services listeners while it
// lives, and the status of the user's online sign-in shown in the list.
// A subclass gives the summary panel (placed in the container) and the
// record of the selected item.
#pragma once

#include <cstdint>

#include "online/services/online_services.h"
#include "ui/lists/ui_list_view.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiFramedLabel;
class UiText;

// An element that builds its own texts from the finished play.
class ListPanelElement : public UiElement {
 public:
  ListPanelElement();                        // list_panel_construct
  ~ListPanelElement() override = default;    // list_panel_destruct
  // list_panel_refresh: the caption with the count of the play's players.
  virtual void refresh(const void* session);
  void layout() override;                    // list_panel_layout

  UiText* caption = nullptr;
};

class OnlineListScreen : public UiScreen, public UiListAdapter, public UiListListener, public OnlineListener {
 public:
  // online_list_screen_construct: record {1, open sound 29}.
  OnlineListScreen(void* owner, const char* descriptor);
  // online_list_screen_destruct: leaves the online-services listeners.
  ~OnlineListScreen() override;

  virtual void build();                 // online_list_screen_build
  void finish();                        // online_list_screen_finish
  void layout() override;               // online_list_screen_layout
  void update(float dt) override;       // online_list_screen_update, then the poll
  void online_update(float dt);         // online_list_screen_update
  void poll();                          // online_list_screen_poll

  // The record of the selected item (null: none), and the summary panel.
  virtual const void* selected_record() { return nullptr; }
  virtual UiElement* build_summary() { return nullptr; }

  // The screen's own list shows no rows of its own.
  void bind_row(UiValueRow* row, int32_t index) override;
  int32_t row_count() override { return 0; }
  UiValueRow* create_row(float width, float height, int32_t index) override;

  void on_refresh() override { status_dirty = 1; }
  void on_reset(uint32_t) override { status_dirty = 1; }

  UiFramedLabel* frame_label = nullptr;
  UiElement* content = nullptr;  // the content container
  UiListView* own_list = nullptr;
  UiElement* summary = nullptr;
  UiText* status_caption = nullptr;
  int32_t shown_status = -1;
  uint8_t status_dirty = 1;
  uint8_t listening = 0;
};

// The container's width and height.
void online_list_content_size(OnlineListScreen* screen, float* width, float* height);

}  // namespace vantor
