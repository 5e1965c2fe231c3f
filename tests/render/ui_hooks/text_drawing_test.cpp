// The text code drawing through the render layer: glyph and outline quads
// land in the draw-command pool with their order, transform and texture.
#include "render/ui_hooks/text_drawing.h"

#include <gtest/gtest.h>

#include "core/objects/hashes.h"
#include "core/text/text_layout.h"
#include "render/camera/projection.h"
#include "render/loader/draw_pools.h"
#include "render/device/render_state.h"
#include "support/fixture_fonts.h"

namespace vantor {
namespace {

TEST(RenderTextDrawing, GlyphQuadsReachTheDrawPool) {
  text_drawing_set(&render_text_drawing());
  draw_pools_clear();
  draw_set_sort_key(12);
  font_maker_set(&test::fixture_font_make);
  NameStack stack;
  FontDefinition d;
  d.name = "fixture";
  d.path = "fixture.fnt";
  font_register(&stack, &d);
  const char* name = "fixture";
  name_stack_push(&stack, &name);
  TextRenderContext* context = nullptr;
  text_context_create(&context);
  context->font_stack = &stack;
  TextParams params;
  text_params_init(&params);
  params.string = "AA";
  params.matrix.m[3][1] = 7.0f;
  RenderState state;
  state.mode = 0x12345678u;
  text_draw(&context, &state, &params);

  const DrawPool& pool = draw_pools()[0];
  ASSERT_EQ(pool.count, 4);
  EXPECT_EQ(pool.commands[0].sort_key, 12);
  EXPECT_EQ(pool.commands[1].sort_key, 11);
  EXPECT_EQ(draw_get_sort_key(), 12);
  EXPECT_EQ(pool.commands[0].transform.m[3][1], 7.0f);
  EXPECT_EQ(pool.commands[0].state.mode, 0x12345678u);
  EXPECT_EQ(static_cast<void*>(pool.commands[0].state.texture), font_stack_current_texture(&stack));
  EXPECT_EQ(pool.commands[0].rect[2], pool.commands[0].rect[0] + 8.0f);  // 'A' is 8 wide
  EXPECT_EQ(pool.commands[1].colour0.x, params.colour3.x);
  // A full pool drops what follows.
  for (int i = 0; i < kDrawPoolCapacity; ++i) text_draw(&context, &state, &params);
  EXPECT_EQ(draw_pools()[0].count, kDrawPoolCapacity);
  // The measure runs on a copy of the second default state.
  float out[4];
  text_measure(out, &context, &params);
  EXPECT_EQ(render_text_drawing().render_state_default(), &render_state_defaults()[1]);
  EXPECT_EQ(render_text_drawing().camera_axes_block(), &free_camera_matrix);

  draw_pools_clear();
  draw_set_sort_key(0);
  delete context;
  name_stack_destroy(&stack);
  font_maker_set(nullptr);
  text_drawing_set(nullptr);
}

TEST(RenderTextDrawing, RenderStateCopiesTakeATextureOnlyWhenGiven) {
  RenderTextDrawing& d = render_text_drawing();
  RenderState source;
  source.mode = 77;
  RenderStateStorage storage;
  void* copy = d.render_state_copy_construct(&storage, &source);
  auto* state = static_cast<RenderState*>(copy);
  EXPECT_EQ(state->mode, 77u);
  EXPECT_EQ(state->texture, nullptr);
  d.render_state_set_texture(copy, nullptr);
  EXPECT_EQ(state->texture, nullptr);
  int texture_handle = 0;
  d.render_state_set_texture(copy, &texture_handle);
  EXPECT_EQ(static_cast<void*>(state->texture), &texture_handle);
  d.render_state_destroy(copy);
}

}  // namespace
}  // namespace vantor
