// What the in-play HUD reads of the game flow, the play and the online
// record catalogue; the title's widget-toolkit services derive from it.
#pragma once

#include "ui/toolkit/ui_game_services.h"

namespace vantor {

class TitleHudGameServices : public UiGameServices {
 public:
  uint32_t flow_state_id() override;
  uint8_t play_single_record() override;
  int32_t local_peer_index() override;
  const char* user_display_name(int32_t user) override;
  int64_t own_score() override;
  int32_t own_mode5_progress() override;
  int32_t own_team_count() override;
  void own_rival_passed_set() override;
  int32_t script_game_mode() override;
  int32_t script_mode5_goal() override;
  int32_t script_mode6_goal() override;
  int32_t script_mode6_progress() override;
  void end_sequence_request() override;
  bool award_service_present() override;
  uint32_t award_threshold(int32_t tier) override;
  uint8_t award_reached(int32_t tier) override;
  bool profile_entry_selected() override;
  bool rival_record_find(int64_t score, UiRivalRecord* out) override;
  void friend_ranking_step() override;
  float layout_float() override;
  uint8_t script_target_labels_flag() override;
  uint8_t script_totals_flag() override;
  bool target_find_lowest(Vec4* position, int32_t* team) override;
  int32_t play_team_total(int32_t team) override;
  void own_record_label(int32_t* value, Vec4* colour) override;
  void script_clock_words(UiClockWords* out) override;
  float session_clock_seconds() override;
  int32_t side_game_enabled() override;
  float side_share(int32_t side) override;
  void own_status_counters(int32_t out[3]) override;
  int32_t match_participants(UiMatchParticipant* out, int32_t capacity) override;
  int32_t own_team() override;
  int32_t play_game_type() override;
  void team_totals(int64_t* total0, int64_t* total1) override;
  int32_t team_member_count(int32_t team) override;
  int64_t own_second_total() override;
  void params_read_colours(Vec4* a, Vec4* b) override;
  uint32_t frontend_request_value() override;
  bool user_record_exists(int32_t user) override;
  int32_t play_entry_count() override;
  // The scripted entity is the tracked target: its stage's strength left.
  bool tracked_target(UiTrackedTarget* out) override;
  // The capture zones are the objectives: their owning sides in list order.
  int32_t objective_teams(int32_t* out, int32_t capacity) override;
  // The own record's meter while the play is in its flagged mode.
  bool own_ratio(UiRatioRecord* out) override;
  bool scripted_entity_values(float* fraction, int32_t* stages_left) override;
  bool play_entry_view(int32_t index, UiPlayEntryView* out) override;

  // The list rows' input reaches the game flow's hook through the play
  // rules slot; the play notice's dismissal the front end and game flow.
  void list_row_input_hook(UiElement* row, int32_t kind, const FrontEndInput* event) override;
  void frontend_notice_dismissed() override;
  void game_flow_notice_dismissed() override;
  // The emitter entry of the shared parameter block, while it and its
  // effect resolve.
  const UiEmitterData* emitter_data() override;
  // The toolkit's listeners join the online services' listeners through an
  // adapter each: the connection and disconnection carry the active user's
  // shown name, a notice its message's text.
  void online_listener_add(UiOnlineListener* listener) override;
  void online_listener_remove(UiOnlineListener* listener) override;
};

// Takes every toolkit listener out of the online services' listeners (the
// start-up table's exit thunk).
void title_online_listeners_release();

}  // namespace vantor
