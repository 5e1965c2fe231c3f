#include "game/services/world_services_game.h"

#include "core/bases/shaped_kind.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/world/effect_emitters.h"
#include "game/spawn/entity_factory.h"
#include "game/flow/frame.h"
#include "game/flow/game_object.h"
#include "game/scoring/kill_record.h"
#include "game/scoring/stats_record.h"
#include "game/props/script_prop.h"
#include "game/play/play_state.h"
#include "game/world/removal_queue.h"
#include "script/script_game_vars.h"

namespace vantor {

float part_detail_factor = 1.0f;

namespace {

class GameWorldServices : public WorldServices {
 public:
  DataHandle* data_handle_find(DataHandle* out, const char* name) override {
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
  void obstacle_contacts(Vec4* position, Vec4* contact, float radius, ObstacleVisitor& visitor) override {
    const PropListNode& list = prop_list();
    for (const PropListNode* node = list.next; node->owner; node = node->next) {
      ScriptProp* prop = node->owner;
      if (prop_collide_sphere(prop, position, contact, radius)) visitor.contact(prop, prop->contact_armed);
    }
  }
  void stats_best_a_raise(uint32_t count) override {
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
};

}  // namespace

WorldServices& game_world_services() {
  static GameWorldServices services;
  return services;
}

}  // namespace vantor
