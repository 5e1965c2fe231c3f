// The services the toolkit's images and texts need, without the toolkit: a
// graphics device, a game data root, the service registry with the resource
// loader, the font stack and the text context, bitmap fonts made by the font
// registry and text drawn into the draw-command pools; torn down in reverse.
// The tests run it on a bare null back end, the benchmarks on their
// recording device.
#pragma once

#include <string>

#include "core/text/font_stack.h"
#include "core/text/text_drawing.h"
#include "platform/system/service_registry.h"
#include "render/device/render_state.h"
#include "render/hub/drawing_hub.h"
#include "render/loader/draw_pools.h"
#include "render/loader/resource_loader.h"
#include "render/ui_hooks/text_drawing.h"
#include "tests/support/game_root.h"
#include "ui/text/bitmap_font.h"
#include "ui/text/ui_fonts.h"

namespace vantor {

// Points the file layer at a game data root for a scope's life.
class GameRootScope {
 public:
  explicit GameRootScope(const std::string& root) { test::game_root_mount(root); }
  ~GameRootScope() { test::game_root_unmount(); }
  GameRootScope(const GameRootScope&) = delete;
  GameRootScope& operator=(const GameRootScope&) = delete;
};

template <class Device>
class UiServices {
 public:
  explicit UiServices(const std::string& root) : root_(root) {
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
  ~UiServices() {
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
  UiServices(const UiServices&) = delete;
  UiServices& operator=(const UiServices&) = delete;

  Device& device() { return device_; }

 private:
  Device device_;
  GameRootScope root_;
  bool made_registry_ = false;
};

}  // namespace vantor
