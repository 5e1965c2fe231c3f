// A real GL context whose frames come from a fake play source: the camera
// and batch globals at their start, the built-in shaders made on the context.
#pragma once

#include "../gl_fixture.h"
#include "../world_fixture.h"

namespace vantor {

class GlPlayFixture : public GlFixture {
 protected:
  // After GlFixture::SetUp went through.
  static void reset_camera_globals() {
    primitive_batches_reset();
    game_camera_reset();
    camera_block = CameraBlock{};
    projection_mode = ProjectionMode::None;
    pass_view = nullptr;
    free_camera_enabled = 0;
  }
  // Installs play over field, makes the shaders and sets up the batches.
  static void start_play(testing::FakePlaySource* play, ShapedKind* field) {
    play_field_shape = field;
    render_play_source_set(play);
    shader_constants_register_all();
    shader_layout_map_init();
    built_in_shader_set().create();
    ASSERT_TRUE(built_in_shader_failures().empty());
    primitive_batches_setup();
  }
  // The frame's colour surface read back into px_, rows top to bottom.
  void read_frame() {
    ColourSurface* target = frame_colour_surface();
    ASSERT_NE(target, nullptr);
    width_ = uint32_t(surface_size_resolve(target->desc.width));
    height_ = uint32_t(surface_size_resolve(target->desc.height));
    ASSERT_TRUE(kiln::gfx::gl_backend_read_surface(backend_.get(), target->device_surface, &px_));
    ASSERT_EQ(px_.size(), size_t(width_) * height_ * 4);
  }
  // Undoes start_play; before GlFixture::TearDown.
  void stop_play() {
    if (backend_) {
      primitive_batches_reset();
      for (int i = 0; i < kBuiltInShaderCount; ++i) shader_object_destroy(&built_in_shader_objects()[i]);
    }
    render_play_source_set(nullptr);
    play_field_shape = nullptr;
  }

  std::vector<uint8_t> px_;
  uint32_t width_ = 0, height_ = 0;
};

}  // namespace vantor
