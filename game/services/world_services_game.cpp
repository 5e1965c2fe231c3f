/*
 * Answers the entity layer's requests by passing them to the data store, the play state, the
 * script variables, the effect emitters and the entity factory. Parameter lookups start at the
 * shared block and resolve one data handle after another, giving null, false or an empty handle
 * when the block is absent. Script calls fetch the script context from the service registry each
 * time and are dropped when there is none. The prop list is the one thing cached here, because
 * contact tests ask for it so often.
 */
#include "game/services/world_services_game.h"

#include <bit>
#include <cstring>

#include "core/bases/shaped_kind.h"
#include "entities/companion/companion.h"
#include "entities/companion/constants.h"
#include "entities/participants/participant.h"
#include "game/data/companion_records.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/world/effect_emitters.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/spawn_patterns.h"
#include "game/flow/frame.h"
#include "game/flow/game_object.h"
#include "game/scoring/kill_record.h"
#include "game/scoring/play_points.h"
#include "game/scoring/stats_record.h"
#include "game/props/script_prop.h"
#include "game/play/play_state.h"
#include "game/world/removal_queue.h"
#include "platform/system/service_registry.h"
#include "render/hub/effect_description.h"
#include "render/play/play_source.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"

namespace vantor {

float part_detail_factor = 1.0f;

namespace {

// The result may be null, either because the shared block is absent or because its handle does not
// resolve; the callers test it before reading a link.
const CompanionParams* companion_params() {
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  return params ? static_cast<const CompanionParams*>(data_handle_resolve(params->companion)) : nullptr;
}

class GameWorldServices : public WorldServices {
 public:
  GameWorldServices() {
    // This keeps the address of the head's next field, not its present value, so props linked in
    // later are seen through the same pointer.
    obstacle_link_ = &prop_list().next;
    obstacle_head_ = &prop_list();
  }
  DataHandle* data_handle_find(DataHandle* out, const char* name) override {
    // The vantor:: qualifier is needed here and in the other forwarders of the same name: the
    // member hides the free function, and the bare name would make the method call itself.
    return vantor::data_handle_find(out, name);
  }
  DataHandle* data_handle_find_second(DataHandle* out, const char* name) override {
    return data_handle_find_alt(out, name);
  }
  const EntityParamLinks* entity_param_links() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    return params ? &params->entity : nullptr;
  }
  const StyleBlock* style_block() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    return params ? static_cast<const StyleBlock*>(data_handle_resolve(params->participant.style)) : nullptr;
  }
  void entity_queue_removal(WorldObject* object) override { vantor::entity_queue_removal(object); }
  ShapedKind* play_field_shape() override { return vantor::play_field_shape.get(); }
  float step_length() override { return vantor::step_length; }
  float part_detail_factor() override { return vantor::part_detail_factor; }
  uint32_t game_mode_word() override { return game_object_get()->display_mode; }
  uint8_t null_toucher_flag() override { return script_game_vars.null_toucher_flag; }
  uint8_t fade_objects_off() override { return script_game_vars.fade_objects_off; }
  void obstacle_contacts(Vec4* position, Vec4* contact, float radius, ObstacleVisitor& visitor) override {
    // Asked by every world object every step, mostly of no props: the list's
    // place is kept from the first time, so that an empty list costs no call.
    const PropListNode* list = props_;
    // The first call fetches the list and runs the full walk; later calls use the kept pointer.
    if (!list) return obstacle_contacts_first(position, contact, radius, visitor);
    // A node without an owner ends the list, so a first node without one means there are no props
    // to test.
    if (list->next->owner) obstacle_contacts_of(list, position, contact, radius, visitor);
  }
  void stats_best_a_raise(uint32_t count) override {
    // The count is dropped when there is no current statistics record.
    if (StatsRecord* stats = current_stats_get()) stats_raise_best_a(stats->data(), count);
  }
  void kill_record_stats(const HitRecord* record, Entity* victim) override { vantor::kill_record_stats(record, victim); }
  int32_t hook_notify_if_set(const KindEffect* object, const Vec4* point) override {
    return vantor::hook_notify_if_set(object, point);
  }
  void effect_burst_emit_coloured(const Vec4* position, float speed, int32_t count, const Vec4* colour) override {
    vantor::effect_burst_emit_coloured(position, speed, count, colour);
  }
  int32_t contact_rule() override { return script_game_vars.contact_rule; }
  void projectile_hit_count_add() override {
    if (ParticipantRecord* record = play_record_get(play_state(), -1)) record->projectile_hit_count += 1;
  }
  void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4* colour_a, const Vec4* colour_b,
                               float scale) override {
    vantor::effect_burst_two_colour(position, count, colour_a, colour_b, scale);
  }
  void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation) override {
    vantor::wave_vectors_compute(out, point, phase, clamp, saturation);
  }
  Entity* create_entity(int32_t kind, const Vec4* position, float heading) override {
    return vantor::create_entity(kind, position, heading);
  }
  void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float distance) override {
    vantor::spawn_entity_ring(kind, centre, count, distance);
  }
  float play_clock() override { return script_game_vars.play_time; }
  // Hands out pointers into entry 0 itself, so what the caller writes through them changes the
  // play state. On false neither output is set.
  bool play_chain(float** time, int32_t** count) override {
    PlayEntry* e = play_entry_get(play_state(), 0);
    if (!e) return false;
    *time = &e->chain_time();
    *count = &e->chain_count();
    return true;
  }
  // The references point straight into the record, so the caller can update its counters in place.
  // An index without a record gives the default references, which the caller has to allow for.
  KindRecordRefs play_record(int32_t index) override {
    KindRecordRefs refs;
    ParticipantRecord* r = play_record_get(play_state(), index);
    if (!r) return refs;
    refs.crossing_count = &r->crossing_count;
    refs.first_crossing_time = &r->first_crossing_time;
    refs.zone_touches = &r->zone_touches;
    refs.reward_first = &r->stock_a();
    refs.reward_second = &r->stock_b();
    refs.highlight_first = &r->milestone_float_a();
    refs.highlight_second = &r->milestone_float_b();
    return refs;
  }
  // The shared block's vector list: each 120-byte entry's colour first, then
  // the three colours at bytes 48, 64 and 80.
  bool colour_scheme(int32_t index, float out[4][4]) override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    if (!params || index < 0) return false;
    const auto* list = static_cast<const VectorList*>(data_handle_resolve(params->vector_list));
    // Negative indexes are already refused above, so the unsigned comparison here only has to
    // catch those past the end.
    if (!list || uint32_t(index) >= list->entries.count) return false;
    const VectorListEntry& e = static_cast<const VectorListEntry*>(list->entries.data)[index];
    for (int i = 0; i < 4; ++i) out[0][i] = e.vector[i];
    // These are offsets in four-byte words within rest, which follows the 16-byte vector: word 8
    // lies at byte 16 + 8 * 4 = 48, word 12 at 64 and word 16 at 80. The words hold float bits,
    // hence the bit_cast; a plain conversion would turn the bit pattern into a huge number.
    const int offsets[3] = {8, 12, 16};
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 4; ++i) out[k + 1][i] = std::bit_cast<float>(e.rest[offsets[k] + i]);
    return true;
  }
  bool obstacle_segment_blocked(const Vec4* from, const Vec4* to) override {
    const PropListNode& list = prop_list();
    // The intersection test wants somewhere to put its parameter; only its yes or no is used here,
    // and the walk stops at the first prop hit.
    float parameter = 0.0f;
    for (const PropListNode* node = list.next; node->owner; node = node->next)
      if (prop_intersect_segment(node->owner, from, to, &parameter)) return true;
    return false;
  }
  uint8_t companion_contact_flag() override { return script_game_vars.companion_contact_flag; }
  DataHandle trail_params() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    return params ? params->trail : DataHandle{};
  }
  // Type numbers are not unique: both roller kinds register the same one, and the lowest kind id
  // with a maker wins. The entity then goes through create_entity with heading 0, so that
  // function's round-over test, first-spawn sound and special placements apply here too. An
  // unknown type gives null.
  Entity* create_entity_of_type(int32_t type_number, const Vec4* position) override {
    for (int32_t kind = 1; kind < kEntityKindIds; ++kind)
      if (entity_kind_table[kind].maker && entity_kind_table[kind].type_number == type_number)
        return vantor::create_entity(kind, position, 0.0f);
    return nullptr;
  }
  void effect_burst_emit(const Vec4* position, float speed, int32_t count) override {
    vantor::effect_burst_emit(position, speed, count);
  }
  void effect_burst_at(const Mat44* frame, int32_t count, float size) override {
    // The emitter takes the size before the count, the reverse of this method's order.
    effect_emit_palette_ring(frame, size, count);
  }
  void spinner_hit_flag_set() override {
    if (auto* context = static_cast<ScriptContext*>(service_registry_get(game_service_slot)))
      context->spinner_hit_flag = 1;
  }
  // The call's result is discarded, so the caller cannot tell a failed call from one dropped for
  // want of a context; script_service_ready answers the second question beforehand.
  void script_list_call(const char* function) override {
    if (auto* context = static_cast<ScriptContext*>(service_registry_get(game_service_slot)))
      (void)vantor::script_list_call(context, function);
  }
  void script_list_call_number(const char* function, int32_t number) override {
    if (auto* context = static_cast<ScriptContext*>(service_registry_get(game_service_slot)))
      (void)vantor::script_list_call_number(context, function, number);
  }
  void script_list_call_two_numbers(const char* function, int32_t first, int32_t second) override {
    if (auto* context = static_cast<ScriptContext*>(service_registry_get(game_service_slot)))
      (void)vantor::script_list_call_number2(context, function, first, second);
  }
  bool script_service_ready() override { return service_registry_get(game_service_slot) != nullptr; }
  uint8_t script_target_marker_flag() override { return script_game_vars.hud_target_labels; }
  bool play_single_record() override { return vantor::play_single_record_test(play_state()) != 0; }
  int32_t play_team_member_count(int32_t team) override { return vantor::play_team_member_count(play_state(), team); }
  bool zone_colours(float out[3][4][4]) override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    if (!params) return false;
    const auto* block = static_cast<const ZoneColourBlock*>(data_handle_resolve(params->zone_colours));
    if (!block) return false;
    // The size is taken from the block because out is a pointer inside this method, and sizeof out
    // would give only the size of that pointer.
    std::memcpy(out, block->colours, sizeof block->colours);
    return true;
  }
  // Fills out only on success; each missing link on the way, or a slot outside 0 to 5, gives false
  // and leaves it untouched.
  bool companion_tuning_table(int32_t slot, CompanionTable* out) override {
    const CompanionParams* links = companion_params();
    if (!links || slot < 0 || slot > 5) return false;
    const auto* set = static_cast<const CompanionTuningSet*>(
        data_handle_resolve(game_mode_word() == 2 ? links->tuning_mode2 : links->tuning));
    if (!set) return false;
    const auto* table = static_cast<const CompanionTuningTable*>(data_handle_resolve(set->tables[slot]));
    if (!table) return false;
    // The row sizes are ordered differently from the slots: slots 0 to 2 map to themselves, but
    // slot 3 uses size 4, slot 4 uses size 5 and slot 5 uses size 3. Indexing the sizes by slot
    // would give wrong row counts for the last three.
    static constexpr int32_t kVariantOfSlot[6] = {0, 1, 2, 4, 5, 3};
    // The stored count is in four-byte units, so the row count is count * 4 / row_size: 60 units
    // with rows of 24 bytes make 240 / 24 = 10 rows. An incomplete row at the end is not counted.
    const uint32_t row_size = companion_constants::kTuningRowSize[kVariantOfSlot[slot]];
    *out = CompanionTable{static_cast<const uint8_t*>(table->rows.data), table->rows.count * 4 / row_size,
                          table->bound};
    return true;
  }
  // The first table with the key is used, and later ones with the same key are not reached.
  bool ability_table_find(uint32_t key, CompanionTable* out) override {
    const CompanionParams* links = companion_params();
    const auto* list = links ? static_cast<const AbilityTableList*>(data_handle_resolve(links->ability_tables)) : nullptr;
    if (!list) return false;
    const auto* tables = static_cast<const AbilityTable*>(list->tables.data);
    for (uint32_t i = 0; i < list->tables.count; ++i) {
      if (tables[i].key != key) continue;
      // Entry sizes are looked up only for keys 0 to 5. A table with another key is still found,
      // but with a row count of 0, which also keeps the division below from dividing by zero.
      const uint32_t size = key < 6 ? companion_constants::kEntrySize[key] : 0;
      *out = CompanionTable{static_cast<const uint8_t*>(tables[i].entries.data),
                            size ? tables[i].entries.count * 4 / size : 0, tables[i].bound};
      return true;
    }
    return false;
  }
  const EffectDescription* companion_effect(int32_t which) override {
    const CompanionParams* links = companion_params();
    // Only 0, the set-up effect, and 1, the removal effect, are known; other values give null.
    if (!links || (which != 0 && which != 1)) return nullptr;
    return static_cast<const EffectDescription*>(
        data_handle_resolve(which == 0 ? links->setup_effect : links->removal_effect));
  }
  int32_t participant_team(const WorldObject* participant) override {
    // The cast gives null both for a null object and for one that is not a participant. Both
    // answer team 0, as does a participant without a record, so 0 alone does not prove membership.
    const auto* p = dynamic_cast<const Participant*>(participant);
    if (!p) return 0;
    const ParticipantRecord* r = play_record_get(play_state(), p->player_index);
    return r ? r->team : 0;
  }
  uint8_t inverse_sides_flag() override { return script_game_vars.inverse_sides_flag; }
  uint8_t spawn_halt_flag() override { return script_game_vars.spawn_halt_flag; }
  void spawn_anchor(Vec4* out) override { choose_anchor_near_target(out); }
  // This reads the same variable that makes create_entity refuse, so callers can stop before
  // asking for entities in vain.
  uint8_t spawning_stopped() override { return script_game_vars.round_over; }

 private:
  [[gnu::noinline]] void obstacle_contacts_first(Vec4* position, Vec4* contact, float radius, ObstacleVisitor& visitor) {
    // Set once and not renewed, which relies on prop_list() returning the same list head for the
    // whole run.
    props_ = &prop_list();
    obstacle_contacts_of(props_, position, contact, radius, visitor);
  }
  [[gnu::noinline]] static void obstacle_contacts_of(const PropListNode* list, Vec4* position, Vec4* contact,
                                                     float radius, ObstacleVisitor& visitor) {
    // The next node is read after the visitor returns, so a visitor must leave the current node
    // linked and alive.
    for (const PropListNode* node = list->next; node->owner; node = node->next) {
      ScriptProp* prop = node->owner;
      // The same position and contact go to every prop in turn, so a change made to them by one
      // test is what the following props are tested against. The visitor hears only of props the
      // sphere touches.
      if (prop_collide_sphere(prop, position, contact, radius)) visitor.contact(prop, prop->contact_armed);
    }
  }

  // Null means that no contact has been asked for yet, not that the list is empty.
  const PropListNode* props_ = nullptr;
};

}  // namespace

WorldServices& game_world_services() {
  // Built on the first call, which is also when the constructor takes the prop list's address.
  static GameWorldServices services;
  return services;
}

}  // namespace vantor
