// The online HUD of a single-record play (the networked match): the team
// rows, the match clock with the side bars, the rival panel, one roster
// entry in the bottom row and one floating name tag per participant, the
// objective markers, the mode-7 and ratio texts, and the message feed that
// slides in with what the online services report.
#pragma once

#include <cstdint>
#include <map>

#include "ui/hud/hud_constants.h"
#include "ui/hud/play_hud.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

class UiHudBottomRow;
class UiHudCaption;
class UiHudGeneralPanel;
class UiHudRivalPanel;
class UiHudRosterEntry;
class UiImage;
class UiMessageLog;
class UiTeamRowsPanel;
class UiText;

struct UiMatchSlot {
  uint32_t participant = 0;
  UiHudRosterEntry* row = nullptr;
  UiHudCaption* name_tag = nullptr;
  int32_t last_counter = 0;
  float flash_time = 0.0f;
};

class UiMatchOverlay : public PlayHud, public UiOnlineListener {
 public:
  UiMatchOverlay();   // ui_match_overlay_construct
  ~UiMatchOverlay() override;  // ui_match_overlay_destruct: the listener leaves first
  void build() override;       // ui_hud_online_build
  void update(float dt) override;  // ui_match_overlay_update, then the name tags

  // The online services' notices: each becomes the pending message.
  void log_message(int32_t message, const UiOnlineNotice* record) override;
  void log_formatted(const UiOnlineNotice* record) override;

  UiText* mode_caption = nullptr;
  UiText* mode_value = nullptr;
  UiText* ratio_text = nullptr;
  UiText* detail_text = nullptr;
  UiImage* markers[hud_constants::kMatchMarkers] = {};
  UiElement* marker_row = nullptr;
  UiMessageLog* feed = nullptr;  // the banner
  float feed_time = 0.0f;
  uint8_t feed_shown = 0;
  UiTeamRowsPanel* team_panel = nullptr;
  UiHudGeneralPanel* clock_panel = nullptr;
  UiHudRivalPanel* rival_panel = nullptr;
  UiMatchSlot match_slots[hud_constants::kMatchSlots];
  int32_t slot_count = 0;
  UiHudBottomRow* bottom_row = nullptr;
  std::map<uint32_t, int32_t> slot_of_participant;
  char pending_message[256] = {};
};

// The UI-wide request for the fixed banner text.
extern uint8_t hud_banner_request;

UiMatchOverlay* ui_match_overlay_create();
// Message 447 with the peer's name, cut to 255 characters; the next update
// shows it.
void ui_match_overlay_on_peer_event(UiMatchOverlay* hud, const char* name);
void ui_match_overlay_update(UiMatchOverlay* hud, float dt);
void ui_match_overlay_update_ratio_texts(UiMatchOverlay* hud);
void ui_match_overlay_update_name_tags(UiMatchOverlay* hud);
// Shows the feed with a new line: the sound once the feed is in, and the
// slide rewound to the same place.
void ui_hud_online_post_message(UiMatchOverlay* hud, const char* text);
// A tag's alpha at a squared distance from the reference object.
float hud_name_tag_alpha(float distance_squared);

}  // namespace vantor
