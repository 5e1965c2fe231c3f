// The running title's widgets: after game initialisation over the sample
// data root the resource loader is in the service registry, the five UI
// fonts are loaded from the sample fonts, and an image and a text shown on
// the main stage reach the draw-command pool through the UI pass.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "platform/system/service_registry.h"
#include "render/loader/draw_pools.h"
#include "render/loader/resource_loader.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "ui/constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/text/ui_fonts.h"
#include "ui/widgets/ui_frame.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {
namespace {

TEST(TitleWidgets, FontsAndImagesLoadAndTheirElementsDraw) {
  const test::TempDir user;
  ASSERT_TRUE(test::title_start(user.path()));
  // The first font comes with the toolkit, the others with the start-up's load.
  EXPECT_FALSE(ui_font_record_is_zero(ui_font_record_addr(ui_constants::kUiFontFirst)));
  ASSERT_TRUE(test::title_frames_until_loaded());

  ASSERT_NE(resource_loader_get(), nullptr);
  for (int32_t f = 0; f < ui_constants::kUiFontCount; ++f)
    EXPECT_FALSE(ui_font_record_is_zero(ui_font_record_addr(f))) << f;

  auto* layer = new UiLayer;
  auto* image = new UiImage;
  ui_image_set_texture(image, "ui/plain.png", 0);
  layer->add_child(image);
  auto* text = new UiText;
  ui_text_set_string(text, "HELLO");
  ui_element_set_position(text, 0.0f, 100.0f, 0.0f);
  layer->add_child(text);
  ui_stage_show(layer, ui_new_element_c());
  for (int i = 0; i < 2; ++i) {
    ui_step_begin();
    ui_frame_update(1.0f / 60.0f);
    ui_step_end();
  }
  EXPECT_EQ(image->width, 32.0f);

  draw_pools_clear();
  draw_recording_begin();
  // The main stage's layer only: the start-up's save notices slide in above
  // it on a layer of their own.
  ui_manager_draw_layer(ui_constants::kRootLayer);
  draw_recording_end();
  int32_t image_quads = 0, glyph_quads = 0;
  for (int32_t i = 0; i < draw_command_pools()[0].count; ++i) {
    const DrawCommand& c = draw_command_pools()[0].commands[i];
    if (c.state.texture == image->image) ++image_quads;
    else if (c.state.texture != nullptr) ++glyph_quads;
  }
  EXPECT_EQ(image_quads, 1);
  EXPECT_EQ(glyph_quads, 10);  // five glyphs and their outlines
  draw_pools_clear();

  game_shutdown();
  test::title_end();
}

}  // namespace
}  // namespace vantor
