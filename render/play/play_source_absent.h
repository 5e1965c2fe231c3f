// The play source with nothing installed: no play, no participants, nothing
// to walk, no models and no parameter blocks. What tests, benchmarks and
// fuzz targets derive their sources from, overriding what they use.
#pragma once

#include "render/play/play_source.h"

namespace vantor {

// Answers the play source's queries with neutral values: mostly null pointers, zeros and walks
// that visit nothing, though run_mode gives 1 and particle_detail_mode gives -1. It holds no
// state, so its methods can be called in any order. Callers have to accept a null or empty answer;
// shatter_params, for one, falls back to its constants when effect_params_get gives null.
class AbsentRenderPlaySource : public RenderPlaySource {
 public:
  uint8_t play_is_suspended(uint8_t flag) override { return 0; }
  uint8_t play_phase_is_running(uint8_t flag) override { return 0; }
  uint8_t play_single_record_test() override { return 0; }
  const DataHandle* world_pass_params_handle() override { return nullptr; }
  const DataHandle* field_render_handle() override { return nullptr; }
  const DataHandle* scene_default_handle() override { return nullptr; }
  const DataHandle* falloff_kind_handle(int32_t kind) override { return nullptr; }
  // Goes through the virtual call, so a derived source that overrides play_single_record_test
  // changes this answer as well.
  uint8_t grid_wave_amplify() override { return play_single_record_test(); }
  const float* tint_colour() override { return nullptr; }
  void field_objects_walk(FieldObjectList list, FieldObjectVisitor& visitor) override {}
  HubParamBlock named_block_cached_get() override { return {}; }
  int32_t participant_count() override { return 0; }
  // Writes a default entry whatever the index, so a caller that ignores the count of 0 still reads
  // defined values.
  void play_entry_get(int32_t index, PlayEntryView* out) override { *out = PlayEntryView{}; }
  int32_t record_team() override { return 0; }
  int32_t run_mode() override { return 1; }
  uint8_t framing_mode() override { return 0; }
  void frame_point(float* x, float* y) override {
    *x = 0.0f;
    *y = 0.0f;
  }
  // On false neither output is written; the caller must not read on or distance_floor then.
  bool focus_camera(uint8_t* on, float* distance_floor) override { return false; }
  void world_objects_submit() override {}
  void model_instances_collect() override {}
  const DataHandle* instanced_params_handle() override { return nullptr; }
  const DataHandle* instance_tag_params_handle(const void* tag) override { return nullptr; }
  // Adds nothing and does not clear the vector, so entries the caller already had stay in it.
  void registry_part_descriptions(std::vector<const RenderObjectDef*>* out) override {}
  void shared_part_descriptions(std::vector<const RenderObjectDef*>* out) override {}
  void registry_prop_item_defs(std::vector<DataHandle>* out) override {}
  const EffectDefinitionBlock* effect_definition_find(const char* name) override { return nullptr; }
  const ObjectDefinition* effect_mesh_definition(const char* name) override { return nullptr; }
  const EffectScatterParams* params_link128_link80_get() override { return nullptr; }
  // Leaves *out as it was, so the caller's matrix needs a value before the call.
  void target_transform_last(Mat44* out) override {}
  void effect_burst_at(const Mat44* transform, int32_t count, float size) override {}
  void entity_lists_reset() override {}
  const EffectBurstParams* params_link128_link88_get() override { return nullptr; }
  // Overriding just one of the two wave_vectors_compute overloads hides the other from calls made
  // through the derived type.
  void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float factor) override {
    *out = Vec4{};
  }
  const ParticleTuning* particle_tuning() override { return nullptr; }
  const EffectParams* effect_params_get() override { return nullptr; }
  int32_t particle_detail_mode() override { return -1; }
  uint8_t suspended_latch() override { return 0; }
  void force_points_visit(ForcePointVisit visit, void* context) override {}
  void wave_vectors_compute(Vec4* out, const Vec4* position, uint8_t flag, float phase) override { *out = Vec4{}; }
};

}  // namespace vantor
