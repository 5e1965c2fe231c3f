// Fixtures of the camera and batch tests: a fake of the render side's play
// source, a flat play field and a world object that draws a two-part shape
// set, over a recording device with the batches set up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "api_fixture.h"
#include "core/bases/shaped_kind.h"
#include "render/api/device_setup.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_outline.h"
#include "render/batches/shape_sets.h"
#include "render/batches/world_batches.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/play/field_object_runs.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/device/render_init.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/vertex_layout.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor::testing {

// Play entries, record 0's team and the game values the camera reads, set
// by each test; the object walk calls `walk`.
class FakePlaySource : public AbsentRenderPlaySource {
 public:
  uint8_t play_phase_is_running(uint8_t) override { return running; }
  uint8_t play_is_suspended(uint8_t) override { return suspended; }
  uint8_t play_single_record_test() override { return single_record; }
  HubParamBlock named_block_cached_get() override { return hub_block; }
  const DataHandle* world_pass_params_handle() override { return world_pass; }
  const DataHandle* instance_tag_params_handle(const void* tag) override { return tag ? tag_params : nullptr; }
  const DataHandle* field_render_handle() override { return field_render; }
  const DataHandle* scene_default_handle() override { return scene_default; }
  int32_t participant_count() override {
    ++count_reads;
    return count;
  }
  void play_entry_get(int32_t index, PlayEntryView* out) override {
    *out = index >= 0 && size_t(index) < entries.size() ? entries[size_t(index)] : PlayEntryView{};
  }
  int32_t record_team() override { return team; }
  int32_t run_mode() override { return mode; }
  uint8_t framing_mode() override { return framing; }
  void frame_point(float* x, float* y) override {
    *x = point[0];
    *y = point[1];
  }
  bool focus_camera(uint8_t* on, float* floor) override {
    if (!game_service) return false;
    *on = focus_on;
    *floor = focus_floor;
    return true;
  }
  void world_objects_submit() override {
    if (walk) walk();
  }
  bool model_instance_map_insert(const ModelInstanceRecord* r) override {
    instances.push_back(*r);
    return true;
  }
  void model_instances_collect() override { calls.push_back("collect"); }
  const DataHandle* falloff_kind_handle(int32_t kind) override {
    return kind >= 0 && kind < 24 && wave_kinds ? &wave_kinds[kind] : nullptr;
  }
  uint8_t falloff_override() override { return wave_override; }
  void registry_prop_item_defs(std::vector<DataHandle>* out) override {
    out->insert(out->end(), registry_items.begin(), registry_items.end());
  }
  const float* tint_colour() override { return tint; }
  // A run visitor takes the views in runs of every length up to the
  // longest, in turn.
  void field_objects_walk(FieldObjectList list, FieldObjectVisitor& visitor) override {
    const std::vector<FieldObjectView>& views = field_lists[size_t(list)];
    if (auto* runs = dynamic_cast<FieldObjectRunVisitor*>(&visitor)) {
      std::vector<FieldEntityView> run_views;
      for (const FieldObjectView& o : views) run_views.push_back(field_entity_view(o));
      std::size_t length = 1;
      for (std::size_t at = 0; at < views.size(); at += length, length = length % kFieldObjectRunLength + 1)
        if (!runs->visit_run(&run_views[at], std::min(length, views.size() - at))) return;
      return;
    }
    for (const FieldObjectView& o : views)
      if (!visitor.visit(o)) return;
  }

  std::vector<DataHandle> registry_items;  // the named registry's prop items
  uint8_t running = 0;
  uint8_t suspended = 0;
  uint8_t single_record = 0;
  HubParamBlock hub_block;
  const DataHandle* world_pass = nullptr;
  const DataHandle* tag_params = nullptr;  // what every instance tag leads to
  const DataHandle* field_render = nullptr;
  const DataHandle* scene_default = nullptr;
  int32_t count = 0;
  int count_reads = 0;
  std::vector<PlayEntryView> entries;
  int32_t team = 0;
  int32_t mode = 1;
  uint8_t framing = 0;
  float point[2] = {};
  bool game_service = false;
  uint8_t focus_on = 0;
  float focus_floor = 0.0f;
  std::function<void()> walk;
  std::vector<ModelInstanceRecord> instances;
  std::vector<std::string> calls;
  // The play field's grid waves: the 24 kinds' handles (none: null), the
  // overrides' switch and the tint items' colour.
  const DataHandle* wave_kinds = nullptr;
  uint8_t wave_override = 0;
  const float* tint = nullptr;
  // The main-side pass's object lists, by FieldObjectList.
  std::vector<FieldObjectView> field_lists[7];
};

// A flat field facing -z: half size 200 x 150, margins 20 x 15, two start
// points; the default start point is the origin.
class FlatField : public ShapedKindDefault {
 public:
  FlatField() : ShapedKindDefault(200.0f, 150.0f, 4.0f) {
    param_vector = Vec4{20.0f, 15.0f, 0.0f, 0.0f};
    param_scalar = 0.0f;
    start_points = {Vec4{0.0f, 0.0f, 0.0f, 1.0f}, Vec4{50.0f, 20.0f, 0.0f, 1.0f}};
  }
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override {
    hints.push_back(*hint);
    queried.push_back(*point);
    *out = normal;
    return out;
  }
  Vec4* default_point(Vec4* out, int32_t) override { return &(*out = Vec4{0.0f, 0.0f, 0.0f, 1.0f}); }

  Vec4 normal{0.0f, 0.0f, -1.0f, 0.0f};
  std::vector<int32_t> hints;
  std::vector<Vec4> queried;
};

// A world object that draws both parts of its model's shape set at its
// placement: a square of four segments (part 0) and a cross (part 1).
class RecordingObject {
 public:
  explicit RecordingObject(float half = 30.0f) {
    model.part_count = 2;
    set.side_sign = 1.0f;
    shape_set_parts_resize(&set, 2, 2);
    const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const Vec4 c[4] = {{-half, -half, 0, 1}, {half, -half, 0, 1}, {half, half, 0, 1}, {-half, half, 0, 1}};
    for (int i = 0; i < 4; ++i) shape_set_part_append_segment(&set.parts[0], &c[i], &c[(i + 1) % 4], &white);
    shape_set_part_append_segment(&set.parts[1], &c[0], &c[2], &white);
    shape_set_part_append_segment(&set.parts[1], &c[1], &c[3], &white);
    model.shape_set = &set;
    mat44_identity(&placement);
  }
  ~RecordingObject() {
    shape_set_parts_free(set.parts, set.part_count);
    set.parts = nullptr;
  }
  RecordingObject(const RecordingObject&) = delete;
  RecordingObject& operator=(const RecordingObject&) = delete;

  void submit_shapes() {
    ++submits;
    const Vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    line_part_submit(&placement, &model, &tint, 0);
    line_part_submit(&placement, &model, &tint, 1);
  }

  ModelRecord model;
  ShapeSet set;
  Mat44 placement;
  int submits = 0;
};

// A recording device with the built-in shaders and the batches set up, the
// fake play source installed and every camera and batch global at its start.
class WorldTest : public ApiTest {
 protected:
  WorldTest() {
    primitive_batches_reset();
    game_camera_reset();
    projection_mode = ProjectionMode::None;
    camera_block = CameraBlock{};
    free_camera_enabled = 0;
    pass_view = nullptr;
    play_field_shape = nullptr;
    pass_params_changed = 0;
    for (float& p : pass_params) p = 0.0f;
    for (float& p : pass_constant_vector) p = 0.0f;
    render_play_source_set(&play);
    shader_constants_register_all();
    shader_layout_map_init();
    display_info.width = 1280;
    display_info.height = 720;
  }
  ~WorldTest() override {
    primitive_batches_reset();
    render_play_source_set(nullptr);
    play_field_shape = nullptr;
    pass_view = nullptr;
    display_info.width = display_info.height = 0;
  }

  void with_shaders() { built_in_shader_set().create(); }

  FakePlaySource play;
};

}  // namespace vantor::testing
