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
