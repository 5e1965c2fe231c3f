// The running title's fonts: after game initialisation the font stack and
// the text context are in the service registry and linked, the line font's
// tables are built, and text reaches the draw-command pool.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text/font_stack.h"
#include "core/text/line_font.h"
#include "core/text/text_drawing.h"
#include "core/text/text_layout.h"
#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "platform/system/service_registry.h"
#include "render/loader/draw_pools.h"
#include "render/hub/drawing_hub.h"
#include "render/device/render_state.h"
#include "render/ui_hooks/text_drawing.h"
#include "support/fixture_fonts.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "support/source_dir.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {
namespace {

TEST(TitleFonts, GameInitialisationRegistersAndLinksTheFontStackAndTextContext) {
  const test::TempDir user;
  ASSERT_TRUE(test::title_start(user.path()));

  ASSERT_NE(service_registry, nullptr);
  auto* stack = static_cast<NameStack*>(service_registry->slots[ui_service_slot_a]);
  auto** holder = static_cast<TextRenderContext**>(service_registry->slots[ui_service_slot_b]);
  ASSERT_NE(stack, nullptr);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(stack, font_name_stack);
  EXPECT_EQ(holder, text_layout_service);
  ASSERT_NE(*holder, nullptr);
  EXPECT_EQ((*holder)->font_stack, stack);
  EXPECT_EQ(&text_drawing(), static_cast<TextDrawing*>(&render_text_drawing()));
  EXPECT_EQ(line_font_glyph_of('A').code, uint32_t('A'));
  EXPECT_EQ(line_font_glyph_index['a'], line_font_glyph_index['A']);

  // A registered font draws through the title's context into the pool.
  font_maker_set(&test::fixture_font_make);
  FontDefinition d;
  d.name = "fixture";
  d.path = "fonts/fixture.fnt";
  font_register(stack, &d);
  const char* name = "fixture";
  name_stack_push(stack, &name);
  TextParams params;
  text_params_init(&params);
  params.string = "A A";
  draw_pools_clear();
  text_draw(holder, &render_state_defaults()[0], &params);
  name_stack_pop(stack);
  EXPECT_EQ(draw_command_pools()[0].count, 6);
  draw_pools_clear();
  font_maker_set(nullptr);

  game_shutdown();
  test::title_end();
}

}  // namespace
}  // namespace vantor
