// The toolkit over the sample data root: a recording graphics device, the
// service registry with the resource loader, the font stack and the text
// context, bitmap fonts made by the font registry, text drawn into the
// draw-command pools, and the five UI fonts loaded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/font_stack.h"
#include "core/text/text_drawing.h"
#include "kiln/gfx/null_backend.h"
#include "platform/system/file_layer.h"
#include "platform/system/service_registry.h"
#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "render/hub/drawing_hub.h"
#include "render/device/render_state.h"
#include "render/loader/resource_loader.h"
#include "render/ui_hooks/text_drawing.h"
#include "support/source_dir.h"
#include "ui/text/bitmap_font.h"
#include "ui/text/ui_fonts.h"
#include "ui/toolkit/ui_palette.h"
#include "ui_test_support.h"

namespace vantor {

// Points the file layer at a game data root for a test's life.
class GameRootScope {
 public:
  explicit GameRootScope(const std::string& root) {
    file_layer_set_game_root(root);
    search_root_add("game:\\");
    file_set_subdir_a(0);
    file_set_subdir_b(1);
  }
  ~GameRootScope() {
    search_root_remove("game:\\");
    file_layer_set_game_root("");
  }
  GameRootScope(const GameRootScope&) = delete;
  GameRootScope& operator=(const GameRootScope&) = delete;
};

inline std::string sample_game_root() { return std::string(VANTOR_SOURCE_DIR) + "/sample/game"; }

// The services the toolkit's images and texts need, without the toolkit.
class UiServicesScope {
 public:
  explicit UiServicesScope(const std::string& root) : root_(root) {
    if (service_registry == nullptr) {
      service_registry_create();
      made_registry_ = true;
    }
    render_state_defaults_init();
    resource_loader_create();
    drawing_hub_fonts_setup();
    font_maker_set(&bitmap_font_make);
    text_drawing_set(&render_text_drawing());
    draw_pools_clear();
  }
  ~UiServicesScope() {
    draw_pools_clear();
    text_drawing_set(nullptr);
    font_maker_set(nullptr);
    if (font_name_stack) name_stack_destroy(font_name_stack);
    resource_loader_release();
    ui_font_records_clear();
    glyph_cache_off = 0;
    if (made_registry_) {
      delete service_registry;
      service_registry = nullptr;
    }
  }
  UiServicesScope(const UiServicesScope&) = delete;
  UiServicesScope& operator=(const UiServicesScope&) = delete;

 private:
  kiln::gfx::ScopedNullBackend gfx_;
  GameRootScope root_;
  bool made_registry_ = false;
};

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
