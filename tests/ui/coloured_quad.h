// An element that draws one coloured quad of its size at its world
// transform, blending nothing, through a texture (a 2 x 2 white one for the
// quad's own colour).
#pragma once

#include <cstdint>

#include "render/api/textures.h"
#include "render/device/render_state.h"
#include "render/device/shader_object.h"
#include "render/loader/draw_pools.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class ColouredQuad : public UiElement {
 public:
  ColouredQuad(float w, float h, Vec4 colour, Texture* texture = nullptr) : w_(w), h_(h), colour_(colour) {
    render_state_copy_construct(&state_, &render_state_defaults()[1]);
    render_state_set_program(&state_, &built_in_shader_objects()[39]);
    render_state_set_texture(&state_, texture);
    render_state_set_blend_bits(&state_, 0);
    render_state_set_depth_bits(&state_, 1);
    render_state_set_cull_bits(&state_, 0);
  }
  void update_bounds() override {
    bounds[0] = bounds[1] = 0.0f;
    bounds[2] = w_;
    bounds[3] = h_;
  }
  void draw() override {
    ++draws;
    draw_set_transform(ui_element_world_matrix(this));
    draw_pool_append_command(0.0f, 0.0f, w_, h_, 0.0f, 0.0f, 1.0f, 1.0f, &colour_, &colour_, &state_);
    draw_set_transform(nullptr);
  }
  int draws = 0;

 private:
  float w_, h_;
  Vec4 colour_;
  RenderState state_;
};

// A 2 x 2 texture of white texels; null when it cannot be made.
inline Texture* white_texture_make() {
  static const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255};
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = 2;
  d.height.factor = 2;
  d.format = 1;
  d.source_pixel_bytes = 4;
  d.initial_data = white;
  return texture_create(d);
}

}  // namespace vantor
