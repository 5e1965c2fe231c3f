/*
 * Gives the running title a small play to draw: it builds a field, marks the play phase as running
 * and puts a wrapper in place of the title's play source. The wrapper passes the renderer's
 * queries on to the title's own source and adds drawing only in the world walk. Field, definition
 * and wrapper live in one global, while play_field_shape and the renderer hold plain pointers to
 * them from start to stop. Stop must therefore take those pointers back before it destroys what
 * they point to.
 */
#include "play_scene.h"

#include <functional>
#include <memory>
#include <utility>

#include "core/bases/shaped_kind.h"
#include "entities/participants/participant.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/named_record.h"
#include "render/passes/pass_driver.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"
#include "game/play/play_phase.h"
#include "game/services/render_play.h"
#include "render/api/scene_setup.h"
#include "render/api/scene_view.h"
#include "render/play/play_source.h"
#include "render/resources/field_mesh.h"
#include "render/world_fixture.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"

namespace vantor::host::test {

namespace {

// The title's play source with the recording object in the world walk.
class WithObject final : public RenderPlaySource {
 public:
  explicit WithObject(RenderPlaySource& game) : game_(game), object_(kOutlineHalf) {}
  uint8_t play_is_suspended(uint8_t f) override { return game_.play_is_suspended(f); }
  uint8_t play_phase_is_running(uint8_t f) override { return game_.play_phase_is_running(f); }
  uint8_t play_single_record_test() override { return game_.play_single_record_test(); }
  const DataHandle* world_pass_params_handle() override { return game_.world_pass_params_handle(); }
  const DataHandle* field_render_handle() override { return game_.field_render_handle(); }
  const DataHandle* scene_default_handle() override { return game_.scene_default_handle(); }
  HubParamBlock named_block_cached_get() override { return game_.named_block_cached_get(); }
  int32_t participant_count() override { return game_.participant_count(); }
  void play_entry_get(int32_t index, PlayEntryView* out) override { game_.play_entry_get(index, out); }
  int32_t record_team() override { return game_.record_team(); }
  int32_t run_mode() override { return game_.run_mode(); }
  uint8_t framing_mode() override { return game_.framing_mode(); }
  void frame_point(float* x, float* y) override { game_.frame_point(x, y); }
  bool focus_camera(uint8_t* on, float* floor) override { return game_.focus_camera(on, floor); }
  // The title's own objects are submitted first, then the outline, then the test's extra drawing.
  // An empty callback is skipped, since calling an empty std::function throws.
  void world_objects_submit() override {
    game_.world_objects_submit();
    object_.submit_shapes();
    if (also) also();
  }
  std::function<void()> also;
  bool model_instance_map_insert(const ModelInstanceRecord* r) override { return game_.model_instance_map_insert(r); }
  void model_instances_collect() override { game_.model_instances_collect(); }
  const DataHandle* instanced_params_handle() override { return game_.instanced_params_handle(); }
  const DataHandle* instance_tag_params_handle(const void* tag) override {
    return game_.instance_tag_params_handle(tag);
  }
  void registry_part_descriptions(std::vector<const RenderObjectDef*>* out) override {
    game_.registry_part_descriptions(out);
  }
  void shared_part_descriptions(std::vector<const RenderObjectDef*>* out) override {
    game_.shared_part_descriptions(out);
  }
  void registry_prop_item_defs(std::vector<DataHandle>* out) override { game_.registry_prop_item_defs(out); }
  const EffectDefinitionBlock* effect_definition_find(const char* name) override {
    return game_.effect_definition_find(name);
  }
  const ObjectDefinition* effect_mesh_definition(const char* name) override {
    return game_.effect_mesh_definition(name);
  }
  const EffectScatterParams* params_link128_link80_get() override { return game_.params_link128_link80_get(); }
  const EffectBurstParams* params_link128_link88_get() override { return game_.params_link128_link88_get(); }
  const DataHandle* falloff_kind_handle(int32_t kind) override { return game_.falloff_kind_handle(kind); }
  uint8_t falloff_override() override { return game_.falloff_override(); }
  uint8_t grid_wave_amplify() override { return game_.grid_wave_amplify(); }
  const float* tint_colour() override { return game_.tint_colour(); }
  void field_objects_walk(FieldObjectList list, FieldObjectVisitor& visitor) override {
    game_.field_objects_walk(list, visitor);
  }
  void target_transform_last(Mat44* out) override { game_.target_transform_last(out); }
  void effect_burst_at(const Mat44* transform, int32_t count, float size) override {
    game_.effect_burst_at(transform, count, size);
  }
  void entity_lists_reset() override { game_.entity_lists_reset(); }
  void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float factor) override {
    game_.wave_vectors_compute(out, point, phase, clamp, factor);
  }
  void wave_vectors_compute(Vec4* out, const Vec4* position, uint8_t flag, float phase) override {
    game_.wave_vectors_compute(out, position, flag, phase);
  }
  const ParticleTuning* particle_tuning() override { return game_.particle_tuning(); }
  const EffectParams* effect_params_get() override { return game_.effect_params_get(); }
  int32_t particle_detail_mode() override { return game_.particle_detail_mode(); }
  uint8_t suspended_latch() override { return game_.suspended_latch(); }
  void force_points_visit(ForcePointVisit visit, void* context) override { game_.force_points_visit(visit, context); }

 private:
  RenderPlaySource& game_;
  testing::RecordingObject object_;
};

// The definition is kept here rather than as a local of play_scene_start, so its address stays
// good for as long as the field may refer to it.
struct PlayScene {
  KindDefinition definition;
  ShapedKind* field = nullptr;
  std::unique_ptr<WithObject> play;
};
PlayScene g_scene;

}  // namespace

// Needs a matching play_scene_stop before the next call: a second start overwrites field, the one
// pointer through which the earlier field would be deleted.
void play_scene_start() {
  KindDefinition& d = g_scene.definition;
  d.kind_values[0] = 200.0f;
  d.kind_values[1] = 150.0f;
  d.param_vector[0] = 20.0f;
  d.param_vector[1] = 15.0f;
  g_scene.field = create_kind(&d, 4.0f);
  play_field_shape = g_scene.field;
  play_phase_block().play_phase = kPhaseRunning;
  // A fresh wrapper starts with an empty callback, so play_scene_also_submit has to come after
  // this call and again after each restart.
  g_scene.play = std::make_unique<WithObject>(game_render_play_source());
  render_play_source_set(g_scene.play.get());
  // Runs last, so whatever it asks of the play is answered by the new field, phase and source.
  scene_setup(scene_view());
}

// Each call replaces the callback before it. With no scene started the callback is dropped without
// a sign.
void play_scene_also_submit(std::function<void()> submit) {
  if (g_scene.play) g_scene.play->also = std::move(submit);
}

void play_scene_stop() {
  field_mesh_release();
  field_mesh = FieldMesh{};
  // The title's own source goes back before the wrapper is destroyed; the other way round the
  // renderer would be left with a pointer to freed memory.
  render_play_source_set(&game_render_play_source());
  g_scene.play.reset();
  play_phase_block().play_phase = kPhaseIdle;
  // Cleared before the deletion below for the same reason. A field that was never made, or is
  // already gone, is null here and is not deleted.
  play_field_shape = nullptr;
  if (g_scene.field) kind_base_delete(g_scene.field, 1);
  g_scene.field = nullptr;
}

NamedRecord* play_field_mesh_record() {
  int32_t index = 0;
  return drawing_hub ? named_record_find(drawing_hub, "play field mesh", &index) : nullptr;
}

bool play_field_mesh_shown() {
  // An empty list still has a node at next, one whose owner is null, so the owner is what gets
  // tested, not the node.
  ObjectListNode* n = target_list().next;
  if (n->owner == nullptr || (static_cast<Participant*>(n->owner)->flags & kSpawning)) return false;
  // The scale is compared strictly: at 0.95 the mesh counts as faded in, at 0.9 or below it does
  // not, so a caller waits out most of the fade instead of an exact end value.
  return play_phase_block().play_phase == kPhaseRunning && play_field_shape != nullptr && link_draw_buffer != nullptr &&
         mesh_anchor_count > 0 && ribbon_width_scale.load() > 0.9f;
}

}  // namespace vantor::host::test
