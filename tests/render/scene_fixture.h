// The scene's data for the field mesh tests: a data arena of records made
// here, the shared block's two scene handles (mode 0 and mode 2) as the play
// source hands them out, a scene block for each with a field mesh style, and
// the field mesh, its settings and the scene sphere's maker at their start.
#pragma once

#include <cstring>
#include <vector>

#include "data/formats/data_arena.h"
#include "kiln/gfx/gfx.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/render_objects.h"
#include "render/api/scene_shape_build.h"
#include "render/resources/constants.h"
#include "render/resources/field_mesh.h"
#include "render/resources/field_mesh_draw.h"
#include "render/resources/scene_params.h"
#include "shapes/kinds/shaped_kind_icosphere.h"
#include "world_fixture.h"

namespace vantor::testing {

// Blocks of records made by the test; handle serials are 1.
class SceneArena {
 public:
  SceneArena() : previous_(data_arena_get()) {
    arena_.slots.reserve(64);
    data_arena_set(&arena_);
  }
  ~SceneArena() { data_arena_set(previous_); }
  SceneArena(const SceneArena&) = delete;
  SceneArena& operator=(const SceneArena&) = delete;
  DataHandle add(void* record) {
    DataBlock block;
    block.serial = 1;
    block.data = record;
    block.slot = uint32_t(arena_.slots.size());
    arena_.slots.push_back(block);
    return DataHandle{uint32_t(arena_.slots.size()), 1, 0};
  }
  // The block behind a handle, to make it stale.
  DataBlock& block(const DataHandle& h) { return arena_.slots[h.target - 1]; }

 private:
  DataArena arena_;
  DataArena* previous_;
};

// A style of a sphere of radius 50 without roughness.
inline FieldMeshStyle fixture_style(float size = 50.0f) {
  FieldMeshStyle s;
  s.size = size;
  for (int i = 0; i < 3; ++i) {
    s.link_colour[i] = 0.2f * float(i + 1);
    s.cell_colour[i] = 0.1f * float(i + 1);
    s.shading[i] = float(i + 1);
    s.point_colour[i] = 0.3f;
  }
  s.link_alpha = 0.75f;
  s.link_intensity = 2.0f;
  s.link_half_width = 0.5f;
  s.cell_alpha = 0.5f;
  s.point_colour[3] = 1.0f;
  s.point_size = 3.0f;
  s.shading_w = 4.0f;
  s.shading_pair_a = 5.0f;
  s.shading_pair_b = 6.0f;
  return s;
}

class SceneTest : public WorldTest {
 protected:
  SceneTest() {
    style0 = fixture_style();
    style2 = fixture_style(20.0f);
    block0.field_mesh_style = arena.add(&style0);
    block2.field_mesh_style = arena.add(&style2);
    mode0 = arena.add(&block0);
    mode2 = arena.add(&block2);
    play.scene_default = &mode0;
    play.field_render = &mode2;
    scene_mode = 0;
    field_render_override = nullptr;
    scene_mesh_detail = 0.0f;
    scene_shape_maker_set(&mesh_shape_construct);
    field_mesh_release();
    field_mesh = FieldMesh{};
    field_mesh_owner = FieldMeshOwner{};
    field_mesh_wide_lines = resource_constants::kMeshWideLinesStart;
    field_mesh_refill_each_frame = resource_constants::kMeshRefillEachFrameStart;
    field_mesh_spin_angle = 0.0f;
  }
  ~SceneTest() override {
    field_mesh_release();
    field_mesh = FieldMesh{};
    // What a scene set-up built: the effect buffers and the batches go
    // before the device's live buffers are destroyed.
    effect_objects_release_all();
    effect_templates_release();
    render_objects_release_all();
    render_batch_table_clear();
    scene_shape_maker_set(nullptr);
    scene_mode = 0;
    field_render_override = nullptr;
  }

  // The bytes a buffer holds after its last write.
  template <typename V>
  static const V* written(const VertexBufferRef& ref) {
    const VertexBuffer* b = ref.buffer;
    return b && b->resource ? reinterpret_cast<const V*>(kiln::gfx::gpu_pointer(kiln::gfx::buffer_address(*b->resource)))
                            : nullptr;
  }
  static int32_t length(const VertexBufferRef& ref) { return ref.buffer ? ref.buffer->length : -1; }

  SceneArena arena;
  FieldMeshStyle style0, style2;
  FieldRenderRecord block0, block2;
  DataHandle mode0, mode2;
};

}  // namespace vantor::testing
