// What the toolkit reads of game flow and play state, behind one interface
// that the title's start-up installs (ui/ and game/ do not link each other).
// With nothing installed every call does nothing and answers 0.
#pragma once

#include <cstdint>
#include <string>

#include "core/bases/catalogue_record.h"
#include "core/bases/front_end_input.h"
#include "core/people/user_ref.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class PictureListener;
class UiElement;
// A model view of the front end's model-view list; ui/ only hands it back.
struct ModelView;
// An effect instance of the effect objects; 0 is the null handle.
using UiEffectHandle = uint32_t;

// What the second footer panel's readout and the first footer panel's counts
// read of the active player's record.
struct UiPlayerProgress {
  int64_t points = 0;        // the record's points value
  int64_t table_points = 0;  // the selected table's award points
  int64_t first_count = 0;   // the two displayed counts
  int64_t second_count = 0;
  bool threshold_present = false;  // the rank table's entry for the points
  int64_t threshold = 0;
};

// What an effect emitter posts: the effect object (a hub item style) and
// the points, three floats each.
struct UiEmitterData {
  const void* effect = nullptr;
  const float* points = nullptr;
  int32_t count = 0;
};

// A catalogue record as the HUD's rival panel shows it.
struct UiRivalRecord {
  uint8_t name[128] = {};
  int32_t name_length = 0;
  std::string text;
  uint8_t own_record = 0;  // the local player's own record
  int64_t score = 0;
};

// The script game variables' clock words.
struct UiClockWords {
  float time = 0.0f;     // the round's time
  float start = 0.0f;    // the shared start, in session-clock seconds
  float elapsed = 0.0f;  // seconds played
  float counter = 0.0f;  // the mode-4 counter
};

// A notification of the online services as the toolkit's listeners get it:
// the name it carries (a user's or a message's text), its flag and message.
struct UiOnlineNotice {
  const char* name = "";
  uint8_t flag = 0;
  uint32_t message = 0;
};

// A participant of the networked match as the online HUD shows it, in the
// participant map's order: its key, team, score and counter, its session
// player (whether it has one, whether that left, is muted, is talking),
// its identity and name, and its object in the world (place and colour).
struct UiMatchParticipant {
  uint32_t key = 0;
  int32_t team = 0;
  int64_t score = 0;
  int32_t counter = 0;
  uint8_t linked = 0;
  uint8_t left = 0;
  uint8_t muted = 0;
  uint8_t talking = 0;
  uint8_t identity[128] = {};
  uint32_t identity_length = 0;
  char name[64] = {};
  uint8_t in_world = 0;
  Vec4 position{0.0f, 0.0f, 0.0f, 1.0f};
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// The own record's values in the flagged play mode: a current, a full and
// a warning value, and the name of its entity kind.
struct UiRatioRecord {
  float current = 0.0f;
  float full = 0.0f;
  float warning = 0.0f;
  const char* kind_name = "";
};

// The play's tracked target: its current and maximum values and its alert
// timer.
struct UiTrackedTarget {
  int32_t current = 0;
  int32_t maximum = 0;
  float alert = 0.0f;
};

// A play entry as the participants HUD shows it.
struct UiPlayEntryView {
  int32_t colour_index = 0;
  int32_t state = 0;
  float delay = 0.0f;
  int64_t total = 0;
  int32_t count = 0;
};

// The toolkit's listener of the online services (the persistent overlay and
// the screens' observers): the services' connection reaches message 170,
// their disconnection 171, a notice with its flag set 172 and one without
// the formatted line; 173 and 174 have no notification of their own.
class UiOnlineListener {
 public:
  virtual ~UiOnlineListener() = default;
  // The first notification operation, what the overlay passes on.
  virtual int32_t forward_notice(const UiOnlineNotice* record) { return 0; }
  virtual void log_message(int32_t message, const UiOnlineNotice* record) {}
  virtual void log_formatted(const UiOnlineNotice* record) {}
};

// The menu grid's selected item as the item callout reads it: its index
// (0 to 49), whether it carries a record, and the record's name, data block
// and 64-bit value.
struct UiGridItem {
  int32_t index = -1;
  int32_t record_count = 0;
  std::string name;
  uint8_t data[128] = {};
  uint32_t data_length = 0;
  int64_t value = 0;
};

class UiGameServices {
 public:
  virtual ~UiGameServices() = default;
  // The game object's screen rectangle n (0 to 2) as left, top, right, bottom.
  virtual void screen_rect(int32_t n, float out[4]) = 0;
  // The game object's display flag byte (the layout variant).
  virtual uint8_t display_flag() = 0;
  // The game object's mode word.
  virtual uint32_t mode_word() = 0;
  // The fixed step length.
  virtual float step_length() = 0;
  // The game object's pointer-mode byte: pointer input instead of the pad.
  virtual uint8_t pointer_mode() = 0;
  // Fills the input event of this UI update for the user who controls the
  // front end (key 0); nothing held without a game.
  virtual void input_event_read(FrontEndInput* event) = 0;
  // The play phase's panel fade level, raised by the text panel's tick.
  virtual float panel_fade_level() = 0;
  virtual void panel_fade_level_set(float level) = 0;
  // The friend ranking's step, run by every text panel step.
  virtual void friend_ranking_step() = 0;
  virtual uint8_t play_is_suspended() = 0;
  virtual uint8_t play_phase_is_zero_or_three() = 0;
  // The UI image registry's frame hook.
  virtual void image_registry_frame_hook() = 0;
  // Draws the front end's model views of one layer.
  virtual void model_views_draw_layer(int32_t layer) = 0;
  // The model-view list: adds a view of the named model (null when it
  // cannot; the flag is its upright byte), removes one, and hands one its
  // world transform, visibility and draw layer, or its depth-flip byte.
  virtual ModelView* model_view_add(const char* model, uint8_t flag) = 0;
  virtual void model_view_remove(ModelView* instance) = 0;
  virtual void model_view_configure(ModelView* instance, const Mat44* world, uint8_t visible, int32_t layer) = 0;
  virtual void model_view_set_flag(ModelView* instance, uint8_t flag) = 0;
  // Effect instances made from a named effect definition; the null handle
  // while there are no effect objects, and every call on it does nothing.
  virtual UiEffectHandle effect_instance_create(const char* definition, int32_t argument) = 0;
  virtual void effect_instance_release(UiEffectHandle effect) = 0;
  virtual void effect_instance_set_transform(UiEffectHandle effect, const Mat44* world) = 0;
  virtual void effect_instance_set_value(UiEffectHandle effect, float value) = 0;
  virtual void effect_instance_set_visible(UiEffectHandle effect, uint8_t visible) = 0;
  virtual void effect_instance_set_group(UiEffectHandle effect, int32_t group) = 0;
  virtual void effect_instance_set_flag(UiEffectHandle effect, uint8_t flag) = 0;
  // Draws the effect instances of one draw group (3, 6, 8 or 10).
  virtual void effect_group_draw(int32_t group) = 0;
  // The emitter entry of the shared parameter block; null without one.
  virtual const UiEmitterData* emitter_data() = 0;
  // The active player's record; false without one.
  virtual bool player_progress(UiPlayerProgress* out) = 0;
  // The front end's shared page of the footer's action: whether it exists,
  // and a new one (null when there is none to make).
  virtual bool footer_page_exists() = 0;
  virtual UiElement* footer_page_create() = 0;

  // What the in-play HUD reads of the game flow and the play.
  virtual uint32_t flow_state_id() = 0;
  virtual uint8_t play_single_record() = 0;
  virtual int32_t local_peer_index() = 0;
  // The shown name of a user (index -1 included); never null.
  virtual const char* user_display_name(int32_t user) = 0;
  // The own play record: its score, its mode-5 progress word, the count of
  // its team's present members; the rival-passed byte is set to 1.
  virtual int64_t own_score() = 0;
  virtual int32_t own_mode5_progress() = 0;
  virtual int32_t own_team_count() = 0;
  virtual void own_rival_passed_set() = 0;
  // Script game variables: the game-mode word, the mode-5 goal, the mode-6
  // goal and progress words, the status panel's icon word (-1 none).
  virtual int32_t script_game_mode() = 0;
  virtual int32_t script_mode5_goal() = 0;
  virtual int32_t script_mode6_goal() = 0;
  virtual int32_t script_mode6_progress() = 0;
  // Nothing sets the icon word: the panel never has its third counter.
  virtual int32_t script_status_icon() { return -1; }
  // The end-of-round screen is done: the round end runs its end sequence.
  virtual void end_sequence_request() = 0;
  // The play's award thresholds (tier 0 lowest) and whether the own score
  // reached them; false when no play is registered.
  virtual bool award_service_present() = 0;
  virtual uint32_t award_threshold(int32_t tier) = 0;
  virtual uint8_t award_reached(int32_t tier) = 0;
  // The two side colours of the global parameter block; left as they are
  // without one.
  virtual void params_read_colours(Vec4* a, Vec4* b) = 0;
  // The match clock: the script's time word, start offset (session-clock
  // seconds), elapsed word and counter word, and the session clock.
  virtual void script_clock_words(UiClockWords* out) = 0;
  virtual float session_clock_seconds() = 0;
  // The side game: its enable word and the two sides' shares (0 to 1).
  virtual int32_t side_game_enabled() = 0;
  virtual float side_share(int32_t side) = 0;
  // What the status counters read: the own record's three counters, the
  // game object's counter flag and the play's counter-C flag.
  virtual void own_status_counters(int32_t out[3]) = 0;
  // Nothing sets either flag: the second and third counters always count.
  virtual uint8_t game_counter_flag() { return 0; }
  virtual uint8_t play_counter_c_flag() { return 0; }
  // The networked match: its participants in map order (at most capacity
  // filled; the answer is the map's size), the own team, the play's game
  // type, the two team totals and member counts, the own second total, the
  // flagged mode's record (false while the mode is off), the owning team of
  // each objective (-1 none; the answer is how many there are) and the
  // tracked target (false without one).
  virtual int32_t match_participants(UiMatchParticipant* out, int32_t capacity) = 0;
  virtual int32_t own_team() = 0;
  virtual int32_t play_game_type() = 0;
  virtual void team_totals(int64_t* total0, int64_t* total1) = 0;
  virtual int32_t team_member_count(int32_t team) = 0;
  virtual int64_t own_second_total() = 0;
  virtual bool own_ratio(UiRatioRecord* out) = 0;
  virtual int32_t objective_teams(int32_t* out, int32_t capacity) = 0;
  virtual bool tracked_target(UiTrackedTarget* out) = 0;
  // The play's current scripted entity: its strength fraction and its
  // stages left; false without one.
  virtual bool scripted_entity_values(float* fraction, int32_t* stages_left) = 0;
  // The participants HUD: the front end's request value (bit i: user i
  // takes part), whether a user's record exists, and the play entries (the
  // count in play, one entry's colour index, state word, delay, total and
  // count) with the play's blink suppression flag.
  virtual uint32_t frontend_request_value() = 0;
  virtual bool user_record_exists(int32_t user) = 0;
  virtual int32_t play_entry_count() = 0;
  virtual bool play_entry_view(int32_t index, UiPlayEntryView* out) = 0;
  // Nothing sets the play's suppression flag: marked entries always blink.
  virtual uint8_t blink_suppressed() { return 0; }
  // Whether the local player's profile has a selected entry.
  virtual bool profile_entry_selected() = 0;
  // The next catalogue record above the score in the selected table and
  // item: false when there is none.
  virtual bool rival_record_find(int64_t score, UiRivalRecord* out) = 0;
  // What the HUD's target labels read: the game object's layout float, the
  // script's target-label and totals flags, the lowest target passing the
  // filter (its position and team word; false when there is none), the
  // play's total for a team, and the own record's label value and colour.
  virtual float layout_float() = 0;
  virtual uint8_t script_target_labels_flag() = 0;
  virtual uint8_t script_totals_flag() = 0;
  virtual bool target_find_lowest(Vec4* position, int32_t* team) = 0;
  virtual int32_t play_team_total(int32_t team) = 0;
  virtual void own_record_label(int32_t* value, Vec4* colour) = 0;

  // The user who controls the front end, -1 for none.
  virtual int32_t active_user_index() = 0;
  // The player record of user slot 0..3: its shown-tips word (false without
  // a record set or for another slot), the word's store, and the slot's bit
  // in the set's pending-save mask.
  virtual bool tips_shown_mask(int32_t user, uint32_t* mask) = 0;
  virtual void tips_shown_mask_set(int32_t user, uint32_t mask) = 0;
  virtual void record_save_pending(int32_t user) = 0;
  // The number of three-word counter records of a player record, and the
  // first two words of one (false outside the slots or the table).
  virtual int32_t counter_record_count() = 0;
  virtual bool counter_record(int32_t user, int32_t index, uint32_t* first, uint32_t* second) = 0;

  // The platform's gamer-picture request for one identity: the listener is
  // told later (never inside the call) once the picture is there; cancel
  // takes a listener out of every request.
  virtual void gamer_picture_request(const UserIdItem& item, PictureListener* listener) = 0;
  virtual void gamer_picture_cancel(PictureListener* listener) = 0;
  // The game flow's look at every input a list row receives (its answer is
  // not used), and the two steps after a player dismissed the play notice.
  virtual void list_row_input_hook(UiElement* row, int32_t kind, const FrontEndInput* event) = 0;
  virtual void frontend_notice_dismissed() = 0;
  virtual void game_flow_notice_dismissed() = 0;
  // The online services' listener list: a listener joins once and leaves.
  virtual void online_listener_add(UiOnlineListener* listener) = 0;
  virtual void online_listener_remove(UiOnlineListener* listener) = 0;

  // The record catalogue, as the record tables reach it: requests of a
  // range, a query and the friends list, whether a result is ready, and the
  // result block (null without one). Nothing is queued without a catalogue.
  virtual void catalogue_request_range(int32_t list, int32_t first, int32_t count, int32_t a, int32_t b) = 0;
  virtual void catalogue_request_query(int32_t list, int32_t count, int32_t a, int32_t b) = 0;
  virtual void catalogue_request_friends(int32_t list, int32_t a, int32_t b) = 0;
  virtual bool catalogue_result_ready() = 0;
  virtual const CatalogueResultList* catalogue_result() = 0;

  // What the item callout reads: the online services' readiness and their
  // member list, the menu grid's selected item (false for none) and its
  // anchor transform, the front-end camera's view-projection, the menu
  // object's mode value, the active player's score for a grid item, the
  // network clock, and the two marks it leaves when it opens for an item
  // (the progress key's entry stamped and flagged; the catalogue's
  // selection flag cleared).
  virtual bool online_member_ready() = 0;
  virtual bool online_member_list_not_empty() = 0;
  virtual bool grid_selected_item(UiGridItem* out) = 0;
  virtual bool menu_grid_item_anchor(Mat44* out) = 0;
  virtual void front_end_view_projection(Mat44* out) = 0;
  virtual int32_t menu_mode_value() = 0;
  virtual int64_t own_item_score(int32_t item) = 0;
  virtual uint64_t net_time_now() = 0;
  virtual float net_time_elapsed(uint64_t stamp) = 0;
  virtual void progress_key_seen(const void* key) = 0;
  virtual void catalogue_selection_flag_clear() = 0;
};

UiGameServices& ui_game_services();
// Installs services (null restores the do-nothing instance); not owned.
void ui_game_services_set(UiGameServices* services);

}  // namespace vantor
