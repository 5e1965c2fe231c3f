// The widget toolkit's game side without a game, and the base fixtures
// derive from: nothing to read, every answer 0 or absent.
#pragma once

#include "ui/toolkit/ui_game_services.h"

namespace vantor {

// Overrides each pure virtual of the interface, so it can be instantiated as the fallback
// services, and a derived fixture needs to override only the calls it cares about. The flags and
// the icon word that have a default body in the interface are inherited from there. Queries that
// answer false or a zero count leave their output parameters untouched, so a caller may read those
// only after a positive answer.
class AbsentUiGameServices : public UiGameServices {
 public:
  // There is no return value to signal absence, so all four edges are written; n is ignored and
  // each rectangle has zero width and height.
  void screen_rect(int32_t n, float out[4]) override {
    for (int i = 0; i < 4; ++i) out[i] = 0.0f;
  }
  uint8_t display_flag() override { return 0; }
  uint32_t mode_word() override { return 0; }
  // Time advanced by this step stands still, and the value must not be used as a divisor.
  float step_length() override { return 0.0f; }
  uint8_t pointer_mode() override { return 0; }
  // Overwrites the whole event, so a caller that reuses one object keeps no held input from an
  // earlier update.
  void input_event_read(FrontEndInput* event) override { *event = FrontEndInput{}; }
  // Returns the last level stored, not a constant: after a set of 0.5 this answers 0.5.
  float panel_fade_level() override { return fade_; }
  void panel_fade_level_set(float level) override { fade_ = level; }
  void friend_ranking_step() override {}
  uint8_t play_is_suspended() override { return 0; }
  uint8_t play_phase_is_zero_or_three() override { return 0; }
  void image_registry_frame_hook() override {}
  void model_views_draw_layer(int32_t layer) override {}
  // The null view can be handed back to the calls below, which ignore it.
  ModelView* model_view_add(const char* model, uint8_t flag) override { return nullptr; }
  void model_view_remove(ModelView* instance) override {}
  void model_view_configure(ModelView* instance, const Mat44* world, uint8_t visible, int32_t layer) override {}
  void model_view_set_flag(ModelView* instance, uint8_t flag) override {}
  // 0 is the null handle, and the instance calls that follow accept it and do nothing.
  UiEffectHandle effect_instance_create(const char* definition, int32_t argument) override { return 0; }
  void effect_instance_release(UiEffectHandle effect) override {}
  void effect_instance_set_transform(UiEffectHandle effect, const Mat44* world) override {}
  void effect_instance_set_value(UiEffectHandle effect, float value) override {}
  void effect_instance_set_visible(UiEffectHandle effect, uint8_t visible) override {}
  void effect_instance_set_group(UiEffectHandle effect, int32_t group) override {}
  void effect_instance_set_flag(UiEffectHandle effect, uint8_t flag) override {}
  void effect_group_draw(int32_t group) override {}
  const UiEmitterData* emitter_data() override { return nullptr; }
  bool player_progress(UiPlayerProgress* out) override { return false; }
  bool footer_page_exists() override { return false; }
  UiElement* footer_page_create() override { return nullptr; }
  uint32_t flow_state_id() override { return 0; }
  uint8_t play_single_record() override { return 0; }
  int32_t local_peer_index() override { return 0; }
  // A string literal has static lifetime, so the pointer stays valid and meets the interface's
  // never-null rule.
  const char* user_display_name(int32_t user) override { return ""; }
  int64_t own_score() override { return 0; }
  int32_t own_mode5_progress() override { return 0; }
  int32_t own_team_count() override { return 0; }
  void own_rival_passed_set() override {}
  int32_t script_game_mode() override { return 0; }
  int32_t script_mode5_goal() override { return 0; }
  int32_t script_mode6_goal() override { return 0; }
  int32_t script_mode6_progress() override { return 0; }
  void end_sequence_request() override {}
  bool award_service_present() override { return false; }
  uint32_t award_threshold(int32_t tier) override { return 0; }
  uint8_t award_reached(int32_t tier) override { return 0; }
  // Writes nothing, so the caller must give both colours a value before the call.
  void params_read_colours(Vec4* a, Vec4* b) override {}
  // Resets all four words, since the caller gets no sign that there is no clock.
  void script_clock_words(UiClockWords* out) override { *out = UiClockWords{}; }
  float session_clock_seconds() override { return 0.0f; }
  int32_t side_game_enabled() override { return 0; }
  float side_share(int32_t side) override { return 0.0f; }
  void own_status_counters(int32_t out[3]) override { out[0] = out[1] = out[2] = 0; }
  // The answer is the map's size, so a loop bounded by it runs zero times and reads no entry of
  // out.
  int32_t match_participants(UiMatchParticipant* out, int32_t capacity) override { return 0; }
  int32_t own_team() override { return 0; }
  int32_t play_game_type() override { return 0; }
  // Both pointers are written without a check and must not be null.
  void team_totals(int64_t* total0, int64_t* total1) override { *total0 = *total1 = 0; }
  int32_t team_member_count(int32_t team) override { return 0; }
  int64_t own_second_total() override { return 0; }
  bool own_ratio(UiRatioRecord* out) override { return false; }
  int32_t objective_teams(int32_t* out, int32_t capacity) override { return 0; }
  bool tracked_target(UiTrackedTarget* out) override { return false; }
  bool scripted_entity_values(float* fraction, int32_t* stages_left) override { return false; }
  uint32_t frontend_request_value() override { return 0; }
  bool user_record_exists(int32_t user) override { return false; }
  int32_t play_entry_count() override { return 0; }
  bool play_entry_view(int32_t index, UiPlayEntryView* out) override { return false; }
  bool profile_entry_selected() override { return false; }
  bool rival_record_find(int64_t score, UiRivalRecord* out) override { return false; }
  float layout_float() override { return 0.0f; }
  uint8_t script_target_labels_flag() override { return 0; }
  uint8_t script_totals_flag() override { return 0; }
  bool target_find_lowest(Vec4* position, int32_t* team) override { return false; }
  int32_t play_team_total(int32_t team) override { return 0; }
  // Neither output is written and nothing is returned, so the values the caller put there remain.
  void own_record_label(int32_t* value, Vec4* colour) override {}
  // -1 means no user; 0 would name the first user slot.
  int32_t active_user_index() override { return -1; }
  bool tips_shown_mask(int32_t user, uint32_t* mask) override { return false; }
  void tips_shown_mask_set(int32_t user, uint32_t mask) override {}
  void record_save_pending(int32_t user) override {}
  int32_t counter_record_count() override { return 0; }
  bool counter_record(int32_t user, int32_t index, uint32_t* first, uint32_t* second) override { return false; }
  // The listener is neither stored nor told, so whoever waits for a picture must cope with none
  // arriving, and cancel has nothing to undo.
  void gamer_picture_request(const UserIdItem& item, PictureListener* listener) override {}
  void gamer_picture_cancel(PictureListener* listener) override {}
  void list_row_input_hook(UiElement* row, int32_t kind, const FrontEndInput* event) override {}
  void frontend_notice_dismissed() override {}
  void game_flow_notice_dismissed() override {}
  // Keeps no list, so removing a listener that was never added is harmless here.
  void online_listener_add(UiOnlineListener* listener) override {}
  void online_listener_remove(UiOnlineListener* listener) override {}
  void catalogue_request_range(int32_t list, int32_t first, int32_t count, int32_t a, int32_t b) override {}
  void catalogue_request_query(int32_t list, int32_t count, int32_t a, int32_t b) override {}
  void catalogue_request_friends(int32_t list, int32_t a, int32_t b) override {}
  // Stays false after any request, so code that polls for a result keeps waiting while this
  // instance is installed.
  bool catalogue_result_ready() override { return false; }
  const CatalogueResultList* catalogue_result() override { return nullptr; }
  bool online_member_ready() override { return false; }
  bool online_member_list_not_empty() override { return false; }
  bool grid_selected_item(UiGridItem* out) override { return false; }
  bool menu_grid_item_anchor(Mat44* out) override { return false; }
  // Identity rather than zeros keeps projection usable: the point (1, 2, 3, 1) comes out unchanged
  // with w still 1, where a zero matrix would give w 0 and break the perspective divide.
  void front_end_view_projection(Mat44* out) override { mat44_identity(out); }
  int32_t menu_mode_value() override { return 0; }
  int64_t own_item_score(int32_t item) override { return 0; }
  uint64_t net_time_now() override { return 0; }
  // Ignores the stamp, so a wait for a positive elapsed time does not end.
  float net_time_elapsed(uint64_t stamp) override { return 0.0f; }
  void progress_key_seen(const void* key) override {}
  void catalogue_selection_flag_clear() override {}

 private:
  // The only state in the class. It lives as long as the instance, so the shared fallback keeps
  // its level while other services are installed and shows it again once null restores it.
  float fade_ = 0.0f;
};

}  // namespace vantor
