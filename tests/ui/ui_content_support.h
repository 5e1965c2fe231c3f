// The toolkit over the sample data root: a recording graphics device, the
// service registry with the resource loader, the font stack and the text
// context, bitmap fonts made by the font registry, text drawn into the
// draw-command pools, and the five UI fonts loaded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiln/gfx/null_backend.h"
#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "support/source_dir.h"
#include "ui/toolkit/ui_palette.h"
#include "ui_services.h"
#include "ui_test_support.h"

namespace vantor {

inline std::string sample_game_root() { return std::string(VANTOR_SOURCE_DIR) + "/sample/game"; }

using UiServicesScope = UiServices<kiln::gfx::ScopedNullBackend>;

// A texture of a given pixel size (and descriptor factor) made on the
// recording device.
inline Texture* test_texture(float width, float height, float scale = 1.0f) {
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = width;
  d.height.factor = height;
  d.format = 1;
  d.scale = scale;
  return texture_create(d);
}

// The commands of draw pool 0.
inline std::vector<DrawCommand*> pool_commands() {
  std::vector<DrawCommand*> out;
  for (int32_t i = 0; i < draw_pools()[0].count; ++i) out.push_back(&draw_pools()[0].commands[i]);
  return out;
}

// Appends n bytes at p.
inline void put_bytes(std::vector<uint8_t>* out, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  out->insert(out->end(), b, b + n);
}

// Pool 0's commands, field by field, as bytes.
inline std::vector<uint8_t> pool_command_bytes() {
  std::vector<uint8_t> out;
  for (const DrawCommand* c : pool_commands()) {
    put_bytes(&out, c->rect, sizeof(c->rect));
    put_bytes(&out, c->uv, sizeof(c->uv));
    put_bytes(&out, &c->colour0, sizeof(c->colour0));
    put_bytes(&out, &c->colour1, sizeof(c->colour1));
    put_bytes(&out, &c->state.program, sizeof(c->state.program));
    put_bytes(&out, &c->state.texture, sizeof(c->state.texture));
    put_bytes(&out, &c->state.mode, sizeof(c->state.mode));
    put_bytes(&out, &c->state.flags, sizeof(c->state.flags));
    put_bytes(&out, &c->transform, sizeof(c->transform));
    put_bytes(&out, &c->sort_key, sizeof(c->sort_key));
    put_bytes(&out, &c->clip_count, sizeof(c->clip_count));
  }
  return out;
}

// ui_setup with every font over the sample data root.
class UiContentTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui_setup_fonts_and_persistent_element();
  }
  UiServicesScope services_{sample_game_root()};
};

}  // namespace vantor
