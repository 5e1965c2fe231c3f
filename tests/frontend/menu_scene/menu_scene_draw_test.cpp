// The drum: where the grid's items sit, the batches and buffers sized for
// a grid, what a frame writes into them and draws, the mode enters' cells,
// over small grids built in code and a recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../front_fixture.h"
#include "bench/bench_device.h"
#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene_enters.h"
#include "frontend/menu_scene/menu_scene_meshes.h"
#include "frontend/menu_scene/menu_scene_passes.h"
#include "frontend/menu_scene/menu_scene_pictures.h"
#include "frontend/menu_scene/menu_scene_quads.h"
#include "core/objects/hashes.h"
#include "core/text/message_texts.h"
#include "shapes/constants.h"
#include "shapes/kind_definitions.h"
#include "core/bases/shaped_kind.h"
#include "render/shape_mesh/preview_mesh.h"
#include "frontend/model/menu_camera.h"
#include "game/flow/state_requests.h"
#include "render/api/state_cache.h"
#include "game/scoring/play_results.h"
#include "data/records/progress_tables.h"
#include "render/api/buffers.h"
#include "render/api/textures.h"
#include "ui/elements/user_picture_cache.h"
#include "ui/toolkit/ui_game_services.h"
#include "support/null_ui_services.h"

namespace vantor::testing {
namespace {

namespace mc = menu_scene_constants;

PlayItemRecord kDefinition{};  // a level of no kind

struct Item {
  int32_t column, row, id, kind;
  uint8_t hidden = 0;
  const char* tag = "";
  const char* player = "";  // the identity the item names
};

// A grid in code; menu state 3 opens every item, state 1 opens the ids up to
// the player's reached level.
class Grid {
 public:
  Grid(int32_t columns, int32_t rows, std::initializer_list<Item> items, int32_t state = 3) {
    menu_object = &grid;
    grid.column_count = columns;
    grid.row_count = rows;
    grid.last_content_row = rows;
    grid.mode = state;
    grid.mode_index = 0;
    for (const Item& i : items) add(i);
  }
  ~Grid() { menu_object = nullptr; }
  void add(const Item& i) {
    MenuGridItem& g = grid.item_map[i.row * grid.column_count + i.column];
    g.record = &kDefinition;
    g.element_index = i.id;
    g.kind = i.kind;
    g.decoration = i.hidden;
    g.label = i.tag;
    g.data_length = uint32_t(std::strlen(i.player));
    std::memcpy(g.data, i.player, g.data_length);
  }
  // A 2 x 2 block anchored at (c, r): the anchor is the lower-left cell.
  void block(int32_t c, int32_t r, int32_t id) {
    add({c, r, id, kBlockAnchor});
    add({c + 1, r, id, kBlockRight});
    add({c, r - 1, id, kBlockUpper});
    add({c + 1, r - 1, id, kBlockUpperRight});
  }
  ControllerMenuObject grid;
};

class MenuDrumTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    ASSERT_TRUE(device.ok);
    device.backend().set_recording(true);
  }
  void TearDown() override {
    menu_scene_release_gpu(&scene);
    last_play_results.reset();
  }
  // The draws of quad lists since the last call: (first vertex, count).
  std::vector<std::pair<uint32_t, uint32_t>> draws() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    const auto& events = device.backend().events();
    for (size_t i = seen_; i < events.size(); ++i)
      if (std::string(events[i].op) == "draw_primitive") out.emplace_back(events[i].args[1], events[i].args[2]);
    seen_ = events.size();
    return out;
  }
  void forget_draws() { (void)draws(); }
  // The floats a fill left in a buffer.
  static std::vector<float> contents(VertexBuffer* b) {
    auto* p = static_cast<const float*>(kiln::gfx::d3d_vertex_buffer_lock(b->resource, 0, 0, 0));
    std::vector<float> out(p, p + object_word16_get(b) / 4);
    kiln::gfx::d3d_vertex_buffer_unlock(b->resource);
    return out;
  }
  bench::RecordingDevice device;
  MenuSceneFull scene;
  size_t seen_ = 0;
};

float tx_of(const Mat44& m) { return m.m[3][0]; }

TEST_F(MenuDrumTest, ItemsSitOnTheDrumByColumnRowAndBlock) {
  struct Case {
    int32_t columns, column;
    float tx;
  } cases[] = {{5, 2, 0.0f}, {4, 2, 0.0f}, {4, 0, -2.0f}, {1, 0, 0.0f}};
  for (const Case& k : cases) {
    Grid g(k.columns, 1, {{k.column, 0, 1, kSingleCell}});
    Mat44 m;
    grid_item_transform(&m, &scene, k.column, 0);
    EXPECT_FLOAT_EQ(tx_of(m), k.tx) << k.columns << " columns, column " << k.column;
  }
  // The four cells of a block share one placement, lifted by the anchor's cell.
  Grid g(4, 3, {{0, 2, 7, kSingleCell}, {3, 0, 8, 5}});
  g.block(1, 2, 9);
  menu_scene_build_item_meshes(&scene);
  ASSERT_EQ(scene.cells.size(), 2u) << "one record per single or anchor item";
  MenuCell* anchor = grid_cell_record(&scene, 1, 2);
  ASSERT_NE(anchor, nullptr);
  anchor->height = 0.5f;
  Mat44 cells[4];
  const int32_t at[4][2] = {{1, 2}, {2, 2}, {1, 1}, {2, 1}};
  for (int i = 0; i < 4; ++i) grid_item_transform(&cells[i], &scene, at[i][0], at[i][1]);
  for (int i = 1; i < 4; ++i)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(cells[i].m[r][c], cells[0].m[r][c]) << i;
  Mat44 unlifted;
  anchor->height = 0.0f;
  grid_item_transform(&unlifted, &scene, 1, 2);
  const float moved = std::hypot(unlifted.m[3][1] - cells[0].m[3][1], unlifted.m[3][2] - cells[0].m[3][2]);
  EXPECT_NEAR(moved, 0.5f, 1e-3f) << "lifted towards the axis by the anchor's height";
  // An unknown kind keeps the corner; an empty cell has no record.
  Mat44 odd, empty;
  grid_item_transform(&odd, &scene, 3, 0);
  grid_item_transform(&empty, &scene, 3, 1);
  EXPECT_FLOAT_EQ(tx_of(empty) - tx_of(odd), mc::kHalfCell);
  EXPECT_EQ(grid_cell_record(&scene, 3, 1), nullptr);
  // No record of the player's progress item: exactly the identity.
  Mat44 progress;
  grid_progress_item_transform(&progress, &scene);
  Mat44 identity;
  mat44_identity(&identity);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(progress.m[r][c], identity.m[r][c]);
}

TEST_F(MenuDrumTest, TargetHeightsFollowTheMenuState) {
  Grid g(3, 1, {{0, 0, 0, kSingleCell}, {1, 0, 4, kSingleCell}});
  set_progress(0, 0, -1);
  struct Case {
    int32_t state, column;
    float current, target;
  } cases[] = {
      {1, 0, 0.7f, mc::kTierHeightStep},  // open, tier 0
      {1, 1, 0.7f, 0.7f},                 // locked: unchanged
      {4, 1, 0.7f, mc::kLockedState4Value},
      {3, 1, 0.7f, std::max(0.0f, 1.0f - mc::kGridFraction * 4.0f)},
      {3, 2, 0.7f, 0.0f},  // an empty cell counts as far away
      {0, 0, 0.7f, 0.0f},
      {5, 0, 0.7f, 0.0f},
  };
  for (const Case& k : cases) {
    g.grid.mode = k.state;
    EXPECT_FLOAT_EQ(grid_cell_target_height(k.column, 0, k.current), k.target) << k.state << "," << k.column;
  }
}

TEST_F(MenuDrumTest, BatchesAndCellsAreSizedForTheGrid) {
  struct Case {
    const char* name;
    int32_t columns, rows;
    std::vector<Item> items;
    bool block;
    int32_t strips, locked, hidden, kind, cells;
  } cases[] = {
      {"one row", 5, 1, {{0, 0, 0, kSingleCell}, {1, 0, 1, kSingleCell}, {3, 0, 2, kSingleCell}}, false, 3, 0, 0, 18, 3},
      {"a block", 4, 2, {{3, 1, 1, kSingleCell, 1}}, true, 5, 0, 0, 12, 2},
      {"empty rows", 3, 2, {}, false, 2, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    Grid g(k.columns, k.rows, {});
    for (const Item& i : k.items) g.add(i);
    if (k.block) g.block(0, 1, 0);
    menu_scene_build_item_meshes(&scene);
    EXPECT_EQ(scene.batches[1].quad_count, k.strips) << k.name;
    EXPECT_EQ(scene.batches[2].quad_count, k.locked) << k.name;
    EXPECT_EQ(scene.batches[4].quad_count, k.hidden) << k.name;
    int32_t kind = 0;
    for (const auto& [key, b] : scene.kind_batches) kind += b.quad_count;
    EXPECT_EQ(kind, k.kind) << k.name;
    EXPECT_EQ(scene.cells.size(), size_t(k.cells)) << k.name;
    EXPECT_EQ(object_word16_get(scene.batches[3].vertex_buffer), mc::kMarkedBoxBytes) << k.name;
  }
  // Locked items go to the locked batches, the hidden flag choosing which.
  Grid g(3, 1, {{0, 0, 0, kSingleCell}, {1, 0, 5, kSingleCell}, {2, 0, 6, kSingleCell, 1}}, 1);
  set_progress(0, 0, -1);
  menu_scene_build_item_meshes(&scene);
  EXPECT_EQ(scene.batches[2].quad_count, 5);
  EXPECT_EQ(scene.batches[4].quad_count, 5);
  const float rest = scene.cells[0].rest_value;
  menu_scene_build_item_meshes(&scene);
  EXPECT_EQ(scene.cells[0].rest_value, rest) << "the same grid gives the same rest values";
  EXPECT_EQ(scene.cells[2].rest_value, 0.0f) << "a hidden item rests at 0";
}

TEST_F(MenuDrumTest, TierMarksLightPerTierAndStopAtTheBuffer) {
  Grid g(4, 1, {{0, 0, 0, kSingleCell}, {1, 0, 1, kSingleCell}, {2, 0, 2, kSingleCell}}, 1);
  set_progress(0, 1, -1);
  progress_entry_get(player(), 0, 1).set_flags(kTier2);
  progress_entry_get(player(), 0, 0).set_flags(kTier1 | kTier2 | kTier3);
  tier_marks_buffer_prepare(&scene);
  EXPECT_EQ(scene.item_quad_count, 6);
  ASSERT_EQ(grid_tier_marks_fill(&scene), 6);
  const std::vector<float> v = contents(scene.item_buffer);
  // Float 5 of each vertex is the lit flag: item 0 (tier 3) all three,
  // item 1 (tier 2) the first two.
  const float lit[6] = {1, 1, 1, 1, 1, 0};
  for (int q = 0; q < 6; ++q) EXPECT_EQ(v[size_t(q) * 36 + 5], lit[q]) << q;
  // Two fills write the same marks.
  ASSERT_EQ(grid_tier_marks_fill(&scene), 6);
  EXPECT_EQ(contents(scene.item_buffer), v);
  // A third item opened since the enter finds no room: the fill stops at
  // the buffer; one closed since is not drawn from stale marks.
  set_progress(0, 2, -1);
  EXPECT_EQ(grid_tier_marks_fill(&scene), 6);
  set_progress(0, 0, -1);
  forget_draws();
  grid_tier_marks_draw(&scene);
  EXPECT_EQ(draws(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 12}}));
  // The next enter sizes the buffer for the grid as it is.
  set_progress(0, 2, -1);
  tier_marks_buffer_prepare(&scene);
  EXPECT_EQ(grid_tier_marks_fill(&scene), 9);
}

TEST_F(MenuDrumTest, TheTubeDrawsWhatTheGridLeavesAndNothingPastItsEnd) {
  menu_tube_mesh_build(&scene);
  const std::vector<float> v = contents(scene.batches[0].vertex_buffer);
  const float R = grid_drum_radius();
  // Quad 0 starts at angle 0: its second vertex at the near end, its third
  // at the far end, both on the y axis at the radius.
  EXPECT_EQ(v[14 + 0], mc::kTubeNearX);
  EXPECT_FLOAT_EQ(v[14 + 1], R);
  EXPECT_EQ(v[28 + 0], mc::kTubeFarX);
  EXPECT_EQ(v[28 + 7], 0.0f);
  struct Case {
    int32_t first;
    std::vector<std::pair<uint32_t, uint32_t>> draws;
  } cases[] = {{0, {{0, 12800}, {0, 12800}}}, {10, {{40, 12760}, {40, 12760}}}, {3200, {}}, {5000, {}}};
  for (const Case& k : cases) {
    forget_draws();
    render_set_blend_mode(0, 11, nullptr);
    render_set_depth_mode(2);
    menu_tube_draw(&scene, k.first);
    EXPECT_EQ(draws(), k.draws) << k.first;
    // Both passes run whatever is left to draw: the textured one's states
    // stay set.
    EXPECT_EQ(render_state_cache().state.blend(), 2) << k.first;
    EXPECT_EQ(render_state_cache().state.depth(), 1) << k.first;
  }
}

TEST_F(MenuDrumTest, GridFillWritesWholeBoxesOnlyIntoTheRoomItWasSizedFor) {
  Grid g(3, 1, {{0, 0, 0, kSingleCell}});
  menu_scene_build_item_meshes(&scene);
  menu_grid_fill(&scene, 0, -1, 1.0f, 0.0f);
  ASSERT_EQ(scene.kind_batches.size(), 1u);
  EXPECT_EQ(scene.kind_batches.begin()->second.quad_count, 6);
  // Grown since the enter: the new item waits for the next enter.
  g.add({2, 0, 1, kSingleCell});
  menu_grid_fill(&scene, 0, -1, 1.0f, 0.0f);
  EXPECT_EQ(scene.kind_batches.begin()->second.quad_count, 6);
  // The marked item goes to its own batch; a grid without columns draws
  // no cell.
  menu_scene_build_item_meshes(&scene);
  menu_grid_fill(&scene, 0, 2, 1.0f, 1.0f);
  EXPECT_EQ(scene.batches[3].quad_count, 5);
  EXPECT_EQ(scene.kind_batches.begin()->second.quad_count, 6);
  g.grid.column_count = 0;
  menu_cells_animate(&scene, 0.1f);
  menu_scene_draw(&scene);
}

TEST_F(MenuDrumTest, HiddenItemsDrawInWholeGroupsOfFive) {
  Grid g(4, 1, {{0, 0, 0, kSingleCell}, {1, 0, 5, kSingleCell, 1}, {2, 0, 6, kSingleCell, 1}}, 1);
  set_progress(0, 0, -1);
  menu_scene_build_item_meshes(&scene);
  forget_draws();
  menu_grid_pass(&scene, -1, 1.0f, 0.0f);
  std::vector<std::pair<uint32_t, uint32_t>> groups;
  for (const auto& d : draws())
    if (d.second == 20) groups.push_back(d);
  // Each group twice: the lit and the textured pass.
  EXPECT_EQ(groups, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 20}, {0, 20}, {20, 20}, {20, 20}}));
}

TEST(MenuScrollWrap, MovesByWholeStepsIntoOneStepOfTheCentre) {
  struct Case {
    float value, step, centre, wrapped;
  } cases[] = {{1.5f, 2.0f, 0.0f, 1.5f}, {5.0f, 2.0f, 0.0f, 1.0f},  {-5.0f, 2.0f, 0.0f, -1.0f},
               {2.0f, 2.0f, 0.0f, 0.0f}, {9.0f, 2.0f, 4.0f, 5.0f},  {7.0f, 0.0f, 0.0f, 7.0f},
               {7.0f, -1.0f, 0.0f, 7.0f}, {1e30f, 2.0f, 0.0f, 0.0f}};
  for (const Case& k : cases) {
    float v = k.value;
    menu_scene_scroll_wrap(&v, k.step, k.centre);
    EXPECT_EQ(v, k.wrapped) << k.value << " by " << k.step << " around " << k.centre;
  }
}

TEST_F(MenuDrumTest, EntersStartTheCellsAsTheSessionSays) {
  Grid g(3, 1, {{0, 0, 0, kSingleCell}, {1, 0, 1, kSingleCell}, {2, 0, 2, kSingleCell}}, 1);
  set_progress(0, 2, -1);
  g.grid.selected_column = 1;
  menu_scene_enter_selected(&scene, 0);
  ASSERT_EQ(scene.cells.size(), 3u);
  EXPECT_EQ(scene.cells[1].height, mc::kTierHeightStep);
  EXPECT_EQ(scene.cells[1].target, mc::kTierHeightStep);
  EXPECT_EQ(scene.cells[0].height, scene.cells[0].rest_value);
  EXPECT_EQ(scene.entrance_fade, 1.0f);

  // Without a session the cells keep the common start and no item is next.
  menu_scene_enter_results(&scene, 0);
  EXPECT_EQ(scene.next_item_cell, -1);
  for (const MenuCell& c : scene.cells) EXPECT_EQ(c.height, c.rest_value);

  struct Case {
    std::vector<int> flags;
    int32_t level;
    int32_t next;
  } cases[] = {
      {{0, 1, 5, 6, 7}, 1, -1}, {{0, 5, 6}, -1, -1}, {{0, 2}, 3, -1}, {{0, 1, 4}, 0, 2}, {{1}, 0, -1},
  };
  for (const Case& k : cases) {
    last_play_results = std::make_unique<PlayResults>();
    PlayResults& r = *last_play_results;
    r.entry_id = 1;
    uint8_t* flags[8] = {&r.passed, &r.tier_top, &r.tier_middle, &r.tier_low,
                         &r.new_pass, &r.new_top, &r.new_middle, &r.new_low};
    for (int f : k.flags) *flags[f] = 1;
    menu_scene_enter_results(&scene, 0);
    EXPECT_EQ(scene.result_lift_level, k.level);
    EXPECT_EQ(scene.next_item_cell, k.next);
    const float h = k.level == 0 ? scene.cells[1].rest_value : float(k.level) * mc::kTierHeightStep;
    EXPECT_EQ(scene.cells[1].height, h);
  }
}


TEST_F(MenuDrumTest, LabelIdsNameTexturesByTableAndLanguage) {
  struct Case {
    int64_t id;
    bool plain, localized;
  } cases[] = {{0, true, true},   {3, true, false},  {4, true, false}, {6, true, true},   {7, false, false},
               {8, true, false},  {12, false, false}, {16, false, false}, {17, true, false}, {18, false, false},
               {-1, false, false}};
  const int32_t language = text_language;
  for (int32_t l : {0, 4}) {
    text_language = l;
    for (const Case& k : cases) {
      EXPECT_EQ(kind_label_text(&scene, uint32_t(k.id)) != nullptr, k.plain) << k.id;
      EXPECT_EQ(localized_label_text(&scene, uint32_t(k.id)) != nullptr, k.localized) << l << ", " << k.id;
    }
  }
  EXPECT_STRNE(localized_label_text(&scene, 0), localized_label_text(&scene, 1));
  text_language = 0;
  const std::string first = localized_label_text(&scene, 5);
  text_language = 1;
  EXPECT_NE(first, localized_label_text(&scene, 5)) << "each language its own name";
  text_language = 5;
  for (uint32_t id : {0u, 1u, 6u}) EXPECT_EQ(localized_label_text(&scene, id), nullptr);
  text_language = language;
}

// A texture of this pixel size, released by the scene with its batches.
Texture* sized_texture(float w, float h) {
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = w;
  d.height.factor = h;
  d.format = 2;
  return texture_create(d);
}

TEST_F(MenuDrumTest, AppendedQuadsLieFlatInTheItemFrameSizedByTheirTexture) {
  Mat44 M;
  mat44_identity(&M);
  M.m[3][0] = 10.0f;
  GlyphBatch b;
  b.texture = sized_texture(8.0f, 4.0f);
  b.vertex_buffer = vertex_buffer_create(3 * mc::kQuadBytes, 3, 512);
  b.write_position = vertex_buffer_lock(b.vertex_buffer, 0, 0);
  const float advance = tag_glyph_append(&scene, &b, M, false, 0.5f, 0.25f);
  EXPECT_FLOAT_EQ(advance, 8.0f * mc::kGlyphWidthScale);
  tag_glyph_append(&scene, &b, M, true, 0.5f + advance, 1.0f);
  Grid g(1, 1, {}, 3);
  label_quad_append(&scene, &b, M, 0.0f, 0.5f, 1.0f);
  // A full batch keeps what it has.
  label_quad_append(&scene, &b, M, 1.0f, 0.0f, 1.0f);
  vertex_buffer_unlock(b.vertex_buffer);
  ASSERT_EQ(b.quad_count, 3);
  const std::vector<float> v = contents(b.vertex_buffer);
  auto at = [&v](int quad, int vertex, int k) { return v[size_t(quad * 4 + vertex) * 9 + size_t(k)]; };
  // (x, y, z) = (10 + u, -lift, v); texture coordinates from (0, 0) to (1, 1).
  EXPECT_FLOAT_EQ(at(0, 0, 0), 10.5f);
  EXPECT_FLOAT_EQ(at(0, 1, 0), 10.5f + advance);
  EXPECT_FLOAT_EQ(at(1, 0, 0), at(0, 1, 0)) << "the next glyph starts where the first ends";
  EXPECT_FLOAT_EQ(at(0, 0, 1), -mc::kQuadLift);
  const float c = mc::kHalfCell - mc::kGlyphLineInset;
  EXPECT_FLOAT_EQ(at(0, 0, 2), c - 4.0f * mc::kGlyphHeightScale);
  EXPECT_FLOAT_EQ(at(0, 2, 2), c + 4.0f * mc::kGlyphHeightScale);
  EXPECT_FLOAT_EQ(at(1, 0, 2) - at(0, 0, 2), 1.0f - mc::kHalfCell) << "a block's tag sits further in";
  EXPECT_EQ(at(0, 0, 3), 0.0f);
  EXPECT_EQ(at(0, 2, 3), 1.0f);
  EXPECT_EQ(at(0, 2, 4), 1.0f);
  EXPECT_EQ(at(0, 0, 8), 0.25f);
  // A label of size 0 is one point, lifted by its own lift too.
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(at(2, k, 0), 10.0f);
  EXPECT_FLOAT_EQ(at(2, 0, 1), -(mc::kQuadLift + 0.5f));
  vertex_buffer_destroy(&b.vertex_buffer);
  texture_release(&b.texture);
}

TEST_F(MenuDrumTest, LabelSizesFollowTheMenuStatesDivisor) {
  Mat44 M;
  mat44_identity(&M);
  struct Case {
    int32_t state;
    float divisor;
  } cases[] = {{0, mc::kLabelSizeDivisor}, {2, mc::kLabelSizeDivisor}, {3, mc::kLabelSizeDivisorWide},
               {4, mc::kLabelSizeDivisorWide}, {5, mc::kLabelSizeDivisor}};
  for (const Case& k : cases) {
    Grid g(1, 1, {}, k.state);
    GlyphBatch b;
    b.texture = sized_texture(32.0f, 16.0f);
    b.vertex_buffer = vertex_buffer_create(mc::kQuadBytes, 3, 512);
    b.write_position = vertex_buffer_lock(b.vertex_buffer, 0, 0);
    label_quad_append(&scene, &b, M, 2.0f, 0.0f, 1.0f);
    vertex_buffer_unlock(b.vertex_buffer);
    const std::vector<float> v = contents(b.vertex_buffer);
    EXPECT_FLOAT_EQ(v[9], mc::kHalfCell * (2.0f / k.divisor * 32.0f)) << k.state;
    EXPECT_FLOAT_EQ(v[2], -mc::kHalfCell * (2.0f / k.divisor * 16.0f)) << k.state;
    vertex_buffer_destroy(&b.vertex_buffer);
    texture_release(&b.texture);
  }
}

TEST_F(MenuDrumTest, TagsWriteOneQuadPerGlyphOfOpenItems) {
  Grid g(4, 1, {{0, 0, 0, kSingleCell, 0, "1-2"}, {1, 0, 1, kSingleCell, 0, "P1"}, {2, 0, 5, kSingleCell, 0, "22"},
                {3, 0, 2, kSingleCell, 0, ""}},
         1);
  set_progress(0, 2, -1);
  menu_scene_build_item_meshes(&scene);
  menu_scene_prepare_item_buffers(&scene);
  menu_scene_fill_tags(&scene);
  struct Case {
    int glyph, quads;
  } cases[] = {{1, 2}, {2, 1}, {10, 1}, {0, 0}, {11, 0}};
  for (const Case& k : cases) EXPECT_EQ(scene.glyph_batches[k.glyph].quad_count, k.quads) << k.glyph;
  EXPECT_EQ(scene.glyph_batches[0].vertex_buffer, nullptr) << "a glyph no tag uses has no buffer";
  // "1-2": the hyphen takes no room, so 2 starts where 1 ends; the tag is
  // centred on the item.
  const std::vector<float> one = contents(scene.glyph_batches[1].vertex_buffer);
  const std::vector<float> two = contents(scene.glyph_batches[2].vertex_buffer);
  Mat44 M;
  grid_item_transform(&M, &scene, 0, 0);
  EXPECT_FLOAT_EQ(one[9] , two[0]);
  EXPECT_NEAR(one[0] - M.m[3][0], -mc::kGlyphWidthScale, 1e-4f);
  // Item 1 has its tier and is steady; item 0 has none yet and pulses.
  progress_entry_get(player(), 0, 1).set_flags(kTier1);
  for (MenuCell& c : scene.cells) c.phase = 0.3f;
  menu_scene_fill_tags(&scene);
  const std::vector<float> pulsed = contents(scene.glyph_batches[1].vertex_buffer);
  EXPECT_FLOAT_EQ(pulsed[8], 1.0f - menu_pulse(&scene, 0.3f)) << "item 0's glyph pulses";
  EXPECT_EQ(pulsed[36 + 8], 1.0f) << "item 1's glyph is steady";
  // Opened since the enter: the fill stops at the buffers; the next enter
  // sizes them again.
  g.add({3, 0, 3, kSingleCell, 0, "11"});
  set_progress(0, 5, -1);
  menu_scene_fill_tags(&scene);
  EXPECT_EQ(scene.glyph_batches[1].quad_count, 2);
  EXPECT_EQ(scene.glyph_batches[2].quad_count, 1);
  menu_scene_prepare_item_buffers(&scene);
  menu_scene_fill_tags(&scene);
  EXPECT_EQ(scene.glyph_batches[1].quad_count, 4);
  EXPECT_EQ(scene.glyph_batches[2].quad_count, 3);
}

TEST_F(MenuDrumTest, GlowLightsShownOpenCellsReproduciblyAndStopsAtItsBuffers) {
  Grid g(4, 1, {{0, 0, 0, kSingleCell}, {1, 0, 1, kSingleCell}, {2, 0, 5, kSingleCell}, {3, 0, 2, kSingleCell}}, 1);
  set_progress(0, 2, -1);
  menu_scene_build_item_meshes(&scene);
  menu_scene_prepare_item_buffers(&scene);
  EXPECT_EQ(menu_scene_fill_glow(&scene), 0) << "no cell has appeared yet";
  struct Case {
    float appear, highlight;
    bool glows;
  } cases[] = {{0.0f, 0.5f, true}, {-1.0f, 0.0f, false}, {1.0f, 0.0f, false}, {1.5f, 1.0f, true}};
  // Cell 2 is locked: it never glows.
  for (size_t i = 0; i < 4; ++i) {
    scene.cells[i].appear = cases[i].appear;
    scene.cells[i].highlight = cases[i].highlight;
    scene.cells[i].entrance = 1.0f;
  }
  ASSERT_EQ(menu_scene_fill_glow(&scene), 2);
  std::vector<float> layers[3];
  for (int k = 0; k < 3; ++k) layers[k] = contents(scene.glow_buffers[k]);
  menu_scene_fill_glow(&scene);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(contents(scene.glow_buffers[k]), layers[k]) << "the same frame twice";
  // Full highlight: one size whatever the appear (texture one pixel wide).
  const float U = mc::kHalfCell * mc::kGlowHighlightSize;
  const float width = std::hypot(layers[0][36 + 9] - layers[0][36], layers[0][36 + 10] - layers[0][37],
                                 layers[0][36 + 11] - layers[0][38]);
  EXPECT_NEAR(width, 2.0f * U, 1e-4f);
  for (int v = 0; v < 4; ++v) {
    const float a = layers[1][size_t(36 + 9 * v + 8)];
    EXPECT_TRUE(a >= 0.0f && a <= 1.0f) << a;
  }
  // Opened since the enter: the glow stops at the three quads its buffers
  // were sized for.
  set_progress(0, 5, -1);
  scene.cells[2].appear = 1.0f;
  scene.cells[1].appear = 1.0f;
  EXPECT_EQ(menu_scene_fill_glow(&scene), 3);
  forget_draws();
  menu_scene_draw_glow(&scene);
  EXPECT_EQ(draws(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 12}, {0, 12}, {0, 12}}));
  // No columns: nothing glows.
  g.grid.column_count = 0;
  EXPECT_EQ(menu_scene_fill_glow(&scene), 0);
}

// The platform's picture reads, answered when the test says.
class PictureReads : public test::NullUiGameServices {
 public:
  void gamer_picture_request(const UserIdItem& item, PictureListener* listener) override {
    asked.emplace_back(std::string(reinterpret_cast<const char*>(item.identity.block), item.identity.length), listener);
  }
  void gamer_picture_cancel(PictureListener*) override {}
  std::vector<std::pair<std::string, PictureListener*>> asked;
};

TEST_F(MenuDrumTest, PlayersPicturesSitOnTheirOpenItemsAndDrawInRunsOfOneTexture) {
  PictureReads reads;
  ui_game_services_set(&reads);
  // Row 0: two players, an item naming none and a locked player; a 2 x 2
  // block whose every cell names one player.
  Grid g(4, 3,
         {{0, 0, 0, kSingleCell, 0, "", "ann"}, {1, 0, 1, kSingleCell}, {2, 0, 5, kSingleCell, 0, "", "cal"},
          {3, 0, 2, kSingleCell, 0, "", "bob"}, {2, 2, 3, kBlockAnchor, 0, "", "dan"},
          {3, 2, 3, kBlockRight, 0, "", "dan"}, {2, 1, 3, kBlockUpper, 0, "", "dan"},
          {3, 1, 3, kBlockUpperRight, 0, "", "dan"}},
         1);
  set_progress(0, 3, -1);
  menu_scene_build_item_meshes(&scene);
  menu_scene_prepare_item_buffers(&scene);
  menu_scene_build_pictures(&scene);
  // Square pictures for ann and dan (one texture), one twice as wide for bob.
  Texture* square = sized_texture(32, 32);
  Texture* wide = sized_texture(64, 32);
  for (auto& [name, listener] : reads.asked) listener->picture_ready(name == "bob" ? wide : square, UserIdBlob{});
  for (MenuCell& c : scene.cells) c.phase = 0.25f;
  menu_scene_build_pictures(&scene);
  struct Shown {
    uint32_t column, row;
    Texture* texture;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  for (const SceneTextureEntry& e : scene.textures) shown.push_back({e.words[0], e.words[1], e.texture});
  const bool square_first = std::less<const Texture*>()(square, wide);
  const std::vector<Shown> squares{{0, 0, square}, {2, 2, square}};
  std::vector<Shown> expected = square_first ? squares : std::vector<Shown>{{3, 0, wide}};
  for (const Shown& k : square_first ? std::vector<Shown>{{3, 0, wide}} : squares) expected.push_back(k);
  EXPECT_EQ(shown, expected) << "sorted by texture; none for an item naming nobody, a locked item or a block's other cells";
  // Each quad: on the item's frame, its depth offset by the kind, its half
  // width s times the picture's shape, pulsing with its cell.
  const std::vector<float> quads = contents(scene.texture_quad_buffer);
  const float cb = mc::kPictureBrightness, s = mc::kPictureHalfSize;
  const float p = std::clamp(std::sin(0.25f * mc::kPicturePulseRate), mc::kPicturePulseFloor, 1.0f);
  auto corner = [&](const Shown& e, float i, float j, float base, int axis) {
    Mat44 T;
    grid_item_transform(&T, &scene, int32_t(e.column), int32_t(e.row));
    const float d = (e.row == 0 ? cb : 1.0f) - base;
    return T.m[3][axis] + i * T.m[0][axis] + (d + j) * T.m[2][axis] - mc::kPictureLift * T.m[1][axis];
  };
  for (size_t k = 0; k < shown.size(); ++k) {
    const float h = shown[k].texture == wide ? 2.0f * s : s;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(quads[k * 36 + size_t(axis)], corner(shown[k], -h, -s, mc::kPictureDepthBase, axis), 1e-3f);
      EXPECT_NEAR(quads[k * 36 + 18 + size_t(axis)], corner(shown[k], h, s, mc::kPictureDepthBase, axis), 1e-3f);
    }
    EXPECT_FLOAT_EQ(quads[k * 36 + 3], 0.0f);
    EXPECT_FLOAT_EQ(quads[k * 36 + 18 + 4], 1.0f);
    EXPECT_NEAR(quads[k * 36 + 8], cb * p + cb, 1e-6f);
  }
  // One draw per run of one texture.
  forget_draws();
  menu_scene_draw_pictures(&scene);
  const auto runs = square_first ? std::vector<std::pair<uint32_t, uint32_t>>{{0, 8}, {8, 4}}
                                 : std::vector<std::pair<uint32_t, uint32_t>>{{0, 4}, {4, 8}};
  EXPECT_EQ(draws(), runs);
  // Menu state 3: fully opaque, the other depth base.
  g.grid.mode = 3;
  menu_scene_build_pictures(&scene);
  const std::vector<float> opaque = contents(scene.texture_quad_buffer);
  for (size_t k = 0; k < shown.size(); ++k) {
    const float h = shown[k].texture == wide ? 2.0f * s : s;
    EXPECT_FLOAT_EQ(opaque[k * 36 + 8], 1.0f);
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(opaque[k * 36 + size_t(axis)], corner(shown[k], -h, -s, mc::kPictureDepthBaseState3, axis), 1e-3f);
  }
  // Without a picture buffer nothing changes, not even the list.
  vertex_buffer_destroy(&scene.texture_quad_buffer);
  menu_scene_build_pictures(&scene);
  EXPECT_EQ(scene.textures.size(), shown.size());
  menu_scene_release_textures(&scene);
  scene.textures.clear();
  user_picture_cache_release();
  texture_release(&square);
  texture_release(&wide);
  ui_game_services_set(nullptr);
}

// A kind table of one definition, bound while the test runs.
class MenuLabelsTest : public MenuDrumTest {
 protected:
  void SetUp() override {
    MenuDrumTest::SetUp();
    kind.name = "drum";
    kind.texts[0] = "menu/first.png";
    kind.texts[1] = "menu/second.png";
    kind.texts[2] = nullptr;
    list[0] = &kind;
    table.records = list;
    table.count = 1;
    kind_def_table = block_for(play_item_descriptor(), &table);
    level.field_kind = "drum";
    level.mode_id = 2;
  }
  void TearDown() override {
    MenuDrumTest::TearDown();
    kind_def_table = DataHandle{};
  }
  void add(Grid& g, std::initializer_list<std::pair<int32_t, int32_t>> items) {
    for (auto [column, id] : items) {
      g.add({column, 0, id, kSingleCell});
      g.grid.item_map[column].record = &level;
    }
  }
  int32_t count(const char* name) {
    auto it = scene.labels.find(string_hash31(name));
    return it == scene.labels.end() ? -1 : it->second.quad_count;
  }
  KindDefinition kind;
  KindDefinition* list[1] = {};
  KindDefinitionTable table;
  PlayItemRecord level{};
};

TEST_F(MenuLabelsTest, EveryNameOfTheOpenItemsGetsOneQuadPerUse) {
  Grid g(4, 1, {}, 1);
  add(g, {{0, 0}, {1, 1}, {2, 5}});
  g.add({3, 0, 2, kSingleCell});  // no kind: no labels
  set_progress(0, 2, -1);
  progress_entry_get(player(), 0, 1).set_flags(kTier1);
  menu_scene_build_item_meshes(&scene);
  menu_scene_prepare_item_buffers(&scene);
  const char* plain = kind_label_text(&scene, 2);
  ASSERT_EQ(scene.labels.size(), 4u) << "two kind names, the plain and the localised one";
  EXPECT_EQ(object_word16_get(scene.labels[string_hash31(plain)].vertex_buffer), 2 * mc::kQuadBytes);
  EXPECT_EQ(scene.labels[string_hash31(plain)].layer, 1);
  menu_scene_fill_labels(&scene);
  // Item 0 (no tier yet) shows its first name too; item 1 only the rest.
  EXPECT_EQ(count("menu/first.png"), 1);
  EXPECT_EQ(count("menu/second.png"), 2);
  EXPECT_EQ(count(plain), 2);
  EXPECT_EQ(count(localized_label_text(&scene, 2)), 0) << "localised labels show in menu state 3 only";
  // Layers in order, keys in order within one; a layer out of range never.
  scene.labels[string_hash31("menu/second.png")].layer = 99999;
  forget_draws();
  menu_scene_draw_labels(&scene);
  const auto d = draws();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].second, 4u) << "layer 0: the first name";
  EXPECT_EQ(d[1].second, 8u) << "layer 1: the plain label";
  // One user fewer: smaller buffers. Opened again without an enter: the
  // fill stops at them.
  g.grid.item_map.erase(1);
  menu_scene_build_labels(&scene);
  EXPECT_EQ(object_word16_get(scene.labels[string_hash31(plain)].vertex_buffer), mc::kQuadBytes);
  add(g, {{1, 1}});
  menu_scene_fill_labels(&scene);
  EXPECT_EQ(count(plain), 1);
  // Nobody uses a name any more: its buffer goes, its entry stays.
  g.grid.item_map.clear();
  menu_scene_build_labels(&scene);
  EXPECT_EQ(scene.labels.size(), 4u);
  for (const auto& [key, e] : scene.labels) EXPECT_EQ(e.vertex_buffer, nullptr);
}

TEST_F(MenuLabelsTest, TextsTheFileNeverNamedAskForNoPicture) {
  for (const char*& text : kind.texts) text = shape_constants::kDefaultNameText;
  Grid g(1, 1, {}, 1);
  add(g, {{0, 0}});
  set_progress(0, 1, -1);
  menu_scene_build_item_meshes(&scene);
  menu_scene_prepare_item_buffers(&scene);
  EXPECT_EQ(scene.labels.count(string_hash31(shape_constants::kDefaultNameText)), 0u);
  EXPECT_EQ(scene.labels.size(), 2u) << "the plain and the localised label only";
}

TEST_F(MenuLabelsTest, ThePreviewFollowsTheSelectedItemsKind) {
  Grid g(3, 1, {}, 1);
  add(g, {{0, 0}, {1, 1}});
  g.add({2, 0, 2, kSingleCell});  // a level whose kind has no definition
  PlayItemRecord unknown{};
  unknown.field_kind = "nowhere";
  g.grid.item_map[2].record = &unknown;
  set_progress(0, 2, -1);
  menu_scene_update_preview(&scene);
  ASSERT_NE(scene.preview_shape, nullptr);
  EXPECT_EQ(scene.preview_shape->definition, &kind);
  EXPECT_EQ(front_preview_mesh().shape, scene.preview_shape);
  // Another item of the same kind keeps the shape.
  const ShapedKind* shown = scene.preview_shape;
  g.grid.selected_column = 1;
  menu_scene_update_preview(&scene);
  EXPECT_EQ(scene.preview_shape, shown);
  // A kind without a definition: the old shape goes and none comes.
  g.grid.selected_column = 2;
  menu_scene_update_preview(&scene);
  EXPECT_EQ(scene.preview_shape, nullptr);
  EXPECT_EQ(front_preview_mesh().shape, nullptr);
  EXPECT_EQ(scene.preview_holder.mesh, nullptr);
  // Back to a kind, then no selection at all.
  g.grid.selected_column = 0;
  menu_scene_update_preview(&scene);
  ASSERT_NE(scene.preview_shape, nullptr);
  g.grid.item_map.clear();
  menu_scene_update_preview(&scene);
  EXPECT_EQ(scene.preview_shape, nullptr);
  EXPECT_EQ(front_preview_mesh().shape, nullptr);
}


// The draw follows a new selection with the preview on its first frame.
TEST_F(MenuLabelsTest, TheDrawBringsThePreviewInLineWithANewSelection) {
  Grid g(2, 1, {}, 1);
  add(g, {{0, 0}});
  g.add({1, 0, 1, kSingleCell});
  PlayItemRecord unknown{};
  unknown.field_kind = "nowhere";
  g.grid.item_map[1].record = &unknown;
  set_progress(0, 1, -1);
  menu_scene_build_item_meshes(&scene);
  menu_scene_prepare_item_buffers(&scene);
  menu_scene_draw(&scene);
  ASSERT_NE(scene.preview_shape, nullptr);
  EXPECT_EQ(scene.preview_shape->definition, &kind);
  g.grid.selected_column = 1;
  menu_scene_draw(&scene);
  EXPECT_EQ(scene.preview_shape, nullptr);
  EXPECT_EQ(scene.last_drawn_column, 1);
}

TEST_F(MenuLabelsTest, TheRestingSelectionsModelAndItsSoundComeAfterTheDelay) {
  Grid g(3, 1, {}, 1);
  add(g, {{0, 0}, {1, 1}});
  set_progress(0, 1, -1);
  (void)menu_camera_ensure();
  menu_scene_build_item_meshes(&scene);
  menu_scene_prepare_item_buffers(&scene);
  menu_scene_update_preview(&scene);
  menu_scene_full_draw(&scene);
  sound_log().clear();
  menu_scene_preview_trigger(&scene, 0.5f * mc::kDelay);
  menu_scene_full_draw(&scene);
  EXPECT_EQ(scene.preview_holder.mesh, nullptr) << "not rested long enough";
  EXPECT_EQ(scene.preview_sound_flag, 0);
  menu_scene_preview_trigger(&scene, mc::kDelay);
  EXPECT_EQ(scene.preview_holder.mesh, &front_preview_mesh());
  menu_scene_full_draw(&scene);
  menu_scene_full_draw(&scene);
  EXPECT_EQ(sound_log(), (std::vector<std::string>{"create 35", "params 3"})) << "one sound per rest";
  EXPECT_EQ(scene.preview_sound_flag, 1);
  // A move stops the sound and starts the rest again.
  sound_log().clear();
  g.grid.selected_column = 1;
  menu_scene_full_draw(&scene);
  EXPECT_EQ(sound_log(), (std::vector<std::string>{"command14 3 menu_sound_end"}));
  EXPECT_EQ(scene.preview_timer, 0.0f);
  EXPECT_EQ(scene.preview_holder.mesh, nullptr);
  EXPECT_EQ(scene.preview_sound_flag, 0);
  menu_camera_destroy_global();
}

// Only an item with an emphasis (open, no tier yet) pops in; an open item
// with a tier and a locked one fade out, one step's worth at a time.
TEST_F(MenuDrumTest, OnlyEmphasisedItemsPopIn) {
  Grid g(3, 1, {{0, 0, 0, kSingleCell}, {1, 0, 1, kSingleCell}, {2, 0, 5, kSingleCell}}, 1);
  set_progress(0, 1, -1);
  progress_entry_get(player(), 0, 1).set_flags(kTier1);
  menu_scene_build_item_meshes(&scene);
  ASSERT_EQ(scene.cells.size(), 3u);
  for (MenuCell& c : scene.cells) c.appear = 0.5f;
  menu_cells_animate(&scene, 2.0f * mc::kDelay);
  EXPECT_GT(scene.cells[0].appear_timer, 0.0f);
  EXPECT_GT(scene.cells[0].appear, 0.5f) << "no tier yet: it pops";
  for (int i : {1, 2}) {
    EXPECT_EQ(scene.cells[i].appear_timer, 0.0f) << i;
    EXPECT_EQ(scene.cells[i].appear, std::max(0.5f - 2.0f * mc::kDelay * mc::kAppearRate, 0.0f)) << i;
  }
}

}  // namespace
}  // namespace vantor::testing
