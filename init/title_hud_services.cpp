/*
 * Answers the HUD's reads by going to the play state, script variables, session, catalogue and
 * online services on each call and copying what is found into plain values or the caller's
 * structs. Two things outlive a call: the list of listener adapters, which adding, removing and
 * the exit release share, and the one emitter record that is handed out by pointer. Where a source
 * can be absent, the answer is zero, false or null, or the outputs stay untouched, so a caller has
 * to look at a bool result before it reads what it passed in.
 */
#include "init/title_hud_services.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <memory>
#include <vector>

#include "core/text/message_texts.h"
#include "data/records/player_record_profile.h"
#include "frontend/flow/front_actions.h"
#include "game/flow/flow_small_services.h"
#include "core/session/session_clock.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "entities/capture/capture_zone.h"
#include "entities/participants/participant.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/scripted/scripted_services.h"
#include "online/platform/user_records.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/flow/game_object.h"
#include "game/flow/side_game.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "game/scoring/play_points.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/spawn_targets.h"
#include "game/flow/state_requests.h"
#include "online/catalogue/record_catalogue.h"
#include "online/services/online_services.h"
#include "online/platform/friend_ranking.h"
#include "online/platform/platform_services.h"
#include "platform/system/service_registry.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace {

// The registry's pointer is untyped, so the cast relies on a PlaySessionObject being what is
// registered in this slot. The award methods take null as no award service.
const PlaySessionObject* current_play() {
  return static_cast<const PlaySessionObject*>(service_registry_get(play_rules_slot));
}

// The index -1 asks for the local player's own record instead of naming a position. The result can
// be null, and each user of it here tests for that.
ParticipantRecord* own_record() { return play_record_get(play_state(), -1); }

// Turns the online callbacks into toolkit messages: 170 for a refresh, 171 for a reset, and 172 or
// the formatted log for a result. The notice is a local of the callback, so a target must copy
// whatever it wants to keep after the call.
class ToolkitOnlineListener : public OnlineListener {
 public:
  explicit ToolkitOnlineListener(UiOnlineListener* target) : target(target) {}
  void on_refresh() override { connection(170); }
  void on_reset(uint32_t) override { connection(171); }
  // The flag picks the route: flag 1 with message 40 goes out as message 172, flag 0 with message
  // 40 goes to the formatted log. The notice carries the same three values either way.
  void on_result(uint8_t flag, uint32_t message) override {
    UiOnlineNotice record;
    record.name = get_message_text(int32_t(message));
    record.flag = flag;
    record.message = message;
    if (flag != 0)
      target->log_message(172, &record);
    else
      target->log_formatted(&record);
  }

  // Not owned. It is also the key by which adding and removing find the adapter, and it has to
  // stay valid until the adapter is removed.
  UiOnlineListener* target;

 private:
  void connection(int32_t message) {
    UiOnlineNotice record;
    // The index is negative while no user is active; user 0's name is shown then.
    const int32_t user = active_user_index_get();
    record.name = vantor::user_display_name(user >= 0 ? user : 0);
    target->log_message(message, &record);
  }
};

// A function static, so the list is built at first use and does not depend on the order of global
// initialisers. The online services hold raw adapter pointers; the unique_ptr keeps each adapter
// at its address when the vector grows.
std::vector<std::unique_ptr<ToolkitOnlineListener>>& toolkit_listeners() {
  static std::vector<std::unique_ptr<ToolkitOnlineListener>> listeners;
  return listeners;
}

}  // namespace

// Input is dropped while nothing is registered in the slot.
void TitleHudGameServices::list_row_input_hook(UiElement* row, int32_t kind, const FrontEndInput* event) {
  if (void* service = service_registry_get(play_rules_slot)) game_flow_input_hook(service, row, kind, event);
}

// The qualifier matters here and in the other forwarders that share a free function's name:
// unqualified, the name would find the member first, and this one would call itself without end.
void TitleHudGameServices::frontend_notice_dismissed() { vantor::frontend_notice_dismissed(); }

// The returned record is a single static one that the next successful call overwrites, so a caller
// should not keep it as a snapshot. A failed call returns null and leaves the earlier contents in
// place.
const UiEmitterData* TitleHudGameServices::emitter_data() {
  static UiEmitterData data;
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  const auto* record =
      params != nullptr ? static_cast<const EmitterDataRecord*>(data_handle_resolve(params->emitter_data)) : nullptr;
  const void* effect = record != nullptr ? data_handle_resolve(record->effect) : nullptr;
  // Covers a missing parameter block and a missing record too, since the effect is resolved only
  // through them. The reads of the record below depend on this test.
  if (effect == nullptr) return nullptr;
  data.effect = effect;
  data.points = static_cast<const float*>(record->points.data);
  // The array counts floats and a point takes three: 12 floats give 4 points, and 13 still give 4.
  data.count = record->points.data != nullptr ? int32_t(record->points.count / 3) : 0;
  return &data;
}
void TitleHudGameServices::game_flow_notice_dismissed() { vantor::game_flow_notice_dismissed(); }

// Adding a listener that is already in the list does nothing, so each target has one adapter and
// hears each callback once.
void TitleHudGameServices::online_listener_add(UiOnlineListener* listener) {
  auto& all = toolkit_listeners();
  for (const auto& l : all)
    if (l->target == listener) return;
  // The list takes ownership first; the services are then given the pointer of an adapter that
  // already has an owner.
  all.push_back(std::make_unique<ToolkitOnlineListener>(listener));
  if (OnlineServices* services = get_online_services()) online_services_add_listener(services, all.back().get());
}

void TitleHudGameServices::online_listener_remove(UiOnlineListener* listener) {
  auto& all = toolkit_listeners();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if ((*it)->target != listener) continue;
    // The adapter must leave the services before the erase destroys it, or they would keep a
    // dangling pointer. The erase also invalidates the iterator, hence the return straight after
    // it.
    if (OnlineServices* services = online_services_existing()) online_services_remove_listener(services, it->get());
    all.erase(it);
    return;
  }
}

void title_online_listeners_release() {
  auto& all = toolkit_listeners();
  if (OnlineServices* services = online_services_existing())
    for (const auto& l : all) online_services_remove_listener(services, l.get());
  // Comes after the whole unregistering loop, because clearing destroys the adapters. The list is
  // emptied even when there are no online services.
  all.clear();
}

uint32_t TitleHudGameServices::flow_state_id() { return flow_state_id_get(); }
uint8_t TitleHudGameServices::play_single_record() { return play_single_record_test(play_state()); }
int32_t TitleHudGameServices::local_peer_index() { return local_peer_index_get(); }
const char* TitleHudGameServices::user_display_name(int32_t user) { return vantor::user_display_name(user); }

// Zero means either a score of zero or no own record; the caller cannot tell the two apart.
int64_t TitleHudGameServices::own_score() {
  const ParticipantRecord* r = own_record();
  return r ? r->score : 0;
}

int32_t TitleHudGameServices::own_mode5_progress() {
  const ParticipantRecord* r = own_record();
  return r ? r->mode5_count : 0;
}

// The same scan as team_member_count, with -1 in place of a team number.
int32_t TitleHudGameServices::own_team_count() { return play_team_scan(play_state(), -1); }

void TitleHudGameServices::own_rival_passed_set() {
  if (ParticipantRecord* r = own_record()) r->rival_passed = 1;
}

int32_t TitleHudGameServices::script_game_mode() { return script_game_vars.game_mode; }
int32_t TitleHudGameServices::script_mode5_goal() { return script_game_vars.mode5_target; }
int32_t TitleHudGameServices::script_mode6_goal() { return int32_t(script_game_vars.mode6_target); }
// The best count the round ends on.
int32_t TitleHudGameServices::script_mode6_progress() { return int32_t(script_game_vars.mode6_best); }
void TitleHudGameServices::end_sequence_request() { script_game_vars.end_sequence_requested = 1; }

bool TitleHudGameServices::award_service_present() { return current_play() != nullptr; }

uint32_t TitleHudGameServices::award_threshold(int32_t tier) {
  const PlaySessionObject* play = current_play();
  return play ? award_threshold_get(play, tier) : 0;
}

// Tiers 0 and 1 have their own tests and every other value asks for the top one, so 2 and 7 give
// the same answer. No range check is made.
uint8_t TitleHudGameServices::award_reached(int32_t tier) {
  const PlaySessionObject* play = current_play();
  if (!play) return 0;
  switch (tier) {
    case 0: return award_low_reached(play);
    case 1: return award_middle_reached(play);
    default: return award_top_reached(play);
  }
}

bool TitleHudGameServices::profile_entry_selected() {
  PlayerRecord* record = local_player_record();
  return record != nullptr && profile_selected_entry32(*record) != nullptr;
}

// The friend's record just above the score; none when the choice falls
// back to the player's own.
bool TitleHudGameServices::rival_record_find(int64_t score, UiRivalRecord* out) {
  RecordCatalogue* catalogue = get_record_catalogue();
  CatalogueRecord* found = nullptr;
  // The order of the tests matters: found is read only once the choice has succeeded. On false,
  // out is untouched.
  if (!catalogue || !choose_display_record(catalogue, selected_table_get(), selected_item_get(), &found,
                                           uint64_t(score)) || found->is_own_entry)
    return false;
  // A long name is cut to the array's size and no terminator is added, so readers must go by
  // name_length.
  const size_t n = std::min(found->name.size(), sizeof(out->name));
  std::memcpy(out->name, found->name.data(), n);
  out->name_length = int32_t(n);
  out->text = found->secondary_name;
  // Own entries were turned away above, so this is false whenever the method succeeds.
  out->own_record = found->is_own_entry;
  out->score = int64_t(found->value);
  return true;
}

void TitleHudGameServices::friend_ranking_step() { vantor::friend_ranking_step(&friend_ranking); }

float TitleHudGameServices::layout_float() { return game_object_get()->layout_float; }
uint8_t TitleHudGameServices::script_target_labels_flag() { return script_game_vars.hud_target_labels; }
uint8_t TitleHudGameServices::script_totals_flag() { return script_game_vars.hud_totals_label; }

bool TitleHudGameServices::target_find_lowest(Vec4* position, int32_t* team) {
  const SpawnTarget* target = spawn_targets().target_find_lowest(1);
  if (target == nullptr) return false;
  // A place, whatever the list keeps in its fourth word.
  *position = target->position;
  // With w at 1 a matrix's translation applies to the point in full.
  position->w = 1.0f;
  *team = target->team;
  return true;
}

int32_t TitleHudGameServices::play_team_total(int32_t team) { return vantor::play_team_total(play_state(), team); }

// Without an own record both outputs keep what the caller put there, so they should be preset.
void TitleHudGameServices::own_record_label(int32_t* value, Vec4* colour) {
  if (const ParticipantRecord* r = own_record()) {
    *value = r->level;
    *colour = r->colour;
  }
}

void TitleHudGameServices::script_clock_words(UiClockWords* out) {
  out->time = script_game_vars.time_allowance;
  out->start = script_game_vars.shared_start_time;
  out->elapsed = script_game_vars.play_time;
  out->counter = script_game_vars.clock_counter;
}

float TitleHudGameServices::session_clock_seconds() { return vantor::session_clock_seconds(session_manager_get()); }
int32_t TitleHudGameServices::side_game_enabled() { return side_game_service().enabled; }
float TitleHudGameServices::side_share(int32_t side) { return side_share_get(side_game_service(), side); }

// The lives, the second stock and the carried items.
void TitleHudGameServices::own_status_counters(int32_t out[3]) {
  ParticipantRecord* r = own_record();
  out[0] = r ? r->stock_a() : 0;
  out[1] = r ? r->stock_b() : 0;
  out[2] = r ? r->carried_count() : 0;
}

// The participant map in key order. A record's session player is the
// member whose shared part owns it; its object is the participant in the
// target list anchored on the record.
int32_t TitleHudGameServices::match_participants(UiMatchParticipant* out, int32_t capacity) {
  PlayState& state = play_state();
  const float now = vantor::session_clock_seconds(session_manager_get());
  int32_t i = 0;
  for (const auto& [key, record] : state.participants) {
    // The index advances even when nothing is written, so the return value is the size of the map:
    // 6 entries with a capacity of 4 fill four places and return 6. A null record leaves its place
    // as the caller passed it. Callers must limit their loop to the capacity.
    if (i >= capacity || record == nullptr) {
      ++i;
      continue;
    }
    UiMatchParticipant& p = out[i++];
    // Resets the place first, so a record without a member or an object does not show values left
    // from an earlier call.
    p = UiMatchParticipant{};
    p.key = key;
    p.team = record->team;
    p.score = record->score;
    p.counter = record->lives();
    // The cast gives null for an owner that is not a session member; the link, voice and name
    // fields then keep their defaults.
    const auto* member = record->owner ? dynamic_cast<const SessionMember*>(record->owner->owner) : nullptr;
    if (member != nullptr) {
      p.linked = 1;
      p.left = member->leaving;
      p.muted = member->locally_muted;
      // The mark is a time on the session clock. At 10 seconds a mark of 12 counts as talking and
      // a mark of 10 does not; zero or less means not talking whatever the clock says.
      p.talking = member->talking_until > 0.0f && member->talking_until > now ? 1 : 0;
      p.identity_length = member->identity_block.length;
      // An identity too long for the buffer is left out whole instead of being cut, while its
      // length is still recorded. Compare the length with the buffer before reading the bytes.
      if (p.identity_length <= sizeof p.identity)
        std::memcpy(p.identity, member->identity_block.block, p.identity_length);
      // The fixed format keeps a percent sign in a name from being read as a directive; the size
      // bound cuts a long name and terminates it.
      std::snprintf(p.name, sizeof p.name, "%s", member->display_name);
    }
    const OwningObjectList& list = target_list();
    // The list is closed by a node without an owner, so an empty list ends the loop at once.
    for (const ObjectListNode* node = list.next; node->owner; node = node->next) {
      const auto* object = static_cast<const Participant*>(node->owner);
      if (object->team_anchor != record) continue;
      p.in_world = 1;
      p.position = object->position;
      p.position.w = 1.0f;
      p.colour = Vec4{object->base_colour[0], object->base_colour[1], object->base_colour[2], 1.0f};
      break;
    }
  }
  return i;
}

int32_t TitleHudGameServices::own_team() {
  const ParticipantRecord* r = own_record();
  return r ? r->team : 0;
}

int32_t TitleHudGameServices::play_game_type() { return play_state().settings.mode; }
void TitleHudGameServices::team_totals(int64_t* total0, int64_t* total1) { play_team_totals(play_state(), total0, total1); }
int32_t TitleHudGameServices::team_member_count(int32_t team) { return play_team_scan(play_state(), team); }

int64_t TitleHudGameServices::own_second_total() {
  const ParticipantRecord* r = own_record();
  return r ? r->score_b : 0;
}

// The first two vectors of the shared block's vector list; left as they
// are while the block has none.
void TitleHudGameServices::params_read_colours(Vec4* a, Vec4* b) {
  // The arrays start with the caller's values because the call below may write nothing; copying
  // them back then changes nothing.
  float first[4] = {a->x, a->y, a->z, a->w};
  float second[4] = {b->x, b->y, b->z, b->w};
  params_first_two_vectors(first, second);
  *a = Vec4{first[0], first[1], first[2], first[3]};
  *b = Vec4{second[0], second[1], second[2], second[3]};
}

uint32_t TitleHudGameServices::frontend_request_value() { return frontend_request_value_get(); }
bool TitleHudGameServices::user_record_exists(int32_t user) { return get_user_record(user) != nullptr; }
int32_t TitleHudGameServices::play_entry_count() { return play_state().entries_in_play; }

// A play entry out of play for a while is marked: it has no participant
// and the delay since its last one left (or since the play began) is the
// while.
bool TitleHudGameServices::play_entry_view(int32_t index, UiPlayEntryView* out) {
  PlayEntry* entry = play_entry_get(play_state(), index);
  if (entry == nullptr) return false;
  out->colour_index = index;
  // Either sign is enough: an entry no longer present but still linked to a participant counts as
  // in play.
  out->state = entry->present() != 0 || entry->participant_link != nullptr ? 1 : 0;
  out->delay = entry->entry_value_b();
  out->total = entry->entry_score();
  out->count = entry->entry_collected_count();
  return true;
}

bool TitleHudGameServices::tracked_target(UiTrackedTarget* out) {
  const ScriptedEntity* e = scripted_entity_services().current_entity();
  if (!e) return false;
  // Strength below zero shows as 0 while the maximum passes through unchanged: -5 of 100 becomes 0
  // of 100.
  out->current = e->stage_strength < 0 ? 0 : e->stage_strength;
  out->maximum = e->stage_strength_full;
  out->alert = e->spawn_timer > 0.0f ? e->spawn_timer : 0.0f;
  return true;
}

int32_t TitleHudGameServices::objective_teams(int32_t* out, int32_t capacity) {
  int32_t n = 0;
  const OwningObjectList& zones = capture_zone_list();
  // Every zone is counted but only those within the capacity are written: 5 zones with room for 3
  // write three sides and return 5. A capacity of 0 just counts.
  for (const ObjectListNode* node = zones.next; node->owner; node = node->next, ++n)
    if (n < capacity) out[n] = static_cast<const CaptureZone*>(static_cast<const Entity*>(node->owner))->owner_side;
  return n;
}

bool TitleHudGameServices::own_ratio(UiRatioRecord* out) {
  PlayState& state = play_state();
  // Outside the flagged mode the record is not even looked up, and out stays as it was.
  if (!state.flagged_mode()) return false;
  ParticipantRecord* r = play_record_get(state, -1);
  if (!r) return false;
  out->current = r->ratio_current();
  out->full = r->ratio_full();
  out->warning = r->ratio_warning();
  out->kind_name = entity_kind_name(r->ratio_kind());
  return true;
}

bool TitleHudGameServices::scripted_entity_values(float* fraction, int32_t* stages_left) {
  const ScriptedEntity* e = scripted_entity_services().current_entity();
  if (!e) return false;
  // A stage without strength shows as used up.
  *fraction = e->stage_strength_full > 0 ? scripted_strength_fraction(e) : 0.0f;
  *stages_left = scripted_stages_left(e);
  return true;
}

}  // namespace vantor
