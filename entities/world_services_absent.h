// The world services with nothing installed: no data blocks, no play field,
// no removal queue, no obstacles. What tests and benchmarks derive their
// services from, overriding what they use.
#pragma once

#include "entities/world_services.h"

namespace vantor {

// Answers the service calls with inert results: actions do nothing, and queries give null, zero,
// false or an empty value, save the detail factor of 1. It keeps no state of its own, so the calls
// need no order and none affects another. The handle lookups and wave_vectors_compute write their
// outputs, while the queries that return false leave theirs as the caller had them.
class AbsentWorldServices : public WorldServices {
 public:
  // The name is ignored and out must not be null: the empty handle is written through it, and the
  // same pointer comes back.
  DataHandle* data_handle_find(DataHandle* out, const char* name) override {
    *out = DataHandle{};
    return out;
  }
  DataHandle* data_handle_find_second(DataHandle* out, const char* name) override {
    *out = DataHandle{};
    return out;
  }
  const EntityParamLinks* entity_param_links() override { return nullptr; }
  void entity_queue_removal(WorldObject* object) override {}
  ShapedKind* play_field_shape() override { return nullptr; }
  // Anything multiplied by this step stands still and dividing by it gives no usable number, so
  // code that needs time to advance needs an override.
  float step_length() override { return 0.0f; }
  // 1 and not 0, so a quantity multiplied by the factor keeps its size instead of vanishing.
  float part_detail_factor() override { return 1.0f; }
  uint32_t game_mode_word() override { return 0; }
  uint8_t null_toucher_flag() override { return 0; }
  uint8_t fade_objects_off() override { return 0; }
  // The visitor is never called and contact is not written, so whatever the caller gathers through
  // them stays as it was.
  void obstacle_contacts(Vec4* position, Vec4* contact, float radius, ObstacleVisitor& visitor) override {}
  void stats_best_a_raise(uint32_t count) override {}
  int32_t contact_rule() override { return 0; }
  void projectile_hit_count_add() override {}
  const StyleBlock* style_block() override { return nullptr; }
  void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4* colour_a, const Vec4* colour_b,
                               float scale) override {}
  void kill_record_stats(const HitRecord* record, Entity* victim) override {}
  int32_t hook_notify_if_set(const KindEffect* object, const Vec4* point) override { return 0; }
  void effect_burst_emit_coloured(const Vec4* position, float speed, int32_t count, const Vec4* colour) override {}
  void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation) override {
    *out = Vec4{};
  }
  // No entity is made, so the result has to be tested before use; create_entity_of_type does not
  // pass through here and needs its own override.
  Entity* create_entity(int32_t kind, const Vec4* position, float heading) override { return nullptr; }
  void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float distance) override {}
  float play_clock() override { return 0.0f; }
  bool play_chain(float** time, int32_t** count) override { return false; }
  KindRecordRefs play_record(int32_t index) override { return KindRecordRefs{}; }
  bool colour_scheme(int32_t index, float out[4][4]) override { return false; }
  void spinner_hit_flag_set() override {}
  void script_list_call(const char* function) override {}
  void script_list_call_number(const char* function, int32_t number) override {}
  void script_list_call_two_numbers(const char* function, int32_t first, int32_t second) override {}
  bool script_service_ready() override { return false; }
  DataHandle trail_params() override { return DataHandle{}; }
  bool play_single_record() override { return false; }
  uint8_t script_target_marker_flag() override { return 0; }
  void effect_burst_emit(const Vec4* position, float speed, int32_t count) override {}
  int32_t play_team_member_count(int32_t team) override { return 0; }
  bool zone_colours(float out[3][4][4]) override { return false; }
  uint8_t inverse_sides_flag() override { return 0; }
  int32_t participant_team(const WorldObject* participant) override { return 0; }
  uint8_t spawn_halt_flag() override { return 0; }
  uint8_t spawning_stopped() override { return 0; }
  // out is left unwritten and no result tells so: the caller reads back what it put there.
  void spawn_anchor(Vec4* out) override {}
  bool companion_tuning_table(int32_t slot, CompanionTable* out) override { return false; }
  bool ability_table_find(uint32_t key, CompanionTable* out) override { return false; }
  const EffectDescription* companion_effect(int32_t which) override { return nullptr; }
  bool obstacle_segment_blocked(const Vec4* from, const Vec4* to) override { return false; }
  uint8_t companion_contact_flag() override { return 0; }
  Entity* create_entity_of_type(int32_t type_number, const Vec4* position) override { return nullptr; }
  void effect_burst_at(const Mat44* frame, int32_t count, float size) override {}
};

}  // namespace vantor
